/*
 * Builds a menu of three tag commands and forwards each click as a signal, so whoever owns the
 * menu decides what adding or editing a tag does.
 */
#include "CTagMenu.h"

#include "Public/GuiHelper.h"

#include <QAction>
#include <QIcon>

CTagMenu::CTagMenu(QWidget* parent) : QMenu(parent)
{
    setTitle(tr("Tag Control"));
    setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/Playback/ShowTagToolBar.png")));
    // The triggered signals are connected directly to this menu's signals, so no slot runs in
    // between.
    connect(addAction(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/QuickAddTag.png")), tr("Add Default Tag")),
            &QAction::triggered, this, &CTagMenu::SignalDefaultAddTag);
    connect(addAction(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/CustomAddTag.png")), tr("Add Customized Tag")),
            &QAction::triggered, this, &CTagMenu::SignalCustomAddTag);
    connect(addAction(qZelvio::CachedIcon(QStringLiteral(":/images/Playback/See.png")), tr("Edit Tag")), &QAction::triggered, this,
            &CTagMenu::SignalEditTag);
}
