// The multi-role frame: embedded, run as a modal dialog, shown as a window.
#include "Dialog/CMutiroleDialog.h"

#include "Dialog/CBaseDialog.h"

#include "UiTestSupport.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using ZelvioTest::AnswerNextModal;
using ZelvioTest::WaitForUi;

namespace {

// Climbs from the frame's parent to the nearest CBaseDialog, so it does not matter how many
// container widgets lie between. Null means that the frame is not wrapped.
CBaseDialog* WrapperOf(QWidget* frame)
{
    for (QWidget* widget = frame->parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* dialog = qobject_cast<CBaseDialog*>(widget))
            return dialog;
    }
    return nullptr;
}

QPushButton* Button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

// Hidden dialogs and dialogs with a parent are counted too, since both are still top-level
// widgets. A wrapper that was created but not shown would therefore change the number.
int TopLevelDialogs()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<CBaseDialog*>(widget) != nullptr;
    return count;
}

}  // namespace

TEST(MutiroleDialogTest, EmbeddedFrameIsAnOrdinaryChild)
{
    QWidget page;
    CMutiroleDialog frame(&page);
    EXPECT_EQ(frame.parentWidget(), &page);
    // The mask drops the window hints and leaves the window type, which for an embedded frame is a
    // plain widget.
    EXPECT_EQ(frame.windowFlags() & Qt::WindowType_Mask, Qt::Widget);
    frame.resize(120, 80);
    frame.MoveWnd(7, 9);
    EXPECT_EQ(frame.pos(), QPoint(7, 9));
    EXPECT_EQ(frame.GetWidth(), 120);
    EXPECT_EQ(frame.GetHeight(), 80);
    EXPECT_EQ(WrapperOf(&frame), nullptr);

    // Without a parent the non-blocking roles do nothing.
    const int dialogs = TopLevelDialogs();
    // Both calls pass no parent. The dialog count and the frame's parent together show that no
    // wrapper was made and that the frame was not taken out of its page.
    frame.ShowWnd(nullptr, QStringLiteral("Image"), 400, 300);
    frame.ShowDialog(nullptr, QStringLiteral("Image"));
    EXPECT_EQ(TopLevelDialogs(), dialogs);
    EXPECT_EQ(frame.parentWidget(), &page);
}

TEST(MutiroleDialogTest, ExecDialogWrapsOnceAndReturnsTheAnswer)
{
    // The page outlives the frame that its wrapper holds.
    QWidget page;
    CMutiroleDialog frame;
    frame.resize(420, 320);
    // Kept outside the handlers so that the second run can be compared with the wrapper of the
    // first.
    CBaseDialog* first = nullptr;
    AnswerNextModal([&](QWidget* modal) {
        first = qobject_cast<CBaseDialog*>(modal);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(WrapperOf(&frame), first);
        EXPECT_EQ(first->parentWidget(), nullptr);
        EXPECT_EQ(first->GetTitle(), QStringLiteral("Image"));
        // The wrapper takes over the size the frame had before it was wrapped, 420 by 320.
        EXPECT_EQ(first->size(), QSize(420, 320));
        EXPECT_FALSE(Button(first, "m_pCloseBtn")->isVisible());
        EXPECT_TRUE(Button(first, "m_pConfirmBtn")->isVisible());
        EXPECT_TRUE(Button(first, "m_pCancelBtn")->isVisible());
        EXPECT_FALSE(Button(first, "m_pLeftBtn")->isVisible());
        // Once wrapped, the frame reports the width of its wrapper instead of its own.
        EXPECT_EQ(frame.GetWidth(), first->width());
        // Escape at the frame is swallowed.
        QTest::keyClick(&frame, Qt::Key_Escape);
        EXPECT_TRUE(first->isVisible());
        Button(first, "m_pConfirmBtn")->click();
    });
    EXPECT_EQ(frame.ExecDialog(nullptr, QStringLiteral("Image")), QDialog::Accepted);
    ASSERT_NE(first, nullptr);

    // The second run reuses the wrapper; Return at the frame accepts it.
    AnswerNextModal([&](QWidget* modal) {
        EXPECT_EQ(modal, first);
        // The same wrapper is moved under the parent given for this run; the first run passed null
        // and left it without one.
        EXPECT_EQ(first->parentWidget(), &page);
        EXPECT_EQ(first->GetTitle(), QStringLiteral("Picture"));
        QTest::keyClick(&frame, Qt::Key_Return);
        // If Return did not accept, rejecting here ends the run, and the expected result then
        // fails instead of the test hanging.
        if (first->isVisible())
            first->reject();
    });
    EXPECT_EQ(frame.ExecDialog(&page, QStringLiteral("Picture")), QDialog::Accepted);

    AnswerNextModal([&](QWidget*) { Button(first, "m_pCancelBtn")->click(); });
    // The result is not read for this call, so the check after it is that cancelling has hidden
    // the wrapper.
    frame.ShowDialog(&page, QStringLiteral("Picture"));
    EXPECT_FALSE(first->isVisible());
    // Closing the wrapper directly, without any button, also counts as a rejection.
    AnswerNextModal([&](QWidget*) { first->close(); });
    EXPECT_EQ(frame.ExecDialog(&page, QStringLiteral("Picture")), QDialog::Rejected);
}

