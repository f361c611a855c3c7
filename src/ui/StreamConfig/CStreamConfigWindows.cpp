// The page's life in its tab, the windows it opens and the reboot offer.
#include "CStreamConfig.h"
#include "CCDParam.h"
#include "CStreamPicturePage.h"

#include "Form/Ui_CStreamConfigClass.h"

#include "CBusinessInterfaceMgr.h"
#include "CStreamPreviewWnd.h"
#include "CUiSingleton.h"
#include "ClientConfig/ClientRestoreMgr.h"
#include "DeviceConfig/CDeviceConfig.h"
#include "Dialog/CBaseDialog.h"
#include "Dialog/CWarningDlg.h"
#include "NVRMgr/CNVRManage.h"
#include "Public/CFilterViewContainer.h"
#include "Public/CGroupComboBox.h"
#include "SMSMgr/CSMSManage.h"
#include "Widget/CPushButton.h"
#include "liveview/CPTZControlWnd.h"

#include "BusinessRelated/UserPrivilege.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CapabilityApp.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <memory>

namespace {

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

}  // namespace

void CStreamConfig::ShowInTab()
{
    EnsureForm();
    if (!m_bShownBefore) {
        m_bShownBefore = true;
        m_bActive = true;
        CGroupComboBox* selector = m_pUi->m_pGroupStreamCmb;
        if (!selector->GroupModel() || selector->GroupModel()->rowCount() == 0)
            return;
        // The selector signals no choice that does not change it.
        const QModelIndex current = selector->GetCurrentIndex();
        if (current.isValid() && current.row() == 0 && current.parent().isValid() && current.parent().row() == 0)
            OnSelectedStreamChanged(current);
        selector->SetCurrentIndex(0, 0);
        return;
    }
    if (m_bActive) {
        ShowStreamPreview();
        return;
    }
    m_bActive = true;
    ShowStreamInfo(m_hStream);
}

bool CStreamConfig::IsClose()
{
    CheckIsPageChange();
    StopStreamPreview();
    if (m_pPTZPanel)
        m_pPTZPanel->hide();
    m_bActive = false;
    return true;
}

void CStreamConfig::OnUpdate()
{
    // A form not made yet reads the rights of whoever is logged in then.
    if (!IsFormMade())
        return;
    if (CUiSingleton<ClientRestoreMgr>::Instance()->FindValue(GetType()) < 0)
        return;
    if (m_pPTZPanel)
        m_pPTZPanel->ClosePtzWnd();
    // The new user's rights apply.
    ShowStreamInfo(m_hStream);
}

void CStreamConfig::OnClose()
{
    if (!m_pPreview)
        return;
    m_pPreview->EndDrawOSD();
    m_pPreview->OnClose();
    // Its native window goes while the main window it was made under is
    // still there.
    delete m_pPreview;
    m_pPreview = nullptr;
}

void CStreamConfig::OnBtnDvrCfgClick()
{
    const int userId = GetUserID(m_hStream);
    if (userId < 0)
        return;
    CDeviceConfig config(userId, this);
    config.SetTitle(tr("Device Parameters"));
    if (!config.ShowDeviceInfo()) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInfoAtRightBottomANDAddEvent(tr("Login failed!"), this, false);
        return;
    }
    if (config.exec() != 1)
        return;
    const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(userId);
    if (device.Empty())
        return;
    Zelvio::tagOperationLog row = qZelvio::MakeOperationLog(
        Zelvio::tagOperationLog::RemoteSetting, QCoreApplication::translate("QObject", "Remote setting"));
    row.DeviceLSH = device->m_struDevice.LSH;
    qZelvio::AddOperationLog(row);
}

void CStreamConfig::OpenServerFrame(CBaseFrame* content, const QString& title)
{
    CBaseDialog dialog(this, false);
    dialog.SetShowCloseBtn(true);
    dialog.SetTitle(title);
    dialog.setFixedSize(868, 600);
    dialog.SetContentWnd(content);
    dialog.exec();
}

void CStreamConfig::OnBtnSMSMgtClick()
{
    auto* servers = new CSMSManage();
    connect(servers, &CSMSManage::ConfigFinished, this, &CStreamConfig::OnSMSConfig);
    OpenServerFrame(servers, tr("Stream Media Server Management"));
}

