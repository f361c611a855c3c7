// A playback window's smart search and digital zoom: the area drawn over the
// picture, its motion-grid cells, the search of the window's camera, the
// steps between its results, the zoomed part and the overlay the player's
// drawing thread paints.
#include "CPlaybackWnd.h"

#include "CPlayBackWidgetPrivate.h"
#include "CPlaybackSearchThread.h"
#include "CPlaybackWndPrivate.h"
#include "liveview/CVideoSurfaceFrame.h"
#include "InfoMgr/UserMgr/CUserMgr.h"

#include "CBusinessInterfaceMgr.h"
#include "Dialog/ChaseDialog.h"
#include "Event/TimeLevel.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Widget/CDrawWithOpenGL.h"
#include "Widget/CToolButton.h"

#include "Playback/CPlaybackRemote.h"
#include "Playback/SynPlaybackRemote.h"

#include <QCursor>
#include <QFrame>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstring>

using Zelvio::CPlaybackRemote;

namespace {

// The device's motion grid as this file fills it: 18 rows of 22 cells in the top left of the 64 by
// 96 mask. Bytes outside that corner stay zero.
constexpr int kGridColumns = 22;
constexpr int kGridRows = 18;
// Nominal side in pixels of a cell in the drawn full-area pattern. That pattern is only a picture
// and doesn't line up with the 22 by 18 search grid.
constexpr int kFullAreaCell = 30;
const char* const kPlayBarStyle
    = "QToolButton{border-image:url(:/images/MainView/PlayBack/playbar_normal.png); border: none;}\n"
      "QToolButton:hover{border-image:url(:/images/MainView/PlayBack/playbar_hover.png); border: none;}";
const char* const kHighlightStyle = "QToolButton{border-image: url(:/images/MainView/Preview/hover.png);}";

// Corners are fractions of the window and -1.0 stands for none, so 0.0 is a valid edge. The
// negated comparison also counts a NaN as unset.
bool Unset(double value)
{
    return !(value >= 0.0);
}

}  // namespace

QToolButton* CPlaybackWnd::SmartButton()
{
    return ToolButton(ToolSmart);
}

QToolButton* CPlaybackWnd::ZoomButton()
{
    return ToolButton(ToolZoom);
}

void CPlaybackWnd::SetButtonLook(QToolButton* button, bool on)
{
    if (button)
        button->setStyleSheet(QString::fromLatin1(on ? kHighlightStyle : kPlayBarStyle));
}

// Call this on the GUI thread after changing an area corner, the zoom flag or the full-area flag;
// until then the drawing thread goes on painting the previous copy. The widget's size travels
// along so that the drawing thread needn't ask the widget for it.
void CPlaybackWnd::PublishOverlay()
{
    std::lock_guard<std::mutex> lock(d->m_overlayMutex);
    CPlaybackWndPrivate::Overlay& o = d->m_overlay;
    o.left = m_dAreaLeft;
    o.top = m_dAreaTop;
    o.right = m_dAreaRight;
    o.bottom = m_dAreaBottom;
    o.zoom = m_bDigitalZoom;
    o.fullArea = m_bFullArea;
    o.width = m_pPlayWnd->width();
    o.height = m_pPlayWnd->height();
}

void CPlaybackWnd::OnOpenDynamic()
{
    // False means the press closed an open panel, so the signal goes out only when the panel is to
    // be shown.
    if (SwitchToolMode(1, d->m_pPagePrivate->m_pDynamicFrame))
        emit SignalShowDynamicFrame(int(m_uWndId));
}

void CPlaybackWnd::OnCloseDynamic()
{
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    if (int(m_uWndId) != page->m_iSelectedWnd)
        return;
    OnSelectedThis();
    ClearArea();
    m_bDrawArea = false;
    SetButtonLook(page->m_pDrawAreaBtn, false);
}

