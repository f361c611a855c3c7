/*
 * Shows rows of recorded periods on one time axis and turns mouse, wheel and playback input into
 * movements of the visible window. AddTime clips periods to X values, in seconds from the origin,
 * through m_window and stores them in the row's series; a posted repaint follows. Playing,
 * stepping, zooming and dragging all change the chart's X axis within limits set by m_window.
 * While m_bMoving is set, OnPlayTime does nothing, so playback cannot pull the window away from
 * the user. The series must be loaded before a range or zoom is set.
 */
#include "CMultiTimeSlider.h"

#include "CAxisSeries.h"
#include "CBackGroundSeries.h"
#include "CImageSeries.h"
#include "CMouseTextSeries.h"
#include "CMultiChartView.h"
#include "CTimeRectSeries.h"
#include "CTimeSliderFilterPopup.h"
#include "Event/CDateTimePair.h"
#include "Event/CUpdateEvent.h"
#include "Event/PostEvent.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr int kRedraw = 1000;
constexpr int kMouseTextRedraw = 3000;

// The line above a row lies at 28 + 24 * row, so a bar starts 6 below it: row 1 has its line at
// 52, its bar from 58 to 70 and the next line at 76.
int RowTop(int row)
{
    return 34 + 24 * row;
}

}  // namespace

CMultiTimeSlider::CMultiTimeSlider(QWidget* parent) : QFrame(parent)
{
    setMouseTracking(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pChartView = new CMultiChartView(this);
    layout->addWidget(m_pChartView, 0, 0);

    m_pRefreshTimer = new QTimer(this);
    connect(m_pChartView, &CMultiChartView::SignalMoveLeft, this, &CMultiTimeSlider::MoveLeft);
    connect(m_pChartView, &CMultiChartView::SignalMoveRight, this, &CMultiTimeSlider::MoveRight);
    connect(m_pChartView, &CMultiChartView::SignalDelayRelease, this, &CMultiTimeSlider::OnSlotReleaseMove);
    connect(m_pChartView, &CMultiChartView::SignalZoomOut, this, &CMultiTimeSlider::OnSlotZoomOut);
    connect(m_pChartView, &CMultiChartView::SignalZoomIn, this, &CMultiTimeSlider::OnSlotZoomIn);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &CMultiTimeSlider::OnUpdateTimeSlider);

    m_pChartView->XAxis().SetMinMax(0, 86400);
    m_pChartView->YAxis().SetInverted(false);
    m_pChartView->YAxis().SetMinMax(0, 124);
    LoadChartView();
    const QDate today = QDate::currentDate();
    SetTimeRange(today, today);
    ShowZoomByType(9);
}

CMultiTimeSlider::~CMultiTimeSlider()
{
    // The chart view is a child widget, which Qt deletes only after this body has run, so
    // m_pChartView is still usable here.
    Clear();
}

void CMultiTimeSlider::LoadChartView()
{
    // The row series go in first so that a series' index equals its row; RowSeries relies on this
    // for both its lookup and its cast.
    for (int row = 0; row < kRows; ++row) {
        auto* series = new CTimeRectSeries;
        series->SetRowMapping(true);
        m_pChartView->AddSeries(series);
    }
    auto* background = new CBackGroundSeries;
    for (int line = 0; line <= kRows; ++line)
        background->AddXY(0, 28 + 24 * line);
    m_pChartView->AddSeries(background);
    auto* axis = new CAxisSeries;
    axis->SetTickBase(44);
    axis->SetLabelTop(10);
    m_pChartView->AddSeries(axis);
    auto* text = new CMouseTextSeries;
    text->SetTextColor(Qt::red);
    m_pChartView->AddSeries(text);
    auto* images = new CImageSeries;
    const QPixmap menu(QStringLiteral(":images/public/Timeslider/Menu.png"));
    for (int row = 0; row < kRows; ++row)
        images->AddPixmap(80, 35 + 24 * row, menu);
    m_pChartView->AddSeries(images);
}

CTimeRectSeries* CMultiTimeSlider::RowSeries(int row) const
{
    if (row < 0 || row >= kRows)
        return nullptr;
    return static_cast<CTimeRectSeries*>(m_pChartView->GetSeries(row));
}

CMouseTextSeries* CMultiTimeSlider::MouseTextSeries() const
{
    return static_cast<CMouseTextSeries*>(m_pChartView->GetSeries(CChartSeries::MouseText));
}

CImageSeries* CMultiTimeSlider::Images() const
{
    return static_cast<CImageSeries*>(m_pChartView->GetSeries(CChartSeries::Image));
}

