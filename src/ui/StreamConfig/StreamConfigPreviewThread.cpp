#include "StreamConfigPreviewThread.h"

#include "BusinessRelated/UserPrivilege.h"
#include "Event/PostEvent.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Log/LogService.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CRecord.h"
#include "Public/CHandleException.h"

#include <mutex>

StreamConfigPreviewThread::StreamConfigPreviewThread(Zelvio::CPreviewStream* preview) : m_pPreview(preview) {}

StreamConfigPreviewThread::~StreamConfigPreviewThread() = default;

bool StreamConfigPreviewThread::InitThread()
{
    return BeginThread();
}

void StreamConfigPreviewThread::UninitThread()
{
    StopOldPreview();
    EndThread();
}

void StreamConfigPreviewThread::ThreadStartPreview(const HStream& camera, void* window)
{
    if (!m_pPreview)
        return;
    std::lock_guard<ZORP_Mutex> lock(m_requestLock);
    m_camera = camera;
    m_pWindow = window;
    m_bStart = true;
    m_bPending = true;
}

void StreamConfigPreviewThread::ThreadStopPreview()
{
    if (!m_pPreview)
        return;
    std::lock_guard<ZORP_Mutex> lock(m_requestLock);
    m_bStart = false;
    m_bPending = true;
}

bool StreamConfigPreviewThread::IsPending()
{
    std::lock_guard<ZORP_Mutex> lock(m_requestLock);
    return m_bPending;
}

bool StreamConfigPreviewThread::InitInstance()
{
    ZLOG(INF, "[ovk][StreamConfigPreviewThread]The thread starts");
    return true;
}

void StreamConfigPreviewThread::ExitInstance()
{
    ZLOG(INF, "[ovk][StreamConfigPreviewThread]The thread ends");
}

bool StreamConfigPreviewThread::Run()
{
    if (!IsPending()) {
        WaitForStop(100);
        return true;
    }
    bool start;
    HStream camera;
    void* window;
    {
        std::lock_guard<ZORP_Mutex> lock(m_requestLock);
        start = m_bStart;
        camera = m_camera;
        window = m_pWindow;
        m_bPending = false;
    }
    // A newer request came while this one was taken: that one counts.
    if (IsPending())
        return true;
    StopOldPreview();
    if (start && !IsPending())
        StartCurPreview(camera, window);
    return true;
}

void StreamConfigPreviewThread::StopOldPreview()
{
    if (!m_pPreview || !m_pPreview->IsPreviewing())
        return;
    m_pPreview->StopPreview();
    m_pPreview->GetRecord().StopRecord();
    qZelvio::PostToGuiThread([this] { emit SignalPreviewStopped(); });
}

bool StreamConfigPreviewThread::StartCurPreview(const HStream& camera, void* window)
{
    if (!m_pPreview)
        return Failed();
    try {
        HStream stream = camera;
        if (stream.Empty())
            return Failed();
        if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::Preview, stream)) {
            const QString text = qZelvio::ConvertToUnicode(stream->GetStreamData().Name, true) + QLatin1Char(' ')
                + tr("No preview privilege.");
            qZelvio::PostToGuiThread([&] { emit SignalNoPrivilege(text); });
            return Failed();
        }
        const Zelvio::CHandle<Zelvio::CChannel> channel = stream->m_hChannel;
        if (channel.Empty() || channel->m_struChannel.ChannelType == 3)
            return Failed();
        // The login the live view does, without its message: that is the
        // GUI thread's to show.
        Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDevice(channel);
        if (device.Empty())
            return Failed();
        if (!device->m_bOnline.load())
            device->Login();
        if (!device->m_bOnline.load()) {
            const quint64 error = device->GetLastErrorCode();
            const QString name = qZelvio::ConvertToUnicode(channel->GetHostDeviceData().Name, false);
            qZelvio::PostToGuiThread([&] { emit SignalLoginFailed(error, name); });
            return Failed();
        }
        m_pPreview->SetParem(stream);
        if (!m_pPreview->StartPreviewEx(window))
            return Failed();
    } catch (const Zelvio::CHandleException&) {
        // The camera or its channel went meanwhile.
        return Failed();
    }
    qZelvio::PostToGuiThread([this] { emit SingalPreviewStarted(); });
    return true;
}

bool StreamConfigPreviewThread::Failed()
{
    qZelvio::PostToGuiThread([this] { emit SingalPreviewFailed(); });
    return false;
}
