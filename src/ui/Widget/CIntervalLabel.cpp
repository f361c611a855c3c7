#include "CIntervalLabel.h"

#include <QPainter>

CIntervalLabel::CIntervalLabel(QWidget* parent) : QLabel(parent) {}

void CIntervalLabel::SetTickLabel(const QStringList& texts)
{
    if (texts.size() < 2)
        return;
    m_texts = texts;
    update();
}

QSize CIntervalLabel::minimumSizeHint() const
{
    const QSize least = QLabel::minimumSizeHint();
    const int n = m_texts.size();
    if (n < 2)
        return least;
    // Neighbours stand one n-1th of the width apart, centred on their place;
    // the first and last start and end at the edges, so next to them a whole
    // text and half of its neighbour share one step.
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& text : m_texts)
        widest = qMax(widest, metrics.horizontalAdvance(text));
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    return QSize(qMax(least.width(), (n - 1) * (widest + (widest + 1) / 2 + gap) + 4), least.height());
}

void CIntervalLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    const int n = m_texts.size();
    if (n < 2)
        return;
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int w = width();
    const int h = height();
    for (int i = 0; i < n; ++i) {
        const QString& text = m_texts.at(i);
        const int textWidth = metrics.horizontalAdvance(text);
        // Full height boxes centred on H / 2: the texts stay in one top-aligned row.
        QRect box(0, 0, textWidth, h);
        if (i == 0) {
            box.moveLeft(0);
        } else if (i == n - 1) {
            box.moveRight(w - 1);
        } else {
            const int x = w * i / (n - 1) + (i == 1 ? 2 : 0);
            box.moveCenter(QPoint(x, h / 2));
        }
        painter.drawText(box, Qt::AlignTop | Qt::AlignLeft | Qt::TextSingleLine, text);
    }
}
