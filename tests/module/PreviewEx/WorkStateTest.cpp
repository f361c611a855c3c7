// The work-state registry and the live view's saved state, over a recorder
// and a camera of the device world, with the client database of the fixture.
#include "../InfoMgr/DeviceMgr/DeviceFixture.h"

#include "InfoMgr/DataProcess/StringToArray.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "PreviewEx/COtherWorkState.h"
#include "PreviewEx/CWorkState.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "PreviewEx/Private/CRealStreamMgr.h"
#include "Public/CError.h"

#include "DBFileSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

const unsigned int kNone = static_cast<unsigned int>(-1);

// "Gate" (the recorder) and "Kiosk" (a one-channel camera), logged in.
// "Hall" shows two channels of Gate; "Yard" one channel of Gate and Kiosk's.
class WorkStateTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        CDeviceMgr* devices = CSingleton<CDeviceMgr>::Instance();
        CGroupMgr* groups = CSingleton<CGroupMgr>::Instance();
        m_gate = devices->CreateDeviceByIP("Gate", "127.0.0.2", 8000, "admin", "Secret-1", "");
        m_kiosk = devices->CreateDeviceByIP("Kiosk", "127.0.0.21", 8000, "admin", "Secret-1", "");
        ASSERT_TRUE(m_gate->Login());
        ASSERT_TRUE(m_kiosk->Login());
        m_hall = groups->CreateGroup("Hall");
        m_yard = groups->CreateGroup("Yard");
        m_hallCamera = m_hall->CreateStream(m_gate->GetChannel(0), kNone);
        m_hallSecond = m_hall->CreateStream(m_gate->GetChannel(1), kNone);
        m_yardGate = m_yard->CreateStream(m_gate->GetChannel(2), kNone);
        m_yardKiosk = m_yard->CreateStream(m_kiosk->GetChannel(0), kNone);
        for (const CHandle<CStream>* camera : { &m_hallCamera, &m_hallSecond, &m_yardGate, &m_yardKiosk })
            ASSERT_FALSE(camera->Empty());
    }

    void TearDown() override
    {
        // The registry and the manager are process-wide: leave them empty.
        for (const CHandle<CGroup>& group : { m_hall, m_yard })
            Registry()->ClearStreamGroupByGroup(group->m_struGroup.LSH);
        Preview().m_StreamStates.clear();
        Preview().m_GroupStates.clear();
        Preview().m_Param.clear();
        EXPECT_EQ(Registry()->Log(), "");
        ClearModel();
        DeviceTest::TearDown();
    }

    static CWorkState* Registry() { return CSingleton<CWorkState>::Instance(); }
    static CWorkStateMgr* Manager() { return CSingleton<CWorkStateMgr>::Instance(); }
    static CPreviewWorkState& Preview() { return Manager()->m_PreviewWorkState; }
    static unsigned int Key(const CHandle<CStream>& camera) { return camera->m_struStream.LSH; }
    static unsigned int Key(const CHandle<CGroup>& group) { return group->m_struGroup.LSH; }

    static std::string Use(const CHandle<CStream>& camera, const char* module, int count)
    {
        return "Stream LSH: " + std::to_string(Key(camera)) + ", " + module + ", reference: " + std::to_string(count)
            + "\n";
    }

    static std::vector<std::pair<unsigned int, int>> Streams(const CPreviewWorkState& state)
    {
        std::vector<std::pair<unsigned int, int>> streams;
        for (const CPreviewWorkState::StreamWorkState& s : state.GetStreamStates())
            streams.emplace_back(s.stream, s.window);
        return streams;
    }

    static std::vector<std::pair<unsigned int, std::vector<int>>> Groups(const CPreviewWorkState& state)
    {
        std::vector<std::pair<unsigned int, std::vector<int>>> groups;
        for (const CPreviewWorkState::GroupWorkState& g : state.GetGroupStates())
            groups.emplace_back(g.group, g.values);
        return groups;
    }

    CHandle<CDevice> m_gate;
    CHandle<CDevice> m_kiosk;
    CHandle<CGroup> m_hall;
    CHandle<CGroup> m_yard;
    CHandle<CStream> m_hallCamera;
    CHandle<CStream> m_hallSecond;
    CHandle<CStream> m_yardGate;
    CHandle<CStream> m_yardKiosk;
};

