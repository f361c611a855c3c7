/*
 * Checks how a CDevice logs in to and out of a simulated recorder and what it leaves in memory, in
 * its row and in the simulator afterwards. Two tables drive the broad cases, one for registration
 * modes that succeed and one for refusals with their error codes; the other tests cover repeated
 * logins, dropped connections, edits of the connection data, clock, firmware and threads. State
 * numbers show the course of events: 4 and 1 for a first login, 2 and 3 for a logout, with 2 alone
 * when the device was offline. Call counts are reset just before the step they are to judge.
 */
#include "DeviceFixture.h"

#include <atomic>
#include <thread>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// One way of registering a device: what the row holds before the login, and the serial, address
// and port that the login has to leave behind.
struct ModeCase {
    const char* label;
    int loginType;
    const char* address;
    uint16_t port;
    const char* server;      // modes 2 and 3
    const char* registered;  // modes 2 and 3
    const char* simId;
    const char* serial;
    // Differs from address in the server modes, where the row starts with an empty address and the
    // server supplies it.
    const char* addressAfter;
    uint16_t portAfter;
};

// The server modes start at port 8000 and end at the device's own port, 8010 for byserial and 8020
// for byname, which shows that the server's answer replaces the stored value. The domain case
// keeps the name in the row, and the device ID case keeps the serial number as its address.
const ModeCase kModes[] = {
    { "ip", LoginType::IP_ADDRESS, "127.0.0.2", 8000, "", "", "dvr", "ZV-T-DVR", "127.0.0.2", 8000 },
    { "domain", LoginType::COMMON_DOMAIN, "dvr.zelvio.sim", 8000, "", "", "dvr", "ZV-T-DVR", "dvr.zelvio.sim",
      8000 },
    // Known to the server by serial only: the first question answers.
    { "server by serial", LoginType::PRIVATE_DOMAIN, "", 8000, "127.0.0.60", "ZV-T-SERIAL", "byserial",
      "ZV-T-SERIAL", "127.0.0.5", 8010 },
    // Known by name only, and the server itself is named: the second question answers.
    { "server by name", LoginType::PRIVATE_DOMAIN_EX, "", 8000, "ipserver.zelvio.sim", "branch", "byname",
      "ZV-T-NAME", "127.0.0.7", 8020 },
    { "device id", LoginType::DEVICE_ID, "ZV-T-KIOSK", 8000, "", "", "kiosk", "ZV-T-KIOSK", "ZV-T-KIOSK", 8000 },
};

}  // namespace

