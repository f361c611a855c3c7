/*
 * Edits an SNMP record with community names for v1 and v2 and two users for v3. Each user is a
 * User entry of its widgets and its offset in the record, so the same code serves both. Texts,
 * ports and flags go through the field table; levels and algorithms go through ShowUser and
 * WriteUser. InitialControls has to run before ShowSNMPInfo, because it fills the level boxes that
 * ShowUser searches. OnSlotSettings starts the confirm, where Validate adds the v3 checks and
 * Store writes the levels and algorithms.
 */
#include "CSNMPSettings.h"

#include "ui_CSNMPSettings.h"

#include "Public/CIntValidator.h"
#include "Public/CRegExpValidator.h"

#include <cstddef>

namespace {

// value is what the record's secLevel holds, and ApplyLevel tests it as a number, so the order
// from 1 to 3 matters: each step opens more controls.
struct Level {
    int value;
    const char* text;
};
const Level kLevels[] = { { 1, QT_TRANSLATE_NOOP("CSNMPSettings", "No check") },
    { 2, QT_TRANSLATE_NOOP("CSNMPSettings", "No authorization check") },
    { 3, QT_TRANSLATE_NOOP("CSNMPSettings", "Authorization check") } };

constexpr size_t kPasswordBytes = sizeof(CORLINK_SNMPV3_USER::authPassword);

SettingsField Password(QLineEdit* field, size_t offset)
{
    return { field, offset, FieldKind::TrimmedText, kPasswordBytes, RecordCodec::Locale };
}

// A user's texts in the locale codec: its validators count bytes there.
SettingsFieldTable UserFields(QLineEdit* name, QLineEdit* authConfirm, QLineEdit* authPassword,
                              QLineEdit* privConfirm, QLineEdit* privPassword, size_t block)
{
    // The password and its confirmation share this offset, so loading puts the same text in both
    // and an untouched pair passes the match check.
    const size_t auth = block + offsetof(CORLINK_SNMPV3_USER, authPassword);
    const size_t priv = block + offsetof(CORLINK_SNMPV3_USER, privPassword);
    return {
        { name, block + offsetof(CORLINK_SNMPV3_USER, userName), FieldKind::TrimmedText,
            sizeof(CORLINK_SNMPV3_USER::userName), RecordCodec::Locale },
        // The confirmations first, so the password proper is what stays.
        Password(authConfirm, auth),
        Password(authPassword, auth),
        Password(privConfirm, priv),
        Password(privPassword, priv),
    };
}

}  // namespace

