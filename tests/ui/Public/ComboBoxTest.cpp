/*
 * Drives the combo boxes with synthetic key presses, mouse clicks and model changes, then checks
 * what a user or a caller would see: the text, the current index, the popup, the signals and in
 * places the painted pixels. The group box tests share a fixture whose model holds two groups of
 * cameras, and they edit that model under a living box to see whether its current camera follows.
 * The path box opens a modal file dialog that blocks the test, so a timer-driven helper answers it
 * from inside the dialog's own event loop. Boxes are sized and shown before any click, because the
 * click points come from their laid-out geometry.
 */
#include "Public/CComboBox.h"
#include "Public/CFilterComboBox.h"
#include "Public/CFilterViewContainer.h"
#include "Public/CGroupComboBox.h"
#include "Public/CLocationComboBox.h"
#include "Public/CLocationViewWidget.h"
#include "Public/CPathComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Table/CListView.h"
#include "Public/Table/CTreeView.h"

#include "UiTestSupport.h"

#include "Public/StringResource.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

using ZelvioTest::TempDir;

namespace {

// Asks the box's own style where it places a part, so the clicks follow whatever style is active.
// The point is in the box's coordinates; a caller that needs a screen position has to map it.
QPoint SubControlCentre(QComboBox& box, QStyle::SubControl control)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    // initFrom() fills just the general widget state, so the combo-specific editable flag is
    // copied by hand; a style may lay out the edit field differently with it.
    option.editable = box.isEditable();
    return box.style()->subControlRect(QStyle::CC_ComboBox, &option, control, &box).center();
}

// Collects the display texts of column 0 at the top level, in model order. Child rows are not
// visited, so this suits flat lists such as the completion popup.
QStringList Rows(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

// Answers the file dialogs a box opens, while it is alive.
class FileDialogAnswerer {
public:
    // Polls for a modal file dialog instead of waiting for a signal. The call that opens the
    // dialog does not return until it closes, but its nested event loop still fires this timer,
    // and the answer runs there. Create the helper before the box is opened, or the test hangs in
    // the dialog.
    explicit FileDialogAnswerer(std::function<void(QFileDialog*)> answer)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Other modal widgets are ignored, and a dialog already answered is skipped on later
            // ticks, so seen counts dialogs and not ticks.
            if (!dialog || dialog == m_last)
                return;
            m_last = dialog;
            ++seen;
            // The title is copied before the answer runs, because the dialog may be gone by the
            // time the test looks at it.
            title = dialog->windowTitle();
            m_answer(dialog);
        });
        m_timer.start();
    }

    // Number of different dialogs answered so far. Tests compare it after each opening to prove
    // that a dialog did or did not come up.
    int seen = 0;
    QString title;

private:
    std::function<void(QFileDialog*)> m_answer;
    QTimer m_timer;
    // A QPointer turns null when the dialog is destroyed, so a later dialog allocated at the same
    // address still counts as a new one.
    QPointer<QFileDialog> m_last;
};

// Two groups as the group model gives them: groups at the top, cameras below.
class GroupComboTest : public testing::Test {
protected:
    // Each test gets a fresh model with North at row 0 (Gate 1 to Gate 3) and South at row 1
    // (Yard). Row numbers in the tests rely on this order.
    void SetUp() override
    {
        m_north = Group("North", {"Gate 1", "Gate 2", "Gate 3"});
        m_south = Group("South", {"Yard"});
    }

    // Fills the group before it joins the model, so a listener would see one insertion of a
    // complete group. The model then owns the group and its cameras, and the returned pointer is
    // good only until that row is removed.
    QStandardItem* Group(const char* name, std::initializer_list<const char*> cameras)
    {
        auto* group = new QStandardItem(QString::fromUtf8(name));
        for (const char* camera : cameras)
            group->appendRow(new QStandardItem(QString::fromUtf8(camera)));
        m_model.appendRow(group);
        return group;
    }
    // Reads the name through the box's index and not from its text, so it shows whether the index
    // itself still points at the right camera after the model has changed.
    QString CurrentName(const CGroupComboBox& box) const { return box.GetCurrentIndex().data().toString(); }

    // Outlives the boxes, which are locals of the test bodies and are destroyed before the
    // fixture.
    QStandardItemModel m_model;
    QStandardItem* m_north = nullptr;
    QStandardItem* m_south = nullptr;
};

}  // namespace

TEST(ComboBox, TooltipFollowsTheTextAndItemsCarryTheirOwn)
{
    CComboBox box;
    box.AddItem(QStringLiteral("Main stream"), QStringLiteral("Full resolution"), 1);
    box.AddItem(QStringLiteral("Sub stream"), QStringLiteral("Low resolution"), 2);
    // No item was chosen yet: a QComboBox makes the first item added to an empty box current, and
    // the tool tip has to follow that as well.
    EXPECT_EQ(box.toolTip(), QStringLiteral("Main stream"));
    box.setCurrentIndex(1);
    EXPECT_EQ(box.toolTip(), QStringLiteral("Sub stream"));
    // The item keeps the tip given to AddItem, while the box's own tool tip shows the current
    // text; the two must not be mixed up.
    EXPECT_EQ(box.itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("Low resolution"));
    EXPECT_EQ(box.itemData(1).toInt(), 2);
    EXPECT_TRUE(box.itemIcon(1).isNull());
    box.setEditable(true);
    box.setEditText(QStringLiteral("typed"));
    EXPECT_EQ(box.toolTip(), QStringLiteral("typed"));
}

