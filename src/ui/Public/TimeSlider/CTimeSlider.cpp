#include "CTimeSlider.h"

#include "CAxisSeries.h"
#include "CChartView.h"
#include "CGrooveSeries.h"
#include "CMouseTextSeries.h"
#include "CTimeRectSeries.h"
#include "Event/CDateTimePair.h"
#include "Event/CUpdateEvent.h"
#include "Event/PostEvent.h"
#include "Public/DateTimeText.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>

#include <utility>

CTimeSlider::CTimeSlider(QWidget* parent) : QFrame(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pChartView = new CChartView(this);
    layout->addWidget(m_pChartView, 0, 0);
    m_pChartView->installEventFilter(this);

    m_pRefreshTimer = new QTimer(this);
    connect(m_pChartView, &CChartView::SignalMoveLeft, this, &CTimeSlider::MoveLeft);
    connect(m_pChartView, &CChartView::SignalMoveRight, this, &CTimeSlider::MoveRight);
    connect(m_pChartView, &CChartView::SignalDelayRelease, this, &CTimeSlider::OnSlotReleaseMove);
    connect(m_pChartView, &CChartView::SignalZoomOut, this, &CTimeSlider::OnSlotZoomOut);
    connect(m_pChartView, &CChartView::SignalZoomIn, this, &CTimeSlider::OnSlotZoomIn);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &CTimeSlider::OnUpdateTimeSlider);

    m_pChartView->XAxis().SetMinMax(0, 86400);
    LoadChartView();
    const QDate today = QDate::currentDate();
    SetTimeRange(today, today);
    ShowZoomByType(7);
}

CTimeSlider::~CTimeSlider()
{
    Clear();
    m_leaveTimer.stop();
}

void CTimeSlider::LoadChartView()
{
    auto* groove = new CGrooveSeries;
    groove->AddXY(0, 26);
    m_pChartView->AddSeries(groove);
    m_pChartView->AddSeries(new CTimeRectSeries);
    auto* axis = new CAxisSeries;
    axis->SetAxisColor(QColor(150, 150, 150));
    axis->SetTickColor(QColor(150, 150, 150));
    m_pChartView->AddSeries(axis);
    auto* text = new CMouseTextSeries;
    text->SetTextColor(Qt::white);
    m_pChartView->AddSeries(text);
}

CTimeRectSeries* CTimeSlider::Periods() const
{
    return static_cast<CTimeRectSeries*>(m_pChartView->GetSeries(1));
}

CAxisSeries* CTimeSlider::AxisSeries() const
{
    return static_cast<CAxisSeries*>(m_pChartView->GetSeries(CChartSeries::Axis));
}

CMouseTextSeries* CTimeSlider::MouseTextSeries() const
{
    return static_cast<CMouseTextSeries*>(m_pChartView->GetSeries(CChartSeries::MouseText));
}

QPoint CTimeSlider::ToView(const QPoint& point) const
{
    return m_pChartView->mapFrom(this, point);
}

void CTimeSlider::Post(int type)
{
    m_pChartView->PostRepaint(type);
}

void CTimeSlider::RepaintTimeSlider()
{
    Post(kRedraw);
}

void CTimeSlider::RestoreCursor()
{
    if (m_pChartView->testAttribute(Qt::WA_UnderMouse) && m_pChartView->cursor().shape() == Qt::OpenHandCursor)
        m_pChartView->unsetCursor();
}

void CTimeSlider::SetTimeRange(const QDate& from, const QDate& to)
{
    if (!m_window.SetRange(from, to))
        return;
    if (CAxisSeries* axis = AxisSeries())
        axis->SetOrigin(m_window.Origin());
    OnPlayTime(m_window.Origin().addSecs(CTimeBarWindow::kMargin));
}

void CTimeSlider::OnPlayTime(const QDateTime& time)
{
    if (m_bMoving || m_bMenuOpen || !time.isValid())
        return;
    m_pChartView->SetMidText(qZelvio::DateTimeText(time.toLocalTime()));
    m_window.CentreOn(m_pChartView->XAxis(), m_window.Clamp(time.toSecsSinceEpoch()));
    RepaintTimeSlider();
}

