/*
 * Drives maps, their hotspots and their zones through the real managers and checks the outcome in
 * three places: the objects in memory, the rows in the database and the states an observer
 * receives. The fixture logs in a recorder, puts three cameras in one group and clears the model
 * after the test. Reload empties the managers and fills them from the rows, so what a test sees
 * afterwards must have been stored. Database failures come from triggers that abort one kind of
 * statement, met with a handler that takes the error and without one, where CError is thrown.
 */
#include "../DeviceMgr/DeviceFixture.h"

#include "InfoMgr/DataProcess/CEmapDataProcess.h"
#include "InfoMgr/DataProcess/CHotSpotDataProcess.h"
#include "InfoMgr/DataProcess/CHotZoneDataProcess.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceRemover.h"
#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CError.h"

#include <functional>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// Records what a map announces, with the handle it carries.
class EmapRecorder : public CObserver {
public:
    // The map is held as a plain pointer, so an announcement may only arrive while the map lives.
    // What happened before the registration is not recorded, which is why tests choose carefully
    // when to make the recorder.
    explicit EmapRecorder(CEmap* map) : m_map(map) { RegisterWith(map); }
    void Update() override
    {
        // State and handles are read inside the call, so the entries at one index of both lists
        // belong to the same announcement.
        m_states.push_back(int(m_map->GetState()));
        m_carried.push_back(m_map->GetHotSpot() != nullptr || m_map->GetHotZone() != nullptr);
    }
    CEmap* m_map;
    std::vector<int> m_states;
    std::vector<bool> m_carried;
};

// A logged-in recorder whose first three channels are cameras of "Hall".
class EmapTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_devices = CSingleton<CDeviceMgr>::Instance();
        m_groups = CSingleton<CGroupMgr>::Instance();
        m_maps = CSingleton<CEmapMgr>::Instance();
        m_dvr = m_devices->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
        // A fatal failure in SetUp makes the framework skip the test body, so no test indexes
        // m_cameras while it is empty.
        ASSERT_TRUE(m_dvr->Login());
        m_hall = m_groups->CreateGroup("Hall");
        // Channels 0 to 2 become m_cameras[0] to m_cameras[2]. Channel 3 stays free for the tests
        // that need a camera in a second group.
        for (unsigned long i = 0; i < 3; ++i)
            m_cameras.push_back(m_hall->CreateStream(m_dvr->GetChannel(i), static_cast<unsigned long>(-1)));
    }
    void TearDown() override
    {
        // Undoes SetUp backwards: the maps go before the rest of the model, whose groups and
        // streams they refer to, and the base fixture comes last.
        m_maps->UninitEmapMgr();
        ClearModel();
        DeviceTest::TearDown();
    }

    // Drops maps and groups from memory and loads both again, as a restart.
    void Reload()
    {
        // Maps go down before the groups and come up after them. A map row whose group is not
        // found is left out at loading, so with the order turned round the good maps would be
        // missing too.
        m_maps->UninitEmapMgr();
        m_groups->UninitGroupMgr();
        m_groups->InitGroupMgr();
        m_maps->InitEmapMgr();
        // The handle is empty if the group was deleted before. m_cameras is not renewed and still
        // names the streams from before the reload, so later comparisons go through m_hall.
        m_hall = m_groups->FindGroup("Hall");
    }

    // Asks the table and not the map, which tells a hotspot dropped from memory alone from one
    // whose row is gone too. The map's key is read from the object, so the handle must not be
    // empty.
    static size_t SpotRows(const CHandle<CEmap>& map)
    {
        std::vector<tagHotSpotData> rows;
        CHotSpotDataProcess::SelectByEMapLSH(rows, map->GetEmapData().LSH);
        return rows.size();
    }

    CDeviceMgr* m_devices = nullptr;
    CGroupMgr* m_groups = nullptr;
    CEmapMgr* m_maps = nullptr;
    CHandle<CDevice> m_dvr;
    CHandle<CGroup> m_hall;
    std::vector<CHandle<CStream>> m_cameras;
};

}  // namespace