// A live stream held in the shared-stream manager while it lives; no
// consumer, so nothing connects.
class HeldStream {
public:
    explicit HeldStream(unsigned int serverLSH)
    {
        RealStreamParam param;
        param.iMode = serverLSH == kNone ? RealStreamParam::MODE_DEVICE : RealStreamParam::MODE_SMS;
        param.strDeviceIP = "127.0.0.2";
        param.wDevicePort = 8000;
        param.iChannel = 1;
        param.struSMS.LSH = serverLSH;
        m_stream = CSingleton<CRealStreamMgr>::Instance()->CreateRealStream(param);
    }
    ~HeldStream() { CSingleton<CRealStreamMgr>::Instance()->DestroyRealStream(m_stream); }

private:
    CRealStream* m_stream;
};

}  // namespace

TEST_F(WorkStateTest, UsesAreCountedPerCameraAndModule)
{
    // Two previews and one playback of one camera: two entries.
    ASSERT_TRUE(Preview().AddStreamPreview(m_hallCamera, 0));
    ASSERT_TRUE(Preview().AddStreamPreview(m_hallCamera, 1));
    ASSERT_TRUE(COtherWorkState::AddStreamWorkState(m_hallCamera));
    EXPECT_EQ(Registry()->Log(), Use(m_hallCamera, "Preview", 2) + Use(m_hallCamera, "Other", 1));

    // Releases of what was never registered change nothing.
    Registry()->DelStreamWorkState(Key(m_hallCamera), CWorkState::EventSearch);
    Registry()->DelStreamWorkState(Key(m_yardGate), CWorkState::Preview);
    COtherWorkState::DelGroupWorkState(Key(m_hall));
    EXPECT_FALSE(COtherWorkState::AddStreamWorkState(CHandle<CStream>()));
    EXPECT_EQ(Registry()->Log(), Use(m_hallCamera, "Preview", 2) + Use(m_hallCamera, "Other", 1));

    // In use until the last of them is released.
    Preview().DelStreamPreview(Key(m_hallCamera));
    COtherWorkState::DelStreamWorkState(Key(m_hallCamera));
    EXPECT_EQ(Registry()->Log(), Use(m_hallCamera, "Preview", 1));
    EXPECT_TRUE(Manager()->IsStreamWork(Key(m_hallCamera)));
    Preview().DelStreamPreview(Key(m_hallCamera));
    EXPECT_FALSE(Manager()->IsStreamWork(Key(m_hallCamera)));
    EXPECT_EQ(Registry()->Log(), "");

    // A group use is counted the same way.
    COtherWorkState::AddGroupWorkState(Key(m_yard));
    COtherWorkState::AddGroupWorkState(Key(m_yard));
    COtherWorkState::DelGroupWorkState(Key(m_yard));
    EXPECT_TRUE(Manager()->IsGroupWork(Key(m_yard)));
    COtherWorkState::DelGroupWorkState(Key(m_yard));
    EXPECT_FALSE(Manager()->IsGroupWork(Key(m_yard)));

    const std::pair<int, const char*> modules[] = { { 0, "Preview" }, { 1, "EventSearch" }, { 2, "Other" },
                                                    { 7, "Unknow" }, { -1, "Unknow" } };
    for (const auto& [module, text] : modules)
        EXPECT_EQ(CWorkState::ModuleToString(CWorkState::Module(module)), text) << module;
}