CSNMPSettings::CSNMPSettings(QWidget* parent) : CSettingsDialog(parent)
{
    // Wider than the form asks (and the v3 fields 180 wide, not 140): at 391
    // the security levels' texts are cut.
    SetUpForm(m_pUi, 430, 335);
    TakeOverConfirm(&CSNMPSettings::OnSlotSettings);
    HoldSecret(m_SNMPCfg);
    Ui::DlgSNMPSettings& ui = *m_pUi;
    // Filled by position, so the widgets must keep the order of User's members: swapping the two
    // passwords would compile and mix them up. The first value, 0 or 1, selects the wording in
    // UserChecks; the second is where the user's block starts in the record. Both entries have to
    // be set before the loops below read them.
    m_readWrite = { 0, offsetof(CORLINK_SNMPCFG_V30, readWrite), ui.m_pRWUserName, ui.m_pcomboBox_RWSecLevel,
        ui.radioButton_RWAuthtype1, ui.radioButton_RWAuthtype2, ui.m_pRWLicensepw, ui.m_pRWLicensepwConfirm,
        ui.radioButton_RWPrivtype1, ui.radioButton_RWPrivtype2, ui.m_pRWPrivatepw, ui.m_pRWPrivatepwConfirm };
    m_readOnly = { 1, offsetof(CORLINK_SNMPCFG_V30, readOnly), ui.m_pRUserName, ui.m_pcomboBox_ROSecLevel,
        ui.radioButton_ROAuthtype1, ui.radioButton_ROAuthtype2, ui.m_pRLicensepw, ui.m_pRLicensepwConfirm,
        ui.radioButton_ROPrivtype1, ui.radioButton_ROPrivtype2, ui.m_pRPrivatepw, ui.m_pRPrivatepwConfirm };

    ui.m_pSnmpPortEdit->setValidator(new CIntValidator(1, 65535, this));
    ui.m_pSnmpPortEdit->setToolTip(tr("SNMP port ranges from 1 to 65535."));
    ui.m_plineEdit_Community_Read->setValidator(new CRegExpValidator(32, this));
    ui.m_plineEdit_Community_Write->setValidator(new CRegExpValidator(32, this));
    ui.m_plineEdit_Trap_IP->setValidator(new CRegExpValidator(64, this));
    ui.m_plineEdit_Trap_Port->setValidator(new CIntValidator(1, 65535, this));
    ui.m_plineEdit_Trap_Port->setToolTip(tr("Trap port ranges from 1 to 65535."));
    for (const User* user : { &m_readWrite, &m_readOnly }) {
        user->name->setValidator(new CRegExpValidator(32, this));
        // setMaxLength counts letters, not bytes; Validate covers the texts that fit here but not
        // in the record.
        for (QLineEdit* password : { user->authPassword, user->authConfirm, user->privPassword, user->privConfirm })
            password->setMaxLength(int(kPasswordBytes));
    }
    for (QCheckBox* box : { ui.m_pcheckBox_EnableV1, ui.m_pcheckBox_EnableV2, ui.m_pcheckBox_EnableV3 })
        connect(box, &QCheckBox::stateChanged, this, &CSNMPSettings::OnSetAllState);
    connect(ui.m_pcomboBox_RWSecLevel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CSNMPSettings::OnRWSecLevelChanged);
    connect(ui.m_pcomboBox_ROSecLevel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CSNMPSettings::OnROSecLevelChanged);

    BindRecord(m_SNMPCfg);
    SettingsFieldTable fields {
        { ui.m_pcheckBox_EnableV1, offsetof(CORLINK_SNMPCFG_V30, enableV1), FieldKind::Flag, 1 },
        { ui.m_pcheckBox_EnableV2, offsetof(CORLINK_SNMPCFG_V30, enableV2), FieldKind::Flag, 1 },
        { ui.m_pcheckBox_EnableV3, offsetof(CORLINK_SNMPCFG_V30, enableV3), FieldKind::Flag, 1 },
        { ui.m_plineEdit_Community_Read, offsetof(CORLINK_SNMPCFG_V30, readCommunity), FieldKind::TrimmedText,
            sizeof m_SNMPCfg.readCommunity },
        { ui.m_plineEdit_Community_Write, offsetof(CORLINK_SNMPCFG_V30, writeCommunity), FieldKind::TrimmedText,
            sizeof m_SNMPCfg.writeCommunity },
        { ui.m_plineEdit_Trap_IP, offsetof(CORLINK_SNMPCFG_V30, trapAddress), FieldKind::TrimmedText,
            sizeof m_SNMPCfg.trapAddress },
        { ui.m_plineEdit_Trap_Port, offsetof(CORLINK_SNMPCFG_V30, trapPort), FieldKind::UInt, 2 },
        { ui.m_pSnmpPortEdit, offsetof(CORLINK_SNMPCFG_V30, port), FieldKind::UInt, 2 },
    };
    for (const User* user : { &m_readWrite, &m_readOnly }) {
        const SettingsFieldTable own = UserFields(user->name, user->authConfirm, user->authPassword,
                                                  user->privConfirm, user->privPassword, user->offset);
        fields.insert(fields.end(), own.begin(), own.end());
    }
    SetFieldTable(std::move(fields));

    const auto text = [](QLineEdit* field) { return [field]() { return field->text().trimmed(); }; };
    const auto read = text(ui.m_plineEdit_Community_Read);
    const auto write = text(ui.m_plineEdit_Community_Write);
    const auto trap = text(ui.m_plineEdit_Trap_IP);
    const auto trapPort = text(ui.m_plineEdit_Trap_Port);
    const auto port = text(ui.m_pSnmpPortEdit);
    QCheckBox* v3 = ui.m_pcheckBox_EnableV3;
    const QLatin1Char quote('\'');
    // The checks on the v3 users are not listed here, since they apply only with v3 on; Validate
    // runs them. An empty trap address passes.
    SetCheckTable({
        { [=]() { return !read().isEmpty(); }, tr("Read community name cannot be empty."),
            ui.m_plineEdit_Community_Read },
        { [=]() { return !read().contains(quote); }, tr("Read community name contain the following symbol (')!"),
            ui.m_plineEdit_Community_Read },
        { [=]() { return !write().isEmpty(); }, tr("Write community name cannot be empty."),
            ui.m_plineEdit_Community_Write },
        { [=]() { return !write().contains(quote); }, tr("Write community name contain the following symbol (')!"),
            ui.m_plineEdit_Community_Write },
        { [=]() { return !trap().contains(quote); }, tr("Trap IP address contain the following symbol (')."),
            ui.m_plineEdit_Trap_IP },
        // With v3 on no trap port is needed.
        { [=]() { return TypedPort(trapPort()) != 0 || v3->isChecked(); }, tr("Trap port ranges from 1 to 65535."),
            ui.m_plineEdit_Trap_Port },
        { [=]() { return TypedPort(port()) != 0; }, tr("SNMP port ranges from 1 to 65535."), ui.m_pSnmpPortEdit },
    });
}

