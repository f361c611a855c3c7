#pragma once

#include <QBrush>
#include <QDate>
#include <QDateTime>
#include <QString>

class CChartAxis;
class CDateTimePair;

// The time axis both time bars share: seconds from 00:00 local time of the
// first shown day (the origin), the shown days, and the visible window on
// the X axis kept within 43200 seconds outside them, so that the cursor in
// the middle of the widest window can reach both ends.
class CTimeBarWindow {
public:
    static constexpr int kMargin = 43200;

    // False when the same days are shown already.
    bool SetRange(const QDate& from, const QDate& to);

    QDateTime Origin() const { return m_origin; }
    QDateTime RangeBegin() const { return m_rangeBegin; }
    QDateTime RangeEnd() const { return m_rangeEnd; }
    qint64 OriginSecs() const { return m_origin.isValid() ? m_rangeBeginMs / 1000 : m_origin.toSecsSinceEpoch(); }
    int MinLimit() const { return m_nMinLimit; }
    int MaxLimit() const { return m_nMaxLimit; }

    // The zoom table: tick interval and window width of a zoom type.
    static int TickInterval(int zoomType);
    static int WindowWidth(int zoomType);
    static int OneStepSpan(int zoomType) { return qMax(0, TickInterval(zoomType)); }

    void SetMinMaxBySpan(CChartAxis& axis, double width) const;
    qint64 Clamp(qint64 secs) const;
    // Centres the window on seconds since 1970, already clamped.
    void CentreOn(CChartAxis& axis, qint64 secs) const;
    void StepLeft(CChartAxis& axis, int step) const;
    void StepRight(CChartAxis& axis, int step) const;
    // The window at press moved by d seconds (positive: dragged right).
    void Drag(CChartAxis& axis, double min0, double max0, int d) const;

    // "yyyy-MM-dd hh:mm:ss" of a time in seconds since 1970.
    static QString CaptionText(qint64 secs);
    // The caption of the window's centre.
    QString CentreText(const CChartAxis& axis) const;
    // The clock time v seconds after the origin, "hh:mm:ss": on a day with a
    // daylight-saving change it is the clock's, not v after midnight.
    QString ClockText(double v) const;

    // The period clipped to the shown days as X values; false when it lies
    // outside them or a time is invalid.
    bool Place(const QDateTime& begin, const QDateTime& end, int& x1, int& x2) const;
    static int Level(const CDateTimePair& pair);
    static QBrush Brush(const CDateTimePair& pair, const QBrush& fallback);

private:
    QDateTime m_origin;
    QDateTime m_rangeBegin;
    QDateTime m_rangeEnd;
    // The range as instants: a local time compared or subtracted is turned
    // into one again at each step, and a bar places thousands of periods.
    qint64 m_rangeBeginMs = 0;
    qint64 m_rangeEndMs = 0;
    int m_nMinLimit = -kMargin;
    int m_nMaxLimit = 86400 + kMargin;
};