// A box as wide as its items ask shows each of them whole when it is the
// current one, the label's inset in the field included.
TEST(ComboBox, ABoxAsWideAsItsItemsShowsEachWhole)
{
    // The widest text need not be the one with the most characters: in a proportional font the
    // eight W's take more room than the nine characters of the last name. A width guessed from
    // character counts would fail here.
    const QStringList names = {QStringLiteral("Lobby DVR_Camera01"), QStringLiteral("Warehouse encoder_Camera02"),
                               QStringLiteral("All Camera"), QStringLiteral("WWWWWWWW"), QStringLiteral("iiiiiiii1")};
    for (const QComboBox::SizeAdjustPolicy policy :
         {QComboBox::AdjustToContents, QComboBox::AdjustToContentsOnFirstShow}) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* box = new CComboBox(&window);
        box->setSizeAdjustPolicy(policy);
        // With a fixed policy the layout gives the box exactly its size hint, and the stretch
        // takes the rest of the 600 pixels. Without this, spare room could hide a hint that is too
        // small.
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        for (const QString& name : names)
            box->addItem(name);
        row->addWidget(box);
        row->addStretch();
        window.resize(600, 60);
        window.show();
        for (int i = 0; i < names.size(); ++i) {
            box->setCurrentIndex(i);
            // Checked for each item as the current one, since the field has to hold whichever is
            // selected and not just the first.
            EXPECT_EQ(ZelvioTest::CutTexts(window), QStringList()) << names[i].toStdString() << " policy " << int(policy);
        }
    }
}

TEST(ComboBox, EditableBoxOpensOnlyFromTheArrow)
{
    CComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    box.setEditable(true);
    box.resize(200, 26);
    box.show();
    // A press in the text part belongs to editing, so it must leave the list closed. This comes
    // first, because an already open list would make the next check meaningless.
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, SubControlCentre(box, QStyle::SC_ComboBoxEditField));
    EXPECT_FALSE(box.view()->isVisible());
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, SubControlCentre(box, QStyle::SC_ComboBoxArrow));
    EXPECT_TRUE(box.view()->isVisible());
    // The popup is closed before the box goes, so no open popup is left to take the next test's
    // mouse events.
    box.hidePopup();
}

TEST(FilterComboBox, WildcardsFilterTheCompletionList)
{
    CFilterComboBox box;
    box.addItems({QStringLiteral("Cam 12"), QStringLiteral("Door 2"), QStringLiteral("camera 3")});
    // With no current item the line edit starts empty, so the keys typed below make up the whole
    // pattern.
    box.setCurrentIndex(-1);
    box.resize(200, 26);
    box.show();
    QListView* popup = box.CompletionPopup();
    QTest::keyClicks(box.lineEdit(), "cam*2");
    // The pattern ignores case and need not cover the whole text: "cam*2" finds "Cam 12", while
    // "Door 2" has no "cam" and "camera 3" has no 2 after it.
    EXPECT_EQ(Rows(popup->model()), QStringList{QStringLiteral("Cam 12")});
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(box.count(), 3);  // the box's own list keeps everything

    box.lineEdit()->selectAll();
    QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
    // An empty pattern lets all three rows through again.
    EXPECT_EQ(popup->model()->rowCount(), 3);
    QTest::keyClicks(box.lineEdit(), "c?m");
    EXPECT_EQ(Rows(popup->model()), (QStringList{QStringLiteral("Cam 12"), QStringLiteral("camera 3")}));
    // These keys are added to what is there, so the pattern is now "c?m[x]": an x must follow the
    // m, and no item has one.
    QTest::keyClicks(box.lineEdit(), "[x]");
    EXPECT_EQ(popup->model()->rowCount(), 0);
    EXPECT_TRUE(popup->isVisible());  // left where it was

    // Sets, negated sets, and a bracket that opens no set.
    const auto filtered = [&](const char* wildcard) {
        // Clearing first makes each call independent of the previous pattern; the filter then runs
        // on the typed keys, one after the other.
        box.lineEdit()->clear();
        QTest::keyClicks(box.lineEdit(), wildcard);
        return Rows(popup->model());
    };
    EXPECT_EQ(filtered("[cd]o"), QStringList{QStringLiteral("Door 2")});
    // The negated set still has to match one character: "Ca" and "ca" fit because a letter other
    // than d stands before the a. "Door 2" has no a at all.
    EXPECT_EQ(filtered("[!d]a"), (QStringList{QStringLiteral("Cam 12"), QStringLiteral("camera 3")}));
    EXPECT_EQ(filtered("m [1-2]"), QStringList{QStringLiteral("Cam 12")});
    // A bracket that is not closed is taken as plain text, and no item contains "[x" yet. The same
    // pattern finds the item added next, which shows it is a literal match and not a broken one.
    EXPECT_EQ(filtered("[x"), QStringList());
    box.addItem(QStringLiteral("Lab [x] / hall"));
    EXPECT_EQ(filtered("[x"), QStringList{QStringLiteral("Lab [x] / hall")});
    // The star runs across the slash, unlike in file path wildcards, where it would stop there.
    EXPECT_EQ(filtered("b*/*l"), QStringList{QStringLiteral("Lab [x] / hall")});

    // Text set by the program filters nothing.
    box.setEditText(QStringLiteral("door"));
    EXPECT_EQ(Rows(popup->model()), QStringList{QStringLiteral("Lab [x] / hall")});
}

