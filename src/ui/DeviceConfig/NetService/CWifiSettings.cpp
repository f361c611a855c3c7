/*
 * Edits the device's Wi-Fi records: the network and its security, addresses, WPS, the network card
 * mode and the certificates for enterprise security. The caller fills the records and
 * m_NetworkSetting, then ShowWifiInfo applies the device's capabilities first and the record's
 * values after them. Confirming goes through the checks from InitChecks and Validate, and Store
 * writes back what the field table does not cover. PIN updates, WPS connection and certificate
 * uploads act on the device at once, apart from that path. While an upload runs the dialog can be
 * neither confirmed nor closed.
 */
#include "CWifiSettings.h"

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui_CWifiSettings.h"

#include "CWifiSelect.h"
#include "DeviceConfig/Pages/NetworkRecordText.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/CIntValidator.h"
#include "Public/CPathComboBox.h"
#include "Public/CRegExpValidator.h"
#include "Public/GuiHelper.h"

#include <QFile>
#include <QProgressBar>
#include <QTimer>

#include <sodium.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// Bytes in one WEP key slot of the record; the four slots follow each other, so this is also the
// step from key to key.
constexpr int kWepKeyBytes = 33;
// Limit of the pre-shared key, in bytes of UTF-8. The line edit counts characters, so InitChecks
// tests the bytes as well.
constexpr int kPskKeyBytes = 63;
// Stored for a combo box without a current row. No box here has an entry with this value, so
// reading it back leaves the box without a row again.
constexpr uint8_t kNoChoice = 255;

// An empty text passes; the WEP length check that uses this also demands an exact number of
// characters.
bool IsAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Looks at the values alone and not at the valid flag, so callers decide whether the range counts.
// An empty list holds nothing, and EnableListed then disables all its buttons.
bool Lists(const Zelvio::RangeElement& range, int32_t value)
{
    return std::find(range.values.begin(), range.values.end(), value) != range.values.end();
}

// Disables the buttons, then enables those whose value the list holds.
void EnableListed(const Zelvio::RangeElement& range, std::initializer_list<std::pair<int32_t, QWidget*>> buttons)
{
    for (const auto& button : buttons)
        button.second->setEnabled(Lists(range, button.first));
}

// Empties the box and adds the listed values it knows, in list order.
void Refill(QComboBox* box, const Zelvio::RangeElement& range, const std::vector<QString>& texts)
{
    box->clear();
    for (int32_t value : range.values) {
        // Values without a text are dropped: with two texts, the list {1, 5} gives a single row
        // for 1. That row has index 0 but data 1, which is why the boxes are read and set by data.
        if (value >= 0 && size_t(value) < texts.size())
            box->addItem(texts[size_t(value)], value);
    }
}

// Offers every text, with the row index as its data. This is the full choice that Refill may later
// narrow to what the device lists.
void Fill(QComboBox* box, const std::vector<QString>& texts)
{
    box->clear();
    for (size_t i = 0; i < texts.size(); ++i)
        box->addItem(texts[i], int(i));
}

// QLineEdit cuts a text that is over a new limit, so limits are set before the record's text is
// put in. A missing or zero maximum keeps the limit the field has.
void SetMaxLength(QLineEdit* field, const Zelvio::MinMaxElement& length)
{
    if (length.valid && length.max > 0)
        field->setMaxLength(int(length.max));
}

// Returns the value stored with the row, not the row number, as the two differ once Refill has
// left out a value.
uint8_t ChosenByte(const QComboBox* box)
{
    return box->currentIndex() < 0 ? kNoChoice : uint8_t(box->currentData().toInt());
}

// The device's PIN code as the form shows it.
QString PinText(const CORLINK_PIN_PARAM& pin)
{
    return QString::fromLatin1(pin.pin, qsizetype(strnlen(pin.pin, sizeof pin.pin)));
}

bool IsAddressOrNone(const QString& text, bool mask)
{
    if (text.isEmpty() || text == QLatin1String("0.0.0.0"))
        return true;
    return mask ? qZelvio::IsNetMask(text) : qZelvio::IsAvailableIpv4(text);
}

QString TTLSAuthText(int value)
{
    return value == 0 ? QStringLiteral("PAP") : QStringLiteral("MSCHAPV2");
}

const std::vector<QString>& TTLSAuthTexts()
{
    static const std::vector<QString> texts { TTLSAuthText(0), TTLSAuthText(1) };
    return texts;
}

const std::vector<QString>& PEAPAuthTexts()
{
    static const std::vector<QString> texts { QStringLiteral("GTC"), QStringLiteral("MD5"), QStringLiteral("MSCHAPV2") };
    return texts;
}

// The text is one more than the stored value: 0 shows as "1" and 1 as "2". The PEAP versions below
// show the value itself.
const std::vector<QString>& EapolTexts()
{
    static const std::vector<QString> texts { QStringLiteral("1"), QStringLiteral("2") };
    return texts;
}

const std::vector<QString>& PeapVersionTexts()
{
    static const std::vector<QString> texts { QStringLiteral("0"), QStringLiteral("1") };
    return texts;
}

}  // namespace

// The order matters: SetUpForm makes the widgets, InitControls fills them and creates the upload
// timers, and the connections come last. Filling the boxes therefore sets off none of the slots
// below.
CWifiSettings::CWifiSettings(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 550, 680);
    // The security choices keep their whole names; the dialog grows for them.
    for (QRadioButton* choice : findChildren<QRadioButton*>()) {
        // The text starts where the style sheet's indicator ends.
        choice->ensurePolished();
        QStyleOptionButton option;
        option.initFrom(choice);
        option.text = choice->text();
        const int text = choice->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, choice).left();
        choice->setMinimumWidth(text + choice->fontMetrics().horizontalAdvance(choice->text()) + 2);
    }
    GrowToContent();
    TakeOverConfirm(&CWifiSettings::SlotSettings);
    // Cancel and close go through OnClose instead, which can refuse them while a certificate is
    // being uploaded.
    SetCancleBtnBehavior(false);
    SetCloseBtnBehavior(false);
    HoldSecret(m_PinParam);
    HoldSecret(m_WPSParam);
    HoldSecret(m_WPSConnectParam);
    HoldSecret(m_WifiCfg);
    HoldSecret(m_WifiWorkMode);
    // The request carries its own size. OnConnectWPSClick clears the PIN alone and not the whole
    // record, so the value set here stays.
    m_WPSConnectParam.size = sizeof m_WPSConnectParam;
    InitControls();
    InitChecks();

    Ui::DlgWifiSettings& ui = *m_pUi;
    connect(this, &CBaseDialog::ClickedCancleBtnSig, this, &CWifiSettings::OnClose);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CWifiSettings::OnClose);
    connect(ui.m_pSelectBtn, &QPushButton::clicked, this, &CWifiSettings::SelectWIFI);
    // These slots hang on clicked, which setChecked does not emit. Code that checks a button must
    // set the dependent controls itself, as ShowWifiInfo does by calling SetRationControlsState.
    const std::pair<QAbstractButton*, void (CWifiSettings::*)()> clicks[] = {
        { ui.radioButton_None, &CWifiSettings::OnRBtnNoneClick },
        { ui.radioButton_WEP, &CWifiSettings::OnRBtnWEPClick },
        { ui.radioButton_WPAPSK, &CWifiSettings::OnRBtnWPAPSKClick },
        { ui.radioButton_WPA_Enterprise, &CWifiSettings::OnRBtnWPAEnterpriseClick },
        { ui.radioButton_WPA2PSK, &CWifiSettings::OnRBtnWPA2PSKClick },
        { ui.radioButton_WPA2_Enterprise, &CWifiSettings::OnRBtnWPA2EnterpriseClick },
        { ui.m_pradioButton_TTLS, &CWifiSettings::OnRBtnTTLSClick },
        { ui.m_pradioButton_PEAP, &CWifiSettings::OnRBtnPEAPClick },
        { ui.m_pradioButton_TLS, &CWifiSettings::OnRBtnTLSClick },
        { ui.radioButton_Key_1, &CWifiSettings::OnRBtnKeyFirstClick },
        { ui.radioButton_Key_2, &CWifiSettings::OnRBtnKeySecondClick },
        { ui.radioButton_Key_3, &CWifiSettings::OnRBtnKeyThirdClick },
        { ui.radioButton_Key_4, &CWifiSettings::OnRBtnKeyFourthClick },
        { ui.m_pradioButton_PBC, &CWifiSettings::OnPBCClick },
        { ui.m_pradioButton_APPIN, &CWifiSettings::OnAPPINClick },
        { ui.m_pBtnUpdate, &CWifiSettings::OnUpdatePinCode },
        { ui.m_pBtnSetWPS, &CWifiSettings::OnConnectWPSClick },
        { ui.m_pBtnCAUpload, &CWifiSettings::OnCAUploadClick },
        { ui.m_pBtnUserUpload, &CWifiSettings::OnUserUploadClick },
        { ui.m_pBtnPrivateKeyUpload, &CWifiSettings::OnPrivateKeyUploadClick },
    };
    for (const auto& click : clicks)
        connect(click.first, &QAbstractButton::clicked, this, click.second);
    connect(ui.comboBox_DHCP, &QComboBox::currentIndexChanged, this, &CWifiSettings::SetUseDhcp);
    connect(ui.checkBox_Obtain, &QCheckBox::stateChanged, this, &CWifiSettings::OnObtainStateChanged);
    connect(ui.m_pcheckBox_WPS, &QCheckBox::stateChanged, this, &CWifiSettings::OnWPSStateChanged);
    // The place in m_uploads fixes the certificate kind, so these three connections must keep the
    // order of the kinds table in InitControls.
    connect(m_uploads[0].timer, &QTimer::timeout, this, &CWifiSettings::OnCAUploadTimer);
    connect(m_uploads[1].timer, &QTimer::timeout, this, &CWifiSettings::OnUserUploadTimer);
    connect(m_uploads[2].timer, &QTimer::timeout, this, &CWifiSettings::OnPrivateKeyUploadTimer);
}

