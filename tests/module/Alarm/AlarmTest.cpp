// Alarm records, the factory's conversion, the centre's folding, ageing and
// delivery, and the arming guards over the simulated devices.
#include "../InfoMgr/DeviceMgr/DeviceFixture.h"

#include "DBFileSupport.h"

#include "Alarm/Core/AlarmCenter.h"
#include "Alarm/Core/AlarmFactory.h"
#include "Alarm/Core/AlarmInfo.h"
#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/DataProcess/CAlarmGuardDataProcess.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CPasswordHash.h"
#include "Public/CClock.h"
#include "Public/CTimeLimits.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <list>
#include <map>
#include <random>
#include <set>
#include <thread>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// The tick only ever grows, so the centre's run-time clock never sees it wrap
// back between tests of one program.
std::atomic<uint32_t> g_tick { 5000000 };

void AdvanceTick(uint32_t milliseconds)
{
    g_tick += milliseconds;
}

template <typename Condition> bool WaitFor(Condition condition, int milliseconds = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Records what reaches it, by record.
class Recorder : public CAlarmListener {
public:
    using CAlarmListener::CAlarmListener;
    ~Recorder() override { CSingleton<CAlarmCenter>::Instance()->UnregisterListener(this); }
    void Receive(const CAlarmInfo* info) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_raised.push_back(info->GetDetail());
        m_raisedTypes.push_back(info->GetAlarmType());
    }
    void ReceiveFinishAlarm(const CAlarmInfo* info) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_finished[info];
        m_finishedCount++;
        if (m_closed)
            m_lateCalls++;
    }
    bool FilterAlarmType(AlarmType::Type type) override { return m_hidden.count(type) > 0; }

    std::vector<std::string> Raised()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_raised;
    }
    int Finished()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_finishedCount;
    }
    std::map<const CAlarmInfo*, int> FinishedByRecord()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_finished;
    }
    void Close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
    }
    int LateCalls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lateCalls;
    }

    std::set<AlarmType::Type> m_hidden;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_raised;
    std::vector<AlarmType::Type> m_raisedTypes;
    std::map<const CAlarmInfo*, int> m_finished;
    int m_finishedCount = 0;
    bool m_closed = false;
    int m_lateCalls = 0;
};

// A centre of the test's own whose passes the test runs itself.
class SteppedCenter : public CAlarmCenter {
public:
    using CAlarmCenter::Run;
};

AlarmInfoPtr Shared(CAlarmInfo* info)
{
    return AlarmInfoPtr(info, &CAlarmInfo::Destruct);
}

class AlarmTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        CClock::SetTimeTick([] { return g_tick.load(); });
        CTimeLimits::Set(CTimeLimits::ALARM_CENTER_PASS, 1);
        CTimeLimits::Set(CTimeLimits::ALARM_FACTORY_PASS, 1);
        m_devices = CSingleton<CDeviceMgr>::Instance();
        m_groups = CSingleton<CGroupMgr>::Instance();
    }
    void TearDown() override
    {
        CAlarmMgr::Instance()->UninitAlarmMgr();
        CSingleton<CAlarmCenter>::Instance()->ClearAlarms();
        CAlarmMgr::Instance()->SetGuardErrorMsgCallBack(nullptr, nullptr);
        CSingleton<CNVRMgr>::Instance()->UninitNVRMgr();
        ClearModel();
        CTimeLimits::Restore();
        CClock::SetTimeTick({});
        DeviceTest::TearDown();
    }

    // "Lobby DVR" logged in, its first analog channel a camera of "Hall".
    CHandle<CDevice> Lobby(bool login = true)
    {
        CHandle<CDevice> device = m_devices->CreateDeviceByIP("Lobby DVR", "127.0.0.2", 8000, "admin", "Secret-1", "");
        if (login) {
            EXPECT_TRUE(device->Login());
            CHandle<CGroup> hall = m_groups->CreateGroup("Hall");
            hall->CreateStream(device->GetChannel(0), static_cast<unsigned long>(-1));
        }
        return device;
    }

    static CAlarmFactoryV30::AlarmRawData Raw(const std::string& serial, const CORLINK_ALARMINFO_V30& info)
    {
        CAlarmFactoryV30::AlarmRawData raw;
        raw.command = CORLINK_COMMAND_ALARM_V30;
        memset(raw.alarmer, 0, sizeof(raw.alarmer));
        memcpy(raw.alarmer + 12, serial.data(), std::min<size_t>(serial.size(), 48));
        raw.buffer = const_cast<CORLINK_ALARMINFO_V30*>(&info);
        raw.length = sizeof(info);
        return raw;
    }

    static std::vector<std::string> Details(const AlarmInfoList& records)
    {
        std::vector<std::string> details;
        for (const AlarmInfoPtr& record : records)
            details.push_back(record->GetDetail());
        return details;
    }

    static size_t GuardRows()
    {
        std::vector<tagAlarmGuardData> rows;
        CAlarmGuardDataProcess::Select(rows);
        return rows.size();
    }

    CDeviceMgr* m_devices = nullptr;
    CGroupMgr* m_groups = nullptr;
};

}  // namespace

