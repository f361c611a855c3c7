/*
 * Drives the search and filter line edits with simulated keys, clicks and focus events, and checks
 * what a user would notice: icon opacity, text margins, tooltips, signals and the current row of a
 * bound tree. The line-edit tests each build a bare widget of their own. The tree tests share a
 * fixture that fills a model, puts it in a view and binds the search widget to that view before
 * each test. From there typed text and button clicks go into the search widget's inner children,
 * and the result is read back from the view's current index.
 */
#include "Public/CFilterLineEdit.h"
#include "Public/CLocationViewWidget.h"
#include "Public/CSearchLineEdit.h"
#include "Widget/CIconButton.h"
#include "Widget/CPushButton.h"

#include "UiTestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {

// Returns the first icon button that counts as visible, whichever side it is on, so a test that
// shows only the left button gets that one. isVisibleTo asks whether the button would show if the
// edit did, so this works before show(). Null when no button is on.
CIconButton* RightButton(CFancyLineEdit& edit)
{
    for (CIconButton* button : edit.findChildren<CIconButton*>()) {
        if (button->isVisibleTo(&edit))
            return button;
    }
    return nullptr;
}

QStandardItem* Item(const char* text, int kind)
{
    auto* item = new QStandardItem(QString::fromUtf8(text));
    item->setData(kind, CLocationViewWidget::kItemTypeRole);
    return item;
}

// A camera tree as the pages show it, with the roots and e-map items the
// search must pass over, one of them ahead of every camera.
class CameraTreeTest : public testing::Test {
protected:
    // The top-level rows come out as 0 Gate clips, 1 North, 2 Gate map, 3 Gate snapshots and 4
    // South, and tests address North as row 1. The model is filled before expandAll, which opens
    // only rows that exist.
    void SetUp() override
    {
        m_model.appendRow(Item("Gate clips", CLocationViewWidget::ClipsItem));
        QStandardItem* north = Item("North", CLocationViewWidget::GroupItem);
        north->appendRow(Item("Gate 1", CLocationViewWidget::StreamItem));
        north->appendRow(Item("Gate 2", CLocationViewWidget::StreamItem));
        m_model.appendRow(north);
        m_model.appendRow(Item("Gate map", CLocationViewWidget::EmapItem));
        m_model.appendRow(Item("Gate snapshots", CLocationViewWidget::SnapShotsItem));
        QStandardItem* south = Item("South", CLocationViewWidget::GroupItem);
        south->appendRow(Item("Yard", CLocationViewWidget::StreamItem));
        m_model.appendRow(south);
        m_view.setModel(&m_model);
        m_view.expandAll();
        m_search.SetView(&m_view);
        m_search.show();
        m_field = m_search.findChild<CFilterLineEdit*>(QStringLiteral("m_pFilterLineEdit"));
        m_button = m_search.findChild<CPushButton*>(QStringLiteral("m_pSearchBtn"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null field or button.
        ASSERT_TRUE(m_field && m_button);
    }

    QString Current() const { return m_view.currentIndex().data().toString(); }
    void Type(const char* text)
    {
        // Keys are added to what the field holds, so the old text has to go first. On a filled
        // field this clearing is a text change of its own and moves the current row before the
        // first key arrives.
        m_field->clear();
        QTest::keyClicks(m_field, text);
    }
    void Next() { QTest::mouseClick(m_button, Qt::LeftButton); }

    // Members are destroyed in reverse order: the search widget first, then the view it is bound
    // to, then the model. The two pointers below belong to children of the search widget.
    QStandardItemModel m_model;
    QTreeView m_view;
    CLocationViewWidget m_search;
    CFilterLineEdit* m_field = nullptr;
    QPushButton* m_button = nullptr;
};

}  // namespace

// The pictures the search and filter fields name are compiled in and drawn.
TEST(FilterLineEdit, PicturesAreCompiledInAndNotBlank)
{
    for (const char* name : {"EditClear", "SearchEdit", "SearchEditHover", "SearchEditDisable", "Search",
                             "SearchHover"}) {
        const QImage image(QStringLiteral(":/images/public/lineEdit/%1.png").arg(QLatin1String(name)));
        ASSERT_FALSE(image.isNull()) << name;
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        }
        EXPECT_TRUE(drawn) << name;
    }
}

TEST(FilterLineEdit, ClearButtonFollowsTheText)
{
    CFilterLineEdit edit;
    edit.resize(200, 24);
    edit.show();
    EXPECT_EQ(edit.placeholderText(), QStringLiteral("Filter"));
    CIconButton* button = RightButton(edit);
    ASSERT_NE(button, nullptr);
    // With no text the button still counts as visible and is only drawn at opacity 0, which is why
    // RightButton could find it above.
    EXPECT_TRUE(edit.IsButtonVisible(CFancyLineEdit::Right));
    EXPECT_EQ(edit.textMargins().right(), 0);
    EXPECT_EQ(button->GetIconOpacity(), 0.0f);

    QTest::keyClicks(&edit, "cam");
    EXPECT_EQ(edit.textMargins().right(), edit.ButtonPixmap(CFancyLineEdit::Right).width() + 8);
    // Guards the line before it: a pixmap of width 0 would give 0 + 8 on both sides and pass
    // there.
    EXPECT_GT(edit.textMargins().right(), 8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->GetIconOpacity() == 1.0f; }));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Clear Text"));
    EXPECT_EQ(button->geometry().right(), edit.width() - 1);

    QSignalSpy filter(&edit, &CFilterLineEdit::SignalFilterChanged);
    QSignalSpy right(&edit, &CFancyLineEdit::SignalRightButtonClicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(right.count(), 1);
    ASSERT_EQ(filter.count(), 1);
    EXPECT_EQ(filter.at(0).at(0).toString(), QString());
    EXPECT_EQ(edit.textMargins().right(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->GetIconOpacity() == 0.0f; }));
    EXPECT_EQ(button->toolTip(), QString());

    // The click left one filter signal and an empty text. Setting an empty text again adds none,
    // "door" adds one, and the same "door" again adds none, which makes two.
    edit.setText(QString());
    edit.setText(QStringLiteral("door"));
    edit.setText(QStringLiteral("door"));
    EXPECT_EQ(filter.count(), 2);
}