TEST_F(WorkStateTest, AnswersWhatIsInUseStepByStep)
{
    const unsigned int east = 41;
    struct Step {
        const char* what;
        std::function<void()> act;
        // camera (the Hall camera), Hall, Yard, Gate, Kiosk, the server East, no server (-1)
        const char* answers;
    };
    std::unique_ptr<HeldStream> held;
    const Step steps[] = {
        { "nothing runs", [] {}, "camera 0 hall 0 yard 0 gate 0 kiosk 0 east 0 none 0" },
        { "the Hall camera is previewed",
          [&] { Preview().AddStreamPreview(m_hallCamera, 3); },
          "camera 1 hall 1 yard 0 gate 1 kiosk 0 east 0 none 0" },
        { "its preview stops",
          [&] { Preview().DelStreamPreview(Key(m_hallCamera)); },
          "camera 0 hall 0 yard 0 gate 0 kiosk 0 east 0 none 0" },
        { "the Kiosk camera is played back",
          [&] { COtherWorkState::AddStreamWorkState(m_yardKiosk); },
          "camera 0 hall 0 yard 1 gate 0 kiosk 1 east 0 none 0" },
        { "its playback stops",
          [&] { COtherWorkState::DelStreamWorkState(Key(m_yardKiosk)); },
          "camera 0 hall 0 yard 0 gate 0 kiosk 0 east 0 none 0" },
        // A group used as a whole is no device in use.
        { "Yard is used as a group", [&] { COtherWorkState::AddGroupWorkState(Key(m_yard)); },
          "camera 0 hall 0 yard 1 gate 0 kiosk 0 east 0 none 0" },
        { "that use ends", [&] { COtherWorkState::DelGroupWorkState(Key(m_yard)); },
          "camera 0 hall 0 yard 0 gate 0 kiosk 0 east 0 none 0" },
        // Idle cameras of a cycling group keep their devices in use.
        { "Yard cycles", [&] { Preview().AddGroupCycling(Key(m_yard), { 20, 0, 1 }); },
          "camera 0 hall 0 yard 0 gate 1 kiosk 1 east 0 none 0" },
        { "the cycle ends", [&] { Preview().DelGroupCycling(Key(m_yard)); },
          "camera 0 hall 0 yard 0 gate 0 kiosk 0 east 0 none 0" },
        { "East relays a stream", [&] { held = std::make_unique<HeldStream>(east); },
          "camera 0 hall 0 yard 0 gate 0 kiosk 0 east 1 none 0" },
        // A stream straight from a device carries the server key -1.
        { "only a direct stream runs", [&] { held = std::make_unique<HeldStream>(kNone); },
          "camera 0 hall 0 yard 0 gate 0 kiosk 0 east 0 none 0" },
        { "Hall (its camera previewed and played back twice, Hall cycling) is deleted while a Yard camera "
          "of Gate plays",
          [&] {
              held.reset();
              Preview().AddStreamPreview(m_hallCamera, 0);
              Preview().AddStreamPreview(m_hallSecond, 1);
              COtherWorkState::AddStreamWorkState(m_hallCamera);
              COtherWorkState::AddStreamWorkState(m_hallCamera);
              Preview().AddGroupCycling(Key(m_hall), { 10, 2 });
              COtherWorkState::AddGroupWorkState(Key(m_hall));
              COtherWorkState::AddStreamWorkState(m_yardGate);
              Manager()->ClearSpecifiedGroup(Key(m_hall));
          },
          "camera 0 hall 0 yard 1 gate 1 kiosk 0 east 0 none 0" },
        { "the Yard camera stops", [&] { COtherWorkState::DelStreamWorkState(Key(m_yardGate)); },
          "camera 0 hall 0 yard 0 gate 0 kiosk 0 east 0 none 0" },
    };
    const auto answers = [&] {
        const auto bit = [](bool b) { return b ? " 1" : " 0"; };
        return std::string("camera") + bit(Manager()->IsStreamWork(Key(m_hallCamera))) + " hall"
            + bit(Manager()->IsGroupWork(Key(m_hall))) + " yard" + bit(Manager()->IsGroupWork(Key(m_yard)))
            + " gate" + bit(Manager()->IsDeviceWork(m_gate->m_struDevice.LSH)) + " kiosk"
            + bit(Manager()->IsDeviceWork(m_kiosk->m_struDevice.LSH)) + " east" + bit(Manager()->IsSMSWork(east))
            + " none" + bit(Manager()->IsSMSWork(kNone));
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(answers(), step.answers) << step.what;
    }
    // The deleted group left no preview of its cameras to bring back.
    EXPECT_TRUE(Streams(Preview()).empty());
    EXPECT_TRUE(Groups(Preview()).empty());
}

TEST_F(WorkStateTest, ThePreviewStateReleasesOnlyWhatItRegistered)
{
    // An empty camera adds nothing.
    EXPECT_FALSE(Preview().AddStreamPreview(CHandle<CStream>(), 4));
    EXPECT_TRUE(Streams(Preview()).empty());

    // A camera previewed elsewhere (no entry here) keeps its use.
    Registry()->AddStreamWorkState(m_yardGate, CWorkState::Preview);
    Preview().DelStreamPreview(Key(m_yardGate));
    EXPECT_TRUE(Manager()->IsStreamWork(Key(m_yardGate)));
    Registry()->DelStreamWorkState(Key(m_yardGate), CWorkState::Preview);

    // Deleting a group that does not cycle leaves its previews alone.
    Preview().AddStreamPreview(m_hallCamera, 1001);
    Preview().AddGroupCycling(Key(m_yard), { 20, 0, 1, 2, 3 });
    Preview().ClearStreamsByGroup(Key(m_hall));
    EXPECT_EQ(Streams(Preview()), (std::vector<std::pair<unsigned int, int>>{ { Key(m_hallCamera), 1001 } }));
    EXPECT_EQ(Manager()->Log(), "Group cycling: \nGroup LSH: " + std::to_string(Key(m_yard))
                                    + "\nCycline time and windows: 20,0,1,2,3\nStream work state: \n"
                                    + Use(m_hallCamera, "Preview", 1));

    // Forgetting the state releases the uses of the listed cameras and keeps the layout.
    Preview().SetParam("0-8_1-2_2-0_3-0_");
    Preview().DelPreviewWorkState();
    EXPECT_TRUE(Streams(Preview()).empty());
    EXPECT_TRUE(Groups(Preview()).empty());
    EXPECT_FALSE(Manager()->IsStreamWork(Key(m_hallCamera)));
    EXPECT_EQ(Preview().GetParam(), "0-8_1-2_2-0_3-0_");
}

