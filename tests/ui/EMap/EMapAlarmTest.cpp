// Alarms on the map: the store's lines per camera, the items it tells, the
// hot regions that lead to an alarming camera, and the page's listener in
// the alarm centre.
#include "EMapPageFixture.h"

#include "EMap/CEMapAlarm.h"
#include "EMap/CEMapAlarmReceiver.h"
#include "EMap/CEMapStreamAlarm.h"
#include "Public/Table/CGroupModel.h"

#include "Alarm/Core/AlarmCenter.h"
#include "Alarm/Core/AlarmInfo.h"
#include "Alarm/Core/CAlarmMgr.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QRegularExpression>

#include <atomic>
#include <thread>

using namespace ZelvioTest;

namespace {

class EMapAlarmTest : public EMapPageTest {
protected:
    void TearDown() override
    {
        // The alarm centre is a singleton and outlives the test, so its alarms would reach the
        // next one. They are cleared first, then the waiting events run, and only then does the
        // base fixture take its own things down.
        Center()->ClearAlarms();
        QApplication::processEvents();
        EMapPageTest::TearDown();
    }
    static Zelvio::CAlarmCenter* Center() { return Zelvio::CSingleton<Zelvio::CAlarmCenter>::Instance(); }

    // Builds what the store takes both to add a line and to end one. The device and channel ids
    // pick the camera and the text picks the line, so an end must carry exactly the text of its
    // start.
    EMAP_AlARM_INFO Line(const HStream& camera, const QString& text) const
    {
        EMAP_AlARM_INFO info;
        info.uDeviceID = m_gate->m_struDevice.LSH;
        info.uChannelID = camera->GetStreamData().ChannelLSH;
        info.strAlarmInfo = text;
        return info;
    }
    Zelvio::AlarmInfoPtr Motion(const HStream& camera, const std::string& detail) const
    {
        // The alarm comes from the class's own Construct, so the pointer gets the matching
        // Destruct instead of a plain delete.
        return Zelvio::AlarmInfoPtr(
            Zelvio::CMotionDetectionAlarmInfo::Construct(Zelvio::CAlarmInfo::SOURCE_DEVICE, m_gate->m_struDevice.LSH,
                                                         camera->GetStreamData().ChannelLSH, detail),
            &Zelvio::CAlarmInfo::Destruct);
    }
    // The store's lines of the camera in the group's entry.
    static QList<QString> LinesIn(const CEMapStreamAlarm& store, const HGroup& group, const HStream& camera)
    {
        for (const tagEmapGroupAlarm& entry : store.GetGroups())
            if (entry.hGroup == group)
                for (const tagEmapStreamAlarm& stream : entry.lstStreams)
                    if (stream.hStream == camera)
                        return stream.lstAlarmInfo;
        // Tells a camera the store has no entry for from one whose entry has no lines left: the
        // latter gives an empty list, which the tests check with isEmpty().
        return {QStringLiteral("<none>")};
    }

    // The scene is declared before the view that points to it, so it is made first and destroyed
    // last. The items the tests create on the view are locals and are gone before both.
    QGraphicsScene m_scene;
    QGraphicsView m_view{&m_scene};
};

}  // namespace

TEST_F(EMapAlarmTest, TheStoreKeepsTheLastThreeLinesOfACameraAndEndsThemOneByOne)
{
    MapOn(m_hall, Picture("hall.png", 400, 300));
    CEMapStreamAlarm store;
    CCameraNode item(&m_view, nullptr);
    item.SetHStream(m_a);
    // The item is registered for its own stream, so it follows the lines of m_a and hears nothing
    // of m_b's further down.
    store.InsertToNotifyList(&item);
    EXPECT_FALSE(store.InsertToNotifyList(nullptr));

    for (const char* text : {"L1", "L2", "L3", "L4"})
        store.ProcessAlarm(Line(m_a, QString::fromLatin1(text)));
    // The fourth line pushes out the oldest, L1. The store lists the rest oldest first, while the
    // item shows them newest first.
    EXPECT_EQ(LinesIn(store, m_hall, m_a), (QList<QString>{"L2", "L3", "L4"}));
    EXPECT_EQ(item.AlarmEntryTexts(), (QStringList{"L4", "L3", "L2"}));
    // The pushed-out alarm ends: nothing goes.
    store.OnCleanHotspotAlarm(Line(m_a, QStringLiteral("L1")));
    EXPECT_EQ(LinesIn(store, m_hall, m_a), (QList<QString>{"L2", "L3", "L4"}));

    // Two equal lines: one end takes one.
    store.ProcessAlarm(Line(m_b, QStringLiteral("09:00:00 Motion")));
    store.ProcessAlarm(Line(m_b, QStringLiteral("09:00:00 Motion")));
    store.OnCleanHotspotAlarm(Line(m_b, QStringLiteral("09:00:00 Motion")));
    EXPECT_EQ(LinesIn(store, m_hall, m_b), QList<QString>{"09:00:00 Motion"});

    // A device-level alarm concerns no camera.
    EMAP_AlARM_INFO disk = Line(m_a, QStringLiteral("09:01:00 HDD Full"));
    // No channel has this id, the largest unsigned value. The device is still m_gate, so matching
    // by device alone would wrongly put the line on both cameras.
    disk.uChannelID = static_cast<unsigned int>(-1);
    store.ProcessAlarm(disk);
    EXPECT_EQ(LinesIn(store, m_hall, m_a), (QList<QString>{"L2", "L3", "L4"}));
    EXPECT_EQ(LinesIn(store, m_hall, m_b), QList<QString>{"09:00:00 Motion"});

    for (const char* text : {"L2", "L3", "L4"})
        store.OnCleanHotspotAlarm(Line(m_a, QString::fromLatin1(text)));
    EXPECT_FALSE(item.HasAlarm());
    EXPECT_TRUE(LinesIn(store, m_hall, m_a).isEmpty());
}

