#include "CBarSeries.h"

#include "CChartAxis.h"

#include <QPainter>

void CBarSeries::Draw(QPainter* painter)
{
    if (!m_pYAxis)
        return;
    painter->setPen(QPen(m_color, m_nBarWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int base = CalcYPosValue(m_pYAxis->Minimum());
    for (int i = 0; i < Count(); ++i) {
        const int x = CalcXPos(i);
        const int y = CalcYPos(i);
        painter->drawRect(QRect(QPoint(x - m_nBarWidth / 2, qMin(y, base)), QPoint(x + m_nBarWidth / 2, qMax(y, base))));
    }
}