void CStreamConfig::OnBtnNVRMgtClick()
{
    OpenServerFrame(new CNVRManage(), tr("NVR Management"));
}

void CStreamConfig::OnBtnCCDParamClick()
{
    if (m_iUserID < 0 || m_hStream.Empty())
        return;
    const QString name = QString::fromStdString(m_hStream->GetStreamData().Name);
    Zelvio::CameraPara capability;
    uint32_t error = 0;
    Zelvio::CCapabilityApp::GetCameraParam(capability, error, m_iUserID, { m_iChannel });
    if (!capability.valid) {
        // 23: the model has no image parameters at all.
        if (error == 23)
            m_pUi->m_pBtnCCDParam->setEnabled(false);
        else
            CBusinessInterfaceMgr::ToastAndEvent(
                tr("Network anomalies, %1 fails to obtain capability set. Error code: %2.").arg(name).arg(error), this);
        return;
    }
    CORLINK_CAMERAPARAMCFG record {};
    if (Zelvio::CStreamCfgBusiness().GetCCDParameters(m_iUserID, m_iChannel, &record) == -1) {
        CBusinessInterfaceMgr::ToastAndEvent(tr("Network anomalies, %1 fails to obtain capability values.").arg(name),
                                             this);
        return;
    }
    const auto dialog = std::make_unique<CCDParam>(nullptr);
    dialog->SetParams(m_iUserID, unsigned(m_iChannel), m_hStream->GetStreamData().Name, capability, record);
    connect(dialog.get(), &CCDParam::RefreshStreamConfig, this, &CStreamConfig::OnRefreshStreamConfig, Qt::DirectConnection);
    connect(dialog.get(), &CCDParam::LOPChangeReboot, this, &CStreamConfig::OnLOPChangeReboot, Qt::DirectConnection);
    connect(dialog.get(), &CCDParam::LCChangeReboot, this, &CStreamConfig::OnLCChangeReboot, Qt::DirectConnection);
    connect(dialog.get(), &CCDParam::IsNedReboot, this, &CStreamConfig::RebootDevice, Qt::DirectConnection);
    dialog->ExecDialog(this, tr("CCD Parameters"));
    if (auto* picture = dynamic_cast<CStreamPicturePage*>(m_pages[size_t(PagePicture - 1)].get()))
        picture->ShowVideoEffect();
}

void CStreamConfig::OnSMSConfig()
{
    OnSelectedStreamChanged(m_pUi->m_pGroupStreamCmb->GetCurrentIndex());
}

void CStreamConfig::OnRefreshStreamConfig()
{
    Zelvio::CDeviceCfgBusiness().GetVideoOutInfo(m_iUserID, &m_state.videoOut);
    ShowStreamPreview();
    m_loadFlags[PageQuality - 1] = true;
    m_bNeedReboot = true;
}

void CStreamConfig::OnLOPChangeReboot()
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    if (basic.valid && basic.SoftwareCapability.valid
        && basic.SoftwareCapability.NeedReboot.LocalOutputEnableChange)
        m_bNeedReboot = true;
}

void CStreamConfig::OnLCChangeReboot()
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    if (basic.valid && basic.SoftwareCapability.valid
        && basic.SoftwareCapability.NeedReboot.LineCodingEnableChange)
        m_bNeedReboot = true;
}

void CStreamConfig::RebootDevice()
{
    if (!m_bNeedReboot)
        return;
    m_bNeedReboot = false;
    if (CWarningDlg::CheckMessageInfo(
            tr("Information"),
            tr("Save successful. The parameters will take effect after rebooting device, reboot now?"), this)
        != 1)
        return;
    CBusinessInterfaceMgr* presenter = Presenter();
    if (Zelvio::CDeviceCfgBusiness().RebootDevice(m_iUserID) <= 0) {
        if (presenter)
            presenter->ShowInfoAtRightBottomANDAddEvent(tr("Reboot failed!"), this, false);
    } else if (presenter) {
        presenter->ShowInformationAtScreenRightBottom(tr("Reboot successful."), this, false);
    }
}
