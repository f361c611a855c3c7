#pragma once

#include <QDateTimeEdit>

// The forms' date-time editor, "yyyy-MM-dd hh:mm:ss" with its calendar
// drop-down always on. It starts on today's date; the time part of a value
// given to the constructor stays.
class CDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit CDateTimeEdit(QWidget* parent = nullptr);
    CDateTimeEdit(const QDateTime& dateTime, QWidget* parent = nullptr);

    void Init();
    // Hides the base's: the drop-down cannot be turned off.
    void setCalendarPopup(bool enable);
};