TEST(MutiroleDialogTest, ShowWndShowsAWindowWithCloseButtonAndNoBottomRow)
{
    QWidget page;
    page.show();
    // Created on the heap because the test deletes it itself at the end, to see what happens to
    // the wrapper.
    auto* frame = new CMutiroleDialog;
    frame->ShowWnd(&page, QStringLiteral("Live"), 400, 300);
    CBaseDialog* wrapper = WrapperOf(frame);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->parentWidget(), &page);
    EXPECT_TRUE(wrapper->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(wrapper->windowType(), Qt::Dialog);
    EXPECT_TRUE(wrapper->isVisible());
    // The window is a dialog by type but does not block: ShowWnd has returned while it is visible,
    // and no modal widget is active.
    EXPECT_FALSE(wrapper->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(wrapper->size(), QSize(400, 300));
    EXPECT_EQ(frame->GetWidth(), 400);
    EXPECT_EQ(frame->GetHeight(), 300);
    EXPECT_TRUE(Button(wrapper, "m_pCloseBtn")->isVisible());
    EXPECT_FALSE(wrapper->findChild<QWidget*>(QStringLiteral("m_pBottomFrame"))->isVisible());
    // For a wrapped frame MoveWnd moves the wrapper; for the embedded frame in the first test it
    // moved the frame within its page.
    frame->MoveWnd(50, 60);
    EXPECT_EQ(wrapper->pos(), QPoint(50, 60));

    // The close button reaches the wrapper through the frame.
    Button(wrapper, "m_pCloseBtn")->click();
    // Closing only hides the wrapper. It stays alive together with the frame, which can still be
    // deleted below.
    EXPECT_FALSE(wrapper->isVisible());

    // Destroying the frame takes its wrapper with it.
    QPointer<CBaseDialog> watched(wrapper);
    delete frame;
    EXPECT_TRUE(watched.isNull());
}

// Deleting the page deletes its child, the wrapper, and with it the frame inside. As a frame also
// takes its wrapper along when it goes first, its destructor must not delete a wrapper that is
// already being destroyed.
TEST(MutiroleDialogTest, ParentGoingFirstTakesWrapperAndFrameOnce)
{
    auto* page = new QWidget;
    // The guarded pointers turn null when their objects are destroyed, so they can be checked
    // after the page is gone without touching freed memory.
    QPointer<CMutiroleDialog> frame(new CMutiroleDialog);
    frame->ShowWnd(page, QStringLiteral("Live"), 300, 200);
    QPointer<CBaseDialog> wrapper(WrapperOf(frame));
    ASSERT_FALSE(wrapper.isNull());
    delete page;
    EXPECT_TRUE(wrapper.isNull());
    EXPECT_TRUE(frame.isNull());
}