TEST_F(DeviceTest, LogsInAndOutInEveryRegistrationMode)
{
    for (const ModeCase& mode : kModes) {
        SCOPED_TRACE(mode.label);
        // Empty tables keep the row of the previous mode out of the way and make this a first
        // login, the one that creates channels.
        CDeviceDataProcess::DeleteAll();
        CChannelDataProcess::DeleteAll();
        tagDeviceData row;
        CopyText(row.Name, mode.label);
        CopyText(row.Address, mode.address);
        CopyText(row.UserName, "admin");
        CopyText(row.UserPwd, "Secret-1");
        row.Port = mode.port;
        row.LoginType = mode.loginType;
        CopyText(row.IPServerAddr, mode.server);
        CopyText(row.IDForLoginIPServer, mode.registered);
        CDeviceDataProcess::InsertInto(row);

        CDevice device(row);
        StateRecorder<CDevice> states(&device);
        ASSERT_TRUE(device.Login()) << std::hex << device.GetLastErrorCode();
        EXPECT_TRUE(device.m_bOnline);
        EXPECT_GE(device.m_lUserID, 0);
        EXPECT_EQ(CorlinkSim_LoginCount(mode.simId), 1);
        // The first login makes the channels.
        EXPECT_EQ(states.States(), std::vector<int>({ 4, 1 }));

        // What the device answered is in memory and in the row.
        tagDeviceData stored = ReadRow(row.LSH);
        EXPECT_STREQ(device.m_struDevice.Identifier, mode.serial);
        EXPECT_STREQ(stored.Identifier, mode.serial);
        EXPECT_STREQ(device.m_struDevice.Address, mode.addressAfter);
        EXPECT_EQ(device.m_struDevice.Port, mode.portAfter);
        EXPECT_EQ(stored.Port, mode.portAfter);
        EXPECT_STREQ(stored.UserPwd, "Secret-1");
        if (mode.loginType == LoginType::DEVICE_ID) {
            EXPECT_EQ(device.m_strLoginAddress, "ZV-T-KIOSK");
            EXPECT_EQ(device.m_struDevice.RtspPort, 554);
            // The local port is given out at run time, so it can be checked only for not being 0.
            EXPECT_NE(device.m_struDevice.RtspLocalPort, 0);
            EXPECT_EQ(device.m_struDevice.TunnelInfo.RemotePort, 8000u);
            // One tunnel for the command port and one for RTSP.
            EXPECT_EQ(CorlinkSim_OpenTunnelCount(), 2);
        } else {
            // Domain names are resolved for the login address while the row keeps the name; in the
            // other modes both are the same. The std::string wrapper makes this a comparison of
            // text and not of pointers.
            EXPECT_EQ(device.m_strLoginAddress, mode.addressAfter == std::string("dvr.zelvio.sim")
                                                    ? std::string("127.0.0.2")
                                                    : std::string(mode.addressAfter));
        }

        device.Logout();
        EXPECT_FALSE(device.m_bOnline);
        EXPECT_EQ(device.m_lUserID, -1);
        EXPECT_EQ(CorlinkSim_LoginCount(mode.simId), 0);
        EXPECT_EQ(CorlinkSim_OpenTunnelCount(), 0);
        EXPECT_EQ(device.m_struDevice.TunnelInfo.RemotePort, 0u);
        EXPECT_EQ(device.m_struDevice.RtspTunnelInfo.RemotePort, 0u);
        EXPECT_EQ(states.States(), std::vector<int>({ 4, 1, 2, 3 }));

        // Logging out an offline device only announces it.
        states.Clear();
        CorlinkSim_ResetCallCounts();
        device.Logout();
        EXPECT_EQ(states.States(), std::vector<int>({ 2 }));
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Logout_V30"), 0u);
    }
}

namespace {

struct RefusalCase {
    const char* label;
    int loginType;
    const char* address;
    const char* server;
    const char* registered;
    const char* password;
    // Another stored device already has this serial.
    const char* foreignSerial;
    // The sim device whose next login fails with this number (0: none).
    const char* failId;
    uint32_t failNumber;
    // SUB_OWN goes with refusals the program decides on itself, SUB_DEVICE_SDK with numbers passed
    // on from the SDK or, as -1, with a tunnel that did not come up.
    CErrorMgr::ErrorMgrSubModule sub;
    uint32_t code;
    // Whether the SDK was asked to log in at all.
    bool sdkLogin;
};

// The cases differ in how far the login gets. Name, server and tunnel failures end before the SDK
// login; a wrong password fails in it; the foreign serial and the device that is not an encoder
// are noticed after it succeeded, so there the login has to be taken back.
const RefusalCase kRefusals[] = {
    { "unresolvable name", LoginType::COMMON_DOMAIN, "nowhere.zelvio.sim", "", "", "Secret-1", "", "", 0,
      CErrorMgr::SUB_OWN, 0x10102, false },
    { "unresolvable server", LoginType::PRIVATE_DOMAIN, "", "nowhere.zelvio.sim", "branch", "Secret-1", "", "", 0,
      CErrorMgr::SUB_OWN, 0x10102, false },
    { "unknown at the server", LoginType::PRIVATE_DOMAIN, "", "127.0.0.60", "nobody", "Secret-1", "", "", 0,
      CErrorMgr::SUB_DEVICE_SDK, 29, false },
    { "wrong password", LoginType::IP_ADDRESS, "127.0.0.2", "", "", "wrong", "", "", 0, CErrorMgr::SUB_DEVICE_SDK, 1,
      true },
    { "foreign serial", LoginType::IP_ADDRESS, "127.0.0.2", "", "", "Secret-1", "ZV-T-DVR", "", 0, CErrorMgr::SUB_OWN,
      0x1010b, true },
    { "not an encoder", LoginType::IP_ADDRESS, "127.0.0.8", "", "", "Secret-1", "", "", 0, CErrorMgr::SUB_OWN,
      0x1010a, true },
    { "tunnel without local port", LoginType::DEVICE_ID, "ZV-T-NOPORT", "", "", "Secret-1", "", "", 0,
      CErrorMgr::SUB_DEVICE_SDK, uint32_t(-1), false },
    { "no tunnel at all", LoginType::DEVICE_ID, "ZV-T-UNKNOWN", "", "", "Secret-1", "", "", 0,
      CErrorMgr::SUB_DEVICE_SDK, uint32_t(-1), false },
    { "login through the tunnel fails", LoginType::DEVICE_ID, "ZV-T-KIOSK", "", "", "Secret-1", "", "kiosk", 7,
      CErrorMgr::SUB_DEVICE_SDK, 7, true },
    { "no such mode", 4, "127.0.0.2", "", "", "Secret-1", "", "", 0, CErrorMgr::SUB_DEVICE_SDK, 0, false },
};

}  // namespace

