#pragma once

#include "SystemStatusOpr.h"

#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QRect>

#include <functional>

class QGridLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class StatusMoreWidget;

// The status panel of the main page window: the clock, ten-segment bars of
// the processor and network load, and a popup with the logged-in user. It is
// also the client's watchdog for the calendar date and the process memory:
// every refresh it reports a change of date and, while memory is short, asks
// for the live views to stop. Both work also while the panel is hidden.
class StatusWidget : public QFrame {
    Q_OBJECT
public:
    // At this process memory use or more the live views are stopped.
    static constexpr int64_t kMemoryLimit = 1449132032;

    explicit StatusWidget(QWidget* parent = nullptr);
    ~StatusWidget() override;

    // The window whose minimised state keeps the popup closed.
    void SetMainWindow(QWidget* mainWindow);
    void StopGetStatus();

    // The clock the refresh reads; null restores the system clock.
    void SetClock(std::function<QDateTime()> clock);
    SystemStatusOpr& Watcher() { return m_watcher; }
    // Built when first asked for.
    StatusMoreWidget* Popup() const;

    // A load in percent as a bar level from 0 to 9.
    static int LevelOf(int load);
    int CpuLevel() const { return m_iCpuLevel; }
    int NetLevel() const { return m_iNetLevel; }
    QRect CpuBar() const { return m_rcCpu; }
    QRect NetBar() const { return m_rcNet; }
    QString TimeText() const;
    QString DateText() const;

signals:
    void SignalCurrentDateChange(QDate dateCurrent);
    void SignalMemNotEnough();

private slots:
    void ShowStatus();
    void OnBtnDetailClick();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    void ShowPopup();
    QDateTime Now() const;

    int m_iCpuLevel = 0;
    int m_iNetLevel = 0;
    QRect m_rcCpu;
    QRect m_rcNet;
    QRect m_rcCpuLabel;
    QRect m_rcNetLabel;
    SystemStatusOpr m_watcher;
    QWidget* m_pMainWindow = nullptr;
    QDate m_lastDate;
    std::function<QDateTime()> m_clock;

    QLabel* m_pTimeLabel = nullptr;
    QLabel* m_pDateLabel = nullptr;
    QLabel* m_pCpuLabel = nullptr;
    QLabel* m_pNetLabel = nullptr;
    QGridLayout* m_pGridLayout = nullptr;
    QVBoxLayout* m_pTimeLayout = nullptr;
    QSpacerItem* m_pSpacer = nullptr;
    mutable StatusMoreWidget* m_pMore = nullptr;
};
