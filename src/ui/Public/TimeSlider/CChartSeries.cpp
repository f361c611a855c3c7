#include "CChartSeries.h"

#include "CChartAxis.h"

#include <algorithm>

CChartSeries::~CChartSeries() = default;

void CChartSeries::Clear()
{
    m_xValues.clear();
    m_yValues.clear();
}

void CChartSeries::SetPanel(CAxisPanel* panel, CChartAxis* xAxis, CChartAxis* yAxis)
{
    m_pPanel = panel;
    m_pXAxis = xAxis;
    m_pYAxis = yAxis;
}

void CChartSeries::AddXY(double x, double y)
{
    m_xValues.append(x);
    m_yValues.append(y);
}

void CChartSeries::Add(double y)
{
    AddXY(Count(), y);
}

void CChartSeries::SetXY(int index, double x, double y)
{
    if (index < 0 || index >= Count())
        return;
    m_xValues[index] = x;
    m_yValues[index] = y;
}

int CChartSeries::CalcXPos(int index) const
{
    return CalcXPosValue(XValue(index));
}

int CChartSeries::CalcYPos(int index) const
{
    return CalcYPosValue(YValue(index));
}

int CChartSeries::CalcXPosValue(double value) const
{
    return m_pXAxis ? m_pXAxis->CalcPosValue(value) : 0;
}

int CChartSeries::CalcYPosValue(double value) const
{
    return m_pYAxis ? m_pYAxis->CalcPosValue(value) : 0;
}

double CChartSeries::XScreenToValue(int pixel) const
{
    return m_pXAxis ? m_pXAxis->CalcPosPoint(pixel) : 0.0;
}

double CChartSeries::YScreenToValue(int pixel) const
{
    return m_pYAxis ? m_pYAxis->CalcPosPoint(pixel) : 0.0;
}

bool CChartSeries::HorizontalExtent(double start, double end, int& x1, int& width) const
{
    if (!m_pXAxis)
        return false;
    const double xmin = m_pXAxis->Minimum();
    const double xmax = m_pXAxis->Maximum();
    const bool visible = (xmin <= end && end <= xmax) || (xmin <= start && start <= xmax)
                         || (start <= xmin && xmax <= end);
    if (!visible)
        return false;
    x1 = CalcXPosValue(std::max(start, xmin));
    const int x2 = CalcXPosValue(std::min(end, xmax));
    width = std::max(1, x2 - x1);
    return true;
}

namespace {

double Smallest(const QVector<double>& values)
{
    return values.isEmpty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

double Largest(const QVector<double>& values)
{
    return values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

double CChartSeries::MinXValue() const
{
    return Smallest(m_xValues);
}

double CChartSeries::MaxXValue() const
{
    return Largest(m_xValues);
}

double CChartSeries::MinYValue() const
{
    return Smallest(m_yValues);
}

double CChartSeries::MaxYValue() const
{
    return Largest(m_yValues);
}