TEST_F(DeviceTest, RefusedLoginsLeaveTheirCodeAndNothingBehind)
{
    for (const RefusalCase& refusal : kRefusals) {
        SCOPED_TRACE(refusal.label);
        CDeviceDataProcess::DeleteAll();
        // A serial may belong to one stored device, so a second row carrying the recorder's serial
        // makes this login fail although address and password are right.
        if (*refusal.foreignSerial) {
            tagDeviceData other = StoredDevice("other", LoginType::IP_ADDRESS, "127.0.0.99");
            CopyText(other.Identifier, refusal.foreignSerial);
            CDeviceDataProcess::Update(other);
        }
        tagDeviceData row;
        CopyText(row.Name, refusal.label);
        CopyText(row.Address, refusal.address);
        CopyText(row.UserName, "admin");
        CopyText(row.UserPwd, refusal.password);
        row.LoginType = refusal.loginType;
        CopyText(row.IPServerAddr, refusal.server);
        CopyText(row.IDForLoginIPServer, refusal.registered);
        CDeviceDataProcess::InsertInto(row);
        if (*refusal.failId) {
            ASSERT_TRUE(CorlinkSim_FailNextLogin(refusal.failId, refusal.failNumber));
        }

        CDevice device(row);
        StateRecorder<CDevice> states(&device);
        CorlinkSim_ResetCallCounts();
        EXPECT_FALSE(device.Login());
        if (refusal.loginType == 4) {
            // The SDK's last error of whatever call came before.
            EXPECT_EQ(CErrorMgr::ModuleCodeOf(device.GetLastErrorCode()),
                      CErrorMgr::CreateModuleCode(CErrorMgr::MAIN_INFO_MGR, refusal.sub));
        } else {
            EXPECT_EQ(device.GetLastErrorCode(), Code(refusal.sub, refusal.code))
                << std::hex << device.GetLastErrorCode();
        }
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Login_V30") != 0, refusal.sdkLogin);
        EXPECT_FALSE(device.m_bOnline);
        EXPECT_EQ(device.m_lUserID, -1);
        EXPECT_TRUE(states.States().empty());
        // No login, no tunnel and no row change survive a refusal.
        for (const char* id : { "dvr", "decoder", "kiosk", "noport" })
            EXPECT_EQ(CorlinkSim_LoginCount(id), 0) << id;
        EXPECT_EQ(CorlinkSim_OpenTunnelCount(), 0);
        EXPECT_EQ(device.m_struDevice.TunnelInfo.RemotePort, 0u);
        EXPECT_EQ(device.m_struDevice.RtspTunnelInfo.RemotePort, 0u);
        tagDeviceData stored = ReadRow(row.LSH);
        EXPECT_STREQ(stored.Identifier, "");
        EXPECT_EQ(stored.DVRType, -1);
        EXPECT_EQ(stored.RealChanNum, 0u);
        EXPECT_EQ(StoredChannelCount(row.LSH), 0u);
    }
}

