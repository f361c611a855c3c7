#include "CMouseTextSeries.h"

#include "CChartAxis.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

void CMouseTextSeries::Clear()
{
    m_strText = QStringLiteral(" ");
    CChartSeries::Clear();
}

void CMouseTextSeries::Draw(QPainter* painter)
{
    m_drawnBox = QRect();
    if (m_strText.isEmpty() || !m_pXAxis)
        return;
    if (m_dPosition < m_pXAxis->Minimum() || m_dPosition > m_pXAxis->Maximum())
        return;
    painter->setPen(m_textColor);
    const int x = CalcXPosValue(m_dPosition);
    const QRect box = painter->fontMetrics().boundingRect(QRect(x, 10, 15, 8), Qt::AlignLeft, m_strText);
    if (!box.isEmpty()) {
        painter->drawText(QRectF(box), m_strText, QTextOption());
        m_drawnBox = box;
    }
}