CWifiSettings::~CWifiSettings()
{
    // Cannot close while uploading; a handle left by a destroyed parent goes too.
    for (Upload& upload : m_uploads) {
        // A handle of -1 marks an entry with no upload open.
        if (upload.handle != -1)
            CORLINK_UploadClose(upload.handle);
    }
}

// Sets what does not depend on the device: default choices, box contents, input limits and the
// three upload entries. ShowWifiInfo later lays the capabilities and the record over it.
void CWifiSettings::InitControls()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    ui.m_ptabWifi->setCurrentIndex(0);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { ui.radioButton_Manage,
             ui.radioButton_Open, ui.radioButton_64bit, ui.radioButton_Hex, ui.radioButton_Key_1 })
        button->setChecked(true);
    ui.comboBox_NIC->addItem(tr("Automatic Switch"), 0);
    ui.comboBox_NIC->addItem(tr("Wired Mode"), 1);
    // Row and data are equal here, No as 0 and Yes as 1. SetUseDhcp needs that, since it is given
    // a row by the signal and the record's value by ShowWifiInfo.
    ui.comboBox_DHCP->addItem(tr("No"), 0);
    ui.comboBox_DHCP->addItem(tr("Yes"), 1);
    Fill(ui.m_pcomboBox_EapolVersion, EapolTexts());
    Fill(ui.m_pcomboBox_AuthenticationType, TTLSAuthTexts());
    Fill(ui.m_pcomboBox_PeapVersion, PeapVersionTexts());
    Fill(ui.m_pcomboBox_PeapLabel, { tr("Old"), tr("New") });
    ui.lineEdit_MAC->setEnabled(false);
    ui.m_pBtnSetWPS->setEnabled(false);
    // With this button hidden, a stored key length of 2 has no choice on show. ShowWifiInfo then
    // leaves the length unchosen, and StoreSecurity keeps the stored one.
    ui.radioButton_152bit->hide();
    ui.m_pstackedWidget->setCurrentIndex(0);
    for (QLineEdit* field : std::initializer_list<QLineEdit*> { ui.lineEdit_SSID, ui.m_plineEdit_Identity,
             ui.m_plineEdit_Username, ui.m_plineEdit_Password, ui.m_plineEdit_EssID })
        field->setValidator(new CRegExpValidator(32, this));
    // Key 1 is left out because the same field takes the pre-shared key, which may be longer than
    // a WEP slot.
    for (QLineEdit* field : std::initializer_list<QLineEdit*> { ui.lineEdit_KEY_2, ui.lineEdit_KEY_3,
             ui.lineEdit_KEY_4 })
        field->setValidator(new CRegExpValidator(kWepKeyBytes, this));
    // This bounds the number, not the count of digits. OnConnectWPSClick asks for exactly eight
    // bytes when the PIN is sent.
    ui.m_plineEdit_Ping->setValidator(new CIntValidator(0, 99999999, this));

    const QString filter = tr("Certificate Files") + QStringLiteral(" (*.pem)");
    // The position is the certificate kind sent to the device: 0 for the CA, 1 for the user
    // certificate, 2 for the private key. Reordering the rows would upload a file as the wrong
    // kind.
    const struct {
        CPathComboBox* path;
        QPushButton* button;
        QProgressBar* progress;
    } kinds[] = { { ui.m_pCAPath, ui.m_pBtnCAUpload, ui.m_pCAProgressBar },
        { ui.m_pUserPath, ui.m_pBtnUserUpload, ui.m_pUserProgressBar },
        { ui.m_pPrivateKeyPath, ui.m_pBtnPrivateKeyUpload, ui.m_pPricateKeyProgressBar } };
    for (uint16_t kind = 0; kind < 3; ++kind) {
        Upload& upload = m_uploads[kind];
        upload.kind = kind;
        upload.path = kinds[kind].path;
        upload.button = kinds[kind].button;
        upload.progress = kinds[kind].progress;
        upload.path->SetFileMode(QFileDialog::ExistingFile);
        upload.path->SetPathTitle(tr("Open Certificate File"));
        upload.path->SetFilter(filter);
        upload.path->setEditable(true);
        upload.progress->setRange(0, 100);
        upload.progress->setValue(0);
        upload.progress->setTextVisible(false);
        upload.progress->setMaximumHeight(8);
        // The dialog owns the timer. It polls twice a second, and runs from a successful start in
        // OnUploadClick until ResetUpload.
        upload.timer = new QTimer(this);
        upload.timer->setInterval(500);
    }
}