TEST(AlarmRecordTest, CopiesKeepTheTimeAndPoolsReuseWhatWasGivenBack)
{
    CClock::SetNow([] { return time_t(1000); });
    CAlarmInfo* sensor = CSemaphoreAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, 4, CAlarmInfo::s_uNPOS, "x");
    CAlarmInfo* disk = CHDDFullAlarmInfo::Construct(CAlarmInfo::SOURCE_NVR, 5, "y HDD1");
    CClock::SetNow([] { return time_t(1010); });
    CAlarmInfo* copy = sensor->Duplicate();
    EXPECT_EQ(copy->GetAlarmTime(), 1000);
    EXPECT_EQ(copy->GetChannelLSH(), CAlarmInfo::s_uNPOS);
    EXPECT_EQ(disk->GetChannelLSH(), CAlarmInfo::s_uNPOS);
    EXPECT_EQ(copy->GetContent(), sensor->GetContent());
    EXPECT_NE(copy, sensor);
    EXPECT_EQ(disk->GetAlarmType(), AlarmType::HDDFull);
    CClock::SetNow({});
    EXPECT_TRUE(CAlarmInfo::Destruct(copy));
    EXPECT_TRUE(CAlarmInfo::Destruct(sensor));
    EXPECT_TRUE(CAlarmInfo::Destruct(disk));
    EXPECT_FALSE(CAlarmInfo::Destruct(nullptr));

    // Forty given back and taken again come from the same storage.
    std::vector<CAlarmInfo*> first;
    for (int i = 0; i < 40; ++i)
        first.push_back(CMotionDetectionAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, 1, 2, "m"));
    std::set<CAlarmInfo*> addresses(first.begin(), first.end());
    for (CAlarmInfo* info : first)
        CAlarmInfo::Destruct(info);
    for (int i = 0; i < 40; ++i) {
        CAlarmInfo* again = CMotionDetectionAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, 1, 2, "m");
        EXPECT_TRUE(addresses.count(again)) << i;
        first[size_t(i)] = again;
    }
    for (CAlarmInfo* info : first)
        CAlarmInfo::Destruct(info);
}

TEST_F(AlarmTest, TheFactoryTurnsMessagesIntoRecordsByType)
{
    CHandle<CDevice> lobby = Lobby();
    ASSERT_STREQ(lobby->m_struDevice.Identifier, "ZV-T-DVR");
    std::vector<CHandle<CChannel>> channels;
    lobby->GetAllChannels(channels);
    const std::string first = channels[0]->m_struChannel.Name;
    unsigned int zeroNumber = 0;
    for (const auto& channel : channels) {
        if (channel->m_struChannel.ChannelType == 2)
            zeroNumber = channel->m_struChannel.ChannelNo;
    }

    struct Case {
        const char* what;
        uint32_t type;
        uint32_t input;
        std::vector<uint32_t> inputChannels;
        std::vector<uint32_t> channels;
        std::vector<uint32_t> disks;
        std::vector<std::string> details;
        std::vector<unsigned int> channelKeys;
    };
    const unsigned int none = CAlarmInfo::s_uNPOS;
    const unsigned int key1 = channels[0]->m_struChannel.LSH;
    const std::vector<Case> cases = {
        { "sensor without channel", 0, 0, {}, {}, {}, { "Lobby DVR  A1" }, { none } },
        { "input 32", 0, 32, { 1 }, {}, {}, { "Lobby DVR " + first + " D1" }, { key1 } },
        { "input 159", 0, 159, { 1 }, {}, {}, { "Lobby DVR " + first + " D128" }, { key1 } },
        { "input 160", 0, 160, { 1 }, {}, {}, { "Lobby DVR " + first }, { key1 } },
        { "disks", 1, 0, {}, {}, { 1, 3 }, { "Lobby DVR HDD1 HDD3" }, { none } },
        { "motion", 3, 0, {}, { 1 }, {}, { "Lobby DVR " + first }, { key1 } },
        { "motion of no channel", 3, 0, {}, { 60 }, {}, {}, {} },
        { "illegal access", 8, 0, {}, {}, {}, { "Lobby DVR" }, { none } },
        { "undefined type", 11, 0, {}, {}, {}, {}, {} },
        { "raid in the new message", 12, 0, {}, {}, { 2 }, { "Lobby DVR HDD2" }, { none } },
    };
    for (const Case& c : cases) {
        CORLINK_ALARMINFO_V30 info {};
        info.alarmType = c.type;
        info.alarmInput = c.input;
        for (uint32_t n : c.inputChannels)
            info.inputChannels[n - 1] = 1;
        for (uint32_t n : c.channels)
            info.channels[n - 1] = 1;
        for (uint32_t n : c.disks)
            info.disks[n - 1] = 1;
        AlarmInfoList records;
        CAlarmFactoryV30::Convert(Raw("ZV-T-DVR", info), records);
        EXPECT_EQ(Details(records), c.details) << c.what;
        std::vector<unsigned int> keys;
        for (const AlarmInfoPtr& record : records)
            keys.push_back(record->GetChannelLSH());
        EXPECT_EQ(keys, c.channelKeys) << c.what;
    }

    // The zero channel never raises a motion record, even where its number
    // is that of another channel.
    ASSERT_NE(zeroNumber, 0u);
    unsigned int zeroKey = 0;
    for (const auto& channel : channels) {
        if (channel->m_struChannel.ChannelType == 2)
            zeroKey = channel->m_struChannel.LSH;
    }
    CORLINK_ALARMINFO_V30 zero {};
    zero.alarmType = 3;
    zero.channels[zeroNumber - 1] = 1;
    AlarmInfoList records;
    CAlarmFactoryV30::Convert(Raw("ZV-T-DVR", zero), records);
    for (const AlarmInfoPtr& record : records)
        EXPECT_NE(record->GetChannelLSH(), zeroKey);

    // NVR messages: video loss gives nothing, a disk alarm a record of source 1.
    CSingleton<CNVRMgr>::Instance()->InitNVRMgr();
    CHandle<CNVR> nvr = CSingleton<CNVRMgr>::Instance()->CreateNVRByIP("Central", "127.0.0.10", 8000, "admin", "Secret-1");
    ASSERT_FALSE(nvr.Empty());
    ASSERT_TRUE(nvr->Login());
    const std::string nvrSerial = nvr->m_struNVR.Identifier;
    CORLINK_ALARMINFO_V30 loss {};
    loss.alarmType = 2;
    loss.channels[0] = 1;
    records.clear();
    CAlarmFactoryV30::Convert(Raw(nvrSerial, loss), records);
    EXPECT_TRUE(records.empty());
    CORLINK_ALARMINFO_V30 full {};
    full.alarmType = 1;
    full.disks[3] = 1;
    CAlarmFactoryV30::Convert(Raw(nvrSerial, full), records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetSource(), CAlarmInfo::SOURCE_NVR);
    EXPECT_EQ(records[0]->GetDetail(), "Central HDD4");

    // A serial both have is the device's.
    {
        ZORP_Guard guard(nvr->m_mutex);
        strcpy(nvr->m_struNVR.Identifier, "ZV-T-DVR");
    }
    records.clear();
    CAlarmFactoryV30::Convert(Raw("ZV-T-DVR", full), records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetSource(), CAlarmInfo::SOURCE_DEVICE);
    nvr->Logout();
}

