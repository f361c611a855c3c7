#include "CAxisPanel.h"

#include "CAxisSeries.h"
#include "CMouseTextSeries.h"

#include <QFontMetrics>

#include <utility>

CAxisPanel::CAxisPanel()
{
    m_xAxis.SetPanel(this);
    m_yAxis.SetPanel(this);
}

CAxisPanel::~CAxisPanel()
{
    ClearSeries();
}

void CAxisPanel::Draw(QPainter* painter)
{
    m_yAxis.Draw(painter);
    m_xAxis.Draw(painter);
    for (CChartSeries* series : m_series)
        series->Draw(painter);
}

void CAxisPanel::KeepLabelsClear(const QFontMetrics& metrics, QVector<QRect> captions)
{
    if (auto* mouse = static_cast<CMouseTextSeries*>(GetSeries(CChartSeries::MouseText))) {
        mouse->SetKeepClear(captions);
        const QRect box = mouse->TextBox(metrics);
        if (!box.isEmpty())
            captions.append(box);
    }
    if (auto* axis = static_cast<CAxisSeries*>(GetSeries(CChartSeries::Axis)))
        axis->SetKeepClear(captions);
}

void CAxisPanel::Wire(CChartSeries* series)
{
    series->SetPanel(this, &m_xAxis, &m_yAxis);
}

void CAxisPanel::AddSeries(CChartSeries* series)
{
    if (!series)
        return;
    Wire(series);
    m_series.append(series);
}

void CAxisPanel::InsertSeries(int index, CChartSeries* series)
{
    if (!series)
        return;
    Wire(series);
    m_series.insert(qBound(0, index, SeriesCount()), series);
}

void CAxisPanel::RemoveSeries(int index)
{
    if (index < 0 || index >= SeriesCount())
        return;
    delete m_series.takeAt(index);
}

void CAxisPanel::ClearSeries()
{
    const QVector<CChartSeries*> series = std::exchange(m_series, {});
    qDeleteAll(series);
}

CChartSeries* CAxisPanel::GetSeries(int index) const
{
    return index >= 0 && index < SeriesCount() ? m_series.at(index) : nullptr;
}

CChartSeries* CAxisPanel::GetSeries(CChartSeries::SeriesType type) const
{
    for (CChartSeries* series : m_series) {
        if (series->GetSeries() == type)
            return series;
    }
    return nullptr;
}

void CAxisPanel::GetSeries(CChartSeries::SeriesType type, QVector<CChartSeries*>& out) const
{
    for (CChartSeries* series : m_series) {
        if (series->GetSeries() == type)
            out.append(series);
    }
}

void CAxisPanel::SetPlotRect(const QRect& rect)
{
    m_plotRect = rect;
    m_nPlotWidth = rect.width();
    m_nPlotHeight = rect.height();
}
