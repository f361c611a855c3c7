#pragma once

#include "CChartSeries.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <QVector>

// The time ticks and their labels: the interval is the tick spacing in
// seconds (-1 draws nothing), the stairs switch the compact label layout.
class CAxisSeries : public CChartSeries {
public:
    struct Tick {
        int value = 0;  // seconds
        int x = 0;      // pixel column of the tick
        QString text;
    };

    CAxisSeries();

    void SetAxisColor(const QColor& color) { m_axisColor = color; }
    void SetTickColor(const QColor& color) { m_tickColor = color; }
    void SetLabelTop(int top) { m_nLabelTop = top; }
    void SetTickBase(int base) { m_nTickBase = base; }
    void SetTickHeight(int height) { m_nTickHeight = height; }
    void SetTickWidth(int width) { m_nTickWidth = width; }
    void SetLabelFont(const QFont& font) { m_labelFont = font; }
    // The labels' colour in the plain layout, on the bar's dark ground.
    void SetLabelColor(const QColor& color) { m_labelColor = color; }
    // A label that would lie over one of these boxes is left out.
    void SetKeepClear(const QVector<QRect>& boxes) { m_keepClear = boxes; }
    // Labels count from this local time when it is valid, so that a day with
    // a daylight-saving change reads as the clock does; otherwise ticks read
    // as seconds after midnight.
    void SetOrigin(const QDateTime& origin);

    // The ticks of the current X range with their pixels and labels.
    QVector<Tick> CalcTicks() const;
    QString TickText(int value) const;

    void Draw(QPainter* painter) override;
    // Where the last draw put each label it painted.
    const QVector<QRect>& DrawnLabels() const { return m_drawnLabels; }
    SeriesType GetSeries() const override { return Axis; }

private:
    QColor m_axisColor{ 114, 114, 114 };
    int m_nLabelTop = 42;
    QColor m_tickColor{ 114, 114, 114 };
    int m_nTickBase = 42;
    int m_nTickHeight = 7;
    int m_nTickWidth = 2;
    QFont m_labelFont;
    QVector<QRect> m_drawnLabels;
    QColor m_labelColor{ 160, 160, 160 };
    QVector<QRect> m_keepClear;
    QDateTime m_origin;
    // The origin's instant, so that a label is one lookup of a local time.
    qint64 m_originSecs = 0;
};
