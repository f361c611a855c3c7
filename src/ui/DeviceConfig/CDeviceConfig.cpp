#include "CDeviceConfig.h"

#include "CDeviceConfigState.h"
#include "Event/CCustomEvent.h"
#include "Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/CComboBox.h"
#include "RemoteFiles/CSearchRowsRelay.h"
#include "Public/GuiHelper.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include <cstring>
#include <shared_mutex>
#include <utility>

CDeviceConfig::CDeviceConfig(int userId, QWidget* parent) : CDeviceConfig(userId, parent, DeviceConfigPages()) {}

CDeviceConfig::CDeviceConfig(int userId, QWidget* parent, DeviceConfigPageList pages)
    : CBaseDialog(parent, false, false, false, false, true), m_iUserID(userId),
      m_ui(std::make_unique<Ui_DeviceWndConfig>()), m_state(std::make_unique<CDeviceConfigState>(userId))
{
    RegisterSearchTypes();
    m_ui->setupUi(GetSetUpUiWidget());
    SetLeastSize(QSize(900, 660));
    SetShowCloseBtn(true);
    SetCloseBtnBehavior(false);
    InitialControls();
    m_ui->m_pStackedWidget->setCurrentIndex(kRowStatus);
    InitialMembers();
    MakePages(std::move(pages));

    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CDeviceConfig::OnClose);
    connect(m_ui->m_pSaveBtn, &QPushButton::clicked, this, &CDeviceConfig::ClickSaveBtn);
    connect(m_ui->m_pListWidget, &QListWidget::currentRowChanged, this, &CDeviceConfig::ClickDeviceConfigSlot);
    connect(m_ui->m_pRebootBtn, &QPushButton::clicked, this, &CDeviceConfig::RebootDevice);
    connect(m_ui->m_pDefaultBtn, &QPushButton::clicked, this, &CDeviceConfig::ResetDevice);
    connect(m_ui->m_pExportCfgBtn, &QPushButton::clicked, this, &CDeviceConfig::ExportRemoteCfgFile);
    connect(m_ui->m_pImportCfgBtn, &QPushButton::clicked, this, &CDeviceConfig::ImportRemoteCfgFile);
    connect(m_ui->m_ppushButton_Update, &QPushButton::clicked, this, &CDeviceConfig::UpgradeDevice);
    connect(m_ui->m_pBtnSet, &QPushButton::clicked, this, &CDeviceConfig::OnRemoteControlSet);

    m_ui->m_plabel_Dist_RW->hide();
    m_ui->m_plabel_NetDiskRW->hide();

    Zelvio::CDeviceCfgBusiness().GetUserParameters(m_iUserID, &m_state->users.Loaded());
    m_state->users.CopyLoadedToEdited();
}

CDeviceConfig::~CDeviceConfig()
{
    StopEverything();
    // An upgrade still running goes on in the device; only its handle goes.
    if (m_lUpgradeHandle >= 0)
        CORLINK_CloseUpgradeHandle(m_lUpgradeHandle);
    m_state->ipParaV40.Free();
    // The list holds the device's passwords.
    m_state->users.Wipe();
}

void CDeviceConfig::InitialMembers()
{
    m_state->saveResult.fill(0);
    m_state->bNeedReboot = m_state->bRebooting = false;
    m_state->bZK7700 = m_state->bSupportGuest = m_state->bX86NVR = m_state->bNICSelect = false;
    m_state->bSupportUPnP = false;
    m_state->iStartDChan = m_state->iAnalogChanNum = 0;
}

void CDeviceConfig::MakePages(DeviceConfigPageList pages)
{
    m_pages.Make(std::move(pages), CDeviceConfigPage::Context { *this, *m_ui, *m_state });
    // Until ShowDeviceInfo decides, a row without a page is not offered.
    for (int row = kRowGeneral; row < kRowCount; ++row)
        SetRowShown(row, true);
}

