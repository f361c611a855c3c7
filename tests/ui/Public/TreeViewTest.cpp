// The kit's tree: check states carried up and down, expansion by the arrow
// zone, and a picture of the kit in use.
#include "Public/Table/CHeaderView.h"
#include "Public/Table/CTreeView.h"
#include "Public/Table/CTreeViewDelegate.h"
#include "Public/Table/CTreeViewItem.h"
#include "Public/Table/CTreeViewModel.h"

#include "UiTestSupport.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

namespace {

// A tree of groups and cameras. A state of -1 leaves the row without a check
// box.
class TreeViewTest : public testing::Test {
protected:
    // The header label gives the tree its one column before a test adds rows. The fixed size gives
    // each row the width that the arrow zone offsets are measured in.
    void SetUp() override
    {
        m_view.SetHeaderLabels({QStringLiteral("Name")});
        m_view.resize(300, 400);
    }
    QAbstractItemModel* Model() const { return m_view.model(); }
    // Appends a row as the last child of the parent, so the row numbers of siblings added before
    // it do not shift. The state goes through the model's setData and may therefore carry to other
    // rows, unlike Seed(), which avoids that.
    QModelIndex AddRow(const QModelIndex& parent, const QString& text, int state)
    {
        const int row = Model()->rowCount(parent);
        Model()->insertRow(row, parent);
        const QModelIndex index = Model()->index(row, 0, parent);
        m_view.SetText(index, text);
        // A negative state writes nothing, so the role stays unset and State() reports -1 for the
        // row.
        if (state >= 0)
            Model()->setData(index, state, Qt::CheckStateRole);
        return index;
    }
    int State(const QModelIndex& index) const
    {
        // An unset role gives an invalid QVariant, whose toInt() would be 0, the same as
        // unchecked. The isValid() test keeps "no box" and "unchecked" apart.
        const QVariant state = index.data(Qt::CheckStateRole);
        return state.isValid() ? state.toInt() : -1;
    }
    // States are written straight into the rows, so that the build-up sets
    // nothing off.
    void Seed(const QModelIndex& index, int state)
    {
        m_view.OwnModel()->GetItem(index)->SetData(0, Qt::CheckStateRole, state);
    }

    CTreeView m_view;
};

}  // namespace

