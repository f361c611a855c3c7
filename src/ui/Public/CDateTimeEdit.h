#pragma once

#include <QDateTimeEdit>

class CComplexCalendarTimePopup;

// The forms' date-time editor, "yyyy-MM-dd hh:mm:ss" with its drop-down
// always on, opening the client's date-time pop-up. It starts on today's
// date; the time part of a value given to the constructor stays, as the
// forms that set their value afterwards expect. Typing takes the client's
// rule (DateTimeTyping.h): a whole date and time typed gives that value, and
// a digit typed into a full section, the day "31" clicked into, starts the
// section anew.
class CDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit CDateTimeEdit(QWidget* parent = nullptr);
    CDateTimeEdit(const QDateTime& dateTime, QWidget* parent = nullptr);
    CDateTimeEdit(const QDate& date, QWidget* parent = nullptr);
    CDateTimeEdit(const QTime& time, QWidget* parent = nullptr);
    CDateTimeEdit(const QVariant& value, QMetaType::Type type, QWidget* parent = nullptr);

    void Init();
    // Hides the base's: the drop-down cannot be turned off.
    void setCalendarPopup(bool enable);
    // Null until the first press.
    CComplexCalendarTimePopup* Popup() const { return m_pPopup; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CComplexCalendarTimePopup* m_pPopup = nullptr;
};