void CTimeSlider::OnPlayTime(unsigned int secs)
{
    if (m_bMoving || m_bMenuOpen)
        return;
    const qint64 clamped = m_window.Clamp(secs);
    m_window.CentreOn(m_pChartView->XAxis(), clamped);
    m_pChartView->SetMidText(CTimeBarWindow::CaptionText(clamped));
    RepaintTimeSlider();
}

void CTimeSlider::ShowZoomByType(int type)
{
    SetMinMaxBySpan(CTimeBarWindow::WindowWidth(type));
    if (CAxisSeries* axis = AxisSeries())
        axis->SetInterval(CTimeBarWindow::TickInterval(type));
    RepaintTimeSlider();
}

void CTimeSlider::SetMinMaxBySpan(double width)
{
    m_window.SetMinMaxBySpan(m_pChartView->XAxis(), width);
}

void CTimeSlider::OnSlotZoomOut()
{
    if (m_nZoomType == 13)
        return;
    ShowZoomByType(++m_nZoomType);
}

void CTimeSlider::OnSlotZoomIn()
{
    if (m_nZoomType < 10)
        return;
    ShowZoomByType(--m_nZoomType);
}

void CTimeSlider::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() > 0)
        OnSlotZoomIn();
    else
        OnSlotZoomOut();
}

void CTimeSlider::ShowNormalSize()
{
    m_pChartView->ShowNormalSize();
    if (CAxisSeries* axis = AxisSeries())
        axis->SetStairs(true);
    ShowZoomByType(7);
}

void CTimeSlider::ShowMaxsize()
{
    m_pChartView->ShowMaxsize();
    if (CAxisSeries* axis = AxisSeries())
        axis->SetStairs(false);
    if (m_nZoomType < 9)
        m_nZoomType = 9;
    ShowZoomByType(m_nZoomType);
}

void CTimeSlider::MoveLeft()
{
    m_bMoving = true;
    m_window.StepLeft(m_pChartView->XAxis(), GetOneStepSpan(m_nZoomType));
    m_pChartView->SetMidText(m_window.CentreText(m_pChartView->XAxis()));
    RepaintTimeSlider();
}

void CTimeSlider::MoveRight()
{
    m_bMoving = true;
    m_window.StepRight(m_pChartView->XAxis(), GetOneStepSpan(m_nZoomType));
    m_pChartView->SetMidText(m_window.CentreText(m_pChartView->XAxis()));
    RepaintTimeSlider();
}

void CTimeSlider::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = ToView(event->position().toPoint());
    const QRect plot = m_pChartView->GetPlotRect();
    if (event->button() != Qt::LeftButton || !plot.contains(at))
        return;
    m_bMoving = true;
    m_bPressed = true;
    if (m_pChartView->testAttribute(Qt::WA_UnderMouse))
        m_pChartView->setCursor(Qt::OpenHandCursor);
    CChartAxis& axis = m_pChartView->XAxis();
    m_dPressMin = axis.Minimum();
    m_dPressMax = axis.Maximum();
    m_nPressOffset = int((at.x() - plot.left()) * (m_dPressMax - m_dPressMin) / (plot.right() - plot.left() + 1));
}

void CTimeSlider::mouseMoveEvent(QMouseEvent* event)
{
    m_mousePos = event->position().toPoint();
    if (!m_bMoving) {
        OnUpdateTimeSlider();
        return;
    }
    if (m_pChartView->cursor().shape() == Qt::OpenHandCursor && m_pChartView->PlotWidth() > 0) {
        CChartAxis& axis = m_pChartView->XAxis();
        const QPoint at = ToView(m_mousePos);
        const int d = int((at.x() - m_pChartView->GetPlotRect().left()) * (axis.Maximum() - axis.Minimum())
                              / m_pChartView->PlotWidth()
                          - m_nPressOffset);
        m_window.Drag(axis, m_dPressMin, m_dPressMax, d);
        m_pChartView->SetMidText(m_window.CentreText(axis));
    }
    RepaintTimeSlider();
}

void CTimeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    m_bMoving = false;
    if (event->button() != Qt::LeftButton)
        return;
    const bool pressed = std::exchange(m_bPressed, false);
    RestoreCursor();
    if (CMouseTextSeries* text = MouseTextSeries())
        text->Clear();
    if (!pressed)
        return;
    const CChartAxis& axis = m_pChartView->XAxis();
    const qint64 origin = m_window.OriginSecs();
    if (axis.Minimum() != m_dPressMin) {
        emit MouseClick(time_t(qint64((axis.Minimum() + axis.Maximum()) * 0.5) + origin));
        return;
    }
    const QPoint at = ToView(event->position().toPoint());
    const int plotWidth = m_pChartView->PlotWidth();
    if (at.y() < 30 || at.y() > 38 || plotWidth <= 0)
        return;
    const double span = m_dPressMax - m_dPressMin;
    const time_t t = time_t(qint64((at.x() - m_pChartView->GetPlotRect().left()) * span / plotWidth + m_dPressMin) + origin);
    emit MouseClick(t);
    emit MouseClick(t, time_t(qint64(span / plotWidth + double(t))));
}

void CTimeSlider::OnUpdateTimeSlider()
{
    CMouseTextSeries* text = MouseTextSeries();
    if (!text)
        return;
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

bool CTimeSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pChartView) {
        if (event->type() == QEvent::Leave) {
            if (CMouseTextSeries* text = MouseTextSeries())
                text->Clear();
            m_pRefreshTimer->stop();
            m_leaveTimer.start(m_nLeaveDelayMs, this);
            RestoreCursor();
            RepaintTimeSlider();
        } else if (event->type() == QEvent::Enter) {
            if (m_leaveTimer.isActive())
                m_leaveTimer.stop();
            else
                emit MouseEnter();
            m_pRefreshTimer->start(5000);
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CTimeSlider::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_leaveTimer.timerId()) {
        QFrame::timerEvent(event);
        return;
    }
    if (m_bMenuOpen)
        return;
    m_leaveTimer.stop();
    emit MouseLeave();
}

void CTimeSlider::AddTime(QList<CDateTimePair>& periods)
{
    if (periods.isEmpty())
        return;
    QDateTime latest;
    for (const CDateTimePair& pair : periods) {
        if (pair.m_end.isValid() && (!latest.isValid() || pair.m_end > latest))
            latest = pair.m_end;
    }
    ExtendRangeTo(latest);
    CTimeRectSeries* series = Periods();
    const QBrush fallback(QColor(131, 131, 131));
    for (const CDateTimePair& pair : periods) {
        int x1 = 0;
        int x2 = 0;
        if (!m_window.Place(pair.m_begin, pair.m_end, x1, x2))
            continue;
        series->AddPoint(QPoint(x1, 29), QPoint(x2, 36), CTimeBarWindow::Brush(pair, fallback),
                         CTimeBarWindow::Level(pair));
    }
    RepaintTimeSlider();
}

void CTimeSlider::ExtendRangeTo(const QDateTime& end)
{
    if (!end.isValid() || end <= m_window.RangeEnd())
        return;
    // The first day stays, and with it the origin every period is placed from.
    const QDate lastDay = end.addMSecs(-1).toLocalTime().date();
    if (m_window.SetRange(m_window.RangeBegin().date(), lastDay)) {
        if (CAxisSeries* axis = AxisSeries())
            axis->SetOrigin(m_window.Origin());
    }
}

void CTimeSlider::AddTime(const QDateTime& begin, const QDateTime& end, const QBrush& brush, int level)
{
    int x1 = 0;
    int x2 = 0;
    if (!m_window.Place(begin, end, x1, x2))
        return;
    Periods()->AddPoint(QPoint(x1, 29), QPoint(x2, 36), brush, level);
    RepaintTimeSlider();
}

void CTimeSlider::Reset()
{
    Periods()->Clear();
    RepaintTimeSlider();
}

void CTimeSlider::SetCameraName(const QString& name)
{
    m_pChartView->SetCameraName(name);
}

void CTimeSlider::Clear()
{
    for (int i = 0; i < m_pChartView->SeriesCount(); ++i)
        m_pChartView->GetSeries(i)->Clear();
}
