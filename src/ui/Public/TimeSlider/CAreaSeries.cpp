#include "CAreaSeries.h"

#include "CAxisPanel.h"

#include <QPainter>
#include <QPolygon>

void CAreaSeries::Draw(QPainter* painter)
{
    if (Count() < 2 || !m_pPanel)
        return;
    const int base = m_pPanel->PlotHeight();
    QPolygon polygon;
    polygon << QPoint(CalcXPos(0), base);
    if (!m_bStairs) {
        for (int i = 0; i < Count(); ++i)
            polygon << QPoint(CalcXPos(i), CalcYPos(i));
    }
    polygon << QPoint(CalcXPos(Count() - 1), base);
    painter->setPen(m_color);
    painter->setBrush(m_color);
    painter->drawPolygon(polygon, Qt::OddEvenFill);
}
