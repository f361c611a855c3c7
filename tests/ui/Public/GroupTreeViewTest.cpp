// The group tree views: drag payloads, drop places, selection, menus, and
// the live view's tree as a person sees it.
#include "GroupModelFixture.h"

#include "EMap/CEMapGroupView.h"
#include "MainView/CMainviewGroupView.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CGroupTreeView.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/EmapModel.h"

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace ZelvioTest;

namespace {

// "Hall" gets a third camera and "Yard" three more; a fourth group "Late".
class GroupTreeViewTest : public GroupTreeTest {
public:
    // Extends the fixture's groups, whose tree rows the tests address by number: Hall is row 0
    // with three cameras, Yard is row 1 with four, and Late comes last as row 3. Cameras are added
    // at End(), so their rows follow the order of these calls; another order or another count
    // shifts the numbers expected from the payloads and drops.
    void SetUp() override
    {
        GroupTreeTest::SetUp();
        m_hall->CreateStream(m_gate->GetChannel(3), End());
        for (unsigned long channel = 4; channel < 7; ++channel)
            m_yard->CreateStream(m_gate->GetChannel(channel), End());
        m_late = Groups()->CreateGroup("Late");
        // Takes a channel of type 2 from indexes 0 and 6. If both qualify, 6 wins because it is
        // looked at last; if neither does, m_zero stays empty, which the menu test asserts against
        // before using it.
        for (const auto& channel : {0ul, 6ul})
            if (m_gate->GetChannel(channel)->m_struChannel.ChannelType == 2)
                m_zero = m_gate->GetChannel(channel);
    }

    static QByteArray Payload(QMimeData* data, const char* type)
    {
        std::unique_ptr<QMimeData> owned(data);
        return owned ? owned->data(QString::fromLatin1(type)) : QByteArray("<none>");
    }
    // The drop handling itself: a synthetic drop has no drag behind it.
    struct DropTarget : CGroupTreeView {
        using CGroupTreeView::dropEvent;
    };
    // Drops a "Group/Stream" drag at a point of a row: its upper or lower
    // quarter.
    static void DropAt(DropTarget& view, const QModelIndex& index, bool lower)
    {
        const QRect rect = view.visualRect(index);
        // For a row 20 pixels high starting at y = 0, bottom() is 19, so the lower point is 19 - 5
        // = 14 and the upper one 0 + 5 = 5, well inside its half of the row.
        const QPoint point(rect.center().x(), lower ? rect.bottom() - rect.height() / 4 : rect.top() + rect.height() / 4);
        QMimeData data;
        // The bytes are the same for every drop. What makes a drop a camera's or a group's in
        // these tests is the row pressed beforehand, so Press has to come first.
        data.setData(QStringLiteral("Group/Stream"), QByteArray(8, 0));
        QDropEvent drop(QPointF(point), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        view.dropEvent(&drop);
    }
    // Clicks the middle of a row through the viewport, which is where an item view receives its
    // mouse events. The row must be laid out and visible, since visualRect has no usable rectangle
    // for a row under a collapsed parent. The release ends the click, so no half-finished press is
    // carried into the next step.
    static void Press(QAbstractItemView& view, const QModelIndex& index, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, modifiers, view.visualRect(index).center());
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, modifiers, view.visualRect(index).center());
    }

    HGroup m_late;
    Zelvio::CHandle<Zelvio::CChannel> m_zero;
};

}  // namespace

TEST_F(GroupTreeViewTest, DragsCarryTheRowsOfACameraOrOfAGroup)
{
    CGroupModel model;
    CGroupTreeView view;
    view.setModel(&model);
    view.expandAll();
    const QModelIndex yard = model.index(1, 0);
    // Each number takes 32 bits with the low byte first: 01000000 is group row 1 and 03000000 is
    // camera row 3. A dragged group carries the first number alone, so the length tells the two
    // kinds apart.
    EXPECT_EQ(Payload(view.CreateDragData(model.index(3, 0, yard)), "Group/Stream"),
              QByteArray::fromHex("0100000003000000"));
    EXPECT_EQ(Payload(view.CreateDragData(model.index(2, 0)), "Group/Stream"), QByteArray::fromHex("02000000"));
    // The tree was fully expanded at the start and Yard was not the group dragged, yet it is
    // collapsed by now: CreateDragData changes the view besides building a payload.
    EXPECT_FALSE(view.isExpanded(yard));
    // With this switched off, the group row that gave a payload above gives a null pointer.
    view.SetDragRootItemEnable(false);
    EXPECT_EQ(Payload(view.CreateDragData(model.index(2, 0)), "Group/Stream"), QByteArray("<none>"));
    // Not drag-enabled: nothing.
    model.itemFromIndex(model.index(0, 0, yard))->setDragEnabled(false);
    EXPECT_EQ(Payload(view.CreateDragData(model.index(0, 0, yard)), "Group/Stream"), QByteArray("<none>"));
    // A type the model lists itself carries nothing of ours.
    view.SetMimeType(QStringLiteral("application/x-qstandarditemmodeldatalist"));
    // The pointer is kept raw because two checks need it. Payload deletes it, so that call has to
    // be the last one.
    QMimeData* own = view.CreateDragData(model.index(1, 0, yard));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->hasFormat(QStringLiteral("application/x-qstandarditemmodeldatalist")));
    EXPECT_TRUE(Payload(own, "application/x-qstandarditemmodeldatalist").isEmpty());
}

