/*
 * Builds the smart search menu and turns its clicks into signals, without doing a search itself.
 * Plain commands are wired from their action directly to a signal, while the sensitivity entries
 * share an exclusive group whose triggered signal passes through OnSensitivity(). The level
 * travels as the action's data, so the same number is used in both directions: out with a click,
 * and in when the owner sets the level to show.
 */
#include "CSmartMenu.h"

#include "Public/GuiHelper.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>

CSmartMenu::CSmartMenu(QWidget* parent) : QMenu(parent), m_pSensitivityGroup(new QActionGroup(this))
{
    setTitle(tr("Smart Search"));
    setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/Playback/SwitchDynamicAnalysis.png")));
    auto entry = [this](const char* icon, const QString& text, void (CSmartMenu::*signal)()) {
        connect(addAction(qZelvio::CachedIcon(QString::fromLatin1(icon)), text), &QAction::triggered, this, signal);
    };
    entry(":/images/Playback/DynamicPainter.png", tr("Draw Area"), &CSmartMenu::SignalDrawArea);
    entry(":/images/Playback/DynamicFullScreen.png", tr("All Area"), &CSmartMenu::SignalDrawAllArea);
    entry(":/images/Playback/DynamicClearScreen.png", tr("Clear Area"), &CSmartMenu::SignalClearArea);
    addSeparator();
    m_pSensitivityGroup->setExclusive(true);
    for (int level = 0; level < 3; ++level) {
        // The user sees 1 to 3 while the data and the signal carry 0 to 2; level 0 is the one
        // checked at first.
        QAction* action = addAction(QString::number(level + 1));
        action->setCheckable(true);
        action->setData(level);
        action->setChecked(level == 0);
        m_pSensitivityGroup->addAction(action);
    }
    connect(m_pSensitivityGroup, &QActionGroup::triggered, this, qOverload<QAction*>(&CSmartMenu::OnSensitivity));
    addSeparator();
    entry(":/images/Playback/DynamicAnalysis.png", tr("Start"), &CSmartMenu::SignalStartSearch);
    entry(":/images/Playback/DynamicPre.png", tr("Previous Event"), &CSmartMenu::SignalPreEvent);
    entry(":/images/Playback/DynamicNext.png", tr("Next Event"), &CSmartMenu::SignalNextEvent);
}

void CSmartMenu::OnSensitivity(int level)
{
    for (QAction* action : m_pSensitivityGroup->actions()) {
        if (action->data().toInt() == level) {
            // setChecked() does not emit triggered, so showing a level from outside does not come
            // back as SignalSensitivityChanged. The exclusive group unchecks the previous entry.
            action->setChecked(true);
            return;
        }
    }
}

void CSmartMenu::OnSensitivity(QAction* action)
{
    if (action)
        emit SignalSensitivityChanged(action->data().toInt());
}
