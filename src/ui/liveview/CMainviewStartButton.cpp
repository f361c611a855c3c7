#include "CMainviewStartButton.h"

#include "Public/GuiHelper.h"

#include <QIcon>

CMainviewStartButton::CMainviewStartButton(QWidget* parent) : QToolButton(parent)
{
    SetState(Start);
}

void CMainviewStartButton::SetState(StateType state)
{
    switch (state) {
    case Start:
        setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/ButtonIcon/StartViewing.png")));
        setToolTip(tr("Start Playing"));
        break;
    case Stop:
        setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/ButtonIcon/StopViewing.png")));
        setToolTip(tr("Stop Playing"));
        break;
    default:
        return;
    }
    m_state = state;
}