// Ties m_WifiCfg to its plain fields and builds the checks made on confirm. The security fields
// are not in the field table, because what they mean depends on the chosen mode; ShowWifiInfo and
// StoreSecurity move them by hand.
void CWifiSettings::InitChecks()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    BindRecord(m_WifiCfg);
    const auto address = [](QLineEdit* field, size_t offset) {
        return SettingsField { field, offset, FieldKind::TrimmedText, 16, RecordCodec::Ascii };
    };
    SetFieldTable({
        { ui.lineEdit_SSID, offsetof(CORLINK_WIFI_CFG, ssid), FieldKind::TrimmedText, sizeof m_WifiCfg.ssid },
        address(ui.lineEdit_IP, offsetof(CORLINK_WIFI_CFG, ipAddress)),
        address(ui.lineEdit_Mask, offsetof(CORLINK_WIFI_CFG, ipMask)),
        address(ui.lineEdit_Gateway, offsetof(CORLINK_WIFI_CFG, gateway)),
        address(ui.lineEdit_DNS_1, offsetof(CORLINK_WIFI_CFG, dns1)),
        address(ui.lineEdit_DNS_2, offsetof(CORLINK_WIFI_CFG, dns2)),
        { ui.comboBox_DHCP, offsetof(CORLINK_WIFI_CFG, dhcp), FieldKind::Choice, 4 },
        { ui.checkBox_Obtain, offsetof(CORLINK_WIFI_CFG, dnsAuto), FieldKind::Flag, 4 },
    });

    // These helpers return closures that keep the widget pointer and read it when called. The
    // checks thus see the form as it is on confirm, not as it was when the table was built.
    const auto trimmed = [](QLineEdit* field) { return [field]() { return field->text().trimmed(); }; };
    const auto typed = [](QLineEdit* field) { return [field]() { return field->text(); }; };
    const auto checked = [](QAbstractButton* button) { return [button]() { return button->isChecked(); }; };
    const auto apostrophe = [](const QString& text) { return text.contains(QLatin1Char('\'')); };
    const auto ssid = trimmed(ui.lineEdit_SSID);
    const auto psk = [wpa = checked(ui.radioButton_WPAPSK), wpa2 = checked(ui.radioButton_WPA2PSK)]() {
        return wpa() || wpa2();
    };
    const auto key1 = typed(ui.lineEdit_KEY_1);
    const auto enterprise = [wpa = checked(ui.radioButton_WPA_Enterprise),
                                wpa2 = checked(ui.radioButton_WPA2_Enterprise)]() { return wpa() || wpa2(); };
    const auto ttlsOrPeap = [ttls = checked(ui.m_pradioButton_TTLS), peap = checked(ui.m_pradioButton_PEAP)]() {
        return ttls() || peap();
    };
    const auto tls = checked(ui.m_pradioButton_TLS);
    const auto userName = trimmed(ui.m_plineEdit_Username);
    const auto identity = trimmed(ui.m_plineEdit_Identity);
    const auto password = trimmed(ui.m_plineEdit_Password);

    // A check that belongs to one mode starts with the negated mode and so passes when another is
    // chosen. With WEP chosen, for example, psk() is false and the pre-shared key tests on key 1
    // are true without reading the key.
    SettingsCheckTable checks {
        { [=]() { return !ssid().isEmpty(); }, tr("SSID cannot be empty."), ui.lineEdit_SSID },
        { [=]() { return !apostrophe(ssid()); }, tr("SSID cannot contain the following symbols(like '.)."),
            ui.lineEdit_SSID },
        { [=]() { return !psk() || !key1().isEmpty(); }, tr("Key 1 cannot be empty."), ui.lineEdit_KEY_1 },
        { [=]() { return !psk() || !apostrophe(key1()); }, tr("Key 1 cannot contain the following symbols(like '.)."),
            ui.lineEdit_KEY_1 },
        // Counted in the bytes it is stored in: a longer key would lose its end.
        { [=]() { return !psk() || key1().toUtf8().size() < 64; }, tr("Key length ranges from 0 to 63."),
            ui.lineEdit_KEY_1 },
        { [=]() { return !enterprise() || !ttlsOrPeap() || !userName().isEmpty(); }, tr("User name cannot be empty."),
            ui.m_plineEdit_Username },
        { [=]() { return !enterprise() || !tls() || !identity().isEmpty(); }, tr("Identity cannot be empty."),
            ui.m_plineEdit_Identity },
        { [=]() { return !enterprise() || !password().isEmpty(); }, tr("Password cannot be empty."),
            ui.m_plineEdit_Password },
    };
    const auto wep = checked(ui.radioButton_WEP);
    const auto hex = checked(ui.radioButton_Hex);
    const auto bits64 = checked(ui.radioButton_64bit);
    const auto bits128 = checked(ui.radioButton_128bit);
    const auto keyButtons = KeyButtons();
    const auto keyFields = KeyFields();
    for (int n = 0; n < 4; ++n) {
        QLineEdit* field = keyFields[n];
        const auto key = typed(field);
        // Only the key whose button is chosen is checked, and only under WEP.
        const auto on = [wep, chosen = checked(keyButtons[n])]() { return wep() && chosen(); };
        // Makes one of four length tests, each answering for a single pair of key type and key
        // length and passing for the others. With ASCII and 128 bit chosen, the tests for 10, 26
        // and 5 characters pass at once and the last asks for 13. If neither 64 nor 128 bit is
        // chosen, all four pass.
        const auto length = [=](bool hexType, bool long128, int count) {
            // A letter beyond ASCII would take more bytes than the key has.
            return [=]() {
                return !on() || hex() != hexType || (long128 ? !bits128() : !bits64())
                    || (key().size() == count && IsAscii(key()));
            };
        };
        const QString number = QString::number(n + 1);
        checks.push_back({ [=]() { return !on() || !key().isEmpty(); }, tr("Key %1 cannot be empty.").arg(number),
            field });
        checks.push_back({ [=]() { return !on() || !apostrophe(key()); },
            tr("Key %1 cannot contain the following symbols(like '.).").arg(number), field });
        checks.push_back({ [=]() { return !on() || !hex() || IsHexDigits(key()); },
            tr("Please input valid hex characters."), field });
        // Two hex digits make one byte, so 10 and 26 digits are the same 5 and 13 bytes that the
        // ASCII tests ask for.
        checks.push_back({ length(true, false, 10), tr("Please input 10 Hex characters."), field });
        checks.push_back({ length(true, true, 26), tr("Please input 26 Hex characters."), field });
        checks.push_back({ length(false, false, 5), tr("Please input 5 ASCII characters."), field });
        checks.push_back({ length(false, true, 13), tr("Please input 13 ASCII characters."), field });
    }
    // The messages are marked here for translation and translated by tr as each check is added.
    const struct {
        QLineEdit* field;
        bool mask;
        const char* message;
    } addresses[] = {
        { ui.lineEdit_IP, false, QT_TR_NOOP("IP address is not correct.") },
        { ui.lineEdit_Mask, true, QT_TR_NOOP("Subnet mask is not correct.") },
        { ui.lineEdit_Gateway, false, QT_TR_NOOP("Default gateway is not correct.") },
        { ui.lineEdit_DNS_1, false, QT_TR_NOOP("DNS 1 is not correct.") },
        { ui.lineEdit_DNS_2, false, QT_TR_NOOP("DNS 2  is not correct.") },
    };
    // These checks do not look at the DHCP choice: a disabled field is tested too, and passes when
    // it is empty or 0.0.0.0.
    for (const auto& address : addresses) {
        const auto value = trimmed(address.field);
        const bool mask = address.mask;
        // The address check alone leaves the focus where it is.
        checks.push_back({ [=]() { return IsAddressOrNone(value(), mask); }, tr(address.message), address.field,
            address.field != ui.lineEdit_IP });
    }
    SetCheckTable(std::move(checks));
}

