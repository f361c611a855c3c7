#pragma once

#include "CChartSeries.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>

class QFontMetrics;

// A short text at a time position: the time under the mouse.
class CMouseTextSeries : public CChartSeries {
public:
    void SetText(const QString& text, double position)
    {
        m_strText = text;
        m_dPosition = position;
    }
    QString Text() const { return m_strText; }
    double Position() const { return m_dPosition; }
    void SetTextColor(const QColor& color) { m_textColor = color; }
    QColor TextColor() const { return m_textColor; }

    // Leaves a single space and no points.
    void Clear() override;
    void Draw(QPainter* painter) override;
    // Where the text goes in these metrics; empty when none shows.
    QRect TextBox(const QFontMetrics& metrics) const;
    // The text is left out where it would lie over one of these boxes.
    void SetKeepClear(const QVector<QRect>& boxes) { m_keepClear = boxes; }
    // Where the last draw put the text; empty when it painted none.
    QRect DrawnBox() const { return m_drawnBox; }
    SeriesType GetSeries() const override { return MouseText; }

private:
    QColor m_textColor;
    QString m_strText;
    double m_dPosition = 0;
    QRect m_drawnBox;
    QVector<QRect> m_keepClear;
};