QPoint CMultiTimeSlider::ToView(const QPoint& point) const
{
    return m_pChartView->mapFrom(this, point);
}

void CMultiTimeSlider::Post(int type)
{
    m_pChartView->PostRepaint(type);
}

void CMultiTimeSlider::RepaintTimeSlider()
{
    Post(kRedraw);
}

void CMultiTimeSlider::RestoreCursor()
{
    if (m_pChartView->testAttribute(Qt::WA_UnderMouse) && m_pChartView->cursor().shape() == Qt::OpenHandCursor)
        m_pChartView->unsetCursor();
}

// Pop-ups are appended in row order, since a pop-up's place in m_filterPopups is the row it
// filters. FilterPopup answers null for a row without one.
void CMultiTimeSlider::SetTimeSliderCount(int count)
{
    m_pChartView->SetChartCount(count);
    for (int i = 0; i < count; ++i) {
        auto* popup = new CTimeSliderFilterPopup(this);
        connect(popup, &CTimeSliderFilterPopup::SignalFilter, this, &CMultiTimeSlider::OnTriggered);
        m_filterPopups.append(popup);
    }
}

void CMultiTimeSlider::SetChartNames(const QStringList& names)
{
    m_pChartView->SetChartNames(names);
    if (auto* background = static_cast<CBackGroundSeries*>(m_pChartView->GetSeries(CChartSeries::BackGround)))
        background->SetChartNames(names);
}

// The same days again return early and leave the visible window where it is. New days move the
// origin and centre the window 43200 seconds after it. X values already handed to the series count
// from the old origin and are not converted here, so periods must be cleared and added again.
void CMultiTimeSlider::SetTimeRange(const QDate& from, const QDate& to)
{
    if (!m_window.SetRange(from, to))
        return;
    if (auto* axis = static_cast<CAxisSeries*>(m_pChartView->GetSeries(CChartSeries::Axis)))
        axis->SetOrigin(m_window.Origin());
    OnPlayTime(m_window.Origin().addSecs(CTimeBarWindow::kMargin));
}

void CMultiTimeSlider::OnPlayTime(const QDateTime& time)
{
    if (m_bMoving || !time.isValid())
        return;
    // Bounded before the cast, which would otherwise wrap: a time before 1970 becomes 0, and the
    // other overload then clamps it to the start of the shown days.
    OnPlayTime(unsigned(qBound<qint64>(0, time.toSecsSinceEpoch(), 0xFFFFFFFFLL)));
}

void CMultiTimeSlider::OnPlayTime(unsigned int secs)
{
    if (m_bMoving)
        return;
    const qint64 clamped = m_window.Clamp(secs);
    m_window.CentreOn(m_pChartView->XAxis(), clamped);
    m_pChartView->SetMidText(CTimeBarWindow::CaptionText(clamped));
    RepaintTimeSlider();
}

// The row must be valid, because the series is used unchecked; both AddTime overloads test it
// first. Periods outside the shown days are skipped, and a pair without its own brush gets the
// fallback.
void CMultiTimeSlider::AddRow(const QList<CDateTimePair>& periods, int row)
{
    CTimeRectSeries* series = RowSeries(row);
    const QBrush fallback(QColor(113, 160, 250));
    for (const CDateTimePair& pair : periods) {
        int x1 = 0;
        int x2 = 0;
        if (!m_window.Place(pair.m_begin, pair.m_end, x1, x2))
            continue;
        series->AddPoint(QPoint(x1, RowTop(row)), QPoint(x2, RowTop(row) + 12), CTimeBarWindow::Brush(pair, fallback),
                         CTimeBarWindow::Level(pair));
    }
}

void CMultiTimeSlider::AddTime(QList<CDateTimePair>& periods, int row)
{
    if (!RowSeries(row))
        return;
    AddRow(periods, row);
    RepaintTimeSlider();
}

void CMultiTimeSlider::AddTime(QMap<unsigned int, QList<CDateTimePair>>& periods)
{
    for (auto it = periods.cbegin(); it != periods.cend(); ++it) {
        if (it.key() >= unsigned(kRows))
            return;
        AddRow(it.value(), int(it.key()));
    }
    RepaintTimeSlider();
}

void CMultiTimeSlider::ClearTime(int row)
{
    if (CTimeRectSeries* series = RowSeries(row)) {
        series->Clear();
        RepaintTimeSlider();
    }
}

