// The menus of the running client opened as a user opens them, through the X
// server: each of the main window's menus from its title on the menu bar,
// and a live window's menu by a right click on a playing window. On the X
// screen each entry's icon must show its shape on the ground it is drawn on:
// an icon in the colour of its ground, or on a plate of its own colour,
// comes out as a flat square.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "IconSight.h"
#include "UiTestSupport.h"
#include "XInput.h"

#include "Frame/CWindowTitle.h"
#include "MainView/CMainViewMulit.h"
#include "MainWindow/CMainWindow.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <string>
#include <vector>

using namespace ZelvioTest;

namespace {

class MenuIconsClientTest : public XScreenClientTest {};

// The pop-up menu open now, once it shows.
QMenu* PoppedUpMenu()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
}

struct MenuIconsSeen {
    QString menu;
    int entries = 0;     // with an icon
    QStringList lost;    // the entries whose icon does not show
};

// Each entry with an icon, looked at on the grab of the X screen.
MenuIconsSeen LookAtMenuIcons(const QString& name, const QImage& screen, QMenu& menu)
{
    MenuIconsSeen seen{name, 0, {}};
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible() || action->icon().isNull())
            continue;
        ++seen.entries;
        const IconSight::Seen icon = IconSight::LookAtEntry(screen, menu.mapToGlobal(QPoint(0, 0)), menu, action);
        if (!icon.Shows())
            seen.lost << QStringLiteral("\"%1\": %2").arg(action->text(), icon.Describe());
    }
    return seen;
}

TEST_F(MenuIconsClientTest, EveryEntryOfTheMainMenusAndTheLiveWindowsMenuShowsItsIcon)
{
    SeededBusiness business;
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    enum Stage { Waiting, Title, Open, Closing, Page, Live, LiveMenu, LiveClosing, Done };
    ClientStages<Stage> stages(Waiting);
    std::vector<MenuIconsSeen> seen;
    int title = 0;
    CMainViewMulit* page = nullptr;
    CPreviewPlayWnd* played = nullptr;
    const int result = RunClient(business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (stages.Idle(window, Waiting, Done, 40000) || QApplication::activeModalWidget())
            return;
        QMenuBar* bar = window->findChild<CWindowTitle*>()->MenuBar();
        switch (stages.Current()) {
        case Waiting:
            window->showMaximized();
            stages.Next(Title);
            return;
        case Title: {
            if (PoppedUpMenu() || !stages.Stood(300))
                return;
            QAction* menuTitle = bar->actions().value(title);
            input.Click(bar, bar->actionGeometry(menuTitle).center());
            stages.Next(Open);
            return;
        }
        case Open: {
            QMenu* menu = PoppedUpMenu();
            if (!menu || !stages.Stood(300))
                return;
            const QString name = bar->actions().value(title)->text().remove(QLatin1Char('&'));
            const QImage screen = XScreen();
            seen.push_back(LookAtMenuIcons(name, screen, *menu));
            Keep(screen, QStringLiteral("menu-icons-%1.png").arg(name.toLower()));
            input.Key("Escape");
            stages.Next(Closing);
            return;
        }
        case Closing:
            if (PoppedUpMenu())
                return;
            if (++title < bar->actions().size()) {
                stages.Next(Title);
                return;
            }
            stages.Next(Page);
            return;
        case Page: {
            page = ShowFirstPage();
            CMainviewGroupModel* groups = GroupModel();
            if (!page || !groups || groups->rowCount() == 0)
                return;
            PlayFromFirstWindow(page, groups->index(0, 0));
            stages.Next(Live);
            return;
        }
        case Live:
            if (page->GetHeldPlayWnds().empty())
                return;
            played = page->GetHeldPlayWnds()[0];
            if (!played->IsPreviewing() || !stages.Stood(1000))
                return;
            input.Click(played, 3);
            stages.Next(LiveMenu);
            return;
        case LiveMenu: {
            QMenu* menu = PoppedUpMenu();
            if (!menu || !stages.Stood(300))
                return;
            const QImage screen = XScreen();
            seen.push_back(LookAtMenuIcons(QStringLiteral("live window"), screen, *menu));
            Keep(screen, QStringLiteral("menu-icons-live-window.png"));
            input.Key("Escape");
            stages.Next(LiveClosing);
            return;
        }
        case LiveClosing:
            if (PoppedUpMenu())
                return;
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(stages.At(Done));
    // File, System, View, Tools, Help and the live window's menu.
    ASSERT_EQ(seen.size(), 6u) << "stood at stage " << stages.Current();
    for (const MenuIconsSeen& menu : seen) {
        EXPECT_GE(menu.entries, 3) << menu.menu.toStdString();
        EXPECT_TRUE(menu.lost.isEmpty()) << menu.menu.toStdString() << " menu, icons lost on their ground:\n  "
                                         << menu.lost.join(QStringLiteral("\n  ")).toStdString();
    }
}

}  // namespace
