#include "CTimeRectSeries.h"

#include "CChartAxis.h"

#include <QPainter>

void CTimeRectSeries::AddPoint(const QPoint& start, const QPoint& end, const QBrush& brush, int level)
{
    m_periods[level].append(RecordData{ start, end, brush, level });
}

void CTimeRectSeries::RemoveByTimeLevel(int level)
{
    m_periods.remove(level);
}

int CTimeRectSeries::PeriodCount() const
{
    int count = 0;
    for (const QVector<RecordData>& group : m_periods)
        count += int(group.size());
    return count;
}

void CTimeRectSeries::Clear()
{
    m_periods.clear();
    m_showLevels = { -1 };
}

bool CTimeRectSeries::IsClickSeries(QPoint point) const
{
    int y = point.y();
    if (m_bRowMapping && m_pYAxis)
        y = CalcYPosValue(y + m_pYAxis->Minimum());
    return m_nTop <= y && y <= m_nBottom;
}

void CTimeRectSeries::Draw(QPainter* painter)
{
    m_nTop = -1;
    m_nBottom = -1;
    const bool all = m_showLevels.contains(-1);
    for (auto group = m_periods.cbegin(); group != m_periods.cend(); ++group) {
        if (!all && !m_showLevels.contains(group.key()))
            continue;
        for (const RecordData& period : group.value()) {
            int x1 = 0;
            int width = 0;
            if (!HorizontalExtent(period.startPoint.x(), period.endPoint.x(), x1, width))
                continue;
            int top = period.startPoint.y();
            if (m_bRowMapping) {
                top = CalcYPosValue(period.startPoint.y());
                m_nTop = top;
                m_nBottom = CalcYPosValue(period.endPoint.y());
            } else {
                m_nTop = period.startPoint.y();
                m_nBottom = period.endPoint.y();
            }
            painter->fillRect(QRect(x1, top, width, period.endPoint.y() - period.startPoint.y()), period.brush);
        }
    }
}
