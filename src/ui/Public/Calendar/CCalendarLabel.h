#pragma once

#include "CCalendarWidget.h"

#include <QDate>
#include <QFrame>
#include <QPixmap>
#include <QRect>

#include <optional>

class QTimer;

// A 100 x 50 tile showing one date like a tear-off calendar sheet, with a
// pop-up calendar that can open when the pointer enters the tile. The pop-up
// is built on first need: a page that never opens it does not pay for it.
class CCalendarLabel : public QFrame {
    Q_OBJECT
public:
    explicit CCalendarLabel(QWidget* parent = nullptr);
    ~CCalendarLabel() override;

    // Builds the pop-up when first asked for.
    CCalendarWidget* GetCalendarWidget();
    bool HasCalendarWidget() const { return m_pCalendar != nullptr; }
    // Held until the pop-up is built, then given to it.
    void SetCalendarSelectionMode(CCalendarWidget::SelectionMode mode);
    void SetCalendarSelectedDate(const QDate& date);
    QDate getDate() const { return m_date; }
    void SetDisplayCalenderWidget(bool display) { m_bDisplayCalendar = display; }
    void Draw(QPainter* painter);
    void RefreshPixmap();

public slots:
    // Redraws and restarts the timer for the next 00:00:01; the date stays.
    void updateDate();
    void HideCalender();
    void setDate(QDate date);

signals:
    void mouseEnter();
    void clicked(QDate date);
    // The pop-up's, relayed: a page can listen before the pop-up exists.
    void CurrentPageChanged(int year, int month);

protected:
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QDate m_date;
    QPixmap m_pixmap;
    QPixmap m_background;
    QTimer* m_pTimer = nullptr;
    QRect m_monthRect;
    QRect m_weekRect;
    QRect m_dayRect;
    QRect m_yearRect;
    CCalendarWidget* m_pCalendar = nullptr;
    std::optional<CCalendarWidget::SelectionMode> m_selectionMode;
    QDate m_calendarDate;
    bool m_bDisplayCalendar = false;
};
