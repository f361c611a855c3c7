#include "CRemoteUser.h"

#include "ui_CRemoteUser.h"

#include "Public/CDeviceRegExpValidator.h"
#include "Public/GuiHelper.h"

#include <sodium.h>

#include "Public/CComboBox.h"

#include <QLineEdit>

#include <cstring>

namespace {

constexpr size_t kNameOffset = offsetof(CORLINK_USER_INFO_V30, userName);
constexpr size_t kNameBytes = sizeof(CORLINK_USER_INFO_V30::userName);
constexpr size_t kPasswordOffset = offsetof(CORLINK_USER_INFO_V30, password);
constexpr size_t kPasswordBytes = sizeof(CORLINK_USER_INFO_V30::password);
constexpr size_t kIpOffset = offsetof(CORLINK_USER_INFO_V30, ipv4);
constexpr size_t kIpBytes = sizeof(CORLINK_USER_INFO_V30::ipv4);
constexpr size_t kLevelOffset = offsetof(CORLINK_USER_INFO_V30, level);

const QString kNoIp = QStringLiteral("0.0.0.0");
const QString kNoMac = QStringLiteral("00:00:00:00:00:00");
const QChar kApostrophe = QLatin1Char('\'');

}  // namespace

CRemoteUser::CRemoteUser(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 620, 586);
    TakeOverConfirm(&CRemoteUser::SlotSettings);
    m_pUi->m_pUserName->setValidator(new CDeviceRegExpValidator(int(kNameBytes), this));
    m_pUi->m_pPassword->setValidator(new CDeviceRegExpValidator(int(kPasswordBytes), this));
    m_pUi->m_pVerifyPassword->setValidator(new CDeviceRegExpValidator(int(kPasswordBytes), this));
    m_pUi->m_pIPAddress->setValidator(new CDeviceRegExpValidator(15, this));
    m_pUi->m_pMAC->setValidator(new CDeviceRegExpValidator(17, this));

    QLineEdit* name = m_pUi->m_pUserName;
    QLineEdit* password = m_pUi->m_pPassword;
    QLineEdit* verify = m_pUi->m_pVerifyPassword;
    QLineEdit* ip = m_pUi->m_pIPAddress;
    QLineEdit* mac = m_pUi->m_pMAC;
    BindRecord(m_struUserInfo);
    SetFieldTable({
        { name, kNameOffset, FieldKind::TrimmedText, kNameBytes, RecordCodec::Device },
        { password, kPasswordOffset, FieldKind::Text, kPasswordBytes, RecordCodec::Ascii },
    });
    const auto hasApostrophe = [](QLineEdit* edit) { return edit->text().contains(kApostrophe); };
    const QString apostrophe = tr("Password cannot contain the following symbol (').");
    SetCheckTable({
        { [name] { return !name->text().trimmed().isEmpty(); }, tr("User name cannot be empty."), name },
        { [=] { return !hasApostrophe(name); }, tr("User name cannot contain the following symbol (')."), name },
        { [this] { return NameIsUnique(); }, tr("This user name already exist."), name },
        { [=] { return !hasApostrophe(password); }, apostrophe, password },
        { [=] { return !hasApostrophe(verify); }, apostrophe, verify },
        { [=] { return password->text() == verify->text(); }, tr("The password you typed do not match."), verify },
        { [ip] {
              const QString text = ip->text().trimmed();
              return text.isEmpty() || text == kNoIp || qZelvio::IsAvailableIpv4(text);
          },
            tr("IP address is not correct."), ip },
        { [mac] {
              const QString text = mac->text().trimmed();
              return text.isEmpty() || text == kNoMac || qZelvio::ParseMacAddress(text);
          },
            tr("MAC address is not correct."), mac },
    });
}

CRemoteUser::~CRemoteUser()
{
    m_pUi->m_pPassword->clear();
    m_pUi->m_pVerifyPassword->clear();
    sodium_memzero(&m_struUserCfg, sizeof m_struUserCfg);
    sodium_memzero(&m_struUserInfo, sizeof m_struUserInfo);
}

QString CRemoteUser::NameText(const CORLINK_USER_INFO_V30& entry)
{
    return RecordView::Of(entry).Text(kNameOffset, kNameBytes, RecordCodec::Device);
}

QString CRemoteUser::IpText(const CORLINK_USER_INFO_V30& entry)
{
    return RecordView::Of(entry).Text(kIpOffset, kIpBytes, RecordCodec::Ascii);
}

QString CRemoteUser::MacText(const CORLINK_USER_INFO_V30& entry)
{
    const uint8_t* m = entry.mac;
    return QString::asprintf("%02x:%02x:%02x:%02x:%02x:%02x", m[0], m[1], m[2], m[3], m[4], m[5]);
}

QByteArray CRemoteUser::NameBytes(const QString& name)
{
    return RecordView::Encode(name, kNameBytes, RecordCodec::Device);
}

