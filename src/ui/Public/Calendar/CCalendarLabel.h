#pragma once

#include <QDate>
#include <QFrame>
#include <QPixmap>
#include <QRect>

class CCalendarWidget;
class QTimer;

// A 100 x 50 tile showing one date like a tear-off calendar sheet, with a
// pop-up calendar that can open when the pointer enters the tile.
class CCalendarLabel : public QFrame {
    Q_OBJECT
public:
    explicit CCalendarLabel(QWidget* parent = nullptr);
    ~CCalendarLabel() override;

    CCalendarWidget* GetCalendarWidget() const { return m_pCalendar; }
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
    bool m_bDisplayCalendar = false;
};
