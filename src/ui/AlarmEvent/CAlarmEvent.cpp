#include "CAlarmEvent.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

CAlarmEvent::CAlarmEvent(QWidget* parent) : CBaseFrame(parent)
{
    setObjectName(QStringLiteral("CAlarmEvent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("pAlarmTitleFrame"));
    strip->setFixedHeight(kStripHeight);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(8, 0, 8, 0);
    auto* title = new QLabel(tr("Alarm Event"), strip);
    stripLayout->addWidget(title);
    stripLayout->addStretch();
    m_pTabBtn = new QToolButton(strip);
    m_pTabBtn->setObjectName(QStringLiteral("pToTabBtn"));
    m_pTabBtn->setToolTip(tr("Open in a tab"));
    m_pTabBtn->setText(QStringLiteral("\u25a1"));
    stripLayout->addWidget(m_pTabBtn);
    m_pRaiseBtn = new QToolButton(strip);
    m_pRaiseBtn->setObjectName(QStringLiteral("pRaiseBtn"));
    m_pRaiseBtn->setCheckable(true);
    m_pRaiseBtn->setArrowType(Qt::UpArrow);
    stripLayout->addWidget(m_pRaiseBtn);
    layout->addWidget(strip);

    m_pListArea = new QFrame(this);
    m_pListArea->setObjectName(QStringLiteral("pAlarmListFrame"));
    m_pListArea->hide();
    layout->addWidget(m_pListArea, 1);

    setStyleSheet(QStringLiteral("QFrame#pAlarmTitleFrame{background-color: rgb(216, 215, 214);}"
                                 "QFrame#pAlarmListFrame{background-color: rgb(240, 240, 240);}"));
    setFixedHeight(kStripHeight);

    connect(m_pRaiseBtn, &QToolButton::toggled, this, &CAlarmEvent::SetRaise);
    connect(m_pTabBtn, &QToolButton::clicked, this, [this]() { emit ShowAlarmToTab(qZelvio::struFrameTypeData::AlarmEvent); });
}

void CAlarmEvent::SetRaise(bool bRaise)
{
    if (m_pRaiseBtn->isChecked() != bRaise) {
        // The button's toggled signal comes back here.
        m_pRaiseBtn->setChecked(bRaise);
        return;
    }
    m_bRaise = bRaise;
    m_pRaiseBtn->setArrowType(bRaise ? Qt::DownArrow : Qt::UpArrow);
    m_pListArea->setVisible(bRaise);
    setFixedHeight(bRaise ? kRaisedHeight : kStripHeight);
    emit Raise(bRaise);
}

void CAlarmEvent::OnMaxsizeState()
{
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    m_pListArea->show();
    emit ShowMaxSize();
}

void CAlarmEvent::OnCloseTab()
{
    show();
    {
        // Lowered once: the button's toggled signal does not come back.
        const QSignalBlocker blocker(m_pRaiseBtn);
        m_pRaiseBtn->setChecked(false);
    }
    SetRaise(false);
}
