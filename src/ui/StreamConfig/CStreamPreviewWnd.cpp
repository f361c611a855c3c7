// The playing side of the configuration preview.
#include "CStreamPreviewWnd.h"

#include "StreamConfigPreviewThread.h"

#include "CBusinessInterfaceMgr.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CHandleException.h"

#include <QCoreApplication>
#include <QTimer>

#include <map>

namespace {

// The player calls its draw callback with a number, not a pointer: the
// number names a window here, and a window leaves before it goes, so a late
// callback finds nothing. The lock is held while the window draws.
std::mutex g_previewDrawMutex;
std::map<int, CStreamPreviewWnd*> g_previewDrawWindows;
// The count starts at 1 and goes up with each window, so a late callback carrying a closed
// window's number can't reach a newer window. 0 names no window; OnClose passes it along with the
// null callback.
int g_previewDrawNext = 1;

void DrawFun(int, void* context, int user)
{
    // The window's drawing takes m_drawLock while this lock is held. Code that holds m_drawLock
    // must therefore not take this one, or the two threads could block each other.
    std::lock_guard<std::mutex> lock(g_previewDrawMutex);
    const auto found = g_previewDrawWindows.find(user);
    if (found != g_previewDrawWindows.end())
        found->second->DrawRectWithOpenGL(static_cast<QPainter*>(context));
}

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

}  // namespace

CStreamPreviewWnd::CStreamPreviewWnd(QWidget* parent) : CVideoSurfaceFrame(parent)
{
    setObjectName(QStringLiteral("CStreamPreviewWnd"));
    setGeometry(0, 0, kWidth, 288);
    setMouseTracking(true);
    // The arrow keys step the selected text box.
    setFocusPolicy(Qt::ClickFocus);
    m_pPreviewMgr = std::make_unique<CPreviewStreamMgr>();
    m_pPreview = m_pPreviewMgr->GetPreviewStream();
    // Queued, so the slot runs from this window's event loop whichever thread reports the state.
    connect(m_pPreviewMgr.get(), &CPreviewStreamMgr::UpdatePlayStateSig, this, &CStreamPreviewWnd::OnUpdatePreviewState,
            Qt::QueuedConnection);
    m_pStateTimer = new QTimer(this);
    connect(m_pStateTimer, &QTimer::timeout, this, &CStreamPreviewWnd::CheckPlayState);
    ClearAreas();
    m_pGrid = new CMotionAreaHandler(this);
    // The corners are inclusive: 352 by 288 pixels over 22 columns and 18 rows gives cells of 16
    // by 16.
    m_pGrid->SetGridInfo(QRect(QPoint(0, 0), QPoint(kWidth - 1, 287)), 18, kColumns);
    // The signal comes from the draw callback while the draw locks may be held; queueing moves the
    // slot to the GUI thread, after the callback.
    connect(this, &CStreamPreviewWnd::SignalGetTimeOK, this, &CStreamPreviewWnd::OnGetTimeOK, Qt::QueuedConnection);
    // Entered last, when the areas and the grid a draw would read already exist.
    std::lock_guard<std::mutex> lock(g_previewDrawMutex);
    m_iDrawToken = g_previewDrawNext++;
    g_previewDrawWindows[m_iDrawToken] = this;
}

CStreamPreviewWnd::~CStreamPreviewWnd()
{
    {
        // Waits for a draw in progress, and later callbacks find no entry. The inner block gives
        // the lock back before OnClose calls into the preview.
        std::lock_guard<std::mutex> lock(g_previewDrawMutex);
        g_previewDrawWindows.erase(m_iDrawToken);
    }
    OnClose();
}

// True means only that the request went to the worker; whether the picture plays arrives later
// through the connected signals. After OnClose there is no preview and the answer is false.
bool CStreamPreviewWnd::StartPreview(HStream& camera)
{
    if (!m_pPreview)
        return false;
    // The worker is made at the first start and reused by later ones, so the connections are made
    // once, before it is initialised.
    if (!m_pThread) {
        m_pThread = std::make_unique<StreamConfigPreviewThread>(m_pPreview);
        connect(m_pThread.get(), &StreamConfigPreviewThread::SignalPreviewStopped, this,
                &CStreamPreviewWnd::OnPreviewStopped);
        connect(m_pThread.get(), &StreamConfigPreviewThread::SingalPreviewStarted, this,
                &CStreamPreviewWnd::OnPreviewStarted);
        connect(m_pThread.get(), &StreamConfigPreviewThread::SingalPreviewFailed, this,
                &CStreamPreviewWnd::OnPreviewFailed);
        connect(m_pThread.get(), &StreamConfigPreviewThread::SignalNoPrivilege, this,
                &CStreamPreviewWnd::OnNoPrivilege);
        connect(m_pThread.get(), &StreamConfigPreviewThread::SignalLoginFailed, this,
                &CStreamPreviewWnd::OnLoginFailed);
        m_pThread->InitThread();
    }
    m_pThread->ThreadStartPreview(camera, GetWindowId());
    return true;
}

bool CStreamPreviewWnd::StopPreview()
{
    if (m_pPreview && m_pThread)
        m_pThread->ThreadStopPreview();
    return true;
}