void CRemoteUser::InitAllControls()
{
    CComboBox* levels = m_pUi->m_pUserComboBox;
    levels->clear();
    const auto add = [levels](const char* text, uint8_t level) {
        levels->insertItem(levels->count(), QIcon(), tr(text), int(level));
    };
    if (m_iMode == kModeAdministrator) {
        add(QT_TR_NOOP("Administrator"), kLevelAdministrator);
    } else {
        add(QT_TR_NOOP("Guest"), kLevelGuest);
        add(QT_TR_NOOP("Operator"), kLevelOperator);
    }
    if (m_iMode == kModeAdministrator || m_iMode == kModeOwnAccount) {
        m_pUi->m_pUserName->setEnabled(false);
        levels->setEnabled(false);
    }
    if (m_iMode == kModeAdd) {
        m_pUi->m_pIPAddress->setText(kNoIp);
        m_pUi->m_pMAC->setText(kNoMac);
    }
}

void CRemoteUser::SelectLevel()
{
    CComboBox* levels = m_pUi->m_pUserComboBox;
    const uint8_t level = m_struUserInfo.level;
    const auto selectValue = [levels](uint8_t value) { levels->setCurrentIndex(levels->findData(int(value))); };
    switch (m_iMode) {
    case kModeAdd:
        if (m_bSupportLevel) {
            levels->setCurrentIndex(0);
        } else {
            levels->clear();
            levels->insertItem(0, QIcon(), tr("Guest"), int(kLevelGuest));
            levels->setEnabled(false);
        }
        break;
    case kModeUser:
        if (level == 3 || level == kLevelNone) {
            levels->setCurrentIndex(0);
            levels->setEnabled(false);
            if (level == 3)
                m_pUi->m_pUserName->setEnabled(false);
        } else {
            selectValue(level);
        }
        break;
    case kModeAdministrator:
        levels->setCurrentIndex(0);
        break;
    default:
        if (level == 3 || level == kLevelNone)
            levels->setCurrentIndex(0);
        else
            selectValue(level);
        break;
    }
}

void CRemoteUser::ShowRemoteUserInfo()
{
    InitAllControls();
    m_iUserIndex = GetUserIndex();
    SelectLevel();
    if (m_bGuestUser) {
        m_pUi->m_pIPAddress->setEnabled(false);
        m_pUi->m_pMAC->setEnabled(false);
    }
    if (m_iMode != kModeAdd) {
        FillFields();
        m_pUi->m_pVerifyPassword->setText(m_pUi->m_pPassword->text());
        m_pUi->m_pIPAddress->setText(IpText(m_struUserInfo));
        m_pUi->m_pMAC->setText(MacText(m_struUserInfo));
    }
    // Guest is no level an account is given here: the list offers what is
    // left, and a selection that pointed at it moves on.
    CComboBox* levels = m_pUi->m_pUserComboBox;
    const int guest = levels->findData(int(kLevelGuest));
    if (guest >= 0)
        levels->removeItem(guest);
}

int CRemoteUser::GetUserIndex() const
{
    for (int slot = CORLINK_MAX_USERNUM_V30 - 1; slot >= 0; --slot) {
        if (memcmp(&m_struUserCfg.user[slot], &m_struUserInfo, sizeof m_struUserInfo) == 0)
            return slot;
    }
    return -1;
}

bool CRemoteUser::NameIsUnique() const
{
    if (m_iMode != kModeAdd && m_iMode != kModeUser)
        return true;
    const QByteArray name = NameBytes(m_pUi->m_pUserName->text().trimmed());
    for (int slot = 0; slot < CORLINK_MAX_USERNUM_V30; ++slot) {
        if (slot == m_iUserIndex)
            continue;
        const char* other = m_struUserCfg.user[slot].userName;
        if (QByteArray(other, int(strnlen(other, kNameBytes))) == name)
            return false;
    }
    return true;
}

void CRemoteUser::SlotSettings()
{
    ConfirmFields();
}

void CRemoteUser::Store()
{
    RecordView entry = RecordView::Of(m_struUserInfo);
    CComboBox* levels = m_pUi->m_pUserComboBox;
    if (m_iMode == kModeAdd && !levels->isEnabled())
        entry.SetUInt(kLevelOffset, 1, kLevelNone);
    else if (m_iMode != kModeOwnAccount && levels->currentIndex() >= 0)
        entry.SetUInt(kLevelOffset, 1, levels->currentData().toUInt());

    const QString ip = m_pUi->m_pIPAddress->text().trimmed();
    entry.SetText(kIpOffset, kIpBytes, ip.isEmpty() ? kNoIp : ip, RecordCodec::Ascii);

    const QString mac = m_pUi->m_pMAC->text().trimmed();
    memset(m_struUserInfo.mac, 0, sizeof m_struUserInfo.mac);
    if (qZelvio::ParseMacAddress(mac)) {
        const QStringList pairs = mac.split(QLatin1Char(':'));
        for (int i = 0; i < pairs.size() && i < int(sizeof m_struUserInfo.mac); ++i)
            m_struUserInfo.mac[i] = uint8_t(pairs[i].toUInt(nullptr, 16));
    }
}