TEST_F(GroupTreeViewTest, DropsOnTheTreeNameTheirTargetPlace)
{
    CGroupModel model;
    DropTarget view;
    view.setModel(&model);
    view.setAcceptDrops(true);
    view.resize(300, 600);
    // The view is shown and expanded before the first drop so that visualRect returns real
    // rectangles for the camera rows.
    view.show();
    view.expandAll();
    std::vector<std::pair<int, int>> drops;
    QObject::connect(&view, &CGroupTreeView::SignalDrop, [&](int child, int parent) {
        drops.push_back({child, parent});
    });
    // Clears the list before each drop, so an empty result means that this drop sent no signal,
    // and more than one entry would mean that it sent several.
    auto dropped = [&](const QModelIndex& target, bool lower) {
        drops.clear();
        DropAt(view, target, lower);
        return drops;
    };
    using Drops = std::vector<std::pair<int, int>>;
    const QModelIndex hall = model.index(0, 0);
    const QModelIndex yard = model.index(1, 0);
    // A camera is dragged.
    Press(view, model.index(0, 0, hall));
    // The lower quarter of a camera row means the place after it, the upper quarter the place
    // before it: on row 2 of Hall that gives child 3 or child 2, both under parent 0.
    EXPECT_EQ(dropped(model.index(2, 0, hall), true), (Drops{{3, 0}}));
    EXPECT_EQ(dropped(model.index(2, 0, hall), false), (Drops{{2, 0}}));
    // The upper quarter of a group's row belongs to the group above. Yard has cameras at rows 0 to
    // 3, so the new place is child 4 under parent 1.
    EXPECT_EQ(dropped(model.index(2, 0), false), (Drops{{4, 1}}));
    // Hall is the first group and has none above it to take the camera, so no signal is sent.
    EXPECT_EQ(dropped(hall, false), Drops{});
    // Below the row of an expanded group lies its first camera, so the place is child 0. Once the
    // group is collapsed, the same point means its end, child 4.
    EXPECT_EQ(dropped(yard, true), (Drops{{0, 1}}));
    view.collapse(yard);
    EXPECT_EQ(dropped(yard, true), (Drops{{4, 1}}));
    // A group is dragged.
    Press(view, model.index(2, 0));
    // For a dragged group the parent is -1, the top level, and the child is a place among the
    // groups: below row 3 is place 4.
    EXPECT_EQ(dropped(model.index(3, 0), true), (Drops{{4, -1}}));
}