TEST_F(TreeViewTest, CheckStatesCarryUpAndDown)
{
    // One group "G" with children "a", "b", "c"; "a" has two cameras "a1", "a2".
    struct Case {
        const char* what;
        // The vectors share their order with names and rows below. A new row in the group has to
        // be added to all of them at the same position.
        std::vector<int> before;  // G, a, a1, a2, b, c
        const char* row;
        int to;
        std::vector<int> after;
    };
    // Each case writes one row and lists the state of all six afterwards. Unchecking b beside a
    // checked a and c leaves the group at 1, and a, a1 and a2 keep their 2. With a and c only at
    // 1, no child of the group is fully checked once b is 0, so the group falls to 0 and a, a1 and
    // c are cleared with it.
    const Case cases[] = {
        {"checking the group checks rows with boxes", {0, 0, 0, -1, 0, -1}, "G", 2, {2, 2, 2, -1, 2, -1}},
        {"unchecking the group", {2, 2, 2, 2, 2, 2}, "G", 0, {0, 0, 0, 0, 0, 0}},
        {"partly checked group touches nothing", {0, 0, 0, 0, 2, 2}, "G", 1, {1, 0, 0, 0, 2, 2}},
        {"one of three unchecked", {2, 2, 2, 2, 2, 2}, "b", 0, {1, 2, 2, 2, 0, 2}},
        {"the last checked unchecked", {1, 0, 0, 0, 2, 0}, "b", 0, {0, 0, 0, 0, 0, 0}},
        {"the last unchecked checked", {1, 2, 2, 2, 0, 2}, "b", 2, {2, 2, 2, 2, 2, 2}},
        // The group turning unchecked then unchecks every row below it.
        {"partly checked siblings count as unchecked", {1, 1, 2, 0, 2, 1}, "b", 0, {0, 0, 0, 0, 0, 0}},
        {"a checked child goes down to its cameras", {1, 0, 0, 0, 2, 0}, "a", 2, {1, 2, 2, 2, 2, 0}},
        {"a child without a box counts as unchecked", {0, 2, 2, 2, -1, 0}, "c", 2, {1, 2, 2, 2, -1, 2}},
        {"a camera up to its child, not further", {0, 0, 0, 0, 0, 0}, "a1", 2, {0, 1, 2, 0, 0, 0}},
        {"the last camera checks its child and the group", {1, 1, 2, 0, 2, 2}, "a2", 2, {2, 2, 2, 2, 2, 2}},
        {"parent without a box: nothing else", {-1, 0, 0, 0, 0, 0}, "a", 2, {-1, 2, 0, 0, 0, 0}},
        {"parent without a box: unchecking still goes down", {-1, 2, 2, 2, 0, 0}, "a", 0, {-1, 0, 0, 0, 0, 0}},
        {"the same state again still goes down", {2, 0, 0, 0, 2, 2}, "G", 2, {2, 2, 2, 2, 2, 2}},
    };
    const char* const names[] = {"G", "a", "a1", "a2", "b", "c"};
    for (const Case& c : cases) {
        // The tree is rebuilt for each case, so no state is left over. Indexes from the case
        // before must not be used after this, which is why they are all local to the loop.
        m_view.Clear();
        const QModelIndex group = AddRow(QModelIndex(), "G", -1);
        const QModelIndex a = AddRow(group, "a", -1);
        // A braced list is evaluated from left to right, so a1 is added before a2 and b before c.
        // The rows thus stand in the tree in the order the vectors assume.
        const std::vector<QModelIndex> rows{group, a, AddRow(a, "a1", -1), AddRow(a, "a2", -1), AddRow(group, "b", -1),
                                            AddRow(group, "c", -1)};
        // Every row was added without a box. Those listed as -1 are passed over here and stay that
        // way.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (c.before[i] >= 0)
                Seed(rows[i], c.before[i]);
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            // Comparing as std::string compares the characters, where two char pointers would
            // compare addresses. The names are unique, so exactly one row is written, and this
            // write through the model is what sets the carrying off.
            if (std::string(names[i]) == c.row)
                Model()->setData(rows[i], c.to, Qt::CheckStateRole);
        }
        std::vector<int> after;
        for (const QModelIndex& row : rows)
            after.push_back(State(row));
        EXPECT_EQ(after, c.after) << c.what;
    }
}

TEST_F(TreeViewTest, RowsExpandByTheArrowZoneAndTheExpandState)
{
    // The checks in this test show the three values: 0 with nothing expanded, 1 with some top rows
    // expanded and 2 with all of them.
    EXPECT_EQ(m_view.GetExpandState(), 0);
    const QModelIndex first = m_view.InsertRow(QModelIndex());
    EXPECT_EQ(first.row(), 0);
    EXPECT_EQ(Model()->columnCount(), 1);
    // Given an existing row, InsertRow() adds a sibling after it and not a child, hence row 1 at
    // the top level.
    const QModelIndex second = m_view.InsertRow(first);
    EXPECT_EQ(second.row(), 1);
    m_view.SetText(first, QStringLiteral("Hall"));
    m_view.SetText(second, QStringLiteral("Yard"));
    // Both top rows get a child, so that each has something to expand.
    AddRow(first, "Door", 0);
    AddRow(second, "Gate", 0);
    EXPECT_EQ(m_view.GetExpandState(), 2);  // a new row opens itself
    m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    m_view.collapseAll();
    EXPECT_EQ(m_view.GetExpandState(), 0);

    struct Case {
        // Distance in pixels from the right edge of the row's rectangle.
        int fromRight;
        bool toggles;
    };
    // The values sit on both ends of the zone: 2 and 25 still toggle, 1 and 26 just miss it, and
    // 150 lies in the body of the row.
    const Case cases[] = {{1, false}, {2, true}, {14, true}, {25, true}, {26, false}, {150, false}};
    for (const Case& c : cases) {
        const QRect rect = m_view.visualRect(first);
        const QPoint at(rect.right() - c.fromRight, rect.center().y());
        const bool before = m_view.isExpanded(first);
        m_view.setCurrentIndex(first);
        // Only a release is sent, with no press before it, so the toggle has to come from the
        // release alone.
        QTest::mouseRelease(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(m_view.isExpanded(first) != before, c.toggles) << c.fromRight;
        // Every case starts from a collapsed row, whether or not the one before it toggled.
        m_view.collapse(first);
    }
    m_view.expand(first);
    EXPECT_EQ(m_view.GetExpandState(), 1);
    // With the collapsed row gone, the one top row left is expanded, so the state rises from 1 to
    // 2 without any row being opened.
    m_view.RemoveRow(second);
    EXPECT_EQ(m_view.GetExpandState(), 2);
}

TEST_F(TreeViewTest, ButtonCellsPressButNeverClick)
{
    const QModelIndex row = AddRow(QModelIndex(), "Hall", -1);
    // The value under role 134 is all that is added here to a plain row, so the counts below
    // depend on it.
    Model()->setData(row, true, 134);
    m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    // A spy records only what is emitted after it is made, so all three stand before the click.
    // The signals belong to CTableView, which the tree inherits from.
    QSignalSpy pressed(&m_view, &CTableView::PressedBtn);
    QSignalSpy clicked(&m_view, &CTableView::ClickedBtn);
    QSignalSpy released(&m_view, &CTableView::SignalClickRelease);
    // mouseClick() sends a press and a release. The press must give one PressedBtn, and the
    // release must add neither of the other two signals.
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, m_view.visualRect(row).center());
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(released.count(), 0);
}

