/*
 * Maps the day check boxes to day numbers by using them as ids in one button group. The select-all
 * box and OK both walk that group, so a box outside it takes part in neither. OK emits one signal
 * per ticked box and then hides the pop-up, while Cancel and a press outside hide it without
 * emitting.
 */
#include "ScheduleDaySelect.h"

#include "ui_ScheduleDaySelect.h"

#include <QAbstractButton>
#include <QMouseEvent>

ScheduleDaySelect::ScheduleDaySelect(QWidget* parent, bool holiday)
    : QFrame(parent), m_pUi(std::make_unique<Ui::ScheduleDaySelect>())
{
    setWindowFlags(Qt::Popup);
    m_pUi->setupUi(this);
    QButtonGroup* group = m_pUi->buttonGroup;
    // A button group is exclusive by default, which would let the user tick just one day at a
    // time.
    group->setExclusive(false);
    const struct {
        QAbstractButton* box;
        int day;
    } days[] = {{m_pUi->pMonChkBox, 1}, {m_pUi->pTueChkBox, 2}, {m_pUi->pWedChkBox, 3}, {m_pUi->pThuChkBox, 4},
                {m_pUi->pFriChkBox, 5}, {m_pUi->pSatChkBox, 6}, {m_pUi->pSunChkBox, 7}, {m_pUi->pHolidayChkBox, 8}};
    for (const auto& day : days)
        group->setId(day.box, day.day);
    // Hiding the box alone is not enough: left in the group, it would still be ticked by
    // select-all and reported as day 8 on OK.
    if (!holiday) {
        group->removeButton(m_pUi->pHolidayChkBox);
        m_pUi->pHolidayChkBox->hide();
    }
    setStyleSheet(QStringLiteral("QFrame{border-style: solid; border-width: 1px; border-color: rgb(0, 0, 0); "
                                 "border-radius: 1px; background-color: rgb(33, 33, 33); padding: 0px;}"
                                 "QCheckBox{color:rgb(255, 255, 255);}"));
    connect(m_pUi->pOkBtn, &QPushButton::clicked, this, &ScheduleDaySelect::OnClickOkBtn);
    connect(m_pUi->pAllChkBox, &QCheckBox::stateChanged, this, &ScheduleDaySelect::OnStateChanged);
    connect(m_pUi->pCancelBtn, &QPushButton::clicked, this, &QWidget::hide);
}

ScheduleDaySelect::~ScheduleDaySelect() = default;

void ScheduleDaySelect::OnStateChanged(int state)
{
    // Any state other than unchecked ticks the boxes, so a partly checked state counts as ticked
    // too.
    for (QAbstractButton* box : m_pUi->buttonGroup->buttons())
        box->setChecked(state != 0);
}

void ScheduleDaySelect::OnClickOkBtn()
{
    for (QAbstractButton* box : m_pUi->buttonGroup->buttons())
        if (box->isChecked())
            emit CheckedDay(m_pUi->buttonGroup->id(box));
    hide();
}

void ScheduleDaySelect::mousePressEvent(QMouseEvent* event)
{
    // A press outside closes the pop-up and is not delivered again.
    if (!geometry().contains(event->globalPosition().toPoint())) {
        setAttribute(Qt::WA_NoMouseReplay);
        hide();
    }
}
