#pragma once

#include <QDateTime>
#include <QItemSelection>
#include <QWidget>

#include <memory>

class CCalendarWidget;
class CListView;
class CTimeEdit;
class CTimeEditPopup;
class QPushButton;
class QStandardItemModel;

namespace Ui {
class CComplexCalendarTimePopupClass;
}

// The drop-down of the date-time editor: a month calendar, a quick list of
// half-hour times around the current one, a time editor with hour and minute
// grids, and "Confirm", which alone delivers a changed value.
class CComplexCalendarTimePopup : public QWidget {
    Q_OBJECT
public:
    explicit CComplexCalendarTimePopup(QWidget* parent = nullptr);
    ~CComplexCalendarTimePopup() override;

    void SetDateRange(const QDate& min, const QDate& max);
    void SetDateTime(const QDateTime& dt);

    CCalendarWidget* Calendar() const;
    CListView* ListView() const;
    CTimeEdit* TimeEdit() const;
    QPushButton* ConfirmButton() const;
    CTimeEditPopup* HourGrid() const { return m_pHourPopup; }
    CTimeEditPopup* MinuteGrid() const { return m_pMinutePopup; }

signals:
    void SignalNewDateSelected(QDateTime dtTime);

public slots:
    void OnClickedTimeEdit();
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnClickedConfirmBtn();
    void OnHidePopupTimeWnd();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CTimeEditPopup* Grid(CTimeEditPopup*& grid, int section);

    std::unique_ptr<Ui::CComplexCalendarTimePopupClass> m_pUi;
    QStandardItemModel* m_pModel = nullptr;
    QDateTime m_dateTime;
    CTimeEditPopup* m_pHourPopup = nullptr;
    CTimeEditPopup* m_pMinutePopup = nullptr;
};
