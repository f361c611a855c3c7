// The shared group trees against the business layer's groups and cameras.
#include "GroupModelFixture.h"

#include "Playback/CPlaybackGroupModel.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/CStreamItem.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/EmapModel.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>

#include <thread>

using namespace ZelvioTest;
using qZelvio::ItemType;

namespace {

const char kCameraIcon[] = ":/images/public/TreeView/camera.png";
const char kCameraDisabled[] = ":/images/public/TreeView/camera_dis.png";

class GroupModelTest : public GroupTreeTest {};

}  // namespace

TEST_F(GroupModelTest, BuildsTheTreeAndAnswersItsLookups)
{
    CGroupModel model;
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("All"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 0);
    EXPECT_EQ(Texts(model), (std::vector<std::string>{"Hall", "Yard", "Empty"}));
    const QModelIndex hall = model.index(0, 0);
    EXPECT_EQ(Texts(model, hall), (std::vector<std::string>{Name(m_a), Name(m_b)}));
    EXPECT_EQ(model.index(1, 0, hall).data(Qt::ToolTipRole).toString().toStdString(), Name(m_b));
    EXPECT_TRUE(HasIcon(model.index(0, 0, hall), kCameraIcon));

    ItemType type;
    ASSERT_TRUE(model.GetItemType(hall, type));
    EXPECT_EQ(type, qZelvio::ItemGroup);
    ASSERT_TRUE(model.GetItemType(model.index(0, 0, hall), type));
    EXPECT_EQ(type, qZelvio::ItemStream);
    EXPECT_FALSE(model.GetItemType(QModelIndex(), type));

    EXPECT_EQ(model.GroupCount(), 3);
    EXPECT_EQ(model.GetGroup(1), m_yard);
    EXPECT_EQ(model.GetStream(0, 1), m_b);
    EXPECT_EQ(model.GetHStreamByIndex(model.index(0, 0, model.index(1, 0))), m_c);
    EXPECT_EQ(model.GetStreamIndex(m_b), model.index(1, 0, hall));
    EXPECT_EQ(model.GetGroupIndex(model.index(1, 0, hall)), hall);
    EXPECT_EQ(model.GetGroupIndex(hall), hall);
    EXPECT_EQ(model.GetGroupIndex(m_yard), model.index(1, 0));
    EXPECT_EQ(model.GetStreamCount(0), 2);
    EXPECT_EQ(model.GetAllStreamsLsh(), (std::vector<unsigned int>{m_a->GetStreamData().LSH,
                                                                   m_b->GetStreamData().LSH,
                                                                   m_c->GetStreamData().LSH}));
    // Out of range: empty answers, never a throw.
    for (int row : {-1, 3}) {
        EXPECT_TRUE(model.GetGroup(row).Empty()) << row;
        EXPECT_TRUE(model.GetHGroupByIndex(model.index(row, 0)).Empty()) << row;
        EXPECT_TRUE(model.GetStreams(row).empty()) << row;
        EXPECT_EQ(model.GetStreamCount(row), 0) << row;
    }
    EXPECT_TRUE(model.GetStream(0, 2).Empty());
    EXPECT_FALSE(model.GetStreamIndex(HStream()).isValid());
    EXPECT_FALSE(model.GetGroupIndex(HGroup()).isValid());
    EXPECT_FALSE(model.IsStreamWorking(HStream()));
    EXPECT_FALSE(model.IsGroupWorking(m_hall));
}

