#pragma once

#include <QDateEdit>

class CCalendarTimePopup;

// The forms' date editor: its calendar drop-down is always on and opens the
// client's own calendar pop-up at the editor's top-right corner. A date
// typed whole is taken as typed (DateTimeTyping.h).
class CDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit CDateEdit(QWidget* parent = nullptr);
    CDateEdit(const QDate& date, QWidget* parent = nullptr);

    void Init();
    // Hides the base's: the drop-down cannot be turned off.
    void setCalendarPopup(bool enable);
    // Null until the first press.
    CCalendarTimePopup* Popup() const { return m_pPopup; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CCalendarTimePopup* m_pPopup = nullptr;
};