bool CStreamPreviewWnd::IsPreviewing() const
{
    return m_pPreview && m_pPreview->IsPreviewing();
}

void CStreamPreviewWnd::SetPreviewSize(int ntsc)
{
    // 240 lines with 15 rows and 288 lines with 18 rows both keep the cells 16 pixels high.
    m_iHeight = ntsc ? 240 : 288;
    const int rows = ntsc ? 15 : 18;
    setFixedSize(kWidth, m_iHeight);
    // Height and grid change under one lock, so a draw can't combine the new height with the old
    // rows.
    std::lock_guard<std::mutex> lock(m_drawLock);
    m_shapes.height = m_iHeight;
    m_pGrid->SetGridInfo(QRect(QPoint(0, 0), QPoint(kWidth - 1, m_iHeight - 1)), rows, kColumns);
}

void CStreamPreviewWnd::OnClose()
{
    // The order matters: the worker was given the raw preview pointer, so it ends before the
    // callback is taken off and the manager that supplied the pointer is released. Both pointers
    // are empty afterwards, which makes the destructor's second call do nothing.
    if (m_pThread) {
        m_pThread->UninitThread();
        m_pThread.reset();
    }
    if (m_pPreview) {
        m_pPreview->RegisterDrawFun(nullptr, 0);
        m_pPreview = nullptr;
        m_pPreviewMgr.reset();
    }
}

void CStreamPreviewWnd::OnPreviewStarted()
{
    m_pStateTimer->start(kStatePollMs);
    // The player paints the picture; Qt must not paint over it.
    setUpdatesEnabled(false);
    emit SingalPreviewStarted();
}

// Shared by a stop and a failed start: the poll ends and Qt may paint again, which must come
// before the last picture is cleared.
void CStreamPreviewWnd::OnStopped()
{
    m_pStateTimer->stop();
    setUpdatesEnabled(true);
    ClearPicture();
}

void CStreamPreviewWnd::OnPreviewStopped()
{
    OnStopped();
    emit SignalPreviewStopped();
}

void CStreamPreviewWnd::OnPreviewFailed()
{
    OnStopped();
    emit SingalPreviewFailed();
}

void CStreamPreviewWnd::CheckPlayState()
{
    // The engine may end a preview on its own: clear its last picture.
    if (!IsPreviewing()) {
        // Unlike OnStopped this leaves the timer running and sends no signal, so the page isn't
        // told of a stop here.
        setUpdatesEnabled(true);
        ClearPicture();
    }
}

void CStreamPreviewWnd::OnNoPrivilege(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowInfoAtRightBottomANDAddEvent(text, nullptr, false);
}

void CStreamPreviewWnd::OnLoginFailed(quint64 error, const QString& device)
{
    // One 64-bit number carries two 32-bit ones, high half first: 0x0000000500000007 is passed on
    // as 5 and 7.
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowLastErrorInfo(uint32_t(error >> 32), uint32_t(error & 0xFFFFFFFFu), device,
                                     QCoreApplication::translate("QObject", "logins failed."), nullptr);
}

void CStreamPreviewWnd::OnUpdatePreviewState(Zelvio::CObservablePreview::StateType statePlay,
                                             unsigned int uStreamLsh)
{
    CBusinessInterfaceMgr* presenter = Presenter();
    if (!presenter || !m_pPreview)
        return;
    try {
        Zelvio::CHandle<Zelvio::CGroup> group;
        HStream camera;
        // The largest unsigned value stands for no stream; the handle then stays empty and so does
        // the name.
        if (uStreamLsh != unsigned(-1))
            Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, uStreamLsh);
        const QString name =
            camera.Empty() ? QString() : qZelvio::ConvertToUnicode(camera->GetStreamData().Name, true);
        if (statePlay == Zelvio::CObservablePreview::STATE_STREAM_FAILED)
            presenter->ShowLastErrorInfo(m_pPreview, name, tr("Get stream failed, begin reconnect."), this);
        else if (statePlay == Zelvio::CObservablePreview::STATE_STREAM_CONNECTED)
            presenter->ShowInfoAtRightBottomANDAddEvent(name + QLatin1Char(' ') + tr("Reconnect successful."), this,
                                                        false);
    } catch (const Zelvio::CHandleException&) {
    }
}

// The mode is stored and the boxes are shown or frozen even without a preview; false then tells
// that no callback was registered. The lock is released before the box calls because the boxes are
// guarded by the same lock, which can't be taken twice by one thread.
bool CStreamPreviewWnd::SetRegisterDrawFun(DrawModeType mode)
{
    {
        std::lock_guard<std::mutex> lock(m_drawLock);
        m_shapes.mode = mode;
    }
    if (mode == DrawOSD) {
        BeginDrawOSD();
        ShowOSDDlg();
    } else {
        EndDrawOSD();
    }
    if (!m_pPreview)
        return false;
    return m_pPreview->RegisterDrawFun(&DrawFun, m_iDrawToken);
}

CStreamPreviewWnd::DrawModeType CStreamPreviewWnd::DrawMode() const
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    return m_shapes.mode;
}