TEST_F(GroupTreeViewTest, SelectionStaysWithinOneGroupAndShiftNavigationIsLeftToTheParent)
{
    CGroupModel model;
    CGroupTreeView view;
    view.setModel(&model);
    view.SetMultiSelectEnabled(true);
    view.resize(300, 600);
    view.show();
    view.expandAll();
    // a and b are cameras of Hall and c is one of Yard, so adding c to the selection would cross
    // from one group into another.
    const QModelIndex a = model.index(0, 0, model.index(0, 0));
    const QModelIndex b = model.index(1, 0, model.index(0, 0));
    const QModelIndex c = model.index(0, 0, model.index(1, 0));
    Press(view, a);
    Press(view, b, Qt::ControlModifier);
    EXPECT_EQ(view.currentIndex(), b);
    EXPECT_TRUE(view.selectionModel()->isSelected(b));
    // A second Ctrl click takes b out of the selection but leaves it the current row, which the
    // checks after the refused clicks on c rely on.
    Press(view, b, Qt::ControlModifier);
    EXPECT_FALSE(view.selectionModel()->isSelected(b));
    Press(view, c, Qt::ControlModifier);
    // The refused click must leave the current row alone as well as the selection, or keyboard
    // moves would go on from the other group.
    EXPECT_EQ(view.currentIndex(), b);
    EXPECT_FALSE(view.selectionModel()->isSelected(c));
    Press(view, c, Qt::ShiftModifier);
    EXPECT_FALSE(view.selectionModel()->isSelected(c));

    // The event is built by hand and sent directly because its accepted flag has to be read
    // afterwards, which QTest::keyClick does not allow. Key events start out accepted, so a false
    // flag shows that the view ignored this one, and Qt then offers an ignored key to the parent
    // widget.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&view, &down);
    EXPECT_FALSE(down.isAccepted());
    EXPECT_EQ(view.currentIndex(), b);
    // Shift with a letter still reaches the view's keyboard search: Y moves the current row from b
    // to Yard, group row 1.
    QTest::keyClick(&view, Qt::Key_Y, Qt::ShiftModifier);
    EXPECT_EQ(view.currentIndex(), model.index(1, 0));

    // A double click reports the row and leaves its expansion alone.
    std::vector<int> doubled;
    QObject::connect(&view, &CGroupTreeView::ItemDoubleClicked, [&](QModelIndex& index) { doubled.push_back(index.row()); });
    const QModelIndex yard = model.index(1, 0);
    // A tree view by default toggles a row on a double click. Starting from a collapsed row makes
    // such a toggle visible, as Yard would end up expanded.
    view.collapse(yard);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(yard).center());
    EXPECT_EQ(doubled, std::vector<int>{1});
    EXPECT_FALSE(view.isExpanded(yard));
}

