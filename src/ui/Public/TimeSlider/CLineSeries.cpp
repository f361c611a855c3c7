#include "CLineSeries.h"

#include <QPainter>
#include <QPainterPath>

void CLineSeries::Draw(QPainter* painter)
{
    if (Count() < 2)
        return;
    painter->setPen(QPen(m_color, m_nPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    QPainterPath path(QPointF(CalcXPos(0), YValue(0)));
    for (int i = 1; i < Count(); ++i) {
        if (m_bStairs)
            path.lineTo(CalcXPos(i), YValue(i - 1));
        path.lineTo(CalcXPos(i), YValue(i));
    }
    painter->drawPath(path);
}