TEST_F(AlarmTest, AShortBlockThroughTheSdkRaisesNoStaleChannel)
{
    CHandle<CDevice> lobby = Lobby();
    Recorder recorder;
    CAlarmMgr::Instance()->RegisterListener(&recorder);
    CAlarmMgr::Instance()->InitAlarmMgr();
    ASSERT_FALSE(CAlarmMgr::Instance()->OnGuard(lobby).Empty());
    ASSERT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 1);

    CorlinkSim_Alarm motion;
    motion.type = 3;
    motion.channels = { 1 };
    ASSERT_EQ(CorlinkSim_AlarmBurst("dvr", motion, 1), 1);
    ASSERT_TRUE(WaitFor([&] { return recorder.Raised().size() == 1u; }));
    CAlarmMgr::Instance()->ClearAlarms();
    EXPECT_EQ(recorder.Finished(), 1);

    // The same motion alarm's first 100 bytes only: its channels are gone.
    CORLINK_ALARMINFO_V30 info {};
    info.alarmType = 3;
    info.channels[0] = 1;
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(&info), reinterpret_cast<uint8_t*>(&info) + 100);
    ASSERT_TRUE(CorlinkSim_SendAlarmMessage("dvr", CORLINK_COMMAND_ALARM_V30, bytes, "ZV-T-DVR"));
    CorlinkSim_Alarm disk;
    disk.type = 1;
    disk.disks = { 1 };
    ASSERT_EQ(CorlinkSim_AlarmBurst("dvr", disk, 1), 1);
    ASSERT_TRUE(WaitFor([&] { return recorder.Raised().size() == 2u; }));
    EXPECT_EQ(recorder.Raised()[1], "Lobby DVR HDD1");
    CAlarmMgr::Instance()->UnregisterListener(&recorder);
}