CSNMPSettings::~CSNMPSettings() = default;

void CSNMPSettings::InitialControls(bool bSupportSNMP_V1, bool bSupportSNMP_V2, bool bSupportSNMP_V3)
{
    m_bVersion1 = bSupportSNMP_V1;
    m_bVersion2 = bSupportSNMP_V2;
    m_bVersion3 = bSupportSNMP_V3;
    // 440 wide, not 400: the v3 users' levels and labels fit.
    if (bSupportSNMP_V3)
        setFixedSize(440, 660);
    Ui::DlgSNMPSettings& ui = *m_pUi;
    // Cleared first, so that a second call does not double the entries. The signals are connected
    // already: the first item added becomes the current one and runs ApplyLevel with level 1,
    // until ShowUser sets the stored level.
    for (QComboBox* combo : { ui.m_pcomboBox_RWSecLevel, ui.m_pcomboBox_ROSecLevel }) {
        combo->clear();
        for (const Level& level : kLevels) {
            combo->addItem(tr(level.text), level.value);
            combo->setItemData(combo->count() - 1, tr(level.text), Qt::ToolTipRole);
        }
    }
    ui.m_pcheckBox_EnableV1->setVisible(bSupportSNMP_V1);
    ui.m_pcheckBox_EnableV2->setVisible(bSupportSNMP_V2);
    // Hidden controls keep their rows in the field table, so the stored v3 values still pass
    // through the form.
    if (!bSupportSNMP_V3) {
        ui.m_plabel_V3->hide();
        ui.m_pcheckBox_EnableV3->hide();
        ui.tabWidget->hide();
    }
}

// A level outside 1 to 3 is not found, findData gives -1 and the box shows nothing; WriteUser then
// writes 0. An algorithm other than 0 or 1 checks no button and leaves the pair as it was.
void CSNMPSettings::ShowUser(const User& user, const CORLINK_SNMPV3_USER& record)
{
    user.level->setCurrentIndex(user.level->findData(int(record.secLevel)));
    if (record.authAlgorithm == 0)
        user.md5->setChecked(true);
    else if (record.authAlgorithm == 1)
        user.sha->setChecked(true);
    if (record.privAlgorithm == 0)
        user.des->setChecked(true);
    else if (record.privAlgorithm == 1)
        user.aes->setChecked(true);
}

