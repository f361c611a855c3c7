#include "CFancyLineEditPrivate.h"

#include "CFancyLineEdit.h"
#include "Widget/CIconButton.h"

#include <QEvent>
#include <QMenu>

CFancyLineEditPrivate::CFancyLineEditPrivate(CFancyLineEdit* parent)
    : QObject(parent)
    , m_pLineEdit(parent)
{
    for (int side = 0; side < 2; ++side) {
        m_pIconButtons[side] = new CIconButton(parent);
        m_pIconButtons[side]->installEventFilter(this);
        m_pIconButtons[side]->hide();
        m_pIconButtons[side]->SetAutoHide(false);
    }
}

bool CFancyLineEditPrivate::eventFilter(QObject* watched, QEvent* event)
{
    int side = -1;
    for (int i = 0; i < 2; ++i) {
        if (watched == m_pIconButtons[i])
            side = i;
    }
    if (side < 0 || event->type() != QEvent::FocusIn || !m_menus[side] || !m_bMenuTabFocusTrigger[side])
        return QObject::eventFilter(watched, event);
    m_pLineEdit->setFocus(Qt::OtherFocusReason);
    QWidget* button = m_pIconButtons[side];
    m_menus[side]->exec(button->mapToGlobal(button->rect().center()));
    return true;
}