TEST(FilterComboBox, KeysInTheListAndTakingAnItem)
{
    CFilterComboBox box;
    box.addItems({QStringLiteral("Cam 12"), QStringLiteral("Door 2"), QStringLiteral("camera 3")});
    box.setCurrentIndex(-1);
    box.resize(200, 26);
    box.show();
    QListView* popup = box.CompletionPopup();
    QSignalSpy activated(&box, &CFilterComboBox::SignalActivated);
    QTest::keyClicks(box.lineEdit(), "*");
    ASSERT_EQ(popup->model()->rowCount(), 3);
    // Clears the current row so that the next key shows where movement begins when nothing is
    // selected.
    popup->setCurrentIndex(QModelIndex());

    QTest::keyClick(popup, Qt::Key_Up);
    // From no selection, Up enters at the last row; the Down after it stays there, so the list
    // does not wrap around.
    EXPECT_EQ(popup->currentIndex().row(), 2);
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->currentIndex().row(), 2);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    ASSERT_EQ(activated.count(), 1);
    const QModelIndex taken = activated.at(0).at(0).value<QModelIndex>();
    // The signal must carry an index of the box's own model. An index of the filtered list would
    // have another model and, once rows are hidden, another row number.
    EXPECT_EQ(taken.model(), box.model());
    EXPECT_EQ(taken.row(), 2);
    EXPECT_EQ(box.currentIndex(), 2);

    // The filtered row maps back to its place in the source.
    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), "door");
    ASSERT_EQ(popup->model()->rowCount(), 1);
    popup->setCurrentIndex(QModelIndex());
    QTest::keyClick(popup, Qt::Key_Down);
    // From no selection, Down enters at the first row, and Up then stays there: the mirror of the
    // case above.
    EXPECT_EQ(popup->currentIndex().row(), 0);
    QTest::keyClick(popup, Qt::Key_Up);
    EXPECT_EQ(popup->currentIndex().row(), 0);
    // Tab takes the row just as Return does. The popup's row 0 is row 1 in the box, since "Cam 12"
    // before it is filtered out.
    QTest::keyClick(popup, Qt::Key_Tab);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(1).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("Door 2"));

    // Other keys edit the text while the list shows; Escape closes it for good.
    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), "ca");
    ASSERT_TRUE(popup->isVisible());
    // The key goes to the popup, which has to pass it on to the line edit; otherwise typing would
    // stop as soon as the list appeared.
    QTest::keyClick(popup, Qt::Key_M);
    EXPECT_EQ(box.lineEdit()->text(), QStringLiteral("cam"));
    EXPECT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());

    // A click on a row takes it.
    QTest::keyClicks(box.lineEdit(), "e");
    // The field holds "came" by now, the earlier "cam" plus this key, so one row is left and its
    // position in the popup (0) differs from its place in the box (2).
    ASSERT_EQ(Rows(popup->model()), QStringList{QStringLiteral("camera 3")});
    const QRect row = popup->visualRect(popup->model()->index(0, 0));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    ASSERT_EQ(activated.count(), 3);
    EXPECT_EQ(activated.at(2).at(0).value<QModelIndex>().row(), 2);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(GroupComboTest, StartsOnTheFirstCameraAndSelectsCamerasOnly)
{
    CGroupComboBox box(nullptr, &m_model);
    EXPECT_FALSE(box.isEditable());
    EXPECT_EQ(box.currentText(), QStringLiteral("Gate 1"));
    // The box's own list holds one row, the current camera, while the whole model belongs to the
    // tree. count() therefore tells whether there is a current camera, not how many there are.
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(box.Tree()->model(), &m_model);

    QSignalSpy changed(&box, &CGroupComboBox::SignalCurrentIndexChanged);
    // The arguments are the group's row and the camera's row inside it, so this is the second
    // camera of North.
    box.SetCurrentIndex(0, 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("Gate 2"));
    EXPECT_EQ(box.Tree()->currentIndex(), box.GetCurrentIndex());
    box.SetCurrentIndex(0, 1);
    box.SetCurrentIndex(m_model.index(1, 0));  // a group
    QStandardItemModel other;
    other.appendRow(new QStandardItem(QStringLiteral("Elsewhere")));
    other.item(0)->appendRow(new QStandardItem(QStringLiteral("Foreign")));
    // A valid camera position, but in another model; taking it would leave the box pointing into a
    // model its tree does not show.
    box.SetCurrentIndex(other.index(0, 0, other.index(0, 0)));
    box.SetCurrentIndex(5, 0);
    // Five calls gave one signal: the repeat, the group, the foreign index and the missing group 5
    // were all ignored and left "Gate 2" in place.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("Gate 2"));
    EXPECT_EQ(box.count(), 1);

    // Without cameras in the first group the box starts empty.
    QStandardItemModel bare;
    bare.appendRow(new QStandardItem(QStringLiteral("Empty")));
    CGroupComboBox empty(nullptr, &bare);
    EXPECT_EQ(empty.count(), 0);
    // The box does not invent a current camera: a group without children gives an invalid index,
    // and callers have to check for it.
    EXPECT_FALSE(empty.GetCurrentIndex().isValid());
}

