#pragma once

#include "CChartSeries.h"

#include <QColor>

// A filled area under the points, down to the bottom of the plot.
class CAreaSeries : public CChartSeries {
public:
    void SetColor(const QColor& color) { m_color = color; }
    void Draw(QPainter* painter) override;

private:
    QColor m_color{ QRgb(12) };
};