TEST_F(EMapAlarmTest, ACameraInTwoGroupsFillsBothListsOnlyWhereAMapHangs)
{
    // The same channel as m_a, but a separate stream in another group. An alarm names only device
    // and channel, so one alarm has to reach both streams.
    HStream inYard = m_yard->CreateStream(m_gate->GetChannel(0), End());
    ASSERT_FALSE(inYard.Empty());
    MapOn(m_hall, Picture("hall.png", 400, 300));
    MapOn(m_yard, Picture("yard.png", 400, 300));
    CEMapStreamAlarm store;
    store.ProcessAlarm(Line(m_a, QStringLiteral("10:00:00 Motion Detection")));
    EXPECT_EQ(LinesIn(store, m_hall, m_a), QList<QString>{"10:00:00 Motion Detection"});
    EXPECT_EQ(LinesIn(store, m_yard, inYard), QList<QString>{"10:00:00 Motion Detection"});
    QList<QString> read;
    store.GetAlarmInfo(inYard, read);
    EXPECT_EQ(read, QList<QString>{"10:00:00 Motion Detection"});

    // A group without a map keeps nothing.
    ASSERT_FALSE(m_empty->CreateStream(m_gate->GetChannel(0), End()).Empty());
    // A new store, so that it reads the groups with the camera already in the one without a map.
    CEMapStreamAlarm later;
    later.ProcessAlarm(Line(m_a, QStringLiteral("10:00:01 Motion Detection")));
    for (const tagEmapGroupAlarm& entry : later.GetGroups()) {
        if (!(entry.hGroup == m_empty))
            continue;
        for (const tagEmapStreamAlarm& stream : entry.lstStreams) {
            // Holds whether the store leaves the group out, leaves the camera out or keeps the
            // camera without lines. Only a stored line fails it.
            EXPECT_TRUE(stream.lstAlarmInfo.isEmpty());
        }
    }
}

// The store reads its cameras when first used; the tree's row changes before
// that must not be counted on top of what it reads, nor lost after it.
TEST_F(EMapAlarmTest, CamerasAddedAndRemovedAfterTheStoreIsMadeAreInItOnce)
{
    MapOn(m_yard, Picture("yard.png", 400, 300));
    CEMapStreamAlarm used;
    // Asking for the groups makes this store read its cameras now, so it must learn of the later
    // changes from the tree. The other store stays unread and finds them in its first reading.
    ASSERT_FALSE(used.GetGroups().isEmpty());
    CEMapStreamAlarm unused;
    // Counts instead of stopping at the first match, so a camera that was both read and told of
    // shows up as 2.
    const auto inYard = [this](const CEMapStreamAlarm& store, const HStream& camera) {
        int found = 0;
        for (const tagEmapGroupAlarm& entry : store.GetGroups())
            if (entry.hGroup == m_yard)
                for (const tagEmapStreamAlarm& stream : entry.lstStreams)
                    found += stream.hStream == camera ? 1 : 0;
        return found;
    };
    const auto entries = [](const CEMapStreamAlarm& store, const HGroup& group) {
        int found = 0;
        for (const tagEmapGroupAlarm& entry : store.GetGroups())
            found += entry.hGroup == group ? 1 : 0;
        return found;
    };

    // A group comes as the import makes one: the manager's, then the tree's row.
    HGroup porch = Groups()->CreateGroup("Porch");
    ASSERT_FALSE(porch.Empty());
    auto* tree = qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group));
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->addGroup(porch));
    HStream added = m_yard->CreateStream(m_gate->GetChannel(5), End());
    ASSERT_FALSE(added.Empty());
    // Runs whatever the new rows have queued, before either store is asked.
    QApplication::processEvents();
    CEMapStreamAlarm* stores[] = {&used, &unused};
    for (CEMapStreamAlarm* store : stores) {
        EXPECT_EQ(entries(*store, porch), 1);
        EXPECT_EQ(inYard(*store, added), 1);
        store->ProcessAlarm(Line(added, QStringLiteral("12:00:00 Motion Detection")));
        EXPECT_EQ(LinesIn(*store, m_yard, added), QList<QString>{"12:00:00 Motion Detection"});
    }

    // Made while the camera still exists but not read until it is gone. The loop thus covers a
    // store read before both changes, one read between them and one read after both.
    CEMapStreamAlarm late;
    m_yard->Delete(added);
    QApplication::processEvents();
    for (CEMapStreamAlarm* store : {&used, &unused, &late}) {
        EXPECT_EQ(inYard(*store, added), 0);
        // The yard's other camera is still there once: the removal took one entry, not the group's
        // list.
        EXPECT_EQ(inYard(*store, m_c), 1);
    }
}