TEST_F(GroupTreeViewTest, MainViewMenusDragsAndDrops)
{
    ASSERT_FALSE(m_zero.Empty());
    // Added at the end of Hall, behind its three cameras, so the zero channel is camera row 3 in
    // the checks below.
    HStream zero = m_hall->CreateStream(m_zero, End());
    std::optional<Presenter> presenter;
    presenter.emplace();
    CMainviewGroupModel model;
    CMainviewGroupView view;
    view.setModel(&model);
    view.expandAll();
    const QModelIndex hall = model.index(0, 0);
    // Replaces the selection and asks for the menu that belongs to it. Entry states are worked out
    // in PrepareMenu, so a test has to call this again after changing a stream type or the
    // expansion before it reads them.
    auto select = [&](std::vector<QModelIndex> rows) {
        view.selectionModel()->clearSelection();
        for (const QModelIndex& row : rows)
            view.selectionModel()->select(row, QItemSelectionModel::Select);
        return view.PrepareMenu();
    };
    // The mark of the current choice is a dynamic property named "on", not the action's checked
    // state; an action without that property reads as false.
    auto on = [](QAction* action) { return action->property("on").toBool(); };
    auto action = [](QMenu* menu, const char* text) {
        for (QAction* entry : menu->actions())
            if (entry->text() == QString::fromLatin1(text))
                return entry;
        // The cast gives both returns the type QAction*. A bare nullptr would make the lambda's
        // return type ambiguous and the code would not compile.
        return static_cast<QAction*>(nullptr);
    };

    // Rows without a camera, and two rows, open nothing.
    EXPECT_EQ(select({model.index(5, 0, hall)}), nullptr);
    EXPECT_EQ(select({model.index(0, 0, hall), model.index(1, 0, hall)}), nullptr);
    QMenu* camera = select({model.index(3, 0, hall)});
    ASSERT_EQ(camera, view.CameraMenu());
    // The zero channel offers no state and no choice of stream, while configuration and time
    // synchronization stay available.
    EXPECT_FALSE(action(camera, "Camera State")->isEnabled());
    EXPECT_FALSE(action(camera, "Main Stream")->isEnabled());
    EXPECT_FALSE(action(camera, "Sub Stream")->isEnabled());
    EXPECT_TRUE(action(camera, "Camera Configure")->isEnabled());
    EXPECT_TRUE(action(camera, "Synchronize Time")->isEnabled());

    // The stream type of one camera.
    m_a->SetStreamType(Zelvio::tagStreamData::MainStream);
    camera = select({model.index(0, 0, hall)});
    EXPECT_TRUE(action(camera, "Main Stream")->isEnabled());
    EXPECT_TRUE(on(action(camera, "Main Stream")));
    // Choosing the stream already in use must say nothing. Events are processed first so that a
    // message still on its way would show up before the check.
    action(camera, "Main Stream")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Toast(), QString());
    action(camera, "Sub Stream")->trigger();
    EXPECT_EQ(m_a->GetStreamData().StreamType, Zelvio::tagStreamData::SubStream);
    EXPECT_TRUE(WaitForUi(
        [] { return Toast() == QStringLiteral("Save successful. It will take effect after reconnecting."); }, 3000));
    // Starts again with a new presenter, so the message of the camera part cannot be taken for one
    // of the group part, which first expects no message.
    presenter.reset();
    presenter.emplace();

    // A group: every camera on the sub stream already changes nothing; a
    // mixed one is set whole, the zero channel left alone.
    QMenu* group = select({hall});
    ASSERT_EQ(group, view.GroupMenu());
    EXPECT_TRUE(on(action(group, "All Expand")));
    EXPECT_FALSE(on(action(group, "All Shrink")));
    EXPECT_TRUE(on(action(group, "All Sub Stream")));
    action(group, "All Sub Stream")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Toast(), QString());
    // With m_b on the main stream and the others on the sub stream, neither group entry may be
    // marked as the current state.
    m_b->SetStreamType(Zelvio::tagStreamData::MainStream);
    group = select({hall});
    EXPECT_FALSE(on(action(group, "All Sub Stream")));
    EXPECT_FALSE(on(action(group, "All Main Stream")));
    action(group, "All Main Stream")->trigger();
    // The loop goes over every stream of Hall, and zero is the one expected to keep the sub
    // stream.
    for (const HStream& stream : model.GetStreams(0))
        EXPECT_EQ(stream->GetStreamData().StreamType,
                  stream == zero ? Zelvio::tagStreamData::SubStream : Zelvio::tagStreamData::MainStream);
    EXPECT_TRUE(WaitForUi(
        [] { return Toast() == QStringLiteral("Setting succeed, it will take effect after reconnecting."); }, 3000));
    action(group, "All Shrink")->trigger();
    EXPECT_FALSE(view.isExpanded(hall));
    group = select({hall});
    EXPECT_TRUE(on(action(group, "All Shrink")));

    // Drags towards the play windows.
    EXPECT_EQ(Payload(view.CreateDragData(model.index(1, 0)), "Group/Stream"), QByteArray::fromHex("01000000"));
    EXPECT_EQ(Payload(view.CreateDragData(model.index(2, 0, hall)), "Group/Stream"),
              QByteArray::fromHex("0000000002000000"));
    // Hall holds four streams at rows 0 to 3. Row 4 is the first one past them and has nothing to
    // drag.
    EXPECT_EQ(view.CreateDragData(model.index(4, 0, hall)), nullptr);

    // Drops: from itself refused; from another tree named by the rows.
    view.resize(300, 600);
    view.show();
    // The shrink action above collapsed Hall, so its rows need expanding again before visualRect
    // can give a point inside them.
    view.expandAll();
    CMainviewGroupView other;
    std::vector<std::tuple<int, int, void*>> drops;
    // The source is kept as a bare pointer and only compared, so the check proves which view the
    // signal names.
    QObject::connect(&view, &CMainviewGroupView::DropSig,
                     [&](int group, int stream, void* source) { drops.emplace_back(group, stream, source); });
    QMimeData data;
    data.setData(QStringLiteral("Group/Stream"), QByteArray::fromHex("0000000001000000"));
    EXPECT_FALSE(view.Drop(&view, &data, view.visualRect(model.index(1, 0, hall)).center()));
    EXPECT_TRUE(view.Drop(&other, &data, view.visualRect(model.index(1, 0, hall)).center()));
    // Two pixels above the lower edge lies below the last row. A drop there is still accepted and
    // reports -1 for both group and stream.
    EXPECT_TRUE(view.Drop(&other, &data, QPoint(5, view.viewport()->height() - 2)));
    // Just two entries for three calls: the refused drop from the view itself sent no signal.
    EXPECT_EQ(drops, (std::vector<std::tuple<int, int, void*>>{{0, 1, &other}, {-1, -1, &other}}));
    EXPECT_TRUE(CMainviewGroupView::IsAcceptableDragInfo(&other));
    // The source has to be the view itself; its viewport, though part of the same widget, does not
    // count.
    EXPECT_FALSE(CMainviewGroupView::IsAcceptableDragInfo(view.viewport()));
}

