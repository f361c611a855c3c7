#pragma once

#include <QDate>
#include <QWidget>

class CCalendarWidget;

// The drop-down calendar of the date editor: reports the chosen date and,
// when closed without a choice, the date it was opened with.
class CCalendarTimePopup : public QWidget {
    Q_OBJECT
public:
    explicit CCalendarTimePopup(QWidget* parent = nullptr, CCalendarWidget* calendar = nullptr);
    ~CCalendarTimePopup() override;

    CCalendarWidget* GetCalendarWidget() const { return m_pCalendar; }
    void SetCalendarWidget(CCalendarWidget* calendar);
    void SetDate(const QDate& date);
    void SetDateRange(const QDate& min, const QDate& max);
    void SetFirstDayOfWeek(Qt::DayOfWeek day);
    QDate SelectedDate() const;

signals:
    void activated(QDate date);
    void newDateSelected(QDate newDate);
    void hidingCalendar(QDate oldDate);
    void resetButton();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void dateSelected(QDate date);
    void dateSelectionChanged();

private:
    CCalendarWidget* m_pCalendar = nullptr;
    QDate m_oldDate;
    bool m_bDateChanged = false;
};