void CSNMPSettings::ShowSNMPInfo()
{
    FillFields();
    // Setting a level can run ApplyLevel, which opens controls without regard to v3. ShowAllState
    // therefore comes last, and closes them again when v3 is off.
    ShowUser(m_readWrite, m_SNMPCfg.readWrite);
    ShowUser(m_readOnly, m_SNMPCfg.readOnly);
    ShowAllState(m_SNMPCfg.enableV1 != 0, m_SNMPCfg.enableV2 != 0, m_SNMPCfg.enableV3 != 0);
}

// The community and trap fields serve v1 and v2 alike, so either one opens them. The SNMP port is
// not touched: it is checked whatever versions are on.
void CSNMPSettings::ShowAllState(bool version1, bool version2, bool version3)
{
    Ui::DlgSNMPSettings& ui = *m_pUi;
    for (QWidget* field : std::initializer_list<QWidget*> { ui.m_plineEdit_Community_Read,
             ui.m_plineEdit_Community_Write, ui.m_plineEdit_Trap_IP, ui.m_plineEdit_Trap_Port })
        field->setEnabled(version1 || version2);
    for (const User* user : { &m_readWrite, &m_readOnly }) {
        user->name->setEnabled(version3);
        user->level->setEnabled(version3);
        // With v3 on, the level decides how far the password controls open; with v3 off all of
        // them close, whatever the level.
        if (version3) {
            ApplyLevel(*user);
            continue;
        }
        for (QWidget* control : std::initializer_list<QWidget*> { user->md5, user->sha, user->authPassword,
                 user->authConfirm, user->des, user->aes, user->privPassword, user->privConfirm })
            control->setEnabled(false);
    }
}

void CSNMPSettings::ApplyLevel(const User& user)
{
    // Data of an empty selection reads as 0, so with no level chosen the controls keep their
    // state.
    const int level = user.level->currentData().toInt();
    if (level < 1 || level > 3)
        return;
    // Level 1 opens neither group, level 2 the authentication controls only, level 3 the privacy
    // controls as well. A closed field keeps its text, which is still stored.
    for (QWidget* control : std::initializer_list<QWidget*> { user.md5, user.sha, user.authPassword, user.authConfirm })
        control->setEnabled(level >= 2);
    for (QWidget* control : std::initializer_list<QWidget*> { user.des, user.aes, user.privPassword, user.privConfirm })
        control->setEnabled(level == 3);
}

// Reads all three boxes whichever one changed: unchecking v1 with v2 still on must leave the
// community fields open.
void CSNMPSettings::OnSetAllState()
{
    Ui::DlgSNMPSettings& ui = *m_pUi;
    ShowAllState(ui.m_pcheckBox_EnableV1->isChecked(), ui.m_pcheckBox_EnableV2->isChecked(),
                 ui.m_pcheckBox_EnableV3->isChecked());
}

void CSNMPSettings::OnRWSecLevelChanged()
{
    ApplyLevel(m_readWrite);
}

void CSNMPSettings::OnROSecLevelChanged()
{
    ApplyLevel(m_readOnly);
}