TEST_F(DeviceTest, LoggingInAgainWhileOnlineAsksNobody)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    ASSERT_TRUE(device.Login());
    const int32_t userId = device.m_lUserID;
    StateRecorder<CDevice> states(&device);
    CorlinkSim_ResetCallCounts();

    EXPECT_TRUE(device.Login());
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Login_V30"), 0u);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_GetDVRConfig"), 0u);
    EXPECT_EQ(device.m_lUserID, userId);
    EXPECT_TRUE(states.States().empty());
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), 1);
}

TEST_F(DeviceTest, LogoutForgetsTheCameraParametersAPageGave)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    ASSERT_TRUE(device.Login());
    device.m_cameraPara = CameraPara("<CAMERAPARA><ChannelList><ChannelEntry><ChannelNumber>2</ChannelNumber>"
                                     "<BrightnessLevel><Min>0</Min><Max>100</Max></BrightnessLevel>"
                                     "</ChannelEntry></ChannelList></CAMERAPARA>");
    // Confirms that the text was parsed; otherwise the checks after the logout would pass without
    // proving anything.
    ASSERT_TRUE(device.m_cameraPara.valid);
    ASSERT_EQ(device.m_cameraPara.ChannelList.size(), 1u);

    device.Logout();
    EXPECT_FALSE(device.m_cameraPara.valid);
    EXPECT_TRUE(device.m_cameraPara.ChannelList.empty());
}

TEST_F(DeviceTest, DroppedConnectionReachesTheExceptionCallbackOnAnSdkThread)
{
    // Written by the SDK's thread and read by the test, hence the atomics. The caller's id is
    // taken here, on the test's thread, and compared with the callback's. The starting user id of
    // -2 matches neither a session nor the -1 for none.
    struct Seen {
        std::atomic<uint32_t> type { 0 };
        std::atomic<int32_t> userId { -2 };
        std::atomic<bool> otherThread { false };
        std::thread::id caller = std::this_thread::get_id();
    } seen;
    // Without captures the lambda converts to a plain function pointer, so the struct has to
    // travel through the user argument.
    auto callback = [](uint32_t type, int32_t userId, int32_t, void* user) {
        Seen& s = *static_cast<Seen*>(user);
        s.otherThread = std::this_thread::get_id() != s.caller;
        s.userId = userId;
        // Stored last: the test waits for a type other than 0 and then reads the other two fields,
        // which must be in place by then.
        s.type = type;
    };
    ASSERT_EQ(CORLINK_SetExceptionCallBack_V30(0, nullptr, callback, &seen), 1);

    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    ASSERT_TRUE(device.Login());
    StateRecorder<CDevice> states(&device);
    ASSERT_EQ(CorlinkSim_DropConnections("dvr"), 1);
    ASSERT_TRUE(WaitFor([&] { return seen.type.load() != 0; }));
    EXPECT_EQ(seen.type.load(), uint32_t(CORLINK_EXCEPTION_CONNECTION));
    EXPECT_EQ(seen.userId.load(), device.m_lUserID.load());
    EXPECT_TRUE(seen.otherThread.load());

    // The broken connection alone changes nothing; whoever hears of it logs
    // the device out (from another thread), and it can log in again.
    EXPECT_TRUE(device.m_bOnline);
    std::thread logout([&] { device.Logout(); });
    logout.join();
    EXPECT_EQ(states.States(), std::vector<int>({ 2, 3 }));
    std::vector<CHandle<CChannel>> enabled;
    device.GetEnableChannels(enabled);
    EXPECT_TRUE(enabled.empty());
    EXPECT_TRUE(device.Login());
    device.GetEnableChannels(enabled);
    EXPECT_FALSE(enabled.empty());
    // The callback was given a pointer to seen, a local of this test, so it is removed before seen
    // goes out of scope.
    CORLINK_SetExceptionCallBack_V30(0, nullptr, nullptr, nullptr);
}

