#include "CConfirmUpgradeDialog.h"

#include "ui_CConfirmUpgradeDialog.h"

#include "CBusinessInterfaceMgr.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "ToolTip/CToolTip.h"

#include <corlink/Corlink.h>

#include <QPushButton>

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <shared_mutex>

static_assert(CORLINK_MAX_USERNUM_V30 == CConfirmUpgradeDialog::kUsers
        && sizeof(CORLINK_USER_INFO_V30) == size_t(CConfirmUpgradeDialog::kEntryBytes)
        && sizeof(CORLINK_USER_INFO_V30::password) == size_t(CConfirmUpgradeDialog::kPasswordBytes),
    "the user list holds 32 entries after its size word");

namespace {

// The user list is wiped however the check ends.
struct WipedUserList {
    CORLINK_USER_V30 record {};
    ~WipedUserList() { sodium_memzero(&record, sizeof record); }
};

}  // namespace

CConfirmUpgradeDialog::CConfirmUpgradeDialog(const Zelvio::CHandle<Zelvio::CDevice>& device, QWidget* parent)
    : CBaseDialog(parent, true, true, true, true, true), m_pUi(std::make_unique<Ui::ConfirmUpgradeClass>()),
      m_hDevice(device)
{
    m_pUi->setupUi(GetSetUpUiWidget());
    setFixedSize(350, 300);
    SetShowCloseBtn(true);
    SetShowLeftBtn(false);
    QPushButton* confirm = findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"));
    disconnect(confirm, &QPushButton::clicked, nullptr, nullptr);
    SetTitle(tr("Warning"));
    m_pUi->m_pNewPasswordLEdit->setMaxLength(kPasswordBytes);
    {
        std::shared_lock<std::shared_mutex> lock(m_hDevice->m_dataMutex);
        const Zelvio::tagDeviceData& data = m_hDevice->m_struDevice;
        m_pUi->m_pNickNameLEdit->setText(QString::fromLatin1(data.Name, int(strnlen(data.Name, sizeof data.Name))));
        m_pUi->m_pIpLEdit->setText(QString::fromLatin1(data.Address, int(strnlen(data.Address, sizeof data.Address))));
        m_pUi->m_pUserNameLEdit->setText(
            QString::fromLatin1(data.UserName, int(strnlen(data.UserName, sizeof data.UserName))));
    }
    connect(confirm, &QPushButton::clicked, this, &CConfirmUpgradeDialog::OnConfirmUpgrade);
}

CConfirmUpgradeDialog::~CConfirmUpgradeDialog() = default;

bool CConfirmUpgradeDialog::DeviceKeeps(const QString& password) const
{
    int loginHandle = -1;
    std::string user;
    {
        std::shared_lock<std::shared_mutex> lock(m_hDevice->m_dataMutex);
        loginHandle = m_hDevice->m_lUserID.load();
        user.assign(m_hDevice->m_struDevice.UserName,
            strnlen(m_hDevice->m_struDevice.UserName, sizeof m_hDevice->m_struDevice.UserName));
    }
    auto list = std::make_unique<WipedUserList>();
    if (Zelvio::CDeviceCfgBusiness().GetUserParameters(loginHandle, &list->record) != 0)
        return false;
    for (int i = 0; i < kUsers; ++i) {
        const CORLINK_USER_INFO_V30& entry = list->record.user[i];
        if (std::string(entry.userName, strnlen(entry.userName, kNameBytes)) != user)
            continue;
        // The first entry of the login user decides.
        unsigned char typed[kPasswordBytes] = {};
        QByteArray bytes = password.toLatin1();
        memcpy(typed, bytes.constData(), std::min<size_t>(size_t(bytes.size()), sizeof typed));
        sodium_memzero(bytes.data(), size_t(bytes.size()));
        const bool same = sodium_memcmp(typed, entry.password, sizeof typed) == 0;
        sodium_memzero(typed, sizeof typed);
        return same;
    }
    return false;
}

void CConfirmUpgradeDialog::OnConfirmUpgrade()
{
    QLineEdit* field = m_pUi->m_pNewPasswordLEdit;
    if (field->text().contains(QLatin1Char('\''))) {
        CToolTip::ShowAtField(field, tr("Password cannot contain the following symbol (')."));
        return;
    }
    if (DeviceKeeps(field->text())) {
        accept();
        return;
    }
    QString text = tr("Password mismatch!");
    if (const uint32_t error = CORLINK_GetLastError())
        text += QString::fromLocal8Bit(CORLINK_GetErrorMsg(error));
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}