// Fills the whole form from the records, and runs again after SelectWIFI has changed m_WifiCfg.
// What the device supports is applied first, then the controls of the security mode are set up,
// and the values go in last, since the set-up clears texts and refills boxes.
void CWifiSettings::ShowWifiInfo()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    InitNetworkMode();
    InitSecurityControls();
    InitWPSControls();
    // SSID, addresses, DHCP and the DNS flag; the rest by hand below.
    FillFields();
    (m_WifiCfg.workMode != 0 ? ui.radioButton_Adhoc : ui.radioButton_Manage)->setChecked(true);

    // The button first, so that the mode's own capability part is read.
    const uint32_t mode = m_WifiCfg.securityMode;
    // The position is the record's security mode, 0 to 5, in the same order as in
    // CheckedSecurityMode.
    QAbstractButton* const securityButtons[] = { ui.radioButton_None, ui.radioButton_WEP, ui.radioButton_WPAPSK,
        ui.radioButton_WPA_Enterprise, ui.radioButton_WPA2PSK, ui.radioButton_WPA2_Enterprise };
    if (mode <= 5) {
        securityButtons[mode]->setChecked(true);
    } else {
        // An exclusive group does not let its checked button be unchecked, so exclusiveness is
        // lifted for the moment. With no button checked, CheckedSecurityMode returns -1 and
        // StoreSecurity leaves the unknown mode and its data untouched.
        ui.buttonGroup_2->setExclusive(false);
        for (QAbstractButton* button : securityButtons)
            button->setChecked(false);
        ui.buttonGroup_2->setExclusive(true);
    }
    // Called by hand, because setChecked above sets off no click slot. It has to precede the
    // values below: it sets length limits and, for enterprise modes, clears the texts.
    SetRationControlsState(int(mode));
    const RecordView record = RecordView::Of(m_WifiCfg);
    if (mode == 1) {
        const CORLINK_WIFI_WEP& wep = m_WifiCfg.security.wep;
        (wep.authentication != 0 ? ui.radioButton_Shared : ui.radioButton_Open)->setChecked(true);
        if (wep.keyLength == 0 || wep.keyLength == 1) {
            (wep.keyLength == 1 ? ui.radioButton_128bit : ui.radioButton_64bit)->setChecked(true);
        } else {
            // A length the form does not offer is kept unless one is chosen.
            ui.buttonGroup_4->setExclusive(false);
            for (QAbstractButton* button : ui.buttonGroup_4->buttons())
                button->setChecked(false);
            ui.buttonGroup_4->setExclusive(true);
        }
        (wep.keyType != 0 ? ui.radioButton_ASCII : ui.radioButton_Hex)->setChecked(true);
        const auto keys = KeyFields();
        // Key k starts k times 33 bytes into the key area: the third key, k = 2, at byte 66.
        // StoreSecurity writes by the same sum.
        for (size_t k = 0; k < 4; ++k) {
            keys[k]->setText(record.Text(offsetof(CORLINK_WIFI_CFG, security) + offsetof(CORLINK_WIFI_WEP, key)
                    + k * kWepKeyBytes, kWepKeyBytes, RecordCodec::Utf8));
        }
    } else if (mode == 2 || mode == 4) {
        SetKeyControlsState(0);
        ui.lineEdit_KEY_1->setText(record.Text(offsetof(CORLINK_WIFI_CFG, security) + offsetof(CORLINK_WIFI_PSK, key),
            kPskKeyBytes, RecordCodec::Utf8));
        // In the record 1 is TKIP and 0 is AES; with another value the buttons stay as they were.
        if (m_WifiCfg.security.psk.encryption == 1)
            ui.m_pradioButton_TKIP->setChecked(true);
        else if (m_WifiCfg.security.psk.encryption == 0)
            ui.m_pradioButton_AES->setChecked(true);
    } else if (mode == 3 || mode == 5) {
        SetEnterpriseInfo();
    }

    ui.m_plineEdit_DevicePing->setText(PinText(m_PinParam));
    // A change of state runs OnWPSStateChanged, which sets the dependent controls. Without a
    // change they stay as InitWPSControls left them.
    ui.m_pcheckBox_WPS->setChecked(m_WPSParam.enabled == 1);
    // Zero means that the card mode was read. Otherwise its box is hidden and Store leaves
    // m_WifiWorkMode alone.
    const bool nicRead = m_iWorkModeResult == 0;
    ui.label_8->setVisible(nicRead);
    ui.comboBox_NIC->setVisible(nicRead);
    if (nicRead)
        ui.comboBox_NIC->setCurrentIndex(ui.comboBox_NIC->findData(int(m_WifiWorkMode.nicMode)));
    ui.lineEdit_MAC->setText(MacText(m_WifiCfg.mac));
    // Called directly because the box emits nothing when its row does not change, as with a record
    // of 0 while "No" is already current.
    SetUseDhcp(int(m_WifiCfg.dhcp));
}

// Index 0 to 3 is the record's keyIndex and the place in KeyFields, so the form's key 1 is index
// 0.
std::array<QAbstractButton*, 4> CWifiSettings::KeyButtons() const
{
    const Ui::DlgWifiSettings& ui = *m_pUi;
    return { ui.radioButton_Key_1, ui.radioButton_Key_2, ui.radioButton_Key_3, ui.radioButton_Key_4 };
}

// The first field serves twice: as WEP key 1 and as the pre-shared key of modes 2 and 4.
std::array<QLineEdit*, 4> CWifiSettings::KeyFields() const
{
    const Ui::DlgWifiSettings& ui = *m_pUi;
    return { ui.lineEdit_KEY_1, ui.lineEdit_KEY_2, ui.lineEdit_KEY_3, ui.lineEdit_KEY_4 };
}

// True from a successful start until ResetUpload. SlotSettings and OnClose both ask this, so a
// handle that was not reset would keep the dialog open.
bool CWifiSettings::Uploading() const
{
    return std::any_of(std::begin(m_uploads), std::end(m_uploads), [](const Upload& u) { return u.handle != -1; });
}

// Confirm has no effect during an upload; the user stops it with its own button or waits for its
// end.
void CWifiSettings::SlotSettings()
{
    if (Uploading())
        return;
    ConfirmFields();
}

void CWifiSettings::OnClose()
{
    if (!Uploading())
        reject();
}

// The WPS texts are looked at only after the enterprise texts have passed, so the user is told of
// one problem at a time.
bool CWifiSettings::Validate()
{
    return CheckEnterpriseTexts() && CheckWpsTexts();
}

bool CWifiSettings::CheckEnterpriseTexts()
{
    // The enterprise texts are written outside the field table: a letter
    // the device's code page lacks would reach it as "?".
    const Ui::DlgWifiSettings& ui = *m_pUi;
    const int mode = CheckedSecurityMode();
    if (mode != 3 && mode != 5)
        return true;
    const bool tls = ui.m_pradioButton_TLS->isChecked();
    // With no method chosen StoreEnterprise writes no texts, so there is nothing to check.
    if (!tls && !ui.m_pradioButton_PEAP->isChecked() && !ui.m_pradioButton_TTLS->isChecked())
        return true;
    const RecordView record = RecordView::Of(m_WifiCfg);
    const size_t base = offsetof(CORLINK_WIFI_CFG, security);
    // Pairs each field with the place StoreEnterprise writes it to, and must change along with it.
    // Under TLS the identity and the private key password take the first two places, and the third
    // is not written.
    const std::pair<QLineEdit*, size_t> texts[] = {
        { tls ? ui.m_plineEdit_Identity : ui.m_plineEdit_AnonyIdentity, offsetof(CORLINK_WIFI_EAP, anonymousIdentity) },
        { tls ? ui.m_plineEdit_Password : ui.m_plineEdit_Username, offsetof(CORLINK_WIFI_EAP, userName) },
        { tls ? nullptr : ui.m_plineEdit_Password, offsetof(CORLINK_WIFI_EAP, password) },
    };
    for (const auto& entry : texts) {
        if (!entry.first)
            continue;
        const QString text = entry.first->text().trimmed();
        // A text equal to the one in the record passes, so a value the user did not touch cannot
        // block the confirm.
        if (text != record.Text(base + entry.second, 32) && !qZelvio::DeviceCanStore(text))
            return Refuse(entry.first, qZelvio::DeviceCannotStoreMessage());
    }
    return true;
}

bool CWifiSettings::CheckWpsTexts()
{
    // Both go to the device in its code page: a letter it lacks would reach
    // it as "?", and a PIN of leading zeros passes the number limit with
    // more digits than its field holds, so it would be cut.
    const Ui::DlgWifiSettings& ui = *m_pUi;
    // With WPS off or the push button chosen, StoreWPS writes neither text.
    if (!ui.m_pcheckBox_WPS->isChecked() || !ui.m_pradioButton_APPIN->isChecked())
        return true;
    return CheckStorableTexts(RecordView::Of(m_WPSConnectParam), WpsFields(), true);
}

// Describes the PIN and SSID inside m_WPSConnectParam, not in the bound m_WifiCfg. The checks and
// StoreWPS share this table, so they agree on places and sizes.
SettingsFieldTable CWifiSettings::WpsFields() const
{
    const Ui::DlgWifiSettings& ui = *m_pUi;
    return {
        { ui.m_plineEdit_Ping, offsetof(CORLINK_WPS_CONNECT_PARAM, pin), FieldKind::Text, sizeof m_WPSConnectParam.pin },
        { ui.m_plineEdit_EssID, offsetof(CORLINK_WPS_CONNECT_PARAM, ssid), FieldKind::Text,
            sizeof m_WPSConnectParam.ssid },
    };
}

