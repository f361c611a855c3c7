#include "CRemoteUser.h"

#include "ui_CRemoteUser.h"

#include "Dialogs/DiskDialogChannels.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/Table/CTreeView.h"
#include "Public/GuiHelper.h"

#include <sodium.h>

#include "Public/CComboBox.h"

#include <QHeaderView>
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

constexpr unsigned short kTypePreviewOnly = 2301;
constexpr int kChannelPositions = 64;

const char* const kRightTexts[CRemoteUser::kRights] = {
    QT_TRANSLATE_NOOP("CRemoteUser", "Local PTZ Control"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Local Manual Recording"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Local Playback"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Local Parameter Settings"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Local Log Query"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Local Advanced Management"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Local Parameters View"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Local Channel Management"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Local Backup"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Local Shutdown/Reboot"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote PTZ Control"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Manual Recording"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Playback"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Parameter Settings"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Log Query"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Advanced Management"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Voice Talking"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Preview"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Alarm Upload"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Control Local Output"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Control Serial Port"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Reservation"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Channel Management"),
    QT_TRANSLATE_NOOP("CRemoteUser", "Remote Shutdown/Reboot"),
};

// Where a right's per-channel bytes lie in the account's eight channel
// arrays; -1 for rights without.
int ChannelArrayOf(int right)
{
    switch (right) {
    case 17:
        return 0;
    case 2:
        return 1;
    case 12:
        return 2;
    case 1:
        return 3;
    case 11:
        return 4;
    case 0:
        return 5;
    case 10:
        return 6;
    case 8:
        return 7;
    default:
        return -1;
    }
}

// The V31 IP parameters: 32 IP channels whose enable byte is set.
constexpr size_t kV31ChannelEnable = 9509;
constexpr size_t kV31ChannelBytes = 36;
constexpr int kV31Channels = 32;

bool Checked(const QModelIndex& index)
{
    return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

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
    connect(m_pUi->m_pLeftTreeView, &CTableView::currentItemChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { OnPerDataChanged(current); });
    connect(m_pUi->m_pLeftTreeView->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&) { OnCheckedDataChanged(topLeft); });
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
    InitRightTree();
    InitChannelTree();
}

int CRemoteUser::GetPermissionSdkValue(int right)
{
    if (right >= 0 && right <= 9)
        return right;
    if (right >= 10 && right < kRights)
        return right - 10;
    return -1;
}

QString CRemoteUser::PermissionTypeToString(int right) const
{
    if (right < 0 || right >= kRights)
        return QString();
    if (right == 17 && m_wDevType == kTypePreviewOnly)
        return tr("Preview");
    return tr(kRightTexts[right]);
}

int CRemoteUser::StringToPermissionType(const QString& text) const
{
    for (int right = 0; right < kRights - 1; ++right) {
        if (text == tr(kRightTexts[right]) || (right == 17 && text == tr("Preview")))
            return right;
    }
    return kRights - 1;
}

void CRemoteUser::SetRightTreeItemStatus(const QModelIndex& index, const QString& text, bool checked, int position)
{
    QAbstractItemModel* model = const_cast<QAbstractItemModel*>(index.model());
    if (!model)
        return;
    model->setData(index, text, Qt::DisplayRole);
    model->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    model->setData(index, position, Qt::UserRole);
    auto* view = index.model() == m_pUi->m_pLeftTreeView->model() ? m_pUi->m_pLeftTreeView : m_pUi->m_pRightTreeView;
    const int flags = view->GetFlags(index.row(), 0);
    view->SetFlags(index.row(), 0,
                   Qt::ItemFlags(RightsEditable() ? flags | Qt::ItemIsUserCheckable : flags & ~Qt::ItemIsUserCheckable));
}

void CRemoteUser::InitRightTree()
{
    CTreeView* rights = m_pUi->m_pLeftTreeView;
    rights->Clear();
    rights->SetHeaderLabels({ tr("All") });
    if (RightsEditable())
        rights->SetHeaderCheckState(0, false);
    else
        rights->header()->hide();
    const Zelvio::CDeviceAbilityMgr abilities;
    for (int right = 0; right < kRights; ++right) {
        if (right == kReservedRight)
            continue;
        const bool has = right <= 9 ? abilities.IsSupportLocalRight(m_wDevType, right)
                                    : abilities.IsSupportRemoteRigth(m_wDevType, right - 10);
        if (!has)
            continue;
        const int row = rights->AddBottomLevelItem();
        SetRightTreeItemStatus(rights->SetIndex(row, 0), PermissionTypeToString(right), false, right);
    }
}

void CRemoteUser::InitChannelTree()
{
    CTreeView* channels = m_pUi->m_pRightTreeView;
    channels->Clear();
    channels->SetHeaderLabels({ QString() });
    channels->header()->hide();
    const auto add = [this, channels](const QString& text, int position) {
        const int row = channels->AddBottomLevelItem();
        SetRightTreeItemStatus(channels->SetIndex(row, 0), text, false, position);
    };
    for (const DiskDialogChannel& channel : ListDiskDialogChannels(m_byAnalogChanNum,
             m_bIPParaV40 ? &m_struIPParaV40 : nullptr, tr("Camera "), tr("IP Camera "), true))
        add(channel.name, channel.slot);
    if (!m_bIPParaV40 && m_bIPParaV31) {
        const RecordView record = RecordView::Of(m_struIPParaV31);
        for (int k = 0; k < kV31Channels; ++k) {
            if (record.UInt(kV31ChannelEnable + kV31ChannelBytes * size_t(k), 1) != 0)
                add(tr("IP Camera ") + QString::asprintf("%02d", k + 1), k + 32);
        }
    }
    channels->setColumnHidden(0, true);
}

