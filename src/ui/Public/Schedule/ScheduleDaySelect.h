#pragma once

#include <QFrame>

#include <memory>

class QMouseEvent;
namespace Ui {
class ScheduleDaySelect;
}

// The pop-up of the schedule editor in which the user ticks the days the
// selected day is copied onto: one CheckedDay for every ticked day on OK, by
// day number (Monday 1 ... Sunday 7, holiday 8), in the order of the boxes'
// group. The ticks stay for the next showing.
class ScheduleDaySelect : public QFrame {
    Q_OBJECT
public:
    ScheduleDaySelect(QWidget* parent, bool holiday);
    ~ScheduleDaySelect() override;

signals:
    void CheckedDay(int iDay);

public slots:
    void OnClickOkBtn();
    void OnStateChanged(int state);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui::ScheduleDaySelect> m_pUi;
};
