/*
 * Keeps user tags and paints them; Draw records where it put each icon, keyed by the tag's start,
 * and IsClickTag answers from that record, so clicks match the last painting.
 */
#include "CTagSeries.h"

#include <QPainter>

CTagSeries::CTagSeries(const QPixmap& icon) : m_icon(icon) {}

void CTagSeries::AddPoint(const QPoint& start, const QPoint& end, const QString& name)
{
    m_tags.append(RecordData{ start, end, name });
}

QString CTagSeries::GetTagName(int start) const
{
    for (const RecordData& tag : m_tags) {
        if (tag.startPoint.x() == start)
            return tag.name;
    }
    return QString();
}

void CTagSeries::DelTag(int start)
{
    // Only the first tag with this start goes, and its icon rectangle stays until the next Draw,
    // so a repaint should follow.
    for (qsizetype i = 0; i < m_tags.size(); ++i) {
        if (m_tags.at(i).startPoint.x() == start) {
            m_tags.removeAt(i);
            return;
        }
    }
}

bool CTagSeries::IsClickTag(const QPoint& point, int& start) const
{
    for (auto it = m_iconRects.cbegin(); it != m_iconRects.cend(); ++it) {
        if (it.value().contains(point)) {
            start = it.key();
            return true;
        }
    }
    return false;
}

void CTagSeries::Clear()
{
    m_tags.clear();
    m_iconRects.clear();
    CChartSeries::Clear();
}

void CTagSeries::Draw(QPainter* painter)
{
    m_iconRects.clear();
    int lastIconRight = -1;
    for (const RecordData& tag : m_tags) {
        int x1 = 0;
        int width = 0;
        if (!HorizontalExtent(tag.startPoint.x(), tag.endPoint.x(), x1, width))
            continue;
        const int top = tag.startPoint.y();
        painter->fillRect(QRect(x1, top, width, tag.endPoint.y() - top), m_barBrush);
        // An icon at pixel 100 sets the mark to 116: a tag at 116 gets only its bar and can't be
        // clicked, one at 117 gets an icon. Starting at -1 allows pixel 0.
        if (x1 > lastIconRight) {
            painter->drawPixmap(x1, top - 20, m_icon);
            m_iconRects.insert(tag.startPoint.x(), QRect(x1, top - 20, 18, 18));
            lastIconRight = x1 + 16;
        }
    }
}