TEST_F(AlarmTest, RepeatsFoldIntoOneAlarmThatEndsTenSecondsAfterTheLast)
{
    Lobby();
    SteppedCenter center;
    Recorder recorder;
    center.RegisterListener(&recorder);
    auto motion = [&] {
        CHandle<CDevice> device = m_devices->FindDevice("Lobby DVR");
        return Shared(CMotionDetectionAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, device->m_struDevice.LSH,
                                                           device->GetChannel(0)->m_struChannel.LSH, "Lobby DVR cam"));
    };
    for (int second = 0; second <= 60; second += 5) {
        center.ProcessAlarm({ motion() });
        for (int step = 0; step < 10; ++step) {
            center.Run();
            AdvanceTick(500);
        }
    }
    // The last repeat came 5 s ago.
    EXPECT_EQ(recorder.Raised().size(), 1u);
    EXPECT_EQ(recorder.Finished(), 0);
    int sinceLast = 5000;
    while (recorder.Finished() == 0 && sinceLast < 20000) {
        center.Run();
        if (recorder.Finished() == 0) {
            AdvanceTick(500);
            sinceLast += 500;
        }
    }
    EXPECT_GE(sinceLast, 9000);
    EXPECT_LE(sinceLast, 10500);
    EXPECT_EQ(center.ActiveCount(), 0u);

    // A different detail is a different alarm; a repeat after clearing is new.
    center.ProcessAlarm({ motion() });
    CHandle<CDevice> device = m_devices->FindDevice("Lobby DVR");
    center.ProcessAlarm({ Shared(CMotionDetectionAlarmInfo::Construct(
        CAlarmInfo::SOURCE_DEVICE, device->m_struDevice.LSH, device->GetChannel(0)->m_struChannel.LSH, "other")) });
    EXPECT_EQ(center.ActiveCount(), 2u);
    center.ClearAlarms();
    center.ClearAlarms();
    EXPECT_EQ(recorder.Finished(), 3);
    center.ProcessAlarm({ motion() });
    EXPECT_EQ(recorder.Raised().size(), 4u);
    center.UnregisterListener(&recorder);
}

TEST_F(AlarmTest, FiltersRegistrationReplayAndUnimportedChannels)
{
    CHandle<CDevice> lobby = Lobby();
    const unsigned int deviceKey = lobby->m_struDevice.LSH;
    const unsigned int camera = lobby->GetChannel(0)->m_struChannel.LSH;
    const unsigned int unimported = lobby->GetChannel(1)->m_struChannel.LSH;
    SteppedCenter center;

    struct Case {
        const char* what;
        unsigned int device;
        unsigned int channel;
        bool hideMotion;
        size_t received;  // of a motion alarm of the camera and a disk alarm
    };
    const unsigned int any = CAlarmListener::s_uNPOS;
    const std::vector<Case> cases = {
        { "everything", any, any, false, 2 },
        { "the device", deviceKey, any, false, 2 },
        { "another device", deviceKey + 1, any, false, 0 },
        { "the channel, whatever the device", deviceKey + 1, camera, false, 1 },
        { "another channel", any, unimported, false, 0 },
        { "motion hidden", any, any, true, 1 },
    };
    std::vector<std::unique_ptr<Recorder>> listeners;
    for (const Case& c : cases) {
        listeners.push_back(std::make_unique<Recorder>(c.device, c.channel));
        if (c.hideMotion)
            listeners.back()->m_hidden.insert(AlarmType::MotionDetection);
        center.RegisterListener(listeners.back().get());
    }
    center.ProcessAlarm({ Shared(CMotionDetectionAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, deviceKey, camera, "m")),
                          Shared(CMotionDetectionAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, deviceKey,
                                                                      unimported, "not a camera")),
                          Shared(CHDDFullAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, deviceKey, "d HDD1")),
                          Shared(CMotionDetectionAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, deviceKey + 50,
                                                                      camera, "unknown device")) });
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(listeners[i]->Raised().size(), cases[i].received) << cases[i].what;
    EXPECT_EQ(center.ActiveCount(), 2u);

    // A late listener hears the active ones before registering returns; twice
    // nothing more.
    center.ProcessAlarm({ Shared(CIllegalAccessAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, deviceKey, "i")) });
    Recorder late;
    center.RegisterListener(&late);
    EXPECT_EQ(late.Raised(), (std::vector<std::string> { "m", "d HDD1", "i" }));
    center.RegisterListener(&late);
    EXPECT_EQ(late.Raised().size(), 3u);
    center.UnregisterListener(&late);
    center.UnregisterListener(&late);
    for (auto& listener : listeners)
        center.UnregisterListener(listener.get());
}

// A listener that, hearing its first alarm, registers one listener and
// unregisters another: the walk under way goes over the listeners as they
// were when it began, and the next alarm's walk over them as they are.
TEST_F(AlarmTest, ListenersChangedFromReceiveTakePartFromTheNextAlarm)
{
    CHandle<CDevice> lobby = Lobby();
    const unsigned int deviceKey = lobby->m_struDevice.LSH;
    SteppedCenter center;
    Recorder joining;
    Recorder leaving;
    struct Changer : Recorder {
        SteppedCenter* center = nullptr;
        Recorder* joining = nullptr;
        Recorder* leaving = nullptr;
        void Receive(const CAlarmInfo* info) override
        {
            Recorder::Receive(info);
            if (Raised().size() != 1)
                return;
            center->RegisterListener(joining);
            center->UnregisterListener(leaving);
        }
    } changer;
    changer.center = &center;
    changer.joining = &joining;
    changer.leaving = &leaving;
    center.RegisterListener(&changer);
    center.RegisterListener(&leaving);

    auto disk = [&](const char* detail) {
        return Shared(CHDDFullAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, deviceKey, detail));
    };
    center.ProcessAlarm({ disk("first"), disk("second") });
    center.ProcessAlarm({ disk("third") });
    EXPECT_EQ(changer.Raised(), (std::vector<std::string> { "first", "second", "third" }));
    // The one that joined heard the first in the replay of the active ones,
    // not again in the walk under way.
    EXPECT_EQ(joining.Raised(), (std::vector<std::string> { "first", "second", "third" }));
    // The one that left was in the first walk already.
    EXPECT_EQ(leaving.Raised(), (std::vector<std::string> { "first" }));
    center.UnregisterListener(&changer);
    center.UnregisterListener(&joining);
}