void CPlaybackWnd::OnDrawArea()
{
    OnSelectedThis();
    if (!EngineIsPlaying())
        return;
    m_bDrawArea = !m_bDrawArea;
    SetButtonLook(d->m_pPagePrivate->m_pDrawAreaBtn, m_bDrawArea);
    if (m_bDrawArea) {
        // Switching drawing on drops the previous area, while switching it off leaves the corners
        // as they are for the search.
        m_dAreaLeft = m_dAreaTop = m_dAreaRight = m_dAreaBottom = -1.0;
        update();
    }
    // Never zoom and area drawing at once.
    if (m_bDigitalZoom)
        RestoreDigitalZoom();
    // RestoreDigitalZoom publishes only if zoom was on, so the new state is published here in
    // either case.
    PublishOverlay();
}

void CPlaybackWnd::OnDrawFullScreen()
{
    OnSelectedThis();
    if (!EngineIsPlaying())
        return;
    if (m_bDigitalZoom)
        RestoreDigitalZoom();
    m_dAreaLeft = m_dAreaTop = m_dAreaRight = m_dAreaBottom = -1.0;
    // The flag stands in for the corners: the mask and the overlay both test it before they look
    // at any corner.
    m_bFullArea = true;
    update();
    PublishOverlay();
}

void CPlaybackWnd::OnClearScreen()
{
    OnSelectedThis();
    ClearArea();
}

// Marks the grid cells lying wholly inside the area and returns their number. With a 704 by 576
// frame a cell is 32 by 32; an area from (0.1, 0.1) to (0.5, 0.5) spans pixels 70 to 352 and 57 to
// 288, which holds columns 3 to 10 and rows 2 to 8, so 56 cells.
int CPlaybackWnd::AreaToMask(const QRectF& area, bool fullArea, const QSize& frame, unsigned char (&mask)[64][96])
{
    std::memset(mask, 0, sizeof(mask));
    int marked = 0;
    if (fullArea) {
        for (int row = 0; row < kGridRows; ++row)
            std::memset(mask[row], 1, kGridColumns);
        // The full area needs no frame size, so even a tiny window yields all 396 cells.
        return kGridRows * kGridColumns;
    }
    // Whole-number division leaves a strip at the right and bottom in no cell: at a width of 720
    // the cells end at pixel 704.
    const int cellWidth = frame.width() / kGridColumns;
    const int cellHeight = frame.height() / kGridRows;
    // A frame smaller than one cell has no cell at all.
    if (cellWidth <= 0 || cellHeight <= 0)
        return 0;
    // Either corner may come first; both edges belong to the area.
    const int x1 = int(area.left() * frame.width());
    const int y1 = int(area.top() * frame.height());
    const int x2 = int(area.right() * frame.width());
    const int y2 = int(area.bottom() * frame.height());
    const QRect drawn(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const QRect cell(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
            if (drawn.contains(cell, false)) {
                mask[row][column] = 1;
                ++marked;
            }
        }
    }
    return marked;
}

int CPlaybackWnd::TransRectAreaToAnalysisScope()
{
    return AreaToMask(GetArea(), m_bFullArea, m_pPlayWnd->size(), d->m_szSmartMask);
}

