#pragma once

#include "CChartSeries.h"

#include <QPixmap>

// The groove of the one-camera bar, spanning exactly the X range, drawn from
// a left cap, a stretched middle and a right cap; the first point's Y value
// is its top row.
class CGrooveSeries : public CChartSeries {
public:
    CGrooveSeries();

    void Draw(QPainter* painter) override;

private:
    int m_nGrooveHeight = 11;
    QPixmap m_leftCap;
    QPixmap m_middle;
    QPixmap m_rightCap;
};