TEST_F(AlarmTest, TheAlarmLogWritesNothingWithoutAUser)
{
    CLocalLogMgr* logs = CSingleton<CLocalLogMgr>::Instance();
    ASSERT_TRUE(logs->InitLocalLogMgr());
    CAlarmAppLog log;
    SteppedCenter center;
    center.RegisterListener(&log);
    Recorder other;
    center.RegisterListener(&other);
    center.ProcessAlarm({ Shared(CHDDFullAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, 1, "d HDD1")) });
    center.UnregisterListener(&log);
    center.UnregisterListener(&other);
    logs->UninitLocalLogMgr();
    EXPECT_EQ(other.Raised().size(), 1u);
    EXPECT_EQ(ScalarSQL(DBPath(), "SELECT count(*) FROM TLog_Alarm"), "0");
}

TEST_F(AlarmTest, ClearingExpiryAndUnregisteringOnThreeThreadsFinishEachAlarmOnce)
{
    CAlarmCenter* center = CSingleton<CAlarmCenter>::Instance();
    ASSERT_TRUE(center->StartCenter());
    Recorder stays;
    Recorder leaves;
    center->RegisterListener(&stays);
    center->RegisterListener(&leaves);
    const int count = 300;
    std::vector<AlarmInfoPtr> records;
    for (int i = 0; i < count; ++i)
        records.push_back(Shared(CHDDFullAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, 1, "d" + std::to_string(i))));
    for (int i = 0; i < count; ++i) {
        center->ProcessAlarm({ records[size_t(i)] });
        if (i % 50 == 0)
            AdvanceTick(3000);
    }
    std::atomic<bool> go { false };
    std::thread clearing([&] {
        while (!go)
            std::this_thread::yield();
        center->ClearAlarms();
    });
    std::thread leaving([&] {
        while (!go)
            std::this_thread::yield();
        center->UnregisterListener(&leaves);
        leaves.Close();
    });
    go = true;
    AdvanceTick(20000);
    clearing.join();
    leaving.join();
    ASSERT_TRUE(WaitFor([&] { return center->ActiveCount() == 0; }));
    center->Close();
    EXPECT_EQ(stays.Finished(), count);
    for (const auto& entry : stays.FinishedByRecord())
        EXPECT_EQ(entry.second, 1);
    EXPECT_EQ(leaves.LateCalls(), 0);
    center->UnregisterListener(&stays);
}

TEST_F(AlarmTest, GuardsArmLoggedInDevicesOnceAndFollowLoginAndLogout)
{
    CAlarmMgr* alarms = CAlarmMgr::Instance();
    CHandle<CDevice> lobby = Lobby();
    CorlinkSim_ResetCallCounts();
    CHandle<CDeviceGuard> guard = alarms->OnGuard(lobby);
    ASSERT_FALSE(guard.Empty());
    StateRecorder<CDeviceGuard> states(guard.CurrentLink().get());
    EXPECT_EQ(GuardRows(), 1u);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_SetupAlarmChan_V30"), 1u);
    EXPECT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 1);
    EXPECT_EQ(alarms->OnGuard(lobby), guard);
    EXPECT_EQ(GuardRows(), 1u);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_SetupAlarmChan_V30"), 1u);
    EXPECT_TRUE(alarms->IsOnGuard(lobby));
    EXPECT_EQ(alarms->FindGuard(lobby), guard);

    // The channel closes while the login is still there, and opens again.
    int loginsAtClose = -1;
    struct CloseWatch : CObserver {
        CDeviceGuard* guard;
        int* logins;
        void Update() override
        {
            if (guard->GetState() == GuardStates::STATE_DISARMED)
                *logins = CorlinkSim_LoginCount("dvr");
        }
    } watch;
    watch.guard = guard.CurrentLink().get();
    watch.logins = &loginsAtClose;
    watch.RegisterWith(guard.CurrentLink().get());
    lobby->Logout();
    EXPECT_EQ(loginsAtClose, 1);
    EXPECT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 0);
    ASSERT_TRUE(lobby->Login());
    EXPECT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 1);
    watch.UnregisterAll();
    EXPECT_EQ(states.States(), (std::vector<int> { 2, 1 }));
    states.UnregisterAll();

    // Disarmed: the handle held elsewhere is empty and throws.
    alarms->DelGuard(lobby);
    EXPECT_TRUE(guard.Empty());
    EXPECT_THROW(guard->OnGuard(), CHandleException);
    EXPECT_EQ(GuardRows(), 0u);
    EXPECT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 0);
    alarms->DelGuard(lobby);
}

