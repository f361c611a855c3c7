// The live play window's input: mouse, wheel and key PTZ, selection, drags
// between windows and from the page's tree, the digital-zoom and 3D
// rectangles with the player's draw callback, and the zero-channel zoom.
#include "CPreviewPlayWnd.h"

#include "CPtzMouseGrid.h"
#include "CRectSelection.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/DragPayload.h"
#include "BusinessRelated/PreviewStarter.h"
#include "CBusinessInterfaceMgr.h"
#include "MainView/CMainViewContainerHost.h"
#include "MainView/CMainViewPageHost.h"
#include "Public/GuiHelper.h"
#include "Widget/CSpeedLabel.h"
#include "liveview/CPTZControlWnd.h"
#include "liveview/CPreviewPlayBottom.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CHandleException.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWheelEvent>

#include <array>
#include <mutex>

using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

// StartDrag() writes this format with the window's id as payload, and DropFrom() checks for it
// first, so both must use the same string.
const char* const kWindowDragFormat = "PreviewWndIndex/0";
const char* const kTreeDragFormat = "Group/Stream";
// A wheel gives no release event, so this pause after the last notch stands in for one and ends
// the PTZ command.
constexpr int kWheelPauseMs = 100;
// Size of g_drawWindows, so the ids with a slot run from 0 to 63. CreateInput(), DestroyInput()
// and DrawFun3D() all check against it before they index.
constexpr int kWindowIds = 64;

// The windows whose rectangle the draw callback may draw, by id. The lock is
// held while one is drawn, so a window leaving waits for its last drawing.
std::mutex g_drawMutex;
std::array<CPreviewPlayWnd*, kWindowIds> g_drawWindows{};

QString Text(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Gives the PTZ command of an arrow key, or -1 for another key. Press and release both use it, so
// the stop names the same command as the start.
int ArrowCommand(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return 23;
    case Qt::Key_Up:
        return 21;
    case Qt::Key_Right:
        return 24;
    case Qt::Key_Down:
        return 22;
    default:
        return -1;
    }
}

}  // namespace

void DrawFun3D(int, void* context, int user)
{
    // The id comes back from the player as a plain int, so it is checked for both ends before it
    // becomes an index.
    if (user < 0 || user >= kWindowIds)
        return;
    // std::mutex is not recursive: code reached from the drawing must not call CreateInput() or
    // DestroyInput() on this thread, or it would wait for itself.
    std::lock_guard<std::mutex> lock(g_drawMutex);
    if (CPreviewPlayWnd* window = g_drawWindows[size_t(user)])
        window->DrawRectWithOpenGL(context);
}

void CPreviewPlayWnd::CreateInput()
{
    // The rectangle has to exist before the window enters g_drawWindows below, because
    // DrawRectWithOpenGL() uses m_pRect without a check.
    m_pRect = std::make_unique<CRectSelection>();
    m_pWheelStopTimer = new QTimer(this);
    m_pWheelStopTimer->setSingleShot(true);
    m_pWheelStopTimer->setInterval(kWheelPauseMs);
    connect(m_pWheelStopTimer, &QTimer::timeout, this, &CPreviewPlayWnd::SendWheelStop);
    // A window with an id of 64 or more still gets its rectangle and timer but no slot, so the
    // draw callback draws nothing for it.
    if (m_uWndId < unsigned(kWindowIds)) {
        std::lock_guard<std::mutex> lock(g_drawMutex);
        g_drawWindows[m_uWndId] = this;
    }
}

void CPreviewPlayWnd::DestroyInput()
{
    if (m_uWndId >= unsigned(kWindowIds))
        return;
    std::lock_guard<std::mutex> lock(g_drawMutex);
    // The slot is cleared only while it still holds this window; if another window with the same
    // id has taken it over, that entry stays.
    if (g_drawWindows[m_uWndId] == this)
        g_drawWindows[m_uWndId] = nullptr;
}

void CPreviewPlayWnd::DrawRectWithOpenGL(void* context)
{
    m_pRect->Draw(context);
}