TEST_F(GroupComboTest, FollowsRemovalsOfCameras)
{
    CGroupComboBox box(nullptr, &m_model);
    box.SetCurrentIndex(0, 1);
    QSignalSpy changed(&box, &CGroupComboBox::SignalCurrentIndexChanged);

    m_north->removeRow(1);
    ASSERT_EQ(changed.count(), 1);
    // The camera that moves into the removed row becomes current. The signal holds a plain
    // QModelIndex, which a model change can make stale, so it is read before the next removal.
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().data().toString(), QStringLiteral("Gate 3"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Gate 3"));

    // A camera before the current one moves it up; another group's changes
    // leave it alone.
    m_north->removeRow(0);
    // Gate 3 moved from row 1 to row 0, yet it is the same camera, so no signal is expected; the
    // count is still 1 two lines further on.
    EXPECT_EQ(CurrentName(box), QStringLiteral("Gate 3"));
    m_south->removeRow(0);
    EXPECT_EQ(changed.count(), 1);

    m_north->removeRows(0, 1);
    ASSERT_EQ(changed.count(), 2);
    // Both groups are empty now. Losing the last camera is announced with an invalid index, so
    // receivers must be able to handle one.
    EXPECT_FALSE(changed.at(1).at(0).value<QModelIndex>().isValid());
    EXPECT_EQ(box.count(), 0);
    EXPECT_FALSE(box.GetCurrentIndex().isValid());

    // With none current, the next camera added anywhere becomes current.
    m_south->appendRow(new QStandardItem(QStringLiteral("Dock")));
    EXPECT_EQ(box.currentText(), QStringLiteral("Dock"));
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(GroupComboTest, RemovingTheLastCamerasEmptiesTheBox)
{
    CGroupComboBox box(nullptr, &m_model);
    box.SetCurrentIndex(0, 1);
    QSignalSpy changed(&box, &CGroupComboBox::SignalCurrentIndexChanged);
    // Removes the current camera together with its neighbours on both sides in one step. Only one
    // signal may come, with no stop at a camera that is also going. The box ends up empty although
    // South still has Yard: it does not jump to another group while its own group remains.
    m_north->removeRows(0, 3);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).value<QModelIndex>().isValid());
    EXPECT_EQ(box.count(), 0);
}

TEST_F(GroupComboTest, FollowsGroupsAddedAndRemoved)
{
    CGroupComboBox box(nullptr, &m_model);
    box.SetCurrentIndex(0, 2);
    QSignalSpy changed(&box, &CGroupComboBox::SignalCurrentIndexChanged);

    auto* west = new QStandardItem(QStringLiteral("West"));
    west->appendRow(new QStandardItem(QStringLiteral("Lobby")));
    // North moves from row 0 to row 1, so a stored pair of row numbers would now point into West.
    m_model.insertRow(0, west);
    EXPECT_EQ(CurrentName(box), QStringLiteral("Gate 3"));
    EXPECT_EQ(box.GetCurrentIndex().parent().row(), 1);
    m_model.removeRow(0);
    EXPECT_EQ(CurrentName(box), QStringLiteral("Gate 3"));
    // Neither the insertion nor the removal of West changed which camera is current, so listeners
    // hear nothing even though the parent row changed twice.
    EXPECT_EQ(changed.count(), 0);

    // A camera added before the current one keeps the same camera current.
    m_north->insertRow(0, new QStandardItem(QStringLiteral("Gate 0")));
    EXPECT_EQ(CurrentName(box), QStringLiteral("Gate 3"));
    EXPECT_EQ(box.GetCurrentIndex().row(), 3);

    // The current group goes: the first camera of the first group follows.
    m_model.removeRow(0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("Yard"));
    m_model.removeRow(0);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.at(1).at(0).value<QModelIndex>().isValid());
    EXPECT_EQ(box.count(), 0);
}

TEST(GroupCombo, FirstCameraOfAnEmptyModelBecomesCurrent)
{
    QStandardItemModel model;
    CGroupComboBox box(nullptr, &model);
    QSignalSpy changed(&box, &CGroupComboBox::SignalCurrentIndexChanged);
    auto* group = new QStandardItem(QStringLiteral("Only"));
    model.appendRow(group);
    // A group alone is not something to select; the signal waits for the camera added below it.
    EXPECT_EQ(changed.count(), 0);
    group->appendRow(new QStandardItem(QStringLiteral("First")));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("First"));
    EXPECT_EQ(box.GetCurrentIndex(), model.index(0, 0, model.index(0, 0)));
}

TEST_F(GroupComboTest, RenamingTheCurrentCameraRenamesTheBox)
{
    CGroupComboBox box(nullptr, &m_model);
    m_north->child(1)->setText(QStringLiteral("Other"));
    // A rename elsewhere in the same group must not reach the box's text.
    EXPECT_EQ(box.currentText(), QStringLiteral("Gate 1"));
    m_north->child(0)->setText(QStringLiteral("Front gate"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Front gate"));
    // The new name replaces the text of the box's one row; it is not added as a second row.
    EXPECT_EQ(box.count(), 1);
}

TEST_F(GroupComboTest, PressesInThePopup)
{
    CGroupComboBox box(nullptr, &m_model);
    box.resize(200, 26);
    box.show();
    QTreeView* tree = box.Tree();
    // Rows under a closed group have no rectangle, so the groups are opened before any camera's
    // position is asked for.
    tree->expandAll();
    QSignalSpy pressed(&box, &CGroupComboBox::SignalPressed);
    QSignalSpy changed(&box, &CGroupComboBox::SignalCurrentIndexChanged);
    // The events go to the viewport because visualRect() answers in its coordinates; sent to the
    // tree itself, they could be off by a frame or a header.
    const auto press = [&](const QModelIndex& index) {
        QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    };

    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 13));
    CFilterViewContainer* popup = box.ViewContainer();
    ASSERT_TRUE(popup->isVisible());
    // The height is fixed and does not depend on the four cameras in the model, while the width
    // follows the box.
    EXPECT_EQ(popup->height(), 500);
    EXPECT_EQ(popup->width(), box.width());
    EXPECT_TRUE(popup->SearchBox()->isVisibleTo(popup));

    // A press on a group (on its text or where its arrow is) opens or closes
    // it; the popup stays.
    const QModelIndex south = m_model.index(1, 0);
    press(south);
    EXPECT_TRUE(popup->isVisible());
    // South was open after expandAll(), so this first press closes it. The press at the arrow then
    // opens it again, which the later press on Yard depends on.
    EXPECT_FALSE(tree->isExpanded(south));
    const QPoint arrow(tree->visualRect(south).left() + 3, tree->visualRect(south).center().y());
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, arrow);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, arrow);
    EXPECT_TRUE(tree->isExpanded(south));
    EXPECT_TRUE(popup->isVisible());
    press(m_model.index(0, 0, m_model.index(0, 0)));
    EXPECT_FALSE(popup->isVisible());
    // Gate 1 was already current: pressing it closes the popup but counts neither as a press nor
    // as a change.
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(changed.count(), 0);

    box.showPopup();
    ASSERT_TRUE(popup->isVisible());
    const QModelIndex yard = m_model.index(0, 0, m_model.index(1, 0));
    press(yard);
    EXPECT_FALSE(popup->isVisible());
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<QModelIndex>(), yard);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("Yard"));
    EXPECT_EQ(box.GetCurrentIndex(), yard);
}

