/*
 * Drives the group tree of the import page through drops and deletions, and the dialog that names
 * groups and cameras. The tree tests build groups with the fixture, select rows in the view, call
 * the widget's handler directly and then compare the manager's groups, the collected messages or
 * the current row. Selection comes first because the handlers take what to move or delete from it.
 * The dialog test needs no tree, only existing groups whose names can clash.
 */
#include "ImportFixture.h"

#include "ImportRelated/CGroupInfoWnd.h"
#include "ImportRelated/CImportGroupWidget.h"
#include "Public/Table/CGroupTreeView.h"
#include "ToolTip/CToolTip.h"

#include <QItemSelectionModel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

class ImportGroupWidgetTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // Built after the base set-up, which registers the group model whose indexes Select hands
        // to this widget's view.
        m_tree = std::make_unique<CImportGroupWidget>();
        m_tree->SetReporter(&m_report);
    }
    void TearDown() override
    {
        // The widget goes first, while the models and the world of the base fixture still exist.
        m_tree.reset();
        ImportTest::TearDown();
    }
    // Selects these rows of the top level, or of the group's children.
    void Select(const std::vector<int>& rows, int groupRow = -1)
    {
        // The old selection is cleared, then each row is added to the new one. Indexes of m_groups
        // are used as they are, which works only while the view shows that model directly, with no
        // proxy between.
        QItemSelectionModel* selection = m_tree->GroupView()->selectionModel();
        selection->clearSelection();
        const QModelIndex parent = groupRow < 0 ? QModelIndex() : m_groups->index(groupRow, 0);
        for (int row : rows)
            selection->select(m_groups->index(row, 0, parent), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Reads the order from the manager and not from the tree, so a move that only changed the
    // display would be noticed.
    static std::vector<std::string> GroupOrder()
    {
        std::vector<HGroup> groups;
        Groups()->GetAllGroups(groups);
        std::vector<std::string> names;
        for (const HGroup& group : groups)
            names.push_back(group->GetGroupData().Name);
        return names;
    }

    // Declared before m_tree, which holds its address: members are destroyed in reverse order, so
    // the reporter outlives the widget.
    CImportListReporter m_report;
    std::unique_ptr<CImportGroupWidget> m_tree;
};

TEST_F(ImportGroupWidgetTest, GroupsDroppedOnAGroupGoBeforeItOrAfterTheLast)
{
    struct Case {
        const char* name;
        int row;  // the group under the point, plus 1 in its lower half
        std::vector<std::string> order;
    };
    // Groups 2 and 4 are moved, leaving 0, 1, 3, 5, 6. Row 6 means before group 6 and row 7 means
    // behind the last. The row counts in the order before the move, and the moved groups keep
    // their own order.
    const Case cases[] = {
        { "upper half of 6", 6, { "0", "1", "3", "5", "2", "4", "6" } },
        { "lower half of 6", 7, { "0", "1", "3", "5", "6", "2", "4" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has rearranged the groups, so each one starts again from 0 to 6.
        DropAllGroups();
        for (int i = 0; i < 7; ++i)
            NewGroup(std::to_string(i));
        Select({ 2, 4 });
        // The first argument is the row to insert at, the second the row of the target group, with
        // -1 for the top level.
        m_tree->OnDrop(c.row, -1);
        EXPECT_EQ(GroupOrder(), c.order);
        EXPECT_EQ(m_tree->CurrentGroupViewIndex().data().toString(), "2");
    }
}

TEST_F(ImportGroupWidgetTest, CamerasMovedIntoAnotherGroupStopAtItsLimitAndTakeTheirNamesBack)
{
    const HDevice lobby = Stored("Lobby", "127.0.0.31");
    const HDevice filler = Stored("Filler", "127.0.0.33");
    // The target has room for 64 - 62 = 2 cameras. Cameras 1 and 2 move, while 3 to 5 stay in the
    // source and are listed in the message.
    const HGroup source = Filled("Source", lobby, 5);
    const HGroup full = Filled("Almost full", filler, 62);
    Select({ 0, 1, 2, 3, 4 }, 0);
    m_tree->OnDrop(62, 1);
    EXPECT_EQ(Names(full).size(), 64u);
    EXPECT_EQ(Names(source), CameraNames("Lobby_", 3, 5));
    EXPECT_EQ(m_report.Texts(),
        QStringList { "Move cameras failed! This group has maximum cameras. The failed cameras(s) are:"
            + Lines(CameraNames("Lobby_", 3, 5)) });

    // A channel the target already shows only leaves the source; the
    // target's camera gets its device's name back.
    const HGroup a = Filled("A", lobby, 1);
    // A and B both show channel 1 of the same device, so the drop would put a duplicate into B.
    const HGroup b = Filled("B", lobby, 1);
    b->GetStream(0)->SetName("Custom");
    Select({ 0 }, m_groups->GetGroupRowIndex(a));
    m_tree->OnDrop(0, m_groups->GetGroupRowIndex(b));
    EXPECT_TRUE(Names(a).empty());
    EXPECT_EQ(Names(b), CameraNames("Lobby_", 1, 1));
}

TEST_F(ImportGroupWidgetTest, AfterADeleteTheNeighbourBecomesCurrent)
{
    struct Case {
        const char* name;
        int cameras;  // in the group before
        std::vector<int> deleted;
        const char* current;  // the name shown by the current row afterwards
    };
    // After deleting the first camera the next one becomes current, after deleting the last the
    // one before it, and with no camera left the group itself.
    const Case cases[] = {
        { "the first of three", 3, { 0 }, "Lobby_Camera02" },
        { "the last of three", 3, { 2 }, "Lobby_Camera02" },
        { "the only one", 1, { 0 }, "Hall" },
    };
    const HDevice lobby = Stored("Lobby", "127.0.0.31");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropAllGroups();
        Filled("Hall", lobby, c.cameras);
        m_tree->GroupView()->expandAll();
        Select(c.deleted, 0);
        m_tree->OnDelSelectedRows();
        EXPECT_EQ(m_tree->CurrentGroupViewIndex().data().toString(), c.current);
        EXPECT_EQ(Logs(105) > 0, true);
    }
}

TEST_F(ImportGroupWidgetTest, TheNameDialogRefusesBlanksAndTakenNamesAndRejectsAnUnchangedOne)
{
    NewGroup("Hall");
    NewGroup("Yard");
    struct Case {
        CGroupInfoWnd::ItemType type;
        const char* old;
        const char* typed;
        int result;  // -1 still open
        const char* tip;
    };
    // Names are trimmed before they are judged: "   " counts as empty, and " Hall " equals the old
    // name, so the dialog closes as rejected. The clash test is case-sensitive, which lets "YARD"
    // pass beside "Yard", and a camera may carry a group's name.
    const Case cases[] = {
        { CGroupInfoWnd::ITEM_GROUP, "Hall", "   ", -1, "Name cannot be empty." },
        { CGroupInfoWnd::ITEM_GROUP, "Hall", " Hall ", QDialog::Rejected, "" },
        { CGroupInfoWnd::ITEM_GROUP, "Hall", "Yard", -1, "This group name already exist." },
        { CGroupInfoWnd::ITEM_GROUP, "Hall", "YARD", QDialog::Accepted, "" },
        { CGroupInfoWnd::ITEM_STREAM, "Cam", "Yard", QDialog::Accepted, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A tip left over from the previous case would otherwise be read as this one's.
        CToolTip::HideTipImmediately();
        CGroupInfoWnd dialog(nullptr, c.type);
        dialog.SetName(c.old);
        // The edit is found by its object name; if that name changes, findChild returns null and
        // the test crashes here.
        dialog.findChild<QLineEdit*>("m_pEditName")->setText(c.typed);
        // A new QDialog already has result 0, which equals Rejected. Starting from -1 tells a
        // dialog that stayed open from one that was rejected.
        dialog.setResult(-1);
        dialog.OnSaveData();
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(Tip(), QString::fromLatin1(c.tip));
    }
}

}  // namespace
}  // namespace ZelvioTest