TEST_F(DeviceTest, ConnectionDataChangesOnlyWhereTheModeAllows)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    StoredDevice("taken", LoginType::IP_ADDRESS, "127.0.0.3", 9000);
    CDevice device(row);
    ASSERT_TRUE(device.Login());
    EXPECT_FALSE(device.ModifyInIPMode("lobby 2", "127.0.0.4", 8000, "admin", "pw", ""));
    EXPECT_STREQ(ReadRow(row.LSH).Name, "lobby");
    // The resolution-server mode does not ask for a logout first.
    EXPECT_TRUE(device.ModifyInPrivateDomainMode("lobby 2", "admin", "Secret-1", "127.0.0.60", 80, "ZV-T-DVR",
                                                 LoginType::PRIVATE_DOMAIN, ""));
    tagDeviceData stored = ReadRow(row.LSH);
    EXPECT_EQ(stored.LoginType, LoginType::PRIVATE_DOMAIN);
    // The address is emptied in this mode, since the server supplies it at the login.
    EXPECT_STREQ(stored.Address, "");
    EXPECT_STREQ(stored.IDForLoginIPServer, "ZV-T-DVR");
    device.Logout();

    EXPECT_FALSE(device.ModifyInIPMode("taken", "127.0.0.4", 8000, "admin", "pw", ""));      // name in use
    EXPECT_FALSE(device.ModifyInIPMode("lobby 3", "127.0.0.3", 9000, "admin", "pw", ""));    // address in use
    EXPECT_FALSE(device.ModifyInIPMode("lobby 3", "127.0.0.4", 8000, "", "pw", ""));         // no user
    // This method takes its mode as an argument and accepts the resolution-server kind; IP_ADDRESS
    // is turned down.
    EXPECT_FALSE(device.ModifyInPrivateDomainMode("lobby 3", "admin", "pw", "127.0.0.60", 80, "x",
                                                  LoginType::IP_ADDRESS, ""));
    ASSERT_TRUE(device.ModifyInDeviceIDMode("kiosk", "ZV-T-KIOSK", 8000, "admin", "Secret-1", ""));
    stored = ReadRow(row.LSH);
    EXPECT_EQ(stored.LoginType, LoginType::DEVICE_ID);
    EXPECT_STREQ(stored.IPServerAddr, "");
    EXPECT_TRUE(device.Login()) << std::hex << device.GetLastErrorCode();
    device.Logout();

    // The new password is stored without being tried; the login after it is what fails, with the
    // SDK's number 1.
    EXPECT_TRUE(device.ModifyPassword("wrong"));
    EXPECT_STREQ(ReadRow(row.LSH).UserPwd, "wrong");
    EXPECT_FALSE(device.Login());
    EXPECT_EQ(device.GetLastErrorCode(), Code(CErrorMgr::SUB_DEVICE_SDK, 1));
}

TEST_F(DeviceTest, ClockAndFirmwareNeedALogin)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    EXPECT_FALSE(device.CheckTime());
    EXPECT_EQ(device.GetLastErrorCode(), 0u);
    EXPECT_FALSE(device.IsNeedUpdate());

    // Puts the recorder's clock far from the present, so that the difference of under 5 seconds
    // below can come only from CheckTime setting it.
    ASSERT_TRUE(CorlinkSim_SetClock("dvr", 86400));
    ASSERT_TRUE(device.Login());
    EXPECT_TRUE(device.CheckTime());
    time_t clock = 0;
    ASSERT_TRUE(CorlinkSim_GetClock("dvr", &clock));
    EXPECT_LT(std::llabs(static_cast<long long>(clock - time(nullptr))), 5);

    StateRecorder<CDevice> states(&device);
    EXPECT_FALSE(device.IsNeedUpdate());
    EXPECT_FALSE(device.Upgrade());
    // IsNeedUpdate and Upgrade each announce 9 when there is no newer firmware, so the two calls
    // give two entries.
    EXPECT_EQ(states.States(), std::vector<int>({ 9, 9 }));

    // CheckTime writes the clock, so denying that one command is enough to make it fail with the
    // recorder's number 2.
    ASSERT_TRUE(CorlinkSim_SetRightsError("dvr", CORLINK_SET_TIMECFG, 2));
    EXPECT_FALSE(device.CheckTime());
    EXPECT_EQ(device.GetLastErrorCode(), Code(CErrorMgr::SUB_DEVICE_SDK, 2));
}

