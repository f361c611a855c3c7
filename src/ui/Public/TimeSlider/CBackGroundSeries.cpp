#include "CBackGroundSeries.h"

#include "CAxisPanel.h"

#include <QPainter>

namespace {

// The line between the rows' names and their menu icons.
constexpr int kDivider = 72;

}  // namespace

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
        painter->setPen(QPen(QColor(160, 160, 160), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        if (i < m_chartNames.size()) {
            // Left of the column's divider and the menu icon after it: in the
            // labels' size, cut at its end only when even that is too wide.
            QFont small = painter->font();
            small.setPointSize(9);
            painter->setFont(small);
            const QRect column(5, y, kDivider - 5 - 2, 24);
            const QString name =
                painter->fontMetrics().elidedText(m_chartNames.at(i), Qt::ElideRight, column.width());
            QRect drawn;
            painter->drawText(column, Qt::AlignVCenter, name, &drawn);
            if (y > 27)
                m_drawnNames.append(drawn);
        }
        painter->restore();
    }
    painter->setBrush(Qt::black);
    painter->drawRect(0, 0, plotWidth + 300, 28);
    painter->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(kDivider, 0, kDivider, plotHeight);
    painter->drawLine(0, 0, 0, plotHeight);
}
