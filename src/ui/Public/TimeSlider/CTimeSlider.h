#pragma once

#include "CTimeBarWindow.h"

#include <QBasicTimer>
#include <QBrush>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QPoint>

#include <ctime>

class CAxisSeries;
class CChartView;
class CDateTimePair;
class CMouseTextSeries;
class CTimeRectSeries;
class QTimer;

// The time bar under one playback picture: one row of recorded periods over
// whole days, a time scale and a play cursor kept in the middle of the
// visible window. The host feeds the play time; dragging, the arrow buttons
// and zooming look around; a drag's release or a click on the periods
// reports a time to seek to. Every repaint is a posted event to the view.
class CTimeSlider : public QFrame {
    Q_OBJECT
public:
    explicit CTimeSlider(QWidget* parent = nullptr);
    ~CTimeSlider() override;

    void SetTimeRange(const QDate& from, const QDate& to);
    void OnSetCurTime(const QDate& date) { SetTimeRange(date, date); }
    void OnPlayTime(const QDateTime& time);
    void OnPlayTime(unsigned int secs);
    // A period that ends past the bar's last day brings in the day it ends
    // on: a hit of the last evening plays on after midnight.
    void AddTime(QList<CDateTimePair>& periods);
    void AddTime(const QDateTime& begin, const QDateTime& end, const QBrush& brush, int level);
    virtual void Reset();
    void SetCameraName(const QString& name);
    void Clear();
    void RepaintTimeSlider();
    void ShowZoomByType(int type);
    void SetMinMaxBySpan(double width);
    static int GetOneStepSpan(int type) { return CTimeBarWindow::OneStepSpan(type); }

    CChartView* ChartView() const { return m_pChartView; }
    int ZoomType() const { return m_nZoomType; }
    void SetZoomType(int type) { m_nZoomType = type; }
    const CTimeBarWindow& Window() const { return m_window; }
    bool IsMoving() const { return m_bMoving; }
    bool IsLeavePending() const { return m_leaveTimer.isActive(); }
    // How long a leave waits for a return before it is reported.
    void SetLeaveDelay(int ms) { m_nLeaveDelayMs = ms; }

    static constexpr int kRedraw = 1000;
    static constexpr int kMouseTextRedraw = 3000;

public slots:
    void OnSlotZoomIn();
    void OnSlotZoomOut();
    void MoveRight();
    void MoveLeft();
    void OnSlotReleaseMove() { m_bMoving = false; }
    void ShowMaxsize();
    void ShowNormalSize();
    void OnUpdateTimeSlider();

signals:
    void MouseEnter();
    void MouseLeave();
    void MouseClick(time_t tmClick);
    void MouseClick(time_t tmBegin, time_t tmEnd);

protected:
    virtual void LoadTagSeries() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    CTimeRectSeries* Periods() const;
    CAxisSeries* AxisSeries() const;
    CMouseTextSeries* MouseTextSeries() const;
    // A point of the slider in the view's coordinates.
    QPoint ToView(const QPoint& point) const;
    void RestoreCursor();
    void Post(int type);

    CChartView* m_pChartView = nullptr;
    bool m_bMenuOpen = false;
    bool m_bMoving = false;
    // A release reports a time only after a press on the bar.
    bool m_bPressed = false;

private:
    // Takes in the days up to the one holding end, the view left where it is.
    void ExtendRangeTo(const QDateTime& end);
    void LoadChartView();

    CTimeBarWindow m_window;
    int m_nZoomType = 7;
    int m_nPressOffset = 0;
    QPoint m_mousePos;
    double m_dPressMin = 0;
    double m_dPressMax = 0;
    QTimer* m_pRefreshTimer = nullptr;
    QBasicTimer m_leaveTimer;
    int m_nLeaveDelayMs = 500;
};
