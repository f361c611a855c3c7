// The stack whose pages a form builds inside it.
#include "Widget/CPageStack.h"

#include "UiTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QMenu>

#include <gtest/gtest.h>

TEST(PageStackTest, ItsChildWidgetsBecomeItsPagesInTheOrderMadeAndStayWhereTheyWereMade)
{
    CPageStack stack;
    auto* first = new QWidget(&stack);
    // A pop-up made in the stack is a window of its own, not a page.
    auto* menu = new QMenu(&stack);
    auto* second = new QFrame(&stack);
    ZelvioTest::EventCount changes(QEvent::ParentChange);
    first->installEventFilter(&changes);
    second->installEventFilter(&changes);

    stack.AdoptPages();
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.indexOf(first), 0);
    EXPECT_EQ(stack.indexOf(second), 1);
    EXPECT_EQ(stack.indexOf(menu), -1);
    EXPECT_EQ(stack.currentWidget(), first);
    EXPECT_TRUE(second->isHidden());

    // Asked again, it takes no page twice.
    stack.AdoptPages();
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(first->parentWidget(), &stack);
    EXPECT_EQ(second->parentWidget(), &stack);
}
