#include "CPreviewPlayDlg.h"

#include "CPreviewPlayFrame.h"
#include "CVideoSurfaceFrame.h"

#include "BusinessRelated/PreviewStarter.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "MainViewBusiness/MainViewBusiness.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "PreviewEx/CPreviewChannel.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CHandleException.h"

#include <QCloseEvent>
#include <QGridLayout>

#include <mutex>
#include <shared_mutex>

namespace {

constexpr int kZeroChannelType = 2;
constexpr Qt::WindowFlags kWindowFlags = Qt::Tool | Qt::FramelessWindowHint;

}  // namespace

CPreviewPlayDlg::CPreviewPlayDlg(QWidget* parent)
    : CBaseDialog(parent, false, true, true, false, true)
{
    m_pPlayFrame = new CPreviewPlayFrame(this);
    m_pPreviewStream = m_pPlayFrame->GetPreviewStreamMgr()->GetPreviewStream();
    m_pPreviewChannel = std::make_unique<Zelvio::CPreviewChannel>();
    m_pRenderWnd = m_pPlayFrame->GetRenderWnd();

    m_pLayout = new QGridLayout(GetSetUpUiWidget());
    m_pLayout->setContentsMargins(2, 0, 2, 4);
    m_pLayout->addWidget(m_pPlayFrame);

    setFixedSize(300, 275);
    SetTitle(tr("Preview"));
    SetShowCloseBtn(true);
    // A tool window from the start: new flags at the first show would
    // re-create the native surface, and the player would draw into the
    // window that went. The surface is registered with the player by its id.
    setWindowFlags(kWindowFlags);
    m_hWnd = WId(static_cast<CVideoSurfaceFrame*>(m_pRenderWnd)->GetWindowId());
}

CPreviewPlayDlg::~CPreviewPlayDlg()
{
    // The channel preview renders into the frame's surface: stop it first.
    if (m_pPreviewChannel->IsPreviewing())
        m_pPreviewChannel->StopPreview();
}

void CPreviewPlayDlg::StopPreview()
{
    if (m_pPreviewStream && m_pPreviewStream->IsPreviewing())
        m_pPreviewStream->StopPreview();
    if (m_pPreviewChannel->IsPreviewing())
        m_pPreviewChannel->StopPreview();
}

bool CPreviewPlayDlg::StartPreview(Zelvio::CHandle<Zelvio::CStream>& camera)
{
    StopPreview();
    if (!Mainview_LoginDevice(camera, this))
        return false;
    if (!g_VerifyPrivilege(Zelvio::tagPermissionData::Preview, camera, this, qZelvio::NoPrivilegeShowAtRightBottom)) {
        m_pRenderWnd->setUpdatesEnabled(false);
        return false;
    }
    const bool started = g_StartPreview(m_pPreviewStream, camera, reinterpret_cast<void*>(m_hWnd), this);
    m_pRenderWnd->setUpdatesEnabled(started);
    return started;
}

bool CPreviewPlayDlg::StartPreview(Zelvio::CHandle<Zelvio::CChannel>& channel)
{
    StopPreview();
    if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::DeviceManagement)) {
        m_pRenderWnd->setUpdatesEnabled(false);
        return false;
    }
    QString name;
    bool ready = false;
    try {
        Zelvio::tagChannelData row;
        {
            std::shared_lock<std::shared_mutex> lock(channel->m_dataMutex);
            row = channel->m_struChannel;
        }
        uint16_t rtspPort = 0;
        {
            const Zelvio::CDevice* device = channel->m_pDevice;
            std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
            rtspPort = device->m_struDevice.RtspLocalPort;
        }
        name = qZelvio::ConvertToUnicode(row.Name, true);
        // A refused target (the device is logged out) must not leave the
        // previous channel's target in place: it fails as a start does.
        ready = m_pPreviewChannel->SetParams(channel->GetHostDeviceUserID(), row.ChannelNo, rtspPort,
                                             row.ChannelType == kZeroChannelType);
    } catch (const Zelvio::CHandleException&) {
        m_pRenderWnd->setUpdatesEnabled(false);
        return false;
    }
    if (ready && m_pPreviewChannel->StartPreview(reinterpret_cast<void*>(m_hWnd))) {
        m_pRenderWnd->setUpdatesEnabled(true);
        return true;
    }
    m_pRenderWnd->setUpdatesEnabled(false);
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowLastErrorInfo(m_pPreviewChannel.get(), name, tr("Preview failed!"), this);
    return false;
}

void CPreviewPlayDlg::ShowWnd()
{
    // Set, not added: a flag the dialog had before must not turn it into
    // something else; unchanged flags keep the native surface.
    if (windowFlags() != kWindowFlags)
        setWindowFlags(kWindowFlags);
    show();
}

WId CPreviewPlayDlg::GetPlayWndId() const
{
    return m_pRenderWnd->winId();
}

void CPreviewPlayDlg::closeEvent(QCloseEvent* event)
{
    StopPreview();
    emit ClosedSignal();
    QDialog::closeEvent(event);
}