// IsPreviewing() is asked first, so the preview is queried only while one runs. A handle that
// throws counts as not being in 3D mode.
bool CPreviewPlayWnd::Is3DPosition() const
{
    try {
        return IsPreviewing() && PTZ_Is3DPosition(m_pPreview);
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

// ---- mouse PTZ

int CPreviewPlayWnd::MouseEventToPtzCommand(QMouseEvent* event) const
{
    // The strip's height counts only where it lies over the picture.
    const bool overPicture = IsShowPlayWndToolsBar();
    // ToolBar() builds the strip when it is missing, so it is called only when the strip is shown;
    // otherwise a mere mouse move would create it.
    const int toolBar = overPicture ? ToolBar()->height() : 0;
    const QRect area = CPtzMouseGrid::GridArea(GetVideoRect(), overPicture, toolBar, height());
    return CPtzMouseGrid::Command(area, event->position().toPoint());
}

bool CPreviewPlayWnd::IsMousePtzMode() const
{
    return m_pPTZWnd && m_pPTZWnd->isVisible() && m_pPTZWnd->IsEnableControl() && m_bSelected && IsPreviewing()
           && !m_bPlaybackMode;
}

// Starts the command of a grid cell. Digital zoom and 3D mode use the same drag for their
// rectangle, so nothing is sent then, nor for -1, which means no cell.
void CPreviewPlayWnd::PTZControlByMouse(int command)
{
    if (m_bDigitalZoom || Is3DPosition() || command < 0)
        return;
    // Command 29 is a toggle: a click sends stop 1 while the camera is auto-turning and stop 0
    // otherwise, also when the query throws. It returns before m_iMousePtzCmd is set, so releasing
    // the button does not end the turn.
    if (command == 29) {
        bool turning = false;
        try {
            turning = PTZ_IsAutoTurn(m_pPreview);
        } catch (const Zelvio::CHandleException&) {
        }
        PTZControl(29, turning ? 1 : 0, 0);
        return;
    }
    PTZControl(command, 0, 0);
    // Remembered so that mouseReleaseEvent() can send the matching stop.
    m_iMousePtzCmd = command;
}

void CPreviewPlayWnd::SetPTZMouse(int command)
{
    // In playback mode the 3D and zoom cursors are switched off, even if those modes are still set
    // for the live picture.
    const bool live = !m_bPlaybackMode;
    const CPtzMouseGrid::Shape shape = CPtzMouseGrid::CursorShape(command, live && Is3DPosition(),
                                                                  live && m_bDigitalZoom);
    // ToolBarFilter() keeps m_bOverToolBar up to date; over the strip the plain arrow wins over a
    // grid cursor.
    if (m_bOverToolBar || shape.image.isEmpty())
        setCursor(Qt::ArrowCursor);
    else
        setCursor(QCursor(QPixmap(shape.image), shape.hotSpot.x(), shape.hotSpot.y()));
}

void CPreviewPlayWnd::mousePressEvent(QMouseEvent* event)
{
    // Read before SingleClick(), so that it tells the state before this click.
    const bool wasSelected = m_bSelected;
    SingleClick();
    if (event->button() == Qt::LeftButton) {
        if (m_pPTZWnd && m_pPTZWnd->isVisible()) {
            if (CMainViewContainerHost* container = Container())
                m_pPTZWnd->move(container->GetPTZPos(Page()));
            // The click that selects a window only selects it.
            if (!m_bDigitalZoom && !Is3DPosition() && wasSelected) {
                // A press outside the grid gives -1 and starts nothing, but the pressed flag is
                // still set, so dragging into a cell then starts that cell's command.
                PTZControlByMouse(MouseEventToPtzCommand(event));
                m_bMousePtzPressed = true;
            }
        } else {
            // The start point of a window drag is noted only while the PTZ panel is hidden; with
            // the panel visible a left press steers the camera instead.
            m_dragStart = event->position().toPoint();
        }
    }
    CBasePreviewPlayFrame::mousePressEvent(event);
}

void CPreviewPlayWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (IsMousePtzMode()) {
        const int command = MouseEventToPtzCommand(event);
        SetPTZMouse(command);
        if (!Is3DPosition() && !m_bDigitalZoom && command >= 0 && m_bMousePtzPressed)
            PTZControlByMouse(command);
    } else {
        SetPTZMouse(-1);
        // A drag to another window starts once the pointer has gone far enough from the press. The
        // distance adds both axes: with a threshold of 10, a move of 6 across and 5 down counts as
        // 11 and starts it.
        if ((event->buttons() & Qt::LeftButton) && !Is3DPosition() && IsPreviewing() && !m_bDigitalZoom && Page()
            && (event->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance())
            StartDrag();
    }
    CBasePreviewPlayFrame::mouseMoveEvent(event);
}

void CPreviewPlayWnd::StartDrag()
{
    QByteArray payload;
    // The second number is filler: DropFrom() reads it into a variable it does not use.
    ConvertIntToArray(int(m_uWndId), 0, payload);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kWindowDragFormat), payload);
    // The QDrag takes over the mime data, and Qt deletes the QDrag itself after the drag, so
    // neither is deleted here.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap(QStringLiteral(":/images/public/TreeView/camera.png")));
    // Blocks until the drop or the cancel. The exchange of the two previews is done by the target
    // window in DropFrom(), so the result is not needed here.
    drag->exec(Qt::MoveAction);
}

void CPreviewPlayWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_bDigitalZoom && !Is3DPosition()) {
        if (m_iMousePtzCmd != 29 && m_iMousePtzCmd >= 0) {
            // Stop 1 ends the command that the press or the last move started; the reset to -1
            // keeps a second release from sending it again.
            PTZControl(m_iMousePtzCmd, 1, 0);
            m_iMousePtzCmd = -1;
        }
        m_bMousePtzPressed = false;
    }
    CBasePreviewPlayFrame::mouseReleaseEvent(event);
}

void CPreviewPlayWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit DoubleClickedSignal();
    CBasePreviewPlayFrame::mouseDoubleClickEvent(event);
}

// ---- wheel and keys

void CPreviewPlayWnd::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // Only a purely sideways turn is left out: an angle of (120, 0) is skipped, while (120, 120)
    // counts as vertical.
    const bool vertical = !(delta.x() != 0 && delta.y() == 0);
    if (vertical) {
        // A stop still waiting goes first, so starts and stops stay paired.
        if (m_pWheelStopTimer->isActive()) {
            m_pWheelStopTimer->stop();
            SendWheelStop();
        }
        // Turning away from the user, for example +120, sends 12, and -120 sends 11. The command
        // is kept for SendWheelStop(), which needs the same one.
        m_iWheelCmd = delta.y() > 0 ? 12 : 11;
        PTZControl(m_iWheelCmd, 0, 0);
        // Sends the stop 100 ms from now unless another notch comes first; that notch sends the
        // stop itself and starts the wait anew.
        m_pWheelStopTimer->start();
    }
    CBasePreviewPlayFrame::wheelEvent(event);
}

void CPreviewPlayWnd::SendWheelStop()
{
    // Taken and cleared before sending, so a further call finds -1 and sends no second stop.
    const int command = m_iWheelCmd;
    m_iWheelCmd = -1;
    if (command >= 0)
        PTZControl(command, 1, 0);
}

void CPreviewPlayWnd::keyPressEvent(QKeyEvent* event)
{
    // Holding a key makes Qt repeat the press. Ignoring the repeats gives one start per hold,
    // matched by the one stop in keyReleaseEvent().
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    const int command = ArrowCommand(event->key());
    if (command >= 0)
        PTZControl(command, 0, 0);
    CBasePreviewPlayFrame::keyPressEvent(event);
}

