#pragma once

#include <QDate>
#include <QModelIndex>
#include <QTableView>

class CCalendarModel;

// The month grid's view: no scroll bars, grid lines or headers; presses,
// drags, releases, wheel turns and keys become signals for the calendar
// widget. A drag over days of the shown month selects a run of days.
class CCalendarView : public QTableView {
    Q_OBJECT
public:
    explicit CCalendarView(QWidget* parent = nullptr);
    ~CCalendarView() override;

    // The date under the pointer when it lies within the allowed range.
    QDate handleMouseEvent(QMouseEvent* event);

signals:
    void showDate(QDate date);
    void changeDate(QDate date, bool changeMonth, bool bChangeDate = false);
    void clicked(QDate date);
    void editingFinished();
    void focusout();
    void SignalSelectDate(QDate dtBegin, QDate dtEnd);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Typed letters never jump to a cell.
    void keyboardSearch(const QString& search) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    CCalendarModel* CalendarModel() const;
    QDate CurrentDate() const;

    bool m_bValidMousePressed = false;
    QModelIndex m_pressIndex;
    QModelIndex m_lastIndex;
    bool m_bPressInShownMonth = false;
};