// Writes what the field table does not: WPS, working mode, security and card mode. The SSID, the
// addresses and the DHCP and DNS choices belong to that table.
void CWifiSettings::Store()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    StoreWPS();
    m_WifiCfg.workMode = ui.radioButton_Manage->isChecked() ? 0 : 1;
    StoreSecurity();
    if (m_iWorkModeResult == 0)
        m_WifiWorkMode.nicMode = ui.comboBox_NIC->currentIndex() == 0 ? 0 : 1;
}

// Sets up the WPS records without starting a connection; that is done by OnConnectWPSClick.
// Turning WPS off leaves the last connect request as it was.
void CWifiSettings::StoreWPS()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    if (!ui.m_pcheckBox_WPS->isChecked()) {
        m_WPSParam.enabled = 0;
        return;
    }
    m_WPSParam.enabled = 1;
    // Kind 0 is the push button and 1 the PIN. PIN and SSID are written for kind 1 alone, and with
    // neither button chosen the kind stays.
    if (ui.m_pradioButton_PBC->isChecked()) {
        m_WPSConnectParam.kind = 0;
    } else if (ui.m_pradioButton_APPIN->isChecked()) {
        m_WPSConnectParam.kind = 1;
        RecordView request = RecordView::Of(m_WPSConnectParam);
        WriteSettingsFields(request, WpsFields());
    }
}

void CWifiSettings::StoreSecurity()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    const int mode = CheckedSecurityMode();
    // The record held a mode the form does not know and the user chose none, so mode and security
    // data are kept as read.
    if (mode < 0)
        return;
    m_WifiCfg.securityMode = uint32_t(mode);
    RecordView record = RecordView::Of(m_WifiCfg);
    const size_t security = offsetof(CORLINK_WIFI_CFG, security);
    if (mode == 1) {
        CORLINK_WIFI_WEP& wep = m_WifiCfg.security.wep;
        wep.authentication = ui.radioButton_Open->isChecked() ? 0 : 1;
        // With no length chosen the stored one stays, as ShowWifiInfo promises for lengths the
        // form does not offer.
        if (ui.radioButton_64bit->isChecked())
            wep.keyLength = 0;
        else if (ui.radioButton_128bit->isChecked())
            wep.keyLength = 1;
        else if (ui.radioButton_152bit->isChecked())
            wep.keyLength = 2;
        wep.keyType = ui.radioButton_Hex->isChecked() ? 0 : 1;
        const auto keyButtons = KeyButtons();
        const auto keys = KeyFields();
        // All four keys are written, not just the chosen one, so the texts the form shows for the
        // other slots go back as well. The chosen button gives keyIndex.
        for (size_t k = 0; k < 4; ++k) {
            if (keyButtons[k]->isChecked())
                wep.keyIndex = uint32_t(k);
            record.SetText(security + offsetof(CORLINK_WIFI_WEP, key) + k * kWepKeyBytes, kWepKeyBytes,
                keys[k]->text(), RecordCodec::Utf8);
        }
    } else if (mode == 2 || mode == 4) {
        // Not trimmed, unlike the enterprise texts: spaces at either end are part of the key.
        const QString key = ui.lineEdit_KEY_1->text();
        // Text and length use the same codec and limit, so they agree: "pässword" has 8 letters
        // but 9 bytes in UTF-8, and keyLength becomes 9.
        record.SetText(security + offsetof(CORLINK_WIFI_PSK, key), kPskKeyBytes, key, RecordCodec::Utf8);
        // The device reads the key by this length: its bytes, a letter beyond
        // ASCII taking more than one.
        m_WifiCfg.security.psk.keyLength
            = uint32_t(RecordView::Encode(key, kPskKeyBytes, RecordCodec::Utf8).size());
        // The record has AES as 0 and TKIP as 1, the reverse of the capability lists in
        // InitWPAPControls.
        if (ui.m_pradioButton_AES->isChecked())
            m_WifiCfg.security.psk.encryption = 0;
        else if (ui.m_pradioButton_TKIP->isChecked())
            m_WifiCfg.security.psk.encryption = 1;
    } else if (mode == 3 || mode == 5) {
        StoreEnterprise();
    }
}

// Writes the fields of the chosen method and leaves the others as they were. SetEnterpriseInfo
// reads the same places back, so the two must be changed together.
void CWifiSettings::StoreEnterprise()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    CORLINK_WIFI_EAP& eap = m_WifiCfg.security.eap;
    if (ui.m_pradioButton_AES->isChecked())
        eap.encryption = 0;
    else if (ui.m_pradioButton_TKIP->isChecked())
        eap.encryption = 1;
    RecordView record = RecordView::Of(m_WifiCfg);
    const size_t base = offsetof(CORLINK_WIFI_CFG, security);
    // Offsets count from the start of the security part, and each text has 32 bytes. Unlike the
    // keys, these go without the UTF-8 codec, which is why CheckEnterpriseTexts tests them
    // beforehand.
    const auto text = [&](size_t offset, QLineEdit* field) {
        record.SetText(base + offset, 32, field->text().trimmed());
    };
    // TLS has places of its own within the shared record: the identity goes into anonymousIdentity
    // and the private key password into userName. The early return keeps the lines for the other
    // methods from overwriting them.
    if (ui.m_pradioButton_TLS->isChecked()) {
        eap.method = 2;
        eap.eapolVersion = ChosenByte(ui.m_pcomboBox_EapolVersion);
        text(offsetof(CORLINK_WIFI_EAP, anonymousIdentity), ui.m_plineEdit_Identity);
        text(offsetof(CORLINK_WIFI_EAP, userName), ui.m_plineEdit_Password);
        return;
    }
    const bool peap = ui.m_pradioButton_PEAP->isChecked();
    if (!peap && !ui.m_pradioButton_TTLS->isChecked())
        return;
    eap.method = peap ? 1 : 0;
    eap.eapolVersion = ChosenByte(ui.m_pcomboBox_EapolVersion);
    eap.innerAuthentication = ChosenByte(ui.m_pcomboBox_AuthenticationType);
    // TTLS has no use for these two, so their stored values are left alone.
    if (peap) {
        eap.peapVersion = ChosenByte(ui.m_pcomboBox_PeapVersion);
        eap.peapLabel = ChosenByte(ui.m_pcomboBox_PeapLabel);
    }
    text(offsetof(CORLINK_WIFI_EAP, anonymousIdentity), ui.m_plineEdit_AnonyIdentity);
    text(offsetof(CORLINK_WIFI_EAP, userName), ui.m_plineEdit_Username);
    text(offsetof(CORLINK_WIFI_EAP, password), ui.m_plineEdit_Password);
}

// Reads the mode from the buttons, not from m_WifiCfg, which is not updated until StoreSecurity.
// The result is -1 when no button is checked.
int CWifiSettings::CheckedSecurityMode() const
{
    const Ui::DlgWifiSettings& ui = *m_pUi;
    const QAbstractButton* const buttons[] = { ui.radioButton_None, ui.radioButton_WEP, ui.radioButton_WPAPSK,
        ui.radioButton_WPA_Enterprise, ui.radioButton_WPA2PSK, ui.radioButton_WPA2_Enterprise };
    for (int mode = 0; mode < 6; ++mode) {
        if (buttons[mode]->isChecked())
            return mode;
    }
    return -1;
}

// Mode 5 gives the WPA2 capabilities and any other value, -1 included, the WPA ones. The reference
// points into m_NetworkSetting, so nothing is copied.
const Zelvio::WPA_enterprise& CWifiSettings::Enterprise(int mode) const
{
    const Zelvio::SecurityMode& security = m_NetworkSetting.WirelessSetting.SecurityMode;
    return mode == 5 ? security.WPA2_enterprise : security.WPA_enterprise;
}

// Without a valid capability both buttons keep their state, so a device that does not report its
// modes is not restricted.
void CWifiSettings::InitNetworkMode()
{
    const Zelvio::WirelessSetting& wireless = m_NetworkSetting.WirelessSetting;
    if (wireless.valid && wireless.NetworkMode.valid)
        EnableListed(wireless.NetworkMode, { { 0, m_pUi->radioButton_Manage }, { 1, m_pUi->radioButton_Adhoc } });
}

