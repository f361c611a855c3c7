// The e-map model: maps, hot spots and regions through the group tree.
#include "GroupModelFixture.h"

#include "Public/Table/CEmapItem.h"
#include "Public/Table/CStreamItem.h"
#include "Public/Table/EmapModel.h"

#include "BusinessRelated/UserPrivilege.h"

#include <QColor>

#include <thread>

using namespace ZelvioTest;

namespace {

// The two icons a camera row may show here: the plain camera, and the mark once the camera has a
// hot spot on its group's map.
const char kCamera[] = ":/images/public/TreeView/camera.png";
const char kMark[] = ":/images/eMap/mark.png";

// "Hall" has a map on which camera A is placed; "Yard" has none.
class EmapModelTest : public GroupTreeTest {
public:
    void SetUp() override
    {
        // The base step must come first, as it creates the group and camera handles that the next
        // lines use.
        GroupTreeTest::SetUp();
        // Map and spot are made in the business layer before a test builds its model, so the model
        // has to pick them up while it is constructed.
        m_hallMap = Maps()->CreateEmap(m_hall, "/maps/hall.png");
        ASSERT_FALSE(m_hallMap->CreateHotSpot(m_a).Empty());
    }

    static Zelvio::CEmapMgr* Maps() { return Zelvio::CEmapMgr::Instance(); }
    std::string LogTypes()
    {
        // The inner query puts the entries in LSH order before they are joined, so the result
        // reads as a sequence, such as "1503 1505".
        return Scalar("SELECT group_concat(LogType, ' ') FROM (SELECT LogType FROM TLog_Operation "
                                   "ORDER BY LSH)");
    }
    static unsigned int Key(const Zelvio::CHandle<Zelvio::CEmap>& map) { return map->GetEmapData().LSH; }
    // Counts the regions lying on this map by asking the business layer, which makes it a check
    // independent of the model.
    size_t Zones(const Zelvio::CHandle<Zelvio::CEmap>& map) const
    {
        std::vector<Zelvio::CHandle<Zelvio::CHotZone>> zones;
        map->GetAllHotZones(zones);
        return zones.size();
    }

    Zelvio::CHandle<Zelvio::CEmap> m_hallMap;
};

}  // namespace

TEST_F(EmapModelTest, AGroupWithAMapShowsItFirstAndItsPlacedCamerasMarked)
{
    EmapModel model;
    QModelIndex hall = model.index(0, 0);
    EXPECT_EQ(Texts(model, hall), (std::vector<std::string>{"Hall", Name(m_a), Name(m_b)}));
    // The map takes child row 0, so each camera sits one row below its place in the group: m_a at
    // 1, m_b at 2.
    const QModelIndex mapRow = model.index(0, 0, hall);
    EXPECT_EQ(mapRow.data(qZelvio::kItemTypeRole).toInt(), int(qZelvio::ItemEmap));
    EXPECT_EQ(mapRow.data(Qt::UserRole).toUInt(), Key(m_hallMap));
    EXPECT_TRUE(HasIcon(model.index(1, 0, hall), kMark));
    EXPECT_TRUE(HasIcon(model.index(2, 0, hall), kCamera));

    QModelIndex b = model.index(2, 0, hall);
    HStream found;
    EXPECT_TRUE(model.GetStreamByIndex(b, found));
    EXPECT_EQ(found, m_b);
    // The second number is a child row with the map row counted, so 1 gives the group's first
    // camera here.
    EXPECT_EQ(model.GetStream(0, 1), m_a);
    EXPECT_EQ(model.GetStreamIndex(m_b), b);
    QModelIndex a = model.index(1, 0, hall);
    EXPECT_TRUE(model.HasHotspotByStreamIndex(a));
    EXPECT_FALSE(model.HasHotspotByStreamIndex(b));

    EXPECT_EQ(model.GetMapModelIndex(Key(m_hallMap)), mapRow);
    EXPECT_FALSE(model.GetMapModelIndex(987654).isValid());
    EXPECT_TRUE(model.GetGroupByMapLSH(987654).Empty());
    EXPECT_EQ(model.GetGroupByMapLSH(Key(m_hallMap)), m_hall);
    // HasMap answers false for a group that has a map, like Hall, and true for one without, like
    // Yard. Callers must read it that way round.
    EXPECT_FALSE(model.HasMap(hall));
    QModelIndex yard = model.index(1, 0);
    EXPECT_TRUE(model.HasMap(yard));
    EXPECT_TRUE(model.HasChannel(hall));

    // A region towards a group without a map is refused.
    QModelIndex yardCamera = model.index(0, 0, yard);
    EXPECT_FALSE(model.CreateHotRegion(hall, yardCamera, "nowhere", 0, 0, QColor(Qt::blue), 0));
    // The refused call must leave nothing behind on the map that would have held the region.
    EXPECT_EQ(Zones(m_hallMap), 0u);

    // A second map for the group is refused; a first one for another goes
    // on top and moves the cameras down a row.
    EXPECT_FALSE(model.addMap(hall, "/maps/other.png", "Other"));
    // The quotes, the semicolon and the SQL words would break or alter a statement that took the
    // name in unescaped.
    EXPECT_TRUE(model.addMap(yard, "/maps/yard.png", "Yard's \"east\" wing; DROP TABLE TInfo_Emap;--"));
    EXPECT_EQ(Texts(model, yard),
              (std::vector<std::string>{"Yard's \"east\" wing; DROP TABLE TInfo_Emap;--", Name(m_c)}));
    EXPECT_EQ(model.GetStream(1, 1), m_c);
    // The typed name is stored as typed.
    EXPECT_EQ(Scalar("SELECT Name FROM TInfo_Emap WHERE GroupLSH = " + std::to_string(m_yard->GetGroupData().LSH)),
              "Yard's \"east\" wing; DROP TABLE TInfo_Emap;--");

    // A group with only its map row has no channel.
    QModelIndex empty = model.index(2, 0);
    ASSERT_TRUE(model.addMap(empty, "/maps/empty.png", "Nothing"));
    EXPECT_FALSE(model.HasChannel(empty));

    // Renaming: the text by the map's own notice, the tool tip by the model.
    ASSERT_TRUE(model.ModifyMap(hall, "/maps/hall2.png", "Ground floor"));
    EXPECT_EQ(model.index(0, 0, hall).data().toString(), QStringLiteral("Ground floor"));
    EXPECT_EQ(model.index(0, 0, hall).data(Qt::ToolTipRole).toString(), QStringLiteral("Ground floor"));
    tagEmapInfo info;
    ASSERT_TRUE(model.GetMapByGroup(hall, &info));
    EXPECT_STREQ(info.FilePath, "/maps/hall2.png");
    // Only the two accepted addMap calls and the ModifyMap left entries. The refused map and
    // region did not, nor did the map SetUp made directly through the manager.
    EXPECT_EQ(LogTypes(), "1500 1500 1501");
}