TEST(FancyLineEdit, ButtonWithMenuOpensItInsteadOfSignalling)
{
    CFancyLineEdit edit;
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::red);
    edit.SetButtonPixmap(CFancyLineEdit::Left, pixmap);
    edit.SetButtonVisible(CFancyLineEdit::Left, true);
    edit.resize(200, 24);
    edit.show();
    // The pixmap's 12 pixels plus 8.
    EXPECT_EQ(edit.textMargins().left(), 20);
    QSignalSpy left(&edit, &CFancyLineEdit::SignalLeftButtonClicked);
    QSignalSpy any(&edit, &CFancyLineEdit::SignalButtonClicked);
    CIconButton* button = RightButton(edit);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(left.count(), 1);
    ASSERT_EQ(any.count(), 1);
    EXPECT_EQ(any.at(0).at(0).value<CFancyLineEdit::Side>(), CFancyLineEdit::Left);

    // With a menu the click runs the menu; answer it at once.
    QMenu menu;
    QAction* action = menu.addAction(QStringLiteral("Option"));
    QSignalSpy triggered(action, &QAction::triggered);
    edit.SetButtonMenu(CFancyLineEdit::Left, &menu);
    // aboutToShow comes before the menu is up, so triggering and closing are queued to run once it
    // is; the click does not return until the menu closes.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        QMetaObject::invokeMethod(&menu, [&] { action->trigger(); menu.close(); }, Qt::QueuedConnection);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(left.count(), 1);
}

TEST(FancyLineEdit, TabOntoTheButtonOpensItsMenu)
{
    CFancyLineEdit edit;
    edit.SetButtonVisible(CFancyLineEdit::Right, true);
    CIconButton* button = RightButton(edit);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    QMenu menu;
    menu.addAction(QStringLiteral("Option"));
    QSignalSpy shown(&menu, &QMenu::aboutToShow);
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [&] { QMetaObject::invokeMethod(&menu, &QMenu::close, Qt::QueuedConnection); });
    // Sent straight to the button, so the test needs neither a shown window nor real keyboard
    // focus.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);

    // Without the trigger focus is just focus.
    edit.SetButtonMenu(CFancyLineEdit::Right, &menu);
    QApplication::sendEvent(button, &focus);
    EXPECT_EQ(shown.count(), 0);

    edit.SetMenuTabFocusTrigger(CFancyLineEdit::Right, true);
    EXPECT_TRUE(edit.HasMenuTabFocusTrigger(CFancyLineEdit::Right));
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    QApplication::sendEvent(button, &focus);
    EXPECT_EQ(shown.count(), 1);
    edit.SetMenuTabFocusTrigger(CFancyLineEdit::Right, false);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
}

TEST_F(CameraTreeTest, TypingSelectsTheFirstMatchAndTheButtonWraps)
{
    Type("gate");
    EXPECT_EQ(Current(), QStringLiteral("Gate 1"));
    Next();
    EXPECT_EQ(Current(), QStringLiteral("Gate 2"));
    Next();
    EXPECT_EQ(Current(), QStringLiteral("Gate 1"));

    // A current item that does not match still counts as the place to go on from.
    m_view.setCurrentIndex(m_model.index(1, 0));  // North
    Next();
    EXPECT_EQ(Current(), QStringLiteral("Gate 1"));
}

TEST_F(CameraTreeTest, SeveralKeywords)
{
    // Both words have to match, or Gate 1 would be taken first. The first word ignores case, so
    // "GATE 2" finds the same row, while in "gate GATE" the second word matches no row and the
    // current index is cleared.
    Type("gate 2");
    EXPECT_EQ(Current(), QStringLiteral("Gate 2"));
    Type("GATE 2");
    EXPECT_EQ(Current(), QStringLiteral("Gate 2"));
    // Words after the first keep their case.
    Type("gate GATE");
    EXPECT_FALSE(m_view.currentIndex().isValid());
    // Surrounding spaces are dropped.
    Type("  yard ");
    EXPECT_EQ(Current(), QStringLiteral("Yard"));
    // Clearing lands on the first top-level item that may be selected.
    m_field->clear();
    EXPECT_EQ(Current(), QStringLiteral("North"));
}

TEST_F(CameraTreeTest, SkippedKindsAndSingleMatches)
{
    Type("map");
    EXPECT_FALSE(m_view.currentIndex().isValid());
    Next();
    EXPECT_FALSE(m_view.currentIndex().isValid());
    Type("snap");
    EXPECT_FALSE(m_view.currentIndex().isValid());

    Type("yard");
    EXPECT_EQ(Current(), QStringLiteral("Yard"));
    // With a single match the button does nothing, even when that match is not the current row.
    m_view.setCurrentIndex(QModelIndex());
    Next();
    EXPECT_FALSE(m_view.currentIndex().isValid());
}

TEST_F(CameraTreeTest, RebindingMovesTheSearchToTheNewView)
{
    // This view starts collapsed, so the match under North is found without its parent being open
    // beforehand.
    QTreeView other;
    other.setModel(&m_model);
    m_search.SetView(&other);
    Type("gate");
    EXPECT_EQ(other.currentIndex().data().toString(), QStringLiteral("Gate 1"));
    EXPECT_FALSE(m_view.currentIndex().isValid());
}
