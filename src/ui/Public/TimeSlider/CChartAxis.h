#pragma once

class CAxisPanel;
class QPainter;

// One axis of a chart panel: a value range mapped onto the panel's plot
// rectangle, across its width or down its height. The pixels follow the
// range only after the next InternalCalcPositions (every draw does one).
class CChartAxis {
public:
    explicit CChartAxis(bool horizontal = true, bool inverted = false);

    void SetPanel(CAxisPanel* panel) { m_pPanel = panel; }

    void GetMinMax(double& minimum, double& maximum) const;
    void SetMinMax(double minimum, double maximum);
    double Minimum() const { return m_dMin; }
    double Maximum() const { return m_dMax; }

    void SetHorizontal(bool horizontal) { m_bHorizontal = horizontal; }
    void SetInverted(bool inverted) { m_bInverted = inverted; }
    bool IsHorizontal() const { return m_bHorizontal; }
    bool IsInverted() const { return m_bInverted; }

    // The pixel of a value, and the value at a pixel.
    int CalcPosValue(double value) const;
    double CalcPosPoint(int pixel) const;

    void InternalCalcPositions();
    // Recomputes exactly as InternalCalcPositions; the axis paints nothing.
    void Draw(QPainter* painter);
    void RecalcSizeCenter();
    void InternalCalcRange();

    int StartPixel() const { return m_nStartPixel; }
    int EndPixel() const { return m_nEndPixel; }
    int Size() const { return m_nSize; }
    int CentrePixel() const { return m_nCenterPixel; }
    double Scale() const { return m_dScale; }
    double Range() const { return m_dRange; }

private:
    CAxisPanel* m_pPanel = nullptr;
    double m_dMin = 0;
    double m_dMax = 100;
    bool m_bHorizontal = true;
    bool m_bInverted = false;
    int m_nStartPixel = 0;
    int m_nEndPixel = 0;
    int m_nSize = 0;
    double m_dScale = 0;
    int m_nCenterPixel = 0;
    double m_dRange = 100;
};