TEST_F(WorkStateTest, TheLiveViewStateSavedAtStopComesBackAtStart)
{
    for (const bool tablesMissing : { false, true }) {
        SCOPED_TRACE(tablesMissing ? "a database without the state tables" : "the template database");
        CBaseProcess::CloseSQLite3Conn();
        if (tablesMissing)
            ASSERT_EQ(MakeDatabaseWithoutStateTables(ZELVIO_TEMPLATE_DB, DBPath()), "");
        else
            std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, DBPath(), std::filesystem::copy_options::overwrite_existing);

        // The first start finds nothing and leaves the layout row.
        CWorkStateMgr first;
        first.InitWorkStateMgr();
        EXPECT_EQ(Scalar("SELECT group_concat(quote(Param2) || '|' || ModuleNo) FROM TState_Module"), "''|1");
        EXPECT_EQ(first.m_PreviewWorkState.GetParam(), "");
        EXPECT_TRUE(Streams(first.m_PreviewWorkState).empty());
        EXPECT_TRUE(Groups(first.m_PreviewWorkState).empty());

        first.m_PreviewWorkState.SetParam("0-8_1-2_2-0_3-0_");
        ASSERT_TRUE(first.m_PreviewWorkState.AddStreamPreview(m_hallCamera, 1002));
        first.m_PreviewWorkState.AddGroupCycling(7, { 20, 0, 1, 2, 3 });
        first.m_PreviewWorkState.AddGroupCycling(Key(m_yard), { 15, 3003 });
        first.UninitWorkStateMgr();
        EXPECT_EQ(Scalar("SELECT group_concat(GroupLSH || '|' || Param2 || '|' || ModuleNo, ' ') FROM "
                         "(SELECT * FROM TState_Group ORDER BY LSH)"),
                  "7|20,0,1,2,3|1 " + std::to_string(Key(m_yard)) + "|15,3003|1");
        EXPECT_EQ(Scalar("SELECT group_concat(StreamLSH || '|' || Param1 || '|' || ModuleNo) FROM TState_Stream"),
                  std::to_string(Key(m_hallCamera)) + "|1002|1");
        EXPECT_EQ(Scalar("SELECT COUNT(*) || '|' || Param2 FROM TState_Module"), "1|0-8_1-2_2-0_3-0_");
        first.m_PreviewWorkState.DelStreamPreview(Key(m_hallCamera));

        // The next start reads the same back, as previews to bring back:
        // nothing counts as in use until they run again.
        CWorkStateMgr next;
        next.InitWorkStateMgr();
        EXPECT_EQ(next.m_PreviewWorkState.GetParam(), "0-8_1-2_2-0_3-0_");
        EXPECT_EQ(Streams(next.m_PreviewWorkState),
                  (std::vector<std::pair<unsigned int, int>>{ { Key(m_hallCamera), 1002 } }));
        EXPECT_EQ(Groups(next.m_PreviewWorkState),
                  (std::vector<std::pair<unsigned int, std::vector<int>>>{ { 7, { 20, 0, 1, 2, 3 } },
                                                                            { Key(m_yard), { 15, 3003 } } }));
        EXPECT_FALSE(next.IsStreamWork(Key(m_hallCamera)));
        // A second load replaces the first rather than adding to it.
        next.InitWorkStateMgr();
        EXPECT_EQ(Groups(next.m_PreviewWorkState).size(), 2u);
    }
}