TEST_F(GroupComboTest, PressOutsideThePopupClosesIt)
{
    CGroupComboBox box(nullptr, &m_model);
    box.resize(200, 26);
    box.move(300, 100);
    box.show();
    CFilterViewContainer* popup = box.ViewContainer();
    // While a popup is open, Qt hands it the mouse presses made outside it too. The test does the
    // same by sending the press to the popup at a point beyond its edges.
    const auto pressAt = [&](const QPoint& global) {
        QTest::mousePress(popup, Qt::LeftButton, Qt::NoModifier, popup->mapFromGlobal(global));
    };

    box.showPopup();
    ASSERT_TRUE(popup->isVisible());
    pressAt(box.mapToGlobal(QPoint(-200, -50)));
    EXPECT_FALSE(popup->isVisible());
    // Qt can replay a press that closed a popup to the widget beneath it. Away from the box that
    // is wanted, so the attribute that stops it must be off.
    EXPECT_FALSE(popup->testAttribute(Qt::WA_NoMouseReplay));

    // On the box itself the press must not open the popup again.
    box.showPopup();
    pressAt(box.mapToGlobal(SubControlCentre(box, QStyle::SC_ComboBoxArrow)));
    EXPECT_FALSE(popup->isVisible());
    // Here the replay would land on the box's arrow and open the popup again at once, so it has to
    // be suppressed.
    EXPECT_TRUE(popup->testAttribute(Qt::WA_NoMouseReplay));
}

TEST_F(GroupComboTest, ExpandAndShrinkActions)
{
    CGroupComboBox box(nullptr, &m_model);
    QAction* expand = nullptr;
    QAction* shrink = nullptr;
    // The actions are found by their visible text among the box's children, so changing either
    // text breaks this lookup; the assertion below then stops the test before a null pointer is
    // used.
    for (QAction* action : box.findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("All Expand"))
            expand = action;
        if (action->text() == QStringLiteral("All Shrink"))
            shrink = action;
    }
    ASSERT_TRUE(expand && shrink);
    // The kit's tree opens every group when it is given the model.
    EXPECT_EQ(box.GetExpandState(), 2);
    shrink->trigger();
    EXPECT_EQ(box.GetExpandState(), 0);
    box.Tree()->expand(m_model.index(0, 0));
    // One of the two groups is open, which gives the state in between.
    EXPECT_EQ(box.GetExpandState(), 1);
    expand->trigger();
    EXPECT_EQ(box.GetExpandState(), 2);
}

TEST(LocationComboBox, MirroredBoxTakesTheClickedRow)
{
    QStandardItemModel model;
    for (const char* name : {"One", "Two", "Three"})
        model.appendRow(new QStandardItem(QString::fromLatin1(name)));
    CLocationComboBox box(nullptr, true);
    box.setModel(&model);
    EXPECT_TRUE(box.isEditable());
    // The mirrored box works on the caller's model directly, so a row in the view and a row in the
    // box are the same number. The group box differs: it keeps a one-row list of its own.
    EXPECT_EQ(box.QComboBox::model(), &model);
    box.resize(200, 26);
    box.show();
    box.showPopup();
    CFilterViewContainer* popup = box.ViewContainer();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_FALSE(popup->SearchBox()->isVisibleTo(popup));
    QAbstractItemView* view = box.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(model.index(2, 0)).center());
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_FALSE(popup->isVisible());

    box.showPopup();
    ASSERT_TRUE(popup->isVisible());
    // The key goes to the box and not to the popup, so the box has to close its popup itself.
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
}