void CPlaybackWnd::OnAnalysis()
{
    OnSelectedThis();
    const bool noArea = Unset(m_dAreaLeft) || Unset(m_dAreaTop) || Unset(m_dAreaRight) || Unset(m_dAreaBottom);
    // A frame smaller than the device's grid has no cell to search.
    const bool noCell = m_pPlayWnd->width() < kGridColumns || m_pPlayWnd->height() < kGridRows;
    // The full area skips both tests, since its mask depends on neither corners nor window size.
    if (!m_bFullArea && (noArea || noCell)) {
        Toast(tr("Draw the search area first."));
        return;
    }
    if (!MayUse(Zelvio::tagPermissionData::PlaybackRemoteFile, QT_TR_NOOP("No remote playback privilege.")))
        return;
    TransRectAreaToAnalysisScope();
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    // The range of windows to search, here just this one, is set along with the mask before the
    // thread starts.
    page->m_iFirstSearchWnd = int(m_uWndId);
    page->m_iSearchCount = 1;
    CPlaybackSearchThread search(page, CPlaybackSearchThread::SmartFile);
    ChaseDialog chase(this, QStringLiteral(":/images/Loading.gif"), tr("Search..."), true);
    connect(&search, &CPlaybackSearchThread::SendWriteOver, &chase, &ChaseDialog::SetStopChase);
    // A direct connection runs the stop request inside the dialog's signal, without waiting for an
    // event loop to deliver it.
    connect(&chase, &ChaseDialog::SignalCancel, &search, &CPlaybackSearchThread::OnStopThread, Qt::DirectConnection);
    search.StartThread();
    const bool finished = chase.exec() == QDialog::Accepted;
    // The thread must have ended before its results are taken over, and before the local search
    // object is destroyed. This holds after a cancel too, when the dialog closes first.
    search.wait();
    search.TakeOver();
    // The time row is refreshed even after a cancel, so it matches whatever the page now holds.
    OnSearchAnalysisFinished();
    if (!finished)
        return;
    // A finished search starts the next one from a clean area; a cancelled
    // one keeps it to start again.
    OnSelectedThis();
    ClearArea();
    std::memset(d->m_szSmartMask, 0, sizeof(d->m_szSmartMask));
}

void CPlaybackWnd::OnSearchAnalysisFinished()
{
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    CMultiTimeSlider* slider = page->m_pMultiTimeSlider;
    if (!slider)
        return;
    // Old marks go first, so a repeated search doesn't show them twice. A window without results
    // gets an empty list, which just clears its marks.
    slider->RemoveTimeByTimeLevel(qZelvio::TimeLevelSmartSearch, int(m_uWndId));
    QList<CDateTimePair> periods = page->m_mapSmartPeriods.value(m_uWndId);
    slider->AddTime(periods, int(m_uWndId));
}

void CPlaybackWnd::StepToEvent(bool next)
{
    OnSelectedThis();
    CPlaybackRemote* engine = Engine();
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    if (!engine)
        return;
    const long time = next ? engine->PlaybackToNextSmartFile() : engine->PlaybackToPrevSmartFile();
    // -1 reports a failed step; any other value is the time reached, which windows playing in step
    // are then moved to.
    if (time == -1)
        page->ShowErrorCode(int(m_uWndId));
    else if (page->IsSyncPlayback() && page->m_pSynPlayback)
        page->m_pSynPlayback->SetSyncPlaybackTime(time);
    // The next tick enables it again when another result lies that way.
    if (CToolButton* pressed = next ? page->m_pNextEventBtn : page->m_pPreviousEventBtn)
        pressed->setEnabled(false);
}

void CPlaybackWnd::OnDynamicPrevious()
{
    StepToEvent(false);
}

void CPlaybackWnd::OnDynamicNext()
{
    StepToEvent(true);
}

void CPlaybackWnd::OnDigitalZoom()
{
    OnSelectedThis();
    CPlaybackRemote* engine = Engine();
    if (!CPlayBackWidgetPrivate::IsPlaying(engine))
        return;
    m_bDigitalZoom = !m_bDigitalZoom;
    if (!m_bDigitalZoom) {
        setCursor(Qt::ArrowCursor);
        // Four zeros drop the zoomed part and bring back the whole picture.
        if (!engine->SetDisplayRegion(0, 0, 0, 0))
            d->m_pPagePrivate->ShowErrorCode(int(m_uWndId));
        SetToolHighlighted(ToolZoom, false);
    } else {
        SetToolHighlighted(ToolZoom, true);
        m_dAreaLeft = m_dAreaTop = m_dAreaRight = m_dAreaBottom = -1.0;
        if (m_bZoomCursor)
            setCursor(QCursor(QPixmap(QStringLiteral(":/images/cursor/EZoom.png")), 11, 11));
    }
    if (m_bDrawArea) {
        m_bDrawArea = false;
        SetButtonLook(d->m_pPagePrivate->m_pDrawAreaBtn, false);
    }
    // Zoom in either direction ends area drawing and the full-area choice, as the modes exclude
    // each other.
    m_bFullArea = false;
    update();
    PublishOverlay();
}

