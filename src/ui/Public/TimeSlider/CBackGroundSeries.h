#pragma once

#include "CChartSeries.h"

#include <QRect>
#include <QStringList>
#include <QVector>

// The row lines and row names of the multi-camera bar under its dark header
// band; one point per row line, its Y value the line's row.
class CBackGroundSeries : public CChartSeries {
public:
    void SetChartNames(const QStringList& names) { m_chartNames = names; }
    QStringList ChartNames() const { return m_chartNames; }

    void Draw(QPainter* painter) override;
    // Where the last draw put each row's name.
    const QVector<QRect>& DrawnNames() const { return m_drawnNames; }
    SeriesType GetSeries() const override { return BackGround; }

private:
    QStringList m_chartNames;
    QVector<QRect> m_drawnNames;
};
