#include "CDeviceUserPage.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/CAccountTable.h"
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
    CAccountTable::Rules rules;
    rules.levelText = LevelText;
    rules.ownOnly = [](uint8_t level, int slot) {
        return level == CRemoteUser::kLevelGuest || level == CRemoteUser::kLevelOperator || level == 3
            || (level == CRemoteUser::kLevelNone && slot != 0);
    };
    rules.makeDialog = [this](int mode) { return MakeDialog(mode); };
    rules.deleteTitle = CDeviceConfig::tr("Delete User");
    rules.deleteQuestion = CDeviceConfig::tr("Are you sure you want to delete this user ?");
    rules.undeletable = [this](const QString& name) {
        return name == kAdminName || (m_state.bSupportGuest && name == kGuestName);
    };
    m_pAccounts = new CAccountTable({ m_ui.m_pUserTreeView, m_ui.m_pUserAddBtn, m_ui.m_pUserModifyBtn,
                                        m_ui.m_pUserRemoveBtn },
                                    m_state.users.Edited(), std::move(rules), &m_window);
    connect(m_ui.m_pUserAddBtn, &QPushButton::clicked, this, &CDeviceUserPage::AddRemoteUser);
    connect(m_ui.m_pUserModifyBtn, &QPushButton::clicked, this, &CDeviceUserPage::ModifyRemoteUser);
    connect(m_ui.m_pUserRemoveBtn, &QPushButton::clicked, this, &CDeviceUserPage::DeleteRemoteUser);
    connect(m_ui.m_pUserTreeView, &QAbstractItemView::doubleClicked, this, &CDeviceUserPage::OnDoubleClicked);
    connect(m_ui.m_pUserTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDeviceUserPage::OnSelectionChanged);
}

CDeviceUserPage::~CDeviceUserPage() = default;

bool CDeviceUserPage::IsAdminLogin() const
{
    return m_pAccounts->IsFullList();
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
    m_pAccounts->Show(login, known);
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
    if (mode == CRemoteUser::kModeAdd) {
        // The V40 parameters are handed as the first load read them; without
        // them the older block is read now.
        dialog->m_bIPParaV40 = m_state.bIpParaOk && m_state.ipParaV40.Allocated();
        if (!dialog->m_bIPParaV40)
            dialog->m_bIPParaV31
                = Zelvio::CDeviceCfgBusiness().GetIPParameters(m_state.userId, &dialog->m_struIPParaV31) == 0;
    }
    return dialog;
}

void CDeviceUserPage::AddRemoteUser()
{
    m_pAccounts->Add();
}

void CDeviceUserPage::ModifyRemoteUser()
{
    m_pAccounts->Modify();
}

void CDeviceUserPage::DeleteRemoteUser()
{
    m_pAccounts->Delete();
}

void CDeviceUserPage::OnDoubleClicked(const QModelIndex&)
{
    ModifyRemoteUser();
}

void CDeviceUserPage::OnSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    m_pAccounts->OnSelectionChanged();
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