TEST(LocationComboBox, FindsTheTypedTextInTheTree)
{
    QStandardItemModel model;
    auto* north = new QStandardItem(QStringLiteral("North"));
    north->appendRow(new QStandardItem(QStringLiteral("Gate 1")));
    north->appendRow(new QStandardItem(QStringLiteral("Gate 2")));
    model.appendRow(north);
    model.appendRow(new QStandardItem(QStringLiteral("Gate house")));
    // The search goes into a row's children before the next row: "Gate 1" below North is found
    // before the top-level "Gate house".
    EXPECT_EQ(CLocationComboBox::ParseModel(&model, QModelIndex(), QStringLiteral("Gate")).data().toString(),
              QStringLiteral("Gate 1"));
    // The text may stand anywhere in a name, not just at its start.
    EXPECT_EQ(CLocationComboBox::ParseModel(&model, QModelIndex(), QStringLiteral("house")).data().toString(),
              QStringLiteral("Gate house"));
    // Unlike the filter box, this search minds case. No match and a null model both give an
    // invalid index.
    EXPECT_FALSE(CLocationComboBox::ParseModel(&model, QModelIndex(), QStringLiteral("gate")).isValid());
    EXPECT_FALSE(CLocationComboBox::ParseModel(nullptr, QModelIndex(), QStringLiteral("Gate")).isValid());

    CLocationComboBox box;
    box.setModel(&model);
    box.setEditText(QStringLiteral("Gate 2"));
    box.OnLocationViewItem();
    EXPECT_EQ(box.view()->currentIndex().data().toString(), QStringLiteral("Gate 2"));
    box.setEditText(QString());
    box.OnLocationViewItem();
    // An empty text is contained in any string, so a plain search would stop at the first row; the
    // view's current row has to be cleared instead.
    EXPECT_FALSE(box.view()->currentIndex().isValid());
}

TEST(LocationComboBox, PopupTurnsAboveNearTheScreenBottom)
{
    QStandardItemModel model;
    // Thirty rows are meant to exceed what the popup shows at once, so its height comes from the
    // row limit and not from the model.
    for (int i = 0; i < 30; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("Camera %1").arg(i)));
    CLocationComboBox box;
    box.setModel(&model);
    box.resize(200, 26);
    const QRect screen = box.screen()->availableGeometry();
    // Leaves about 60 pixels below the box's top edge, too little for the list, so the popup has
    // to go above.
    box.move(screen.left() + 50, screen.bottom() - 60);
    box.show();
    box.ShowCompletionList();
    CFilterViewContainer* popup = box.ViewContainer();
    ASSERT_TRUE(popup->isVisible());
    // Row height times the visible row limit, plus 6 pixels. With rows of 20 pixels and a limit of
    // ten that would be 206.
    const int rowsHeight = box.view()->sizeHintForRow(0) * box.maxVisibleItems() + 6;
    EXPECT_EQ(popup->height(), rowsHeight);
    EXPECT_EQ(popup->width(), box.width());
    // The popup may overlap the box's upper edge by 2 pixels at most, and the next check keeps its
    // top on the screen.
    EXPECT_LE(popup->geometry().bottom(), box.mapToGlobal(QPoint(0, 0)).y() + 2);
    EXPECT_GE(popup->y(), screen.top());
    box.hidePopup();

    // A fixed size replaces the computed one; the popup still opens below when
    // there is room.
    box.move(screen.left() + 50, screen.top() + 50);
    box.SetViewSize(320, 120);
    box.ShowCompletionList();
    EXPECT_EQ(popup->size(), QSize(320, 120));
    // Comparing with the middle of the box and not its lower edge lets the popup overlap the box a
    // little while still proving that it opened downwards.
    EXPECT_GT(popup->y(), box.mapToGlobal(QPoint(0, 0)).y() + box.height() / 2);
}

TEST(PathComboBox, ExtensionOfTheNameFilter)
{
    struct Case {
        const char* filter;
        const char* extension;
    };
    // The first pattern with an extension counts: "Images (*.png *.jpg)" gives ".png". A bare
    // pattern and one with an unclosed bracket work too, while "*", "*.*", an empty filter and
    // plain words give nothing to append.
    for (const Case& c : {Case{"XML(*.xml)", ".xml"}, Case{"XML files (*.xml)", ".xml"},
                          Case{"Images (*.png *.jpg)", ".png"}, Case{"*.bin", ".bin"}, Case{"Log(*.txt", ".txt"},
                          Case{"All (*)", ""}, Case{"All files (*.*)", ""}, Case{"", ""}, Case{"Text", ""}}) {
        EXPECT_EQ(CPathComboBox::FilterExtension(QString::fromLatin1(c.filter)), QString::fromLatin1(c.extension))
            << c.filter;
    }
}