TEST_F(GroupTreeViewTest, TheEmapTreeDragsOnlyCamerasNotYetOnAnUnlockedMap)
{
    auto map = Zelvio::CEmapMgr::Instance()->CreateEmap(m_hall, "/maps/hall.png");
    // Puts m_a on the map before the model is built, so the tree has one camera that is already
    // placed and others that are still free.
    ASSERT_FALSE(map->CreateHotSpot(m_a).Empty());
    EmapModel model;
    CEMapGroupView view;
    view.setModel(&model);
    const QModelIndex hall = model.index(0, 0);
    EXPECT_EQ(Payload(view.CreateDragData(model.index(1, 0, hall)), "Group/StreamMap"), QByteArray("<none>"));
    // The same layout as in the other trees under another format name: group 0, then 2, which is
    // the row in this tree.
    EXPECT_EQ(Payload(view.CreateDragData(model.index(2, 0, hall)), "Group/StreamMap"),
              QByteArray::fromHex("0000000002000000"));
    EXPECT_EQ(view.CreateDragData(model.index(0, 0, model.index(1, 0))), nullptr);
    EXPECT_EQ(view.CreateDragData(model.index(0, 0, hall)), nullptr);
    // The row dragged successfully a moment ago is now refused, without a new model or view: the
    // lock counts for trees that are already open.
    map->SetIsLockScale(true);
    EXPECT_EQ(view.CreateDragData(model.index(2, 0, hall)), nullptr);
}

// The names of one device's cameras share their start; in a tree too
// narrow for them, each still shows what tells it apart, and its whole name
// as its tool tip.
TEST_F(GroupTreeViewTest, ANarrowTreeTellsCamerasWhoseNamesDifferAtTheirEndApart)
{
    // Cut with room for four fifths of the longer name, as in the live
    // view's panel.
    const std::pair<const char*, const char*> pairs[] = {{"Entrance hall camera 01", "Entrance hall camera 02"},
                                                         {"Lobby DVR_Camera01", "Lobby DVR_IPCamera01"}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(second);
        // The names are set before the models are built in this round, so each model starts out
        // with the pair under test.
        ASSERT_TRUE(m_a->SetName(first) && m_b->SetName(second));
        std::optional<Presenter> presenter;
        presenter.emplace();
        CGroupModel groups;
        CMainviewGroupModel mainModel;
        EmapModel maps;
        using Make = std::function<std::unique_ptr<QTreeView>()>;
        // Each tree comes as a function that makes a new view, because both the measuring pass and
        // the checking pass need one of their own.
        const std::pair<QAbstractItemModel*, Make> trees[] = {
            {&groups, [] { return std::make_unique<CGroupTreeView>(); }},
            {&mainModel, [] { return std::make_unique<CMainviewGroupView>(); }},
            {&maps, [] { return std::make_unique<CEMapGroupView>(); }}};
        const QString names[] = {QString::fromStdString(Name(m_a)), QString::fromStdString(Name(m_b))};
        for (const auto& [model, make] : trees) {
            const QModelIndex hall = model->index(0, 0);
            QModelIndex rows[2];
            // The cameras are looked up by name because they do not stand at the same rows in all
            // three models.
            for (int row = 0; row < model->rowCount(hall); ++row)
                for (int camera = 0; camera < 2; ++camera)
                    if (model->index(row, 0, hall).data().toString() == names[camera])
                        rows[camera] = model->index(row, 0, hall);
            ASSERT_TRUE(rows[0].isValid() && rows[1].isValid());
            // A first tree measures what is beside the text; the second has the
            // room chosen above.
            int width = 400;
            for (int pass = 0; pass < 2; ++pass) {
                const std::unique_ptr<QTreeView> view = make();
                SCOPED_TRACE(view->metaObject()->className());
                view->setModel(model);
                view->expandAll();
                view->resize(width, 300);
                view->show();
                ASSERT_TRUE(WaitForUi([&] { return view->isVisible(); }));
                QCoreApplication::processEvents();
                QStyleOptionViewItem option;
                ASSERT_TRUE(TextFit::CellOption(*view, rows[0], &option));
                if (pass == 0) {
                    const QRect wide =
                        view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view.get());
                    // Keeps what lies beside the text and gives the text four fifths of the second
                    // name's width. With a view of 400, a text area of 340 and a name 200 wide,
                    // that is 400 - 340 + 160 = 220.
                    width = view->width() - wide.width() + option.fontMetrics.horizontalAdvance(names[1]) * 4 / 5;
                    continue;
                }
                const QImage picture = view->viewport()->grab().toImage();
                QImage shown[2];
                for (int camera = 0; camera < 2; ++camera) {
                    ASSERT_TRUE(TextFit::CellOption(*view, rows[camera], &option));
                    const QRect text =
                        view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view.get());
                    // The text area must lie within the viewport, since QImage::copy fills
                    // whatever is outside the picture with blank pixels. The check after it makes
                    // sure that both names really are cut; a name that fits would prove nothing.
                    ASSERT_LE(text.right(), view->viewport()->width());
                    ASSERT_LT(text.width(), option.fontMetrics.horizontalAdvance(names[camera]))
                        << "the name is cut";
                    shown[camera] = picture.copy(text);
                    EXPECT_EQ(rows[camera].data(Qt::ToolTipRole).toString(), names[camera]);
                }
                // Pixels are compared because the model's texts differ anyway; what counts is what
                // a person sees once the names are cut.
                EXPECT_TRUE(shown[0] != shown[1]) << "both rows read the same";
            }
        }
    }
}