TEST_F(EmapTest, MapsHotspotsAndZonesAreMadeOnceAndOnlyChangesAreWritten)
{
    CHandle<CEmap> map = m_maps->CreateEmap(m_hall, "maps/floor.png");
    // A group has one map: the second call returns the first one and drops the new path, as the
    // MapFilePath check below shows.
    EXPECT_EQ(m_maps->CreateEmap(m_hall, "maps/other.png"), map);
    std::vector<tagEmapData> rows;
    CEmapDataProcess::SelectAll(rows);
    ASSERT_EQ(rows.size(), 1u);
    const tagEmapData& fresh = map->GetEmapData();
    EXPECT_EQ(std::string(fresh.Name), "Hall");
    EXPECT_EQ(std::string(fresh.MapFilePath), "maps/floor.png");
    EXPECT_EQ(fresh.Scale, 1.0);
    EXPECT_EQ(fresh.ViewXPos, 0);
    EXPECT_EQ(fresh.ViewYPos, 0);
    EXPECT_FALSE(fresh.IsLockScale);

    EmapRecorder recorder(map.CurrentLink().get());
    CHandle<CHotSpot> spot = map->CreateHotSpot(m_cameras[0]);
    // A camera has one hotspot per map, so asking again gives the same object and no second row.
    EXPECT_EQ(map->CreateHotSpot(m_cameras[0]), spot);
    EXPECT_EQ(std::string(spot->GetHotSpotData().Name), "Lobby_Camera01");
    EXPECT_EQ(spot->GetHotSpotData().Color, uint32_t(-1));
    CHandle<CHotZone> zone = map->CreateHotZone("To the yard", 5, 6, 0xff00ff00u, 2, 77);
    // The name the map already has is accepted, an empty one is refused, and neither is announced.
    EXPECT_TRUE(map->SetName("Hall"));
    EXPECT_FALSE(map->SetName(""));
    EXPECT_TRUE(map->SetName("Ground floor"));
    // Three of the calls above changed something: 2 stands for the new hotspot, 4 for the new zone
    // and 1 for the rename. The rename carries no item, hence the false at the end of the next
    // list.
    EXPECT_EQ(recorder.m_states, std::vector<int>({ 2, 4, 1 }));
    EXPECT_EQ(recorder.m_carried, std::vector<bool>({ true, true, false }));

    // A difference of 1e-11 is too small to count as a change, so the scale stays exactly 1.0,
    // while 2.5 is taken.
    map->SetScale(1.0 + 1e-11);
    EXPECT_EQ(map->GetEmapData().Scale, 1.0);
    map->SetScale(2.5);
    map->SetViewPos(10, 20);
    map->SetIsLockScale(true);
    EXPECT_TRUE(spot->SetPosition(30, 40));
    EXPECT_TRUE(spot->SetColor(0xff112233u));
    // Neither a hotspot nor a zone answers to 5 here. Both calls must pass quietly and remove
    // nothing, which the row count and the zone found after the reload confirm.
    map->Delete(5);
    map->DelHotZone(5);
    EXPECT_EQ(SpotRows(map), 1u);

    Reload();
    // The earlier handle belongs to the map that Reload dropped, so the map is looked up anew.
    map = m_maps->FindEmap(m_hall);
    ASSERT_FALSE(map.Empty());
    EXPECT_EQ(std::string(map->GetEmapData().Name), "Ground floor");
    EXPECT_EQ(map->GetEmapData().Scale, 2.5);
    EXPECT_EQ(map->GetEmapData().ViewYPos, 20);
    EXPECT_TRUE(map->GetEmapData().IsLockScale);
    std::vector<CHandle<CHotSpot>> spots;
    map->GetAllHotSpots(spots);
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0]->GetHotSpotData().XPos, 30);
    EXPECT_EQ(spots[0]->GetHotSpotData().Color, 0xff112233u);
    // The loaded hotspot must point at the stream object now in the group, not at the one it was
    // made with.
    EXPECT_EQ(spots[0]->GetStream(), m_hall->GetStream(0));
    std::vector<CHandle<CHotZone>> zones;
    map->GetAllHotZones(zones);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->GetHotZoneData().AssociatedEMapLSH, 77u);

    EmapRecorder again(map.CurrentLink().get());
    map->DelHotZone(zones[0]);
    map->Delete(spots[0]);
    EXPECT_TRUE(spots[0].Empty());
    // 5 is the removed zone and 3 the removed hotspot, in the order of the two calls.
    EXPECT_EQ(again.m_states, std::vector<int>({ 5, 3 }));
    EXPECT_EQ(SpotRows(map), 0u);
}