void CMultiTimeSlider::RemoveTimeByTimeLevel(qZelvio::TimeLevel level, int row)
{
    if (CTimeRectSeries* series = RowSeries(row)) {
        series->RemoveByTimeLevel(level);
        RepaintTimeSlider();
    }
}

// Posts no repaint, unlike ClearTime; the caller does that after its other changes, as Reset does.
void CMultiTimeSlider::ClearAllTimeRectSeries()
{
    for (int row = 0; row < kRows; ++row)
        RowSeries(row)->Clear();
}

void CMultiTimeSlider::AddTimeLevel(int row, const QIcon& icon, const QString& text, int level)
{
    if (CTimeSliderFilterPopup* popup = FilterPopup(row))
        popup->AddFilter(icon, text, level);
}

void CMultiTimeSlider::ClearTimeLevel(int row)
{
    if (CTimeSliderFilterPopup* popup = FilterPopup(row))
        popup->ClearFilter();
}

void CMultiTimeSlider::SetTimeLevels(int row, const QList<CTimeSliderFilterPopup::Filter>& levels)
{
    if (CTimeSliderFilterPopup* popup = FilterPopup(row))
        popup->SetFilters(levels);
}

void CMultiTimeSlider::ClearAllTimeLevel()
{
    for (int row = 0; row < kRows; ++row) {
        if (CTimeSliderFilterPopup* popup = FilterPopup(row))
            popup->ClearFilter();
    }
}

void CMultiTimeSlider::Reset()
{
    ClearAllTimeRectSeries();
    const QDate today = QDate::currentDate();
    SetTimeRange(today, today);
    m_nZoomType = 9;
    ShowZoomByType(9);
    RepaintTimeSlider();
}

void CMultiTimeSlider::Clear()
{
    for (int i = 0; i < m_pChartView->SeriesCount(); ++i)
        m_pChartView->GetSeries(i)->Clear();
}

void CMultiTimeSlider::ShowZoomByType(int type)
{
    SetMinMaxBySpan(CTimeBarWindow::WindowWidth(type));
    if (auto* axis = static_cast<CAxisSeries*>(m_pChartView->GetSeries(CChartSeries::Axis)))
        axis->SetInterval(CTimeBarWindow::TickInterval(type));
    RepaintTimeSlider();
}

void CMultiTimeSlider::SetMinMaxBySpan(double width)
{
    m_window.SetMinMaxBySpan(m_pChartView->XAxis(), width);
}

// Raises the zoom type, which narrows the window: from 9 to 10 it shrinks from 86400 to 43200
// seconds, and it stops at 13 with 3600. OnSlotZoomIn goes the other way and stops at 9, where the
// window is already at its widest.
void CMultiTimeSlider::OnSlotZoomOut()
{
    if (m_nZoomType == 13)
        return;
    ShowZoomByType(++m_nZoomType);
}

void CMultiTimeSlider::OnSlotZoomIn()
{
    if (m_nZoomType < 10)
        return;
    ShowZoomByType(--m_nZoomType);
}

void CMultiTimeSlider::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() > 0)
        OnSlotZoomIn();
    else
        OnSlotZoomOut();
}

// m_bMoving holds off OnPlayTime until SignalDelayRelease or a mouse release clears it; otherwise
// the next play time would centre the window again. A step is one tick interval, 7200 seconds at
// type 9.
void CMultiTimeSlider::MoveLeft()
{
    m_bMoving = true;
    m_window.StepLeft(m_pChartView->XAxis(), GetOneStepSpan(m_nZoomType));
    m_pChartView->SetMidText(m_window.CentreText(m_pChartView->XAxis()));
    RepaintTimeSlider();
}

void CMultiTimeSlider::MoveRight()
{
    m_bMoving = true;
    m_window.StepRight(m_pChartView->XAxis(), GetOneStepSpan(m_nZoomType));
    m_pChartView->SetMidText(m_window.CentreText(m_pChartView->XAxis()));
    RepaintTimeSlider();
}

// The sender's place in the pop-up list is the row. Without a pop-up as sender the cast gives
// null, indexOf gives -1 and RowSeries answers null, so nothing happens.
void CMultiTimeSlider::OnTriggered(const QList<int>& levels)
{
    const int row = int(m_filterPopups.indexOf(qobject_cast<CTimeSliderFilterPopup*>(sender())));
    if (CTimeRectSeries* series = RowSeries(row)) {
        series->SetShowLevel(levels);
        RepaintTimeSlider();
    }
}

void CMultiTimeSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = ToView(event->position().toPoint());
    int row = -1;
    // Menu icons are tested before the plot, and a hit ends the press even when the row has no
    // filters, so a click on an icon doesn't start a drag.
    if (Images()->IsPointAt(at, row)) {
        CTimeSliderFilterPopup* popup = FilterPopup(row);
        if (popup && !popup->IsEmpty())
            popup->Open(QRect(event->globalPosition().toPoint(), QSize(2, 2)));
        return;
    }
    const QRect plot = m_pChartView->GetPlotRect();
    if (!plot.contains(at))
        return;
    m_bMoving = true;
    if (m_pChartView->testAttribute(Qt::WA_UnderMouse))
        m_pChartView->setCursor(Qt::OpenHandCursor);
    m_dPressMin = m_pChartView->XAxis().Minimum();
    m_dPressMax = m_pChartView->XAxis().Maximum();
    // QRect::right() is left + width - 1, hence the + 1. In a plot 1000 pixels wide showing 86400
    // seconds, a press 250 pixels from the left gives 21600.
    m_nPressOffset = int((at.x() - plot.left()) * (m_dPressMax - m_dPressMin) / (plot.right() - plot.left() + 1));
}

void CMultiTimeSlider::mouseMoveEvent(QMouseEvent* event)
{
    m_mousePos = event->position().toPoint();
    if (!m_bMoving) {
        OnUpdateTimeSlider();
        return;
    }
    // The open hand tells a drag from a step by MoveLeft or MoveRight, which also set m_bMoving
    // but leave the cursor alone.
    if (m_pChartView->cursor().shape() == Qt::OpenHandCursor && m_pChartView->PlotWidth() > 0) {
        CChartAxis& axis = m_pChartView->XAxis();
        // Seconds the mouse has moved since the press. After a press at 21600, a move to pixel 300
        // gives 25920 - 21600 = 4320; a positive value shifts the window towards earlier times.
        const int d = int((ToView(m_mousePos).x() - m_pChartView->GetPlotRect().left())
                              * (axis.Maximum() - axis.Minimum()) / m_pChartView->PlotWidth()
                          - m_nPressOffset);
        m_window.Drag(axis, m_dPressMin, m_dPressMax, d);
        m_pChartView->SetMidText(m_window.CentreText(axis));
    }
    RepaintTimeSlider();
}

void CMultiTimeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the early return, so playback moves the window again even after a release
    // outside the plot.
    m_bMoving = false;
    const QPoint at = ToView(event->position().toPoint());
    const QRect plot = m_pChartView->GetPlotRect();
    if (event->button() != Qt::LeftButton || !plot.contains(at) || m_pChartView->PlotWidth() <= 0)
        return;
    RestoreCursor();
    if (CMouseTextSeries* text = MouseTextSeries())
        text->Clear();
    const CChartAxis& axis = m_pChartView->XAxis();
    // Turns the pixel into a time: with 21600 to 64800 visible on 1000 pixels, pixel 500 is 21600
    // + 21600 = 43200 seconds after the origin.
    const time_t t = time_t(m_window.OriginSecs()
                            + qint64((axis.Maximum() - axis.Minimum()) * (at.x() - plot.left()) / m_pChartView->PlotWidth()
                                     + axis.Minimum()));
    for (int row = 0; row < kRows; ++row) {
        if (RowSeries(row)->IsClickSeries(QPoint(at.x(), at.y() - 3)))
            emit MouseClick(row, t);
    }
}

// The refresh timer runs this too, with the last stored mouse position: when playback moves the
// window, the time under a resting mouse changes without a move event.
void CMultiTimeSlider::OnUpdateTimeSlider()
{
    CMouseTextSeries* text = MouseTextSeries();
    const QPoint at = ToView(m_mousePos);
    const QRect plot = m_pChartView->GetPlotRect();
    if (plot.contains(at) && m_pChartView->PlotWidth() > 0) {
        const CChartAxis& axis = m_pChartView->XAxis();
        const double v =
            (at.x() - plot.left()) * (axis.Maximum() - axis.Minimum()) / m_pChartView->PlotWidth() + axis.Minimum();
        text->SetText(m_window.ClockText(v), v);
    } else {
        text->Clear();
    }
    Post(kMouseTextRedraw);
}

void CMultiTimeSlider::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    emit MouseEnter();
    m_pRefreshTimer->start(5000);
}

void CMultiTimeSlider::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    MouseTextSeries()->Clear();
    // Left running, the timer could put the time text back at the last mouse position.
    m_pRefreshTimer->stop();
    emit MouseLeave();
    RestoreCursor();
    RepaintTimeSlider();
}