// Builds the table anew at each call, with messages worded for the read-write or the read-only
// user. The level plays no part: passwords behind disabled controls are checked too.
SettingsCheckTable CSNMPSettings::UserChecks(const User& user) const
{
    const bool rw = user.tab == 0;
    const auto text = [](QLineEdit* field) { return [field]() { return field->text().trimmed(); }; };
    const auto free = [text](QLineEdit* field) {
        return [get = text(field)]() { return !get().contains(QLatin1Char('\'')); };
    };
    // Both sides are trimmed, as the stored texts are: "abc " matches "abc".
    const auto same = [text](QLineEdit* first, QLineEdit* second) {
        return [a = text(first), b = text(second)]() { return a() == b(); };
    };
    const auto name = text(user.name);
    const QString mismatch = tr("The password you typed do not match.");
    // The apostrophe tests of a pair precede its match test, so a forbidden sign is reported
    // before a mismatch. Two empty fields match.
    return {
        { [=]() { return !name().isEmpty(); },
            rw ? tr("Read and write user name cannot be empty.") : tr("Read only user name cannot be empty."),
            user.name },
        { free(user.name),
            rw ? tr("Read and write user name contain the following symbol (')!")
               : tr("Read only user name contain the following symbol (')!"),
            user.name },
        { free(user.authPassword),
            rw ? tr("Read and write license password contain the following symbol (')!")
               : tr("Read only license password contain the following symbol (')!"),
            user.authPassword },
        { free(user.authConfirm),
            rw ? tr("Read and write license password Confirm contain the following symbol (')!")
               : tr("Read only license password confirm contain the following symbol (')!"),
            user.authConfirm },
        { same(user.authPassword, user.authConfirm), mismatch, user.authConfirm },
        { free(user.privPassword),
            rw ? tr("Read and write private password contain the following symbol (')!")
               : tr("Read only private password contain the following symbol (')!"),
            user.privPassword },
        { free(user.privConfirm),
            rw ? tr("Read and write private password confirm contain the following symbol (')!")
               : tr("Read only private password confirm contain the following symbol (')!"),
            user.privConfirm },
        { same(user.privPassword, user.privConfirm), mismatch, user.privConfirm },
    };
}

bool CSNMPSettings::Validate()
{
    // With v3 off the users are not checked, so an empty user name does not block a change to v1
    // or v2.
    if (m_pUi->m_pcheckBox_EnableV3->isChecked()) {
        for (const User* user : { &m_readWrite, &m_readOnly }) {
            if (!CheckFields(UserChecks(*user)))
                return false;
        }
    }
    // A password field takes 16 letters, its record 16 bytes: one with
    // letters of more than a byte would be cut, and the device would keep
    // another password than the one typed. Written whatever v3 is.
    for (const User* user : { &m_readWrite, &m_readOnly }) {
        // The confirmations are left out, because the password is written over them at the same
        // offset and is what the record keeps. Sixteen two-byte letters, for example, fit the
        // field but need 32 bytes.
        const SettingsFieldTable passwords {
            Password(user->authPassword, user->offset + offsetof(CORLINK_SNMPV3_USER, authPassword)),
            Password(user->privPassword, user->offset + offsetof(CORLINK_SNMPV3_USER, privPassword)),
        };
        if (!CheckStorableTexts(RecordView::Of(m_SNMPCfg), passwords, true))
            return false;
    }
    return true;
}

void CSNMPSettings::WriteUser(const User& user, CORLINK_SNMPV3_USER& record)
{
    // No level chosen is written as none.
    record.secLevel = uint8_t(user.level->currentData().toInt());
    // With neither button checked the byte stays as loaded, so an algorithm unknown to ShowUser is
    // not replaced by a default.
    if (user.md5->isChecked())
        record.authAlgorithm = 0;
    else if (user.sha->isChecked())
        record.authAlgorithm = 1;
    if (user.des->isChecked())
        record.privAlgorithm = 0;
    else if (user.aes->isChecked())
        record.privAlgorithm = 1;
}

// Covers what the field table has no rows for. Written for both users whatever v3 is, so their
// choices are kept while v3 is off.
void CSNMPSettings::Store()
{
    WriteUser(m_readWrite, m_SNMPCfg.readWrite);
    WriteUser(m_readOnly, m_SNMPCfg.readOnly);
}

void CSNMPSettings::OnSlotSettings()
{
    ConfirmFields();
}