TEST_F(AlarmTest, OfflineDevicesArmAtLoginAndARestartArmsTheStoredRows)
{
    CAlarmMgr* alarms = CAlarmMgr::Instance();
    CHandle<CDevice> lobby = Lobby(false);
    CHandle<CDeviceGuard> guard = alarms->OnGuard(lobby);
    EXPECT_EQ(guard->GetAlarmHandle(), -1);
    EXPECT_EQ(GuardRows(), 1u);
    ASSERT_TRUE(lobby->Login());
    EXPECT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 1);
    lobby->Logout();

    // As at the next start: the guards go, the rows stay.
    alarms->UninitAlarmMgr();
    EXPECT_FALSE(alarms->IsOnGuard(lobby));
    EXPECT_TRUE(guard.Empty());
    EXPECT_EQ(GuardRows(), 1u);
    alarms->InitAlarmMgr();
    EXPECT_TRUE(alarms->IsOnGuard(lobby));
    ASSERT_TRUE(lobby->Login());
    EXPECT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 1);
}

TEST_F(AlarmTest, ARefusedChannelReachesTheErrorCallback)
{
    CHandle<CDevice> lobby = Lobby();
    std::vector<std::string> reports;
    CAlarmMgr::Instance()->SetGuardErrorMsgCallBack(
        [](const std::string& text, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(text); },
        &reports);
    ASSERT_TRUE(CorlinkSim_RefuseAlarmChannel("dvr", 29));
    CHandle<CDeviceGuard> guard = CAlarmMgr::Instance()->OnGuard(lobby);
    EXPECT_EQ(guard->GetAlarmHandle(), -1);
    EXPECT_EQ(reports, (std::vector<std::string> { "Failed to setup alarm, device name: Lobby DVR, error code: 29." }));

    // A format of the wrong shape never reads the name as a format.
    char saved[500];
    memcpy(saved, g_struStrResource.szDeviceGuardFailed, sizeof(saved));
    strcpy(g_struStrResource.szDeviceGuardFailed, "%s %s %n");
    EXPECT_FALSE(guard->OnGuard());
    memcpy(g_struStrResource.szDeviceGuardFailed, saved, sizeof(saved));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], reports[0]);

    CorlinkSim_RefuseAlarmChannel("dvr", 0);
    EXPECT_TRUE(guard->OnGuard());
    // A dead login fails at the SDK, not in the client.
    EXPECT_EQ(CORLINK_SetupAlarmChan_V30(12345), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 47u);
}

// The demo world: the DVR stored, its first camera imported and its arming
// row kept; the modules' alarm start arms it, the motion of its camera goes
// into the alarm log once while it lasts and finishes about 10 s after.
TEST_F(AlarmTest, TheDemoRecordersMotionIsLoggedOnceAndFinishes)
{
    m_world.reset();
    m_world = std::make_unique<SimWorld>();
    CPasswordHash::SetLimits(0, 0);
    CUserMgr* users = CSingleton<CUserMgr>::Instance();
    users->InitUserMgr();
    ASSERT_NE(users->RegisterSuperAdmin("root", "Root-Pass-1"), nullptr);
    CLocalLogMgr* logs = CSingleton<CLocalLogMgr>::Instance();
    ASSERT_TRUE(logs->InitLocalLogMgr());
    CHandle<CDevice> dvr =
        m_devices->CreateDeviceByIP("Lobby DVR", "127.0.0.2", 8000, "admin", "Demo12345", "");
    ASSERT_TRUE(dvr->Login());
    CHandle<CGroup> hall = m_groups->CreateGroup("Hall");
    hall->CreateStream(dvr->GetChannel(0), static_cast<unsigned long>(-1));
    tagAlarmGuardData row;
    row.DeviceLSH = dvr->m_struDevice.LSH;
    CAlarmGuardDataProcess::InsertInto(row);

    CAlarmAppLog appLog;
    CAlarmMgr::Instance()->RegisterListener(&appLog);
    Recorder recorder(CAlarmListener::s_uNPOS, dvr->GetChannel(0)->m_struChannel.LSH);
    CAlarmMgr::Instance()->RegisterListener(&recorder);
    Recorder all;
    CAlarmMgr::Instance()->RegisterListener(&all);
    CAlarmMgr::Instance()->InitAlarmMgr();
    ASSERT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 1);
    auto* factory = dynamic_cast<CAlarmFactoryV30*>(CAlarmMgr::Instance()->GetFactory());
    ASSERT_NE(factory, nullptr);
    // The modules stop on every way out, so no thread outlives the listeners.
    struct Stop {
        CLocalLogMgr* logs;
        CUserMgr* users;
        ~Stop()
        {
            CAlarmMgr::Instance()->UninitAlarmMgr();
            logs->UninitLocalLogMgr();
            users->UninitUserMgr();
            CPasswordHash::ResetLimits();
        }
    } stop { logs, users };

    // Twenty seconds of motion, one message a second of the centre's time;
    // the clock moves only once the message has reached the centre, as it
    // would if the factory kept up with a real device.
    CorlinkSim_Alarm motion;
    motion.type = 3;
    motion.channels = { 1 };
    for (int second = 0; second < 20; ++second) {
        ASSERT_EQ(CorlinkSim_AlarmBurst("dvr", motion, 1), 1);
        CorlinkSim_FlushAlarms();
        ASSERT_TRUE(WaitFor([&] { return factory->IsIdle(); }));
        AdvanceTick(1000);
    }
    ASSERT_TRUE(WaitFor([&] { return recorder.Raised().size() == 1u; }));
    // The last message may still be in the factory's queue: let it land.
    ASSERT_EQ(CorlinkSim_AlarmBurst("dvr", motion, 1), 1);
    CorlinkSim_FlushAlarms();
    // A disk alarm behind it shows that the last repeat went through.
    CorlinkSim_Alarm disk;
    disk.type = 1;
    disk.disks = { 1 };
    ASSERT_EQ(CorlinkSim_AlarmBurst("dvr", disk, 1), 1);
    ASSERT_TRUE(WaitFor([&] { return all.Raised().size() == 2u; }));
    // Eight seconds on nothing can have ended; at eleven it has.
    for (int step = 0; step < 16; ++step)
        AdvanceTick(500);
    EXPECT_EQ(recorder.Finished(), 0);
    AdvanceTick(3000);
    EXPECT_TRUE(WaitFor([&] { return recorder.Finished() == 1; }));
    EXPECT_EQ(recorder.Raised().size(), 1u);
    CAlarmMgr::Instance()->UnregisterListener(&appLog);
    CAlarmMgr::Instance()->UnregisterListener(&recorder);
    CAlarmMgr::Instance()->UnregisterListener(&all);
    logs->UninitLocalLogMgr();
    EXPECT_EQ(ScalarSQL(DBPath(), "SELECT count(*) || ':' || LogType || ':' || Details FROM TLog_Alarm WHERE LogType = 3"),
              "1:3:Lobby DVR " + std::string(dvr->GetChannel(0)->m_struChannel.Name));
}