// A cut path would name no file: the map would show no picture. The row
// keeps 256 bytes.
TEST_F(EmapTest, APicturePathIsKeptWholeOrRefused)
{
    // The folder part has 5 characters and the ending 4, so 256 - 9 = 247 letters make exactly
    // 256. One letter more gives 257, the shortest path that must be refused.
    const std::string fits = "maps/" + std::string(256 - 9, 'f') + ".png";
    const std::string over = "maps/" + std::string(256 - 8, 'f') + ".png";
    ASSERT_EQ(fits.size(), 256u);
    EXPECT_TRUE(m_maps->CreateEmap(m_hall, over).Empty());
    std::vector<tagEmapData> rows;
    CEmapDataProcess::SelectAll(rows);
    EXPECT_TRUE(rows.empty());

    CHandle<CEmap> map = m_maps->CreateEmap(m_hall, fits);
    ASSERT_FALSE(map.Empty());
    EXPECT_FALSE(map->SetFilePath(over));
    // Read back from the row, so a refused path that had been stored cut short would show here.
    Reload();
    map = m_maps->FindEmap(m_hall);
    ASSERT_FALSE(map.Empty());
    EXPECT_EQ(std::string(map->GetEmapData().MapFilePath), fits);
}

TEST_F(EmapTest, DeletedCamerasTakeTheirHotspotsAndDeletedGroupsTheirMaps)
{
    CHandle<CEmap> map = m_maps->CreateEmap(m_hall, "maps/floor.png");
    CHandle<CHotSpot> first = map->CreateHotSpot(m_cameras[0]);
    CHandle<CHotSpot> second = map->CreateHotSpot(m_cameras[1]);
    map->CreateHotSpot(m_cameras[2]);
    EmapRecorder recorder(map.CurrentLink().get());

    // The map is not called at all: its hotspot has to go because the stream goes. The other two
    // cameras keep theirs, hence one announcement and two rows.
    m_hall->Delete(m_cameras[0]);
    EXPECT_TRUE(first.Empty());
    EXPECT_FALSE(second.Empty());
    EXPECT_EQ(recorder.m_states, std::vector<int>({ 3 }));
    EXPECT_EQ(SpotRows(map), 2u);

    // The device's removal takes its remaining cameras, one hotspot each.
    ASSERT_TRUE(CDeviceRemover::RemoveDevice(m_dvr));
    EXPECT_TRUE(second.Empty());
    // The first 3 is from the camera deleted above, the other two from the cameras that went with
    // the device.
    EXPECT_EQ(recorder.m_states, std::vector<int>({ 3, 3, 3 }));
    EXPECT_EQ(SpotRows(map), 0u);

    // The next start loads what is left.
    Reload();
    map = m_maps->FindEmap(m_hall);
    ASSERT_FALSE(map.Empty());
    std::vector<CHandle<CHotSpot>> spots;
    map->GetAllHotSpots(spots);
    EXPECT_TRUE(spots.empty());

    // A map outlives its cameras but not its group. The handle, the manager's list and the table
    // are checked in turn, as each could keep it separately.
    m_groups->Delete(m_hall);
    EXPECT_TRUE(map.Empty());
    std::vector<CHandle<CEmap>> maps;
    m_maps->GetAllEmaps(maps);
    EXPECT_TRUE(maps.empty());
    std::vector<tagEmapData> rows;
    CEmapDataProcess::SelectAll(rows);
    EXPECT_TRUE(rows.empty());
}

