#pragma once

#include "CChartSeries.h"

#include <QBrush>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QVector>

// Recorded periods as filled rectangles, grouped by time level, with a filter
// of the levels shown. X values are seconds; the rectangles' vertical
// coordinates are pixel rows, or Y-axis values with row mapping on.
class CTimeRectSeries : public CChartSeries {
public:
    struct RecordData {
        QPoint startPoint;
        QPoint endPoint;
        QBrush brush;
        int timeLevel = 0;
    };

    void SetRowMapping(bool on) { m_bRowMapping = on; }
    bool RowMapping() const { return m_bRowMapping; }

    void AddPoint(const QPoint& start, const QPoint& end, const QBrush& brush, int level);
    void RemoveByTimeLevel(int level);
    // A list holding -1 shows every level.
    void SetShowLevel(const QList<int>& levels) { m_showLevels = levels; }
    QList<int> ShowLevel() const { return m_showLevels; }
    int PeriodCount() const;

    // Removes the periods and shows every level again; the points stay.
    void Clear() override;
    // Whether the point's row lies on the row of the rectangles last drawn.
    bool IsClickSeries(QPoint point) const;
    void Draw(QPainter* painter) override;
    SeriesType GetSeries() const override { return TimeRect; }

    int LastTop() const { return m_nTop; }
    int LastBottom() const { return m_nBottom; }

private:
    bool m_bRowMapping = false;
    // Ordered by level, so overlapping levels always draw the same way.
    QMap<int, QVector<RecordData>> m_periods;
    int m_nTop = -1;
    int m_nBottom = -1;
    QList<int> m_showLevels{ -1 };
};