TEST_F(WorkStateTest, StoredCycleValuesAreReadAsNumbersOnly)
{
    const std::pair<const char*, std::vector<int>> cases[] = {
        { "20,0,1,2,3", { 20, 0, 1, 2, 3 } },
        { ",5,,6,", { 5, 6 } },
        { " 7 ,-1", { 7, -1 } },
        { "abc", {} },
        { "8x,9", { 9 } },
        { "99999999999,4", { 4 } },
        { "", {} },
    };
    for (const auto& [text, values] : cases) {
        Exec("DELETE FROM TState_Group; INSERT INTO TState_Group (GroupLSH, Param2, ModuleNo) VALUES (3, '"
             + std::string(text) + "', 1), (4, '1,2', 2);");
        CWorkStateMgr manager;
        manager.InitWorkStateMgr();
        // Rows of another module are not the live view's.
        EXPECT_EQ(Groups(manager.m_PreviewWorkState),
                  (std::vector<std::pair<unsigned int, std::vector<int>>>{ { 3, values } }))
            << text;
        // A group without numbers is written back with an empty text.
        manager.UninitWorkStateMgr();
        std::string expected;
        ArrayToString(expected, values, ',');
        EXPECT_EQ(Scalar("SELECT Param2 FROM TState_Group WHERE ModuleNo = 1"), expected) << text;
    }
}

TEST_F(WorkStateTest, AFailedSaveKeepsTheStateSavedLast)
{
    CWorkStateMgr manager;
    manager.InitWorkStateMgr();
    manager.m_PreviewWorkState.SetParam("0-1_1-0_2-0_3-0_");
    manager.m_PreviewWorkState.AddGroupCycling(7, { 20, 0, 1, 2, 3 });
    manager.UninitWorkStateMgr();
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON TState_Group WHEN NEW.GroupLSH = 8 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const std::string saved = "7|20,0,1,2,3 / 0-1_1-0_2-0_3-0_";
    const auto stored = [&] {
        return Scalar("SELECT group_concat(GroupLSH || '|' || Param2) FROM TState_Group") + " / "
            + Scalar("SELECT Param2 FROM TState_Module");
    };

    // The new state fails half way: a handler takes the error, or none does
    // and the error leaves; either way the last saved state stays whole.
    for (const bool handled : { true, false }) {
        SCOPED_TRACE(handled ? "handled" : "thrown");
        manager.m_PreviewWorkState.SetParam("0-4_1-0_2-0_3-0_");
        manager.m_PreviewWorkState.m_GroupStates.clear();
        manager.m_PreviewWorkState.AddGroupCycling(5, { 10, 1 });
        manager.m_PreviewWorkState.AddGroupCycling(8, { 10, 2 });
        if (handled) {
            RecordingHandler handler;
            manager.UninitWorkStateMgr();
            EXPECT_EQ(handler.received, 1);
        } else {
            EXPECT_THROW(manager.UninitWorkStateMgr(), CError);
        }
        EXPECT_EQ(stored(), saved);
    }

    // Nothing was left open: the next save goes through.
    Exec("DROP TRIGGER refuse;");
    manager.UninitWorkStateMgr();
    EXPECT_EQ(stored(), "5|10,1,8|10,2 / 0-4_1-0_2-0_3-0_");
}

// A run that ends without its save (a crash, a power cut) must find the
// last saved view still stored at the next start.
TEST_F(WorkStateTest, ForgettingTheStateKeepsItsRowsUntilTheNextSaveReplacesThem)
{
    CWorkStateMgr manager;
    manager.InitWorkStateMgr();
    manager.m_PreviewWorkState.SetParam("0-2_1-0_2-0_3-0_");
    manager.m_PreviewWorkState.AddGroupCycling(7, { 20, 0 });
    ASSERT_TRUE(manager.m_PreviewWorkState.AddStreamPreview(m_hallCamera, 5));
    manager.UninitWorkStateMgr();
    const char* const rows = "SELECT (SELECT group_concat(StreamLSH || '@' || Param1) FROM TState_Stream) || ' / '"
                             " || (SELECT group_concat(GroupLSH || ':' || Param2) FROM TState_Group)";
    const std::string saved = std::to_string(Key(m_hallCamera)) + "@5 / 7:20,0";
    ASSERT_EQ(Scalar(rows), saved);

    manager.m_PreviewWorkState.DelPreviewWorkState();
    EXPECT_TRUE(Streams(manager.m_PreviewWorkState).empty());
    EXPECT_TRUE(Groups(manager.m_PreviewWorkState).empty());
    EXPECT_FALSE(manager.IsStreamWork(Key(m_hallCamera)));
    EXPECT_EQ(Scalar(rows), saved);
    EXPECT_EQ(Scalar("SELECT Param2 FROM TState_Module"), "0-2_1-0_2-0_3-0_");

    // The next save replaces them whole.
    manager.m_PreviewWorkState.AddGroupCycling(8, { 40, 1 });
    manager.UninitWorkStateMgr();
    EXPECT_EQ(Scalar("SELECT (SELECT COUNT(*) FROM TState_Stream) || ' / '"
                     " || (SELECT group_concat(GroupLSH || ':' || Param2) FROM TState_Group)"),
              "0 / 8:40,1");
}