// Works mainly on m_b, because SetUp has already placed m_a.
TEST_F(EmapModelTest, HotSpotsComeAndGoWithTheirIconsAndLogs)
{
    EmapModel model;
    QModelIndex hall = model.index(0, 0);
    QModelIndex b = model.index(2, 0, hall);
    ASSERT_TRUE(model.CreateHotspot(b, "Till", 40, 50, QColor(Qt::red), 3));
    EXPECT_TRUE(HasIcon(b, kMark));
    EXPECT_EQ(model.GetHotspotNameByIndex(b), QStringLiteral("Till"));
    tagEmapInfo info;
    QList<tagHotSpotInfo> spots;
    ASSERT_TRUE(model.GetMapByGroup(hall, &info, spots));
    // The spot from SetUp comes first and the new one second, hence index 1 below. Its Row is 2,
    // the same child row as b, with the map row counted.
    ASSERT_EQ(spots.size(), 2);
    EXPECT_EQ(spots[1].Row, 2);
    EXPECT_EQ(std::make_pair(spots[1].XPos, spots[1].YPos), std::make_pair(40, 50));
    EXPECT_EQ(spots[1].Color, int(QColor(Qt::red).rgb()));
    EXPECT_EQ(spots[1].hStream, m_b);

    ASSERT_TRUE(model.DeleteHotspot(b));
    EXPECT_TRUE(HasIcon(b, kCamera));
    EXPECT_FALSE(model.HasHotspotByStreamIndex(b));
    // A second delete finds no spot and fails, without adding a log entry.
    EXPECT_FALSE(model.DeleteHotspot(b));
    // Rows without a map to place them on are refused.
    QModelIndex c = model.index(0, 0, model.index(1, 0));
    EXPECT_FALSE(model.CreateHotspot(c, "Gate"));
    // One creation and one deletion succeeded. The refused delete and the refused "Gate" spot are
    // absent.
    EXPECT_EQ(LogTypes(), "1503 1505");

    // A placed camera deleted on another thread takes its spot; the icons
    // are reset on the GUI thread.
    QModelIndex a = model.index(1, 0, hall);
    ASSERT_TRUE(model.HasHotspotByStreamIndex(a));
    // Joining at once means the deletion is complete in the business layer before the GUI thread
    // handles any notice of it.
    std::thread([&] { m_hall->Delete(m_a); }).join();
    // The rows drop from three to two, the map and m_b. The parent index is fetched anew on each
    // try, since a plain QModelIndex is not kept up to date when rows change.
    ASSERT_TRUE(WaitForUi([&] { return model.rowCount(model.index(0, 0)) == 2; }));
    // Row 1 is now m_b, whose own spot was deleted earlier, so it must show the plain camera.
    EXPECT_TRUE(HasIcon(model.index(1, 0, model.index(0, 0)), kCamera));
}