// A path longer than its field is shown cut in its middle while the field
// is not being edited: its start and its file name whole, the tool tip and
// the value the whole path; a path that fits shows as it is.
TEST(PathComboBox, ALongPathShowsItsStartAndFileNameWhole)
{
    const QString longPath = QStringLiteral("/tmp/zelvio-test-qGO7jo/certificates/warehouse/user.pem");
    for (const QString& path : {longPath, QStringLiteral("/tmp/ca.pem")}) {
        QWidget window;
        auto* box = new CPathComboBox(&window);
        box->setEditable(true);
        box->setGeometry(10, 10, 210, 24);
        box->addItem(path);
        window.resize(300, 60);
        window.show();
        ASSERT_TRUE(ZelvioTest::WaitForUi([&] { return window.isVisible(); }));
        // Another field is being edited.
        auto* other = new QLineEdit(&window);
        other->setGeometry(10, 36, 100, 20);
        other->show();
        // The shortened form is meant for a field without focus, so the focus is moved away and
        // the assertion below makes sure it has left the line edit.
        other->setFocus();
        QCoreApplication::processEvents();
        ASSERT_FALSE(box->lineEdit()->hasFocus());
        // Taken before the item's text is replaced further down, since afterwards it would
        // describe the short text and not the path.
        const QString shown = box->ShownText();
        EXPECT_EQ(box->currentText(), path);
        EXPECT_EQ(box->toolTip(), path);
        if (path == longPath) {
            // 0x2026 is the single ellipsis character, so three dots would not pass.
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(shown.startsWith(QStringLiteral("/tmp"))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("user.pem"))) << shown.toStdString();
            const QLineEdit* edit = box->lineEdit();
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(shown), edit->contentsRect().width() - 4);
        } else {
            EXPECT_EQ(shown, path);
        }
        // Painted as that text would paint in the field: the same columns
        // carry ink, give or take a pixel.
        const auto inked = [box] {
            const QImage picture = box->grab().toImage();
            // The text's rows, left of the drop-down, inside the frame.
            QVector<bool> columns(picture.width() - 24);
            for (int x = 3; x < columns.size(); ++x)
                for (int y = picture.height() / 4; y < picture.height() * 3 / 4 && !columns[x]; ++y)
                    columns[x] = qGray(picture.pixel(x, y)) < 90;
            return columns;
        };
        const QVector<bool> painted = inked();
        // Makes the shortened text the real item text, so the second picture shows it drawn in the
        // ordinary way and serves as the reference.
        box->setItemText(0, shown);
        QCoreApplication::processEvents();
        const QVector<bool> plain = inked();
        int apart = 0;
        // A column counts as different only when it disagrees with the same column and both its
        // neighbours, so a glyph shifted by one pixel is forgiven. Starting at 1 and stopping one
        // short keeps both neighbours in range.
        for (int x = 1; x + 1 < painted.size(); ++x)
            if (painted[x] != plain[x] && painted[x] != plain[x - 1] && painted[x] != plain[x + 1])
                ++apart;
        EXPECT_LE(apart, 3) << path.toStdString();
    }
}

// A field the user only fills through its chooser shows a long path cut
// too, its file name whole, and its text ends before the folder button: the
// file name is not drawn under the button.
TEST(PathComboBox, APathOfAFieldNotEditedEndsBeforeItsButton)
{
    const QString longPath = QStringLiteral("/tmp/zelvio-app-GWlrCd/test18/firmware/digicap-5.4.0.dav");
    for (const QString& path : {longPath, QStringLiteral("/tmp/a.dav")}) {
        QWidget window;
        auto* box = new CPathComboBox(&window);
        box->setGeometry(10, 10, 270, 24);
        box->addItem(path);
        window.resize(300, 50);
        window.show();
        ASSERT_TRUE(ZelvioTest::WaitForUi([&] { return window.isVisible(); }));
        QCoreApplication::processEvents();
        const QString shown = box->ShownText();
        EXPECT_EQ(box->toolTip(), path);
        // Rebuilds the option a non-editable box would be drawn with, so that the style reports
        // the same places for the text and the button.
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.subControls = QStyle::SC_All;
        const QRect button = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        // The folder picture is 18 pixels wide, centred on the button.
        const int pictureLeft = button.center().x() - 9;
        EXPECT_LE(box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).right(),
                  pictureLeft);
        if (path == longPath) {
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(shown.startsWith(QStringLiteral("/tmp/"))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("/digicap-5.4.0.dav"))) << shown.toStdString();
            // The text is taken to start 3 pixels inside the box, so its right end is 3 plus its
            // width, and that has to stay left of the picture.
            EXPECT_LT(3 + box->fontMetrics().horizontalAdvance(shown), pictureLeft) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, path);
        }
        // What is painted is that text: the picture of the box changes when
        // the item's text is set to it only where a pixel is rounded.
        const QImage painted = box->grab().toImage();
        box->setItemText(0, shown);
        QCoreApplication::processEvents();
        const QImage plain = box->grab().toImage();
        int apart = 0;
        for (int x = 0; x < qMin(painted.width(), plain.width()); ++x)
            for (int y = 0; y < qMin(painted.height(), plain.height()); ++y)
                apart += qAbs(qGray(painted.pixel(x, y)) - qGray(plain.pixel(x, y))) > 60 ? 1 : 0;
        EXPECT_LE(apart, 6) << path.toStdString();
    }
}

TEST(PathComboBox, SaveModeAppendsTheExtension)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.Dir());
    CPathComboBox box;
    box.SetFileMode(QFileDialog::AnyFile);
    box.SetFilter(QStringLiteral("XML(*.xml)"));
    box.SetDirectory(folder);
    box.resize(300, 26);
    box.show();
    QString answer = QDir(folder).filePath(QStringLiteral("backup"));
    // Captures by reference, so a new value put into answer later is what the next dialog gets.
    FileDialogAnswerer answerer([&](QFileDialog* dialog) {
        dialog->selectFile(answer);
        // QFileDialog declares accept() as protected while QDialog has it public; the call through
        // the base still reaches the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
    });
    // Only the arrow end opens the chooser.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() - 30, 13));
    EXPECT_EQ(answerer.seen, 0);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() - 5, 13));
    ASSERT_EQ(answerer.seen, 1);
    // The chosen name had no extension, so the one from the filter is added. The second round
    // below picks "other.xml" and must not get it twice.
    EXPECT_EQ(box.currentText(), QDir(folder).filePath(QStringLiteral("backup.xml")));
    EXPECT_EQ(box.toolTip(), box.currentText());
    EXPECT_EQ(box.count(), 1);

    answer = QDir(folder).filePath(QStringLiteral("other.xml"));
    box.showPopup();
    ASSERT_EQ(answerer.seen, 2);
    EXPECT_EQ(box.currentText(), answer);
}

