#include "CTagMenu.h"

#include <QAction>
#include <QIcon>

CTagMenu::CTagMenu(QWidget* parent) : QMenu(parent)
{
    setTitle(tr("Tag Control"));
    setIcon(QIcon(QStringLiteral(":/images/Playback/ShowTagToolBar.png")));
    connect(addAction(QIcon(QStringLiteral(":/images/MainView/Preview/QuickAddTag.png")), tr("Add Default Tag")),
            &QAction::triggered, this, &CTagMenu::SignalDefaultAddTag);
    connect(addAction(QIcon(QStringLiteral(":/images/MainView/Preview/CustomAddTag.png")), tr("Add Customized Tag")),
            &QAction::triggered, this, &CTagMenu::SignalCustomAddTag);
    connect(addAction(QIcon(QStringLiteral(":/images/Playback/See.png")), tr("Edit Tag")), &QAction::triggered, this,
            &CTagMenu::SignalEditTag);
}