TEST_F(DeviceTest, UpgradeAsksForTheAvailableFirmware)
{
    tagDeviceData row = StoredDevice("branch", LoginType::IP_ADDRESS, "127.0.0.5", 8010);
    CDevice device(row);
    ASSERT_TRUE(device.Login());
    StateRecorder<CDevice> states(&device);
    // Before the first question nothing is known, so OffersUpdate answers false even though
    // firmware is waiting.
    EXPECT_FALSE(device.OffersUpdate());
    EXPECT_TRUE(device.IsNeedUpdate());
    // Kept for a list that shows the device after the answer.
    EXPECT_TRUE(device.OffersUpdate());
    EXPECT_TRUE(device.Upgrade());
    EXPECT_FALSE(device.OffersUpdate());
    // 8 reports that an update is available, 10 that the upgrade was accepted.
    EXPECT_EQ(states.States(), std::vector<int>({ 8, 10 }));
    // The device took the firmware and restarts; back, it offers no update.
    EXPECT_EQ(CorlinkSim_RebootCount("byserial"), 1);
    // The session is closed before the restart ends; without this logout the next Login would
    // return early as still online.
    device.Logout();
    ASSERT_TRUE(CorlinkSim_EndReboot("byserial"));
    ASSERT_TRUE(device.Login());
    states.Clear();
    EXPECT_FALSE(device.IsNeedUpdate());
    EXPECT_FALSE(device.Upgrade());
    EXPECT_EQ(states.States(), std::vector<int>({ 9, 9 }));

    // A failing read answers false and tells nobody.
    states.Clear();
    // The failure has to differ from a plain no: both return false, but the absence of an update
    // is announced with 9 and a failed read with nothing.
    ASSERT_TRUE(CorlinkSim_SetRightsError("byserial", CORLINK_GET_DEVICECFG_V40, 2));
    EXPECT_FALSE(device.IsNeedUpdate());
    EXPECT_TRUE(states.States().empty());
}

namespace {

// Reads the device from inside its notifications, as the models do.
class ReadingObserver : public CObserver {
public:
    explicit ReadingObserver(CDevice* device) : m_device(device) { RegisterWith(device); }
    // Calling back into the device here would hang if it notified while holding a lock that these
    // reads need, so this observer also covers that deadlock.
    void Update() override
    {
        std::vector<CHandle<CChannel>> channels;
        m_device->GetEnableChannels(channels);
        int state = m_device->GetState();
        if (state == CDevice::STATE_LOGIN)
            ++logins;
        else if (state == CDevice::STATE_LOGOUT)
            ++logouts;
    }
    std::atomic<int> logins { 0 };
    std::atomic<int> logouts { 0 };

private:
    CDevice* m_device;
};

}  // namespace

TEST_F(DeviceTest, LoginsLogoutsAndRefreshesFromManyThreadsStayConsistent)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    auto device = std::make_unique<CDevice>(row);
    ReadingObserver observer(device.get());
    ASSERT_TRUE(device->Login());  // makes the channels
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    // Four threads take 15 steps each, and (i + t) % 3 gives every thread 5 logouts, 5 logins and
    // 5 refreshes. The offset t staggers them: thread 0 begins with a logout, thread 1 with a
    // login, thread 2 with a refresh.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 15; ++i) {
                if ((i + t) % 3 == 0) {
                    device->Logout();
                } else if ((i + t) % 3 == 1) {
                    if (!device->Login())
                        ++failures;
                } else {
                    // The result is ignored, since another thread may have logged the device out,
                    // which makes a refresh answer false.
                    device->RefreshDevice();
                    std::vector<CHandle<CChannel>> channels;
                    device->GetAllChannels(channels);
                    // Logouts keep the channels, so the list has to hold 7 at every moment, online
                    // or not.
                    if (channels.size() != 7)
                        ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    // After the threads have joined there is at most one session, and m_bOnline has to agree with
    // the simulator on it.
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), device->m_bOnline ? 1 : 0);
    // Every login that happened was followed by a logout, the last one by
    // the destructor's.
    device.reset();
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), 0);
    EXPECT_GT(observer.logins.load(), 0);
    // An offline Logout announces itself too, so the two counts match only if the counted logout
    // state is kept for real logouts.
    EXPECT_EQ(observer.logins.load(), observer.logouts.load());
}