TEST_F(GroupModelTest, FollowsGroupAndCameraChangesOnTheGuiThread)
{
    CGroupModel model;
    const QModelIndex hall = model.index(0, 0);

    // A new group shows only once its creator adds it, and only once.
    HGroup late = Groups()->CreateGroup("Late");
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(model.addGroup(late));
    EXPECT_FALSE(model.addGroup(late));
    EXPECT_FALSE(model.addGroup(HGroup()));
    EXPECT_EQ(Texts(model).back(), "Late");
    EXPECT_EQ(model.rowCount(model.index(3, 0)), 0);
    HStream lateCamera = late->CreateStream(m_gate->GetChannel(3), End());
    EXPECT_EQ(Texts(model, model.index(3, 0)), std::vector<std::string>{Name(lateCamera)});

    // Two cameras at once land where the group puts them.
    HStream first = m_hall->CreateStream(m_gate->GetChannel(4), 0);
    HStream middle = m_hall->CreateStream(m_gate->GetChannel(5), 2);
    EXPECT_EQ(model.GetStreams(0), (std::vector<HStream>{first, m_a, middle, m_b}));
    EXPECT_EQ(Texts(model, hall), (std::vector<std::string>{Name(first), Name(m_a), Name(middle), Name(m_b)}));

    // Names change text and tool tip, the icon stays.
    ASSERT_TRUE(m_a->SetName("Front door"));
    ASSERT_TRUE(m_hall->SetGroupName("Great Hall"));
    EXPECT_EQ(model.index(1, 0, hall).data().toString(), QStringLiteral("Front door"));
    EXPECT_EQ(model.index(1, 0, hall).data(Qt::ToolTipRole).toString(), QStringLiteral("Front door"));
    EXPECT_TRUE(HasIcon(model.index(1, 0, hall), kCameraIcon));
    EXPECT_EQ(hall.data(Qt::ToolTipRole).toString(), QStringLiteral("Great Hall"));

    // A channel switched off and on again; the live view hears of the reset.
    QSignalSpy iconReset(&model, &CGroupModel::SignalUpdateStreamIcon);
    m_a->m_hChannel->Disable();
    EXPECT_TRUE(HasIcon(model.index(1, 0, hall), kCameraDisabled));
    m_a->m_hChannel->Enable();
    EXPECT_TRUE(HasIcon(model.index(1, 0, hall), kCameraIcon));
    EXPECT_EQ(iconReset.count(), 1);

    // A deleted camera is announced while its row is still there.
    std::vector<std::pair<int, int>> announced;
    QObject::connect(&model, &CGroupModel::StreamsAboutToBeRemoved, [&](const QModelIndex& parent, int row) {
        announced.push_back({row, model.rowCount(parent)});
    });
    m_hall->Delete(middle);
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(model.GetStreams(0), (std::vector<HStream>{first, m_a, m_b}));
    EXPECT_EQ(model.rowCount(hall), 3);

    // A camera moved within its group takes its row along.
    ASSERT_TRUE(m_hall->ChangeOrder(m_b, 0));
    EXPECT_EQ(Texts(model, hall), (std::vector<std::string>{Name(m_b), Name(first), "Front door"}));
    EXPECT_EQ(model.GetStreams(0), (std::vector<HStream>{m_b, first, m_a}));

    // A group moved in the manager's order moves with its children; the
    // same order again moves nothing.
    ASSERT_TRUE(Groups()->ChangeOrder(m_yard, 0));
    EXPECT_EQ(Texts(model), (std::vector<std::string>{"Yard", "Great Hall", "Empty", "Late"}));
    EXPECT_EQ(Texts(model, model.index(0, 0)), std::vector<std::string>{Name(m_c)});
    EXPECT_EQ(Texts(model, model.index(1, 0)), (std::vector<std::string>{Name(m_b), Name(first), "Front door"}));
    QSignalSpy moves(&model, &QAbstractItemModel::rowsRemoved);
    ASSERT_TRUE(Groups()->ChangeOrder(m_yard, 0));
    EXPECT_EQ(moves.count(), 0);

    // A deleted group takes its row.
    Groups()->Delete(m_empty);
    EXPECT_EQ(Texts(model), (std::vector<std::string>{"Yard", "Great Hall", "Late"}));
    EXPECT_EQ(model.GroupCount(), 3);
}

TEST_F(GroupModelTest, NoticesFromOtherThreadsArriveQueuedAndNoneIsLost)
{
    CGroupModel model;
    HGroup filled;
    HStream renamed;
    // Business work on a worker: nothing may touch a row there.
    std::thread worker([&] {
        filled = Groups()->CreateGroup("Filled");
        filled->CreateStream(m_gate->GetChannel(3), End());
        filled->CreateStream(m_gate->GetChannel(4), End());
        m_yard->CreateStream(m_gate->GetChannel(5), 0);
        m_hall->Delete(m_a);
        m_b->SetName("Renamed");
        Groups()->ChangeOrder(m_empty, 0);
    });
    worker.join();
    EXPECT_EQ(Texts(model), (std::vector<std::string>{"Hall", "Yard", "Empty"}));
    // The order change was the last notice.
    ASSERT_TRUE(WaitForUi([&] { return model.index(0, 0).data().toString() == QStringLiteral("Empty"); }));
    EXPECT_EQ(Texts(model), (std::vector<std::string>{"Empty", "Hall", "Yard"}));
    EXPECT_EQ(Texts(model, model.index(1, 0)), std::vector<std::string>{"Renamed"});
    EXPECT_EQ(model.rowCount(model.index(2, 0)), 2);

    // A group filled on a worker before its creator's addGroup reached the
    // GUI thread shows the cameras it already has.
    EXPECT_TRUE(model.addGroup(filled));
    EXPECT_EQ(model.GetStreamCount(3), 2);
    EXPECT_EQ(model.rowCount(model.index(3, 0)), 2);
}

