#include "CBackGroundSeries.h"

#include "CAxisPanel.h"

#include <QPainter>

void CBackGroundSeries::Draw(QPainter* painter)
{
    const int plotWidth = m_pPanel ? m_pPanel->PlotWidth() : 0;
    const int plotHeight = m_pPanel ? m_pPanel->PlotHeight() : 0;
    m_drawnNames.clear();
    painter->setPen(QPen(Qt::black, 1));
    for (int i = 0; i < Count(); ++i) {
        const int y = CalcYPos(i);
        if (y > 27)
            painter->drawLine(1, y, plotWidth + 300, y);
        painter->save();
        painter->setPen(QPen(QColor(114, 114, 114), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        if (i < m_chartNames.size()) {
            QRect drawn;
            painter->drawText(QRect(5, y, 112, 24), Qt::AlignVCenter, m_chartNames.at(i), &drawn);
            if (y > 27)
                m_drawnNames.append(drawn);
        }
        painter->restore();
    }
    painter->setBrush(Qt::black);
    painter->drawRect(0, 0, plotWidth + 300, 28);
    painter->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(72, 0, 72, plotHeight);
    painter->drawLine(0, 0, 0, plotHeight);
}