TEST_F(EMapAlarmTest, HotRegionsHearOfAlarmsOnTheMapTheyLeadToOnly)
{
    HEmap hall = MapOn(m_hall, Picture("hall.png", 400, 300));
    HEmap yard = MapOn(m_yard, Picture("yard.png", 400, 300));
    HEmap empty = MapOn(m_empty, Picture("empty.png", 400, 300));
    // The hotspot is on the yard's map. The hall has one region leading straight there and one
    // leading to the empty room's map, from which a further region goes on to the yard.
    HHotSpot gate = SpotOn(yard, m_c, "Gate", 10, 10);
    HHotZone direct = ZoneOn(hall, yard, "To the yard", 0, 0);
    HHotZone viaEmpty = ZoneOn(hall, empty, "To the empty room", 100, 0);
    ZoneOn(empty, yard, "Onwards", 0, 0);
    CEMapStreamAlarm store;
    CHotRegionNode toYard(&m_view, nullptr);
    CHotRegionNode toEmpty(&m_view, nullptr);
    toYard.SetHHotRegion(direct);
    toEmpty.SetHHotRegion(viaEmpty);
    store.InsertHotRegionToList(&toYard);
    store.InsertHotRegionToList(&toEmpty);

    store.ProcessAlarm(Line(m_c, QStringLiteral("11:00:00 Motion Detection")));
    EXPECT_TRUE(toYard.HasAlarm());
    EXPECT_EQ(toYard.AlarmEntryTexts()[0], QStringLiteral("Gate  Alarm"));
    // The menu entry carries the hotspot's LSH, not the camera's. The same value is the key that
    // SetAlarm and StopAlarm take below.
    EXPECT_EQ(toYard.GetAlarmMenu()->actions()[0]->data().toUInt(), gate->GetHotSpotData().LSH);
    // This region reaches the yard only through a second map, and such a chain is not followed:
    // only the map a region leads to directly counts.
    EXPECT_FALSE(toEmpty.HasAlarm());
    store.OnCleanHotspotAlarm(Line(m_c, QStringLiteral("11:00:00 Motion Detection")));
    EXPECT_FALSE(toYard.HasAlarm());

    // One entry per hotspot however often it is told, and a key pushed out
    // of the three entries is not taken twice: one stop ends it.
    CHotRegionNode region(&m_view, nullptr);
    region.SetAlarm(5, QStringLiteral("Five"));
    region.SetAlarm(5, QStringLiteral("Five"));
    // There are always three texts, and an unused entry is an empty string.
    EXPECT_EQ(region.AlarmEntryTexts(), (QStringList{"Five  Alarm", "", ""}));
    for (unsigned int key : {6u, 7u, 8u})
        region.SetAlarm(key, QStringLiteral("Spot %1").arg(key));
    EXPECT_EQ(region.AlarmEntryTexts(), (QStringList{"Spot 8  Alarm", "Spot 7  Alarm", "Spot 6  Alarm"}));
    region.SetAlarm(5, QStringLiteral("Five"));
    // Key 5 lost its entry to 6, 7 and 8 but is still in the order, oldest first. Telling it again
    // neither moves it to the end nor adds it a second time.
    EXPECT_EQ(region.GetAlarmOrder(), (std::vector<unsigned int>{5, 6, 7, 8}));
    for (unsigned int key : {5u, 6u, 7u, 8u})
        region.StopAlarm(key, QString());
    // Key 5 was told three times and stopped once. A count per key would leave the region alarming
    // here.
    EXPECT_FALSE(region.HasAlarm());
    EXPECT_FALSE(region.IsBlinking());
}