TEST_F(GroupModelTest, MainViewGroupsEndWithTheirClipsAndSnapshotRows)
{
    CMainviewGroupModel model;
    const std::vector<std::string> tail = {"Local Clips", "SnapShots"};
    EXPECT_EQ(Texts(model, model.index(0, 0)), (std::vector<std::string>{Name(m_a), Name(m_b), tail[0], tail[1]}));
    EXPECT_EQ(Texts(model, model.index(2, 0)), tail);

    const QModelIndex hall = model.index(0, 0);
    HStream added = m_hall->CreateStream(m_gate->GetChannel(3), End());
    EXPECT_EQ(Texts(model, hall),
              (std::vector<std::string>{Name(m_a), Name(m_b), Name(added), tail[0], tail[1]}));
    ItemType type;
    ASSERT_TRUE(model.GetItemType(model.index(3, 0, hall), type));
    EXPECT_EQ(type, qZelvio::ItemClips);
    ASSERT_TRUE(model.GetItemType(model.index(4, 0, hall), type));
    EXPECT_EQ(type, qZelvio::ItemSnapShots);
    EXPECT_TRUE(model.GetStream(0, 3).Empty());
    EXPECT_TRUE(model.GetHStreamByIndex(model.index(4, 0, hall)).Empty());
    EXPECT_FALSE(model.index(3, 0, hall).flags() & Qt::ItemIsEditable);

    // A new group has only the two rows; a repeated add leaves it alone.
    HGroup late = Groups()->CreateGroup("Late");
    EXPECT_TRUE(model.addGroup(late));
    EXPECT_FALSE(model.addGroup(late));
    EXPECT_EQ(Texts(model, model.index(3, 0)), tail);
    HStream lateCamera = late->CreateStream(m_gate->GetChannel(4), End());
    EXPECT_EQ(Texts(model, model.index(3, 0)), (std::vector<std::string>{Name(lateCamera), tail[0], tail[1]}));

    EXPECT_FALSE(model.GetIndexFromItem(nullptr).isValid());
    EXPECT_EQ(model.GetIndexFromItem(model.itemFromIndex(hall)), hall);
}

namespace {

size_t PictureKey(const QIcon& icon)
{
    const QImage image = icon.pixmap(16, 16).toImage();
    return qHashBits(image.constBits(), size_t(image.sizeInBytes()));
}

// Every role of every row, icons by their picture.
std::vector<std::string> Rows(const QStandardItemModel& model, const QModelIndex& parent = QModelIndex())
{
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        std::string text = std::to_string(int(index.flags()));
        const QMap<int, QVariant> roles = model.itemData(index);
        for (auto it = roles.begin(); it != roles.end(); ++it) {
            const QVariant& value = it.value();
            text += " " + std::to_string(it.key()) + "="
                    + (value.metaType() == QMetaType::fromType<QIcon>()
                           ? std::to_string(PictureKey(value.value<QIcon>()))
                           : value.toString().toStdString() + "/" + value.metaType().name());
        }
        rows.push_back(text);
        for (const std::string& child : Rows(model, index))
            rows.push_back("  " + child);
    }
    return rows;
}

}  // namespace