// Leaves zoom whatever the current state and without reporting an engine error, unlike the
// button's toggle. The area corners and the full-area flag are left to the caller.
void CPlaybackWnd::RestoreDigitalZoom()
{
    m_bDigitalZoom = false;
    setCursor(Qt::ArrowCursor);
    SetToolHighlighted(ToolZoom, false);
    if (CPlaybackRemote* engine = Engine())
        engine->SetDisplayRegion(0, 0, 0, 0);
    PublishOverlay();
}

// Runs on the player's drawing thread. It copies the overlay under the lock and paints from the
// copy, so the GUI thread is never held up for the length of a paint.
void CPlaybackWnd::DrawRectWithOpenGL(void* context)
{
    CPlaybackWndPrivate::Overlay o;
    {
        std::lock_guard<std::mutex> lock(d->m_overlayMutex);
        o = d->m_overlay;
    }
    const int w = o.width;
    const int h = o.height;
    if (w <= 0 || h <= 0)
        return;
    CDrawWithOpenGL draw(static_cast<QPainter*>(context));
    if (o.zoom) {
        if ((o.left == -1.0 && o.top == -1.0) || (o.right == -1.0 && o.bottom == -1.0))
            return;
        // Turns fractions measured from the top left into OpenGL coordinates from -1 to 1 with y
        // upwards: left 0.25 becomes -0.5 and top 0.25 becomes 0.5.
        const double x1 = 2 * o.left - 1;
        const double y1 = 1 - 2 * o.top;
        // The right and bottom edges stop at the last pixel so that their lines stay inside the
        // picture: at a width of 704, a right edge of 1.0 is drawn at 703/704.
        const double x2 = 2 * std::min(o.right * w, double(w - 1)) / w - 1;
        const double y2 = 1 - 2 * std::min(o.bottom * h, double(h - 1)) / h;
        draw.SetColor(172, 168, 168);
        draw.SetLineWidth(1);
        draw.DrawLine(QPointF(x1, y1), QPointF(x1, y2));
        draw.DrawLine(QPointF(x2, y1), QPointF(x1, y1));
        draw.SetColor(169, 172, 172);
        draw.SetLineWidth(2);
        draw.DrawLine(QPointF(x2, y2), QPointF(x2, y1));
        draw.DrawLine(QPointF(x2, y2), QPointF(x1, y2));
        return;
    }
    draw.SetColor(255, 0, 0);
    draw.SetLineWidth(2);
    if (o.fullArea) {
        // The cells are stretched to fill the window: 704 by 576 gives 23 columns about 30.6 wide
        // and 19 rows about 30.3 high. A side under 30 pixels gives zero, which must be caught
        // before the divisions below.
        const int columns = w / kFullAreaCell;
        const int rows = h / kFullAreaCell;
        if (columns == 0 || rows == 0)
            return;
        const double cellWidth = double(w) / columns;
        const double cellHeight = double(h) / rows;
        for (int i = 1; i <= columns; ++i) {
            for (int j = 1; j <= rows; ++j)
                draw.DrawRect(QPoint(int(std::floor((i - 1) * cellWidth)), int(std::floor((j - 1) * cellHeight))),
                              QPoint(int(std::floor(i * cellWidth)), int(std::floor(j * cellHeight))), w, h);
        }
        return;
    }
    if ((o.left < 0 && o.top < 0) || (o.right < 0 && o.bottom < 0))
        return;
    const QPointF corners[] = {{2 * o.left - 1, 1 - 2 * o.top},
                               {2 * o.right - 1, 1 - 2 * o.top},
                               {2 * o.right - 1, 1 - 2 * o.bottom},
                               {2 * o.left - 1, 1 - 2 * o.bottom}};
    // The remainder joins the last corner to the first and closes the outline.
    for (int i = 0; i < 4; ++i)
        draw.DrawLine(corners[i], corners[(i + 1) % 4]);
}