TEST_F(EMapAlarmTest, AnAlarmActiveBeforeThePageOpensBlinksAtOnceAndEndsWithTheCentre)
{
    HEmap hall = MapOn(m_hall, Picture("hall.png", 400, 300));
    SpotOn(hall, m_a, "Entrance", 100, 100);
    // Raised before any page exists, so the page can only find it among the alarms already active
    // in the centre.
    Center()->ProcessAlarm(Zelvio::AlarmInfoList{Motion(m_a, "Gate Entrance")});

    ASSERT_EQ(ShownHotspots(), QStringList{"Entrance"});
    CCameraNode* entrance = Page().GetCameraNodes()[0];
    // Polled, because the alarm need not have reached the item by the time the page is up.
    ASSERT_TRUE(WaitForUi([&] { return entrance->HasAlarm(); }));
    EXPECT_TRUE(entrance->IsBlinking());
    // The time is that of the run, so only the shape is checked: hh:mm:ss, one blank and then some
    // text, as in "09:00:00 Motion".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d \\S"))
                    .match(entrance->AlarmEntryTexts()[0])
                    .hasMatch())
        << entrance->AlarmEntryTexts()[0].toStdString();

    Center()->ClearAlarms();
    EXPECT_TRUE(WaitForUi([&] { return !entrance->HasAlarm(); }));
}

// The page the start makes waits with its form until it shows; its store
// hears the alarms from the start, so what came meanwhile blinks at once.
TEST_F(EMapAlarmTest, APageWhoseFormWaitsHearsTheAlarmsBeforeItShowsAndShowsThemWhenItDoes)
{
    HEmap hall = MapOn(m_hall, Picture("hall.png", 400, 300));
    SpotOn(hall, m_a, "Entrance", 100, 100);
    // The second hotspot gets no alarm and serves as the control at the end.
    SpotOn(hall, m_b, "Yard", 200, 100);
    // With FormLater the page builds its form only when it is shown, but its store exists from
    // here on.
    m_page = std::make_unique<CElectronicMap>(nullptr, CBaseFrame::FormLater());
    Center()->ProcessAlarm(Zelvio::AlarmInfoList{Motion(m_a, "Gate Entrance")});
    // The store is asked and not the items, since there are no items before the form is made.
    ASSERT_TRUE(WaitForUi([&] { return LinesIn(*m_page->GetAlarmStore(), m_hall, m_a).size() == 1; }));
    // Hearing an alarm must not build the form early.
    EXPECT_FALSE(m_page->IsFormMade());

    m_page->resize(1048, 726);
    m_page->show();
    QApplication::processEvents();
    ASSERT_TRUE(m_page->IsFormMade());
    ASSERT_EQ(ShownHotspots(), (QStringList{"Entrance", "Yard"}));
    // The nodes come in the order of the names just checked: 0 is Entrance and 1 is Yard.
    CCameraNode* entrance = m_page->GetCameraNodes()[0];
    CCameraNode* yard = m_page->GetCameraNodes()[1];
    EXPECT_TRUE(WaitForUi([&] { return entrance->HasAlarm() && entrance->IsBlinking(); }));
    EXPECT_FALSE(yard->HasAlarm());

    Center()->ClearAlarms();
    EXPECT_TRUE(WaitForUi([&] { return !entrance->HasAlarm(); }));
}

// The main check is that nothing crashes: one thread raises and clears alarms while the test's own
// thread makes and destroys pages that listen to them.
TEST_F(EMapAlarmTest, AlarmsRaisedWhilePagesComeAndGoReachNothingDeleted)
{
    HEmap hall = MapOn(m_hall, Picture("hall.png", 200, 200));
    SpotOn(hall, m_a, "Entrance", 10, 10);
    // Both are shared between the two threads without a lock, hence atomic.
    std::atomic<bool> stop{false};
    std::atomic<int> raised{0};
    std::thread raiser([&] {
        while (!stop.load()) {
            Center()->ProcessAlarm(Zelvio::AlarmInfoList{Motion(m_a, "burst " + std::to_string(raised.load()))});
            // fetch_add gives the value before the addition, so the centre is cleared after the
            // 8th, 16th and 24th alarm and so on. Pages therefore meet ends of alarms as well as
            // starts.
            if (raised.fetch_add(1) % 8 == 7)
                Center()->ClearAlarms();
        }
    });
    // Each round makes a page, lets it handle what is waiting and deletes it at an arbitrary point
    // of the raiser's work.
    for (int round = 0; round < 15; ++round) {
        Page();
        QApplication::processEvents();
        m_page.reset();
    }
    ASSERT_TRUE(WaitFor([&] { return raised.load() > 50; }));
    stop.store(true);
    raiser.join();
    // Run after the join, when the raiser can queue nothing more. Notices still waiting from it
    // are handled within this test, with the last page already gone.
    QApplication::processEvents();
    EXPECT_GT(raised.load(), 0);
}