QModelIndex CRemoteUser::GetIndexByType(int right) const
{
    const CTreeView* rights = m_pUi->m_pLeftTreeView;
    for (int row = 0; row < rights->GetRowCount(); ++row) {
        const QModelIndex index = rights->SetIndex(row, 0);
        if (index.data(Qt::UserRole).toInt() == right)
            return index;
    }
    return QModelIndex();
}

uint8_t* CRemoteUser::ChannelBytes(int right)
{
    const int array = ChannelArrayOf(right);
    return array < 0 ? nullptr : m_struUserInfo.channelRights[array];
}

void CRemoteUser::ShowChannelRight(int right)
{
    const Zelvio::CDeviceAbilityMgr abilities;
    bool shown = false;
    if (right == 0 || right == 1 || right == 2 || right == 8)
        shown = abilities.IsSupportLocalRightToChannel(m_wDevType, right);
    else if (right == 10 || right == 11 || right == 12 || right == 17)
        shown = abilities.IsSupportRemoteRightToChannel(m_wDevType, right - 10);
    m_pUi->m_pRightTreeView->setColumnHidden(0, !shown);
}

void CRemoteUser::SetChannelRight(int right)
{
    const uint8_t* bytes = ChannelBytes(right);
    if (!bytes)
        return;
    CTreeView* channels = m_pUi->m_pRightTreeView;
    for (int row = 0; row < channels->GetRowCount(); ++row) {
        const int position = channels->GetUserDefineData(row, 0).toInt();
        if (position >= 0 && position < kChannelPositions)
            channels->SetCheckState(row, 0, bytes[position] == 1);
    }
}

void CRemoteUser::SaveChannelRight(int right)
{
    uint8_t* bytes = ChannelBytes(right);
    if (!bytes)
        return;
    const CTreeView* channels = m_pUi->m_pRightTreeView;
    // Positions past the arrays are listed but have nowhere to go.
    for (int row = 0; row < channels->GetRowCount(); ++row) {
        const int position = channels->GetUserDefineData(row, 0).toInt();
        if (position >= 0 && position < kChannelPositions)
            bytes[position] = Checked(channels->SetIndex(row, 0)) ? 1 : 0;
    }
}

void CRemoteUser::SaveRightTree(int right, bool state)
{
    CTreeView* channels = m_pUi->m_pRightTreeView;
    for (int row = 0; row < channels->GetRowCount(); ++row) {
        const int position = channels->GetUserDefineData(row, 0).toInt();
        if (position >= 0 && position < kChannelPositions)
            channels->SetCheckState(row, 0, state);
    }
    SaveChannelRight(right);
}

void CRemoteUser::ShowRightTree(int right)
{
    if (right != m_iCurrentRight && m_iCurrentRight >= 0 && m_iCurrentRight <= 17)
        SaveChannelRight(m_iCurrentRight);
    ShowChannelRight(right);
    SetChannelRight(right);
    m_iCurrentRight = right;
}

void CRemoteUser::OnPerDataChanged(const QModelIndex& current)
{
    if (!current.isValid())
        return;
    ShowRightTree(StringToPermissionType(current.data(Qt::DisplayRole).toString()));
}

void CRemoteUser::OnCheckedDataChanged(const QModelIndex& index)
{
    if (!m_bShown || !index.isValid())
        return;
    SaveRightTree(StringToPermissionType(index.data(Qt::DisplayRole).toString()), Checked(index));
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
        for (int right = 0; right < kRights; ++right) {
            const QModelIndex row = GetIndexByType(right);
            if (!row.isValid() || right == kReservedRight)
                continue;
            const uint8_t granted = right <= 9 ? m_struUserInfo.localRight[right] : m_struUserInfo.remoteRight[right - 10];
            m_pUi->m_pLeftTreeView->SetCheckState(row.row(), 0, granted == 1);
        }
    }
    m_bShown = true;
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

    SaveChannelRight(m_iCurrentRight);
    const CTreeView* rights = m_pUi->m_pLeftTreeView;
    for (int row = 0; row < rights->GetRowCount(); ++row) {
        const QModelIndex index = rights->SetIndex(row, 0);
        const int right = index.data(Qt::UserRole).toInt();
        if (right == kReservedRight || right < 0 || right >= kRights)
            continue;
        uint8_t& granted = right <= 9 ? m_struUserInfo.localRight[right] : m_struUserInfo.remoteRight[right - 10];
        granted = Checked(index) ? 1 : 0;
    }

    const QString mac = m_pUi->m_pMAC->text().trimmed();
    memset(m_struUserInfo.mac, 0, sizeof m_struUserInfo.mac);
    if (qZelvio::ParseMacAddress(mac)) {
        const QStringList pairs = mac.split(QLatin1Char(':'));
        for (int i = 0; i < pairs.size() && i < int(sizeof m_struUserInfo.mac); ++i)
            m_struUserInfo.mac[i] = uint8_t(pairs[i].toUInt(nullptr, 16));
    }
}
