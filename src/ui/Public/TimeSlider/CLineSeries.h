#pragma once

#include "CChartSeries.h"

#include <QColor>

// A polyline through the points; Y values are pixel rows, X values mapped.
class CLineSeries : public CChartSeries {
public:
    void SetPenWidth(int width) { m_nPenWidth = width; }
    void SetColor(const QColor& color) { m_color = color; }
    void Draw(QPainter* painter) override;

private:
    int m_nPenWidth = 1;
    QColor m_color{ QRgb(12) };
};
