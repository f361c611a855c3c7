#include "CAxisSeries.h"

#include "CChartAxis.h"
#include "Event/CDateTimePair.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

CAxisSeries::CAxisSeries()
{
    m_labelFont.setPointSize(9);
}

void CAxisSeries::SetOrigin(const QDateTime& origin)
{
    m_origin = origin;
    m_originSecs = origin.isValid() ? origin.toSecsSinceEpoch() : 0;
}

QString CAxisSeries::TickText(int value) const
{
    const bool minutes = m_nInterval <= 21600;
    int hour = 0;
    int minute = 0;
    bool midnight = false;
    if (m_origin.isValid()) {
        const QTime time = CDateTimePair::Local(m_originSecs + value).time();
        hour = time.hour();
        minute = time.minute();
        midnight = value != 0 && time.hour() == 0 && time.minute() == 0 && time.second() == 0;
    } else {
        const int ofDay = ((value % 86400) + 86400) % 86400;
        hour = ofDay / 3600;
        minute = ofDay % 3600 / 60;
        midnight = value != 0 && ofDay == 0;
    }
    if (minutes)
        return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    return midnight ? QStringLiteral("24") : QString::number(hour);
}

QVector<CAxisSeries::Tick> CAxisSeries::CalcTicks() const
{
    QVector<Tick> ticks;
    if (m_nInterval <= 0 || !m_pXAxis)
        return ticks;
    const double minimum = m_pXAxis->Minimum();
    const double maximum = m_pXAxis->Maximum();
    double t0 = minimum - std::fmod(std::trunc(minimum), double(m_nInterval));
    if (t0 < minimum)
        t0 += m_nInterval;
    for (qint64 t = qint64(std::trunc(t0)); t <= maximum; t += m_nInterval) {
        int x = CalcXPosValue(double(t));
        if (t == maximum)
            x -= 1;
        else if (t == minimum)
            x += 1;
        ticks.append(Tick{ int(t), x, TickText(int(t)) });
    }
    return ticks;
}

void CAxisSeries::Draw(QPainter* painter)
{
    m_drawnLabels.clear();
    if (m_nInterval == -1)
        return;
    painter->setPen(QPen(m_axisColor, 1));
    const QVector<Tick> ticks = CalcTicks();
    if (!m_bStairs) {
        painter->setFont(m_labelFont);
        painter->setPen(m_labelColor);
    }
    const QFontMetrics metrics = painter->fontMetrics();
    for (const Tick& tick : ticks) {
        painter->fillRect(QRect(tick.x - 1, m_nTickBase - 23, m_nTickWidth, m_nTickHeight), m_tickColor);
        QRect box = metrics.boundingRect(QRect(tick.x, m_nLabelTop, 15, 8), Qt::AlignLeft, tick.text);
        box.moveCenter(QPoint(tick.x, box.center().y()));
        if (m_bStairs) {
            box.translate(-box.width() / 2, 0);
            box.setTop(box.top() - 6);
        }
        const bool covered = std::any_of(m_keepClear.cbegin(), m_keepClear.cend(),
                                         [&box](const QRect& clear) { return clear.intersects(box); });
        if (!box.isEmpty() && !covered) {
            painter->drawText(QRectF(box), tick.text, QTextOption());
            m_drawnLabels.append(box);
        }
    }
}