TEST_F(GroupModelTest, ATreeMadeLikeAnotherHoldsTheSameRowsAndHearsItsCameras)
{
    m_b->m_hChannel->Disable();
    const CGroupModel like;
    const CMainviewGroupModel fresh;
    const CMainviewGroupModel copied(nullptr, &like);
    EXPECT_EQ(Rows(copied), Rows(fresh));

    // The copy hears its cameras on its own.
    const QModelIndex hall = copied.index(0, 0);
    ASSERT_TRUE(m_a->SetName("Front door"));
    EXPECT_EQ(Texts(copied, hall), (std::vector<std::string>{"Front door", Name(m_b), "Local Clips", "SnapShots"}));
    EXPECT_EQ(copied.index(0, 0, hall).data(Qt::ToolTipRole).toString(), QStringLiteral("Front door"));
    m_b->m_hChannel->Enable();
    EXPECT_TRUE(HasIcon(copied.index(1, 0, hall), kCameraIcon));
    EXPECT_EQ(Rows(copied), Rows(CMainviewGroupModel()));

    // Changes the model copied from has heard but not yet shown (they come
    // from a worker) are read again, not copied.
    const CGroupModel late;
    const std::string before = Name(m_c);
    std::thread worker([&] {
        m_c->SetName("Gate camera");
        m_a->m_hChannel->Disable();
    });
    worker.join();
    EXPECT_EQ(Texts(late, late.index(1, 0)), std::vector<std::string>{before});
    const CMainviewGroupModel reread(nullptr, &late);
    EXPECT_EQ(Rows(reread), Rows(CMainviewGroupModel()));
    EXPECT_EQ(Texts(reread, reread.index(1, 0)), (std::vector<std::string>{"Gate camera", "Local Clips", "SnapShots"}));
    EXPECT_TRUE(HasIcon(reread.index(0, 0, reread.index(0, 0)), kCameraDisabled));

    // A group whose cameras the other tree does not show yet is read afresh.
    QCoreApplication::processEvents();
    const CGroupModel behind;
    HStream added;
    std::thread adder([&] { added = m_yard->CreateStream(m_gate->GetChannel(3), End()); });
    adder.join();
    EXPECT_EQ(behind.rowCount(behind.index(1, 0)), 1);
    const CMainviewGroupModel differing(nullptr, &behind);
    EXPECT_EQ(Texts(differing, differing.index(1, 0)),
              (std::vector<std::string>{"Gate camera", Name(added), "Local Clips", "SnapShots"}));
    EXPECT_EQ(Rows(differing), Rows(CMainviewGroupModel()));
}