TEST_F(EmapTest, StoredRowsNamingMissingOrForeignRowsAreLeftOut)
{
    CHandle<CGroup> yard = m_groups->CreateGroup("Yard");
    CHandle<CStream> yardCamera = yard->CreateStream(m_dvr->GetChannel(3), 0);
    CHandle<CEmap> map = m_maps->CreateEmap(m_hall, "maps/floor.png");
    map->CreateHotSpot(m_cameras[0]);
    // The map itself refuses a camera of another group, so the broken rows below have to be
    // written straight into the tables.
    EXPECT_TRUE(map->CreateHotSpot(yardCamera).Empty());
    EXPECT_EQ(SpotRows(map), 1u);
    const unsigned int mapLSH = map->GetEmapData().LSH;
    struct Case {
        const char* label;
        bool spot;  // a hotspot row, else a map row
        uint32_t target;  // the camera or group it names
    };
    // 4242 only works as long as no stream or group here gets that key.
    const Case cases[] = {
        { "hotspot on a camera of another group", true, yardCamera->m_struStream.LSH },
        { "hotspot on a missing camera", true, 4242 },
        { "map of a missing group", false, 4242 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        uint32_t inserted;
        if (c.spot) {
            tagHotSpotData row;
            CopyText(row.Name, "stray");
            row.EmapLSH = mapLSH;
            row.StreamLSH = c.target;
            CHotSpotDataProcess::InsertInto(row);
            // The insertion fills in the new row's key, which is needed to delete the stray at the
            // end of the round.
            inserted = row.LSH;
        } else {
            tagEmapData row;
            CopyText(row.Name, "stray");
            row.GroupLSH = c.target;
            CEmapDataProcess::InsertInto(row);
            inserted = row.LSH;
        }
        // The rows were written past the manager, so it sees them at its next loading. Groups and
        // streams stay in memory meanwhile.
        m_maps->UninitEmapMgr();
        // The broken row is left out, the good map and its hotspot load.
        m_maps->InitEmapMgr();
        std::vector<CHandle<CEmap>> maps;
        m_maps->GetAllEmaps(maps);
        ASSERT_EQ(maps.size(), 1u);
        EXPECT_EQ(maps[0]->GetEmapData().LSH, mapLSH);
        std::vector<CHandle<CHotSpot>> spots;
        maps[0]->GetAllHotSpots(spots);
        EXPECT_EQ(spots.size(), 1u);
        // Left out does not mean deleted: a stray hotspot row still counts, so the table has 2
        // rows for the one hotspot loaded. A stray map row adds no hotspot row.
        EXPECT_EQ(SpotRows(maps[0]), c.spot ? 2u : 1u);
        // Takes the stray away again, so the next case starts from one good map with one hotspot.
        if (c.spot)
            CHotSpotDataProcess::Delete(inserted);
        else
            CEmapDataProcess::Delete(inserted);
    }
    m_maps->UninitEmapMgr();
    m_maps->InitEmapMgr();
    EXPECT_FALSE(m_maps->FindEmap(mapLSH).Empty());
}

TEST_F(EmapTest, ADeletedMapTakesItsHotspotAndZoneRowsOrLeavesEverythingOnAFailure)
{
    CHandle<CGroup> yard = m_groups->CreateGroup("Yard");
    CHandle<CStream> yardCamera = yard->CreateStream(m_dvr->GetChannel(3), 0);
    // A second map with a hotspot and a zone of its own shows that the deletion reaches no further
    // than it should. Its zone leads to 4242 and not to the hall, since zones leading to a deleted
    // map go with it.
    CHandle<CEmap> other = m_maps->CreateEmap(yard, "maps/yard.png");
    other->CreateHotSpot(yardCamera);
    other->CreateHotZone("Back to the hall", 1, 2, 0, 0, 4242);
    CHandle<CEmap> map = m_maps->CreateEmap(m_hall, "maps/floor.png");
    map->CreateHotSpot(m_cameras[0]);
    map->CreateHotSpot(m_cameras[1]);
    map->CreateHotZone("To the yard", 5, 6, 0, 0, other->GetEmapData().LSH);
    const std::string lsh = std::to_string(map->GetEmapData().LSH);
    const auto rows = [&] {
        return Scalar("SELECT (SELECT COUNT(*) FROM TInfo_Emap) || '/' || (SELECT COUNT(*) FROM TInfo_HotSpot) || '/' || "
                      "(SELECT COUNT(*) FROM TInfo_HotZone)");
    };
    // Two maps, three hotspots (one in the yard, two in the hall) and one zone on each map.
    ASSERT_EQ(rows(), "2/3/2");

    // The map's row fails after its hot spots and zones went: all of them stay,
    // and so does the map, whether a handler takes the failure or it is thrown.
    Exec("CREATE TRIGGER refuse BEFORE DELETE ON TInfo_Emap WHEN old.LSH = " + lsh +
         " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    {
        // While the handler lives it receives the failure and Delete returns normally. Past the
        // end of this block the same failure reaches the caller as CError.
        RecordingHandler handler;
        m_maps->Delete(map);
        EXPECT_EQ(handler.received, 1);
    }
    EXPECT_EQ(rows(), "2/3/2");
    EXPECT_FALSE(map.Empty());
    EXPECT_THROW(m_maps->Delete(map), CError);
    EXPECT_EQ(rows(), "2/3/2");
    EXPECT_FALSE(m_maps->FindEmap(m_hall).Empty());

    Exec("DROP TRIGGER refuse;");
    // The same call now succeeds, so the two failed attempts left the map fit to be deleted.
    m_maps->Delete(map);
    EXPECT_TRUE(map.Empty());
    // The hall took one map, two hotspots and one zone with it: 2/3/2 becomes 1/1/1.
    EXPECT_EQ(rows(), "1/1/1");
    Reload();
    EXPECT_TRUE(m_maps->FindEmap(m_hall).Empty());
    EXPECT_FALSE(m_maps->FindEmap(m_groups->FindGroup("Yard")).Empty());
}

TEST_F(EmapTest, AHotspotOrZoneRowTheDatabaseRefusesMakesNoItem)
{
    CHandle<CEmap> map = m_maps->CreateEmap(m_hall, "maps/floor.png");
    map->CreateHotSpot(m_cameras[0]);
    // Made after the first hotspot, so the list stays empty unless a refused item is announced.
    EmapRecorder recorder(map.CurrentLink().get());
    Exec("CREATE TRIGGER refuse_spot BEFORE INSERT ON TInfo_HotSpot BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Exec("CREATE TRIGGER refuse_zone BEFORE INSERT ON TInfo_HotZone BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    {
        RecordingHandler handler;
        EXPECT_TRUE(map->CreateHotSpot(m_cameras[1]).Empty());
        EXPECT_TRUE(map->CreateHotZone("To the yard", 5, 6, 0, 0, 77).Empty());
        EXPECT_EQ(handler.received, 2);
    }
    EXPECT_THROW(map->CreateHotSpot(m_cameras[2]), CError);
    EXPECT_THROW(map->CreateHotZone("To the yard", 5, 6, 0, 0, 77), CError);
    std::vector<CHandle<CHotSpot>> spots;
    map->GetAllHotSpots(spots);
    // Only the hotspot from before the triggers is there; the refused cameras left no half-made
    // item in memory.
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0]->GetStream(), m_cameras[0]);
    std::vector<CHandle<CHotZone>> zones;
    map->GetAllHotZones(zones);
    EXPECT_TRUE(zones.empty());
    EXPECT_TRUE(recorder.m_states.empty());

    // Once the rows are taken again the same camera gets its hotspot.
    Exec("DROP TRIGGER refuse_spot;");
    Exec("DROP TRIGGER refuse_zone;");
    // This camera was refused before, and the failed attempt must not leave it marked as having a
    // hotspot. With the first one that makes two rows.
    EXPECT_FALSE(map->CreateHotSpot(m_cameras[1]).Empty());
    EXPECT_EQ(SpotRows(map), 2u);
}

