#pragma once

#include <QVector>

class CAxisPanel;
class CChartAxis;
class QPainter;

// A series of a chart panel: points mapped through the panel's two axes and
// drawn by the kind. The panel wires and owns it.
class CChartSeries {
public:
    enum SeriesType {
        NoType = -1,
        BackGround = 0,
        Axis = 1,
        MouseText = 2,
        TimeRect = 3,
        Image = 4,
    };

    CChartSeries() = default;
    virtual ~CChartSeries();
    CChartSeries(const CChartSeries&) = delete;
    CChartSeries& operator=(const CChartSeries&) = delete;

    virtual void Clear();
    virtual void Draw(QPainter* painter) = 0;
    virtual SeriesType GetSeries() const { return NoType; }

    void SetPanel(CAxisPanel* panel, CChartAxis* xAxis, CChartAxis* yAxis);
    CAxisPanel* Panel() const { return m_pPanel; }
    CChartAxis* XAxis() const { return m_pXAxis; }
    CChartAxis* YAxis() const { return m_pYAxis; }

    void AddXY(double x, double y);
    // The point (count, y).
    void Add(double y);
    void SetXY(int index, double x, double y);
    int Count() const { return int(m_xValues.size()); }
    double XValue(int index) const { return m_xValues.value(index); }
    double YValue(int index) const { return m_yValues.value(index); }

    int CalcXPos(int index) const;
    int CalcYPos(int index) const;
    int CalcXPosValue(double value) const;
    int CalcYPosValue(double value) const;
    double XScreenToValue(int pixel) const;
    double YScreenToValue(int pixel) const;

    // 0 for a series without points.
    double MinXValue() const;
    double MaxXValue() const;
    double MinYValue() const;
    double MaxYValue() const;

    void SetStairs(bool stairs) { m_bStairs = stairs; }
    bool GetStairs() const { return m_bStairs; }
    void SetInterval(int interval) { m_nInterval = interval; }
    int GetInterval() const { return m_nInterval; }

protected:
    // For an item from start to end on the X axis: whether any of it shows,
    // and then its first pixel and width (at least one pixel).
    bool HorizontalExtent(double start, double end, int& x1, int& width) const;

    CAxisPanel* m_pPanel = nullptr;
    CChartAxis* m_pXAxis = nullptr;
    CChartAxis* m_pYAxis = nullptr;
    bool m_bStairs = false;
    int m_nInterval = -1;
    QVector<double> m_xValues;
    QVector<double> m_yValues;
};