TEST_F(GroupModelTest, TheMapAndPlaybackTreesMadeLikeTheGroupTreeHoldTheirOwnRows)
{
    // A map with a placed camera, a disabled camera and a renamed one: the
    // rows the copies must change or keep.
    ASSERT_FALSE(Zelvio::CEmapMgr::Instance()->CreateEmap(m_hall, "/maps/hall.png")->CreateHotSpot(m_a).Empty());
    m_b->m_hChannel->Disable();
    ASSERT_TRUE(m_c->SetName("Gate camera"));
    QCoreApplication::processEvents();
    const CGroupModel like;
    {
        EmapModel copied(nullptr, &like);
        EXPECT_EQ(Rows(copied), Rows(EmapModel()));
        EXPECT_EQ(Texts(copied, copied.index(0, 0)), (std::vector<std::string>{"Hall", Name(m_a), Name(m_b)}));
        QModelIndex placed = copied.index(1, 0, copied.index(0, 0));
        EXPECT_TRUE(copied.HasHotspotByStreamIndex(placed));
    }
    CPlaybackGroupModel copied(nullptr, &like);
    EXPECT_EQ(Rows(copied), Rows(CPlaybackGroupModel()));
    // Every camera row holds what a copy of the group tree's row given an
    // unchecked box holds, role for role.
    QStandardItemModel boxed;
    for (int group = 0; group < like.rowCount(); ++group) {
        QStandardItem* row = like.item(group)->clone();
        for (int k = 0; k < like.item(group)->rowCount(); ++k) {
            QStandardItem* camera = like.item(group)->child(k)->clone();
            camera->setData(int(Qt::Unchecked), Qt::CheckStateRole);
            row->appendRow(camera);
        }
        boxed.appendRow(row);
    }
    ASSERT_EQ(Rows(copied).size(), Rows(boxed).size());
    EXPECT_EQ(Rows(copied), Rows(boxed));
    const QModelIndex a = copied.index(0, 0, copied.index(0, 0));
    EXPECT_EQ(a.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(like.index(0, 0, like.index(0, 0)).data(Qt::CheckStateRole), QVariant());

    // The copy hears its cameras and keeps its boxes apart from the tree it
    // copied.
    ASSERT_TRUE(copied.setData(a, int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(copied.CheckedCount(), 1);
    EXPECT_EQ(like.index(0, 0, like.index(0, 0)).data(Qt::CheckStateRole), QVariant());
    ASSERT_TRUE(m_a->SetName("Front door"));
    EXPECT_EQ(a.data().toString(), QStringLiteral("Front door"));
    EXPECT_EQ(a.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

namespace {

// The rows a view given the tree should open (every top-level row, every
// row below that holds rows) and does not, or opens and should not.
std::vector<std::string> WrongOpenings(const QTreeView& view, const QStandardItemModel& model,
                                       const QModelIndex& parent = QModelIndex())
{
    std::vector<std::string> wrong;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const bool open = !parent.isValid() || model.itemFromIndex(index)->hasChildren();
        if (view.isExpanded(index) != open)
            wrong.push_back((open ? "shut " : "open ") + index.data().toString().toStdString());
        for (const std::string& below : WrongOpenings(view, model, index))
            wrong.push_back(below);
    }
    return wrong;
}

// A row of its own under the row, as no tree makes yet.
void AddRowBelow(QStandardItemModel& model, const QModelIndex& index)
{
    ASSERT_TRUE(index.isValid());
    model.itemFromIndex(index)->appendRow(new QStandardItem(QStringLiteral("Below")));
}

}  // namespace

TEST_F(GroupModelTest, AViewOpensEveryGroupAndEveryRowThatHoldsRows)
{
    ASSERT_FALSE(Zelvio::CEmapMgr::Instance()->CreateEmap(m_hall, "/maps/hall.png")->CreateHotSpot(m_a).Empty());
    QCoreApplication::processEvents();
    CGroupModel groups;
    CMainviewGroupModel live(nullptr, &groups);
    EmapModel maps(nullptr, &groups);
    CPlaybackGroupModel playback(nullptr, &groups);
    const std::vector<CGroupModel*> trees = {&groups, &live, &maps, &playback};
    for (CGroupModel* tree : trees) {
        CTableView view;
        view.setModel(tree);
        EXPECT_EQ(WrongOpenings(view, *tree), std::vector<std::string>{}) << tree->metaObject()->className();
    }

    // Cameras come, go and move; a group comes; the rows beside the cameras
    // (the map, the local clips) and a camera's row hold rows of their own.
    HStream first = m_hall->CreateStream(m_gate->GetChannel(3), 0);
    HGroup late = Groups()->CreateGroup("Late");
    for (CGroupModel* tree : trees)
        ASSERT_TRUE(tree->addGroup(late));
    late->CreateStream(m_gate->GetChannel(4), End());
    m_yard->Delete(m_c);
    ASSERT_TRUE(m_hall->ChangeOrder(m_b, 0));
    AddRowBelow(maps, maps.index(0, 0, maps.index(0, 0)));
    AddRowBelow(live, live.index(3, 0, live.index(0, 0)));
    AddRowBelow(live, live.index(1, 0, live.index(1, 0)));
    ASSERT_EQ(Texts(live, live.index(0, 0)),
              (std::vector<std::string>{Name(m_b), Name(first), Name(m_a), "Local Clips", "SnapShots"}));
    for (CGroupModel* tree : trees) {
        CTableView view;
        view.setModel(tree);
        EXPECT_EQ(WrongOpenings(view, *tree), std::vector<std::string>{}) << tree->metaObject()->className();
    }
    // Behind a proxy the rows are the proxy's: each is asked.
    AddRowBelow(groups, groups.index(1, 0, groups.index(0, 0)));
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&groups);
    sorted.sort(0, Qt::DescendingOrder);
    CTableView view;
    view.setModel(&sorted);
    const QModelIndex hall = sorted.mapFromSource(groups.index(0, 0));
    for (int row = 0; row < sorted.rowCount(hall); ++row) {
        const QModelIndex camera = sorted.index(row, 0, hall);
        EXPECT_EQ(view.isExpanded(camera), sorted.hasChildren(camera)) << camera.data().toString().toStdString();
    }
    EXPECT_TRUE(view.isExpanded(sorted.mapFromSource(groups.index(1, 0, groups.index(0, 0)))));
}