TEST_F(AlarmTest, TheFactoryIsIdleOnlyOnceEveryQueuedMessageIsThroughTheCentreInOrder)
{
    CHandle<CDevice> lobby = Lobby();
    // Holds the centre's delivery of the first raise until the test lets go.
    struct Holding : CAlarmListener {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        bool released = false;
        std::vector<std::string> raised;
        ~Holding() override { CSingleton<CAlarmCenter>::Instance()->UnregisterListener(this); }
        void Receive(const CAlarmInfo* info) override
        {
            std::unique_lock<std::mutex> lock(mutex);
            raised.push_back(info->GetDetail());
            held = true;
            changed.notify_all();
            changed.wait(lock, [this] { return released; });
        }
    } holding;
    CSingleton<CAlarmCenter>::Instance()->RegisterListener(&holding);
    CAlarmFactoryV30 factory;
    factory.ProductAlarms();
    struct Stop {
        CAlarmFactoryV30& factory;
        Holding& holding;
        ~Stop()
        {
            {
                std::lock_guard<std::mutex> lock(holding.mutex);
                holding.released = true;
            }
            holding.changed.notify_all();
            factory.StopAlarms();
        }
    } stop { factory, holding };

    CORLINK_ALARMER alarmer {};
    memcpy(alarmer.serialNumber, "ZV-T-DVR", 8);
    const auto send = [&](uint32_t input) {
        CORLINK_ALARMINFO_V30 sensor {};
        sensor.alarmType = AlarmType::Semaphore;
        sensor.alarmInput = input;
        return factory.CreateAlarm(CORLINK_COMMAND_ALARM_V30, &alarmer, reinterpret_cast<const char*>(&sensor),
                                   sizeof(sensor));
    };
    ASSERT_TRUE(send(0));
    {
        std::unique_lock<std::mutex> lock(holding.mutex);
        ASSERT_TRUE(holding.changed.wait_for(lock, std::chrono::seconds(5), [&] { return holding.held; }));
    }
    // Taken off the queue, not through the centre yet; and one queued behind.
    EXPECT_FALSE(factory.IsIdle());
    ASSERT_TRUE(send(1));
    EXPECT_FALSE(factory.IsIdle());
    {
        std::lock_guard<std::mutex> lock(holding.mutex);
        holding.released = true;
    }
    holding.changed.notify_all();
    ASSERT_TRUE(WaitFor([&] { return factory.IsIdle(); }));
    std::lock_guard<std::mutex> lock(holding.mutex);
    EXPECT_EQ(holding.raised, (std::vector<std::string> { "Lobby DVR  A1", "Lobby DVR  A2" }));
}

