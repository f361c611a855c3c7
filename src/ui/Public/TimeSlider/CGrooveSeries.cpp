#include "CGrooveSeries.h"

#include "CChartAxis.h"

#include <QPainter>

CGrooveSeries::CGrooveSeries()
    : m_leftCap(QStringLiteral(":/images/public/Timeslider/slider-left-bar.png"))
    , m_middle(QStringLiteral(":/images/public/Timeslider/slider-bar.png"))
    , m_rightCap(QStringLiteral(":/images/public/Timeslider/slider-right-bar.png"))
{
}

void CGrooveSeries::Draw(QPainter* painter)
{
    if (Count() == 0 || !m_pXAxis)
        return;
    const int xl = CalcXPosValue(m_pXAxis->Minimum());
    const int xr = CalcXPosValue(m_pXAxis->Maximum());
    const int y = int(YValue(0));
    painter->drawPixmap(xl, y, m_leftCap);
    const int x1 = xl + m_leftCap.width();
    const int middle = xr - x1 - m_rightCap.width();
    painter->drawPixmap(QRect(x1, y, middle, m_nGrooveHeight), m_middle);
    painter->drawPixmap(x1 + middle, y, m_rightCap);
}
