#pragma once

#include <QDateTimeEdit>
#include <QFrame>

#include <memory>

class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class HourTimeEditPopupClass;
class MinuteTimeEditPopupClass;
}

// The grid of hours (0 to 23) or of minutes (0 to 55 in fives) that the
// date-time pop-up opens beside its time editor.
class CTimeEditPopup : public QFrame {
    Q_OBJECT
public:
    // The minute grid for the minute section, the hour grid otherwise.
    CTimeEditPopup(QDateTimeEdit::Section section, QWidget* parent = nullptr);
    ~CTimeEditPopup() override;

    QTableWidget* Table() const { return m_pTable; }

signals:
    void SignalTimeChanged(int n);

public slots:
    void OnItemPressed(QTableWidgetItem* item);

private:
    std::unique_ptr<Ui::HourTimeEditPopupClass> m_pHourUi;
    std::unique_ptr<Ui::MinuteTimeEditPopupClass> m_pMinuteUi;
    QTableWidget* m_pTable = nullptr;
};