namespace {

// What the listeners heard, in order: a raise or a finish of a record.
struct Notice {
    bool raised;
    const CAlarmInfo* record;
    bool operator==(const Notice& other) const { return raised == other.raised && record == other.record; }
};

class NoticeRecorder : public CAlarmListener {
public:
    void Receive(const CAlarmInfo* info) override { notices.push_back({ true, info }); }
    void ReceiveFinishAlarm(const CAlarmInfo* info) override { notices.push_back({ false, info }); }
    std::vector<Notice> notices;
};

// The folding rule as a plain walk over the active alarms in refresh order:
// the first alarm equal in source, type, device, channel and detail is
// refreshed and moved to the end; none equal, the record is raised.
class WalkCenter {
public:
    void Process(const AlarmInfoList& records, uint32_t second)
    {
        for (const AlarmInfoPtr& record : records) {
            auto equal = std::find_if(m_active.begin(), m_active.end(), [&](const Active& active) {
                const CAlarmInfo& a = *active.record;
                return a.GetSource() == record->GetSource() && a.GetAlarmType() == record->GetAlarmType()
                    && a.GetDeviceLSH() == record->GetDeviceLSH() && a.GetChannelLSH() == record->GetChannelLSH()
                    && a.GetDetail() == record->GetDetail();
            });
            if (equal != m_active.end()) {
                Active refreshed { equal->record, second };
                m_active.erase(equal);
                m_active.push_back(refreshed);
                continue;
            }
            m_active.push_back({ record, second });
            notices.push_back({ true, record.get() });
        }
    }
    void Expire(uint32_t second)
    {
        while (!m_active.empty() && second - m_active.front().stamp >= 10)
            FinishOldest();
    }
    void Clear()
    {
        while (!m_active.empty())
            FinishOldest();
    }
    size_t ActiveCount() const { return m_active.size(); }

    std::vector<Notice> notices;

private:
    struct Active {
        AlarmInfoPtr record;
        uint32_t stamp;
    };
    void FinishOldest()
    {
        notices.push_back({ false, m_active.front().record.get() });
        m_active.pop_front();
    }
    std::list<Active> m_active;
};

}  // namespace

TEST_F(AlarmTest, TheKeyedLookupFoldsRandomBurstsExactlyAsTheWalk)
{
    CHandle<CDevice> lobby = Lobby();
    const unsigned int lobbyKey = lobby->m_struDevice.LSH;
    const unsigned int camera = lobby->GetChannel(0)->m_struChannel.LSH;
    CTimeLimits::Set(CTimeLimits::ALARM_CENTER_PASS, 0);
    NoticeRecorder heard;
    SteppedCenter center;
    center.RegisterListener(&heard);
    WalkCenter walk;

    // A small world of keys, so that repeats are frequent: two sources, two
    // owners, whole-device and camera alarms of several types, three details.
    std::mt19937 random(73);
    auto pick = [&](int count) { return int(random() % uint32_t(count)); };
    const std::string details[] = { "A", "B", "Lobby DVR cam" };
    auto record = [&]() -> AlarmInfoPtr {
        const auto source = CAlarmInfo::Source(pick(2));
        const std::string& detail = details[pick(3)];
        switch (pick(4)) {
        case 0:
            return Shared(CHDDFullAlarmInfo::Construct(source, lobbyKey + unsigned(pick(2)), detail));
        case 1:
            return Shared(CIllegalAccessAlarmInfo::Construct(source, lobbyKey + unsigned(pick(2)), detail));
        case 2:
            return Shared(CMotionDetectionAlarmInfo::Construct(source, lobbyKey, camera, detail));
        default:
            // A sensor without a camera has no channel.
            return Shared(CSemaphoreAlarmInfo::Construct(source, lobbyKey, pick(2) ? camera : CAlarmInfo::s_uNPOS,
                                                         detail));
        }
    };
    // Whole seconds only: both clocks then agree on every stamp difference.
    uint32_t second = g_tick / 1000;
    auto advance = [&](uint32_t seconds) {
        AdvanceTick(seconds * 1000);
        second += seconds;
    };

    for (int burst = 0; burst < 1000; ++burst) {
        const int steps = 5 + pick(40);
        for (int step = 0; step < steps; ++step) {
            AlarmInfoList message;
            for (int i = pick(4); i > 0; --i)
                message.push_back(record());
            center.ProcessAlarm(message);
            walk.Process(message, second);
            const int what = pick(10);
            if (what < 3) {
                advance(uint32_t(1 + pick(6)));
                center.Run();
                walk.Expire(second);
            } else if (what == 3 && pick(8) == 0) {
                center.ClearAlarms();
                walk.Clear();
            }
        }
        ASSERT_EQ(center.ActiveCount(), walk.ActiveCount()) << "burst " << burst;
        // A burst ends in ageing or, now and then, in a clear.
        if (pick(2)) {
            advance(12);
            center.Run();
            walk.Expire(second);
        } else {
            center.ClearAlarms();
            walk.Clear();
        }
        ASSERT_EQ(center.ActiveCount(), 0u) << "burst " << burst;
        ASSERT_EQ(heard.notices.size(), walk.notices.size()) << "burst " << burst;
        ASSERT_TRUE(heard.notices == walk.notices) << "burst " << burst;
        heard.notices.clear();
        walk.notices.clear();
    }
    center.UnregisterListener(&heard);
}
