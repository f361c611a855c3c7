// A menu whose actions are made at its first opening carries what was set
// on its entries before and after that.
#include "Public/CDeferredMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QStringList Layout(QMenu* menu)
{
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else if (!action->isVisible())
            entries << action->text() + " (hidden)";
        else
            entries << action->text() + (action->isEnabled() ? "" : " (off)");
    }
    return entries;
}

}  // namespace

TEST(DeferredMenuTest, EntriesKeepTheirStateUntilTheMenuIsMadeAndPassItOnAfter)
{
    QWidget owner;
    CDeferredMenu menu("DeferredMenuTest");
    int snapshots = 0;
    int stops = 0;
    CDeferredMenu::Entry* snapshot = menu.Add(QStringLiteral(":/images/MainView/Preview/snapshot.png"), "Snapshot",
                                              [&] { ++snapshots; }, false);
    CDeferredMenu::Entry* record = menu.Add(QString(), "Start Recording", [] {}, true);
    menu.AddSeparator();
    CDeferredMenu::Entry* stop = menu.Add(QString(), "Stop", [&] { ++stops; }, true);
    menu.AddSeparator();

    // Before the menu exists.
    snapshot->setEnabled(true);
    record->setText(QStringLiteral("Stop Recording"));
    stop->setVisible(false);
    EXPECT_EQ(snapshot->Action(), nullptr);
    EXPECT_TRUE(snapshot->isEnabled());

    QMenu* made = menu.Menu(&owner);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(menu.Menu(&owner), made) << "made once";
    EXPECT_EQ(made->parent(), &owner);
    EXPECT_EQ(Layout(made), QStringList({"Snapshot", "Stop Recording", "-", "Stop (hidden)", "-"}));
    EXPECT_FALSE(snapshot->Action()->icon().isNull());

    // After: the actions follow their entries.
    record->setEnabled(false);
    stop->setVisible(true);
    snapshot->setText(QStringLiteral("Capture"));
    EXPECT_EQ(Layout(made), QStringList({"Capture", "Stop Recording (off)", "-", "Stop", "-"}));

    snapshot->Action()->trigger();
    stop->Action()->trigger();
    stop->Action()->trigger();
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(stops, 2);
}