// A modal dialog over the tree repaints it only when the inactive window's
// colours differ; a repaint that changes nothing costs a whole viewport.
TEST_F(TreeViewTest, ActivationChangesRepaintOnlyWhatTheyChange)
{
    const QModelIndex group = AddRow(QModelIndex(), QStringLiteral("Group"), Qt::Checked);
    for (int i = 0; i < 20; ++i)
        AddRow(group, QStringLiteral("Camera %1").arg(i), Qt::Unchecked);
    m_view.expandAll();
    // A current row gives the view something to draw in the highlight colour, which the second
    // half of the test changes.
    m_view.setCurrentIndex(Model()->index(1, 0, group));
    m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    EXPECT_EQ(ZelvioTest::PaintsOnActivationChange(m_view), 0);

    QPalette inactiveOther = m_view.palette();
    // Only the Inactive group is changed, so the highlight now differs between an active and an
    // inactive window and the view has to repaint. The check asks for more than zero paints and
    // does not fix their number.
    inactiveOther.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);
    m_view.setPalette(inactiveOther);
    EXPECT_GT(ZelvioTest::PaintsOnActivationChange(m_view), 0);
}

// A device list with a checked header and button cells beside a camera tree
// with partial checks, as a page shows them.
TEST(TableKitScreenshot, DeviceListAndCameraTree)
{
    QWidget panel;
    panel.setStyleSheet(QStringLiteral("background-color: rgb(236, 238, 240);"));
    // The layout is built on the panel, so addWidget() makes the table and the tree children of
    // the panel, and they are deleted with it.
    auto* layout = new QHBoxLayout(&panel);

    auto* devices = new CTableView;
    devices->SetHeaderLabels({QStringLiteral("  Device"), QStringLiteral("Address"), QStringLiteral("Port"),
                              QStringLiteral("Serial"), QStringLiteral("Status"), QStringLiteral("Config")});
    devices->SetHeaderCheckState(0, false);
    const struct {
        const char* name;
        const char* address;
        const char* serial;
        bool online;
    } list[] = {
        {"Hall recorder", "192.168.1.64", "ZV-DS7608-2023", true},
        {"Gate camera", "192.168.1.65", "ZV-IPC2142-0091", true},
        {"Yard camera", "192.168.1.66", "ZV-IPC2142-0092", false},
        {"Lobby encoder", "192.168.1.70", "ZV-DS6104-0007", true},
        {"Parking NVR", "192.168.1.80", "ZV-NVR7716-0311", true},
    };
    QPixmap gear(14, 14);
    // A new QPixmap holds undefined pixels until it is filled.
    gear.fill(QColor(61, 174, 233));
    for (const auto& device : list) {
        const int row = devices->AddBottomLevelItem();
        devices->SetText(row, 0, QString::fromUtf8(device.name));
        devices->SetText(row, 1, QString::fromUtf8(device.address));
        devices->SetText(row, 2, QStringLiteral("8000"));
        devices->SetText(row, 3, QString::fromUtf8(device.serial));
        devices->SetText(row, 4, device.online ? QStringLiteral("Online") : QStringLiteral("Offline"));
        devices->SetButtonState(row, 5, QStringLiteral("Config"), QIcon(gear));
        // Row 2, "Yard camera", is the only one left unchecked. Four checked rows of five bring
        // the header box to 1, partly checked, as tested at the end.
        devices->SetCheckState(row, 0, row != 2);
    }
    // The widths as least; a name or serial wider widens its column.
    devices->SetColumnsFollowRows(true);
    // Five widths for six columns: the last one, "Config", is given none.
    devices->SetColumnWidths({130, 100, 50, 130, 60});
    layout->addWidget(devices, 3);

    auto* tree = new CTreeView;
    // setItemDelegate() does not take ownership, so the tree is passed as parent to delete the
    // delegate.
    tree->setItemDelegate(new CTreeViewDelegate(tree));
    tree->SetHeaderLabels({QStringLiteral("Cameras")});
    QPixmap recording(10, 10);
    recording.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to the model. A pixmap should not
        // be copied while a painter is still active on it.
        QPainter painter(&recording);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(220, 50, 47));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(0, 0, 10, 10);
    }
    const struct {
        const char* group;
        // A 2 stands for a checked camera, which also gets the drawn pixmap; any other value
        // leaves it unchecked and without one.
        std::vector<std::pair<const char*, int>> cameras;
    } groups[] = {
        {"Entrance", {{"Gate camera", 2}, {"Lobby camera 1", 0}, {"Lobby camera 2", 2}}},
        {"Outside", {{"Yard camera", 2}, {"Parking camera", 2}}},
        {"Storage", {{"Dock camera", 0}}},
    };
    for (const auto& group : groups) {
        const QModelIndex groupIndex = tree->InsertRow(QModelIndex());
        tree->SetText(groupIndex, QString::fromUtf8(group.group));
        // The group needs its box before the cameras are set, because a parent without a box takes
        // no state from its children.
        tree->SetCheckState(groupIndex, false);
        for (const auto& camera : group.cameras) {
            const int row = tree->model()->rowCount(groupIndex);
            tree->model()->insertRow(row, groupIndex);
            const QModelIndex cameraIndex = tree->model()->index(row, 0, groupIndex);
            tree->SetText(cameraIndex, QString::fromUtf8(camera.first));
            tree->model()->setData(cameraIndex, 0, Qt::CheckStateRole);
            tree->SetCheckState(cameraIndex, camera.second == 2);
            if (camera.second == 2)
                tree->model()->setData(cameraIndex, recording, 151);
        }
    }
    tree->expandAll();
    layout->addWidget(tree, 1);

    panel.resize(900, 260);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Lets events still in the queue, such as layout and paint, run before the states are read and
    // the picture is taken.
    QCoreApplication::processEvents();

    const QAbstractItemModel* deviceModel = devices->model();
    EXPECT_EQ(deviceModel->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 1);
    // The label was set with two leading spaces, and the model gives it back without them.
    EXPECT_EQ(deviceModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Device"));
    // Entrance has two of three cameras checked and reads 1, Outside has both and reads 2, and
    // Storage has none and reads 0.
    const QModelIndex entrance = tree->model()->index(0, 0);
    EXPECT_EQ(entrance.data(Qt::CheckStateRole).toInt(), 1);
    EXPECT_EQ(tree->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), 2);
    EXPECT_EQ(tree->model()->index(2, 0).data(Qt::CheckStateRole).toInt(), 0);

    // The picture is not compared with anything here, so the checks above are the only ones that
    // judge the content.
    ZelvioTest::Keep(ZelvioTest::Grab(panel), QStringLiteral("table-kit.png"));
}