namespace {

// The demo world's recorder, encoder and dome, logged in, in three groups.
class MainTreeScreenshotTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Destroys the old world before building the new one. A plain assignment would construct
        // the second while the first still exists.
        m_world.reset();
        m_world = std::make_unique<SimWorld>();
    }
    void TearDown() override
    {
        // Delivers pending events while the devices and groups still exist, then empties the
        // model, and only then lets the base class take down its part.
        QCoreApplication::processEvents();
        ClearModel();
        DeviceTest::TearDown();
    }
};

}  // namespace

TEST_F(MainTreeScreenshotTest, TheLiveViewsGroupTree)
{
    Zelvio::CDeviceMgr* devices = Zelvio::CDeviceMgr::Instance();
    auto lobby = devices->CreateDeviceByIP("Lobby DVR", "127.0.0.2", 8000, "admin", "Demo12345", "");
    auto encoder = devices->CreateDeviceByIP("Warehouse encoder", "127.0.0.3", 8000, "admin", "Demo12345", "");
    auto dome = devices->CreateDeviceByIP("Old dome", "127.0.0.4", 8000, "admin", "Demo12345", "");
    // The logins run in this order and stop at the first failure. Channels are read from the
    // devices only after all three have succeeded.
    ASSERT_TRUE(lobby->Login() && encoder->Login() && dome->Login());
    auto* groups = Zelvio::CGroupMgr::Instance();
    auto entrance = groups->CreateGroup("Lobby");
    std::vector<Zelvio::CHandle<Zelvio::CChannel>> channels;
    lobby->GetAllChannels(channels);
    for (const auto& channel : channels)
        entrance->CreateStream(channel, static_cast<unsigned long>(-1));
    auto warehouse = groups->CreateGroup("Warehouse");
    encoder->GetAllChannels(channels);
    for (const auto& channel : channels)
        warehouse->CreateStream(channel, static_cast<unsigned long>(-1));
    auto perimeter = groups->CreateGroup("Perimeter");
    perimeter->CreateStream(dome->GetChannel(0), 0);
    perimeter->CreateStream(lobby->GetChannel(4), 1);

    CMainviewGroupModel model;
    CMainviewGroupView view;
    view.setModel(&model);
    view.resize(280, 600);
    view.show();
    view.expandAll();
    ASSERT_TRUE(WaitForUi([&] { return view.isVisible(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.GetStreamCount(0), 9);
    // Two more rows than streams: the group also has rows that stand for no camera, so rowCount
    // must not be used as the number of cameras.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 11);
    // Every group's name stays readable, the one under the mouse too.
    QTest::mouseMove(view.viewport(), view.visualRect(model.index(0, 0)).center());
    QCoreApplication::processEvents();
    const QImage picture = view.viewport()->grab().toImage();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex group = model.index(row, 0);
        QRect name = view.visualRect(group);
        name.setLeft(name.left() + 24);
        // The right edge is counted from the left edge just moved, so the order of the two calls
        // matters. For a row starting at 0 and a name 40 wide, the area runs from 24 to 64.
        name.setRight(name.left() + view.fontMetrics().horizontalAdvance(group.data().toString()));
        // Measured on the grabbed picture, so the colours count as painted, with the highlight
        // under the mouse included.
        EXPECT_GE(Contrast::TextContrast(picture, name), 3.0) << group.data().toString().toStdString();
    }
    Keep(ZelvioTest::Grab(view), QStringLiteral("main-tree.png"));
}