void CPreviewPlayWnd::keyReleaseEvent(QKeyEvent* event)
{
    // Repeats also arrive as releases; acting on them would stop the camera while the key is still
    // down.
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    const int command = ArrowCommand(event->key());
    if (command >= 0)
        PTZControl(command, 1, 0);
}

// ---- drag and drop

bool CPreviewPlayWnd::IsAcceptableDragInfo(QWidget* source) const
{
    // Accepts another play window, or the group tree of this window's own page. The tree of
    // another page is refused, since its row numbers would be looked up in the wrong page.
    if (!source || source == this)
        return false;
    if (qobject_cast<CPreviewPlayWnd*>(source))
        return true;
    return Page() && Page()->GetGroupView() == source;
}

void CPreviewPlayWnd::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag from another application has no source widget, so it is refused here.
    if (IsAcceptableDragInfo(qobject_cast<QWidget*>(event->source()))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}

void CPreviewPlayWnd::dragMoveEvent(QDragMoveEvent* event)
{
    // A looser check than in dragEnterEvent(), which has already sorted out the kind of source
    // before moves arrive.
    QObject* source = event->source();
    if (source && source != this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}

void CPreviewPlayWnd::dropEvent(QDropEvent* event)
{
    QWidget* source = qobject_cast<QWidget*>(event->source());
    if (!source || source == this)
        return;
    DropFrom(source, event->mimeData());
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

bool CPreviewPlayWnd::DropFrom(QWidget* source, const QMimeData* data)
{
    // Repeats the checks of dropEvent() because the method is public and can be called directly.
    if (!source || source == this || !data)
        return false;
    if (data->hasFormat(QString::fromLatin1(kWindowDragFormat))) {
        QByteArray payload = data->data(QString::fromLatin1(kWindowDragFormat));
        int sourceId = -1;
        int unused = -1;
        ConvertArrayToInt(payload, sourceId, unused);
        CMainViewContainerHost* container = Container();
        // Hands both window ids to the container, which knows all the windows; the result tells
        // whether the exchange was done.
        return container && sourceId >= 0 && container->ExchangePreview(sourceId, int(m_uWndId));
    }
    CMainViewPageHost* page = Page();
    if (!page || !data->hasFormat(QString::fromLatin1(kTreeDragFormat)))
        return false;
    // The tree writes the group's row, then the camera's row (none for a
    // group); a short payload reads the missing numbers as -1.
    QByteArray payload = data->data(QString::fromLatin1(kTreeDragFormat));
    // Rows 2 and 5 start camera 5 of group 2 in this window; row 2 alone leaves cameraRow at -1
    // and asks for a preview of the whole group 2.
    int groupRow = -1;
    int cameraRow = -1;
    ConvertArrayToInt(payload, groupRow, cameraRow);
    if (groupRow >= 0 && cameraRow >= 0) {
        CHandle<CStream> camera = page->GetStream(groupRow, cameraRow);
        if (camera.Empty())
            return false;
        // The window is clicked whether or not the start worked, so the result is kept for the
        // return.
        const bool started = page->UiStartStreamPreview(camera, this);
        SingleClick();
        return started;
    }
    if (groupRow < 0)
        return false;
    CHandle<Zelvio::CGroup> group = page->GetGroup(groupRow);
    try {
        if (group.Empty())
            return false;
        // The window does not start a group itself; it passes the group's id to whoever is
        // connected. True therefore means the request was sent, not that a picture runs.
        emit SignalDragGroupPreview(group->GetGroupData().LSH);
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
    return true;
}

// ---- the filters: the picture's rectangles and zero-channel zoom, the tool bar

bool CPreviewPlayWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The IsPreviewing() check lets PreviewFrameFilter() use m_pPreview without testing it. A true
    // result, which comes only from a zero-channel double click, ends the event here.
    if (watched == m_pPreviewFrame && IsPreviewing() && PreviewFrameFilter(event))
        return true;
    if (watched == m_pToolBar && ToolBarFilter(event))
        return true;
    return CBasePreviewPlayFrame::eventFilter(watched, event);
}

bool CPreviewPlayWnd::PreviewFrameFilter(QEvent* event)
{
    const int w = m_pPreviewFrame->width();
    const int h = m_pPreviewFrame->height();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !(Is3DPosition() || m_bDigitalZoom))
            return false;
        // The size is taken anew at each press, as the surface may have been resized since the
        // last rectangle.
        m_pRect->SetSurfaceSize(m_pPreviewFrame->size());
        m_pRect->Press(mouse->position().toPoint());
        // The callback is registered for the length of one drag, with the window's id to find it
        // again in g_drawWindows. A failure is reported, but the selection itself goes on.
        if (!m_pPreview->RegisterDrawFun(&DrawFun3D, int(m_uWndId))) {
            if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
                presenter->ShowLastErrorInfo(m_pPreview, CameraName(GetPreviewStream()),
                                             Text("start 3D position failed."), this);
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        if (Is3DPosition() || m_bDigitalZoom)
            m_pRect->Move(mouse->position().toPoint());
        update();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const QPoint press = m_pRect->PressPoint();
        const QPoint current = m_pRect->CurrentPoint();
        const bool zoom = m_bDigitalZoom;
        // With both modes on, digital zoom wins and the 3D branch is skipped.
        const bool position3D = !zoom && Is3DPosition();
        if (zoom) {
            // The region is filled and applied only when ZoomRegion() returns true; otherwise the
            // displayed region stays as it was.
            float region[4];
            if (CRectSelection::ZoomRegion(press, current, w, h, region))
                m_pPreview->SetDisplayRegion(region[0], region[1], region[2], region[3]);
        } else if (position3D && m_pPTZWnd) {
            m_pPTZWnd->StopAutoPattern3DPos(true, true, false);
            CORLINK_POINT_FRAME frame{};
            if (CRectSelection::PointFrame(press, current, w, h, frame))
                m_pPTZWnd->PTZSelZoomIn(&frame);
        }
        if (zoom || position3D) {
            // The null callback ends the drawing begun at the press, also when no usable rectangle
            // came out, and update() then asks for a repaint.
            m_pPreview->RegisterDrawFun(nullptr, 0);
            update();
        }
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        const CHandle<CStream> camera = GetPreviewStream();
        if (!StreamIsZeroChannel(camera))
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A zero channel already showing one picture large is zoomed back only if this window
        // fills the page; the double-click signal goes out either way.
        if (ZeroIsFullScreen(camera)) {
            if (Page() && Page()->IsFullPlayArea(this))
                ZeroZoom(camera, 0, 0, false);
            emit DoubleClickedSignal();
        } else if (mouse->button() == Qt::LeftButton && w > 0 && h > 0) {
            // The click is passed as a fraction of the surface: (480, 270) on 1920 by 1080 gives
            // 0.25 and 0.25. If the zoom is refused, the click acts as an ordinary double click.
            const QPointF at = mouse->position();
            if (!ZeroZoom(camera, float(at.x() / w), float(at.y() / h), true))
                emit DoubleClickedSignal();
        }
        // Consumes the event, so that it goes no further and mouseDoubleClickEvent() does not
        // signal the same click again.
        return true;
    }
    default:
        return false;
    }
}

// Watches the strip without consuming its events: each case ends in returning false, so the strip
// still handles them.
bool CPreviewPlayWnd::ToolBarFilter(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Hide:
        HideSpeedLabel();
        break;
    case QEvent::Enter:
        setCursor(Qt::ArrowCursor);
        m_bOverToolBar = true;
        break;
    case QEvent::Leave:
        m_bOverToolBar = false;
        // Leaving the strip for the picture keeps it shown. It is hidden only when the cursor is
        // outside the whole window and not over the strip's extension.
        if (!rect().contains(mapFromGlobal(QCursor::pos())) && !m_pToolBar->IsMouseEnterExtend()) {
            HideSpeedLabel();
            m_pToolBar->hide();
        }
        break;
    default:
        break;
    }
    return false;
}
