#pragma once

#include <QDateEdit>

// The forms' date editor: its calendar drop-down is always on.
class CDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit CDateEdit(QWidget* parent = nullptr);
    CDateEdit(const QDate& date, QWidget* parent = nullptr);

    void Init();
    // Hides the base's: the drop-down cannot be turned off.
    void setCalendarPopup(bool enable);
};