void CWifiSettings::InitSecurityControls()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    const Zelvio::SecurityMode& security = m_NetworkSetting.WirelessSetting.SecurityMode;
    // When the device reports no security modes, the two enterprise choices are switched off and
    // the other four stay as they are.
    if (!security.valid) {
        ui.radioButton_WPA_Enterprise->setEnabled(false);
        ui.radioButton_WPA2_Enterprise->setEnabled(false);
        return;
    }
    // Wraps the plain mode list for EnableListed, which reads the values and not the valid flag,
    // so that flag can stay unset.
    Zelvio::RangeElement modes;
    modes.values = security.modes;
    EnableListed(modes, { { 0, ui.radioButton_None }, { 1, ui.radioButton_WEP }, { 2, ui.radioButton_WPAPSK },
                            { 3, ui.radioButton_WPA_Enterprise }, { 4, ui.radioButton_WPA2PSK },
                            { 5, ui.radioButton_WPA2_Enterprise } });
}

// Narrows the buttons that SetRationControlsState has just enabled. Each of the three parts counts
// only if it was reported; one that was not leaves its buttons enabled.
void CWifiSettings::InitWEPControls()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    const Zelvio::WEP& wep = m_NetworkSetting.WirelessSetting.SecurityMode.WEP;
    if (!wep.valid)
        return;
    if (wep.AuthenticationType.valid)
        EnableListed(wep.AuthenticationType, { { 0, ui.radioButton_Open }, { 1, ui.radioButton_Shared } });
    if (wep.WEPKeyLength.valid)
        EnableListed(wep.WEPKeyLength, { { 0, ui.radioButton_64bit }, { 1, ui.radioButton_128bit } });
    if (wep.WEPKeyType.valid)
        EnableListed(wep.WEPKeyType, { { 0, ui.radioButton_Hex }, { 1, ui.radioButton_ASCII } });
}

// Takes the mode as an argument, as modes 2 and 4 share the controls but have separate
// capabilities. The limit given by the device replaces the 63 set by the caller.
void CWifiSettings::InitWPAPControls(int mode)
{
    const Zelvio::SecurityMode& security = m_NetworkSetting.WirelessSetting.SecurityMode;
    const Zelvio::WPA_PSK& psk = mode == 4 ? security.WPA2_PSK : security.WPA_PSK;
    if (!psk.valid)
        return;
    SetMaxLength(m_pUi->lineEdit_KEY_1, psk.WPAKeyLength);
    // The capability counts AES as 1 and TKIP as 0, the record the other way.
    EnableListed(psk.WPAEncryptType, { { 1, m_pUi->m_pradioButton_AES }, { 0, m_pUi->m_pradioButton_TKIP } });
}

void CWifiSettings::InitWPAEControls(int mode)
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    const Zelvio::WPA_enterprise& enterprise = Enterprise(mode);
    if (!enterprise.valid)
        return;
    // Capability numbering again: a list of {1} enables AES alone, which StoreEnterprise then
    // records as 0.
    EnableListed(enterprise.WPAEncryptType, { { 1, ui.m_pradioButton_AES }, { 0, ui.m_pradioButton_TKIP } });
    EnableListed(enterprise.AuthType, { { 0, ui.m_pradioButton_TTLS }, { 1, ui.m_pradioButton_PEAP },
                                          { 2, ui.m_pradioButton_TLS } });
}

// Takes the capabilities from the checked security button, so that button must be set before this
// runs. If they are not valid, the boxes keep what they hold and the fields their limits.
void CWifiSettings::InitWPAETTLSControls()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    const Zelvio::EAP_TTLS& ttls = Enterprise(CheckedSecurityMode()).EAP_TTLS;
    if (!ttls.valid)
        return;
    Refill(ui.m_pcomboBox_EapolVersion, ttls.EapolVersion, EapolTexts());
    Refill(ui.m_pcomboBox_AuthenticationType, ttls.InterAuthType, TTLSAuthTexts());
    SetMaxLength(ui.m_plineEdit_AnonyIdentity, ttls.AnonyIdentityLength);
    SetMaxLength(ui.m_plineEdit_Username, ttls.UserNameLength);
    SetMaxLength(ui.m_plineEdit_Password, ttls.PasswordLength);
}

void CWifiSettings::InitWPAEPEAPControls()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    const Zelvio::EAP_PEAP& peap = Enterprise(CheckedSecurityMode()).EAP_PEAP;
    if (!peap.valid)
        return;
    Refill(ui.m_pcomboBox_EapolVersion, peap.EapolVersion, EapolTexts());
    // PEAP numbers its inner methods in its own way: 1 is MD5 here but MSCHAPV2 under TTLS, so the
    // matching text table must be used.
    Refill(ui.m_pcomboBox_AuthenticationType, peap.InterAuthType, PEAPAuthTexts());
    Refill(ui.m_pcomboBox_PeapVersion, peap.PeapVersion, PeapVersionTexts());
    Refill(ui.m_pcomboBox_PeapLabel, peap.PeapLabel, { tr("Old"), tr("New") });
    SetMaxLength(ui.m_plineEdit_AnonyIdentity, peap.AnonyIdentityLength);
    SetMaxLength(ui.m_plineEdit_Username, peap.UserNameLength);
}

void CWifiSettings::InitWPAETLSControls()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    const Zelvio::EAP_TLS& tls = Enterprise(CheckedSecurityMode()).EAP_TLS;
    if (!tls.valid)
        return;
    Refill(ui.m_pcomboBox_EapolVersion, tls.EapolVersion, EapolTexts());
    SetMaxLength(ui.m_plineEdit_Identity, tls.IdentityLength);
    // The password field is shared between the methods; under TLS its limit is that of the private
    // key password.
    SetMaxLength(ui.m_plineEdit_Password, tls.PrivateKeyPswdLength);
}

void CWifiSettings::InitWPSControls()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    const Zelvio::WPS& wps = m_NetworkSetting.WPS;
    if (wps.valid) {
        // A single listed value means that the device fixes the setting: {1} shows WPS checked and
        // {0} unchecked, and the box is locked either way.
        if (wps.Enabled.values.size() == 1) {
            ui.m_pcheckBox_WPS->setChecked(wps.Enabled.values.front() != 0);
            ui.m_pcheckBox_WPS->setEnabled(false);
        }
        // OnWPSStateChanged enables both again when the box is next checked.
        ui.m_pradioButton_PBC->setEnabled(false);
        ui.m_pradioButton_APPIN->setEnabled(false);
        return;
    }
    // No WPS on this device: the box is cleared and the whole group disabled.
    ui.m_pcheckBox_WPS->setChecked(false);
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pcheckBox_WPS, ui.m_pradioButton_PBC,
             ui.m_pradioButton_APPIN, ui.m_pBtnUpdate, ui.m_pBtnSetWPS, ui.m_plabel_ConnectType,
             ui.m_plabel_ConnectType_2, ui.m_plabel_ConnectType_3, ui.m_plabel_ConnectType_4,
             ui.m_plineEdit_DevicePing, ui.m_plineEdit_Ping, ui.m_plineEdit_EssID })
        widget->setEnabled(false);
}