TEST_F(EmapModelTest, DeletingAMapTakesItsRegionsAndTheOneLeadingToIt)
{
    EmapModel model;
    QModelIndex hall = model.index(0, 0);
    QModelIndex yard = model.index(1, 0);
    QModelIndex empty = model.index(2, 0);
    ASSERT_TRUE(model.addMap(yard, "/maps/yard.png", "Yard"));
    ASSERT_TRUE(model.addMap(empty, "/maps/empty.png", "Empty"));
    // Handles are taken before the deletion so that the regions can still be counted through them
    // afterwards.
    const auto yardMap = Maps()->FindEmap(m_yard);
    const auto emptyMap = Maps()->FindEmap(m_empty);
    QModelIndex hallMapRow = model.index(0, 0, hall);
    QModelIndex yardMapRow = model.index(0, 0, yard);
    QModelIndex emptyMapRow = model.index(0, 0, empty);
    // Two regions on the hall's map, one on the yard's leading to the hall.
    ASSERT_TRUE(model.CreateHotRegion(hall, yardMapRow, "to yard", 1, 2, QColor(Qt::blue), 0));
    ASSERT_TRUE(model.CreateHotRegion(hall, emptyMapRow, "to empty", 3, 4, QColor(Qt::blue), 0));
    ASSERT_TRUE(model.CreateHotRegion(yard, hallMapRow, "to hall", 5, 6, QColor(Qt::green), 1));
    unsigned int holder = 0;
    // The holder receives the key of the map on which the region lies, Yard's, not that of the map
    // it leads to.
    EXPECT_TRUE(model.HasHotRegion(yard, hallMapRow, holder));
    EXPECT_EQ(holder, Key(yardMap));
    EXPECT_EQ(model.FindHotRegionFromGroup(hall, Key(emptyMap)), Key(m_hallMap));
    QList<tagHotRegionInfo> regions;
    ASSERT_TRUE(model.GetHotRegionByGroup(hall, regions));
    ASSERT_EQ(regions.size(), 2);
    EXPECT_STREQ(regions[0].Name, "to yard");

    // Remembers the entries of the setup steps, so that the comparison covers just what delMap
    // adds, in order.
    const std::string before = LogTypes();
    model.delMap(hall);
    EXPECT_EQ(LogTypes(), before + " 1508 1508 1502");
    EXPECT_TRUE(Maps()->FindEmap(m_hall).Empty());
    // This region lay on Yard's map, but it led to the deleted one and must go with it.
    EXPECT_EQ(Zones(yardMap), 0u);
    // With the map row gone the cameras move up to rows 0 and 1, and GetStream(0, 0) gives m_a
    // again.
    EXPECT_EQ(Texts(model, hall), (std::vector<std::string>{Name(m_a), Name(m_b)}));
    for (int row = 0; row < 2; ++row) {
        QModelIndex index = model.index(row, 0, hall);
        EXPECT_TRUE(HasIcon(index, kCamera)) << row;
        EXPECT_FALSE(model.HasHotspotByStreamIndex(index)) << row;
    }
    EXPECT_EQ(model.GetStream(0, 0), m_a);
}

TEST_F(EmapModelTest, ADeletedGroupTakesTheRegionThatLedToItsMap)
{
    EmapModel model;
    QModelIndex hall = model.index(0, 0);
    QModelIndex yard = model.index(1, 0);
    ASSERT_TRUE(model.addMap(yard, "/maps/yard.png", "Yard"));
    QModelIndex yardMapRow = model.index(0, 0, yard);
    ASSERT_TRUE(model.CreateHotRegion(hall, yardMapRow, "to yard", 1, 2, QColor(Qt::blue), 0));
    ASSERT_EQ(Zones(m_hallMap), 1u);
    // A group without incoming region goes alone.
    Groups()->Delete(m_empty);
    // Hall's region leads to Yard, so deleting another group must not touch it.
    EXPECT_EQ(Zones(m_hallMap), 1u);
    // Deleting on the GUI thread lets the model follow before Delete returns, so the checks need
    // no waiting.
    Groups()->Delete(m_yard);
    EXPECT_EQ(model.GroupCount(), 1);
    EXPECT_EQ(Zones(m_hallMap), 0u);
}
