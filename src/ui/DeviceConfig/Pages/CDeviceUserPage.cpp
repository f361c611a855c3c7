#include "CDeviceUserPage.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/CRemoteUser.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QItemSelectionModel>

#include <cstring>

namespace {

constexpr int kEntryUser = 36;
constexpr int kSlots = CORLINK_MAX_USERNUM_V30;
const QString kAdminName = QStringLiteral("admin");
const QString kGuestName = QStringLiteral("guest");

bool InUse(const CORLINK_USER_INFO_V30& entry)
{
    return entry.userName[0] != 0;
}

// A 255 reads by slot: the first account of a device without levels is
// its administrator. A row the add appends shows Guest for it.
QString LevelText(uint8_t level, int slot, bool added)
{
    switch (level) {
    case CRemoteUser::kLevelGuest:
    case 3:
        return CDeviceConfig::tr("Guest");
    case CRemoteUser::kLevelOperator:
        return CDeviceConfig::tr("Operator");
    case CRemoteUser::kLevelAdministrator:
        return CDeviceConfig::tr("Administrator");
    case CRemoteUser::kLevelNone:
        return slot == 0 && !added ? CDeviceConfig::tr("Administrator") : CDeviceConfig::tr("Guest");
    default:
        return QString();
    }
}

}  // namespace

CDeviceUserPage::CDeviceUserPage(const Context& context) : CDeviceConfigPage(context)
{
    connect(m_ui.m_pUserAddBtn, &QPushButton::clicked, this, &CDeviceUserPage::AddRemoteUser);
    connect(m_ui.m_pUserModifyBtn, &QPushButton::clicked, this, &CDeviceUserPage::ModifyRemoteUser);
    connect(m_ui.m_pUserRemoveBtn, &QPushButton::clicked, this, &CDeviceUserPage::DeleteRemoteUser);
    connect(m_ui.m_pUserTreeView, &QAbstractItemView::doubleClicked, this, &CDeviceUserPage::OnDoubleClicked);
    connect(m_ui.m_pUserTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDeviceUserPage::OnSelectionChanged);
}

void CDeviceUserPage::FirstSelection()
{
    ShowDeviceInfo_User();
}

void CDeviceUserPage::ShowDeviceInfo_User()
{
    CORLINK_USER_V30& users = m_state.users.Edited();
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    if (basic.valid && basic.SoftwareCapability.valid && basic.SoftwareCapability.GuestUser) {
        // The loaded copy keeps the device's levels: the page now counts as
        // changed and the next save writes these.
        m_state.bSupportGuest = true;
        for (int slot = 0; slot < kSlots; ++slot)
            users.user[slot].level = slot == 0 ? CRemoteUser::kLevelAdministrator : slot == 1 ? 3 : 0;
    }
    bool known = false;
    const std::string login = m_window.LoginUserName(&known);
    if (!known)
        return;
    int own = -1;
    for (int slot = 0; slot < kSlots && own < 0; ++slot) {
        const char* name = users.user[slot].userName;
        if (std::string(name, strnlen(name, sizeof users.user[slot].userName)) == login)
            own = slot;
    }
    const uint8_t level = own >= 0 ? users.user[own].level : CRemoteUser::kLevelAdministrator;
    const bool ownOnly = own >= 0
        && (level == CRemoteUser::kLevelGuest || level == CRemoteUser::kLevelOperator || level == 3
            || (level == CRemoteUser::kLevelNone && own != 0));
    if (ownOnly) {
        m_bAdminLogin = false;
        m_iOwnSlot = own;
        m_ui.m_pUserAddBtn->setEnabled(false);
        m_ui.m_pUserModifyBtn->setEnabled(false);
        m_ui.m_pUserRemoveBtn->setEnabled(false);
        AppendRow(users.user[own], own, false);
        return;
    }
    m_bAdminLogin = true;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (InUse(users.user[slot]))
            AppendRow(users.user[slot], slot, false);
    }
    m_ui.m_pUserModifyBtn->setEnabled(false);
    m_ui.m_pUserRemoveBtn->setEnabled(false);
}

void CDeviceUserPage::AppendRow(const CORLINK_USER_INFO_V30& entry, int slot, bool added)
{
    WriteRow(m_ui.m_pUserTreeView->AddBottomLevelItem(), entry, slot, added);
}

void CDeviceUserPage::WriteRow(int row, const CORLINK_USER_INFO_V30& entry, int slot, bool added)
{
    CTableView* table = m_ui.m_pUserTreeView;
    table->SetText(row, 0, CRemoteUser::NameText(entry));
    table->SetText(row, 1, LevelText(entry.level, slot, added));
    table->SetText(row, 2, CRemoteUser::IpText(entry));
    table->SetText(row, 3, CRemoteUser::MacText(entry));
}

int CDeviceUserPage::SlotOfRow(int row) const
{
    const QByteArray name = CRemoteUser::NameBytes(m_ui.m_pUserTreeView->GetText(row, 0));
    const CORLINK_USER_V30& users = m_state.users.Edited();
    for (int slot = 0; slot < kSlots; ++slot) {
        const char* own = users.user[slot].userName;
        if (QByteArray(own, int(strnlen(own, sizeof users.user[slot].userName))) == name)
            return slot;
    }
    return -1;
}

