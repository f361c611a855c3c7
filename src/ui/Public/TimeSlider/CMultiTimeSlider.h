#pragma once

#include "CTimeBarWindow.h"
#include "CTimeSliderFilterPopup.h"
#include "Event/TimeLevel.h"

#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QStringList>

#include <ctime>

class CDateTimePair;
class CImageSeries;
class CMouseTextSeries;
class CMultiChartView;
class CTimeRectSeries;
class QIcon;
class QTimer;

// The time bar of the playback page: one row of periods per play window,
// coloured by record type under one time scale and one play cursor, with a
// filter pop-up per row behind the row's menu icon. A click on a row reports
// the row and the time under the mouse. The time axis follows the rules of
// the one-camera bar.
class CMultiTimeSlider : public QFrame {
    Q_OBJECT
public:
    static constexpr int kRows = 16;

    explicit CMultiTimeSlider(QWidget* parent = nullptr);
    ~CMultiTimeSlider() override;

    void SetTimeSliderCount(int count);
    void SetChartNames(const QStringList& names);
    void SetTimeRange(const QDate& from, const QDate& to);
    void OnPlayTime(const QDateTime& time);
    void OnPlayTime(unsigned int secs);
    void AddTime(QMap<unsigned int, QList<CDateTimePair>>& periods);
    void AddTime(QList<CDateTimePair>& periods, int row);
    void ClearTime(int row);
    void RemoveTimeByTimeLevel(qZelvio::TimeLevel level, int row);
    void ClearAllTimeRectSeries();
    void AddTimeLevel(int row, const QIcon& icon, const QString& text, int level);
    void ClearTimeLevel(int row);
    // The row's levels anew, each shown; a row offered the same keeps its boxes.
    void SetTimeLevels(int row, const QList<CTimeSliderFilterPopup::Filter>& levels);
    void ClearAllTimeLevel();
    virtual void Reset();
    void RepaintTimeSlider();
    void Clear();
    void ShowZoomByType(int type);
    void SetMinMaxBySpan(double width);
    static int GetOneStepSpan(int type) { return CTimeBarWindow::OneStepSpan(type); }

    CMultiChartView* ChartView() const { return m_pChartView; }
    CTimeRectSeries* RowSeries(int row) const;
    CTimeSliderFilterPopup* FilterPopup(int row) const { return m_filterPopups.value(row, nullptr); }
    int ZoomType() const { return m_nZoomType; }
    const CTimeBarWindow& Window() const { return m_window; }

public slots:
    void OnSlotZoomIn();
    void OnSlotZoomOut();
    void MoveRight();
    void MoveLeft();
    void OnSlotReleaseMove() { m_bMoving = false; }
    void OnUpdateTimeSlider();
    void OnTriggered(const QList<int>& levels);

signals:
    void MouseEnter();
    void MouseLeave();
    void MouseClick(int row, time_t tmClick);

protected:
    virtual void LoadTagSeries() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void LoadChartView();
    void AddRow(const QList<CDateTimePair>& periods, int row);
    CMouseTextSeries* MouseTextSeries() const;
    CImageSeries* Images() const;
    QPoint ToView(const QPoint& point) const;
    void RestoreCursor();
    void Post(int type);

    CMultiChartView* m_pChartView = nullptr;
    int m_nZoomType = 9;
    int m_nPressOffset = 0;
    QPoint m_mousePos;
    double m_dPressMin = 0;
    double m_dPressMax = 0;
    bool m_bMoving = false;
    CTimeBarWindow m_window;
    QTimer* m_pRefreshTimer = nullptr;
    QList<CTimeSliderFilterPopup*> m_filterPopups;
};
