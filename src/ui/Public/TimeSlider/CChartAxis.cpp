#include "CChartAxis.h"

#include "CAxisPanel.h"
#include "RoundHalfUp.h"

CChartAxis::CChartAxis(bool horizontal, bool inverted) : m_bHorizontal(horizontal), m_bInverted(inverted) {}

void CChartAxis::GetMinMax(double& minimum, double& maximum) const
{
    minimum = m_dMin;
    maximum = m_dMax;
}

void CChartAxis::SetMinMax(double minimum, double maximum)
{
    m_dMin = minimum;
    m_dMax = maximum;
}

int CChartAxis::CalcPosValue(double value) const
{
    if (m_bInverted)
        return qZelvio::RoundHalfUp(m_dScale * (m_dMax - value));
    return qZelvio::RoundHalfUp(m_dScale * (value - m_dMin)) + m_nStartPixel;
}

double CChartAxis::CalcPosPoint(int pixel) const
{
    // An axis of no pixels has every value at its start.
    const double d = m_nSize != 0 ? double(pixel - m_nStartPixel) * m_dRange / m_nSize : 0.0;
    return m_bHorizontal ? m_dMin + d : m_dMax - d;
}

void CChartAxis::InternalCalcPositions()
{
    if (m_pPanel) {
        const QRect plot = m_pPanel->GetPlotRect();
        if (m_bHorizontal) {
            m_nStartPixel = plot.left();
            m_nEndPixel = plot.left() + m_pPanel->PlotWidth();
        } else {
            m_nStartPixel = plot.top();
            m_nEndPixel = plot.top() + m_pPanel->PlotHeight();
        }
    }
    RecalcSizeCenter();
}

void CChartAxis::Draw(QPainter*)
{
    InternalCalcPositions();
}

void CChartAxis::RecalcSizeCenter()
{
    m_nSize = m_nEndPixel - m_nStartPixel;
    m_nCenterPixel = (m_nStartPixel + m_nEndPixel) / 2;
    InternalCalcRange();
}

void CChartAxis::InternalCalcRange()
{
    m_dRange = m_dMax - m_dMin;
    m_dScale = m_dRange != 0 ? m_nSize / m_dRange : 0.0;
}