// Sets up the page, limits and enabled controls for one security mode, 0 to 5; any other value
// changes nothing. Each case enables the full choice first and then lets the capabilities narrow
// it. In the opposite order the disabled choices would come back.
void CWifiSettings::SetRationControlsState(int mode)
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    QAbstractButton* const wepButtons[] = { ui.radioButton_Open, ui.radioButton_Shared, ui.radioButton_64bit,
        ui.radioButton_128bit, ui.radioButton_152bit, ui.radioButton_Hex, ui.radioButton_ASCII };
    const auto keyButtons = KeyButtons();
    const auto keys = KeyFields();
    const auto encryption = [&](bool on) {
        ui.m_pradioButton_AES->setEnabled(on);
        ui.m_pradioButton_TKIP->setEnabled(on);
    };
    switch (mode) {
    case 0:
        ui.m_pstackedWidget->setCurrentIndex(0);
        for (QAbstractButton* button : wepButtons)
            button->setEnabled(false);
        for (int k = 0; k < 4; ++k) {
            keyButtons[k]->setEnabled(false);
            keys[k]->setEnabled(false);
        }
        encryption(false);
        break;
    case 1: {
        ui.m_pstackedWidget->setCurrentIndex(0);
        // Field 1 may still have the longer limit of a pre-shared key, so all four are set back to
        // the WEP slot size.
        for (QLineEdit* key : keys)
            key->setMaxLength(kWepKeyBytes);
        for (QAbstractButton* button : wepButtons)
            button->setEnabled(true);
        for (QAbstractButton* button : keyButtons)
            button->setEnabled(true);
        encryption(false);
        int chosen = -1;
        const uint32_t index = m_WifiCfg.security.wep.keyIndex;
        // A stored index of 0 to 3 picks the key. A larger one names no key, so the button that is
        // already checked decides which field can be edited.
        if (index <= 3) {
            keyButtons[index]->setChecked(true);
            chosen = int(index);
        } else {
            for (int k = 0; k < 4; ++k) {
                if (keyButtons[k]->isChecked())
                    chosen = k;
            }
        }
        if (chosen >= 0)
            SetKeyControlsState(chosen);
        InitWEPControls();
        break;
    }
    case 2:
    case 4:
        ui.m_pstackedWidget->setCurrentIndex(0);
        ui.lineEdit_KEY_1->setMaxLength(kPskKeyBytes);
        // A pre-shared key is a single text, so key 1 is chosen and the other three buttons and
        // fields are disabled.
        ui.radioButton_Key_1->setChecked(true);
        for (int k = 0; k < 4; ++k) {
            keyButtons[k]->setEnabled(k == 0);
            keys[k]->setEnabled(k == 0);
        }
        for (QAbstractButton* button : wepButtons)
            button->setEnabled(false);
        encryption(true);
        InitWPAPControls(mode);
        break;
    case 3:
    case 5:
        ui.m_pstackedWidget->setCurrentIndex(1);
        // The enterprise page starts with TTLS. When the form is filled from a record,
        // SetEnterpriseInfo then switches to the stored method. setChecked sets off no click slot,
        // so the rows are set by the next call.
        ui.m_pradioButton_TTLS->setChecked(true);
        SetWPAEnterpriseControlsState(0);
        encryption(true);
        InitWPAEControls(mode);
        break;
    default:
        break;
    }
}

// Makes one key field editable; the key buttons are not touched.
void CWifiSettings::SetKeyControlsState(int key)
{
    const auto keys = KeyFields();
    for (int k = 0; k < 4; ++k)
        keys[k]->setEnabled(k == key);
}

// Takes the method as the record counts it: 0 for TTLS, 1 for PEAP, 2 for TLS. It also clears the
// texts, so values must be put in after this call, not before.
void CWifiSettings::SetWPAEnterpriseControlsState(int method)
{
    if (method < 0 || method > 2)
        return;
    Ui::DlgWifiSettings& ui = *m_pUi;
    const bool tls = method == 2;
    const bool peap = method == 1;
    const auto row = [](bool shown, std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets)
            widget->setVisible(shown);
    };
    row(!tls, { ui.m_plabel_AnonyIdentity, ui.m_plineEdit_AnonyIdentity });
    row(tls, { ui.m_plabel_Identity, ui.m_plineEdit_Identity });
    row(!tls, { ui.m_plabel_Username, ui.m_plineEdit_Username });
    // One field serves as the account password and as the private key password, so its label
    // follows the method.
    ui.m_plabel_Password->setText(tls ? tr("Private Key Password:") : tr("Password:"));
    row(!tls, { ui.m_plabel_AuthenticationType, ui.m_pcomboBox_AuthenticationType });
    row(peap, { ui.m_plabel_PeapVersion, ui.m_pcomboBox_PeapVersion, ui.m_plabel_PeapLabel, ui.m_pcomboBox_PeapLabel });
    row(tls, { ui.m_plabel_CertUser, ui.m_pUserPath, ui.m_pBtnUserUpload, ui.m_pUserProgressBar,
                 ui.m_plabel_CertPrivateKey, ui.m_pPrivateKeyPath, ui.m_pBtnPrivateKeyUpload,
                 ui.m_pPricateKeyProgressBar });
    // Clearing keeps a password typed for another method from being taken for the private key's.
    if (tls) {
        ui.m_plineEdit_Identity->clear();
        ui.m_plineEdit_Password->clear();
        InitWPAETLSControls();
        return;
    }
    for (QLineEdit* field : std::initializer_list<QLineEdit*> { ui.m_plineEdit_AnonyIdentity,
             ui.m_plineEdit_Username, ui.m_plineEdit_Password })
        field->clear();
    // The full list goes in first; the capability call below replaces it if the device reports its
    // own, and otherwise the full list stands.
    Fill(ui.m_pcomboBox_AuthenticationType, peap ? PEAPAuthTexts() : TTLSAuthTexts());
    if (peap)
        InitWPAEPEAPControls();
    else
        InitWPAETTLSControls();
}

// Shows the stored enterprise settings and is the counterpart of StoreEnterprise. The security
// button must already be checked, because the capability calls read the mode from it.
void CWifiSettings::SetEnterpriseInfo()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    const CORLINK_WIFI_EAP& eap = m_WifiCfg.security.eap;
    if (eap.encryption == 1)
        ui.m_pradioButton_TKIP->setChecked(true);
    else if (eap.encryption == 0)
        ui.m_pradioButton_AES->setChecked(true);
    // Before any value is set, since this call clears the texts and refills the boxes.
    SetWPAEnterpriseControlsState(eap.method);
    const RecordView record = RecordView::Of(m_WifiCfg);
    const size_t base = offsetof(CORLINK_WIFI_CFG, security);
    const auto text = [&](size_t offset) { return record.Text(base + offset, 32); };
    // Looks for the value, not the row: if the device lists only version 1, that value is found in
    // row 0. A value that is not listed leaves the box without a row.
    const auto choose = [](QComboBox* box, uint8_t value) { box->setCurrentIndex(box->findData(int(value))); };
    choose(ui.m_pcomboBox_EapolVersion, eap.eapolVersion);
    switch (eap.method) {
    // TLS reads its identity and private key password from the places StoreEnterprise uses for
    // them.
    case 2:
        ui.m_pradioButton_TLS->setChecked(true);
        ui.m_plineEdit_Identity->setText(text(offsetof(CORLINK_WIFI_EAP, anonymousIdentity)));
        ui.m_plineEdit_Password->setText(text(offsetof(CORLINK_WIFI_EAP, userName)));
        return;
    case 1:
        ui.m_pradioButton_PEAP->setChecked(true);
        choose(ui.m_pcomboBox_PeapVersion, eap.peapVersion);
        choose(ui.m_pcomboBox_PeapLabel, eap.peapLabel);
        break;
    case 0:
        ui.m_pradioButton_TTLS->setChecked(true);
        break;
    // An unknown method has no known layout, so its texts are not shown.
    default:
        return;
    }
    choose(ui.m_pcomboBox_AuthenticationType, eap.innerAuthentication);
    ui.m_plineEdit_AnonyIdentity->setText(text(offsetof(CORLINK_WIFI_EAP, anonymousIdentity)));
    ui.m_plineEdit_Username->setText(text(offsetof(CORLINK_WIFI_EAP, userName)));
    ui.m_plineEdit_Password->setText(text(offsetof(CORLINK_WIFI_EAP, password)));
}

// With 0 the three addresses can be typed and the automatic DNS box is off; with 1 it is the other
// way round. The DNS fields follow that box in OnObtainStateChanged.
void CWifiSettings::SetUseDhcp(int index)
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    for (QLineEdit* field : { ui.lineEdit_IP, ui.lineEdit_Mask, ui.lineEdit_Gateway })
        field->setEnabled(index == 0);
    ui.checkBox_Obtain->setEnabled(index != 0);
}