TEST(PathComboBox, DirectoryModeEndsWithSlashAndCancelChangesNothing)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.Dir());
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("records")));
    const QString records = QDir(folder).filePath(QStringLiteral("records"));
    CPathComboBox box;
    box.SetFileMode(QFileDialog::Directory);
    box.SetDirectory(folder);
    bool cancel = false;
    FileDialogAnswerer answerer([&](QFileDialog* dialog) {
        if (cancel) {
            dialog->reject();
            return;
        }
        dialog->selectFile(records);
        static_cast<QDialog*>(dialog)->accept();
    });
    box.showPopup();
    ASSERT_EQ(answerer.seen, 1);
    // The answerer kept this title from the dialog, which is closed by now.
    EXPECT_EQ(answerer.title, QStringLiteral("Select Directory"));
    // Directories come back with a slash at the end, so a file name can be appended to the value
    // directly.
    EXPECT_EQ(box.currentText(), records + QLatin1Char('/'));

    cancel = true;
    box.showPopup();
    ASSERT_EQ(answerer.seen, 2);
    // Rejecting keeps the earlier choice, slash included, and adds no second row.
    EXPECT_EQ(box.currentText(), records + QLatin1Char('/'));
    EXPECT_EQ(box.count(), 1);
}

// Where the chooser opens: never in the working directory, which is the
// source checkout when the client is started from there.
TEST(PathComboBox, TheChooserStartsInTheClientsOwnFolders)
{
    TempDir dir;
    const QString home = QString::fromStdString(dir.Dir());
    const std::string before = Zelvio::g_struStrResource.strAppDir;
    // Points the client's application folder at the temporary one, so the expected start folders
    // can be built from home.
    Zelvio::g_struStrResource.strAppDir = dir.Dir();
    struct Case {
        const char* what;
        bool share;
        QString directory;
        QString start;
    };
    // With no directory set the chooser starts in Share if that exists, else in the application
    // folder. A directory not made yet falls back to one that exists: "Share/video/" opens in
    // Share, and with no Share at all "Share/video/day/" opens in the application folder.
    const Case cases[] = {
        { "nothing set, no Share folder", false, QString(), home },
        { "nothing set", true, QString(), home + "/Share" },
        { "a folder not made yet", true, home + "/Share/video/", home + "/Share" },
        { "a folder of a folder not made yet", false, home + "/Share/video/day/", home },
        { "a folder that is there", true, home + "/Share", home + "/Share" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is removed before it is made again on request, so no case sees what the one
        // before it left behind.
        QDir(home + "/Share").removeRecursively();
        if (c.share)
            QDir(home).mkpath(QStringLiteral("Share"));
        CPathComboBox box;
        box.SetFileMode(QFileDialog::ExistingFile);
        box.SetDirectory(c.directory);
        QString opened;
        FileDialogAnswerer answerer([&opened](QFileDialog* dialog) {
            // Read while the dialog is still open; rejecting it then ends the round without
            // choosing anything.
            opened = dialog->directory().absolutePath();
            dialog->reject();
        });
        box.showPopup();
        ASSERT_EQ(answerer.seen, 1);
        // Both sides are cleaned so that a trailing slash or a doubled separator does not count as
        // a difference.
        EXPECT_EQ(QDir::cleanPath(opened), QDir::cleanPath(c.start));
    }
    Zelvio::g_struStrResource.strAppDir = before;
}

TEST(PathComboBox, OpenModesTakeExistingFiles)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.Dir());
    // The open modes accept only files that exist, so both have to be on disk before the dialog is
    // answered.
    ZelvioTest::WriteFile(dir.Path() / "a.bin", "a");
    ZelvioTest::WriteFile(dir.Path() / "b.bin", "b");
    CPathComboBox box;
    box.SetFilter(QStringLiteral("Upgrade(*.bin)"));
    box.SetDirectory(folder);
    QStringList answer{QDir(folder).filePath(QStringLiteral("a.bin"))};
    FileDialogAnswerer answerer([&](QFileDialog* dialog) {
        QString names;
        for (const QString& name : answer)
            names += QLatin1Char('"') + QFileInfo(name).fileName() + QStringLiteral("\" ");
        // Several files are entered as the dialog's name field takes them, quoted and separated by
        // spaces: "a.bin" "b.bin". One file is given by its full path.
        dialog->selectFile(answer.size() == 1 ? answer.first() : names.trimmed());
        static_cast<QDialog*>(dialog)->accept();
    });
    box.SetFileMode(QFileDialog::ExistingFile);
    box.showPopup();
    ASSERT_EQ(answerer.seen, 1);
    EXPECT_EQ(box.currentText(), answer.first());

    box.setCurrentIndex(-1);
    box.SetFileMode(QFileDialog::ExistingFiles);
    answer << QDir(folder).filePath(QStringLiteral("b.bin"));
    box.showPopup();
    ASSERT_EQ(answerer.seen, 2);
    // Each chosen file gets a row of its own, in the order given. "a.bin" was already in the box
    // from the first round and must not show up twice.
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), answer.at(0));
    EXPECT_EQ(box.itemText(1), answer.at(1));
}

TEST(ScheduleComboBox, OpeningAsksForTheDialog)
{
    CScheduleComBoBox box;
    box.addItem(QStringLiteral("Template 1"));
    box.resize(200, 26);
    box.show();
    QSignalSpy dialog(&box, &CScheduleComBoBox::ShowDialog);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 13));
    // Opening the box emits the signal in place of dropping the list down, so whoever listens
    // shows the dialog; the check below makes sure the ordinary list stays closed.
    EXPECT_EQ(dialog.count(), 1);
    EXPECT_FALSE(box.view()->isVisible());
}
