/*
 * Does the time arithmetic for the bars: SetRange fixes the origin, the shown days and the axis
 * limits, and the other methods place periods or move the window from these values. The axis is
 * passed in and holds the visible window itself, so the moving methods are const. SetRange has to
 * come first, since clamping and placing depend on the range.
 */
#include "CTimeBarWindow.h"

#include "CChartAxis.h"
#include "Event/CDateTimePair.h"
#include "Public/DateTimeText.h"

#include <algorithm>

bool CTimeBarWindow::SetRange(const QDate& from, const QDate& to)
{
    const QDateTime begin(from, QTime(0, 0), Qt::LocalTime);
    // The end is the midnight after the last day, so one ordinary day spans 86400 seconds and
    // gives limits of -43200 and 129600.
    const QDateTime end(to.addDays(1), QTime(0, 0), Qt::LocalTime);
    if (m_rangeBegin == begin && m_rangeEnd == end)
        return false;
    m_origin = begin;
    m_rangeBegin = begin;
    m_rangeEnd = end;
    m_rangeBeginMs = begin.toMSecsSinceEpoch();
    m_rangeEndMs = end.toMSecsSinceEpoch();
    m_nMinLimit = -kMargin - int(m_rangeBegin.secsTo(m_origin));
    m_nMaxLimit = int(m_origin.secsTo(m_rangeEnd)) + kMargin;
    return true;
}

int CTimeBarWindow::TickInterval(int zoomType)
{
    switch (zoomType) {
    case 7: return 43200;
    case 8: return 21600;
    case 9: return 7200;
    case 10: return 3600;
    case 11: return 1800;
    case 12: return 600;
    case 13: return 300;
    // OneStepSpan turns this -1 into 0, so an unknown type makes no step.
    default: return -1;
    }
}

int CTimeBarWindow::WindowWidth(int zoomType)
{
    switch (zoomType) {
    case 10: return 43200;
    case 11: return 21600;
    case 12: return 7200;
    case 13: return 3600;
    default: return 86400;
    }
}

void CTimeBarWindow::SetMinMaxBySpan(CChartAxis& axis, double width) const
{
    const double c = (axis.Minimum() + axis.Maximum()) / 2;
    double minimum = c - width / 2;
    // Widening near a limit shifts the window instead of cutting it: -43200 to -39600 widened to
    // 86400 would start at -84600, so it becomes -43200 to 43200.
    if (minimum < m_nMinLimit)
        minimum = m_nMinLimit;
    else if (c + width / 2 > m_nMaxLimit)
        minimum = m_nMaxLimit - width;
    axis.SetMinMax(minimum, minimum + width);
}

qint64 CTimeBarWindow::Clamp(qint64 secs) const
{
    // std::clamp needs the range's begin to be no later than its end.
    return std::clamp(secs, m_rangeBegin.toSecsSinceEpoch(), m_rangeEnd.toSecsSinceEpoch());
}

void CTimeBarWindow::CentreOn(CChartAxis& axis, qint64 secs) const
{
    // No limit check is needed for a clamped time: half of the widest window, 43200, equals
    // kMargin.
    const double width = axis.Maximum() - axis.Minimum();
    const double at = double(secs - OriginSecs());
    axis.SetMinMax(at - width / 2, at + width / 2);
}

void CTimeBarWindow::StepLeft(CChartAxis& axis, int step) const
{
    const double width = axis.Maximum() - axis.Minimum();
    // Only the minimum is limited and the width is added back, so the zoom is kept. From 0 to
    // 86400, six steps of 7200 reach -43200 and further ones change nothing.
    const double minimum = std::max(axis.Minimum() - step, double(m_nMinLimit));
    axis.SetMinMax(minimum, minimum + width);
}

void CTimeBarWindow::StepRight(CChartAxis& axis, int step) const
{
    const double width = axis.Maximum() - axis.Minimum();
    const double maximum = std::min(axis.Maximum() + step, double(m_nMaxLimit));
    axis.SetMinMax(maximum - width, maximum);
}

// Works from the window at the press, not the current one, so repeated moves don't add up.
void CTimeBarWindow::Drag(CChartAxis& axis, double min0, double max0, int d) const
{
    if (d >= 0) {
        if (min0 - d >= m_nMinLimit)
            axis.SetMinMax(min0 - d, max0 - d);
        else
            axis.SetMinMax(m_nMinLimit, m_nMinLimit + max0 - min0);
        return;
    }
    // With the origin at the range's begin this equals m_nMaxLimit, 129600 for one day. A window
    // of 0 to 86400 dragged by -50000 would end at 136400, so it stops at 43200 to 129600.
    const double r = m_nMaxLimit - m_nMinLimit - kMargin;
    if (max0 - d <= r)
        axis.SetMinMax(min0 - d, max0 - d);
    else
        axis.SetMinMax(r - (max0 - min0), r);
}

QString CTimeBarWindow::CaptionText(qint64 secs)
{
    return qZelvio::LocalDateTimeText(secs);
}

QString CTimeBarWindow::CentreText(const CChartAxis& axis) const
{
    return CaptionText(OriginSecs() + qint64((axis.Minimum() + axis.Maximum()) / 2));
}

QString CTimeBarWindow::ClockText(double v) const
{
    if (!m_origin.isValid())
        return m_origin.addSecs(qint64(v)).time().toString(QStringLiteral("hh:mm:ss"));
    return CDateTimePair::Local(OriginSecs() + qint64(v)).time().toString(QStringLiteral("hh:mm:ss"));
}

bool CTimeBarWindow::Place(const QDateTime& begin, const QDateTime& end, int& x1, int& x2) const
{
    if (!begin.isValid() || !end.isValid())
        return false;
    // As QDateTime's own comparisons and secsTo, on instants.
    const qint64 first = begin.toMSecsSinceEpoch();
    const qint64 last = end.toMSecsSinceEpoch();
    if (last < m_rangeBeginMs || first > m_rangeEndMs)
        return false;
    const qint64 from = std::max(first, m_rangeBeginMs);
    const qint64 to = std::min(last, m_rangeEndMs);
    // kMargin cancels the one inside m_nMinLimit, leaving seconds from the origin. A period from
    // 22:00 the day before to 02:00 is cut to 0 and 7200.
    x1 = m_nMinLimit + int((from - m_rangeBeginMs) / 1000) + kMargin;
    x2 = x1 + int((to - from) / 1000);
    return true;
}

int CTimeBarWindow::Level(const CDateTimePair& pair)
{
    return pair.GetData(CDateTimePair::kLevelRole).toInt();
}

QBrush CTimeBarWindow::Brush(const CDateTimePair& pair, const QBrush& fallback)
{
    const QVariant value = pair.GetData(CDateTimePair::kBrushRole);
    return value.isValid() ? qvariant_cast<QBrush>(value) : fallback;
}