void CWifiSettings::OnObtainStateChanged(int state)
{
    if (state == Qt::PartiallyChecked)
        return;
    m_pUi->lineEdit_DNS_1->setEnabled(state == Qt::Unchecked);
    m_pUi->lineEdit_DNS_2->setEnabled(state == Qt::Unchecked);
}

// Switches the WPS group with its box. PIN and SSID can be edited only for the PIN kind, and the
// connect button needs one of the two kinds to be chosen.
void CWifiSettings::OnWPSStateChanged(int state)
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    if (state == Qt::PartiallyChecked)
        return;
    const bool on = state == Qt::Checked;
    ui.m_pradioButton_PBC->setEnabled(on);
    ui.m_pradioButton_APPIN->setEnabled(on);
    ui.m_pBtnUpdate->setEnabled(on);
    const bool pbc = on && ui.m_pradioButton_PBC->isChecked();
    const bool pin = on && ui.m_pradioButton_APPIN->isChecked();
    ui.m_plineEdit_Ping->setEnabled(pin);
    ui.m_plineEdit_EssID->setEnabled(pin);
    ui.m_pBtnSetWPS->setEnabled(pbc || pin);
}

// The push button kind sends no typed PIN, so both fields are disabled.
void CWifiSettings::OnPBCClick()
{
    m_pUi->m_pBtnSetWPS->setEnabled(true);
    m_pUi->m_plineEdit_Ping->setEnabled(false);
    m_pUi->m_plineEdit_EssID->setEnabled(false);
}

void CWifiSettings::OnAPPINClick()
{
    m_pUi->m_pBtnSetWPS->setEnabled(true);
    m_pUi->m_plineEdit_Ping->setEnabled(true);
    m_pUi->m_plineEdit_EssID->setEnabled(true);
}

// Changes the PIN on the device at once, whether or not the dialog is confirmed later. The PIN is
// read back even when the update failed, so the form shows what the device holds.
void CWifiSettings::OnUpdatePinCode()
{
    const Zelvio::CDeviceCfgBusiness business;
    Notify(business.UpdateDevicePin(m_lUserID) == 0 ? tr("Update device Pin code succeed.")
                                                     : tr("Update device Pin code failed."));
    // Read into a local first, so a failed read leaves m_PinParam and the shown PIN as they were.
    CORLINK_PIN_PARAM pin {};
    if (business.GetDevicePin(m_lUserID, &pin) == 0) {
        m_PinParam = pin;
        m_pUi->m_plineEdit_DevicePing->setText(PinText(m_PinParam));
    }
    // Wipes the local copy of the PIN; unlike a plain memset, this call is not dropped by the
    // optimizer.
    sodium_memzero(&pin, sizeof pin);
}

// Starts a WPS connection straight away from what is typed, without waiting for the dialog to be
// confirmed.
void CWifiSettings::OnConnectWPSClick()
{
    Ui::DlgWifiSettings& ui = *m_pUi;
    m_WPSConnectParam.kind = ui.m_pradioButton_PBC->isChecked() ? 0 : 1;
    // Encoded with room for 64 bytes so that the length test sees the whole entry: nine digits
    // such as 000000012 count as 9 and are refused, not cut to fit.
    const QByteArray pin = RecordView::Encode(ui.m_plineEdit_Ping->text().trimmed(), 64, RecordCodec::Device);
    if (m_WPSConnectParam.kind == 1 && pin.size() != 8) {
        Refuse(ui.m_plineEdit_Ping, tr("Pin code is not correct."));
        return;
    }
    if (m_WPSConnectParam.kind == 1 && !CheckStorableTexts(RecordView::Of(m_WPSConnectParam), WpsFields(), true))
        return;
    // Cleared first, so a shorter PIN leaves no old digits behind it. For the push button the
    // length is not tested, so the copy is bounded by the field.
    memset(m_WPSConnectParam.pin, 0, sizeof m_WPSConnectParam.pin);
    memcpy(m_WPSConnectParam.pin, pin.constData(), std::min<size_t>(size_t(pin.size()), sizeof m_WPSConnectParam.pin));
    RecordView::Of(m_WPSConnectParam)
        .SetText(offsetof(CORLINK_WPS_CONNECT_PARAM, ssid), sizeof m_WPSConnectParam.ssid, ui.m_plineEdit_EssID->text());
    Notify(Zelvio::CDeviceCfgBusiness().SetWPSConnectCfg(m_lUserID, &m_WPSConnectParam) == 0
            ? tr("Correct successful.")
            : tr("Correct failed."));
}

// The picker works on its own copy of the record, so cancelling it leaves m_WifiCfg unchanged.
void CWifiSettings::SelectWIFI()
{
    CWifiSelect select(this);
    select.SetTitle(tr("Wifi Select"));
    select.m_lUserID = m_lUserID;
    select.m_WifiCfg = m_WifiCfg;
    select.ShowWifiInfo();
    // 1 is QDialog::Accepted.
    if (select.exec() != 1)
        return;
    m_WifiCfg = select.m_WifiCfg;
    // A different network can bring another security mode, so the whole form is set up again and
    // not just the SSID.
    ShowWifiInfo();
    m_pUi->m_plineEdit_EssID->setText(RecordView::Of(m_WifiCfg).Text(offsetof(CORLINK_WIFI_CFG, ssid),
        sizeof m_WifiCfg.ssid));
}

// One button starts and stops: with an open handle a click stops the upload, without one it starts
// it.
void CWifiSettings::OnUploadClick(Upload& upload)
{
    if (upload.handle != -1) {
        // If stopping fails, the handle is kept and the timer goes on, so the upload is still
        // followed and can be stopped again.
        if (!CORLINK_UploadClose(upload.handle)) {
            Notify(tr("Stopping certificate uploading failed."));
            return;
        }
        ResetUpload(upload);
        Notify(tr("Stopping certificate uploading completed."));
        return;
    }
    const QString path = upload.path->currentText().trimmed();
    if (path.isEmpty()) {
        Refuse(upload.path, tr("Certificate file path cannot be empty."));
        return;
    }
    CORLINK_UPLOAD_REQUEST request {};
    request.size = sizeof request;
    request.kind = upload.kind;
    const QByteArray encoded = QFile::encodeName(path);
    const int32_t handle
        = CORLINK_UploadFile(m_lUserID, CORLINK_UPLOAD_CERTIFICATE, &request, sizeof request, encoded.constData());
    if (handle == -1) {
        Notify(tr("Certificate uploading failed."));
        return;
    }
    // Set only after a successful start. From here on Uploading is true, until the timer slot sees
    // the end or the user stops it.
    upload.handle = handle;
    upload.button->setText(tr("Stop"));
    upload.timer->start();
}

// Polls one upload. State 2 means it is still running and waits for the next tick; any other state
// ends it, and states 1, 3 and 4 give a message.
void CWifiSettings::OnUploadTimer(Upload& upload)
{
    if (upload.handle == -1)
        return;
    uint32_t progress = 0;
    const int state = CORLINK_GetUploadState(upload.handle, &progress);
    // Kept within the bar's range: a reported 150 shows as 100.
    upload.progress->setValue(int(std::min<uint32_t>(progress, 100)));
    if (state == 2)
        return;
    // Released before the message, so that the timer is stopped and cannot enter here again for
    // the same upload while a message is open.
    EndUpload(upload);
    switch (state) {
    case 1:
        Notify(tr("Certificate uploading completed."));
        break;
    case 3:
        Notify(tr("Certificate uploading failed."));
        break;
    case 4:
        Notify(tr("Network disconnected. Unknown status."));
        break;
    default:
        break;
    }
}

void CWifiSettings::EndUpload(Upload& upload)
{
    // An upload that ended by itself is released too: no handle stays open.
    CORLINK_UploadClose(upload.handle);
    ResetUpload(upload);
}

// Returns the entry to idle without closing the handle, so the caller must have closed it before.
// The bar keeps its last value.
void CWifiSettings::ResetUpload(Upload& upload)
{
    upload.handle = -1;
    upload.timer->stop();
    upload.button->setText(tr("Upload"));
}
