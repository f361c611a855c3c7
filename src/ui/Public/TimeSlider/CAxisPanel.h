#pragma once

#include "CChartAxis.h"
#include "CChartSeries.h"

#include <QRect>
#include <QString>
#include <QVector>

class QFontMetrics;
class QPainter;

// Two axes and the series drawn through them, in order: the first series
// lies at the bottom. The panel owns its series.
class CAxisPanel {
public:
    CAxisPanel();
    virtual ~CAxisPanel();
    CAxisPanel(const CAxisPanel&) = delete;
    CAxisPanel& operator=(const CAxisPanel&) = delete;

    // Recomputes both axes, then draws every series.
    virtual void Draw(QPainter* painter);

    void AddSeries(CChartSeries* series);
    // An index outside 0 to count is clamped to it.
    void InsertSeries(int index, CChartSeries* series);
    void RemoveSeries(int index);
    void ClearSeries();
    int SeriesCount() const { return int(m_series.size()); }
    CChartSeries* GetSeries(int index) const;
    CChartSeries* GetSeries(CChartSeries::SeriesType type) const;
    // Appends every series of the type to out; out is not emptied first.
    void GetSeries(CChartSeries::SeriesType type, QVector<CChartSeries*>& out) const;

    QString GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    QString GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }

    QRect GetPlotRect() const { return m_plotRect; }
    int PlotWidth() const { return m_nPlotWidth; }
    int PlotHeight() const { return m_nPlotHeight; }
    void SetPlotRect(const QRect& rect);

    CChartAxis& XAxis() { return m_xAxis; }
    CChartAxis& YAxis() { return m_yAxis; }
    const CChartAxis& XAxis() const { return m_xAxis; }
    const CChartAxis& YAxis() const { return m_yAxis; }

protected:
    // Keeps the hour labels clear of the captions painted over the chart
    // (the centred time, a name) and of the time under the mouse, which
    // itself gives way to the captions: no text is painted over another.
    void KeepLabelsClear(const QFontMetrics& metrics, QVector<QRect> captions);

private:
    void Wire(CChartSeries* series);

    QString m_strName;
    QString m_strTitle;
    QRect m_plotRect;
    int m_nPlotWidth = 0;
    int m_nPlotHeight = 0;
    CChartAxis m_yAxis{ false, true };
    CChartAxis m_xAxis{ true, false };
    QVector<CChartSeries*> m_series;
};
