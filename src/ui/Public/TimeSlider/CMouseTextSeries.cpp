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

QRect CMouseTextSeries::TextBox(const QFontMetrics& metrics) const
{
    if (m_strText.trimmed().isEmpty() || !m_pXAxis)
        return {};
    if (m_dPosition < m_pXAxis->Minimum() || m_dPosition > m_pXAxis->Maximum())
        return {};
    const QRect box = metrics.boundingRect(QRect(CalcXPosValue(m_dPosition), 10, 15, 8), Qt::AlignLeft, m_strText);
    for (const QRect& clear : m_keepClear) {
        if (clear.intersects(box))
            return {};
    }
    return box;
}

void CMouseTextSeries::Draw(QPainter* painter)
{
    m_drawnBox = TextBox(painter->fontMetrics());
    if (m_drawnBox.isEmpty())
        return;
    painter->setPen(m_textColor);
    painter->drawText(QRectF(m_drawnBox), m_strText, QTextOption());
}