std::unique_ptr<CRemoteUser> CDeviceUserPage::MakeDialog(int mode) const
{
    auto dialog = std::make_unique<CRemoteUser>(&m_window);
    dialog->SetTitle(CDeviceConfig::tr("User Privilege"));
    dialog->m_iMode = mode;
    dialog->m_struUserCfg = m_state.users.Edited();
    const CORLINK_DEVICECFG_V40& device = m_state.devCfgV40.Loaded();
    dialog->m_wDevType = device.deviceType;
    dialog->m_byAnalogChanNum = device.device.channelCount;
    if (m_state.ipParaV40.Allocated()) {
        dialog->m_bIPParaV40 = true;
        dialog->m_struIPParaV40 = m_state.ipParaV40.Edited();
    }
    dialog->m_bGuestUser = m_state.bSupportGuest;
    return dialog;
}

void CDeviceUserPage::Toast(const char* text) const
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(QObject::tr(text), &m_window, false);
}

void CDeviceUserPage::AddRemoteUser()
{
    CORLINK_USER_V30& users = m_state.users.Edited();
    int free = -1;
    for (int slot = 0; slot < kSlots && free < 0; ++slot) {
        if (!InUse(users.user[slot]))
            free = slot;
    }
    if (free < 0) {
        Toast(QT_TRANSLATE_NOOP("QObject", "User number already achieved maximum."));
        return;
    }
    std::unique_ptr<CRemoteUser> dialog = MakeDialog(CRemoteUser::kModeAdd);
    dialog->m_bSupportLevel = users.user[0].level != CRemoteUser::kLevelNone;
    // The V40 parameters are handed as the first load read them; without
    // them the older block is read now.
    dialog->m_bIPParaV40 = m_state.bIpParaOk && m_state.ipParaV40.Allocated();
    if (!dialog->m_bIPParaV40)
        dialog->m_bIPParaV31
            = Zelvio::CDeviceCfgBusiness().GetIPParameters(m_state.userId, &dialog->m_struIPParaV31) == 0;
    dialog->ShowRemoteUserInfo();
    if (dialog->exec() != 1)
        return;
    users.user[free] = dialog->m_struUserInfo;
    // Rows are not slots: the new account goes last whatever slot it took.
    AppendRow(users.user[free], free, true);
}

void CDeviceUserPage::ModifyRemoteUser()
{
    const QModelIndex current = m_ui.m_pUserTreeView->currentIndex();
    if (!current.isValid())
        return;
    CORLINK_USER_V30& users = m_state.users.Edited();
    int slot = -1, mode = CRemoteUser::kModeOwnAccount;
    if (m_bAdminLogin) {
        slot = SlotOfRow(current.row());
        if (slot < 0)
            return;
        const uint8_t level = users.user[slot].level;
        mode = level == CRemoteUser::kLevelAdministrator || (slot == 0 && level == CRemoteUser::kLevelNone)
            ? CRemoteUser::kModeAdministrator
            : CRemoteUser::kModeUser;
    } else {
        slot = m_iOwnSlot;
        if (slot < 0)
            return;
    }
    std::unique_ptr<CRemoteUser> dialog = MakeDialog(mode);
    dialog->m_struUserInfo = users.user[slot];
    dialog->ShowRemoteUserInfo();
    if (dialog->exec() != 1)
        return;
    users.user[slot] = dialog->m_struUserInfo;
    WriteRow(current.row(), users.user[slot], slot, false);
}

void CDeviceUserPage::DeleteRemoteUser()
{
    const QModelIndex current = m_ui.m_pUserTreeView->currentIndex();
    if (!current.isValid())
        return;
    const int slot = SlotOfRow(current.row());
    if (slot < 0)
        return;
    CORLINK_USER_INFO_V30& entry = m_state.users.Edited().user[slot];
    if (entry.level == CRemoteUser::kLevelAdministrator) {
        Toast(QT_TRANSLATE_NOOP("QObject", "Can not delete administrator."));
        return;
    }
    if (CWarningDlg::CheckMessageInfo(CDeviceConfig::tr("Delete User"),
                                      CDeviceConfig::tr("Are you sure you want to delete this user ?"), &m_window)
        != 1)
        return;
    memset(&entry, 0, sizeof entry);
    memcpy(entry.ipv4, "0.0.0.0", 7);
    m_ui.m_pUserTreeView->RemoveItem(current.row());
}

void CDeviceUserPage::OnDoubleClicked(const QModelIndex&)
{
    ModifyRemoteUser();
}

void CDeviceUserPage::OnSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    const QModelIndex current = m_ui.m_pUserTreeView->selectionModel()->currentIndex();
    if (!m_bAdminLogin) {
        m_ui.m_pUserModifyBtn->setEnabled(true);
        m_ui.m_pUserRemoveBtn->setEnabled(false);
        return;
    }
    m_ui.m_pUserModifyBtn->setEnabled(true);
    m_ui.m_pUserRemoveBtn->setEnabled(true);
    const QString name = current.isValid() ? m_ui.m_pUserTreeView->GetText(current.row(), 0) : QString();
    if (name == kAdminName || (m_state.bSupportGuest && name == kGuestName))
        m_ui.m_pUserRemoveBtn->setEnabled(false);
}

void CDeviceUserPage::Save()
{
    m_window.SaveItem(m_state.users, kEntryUser,
        [this](const CORLINK_USER_V30& record) {
            return Zelvio::CDeviceCfgBusiness().SetUserParameters(m_state.userId, &record);
        },
        Zelvio::tagOperationLog::UserParamConfig, QT_TRANSLATE_NOOP("QObject", "User Param Configuration"));
}

bool CDeviceUserPage::HasPendingChanges() const
{
    return m_state.users.Differs();
}
