#include "CNVRUserPage.h"

#include "DeviceConfig/CAccountTable.h"
#include "DeviceConfig/CRemoteUser.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "Public/CHandleException.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <zorp/Zorp.h>

#include <sodium.h>

#include <QItemSelectionModel>

#include <cstring>

namespace {

QString LevelText(uint8_t level, int slot, bool added)
{
    switch (level) {
    case CRemoteUser::kLevelGuest:
        return CNVRConfig::tr("Guest");
    case CRemoteUser::kLevelOperator:
        return CNVRConfig::tr("Operator");
    case CRemoteUser::kLevelAdministrator:
        return CNVRConfig::tr("Administrator");
    case CRemoteUser::kLevelNone:
        return slot == 0 && !added ? CNVRConfig::tr("Administrator") : CNVRConfig::tr("Guest");
    default:
        return QString();
    }
}

// The account this client logs in to the NVR with.
std::string LoginName(int userId, bool* known)
{
    *known = false;
    try {
        const Zelvio::CHandle<Zelvio::CNVR> nvr = Zelvio::CNVRMgr::Instance()->FindNVRByUserID(userId);
        if (nvr.Empty())
            return std::string();
        auto object = nvr.CurrentLink();
        ZORP_Guard guard(object->m_mutex);
        *known = true;
        const char* name = object->m_struNVR.UserName;
        return std::string(name, strnlen(name, sizeof object->m_struNVR.UserName));
    } catch (const Zelvio::CHandleException&) {
        return std::string();
    }
}

}  // namespace

CNVRUserPage::CNVRUserPage(const Context& context)
    : CNVRRecordsPage(context, CNVRConfig::kRowUser,
          { ReadOf(CNVRConfigState::kUsers, &CNVRConfigState::users,
              &Zelvio::CDeviceCfgBusiness::GetUserParameters) })
{
    Ui_NVRWndConfig& ui = m_ui;
    ui.m_pUserTreeView->SetHeaderLabels(
        { CNVRConfig::tr("User Name"), CNVRConfig::tr("Priority"), CNVRConfig::tr(" IP Address"),
            CNVRConfig::tr(" Physical Address") });
    ui.m_pUserTreeView->setColumnWidth(0, 100);
    CAccountTable::Rules rules;
    rules.levelText = LevelText;
    rules.ownOnly = [](uint8_t level, int slot) {
        return level == CRemoteUser::kLevelGuest || level == CRemoteUser::kLevelOperator
            || (level == CRemoteUser::kLevelNone && slot != 0);
    };
    rules.makeDialog = [this](int mode) { return MakeDialog(mode); };
    rules.deleteTitle = CNVRConfig::tr("Delete User");
    rules.deleteQuestion = CNVRConfig::tr("Are you sure you want to delete this user?");
    rules.undeletable = [](const QString& name) { return name == QLatin1String("admin"); };
    m_pAccounts = new CAccountTable({ ui.m_pUserTreeView, ui.m_pUserAddBtn, ui.m_pUserModifyBtn, ui.m_pUserRemoveBtn },
                                    m_state.users.Edited(), std::move(rules), &m_window);
    connect(ui.m_pUserAddBtn, &QPushButton::clicked, m_pAccounts, &CAccountTable::Add);
    connect(ui.m_pUserModifyBtn, &QPushButton::clicked, m_pAccounts, &CAccountTable::Modify);
    connect(ui.m_pUserRemoveBtn, &QPushButton::clicked, m_pAccounts, &CAccountTable::Delete);
    connect(ui.m_pUserTreeView, &QAbstractItemView::doubleClicked, m_pAccounts, &CAccountTable::Modify);
    connect(ui.m_pUserTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, m_pAccounts,
            &CAccountTable::OnSelectionChanged);
}

CNVRUserPage::~CNVRUserPage() = default;

void CNVRUserPage::FirstSelection()
{
    // An unread list stays disabled: an add would write a list of one.
    if (!ReadRecords())
        return;
    bool known = false;
    const std::string login = LoginName(m_state.userId, &known);
    m_pAccounts->Show(login, known);
}

std::unique_ptr<CRemoteUser> CNVRUserPage::MakeDialog(int mode) const
{
    auto dialog = std::make_unique<CRemoteUser>(&m_window);
    dialog->SetTitle(CNVRConfig::tr("User Parameters"));
    dialog->m_iMode = mode;
    dialog->m_struUserCfg = m_state.users.Edited();
    const CORLINK_DEVICECFG_V40& device = m_state.device.Edited();
    dialog->m_wDevType = device.deviceType;
    dialog->m_byAnalogChanNum = device.device.channelCount;
    if (m_state.ipParameters.Allocated()) {
        dialog->m_bIPParaV40 = true;
        dialog->m_struIPParaV40 = m_state.ipParameters.Edited();
    }
    return dialog;
}

void CNVRUserPage::Save()
{
    ConfigRecord<CORLINK_USER_V30>& users = m_state.users;
    // What the bound addresses were, to tell whether one changed.
    CORLINK_USER_V30 before = users.Loaded();
    const bool written = m_window.SaveItem(CNVRConfigState::kUsers, users, CNVRConfigState::kSlotUser,
        [this](const CORLINK_USER_V30& record) {
            return Zelvio::CDeviceCfgBusiness().SetUserParameters(m_state.userId, &record);
        });
    if (written) {
        for (int slot = 0; slot < CORLINK_MAX_USERNUM_V30; ++slot) {
            const CORLINK_USER_INFO_V30& now = users.Loaded().user[slot];
            const CORLINK_USER_INFO_V30& then = before.user[slot];
            if (now.userName[0] != 0
                && (memcmp(now.ipv4, then.ipv4, sizeof now.ipv4) != 0
                    || memcmp(now.mac, then.mac, sizeof now.mac) != 0)) {
                m_state.bNeedReboot = true;
                break;
            }
        }
    }
    sodium_memzero(&before, sizeof before);
}
