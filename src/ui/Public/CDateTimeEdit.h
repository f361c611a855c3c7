#pragma once

#include <QDateTimeEdit>

class CComplexCalendarTimePopup;

// The forms' date-time editor, "yyyy-MM-dd hh:mm:ss" with its drop-down
// always on, opening the client's date-time pop-up. It starts on today's
// date; the time part of a value given to the constructor stays, as the
// forms that set their value afterwards expect.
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
    // Typing a whole date and time gives that value: a digit at a section's
    // start replaces the section, and a separator the editor has already
    // moved past (a section that filled up moves on by itself) is dropped
    // instead of skipping a section.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CComplexCalendarTimePopup* m_pPopup = nullptr;
};
