#pragma once

#include "CChartSeries.h"

#include <QColor>

// Bars from the Y axis's minimum up to each point.
class CBarSeries : public CChartSeries {
public:
    void SetBarWidth(int width) { m_nBarWidth = width; }
    int BarWidth() const { return m_nBarWidth; }
    void SetColor(const QColor& color) { m_color = color; }
    void Draw(QPainter* painter) override;

private:
    int m_nBarWidth = 1;
    QColor m_color;
};