void CDeviceConfig::SetRowShown(int row, bool shown)
{
    if (row == kRowStatus)
        return;
    m_ui->m_pListWidget->item(row)->setHidden(!(shown && m_pages.PageOf(row)));
}

QString CDeviceConfig::GetDevName() const
{
    const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_iUserID);
    if (device.Empty())
        return QString();
    std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
    return qZelvio::ConvertToUnicode(device->m_struDevice.Name, false);
}

std::string CDeviceConfig::LoginUserName(bool* known) const
{
    const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_iUserID);
    *known = !device.Empty();
    if (device.Empty())
        return std::string();
    std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
    const Zelvio::tagDeviceData& data = device->m_struDevice;
    return std::string(data.UserName, strnlen(data.UserName, sizeof data.UserName));
}

bool CDeviceConfig::IsIpv6Login() const
{
    try {
        const Zelvio::CHandle<Zelvio::CDevice> device =
            Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_iUserID);
        if (device.Empty())
            return false;
        std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
        return qZelvio::ParseIpv6(qZelvio::ConvertToUnicode(device->m_strLoginAddress.c_str(), false));
    } catch (...) {
        return false;
    }
}

// ------------------------------------------------------------ page protocol

void CDeviceConfig::ClickDeviceConfigSlot(int iIndex)
{
    if (iIndex >= 0 && iIndex < kRowCount && m_ui->m_pStackedWidget->currentIndex() != iIndex)
        m_ui->m_pStackedWidget->setCurrentIndex(iIndex);
    m_pages.RunFirstSelection(iIndex);
}

#define ZELVIO_CHANGE_PAGE_TO(slot, row)                                                                         \
    bool CDeviceConfig::slot()                                                                                   \
    {                                                                                                            \
        m_pages.RunFirstSelection(row);                                                                          \
        return true;                                                                                             \
    }
ZELVIO_CHANGE_PAGE_TO(ChangePagetoGeneral, kRowGeneral)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoChannel, kRowChannels)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoNetwork, kRowNetwork)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoAlarm, kRowAlarm)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoUser, kRowUser)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoHDD, kRowHDD)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoException, kRowException)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoFiles, kRowFiles)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoLog, kRowLog)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoHoliday, kRowHoliday)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoOther, kRowOther)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoZeroChannel, kRowZeroChannel)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoResourceUsage, kRowResourceUser)
ZELVIO_CHANGE_PAGE_TO(ChangePagetoATM, kRowATM)
#undef ZELVIO_CHANGE_PAGE_TO

void CDeviceConfig::OnItemEnter(QListWidgetItem*) {}

void CDeviceConfig::OnConfirmKey()
{
    ClickSaveBtn();
}

void CDeviceConfig::StopEverything()
{
    StopNetworkFlowTest();
    // A test that runs is stopped whatever its type says, so that no
    // callback can post to a window that is gone.
    for (int32_t& handle : m_lFlowTestHandle) {
        if (handle != -1)
            CORLINK_StopNetworkFlowTest(std::exchange(handle, -1));
    }
    m_pages.StopAll();
}

// ------------------------------------------------------------------- events

void CDeviceConfig::customEvent(QEvent* event)
{
    QLabel* sent = nullptr;
    QLabel* received = nullptr;
    switch (int(event->type())) {
    case kFlowEventLan1:
        sent = m_ui->m_pLan1FlowLable;
        received = m_ui->label_41;
        break;
    case kFlowEventLan2:
        sent = m_ui->m_pLan2FlowLable;
        received = m_ui->label_42;
        break;
    default:
        ShowSearchRows(event);
        return;
    }
    const auto* flow = dynamic_cast<qZelvio::CCustomEvent*>(event);
    if (!flow)
        return;
    sent->setText(tr("Send:%1kbps").arg(flow->GetData(kSendRateRole).toString()));
    received->setText(tr("Rev:%1kbps").arg(flow->GetData(kReceiveRateRole).toString()));
}