// Zones of other maps that lead to a map go with it, in the rows and in
// memory, whether the map is deleted or its group is; zones leading
// elsewhere stay, also after a restart.
TEST_F(EmapTest, ZonesOfOtherMapsLeadingToADeletedMapGoWithIt)
{
    // The functions capture nothing and get the fixture as a pointer, which works because its
    // members are public.
    const std::vector<std::pair<const char*, std::function<void(EmapTest*, const CHandle<CEmap>&)>>> ways = {
        { "the map deleted", [](EmapTest* t, const CHandle<CEmap>& map) { t->m_maps->Delete(map); } },
        { "its group deleted", [](EmapTest* t, const CHandle<CEmap>&) { t->m_groups->Delete(t->m_hall); } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.first);
        // Looked up in each round because Reload replaced the group objects, and made again if a
        // round before deleted the group.
        m_hall = m_groups->FindGroup("Hall");
        if (m_hall.Empty())
            m_hall = m_groups->CreateGroup("Hall");
        CHandle<CGroup> yard = m_groups->CreateGroup("Yard");
        CHandle<CGroup> gate = m_groups->CreateGroup("Gate");
        CHandle<CEmap> hall = m_maps->CreateEmap(m_hall, "maps/floor.png");
        CHandle<CEmap> yardMap = m_maps->CreateEmap(yard, "maps/yard.png");
        CHandle<CEmap> gateMap = m_maps->CreateEmap(gate, "maps/gate.png");
        // Copied before the deletion, since the handle is empty afterwards and can no longer be
        // asked for the key.
        const unsigned int hallKey = hall->GetEmapData().LSH;
        yardMap->CreateHotZone("To the hall", 1, 2, 0, 0, hallKey);
        yardMap->CreateHotZone("Hall again", 3, 4, 0, 0, hallKey);
        CHandle<CHotZone> kept = yardMap->CreateHotZone("To the gate", 5, 6, 0, 0, gateMap->GetEmapData().LSH);
        gateMap->CreateHotZone("To the hall", 7, 8, 0, 0, hallKey);
        hall->CreateHotZone("To the yard", 9, 9, 0, 0, yardMap->GetEmapData().LSH);
        EmapRecorder recorder(yardMap.CurrentLink().get());

        way.second(this, hall);
        EXPECT_TRUE(hall.Empty());
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TInfo_HotZone WHERE AssociatedEMapLSH = " + std::to_string(hallKey)),
                  "0");
        // Five zones were made: three lead to the hall and one lies on it, so just the one to the
        // gate is left.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TInfo_HotZone"), "1");
        std::vector<CHandle<CHotZone>> zones;
        yardMap->GetAllHotZones(zones);
        ASSERT_EQ(zones.size(), 1u);
        EXPECT_EQ(zones[0], kept);
        // The yard's map lost two zones and announces each by itself.
        EXPECT_EQ(recorder.m_states, std::vector<int>({ 5, 5 }));
        // The vector still holds the yard's zone, so the call has to replace its content and not
        // append.
        gateMap->GetAllHotZones(zones);
        EXPECT_TRUE(zones.empty());

        Reload();
        m_maps->FindEmap(m_groups->FindGroup("Yard"))->GetAllHotZones(zones);
        EXPECT_EQ(zones.size(), 1u);

        m_groups->Delete(m_groups->FindGroup("Yard"));
        m_groups->Delete(m_groups->FindGroup("Gate"));
        // Empties the table, so that the counts of the next round start from nothing.
        Exec("DELETE FROM TInfo_HotZone;");
    }
}
