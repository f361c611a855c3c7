// The LAN search stand-in on the demo world, and the device SDK's user
// password call.
#include "SimFixture.h"

#include <vydr/Vydr.h>
#include <corlink/CorlinkUsers.h>
#include <vydr/VydrSim.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// What the callback heard, copied in the callback as a client must.
struct Heard {
    // Guards records, nulls and lastPointer, which the callback writes while the test thread
    // reads. The two in-flight counts are atomic and are read without it.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<VYDR_DEVICE_INFO> records;
    int nulls = 0;
    std::atomic<int> inFlight { 0 };
    std::atomic<int> maxInFlight { 0 };
    // The address passed to the latest call, kept to look at the library's own memory later; the
    // contents to test are the copies in records.
    const VYDR_DEVICE_INFO* lastPointer = nullptr;

    static void Callback(const VYDR_DEVICE_INFO* info, void* user)
    {
        auto* self = static_cast<Heard*>(user);
        // The value includes this call, so calls that come strictly one after another each see 1,
        // and a call that starts inside another sees 2.
        const int now = ++self->inFlight;
        if (now > self->maxInFlight)
            self->maxInFlight = now;
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            if (info)
                self->records.push_back(*info);
            else
                ++self->nulls;
            self->lastPointer = info;
        }
        // Lowered only after the record is stored, so a waiter may already have its record while
        // this is still 1. Zero can be expected once VYDR_Stop has returned, not before.
        --self->inFlight;
        self->changed.notify_all();
    }

    // Waits for a total since the start, not for new arrivals: after three records, WaitFor(4)
    // waits for one more. Null reports go to nulls and do not help to reach the count. Gives false
    // after ten seconds.
    bool WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return records.size() >= count; });
    }
    // Returns a copy, so a test can walk through it without the lock while the callback goes on
    // adding.
    std::vector<VYDR_DEVICE_INFO> Records()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return records;
    }
};

// Reads a fixed-size field that may be filled to its last byte with no NUL. strnlen stops at the
// field's end, so a full 48-byte serial gives 48 characters and no byte of the next field.
std::string Text(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}
// A macro because sizeof has to see the array member itself; inside a function the field would be
// a plain pointer and its size lost.
#define TEXT(record, field) Text((record).field, sizeof((record).field))

class VydrSimTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // The interval and a planned start failure are set through free functions rather than held
        // by the fixture, hence a reset on both sides of a test.
        VydrSim_Reset();
    }
    void TearDown() override
    {
        VydrSim_Reset();
        SimTest::TearDown();
    }
    // The records of one round of the world's reports, by serial.
    static std::map<std::string, VYDR_DEVICE_INFO> BySerial(const std::vector<VYDR_DEVICE_INFO>& records)
    {
        std::map<std::string, VYDR_DEVICE_INFO> found;
        // emplace keeps the first record of a serial and drops later ones, so the size of the map
        // counts different devices, not reports.
        for (const auto& record : records)
            found.emplace(TEXT(record, szSerial), record);
        return found;
    }
    // Builds a change request from zeroed memory. The echo bytes are passed in as given, so a test
    // can return the ones the device reported or spoil one of them.
    static VYDR_NET_PARAM Param(const char* address, const char* mask, uint16_t port, uint8_t echo1, uint8_t echo2)
    {
        VYDR_NET_PARAM param {};
        strncpy(param.szIpv4, address, sizeof param.szIpv4);
        strncpy(param.szMask, mask, sizeof param.szMask);
        param.uPort = port;
        param.byEcho1 = echo1;
        param.byEcho2 = echo2;
        return param;
    }

    // One device of the demo world under its two keys: a network change finds it by MAC, a
    // password restore by serial.
    static constexpr const char* kFreshMac = "02:5a:56:00:00:07";
    static constexpr const char* kFreshSerial = "ZV-IPC0100-2026A0007";
};

TEST_F(VydrSimTest, ReportsEveryDiscoverableDeviceAtStartThenOnlyNewcomersDeparturesAndReturns)
{
    Heard heard;
    ASSERT_EQ(VYDR_Start_V30(&Heard::Callback, 1, &heard), 1);
    ASSERT_TRUE(heard.WaitFor(3));
    auto first = BySerial(heard.Records());
    ASSERT_EQ(first.size(), 3u);
    // Points into the test's own map of copies, so it stays good while later reports come in.
    const VYDR_DEVICE_INFO& fresh = first.at(kFreshSerial);
    EXPECT_EQ(fresh.iResult, VYDR_DEVICE_PRESENT);
    EXPECT_EQ(TEXT(fresh, szMac), kFreshMac);
    EXPECT_EQ(TEXT(fresh, szIpv4), "127.0.0.6");
    EXPECT_EQ(TEXT(fresh, szMask), "255.255.255.0");
    EXPECT_EQ(TEXT(fresh, szGateway), "127.0.0.254");
    EXPECT_EQ(TEXT(fresh, szIpv6), "fe80::5a:56ff:fe00:7");
    EXPECT_EQ(TEXT(fresh, szIpv6Gateway), "fe80::1");
    EXPECT_EQ(TEXT(fresh, szStartTime), "2026-12-16 18:05:33");
    EXPECT_EQ(TEXT(fresh, szSoftVersion), "V5.5.0 build 261201");
    EXPECT_EQ(TEXT(fresh, szSecondVersion), "V7.3");
    EXPECT_EQ(TEXT(fresh, szTypeText), "IPC-D140");
    EXPECT_EQ(fresh.uType, 9u);
    EXPECT_EQ(fresh.iPort, 8000);

    // A second start is refused while one runs.
    Heard other;
    EXPECT_EQ(VYDR_Start_V30(&Heard::Callback, 1, &other), 0);

    // Later rounds, asked for or by interval, leave the devices still there
    // unreported (a listing client would show them twice), so the first
    // report after the start is the newcomer's.
    VYDR_SendInquiry();
    const char* const newcomer = R"(<device id="late" name="Late camera" type="9" profile="ipc" serial="ZV-LATE"
        address="127.0.0.9" port="8000" password="x" analog="1"><discover mac="02:5a:56:00:00:09"/></device>)";
    std::string error;
    ASSERT_TRUE(CorlinkSim_AddDevice(newcomer, &error)) << error;
    VYDR_SendInquiry();
    // The total is 3 from the start plus the newcomer, then 5 with the departure and 6 with the
    // return. Waiting after each step matters: removed and added again without a wait, the device
    // could be back before a round noticed that it was gone.
    ASSERT_TRUE(heard.WaitFor(4));
    ASSERT_TRUE(CorlinkSim_RemoveDevice("late"));
    // From here on no inquiry is sent, so the departure and the return have to be found by the
    // interval's own rounds.
    VydrSim_SetInterval(20);
    ASSERT_TRUE(heard.WaitFor(5));
    ASSERT_TRUE(CorlinkSim_AddDevice(newcomer, &error)) << error;
    ASSERT_TRUE(heard.WaitFor(6));
    const std::vector<VYDR_DEVICE_INFO> later = heard.Records();
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"ZV-LATE", VYDR_DEVICE_PRESENT}, {"ZV-LATE", VYDR_DEVICE_GONE}, {"ZV-LATE", VYDR_DEVICE_PRESENT_AGAIN}};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Indexes 0 to 2 are the start's records, so later[3] is the arrival, later[4] the
        // departure and later[5] the return.
        EXPECT_EQ(TEXT(later[3 + i], szSerial), expected[i].first) << i;
        EXPECT_EQ(later[3 + i].iResult, expected[i].second) << i;
    }
    EXPECT_EQ(TEXT(later[4], szIpv4), "127.0.0.9") << "the last record heard goes with the departure";
    EXPECT_EQ(heard.nulls, 0);
    EXPECT_EQ(heard.maxInFlight.load(), 1);

    // The record is the library's: it is overwritten once the call returns.
    EXPECT_NE(heard.lastPointer, nullptr);
    VYDR_Stop();
    EXPECT_NE(std::memcmp(heard.lastPointer->szSerial, "ZV-", 3), 0);
    // The refused second start must not have gained a share of the running search's reports.
    EXPECT_TRUE(other.Records().empty());
}

TEST_F(VydrSimTest, StopReturnsWithNoCallbackInFlightAndAFailedStartReportsNothing)
{
    VydrSim_FailNextStart();
    Heard refused;
    EXPECT_EQ(VYDR_Start_V30(&Heard::Callback, 1, &refused), 0);
    EXPECT_FALSE(VydrSim_IsRunning());
    // With no search running there is nobody to deliver to, and the sender learns that from the
    // result.
    EXPECT_FALSE(VydrSim_Send(VydrSim_Report()));

    for (int round = 0; round < 20; ++round) {
        // Each round has its own recorder, which is destroyed soon after the stop. A callback
        // still running by then would write into a dead object, so the stop has to wait for it.
        Heard heard;
        ASSERT_EQ(VYDR_Start_V30(&Heard::Callback, 1, &heard), 1);
        VydrSim_SetInterval(1);
        // Inquiries on top of the shortest interval used here keep rounds coming, so the stop has
        // a good chance of meeting one in progress.
        for (int i = 0; i < 5; ++i)
            VYDR_SendInquiry();
        VYDR_Stop();
        EXPECT_EQ(heard.inFlight.load(), 0);
        const size_t after = heard.Records().size();
        // Nothing more arrives once the stop has returned.
        EXPECT_EQ(heard.Records().size(), after);
        EXPECT_FALSE(VydrSim_IsRunning());
    }
    // The twenty later starts must not bring the refused callback back to life.
    EXPECT_TRUE(refused.Records().empty());
}

TEST_F(VydrSimTest, QueuedReportsArriveInOrderAsRecordsOrNull)
{
    Heard heard;
    ASSERT_EQ(VYDR_Start_V30(&Heard::Callback, 1, &heard), 1);
    // Lets the start's three records in first, so the queued ones land at the known positions 3
    // and 4.
    ASSERT_TRUE(heard.WaitFor(3));
    VydrSim_Report report;
    report.serial = std::string(48, 'S');
    report.address = "192.168.1.20";
    report.type = 0x62A1;
    report.result = VYDR_DEVICE_CHANGED;
    ASSERT_TRUE(VydrSim_Send(report));
    ASSERT_TRUE(VydrSim_SendNull());
    // Exactly the size of a record with every byte set, so no text field in it holds a NUL.
    std::vector<uint8_t> raw(sizeof(VYDR_DEVICE_INFO), 'x');
    ASSERT_TRUE(VydrSim_SendRaw(raw));
    // The exact count needs the queue to be delivered first: 3 from the start, the report and the
    // raw record make 5, while the null is counted in nulls.
    ASSERT_TRUE(VydrSim_Flush());
    auto records = heard.Records();
    ASSERT_EQ(records.size(), 5u);
    // Built with an explicit length, as reading the full field up to a NUL would run past its end.
    EXPECT_EQ(std::string(records[3].szSerial, 48), std::string(48, 'S'));  // full, no NUL
    EXPECT_EQ(records[3].iResult, VYDR_DEVICE_CHANGED);
    EXPECT_EQ(records[3].uType, 0x62A1u);
    EXPECT_EQ(heard.nulls, 1);
    EXPECT_EQ(records[4].szHeader[0], 'x');
    VYDR_Stop();
}

TEST_F(VydrSimTest, ANetworkChangeMovesTheDeviceAndReportsItChanged)
{
    Heard heard;
    ASSERT_EQ(VYDR_Start_V30(&Heard::Callback, 1, &heard), 1);
    ASSERT_TRUE(heard.WaitFor(3));
    // Taken by value, because the map is a temporary that is gone at the end of this line.
    const VYDR_DEVICE_INFO fresh = BySerial(heard.Records()).at(kFreshSerial);

    // Every wrong input gives 0 and changes nothing.
    const struct {
        // The rows spoil one input each of a common request: the port row asks for 1999 where the
        // others ask for 8100, and the echo row sends 2 where the others send 1. A refusal can so
        // be put down to the input that the row names.
        const char* what;
        const char* mac;
        const char* password;
        VYDR_NET_PARAM param;
    } refused[] = {
        {"unknown MAC", "02:00:00:00:00:00", "418305", Param("127.0.0.66", "255.255.255.0", 8100, 0x5a, 1)},
        {"wrong password", kFreshMac, "418306", Param("127.0.0.66", "255.255.255.0", 8100, 0x5a, 1)},
        {"echo byte", kFreshMac, "418305", Param("127.0.0.66", "255.255.255.0", 8100, 0x5a, 2)},
        {"mask", kFreshMac, "418305", Param("127.0.0.66", "255.255.255.254", 8100, 0x5a, 1)},
        {"address", kFreshMac, "418305", Param("127.0.0.666", "255.255.255.0", 8100, 0x5a, 1)},
        {"port", kFreshMac, "418305", Param("127.0.0.66", "255.255.255.0", 1999, 0x5a, 1)},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(VYDR_ModifyDeviceNetParam(c.mac, c.password, &c.param), 0) << c.what;
    }
    // Ties the literals in the table to the device's own report: 0x5a and 1 are its echo bytes, so
    // the other rows do not fail because of them.
    EXPECT_EQ(fresh.byEcho1, 0x5a);
    EXPECT_EQ(fresh.byEcho2, 0x01);
    EXPECT_EQ(VYDR_ModifyDeviceNetParam(kFreshMac, "418305", nullptr), 0);
    // The device still answers at its first address, so none of the refused calls has moved it.
    EXPECT_GE(Login("127.0.0.6", 8000, nullptr, "418305"), 0);

    // The accepted request returns the echo bytes from the report and changes address, mask and
    // port together.
    VYDR_NET_PARAM param = Param("127.0.0.66", "255.255.0.0", 8100, fresh.byEcho1, fresh.byEcho2);
    ASSERT_EQ(VYDR_ModifyDeviceNetParam(kFreshMac, "418305", &param), 1);
    EXPECT_EQ(VydrSim_LastNetParam().size(), sizeof(VYDR_NET_PARAM));
    // A real move shows at both ends: the old address stops answering and the new one takes the
    // same password.
    EXPECT_LT(Login("127.0.0.6", 8000, nullptr, "418305"), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 7u);
    EXPECT_GE(Login("127.0.0.66", 8100, nullptr, "418305"), 0);
    // The report of the change arrives through the callback, so it has to be delivered before
    // back() can be taken as that report.
    ASSERT_TRUE(VydrSim_Flush());
    const VYDR_DEVICE_INFO changed = heard.Records().back();
    EXPECT_EQ(changed.iResult, VYDR_DEVICE_CHANGED);
    EXPECT_EQ(TEXT(changed, szIpv4), "127.0.0.66");
    EXPECT_EQ(TEXT(changed, szMask), "255.255.0.0");
    EXPECT_EQ(changed.iPort, 8100);
    VYDR_Stop();
}

TEST_F(VydrSimTest, TheRestoreCodeBringsTheFactoryPasswordBack)
{
    int32_t user = Login("127.0.0.6", 8000, nullptr, "418305");
    ASSERT_GE(user, 0);
    CORLINK_SINGLE_USER who {};
    // The record carries its own size, and the call refuses a wrong one; the next test covers that
    // case.
    who.size = sizeof who;
    strcpy(who.userName, "admin");
    CORLINK_SINGLE_PASSWORD secret {};
    secret.size = sizeof secret;
    // strcpy would write a seventeenth byte, the NUL, past the end of the field.
    memcpy(secret.password, "Sixteen-Chars-Pw", 16);  // fills the field, no NUL
    ASSERT_EQ(CORLINK_SetSingleUserPWD(user, &who, &secret), 1);
    EXPECT_LT(Login("127.0.0.6", 8000, nullptr, "418305"), 0);
    EXPECT_GE(Login("127.0.0.6", 8000, nullptr, "Sixteen-Chars-Pw"), 0);

    EXPECT_EQ(VYDR_ResetDefaultPasswd(kFreshSerial, "wrong"), 0);
    EXPECT_EQ(VYDR_ResetDefaultPasswd(kFreshSerial, ""), 0);
    EXPECT_EQ(VYDR_ResetDefaultPasswd("ZV-UNKNOWN", "ZV-RESTORE-0007"), 0);
    // A device without a code cannot be restored.
    EXPECT_EQ(VYDR_ResetDefaultPasswd("ZV-ENC0200-2026A0002", ""), 0);
    // The refused restores have left the changed password in force.
    EXPECT_GE(Login("127.0.0.6", 8000, nullptr, "Sixteen-Chars-Pw"), 0);
    // The restore takes only a serial and a code and needs no login. Afterwards the first password
    // works again and the changed one does not.
    ASSERT_EQ(VYDR_ResetDefaultPasswd(kFreshSerial, "ZV-RESTORE-0007"), 1);
    EXPECT_GE(Login("127.0.0.6", 8000, nullptr, "418305"), 0);
    EXPECT_LT(Login("127.0.0.6", 8000, nullptr, "Sixteen-Chars-Pw"), 0);
}

TEST_F(VydrSimTest, TheUserPasswordCallRefusesBadRecordsAndAChosenError)
{
    int32_t user = Login("127.0.0.6", 8000, nullptr, "418305");
    ASSERT_GE(user, 0);
    // who and secret form a request with nothing wrong in it. The table's rows work on copies, so
    // the last call can use the pair unchanged.
    CORLINK_SINGLE_USER who {};
    who.size = sizeof who;
    strcpy(who.userName, "admin");
    CORLINK_SINGLE_PASSWORD secret {};
    secret.size = sizeof secret;
    strcpy(secret.password, "New-Pass-1");
    const struct {
        // Names the row in a failure message, which is needed because several rows share the error
        // 17.
        const char* what;
        int32_t user;
        uint32_t userSize, passwordSize;
        const char* name;
        const char* password;
        uint32_t error;
    } refused[] = {
        {"no login", 99, 40, 32, "admin", "New-Pass-1", 47},
        {"user size", user, 36, 32, "admin", "New-Pass-1", 17},
        {"password size", user, 40, 36, "admin", "New-Pass-1", 17},
        {"unknown user", user, 40, 32, "guest", "New-Pass-1", 17},
        {"empty password", user, 40, 32, "admin", "", 17},
    };
    for (const auto& c : refused) {
        CORLINK_SINGLE_USER u = who;
        u.size = c.userSize;
        memset(u.userName, 0, sizeof u.userName);
        strcpy(u.userName, c.name);
        CORLINK_SINGLE_PASSWORD p = secret;
        p.size = c.passwordSize;
        // strcpy writes only as far as the new text's NUL, so a shorter password would leave the
        // tail of the copied one behind it.
        memset(p.password, 0, sizeof p.password);
        strcpy(p.password, c.password);
        EXPECT_EQ(CORLINK_SetSingleUserPWD(c.user, &u, &p), 0) << c.what;
        EXPECT_EQ(CORLINK_GetLastError(), c.error) << c.what;
    }
    // The request that follows is a good one, so the 401 comes from the failure planned here and
    // not from a check of the record.
    ASSERT_TRUE(CorlinkSim_FailCall("fresh", "CORLINK_SetSingleUserPWD", 401));
    EXPECT_EQ(CORLINK_SetSingleUserPWD(user, &who, &secret), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 401u);
    EXPECT_STREQ(CORLINK_GetErrorMsg(401), "Not enough permissions.");
    // The first password still logs in, so no refused call has stored the new one.
    EXPECT_GE(Login("127.0.0.6", 8000, nullptr, "418305"), 0);
}

}  // namespace

// Devices with hostile texts (10,000-byte names, MAC and times, control
// characters, bad UTF-8) are reported with every text cut to its field,
// and do not disturb the others.
TEST_F(VydrSimTest, HostileTextsOfADeviceAreCutToTheirFields)
{
    const std::string huge(10000, 'S');
    // The length is given in bytes: 3 letters, 2 control bytes, the 4 of the escape sequence and
    // the 0x7f make 10.
    const std::string control = std::string("ctl\x01\x07\x1b[2J\x7f", 10);
    const std::string badUtf8 = "\xff\xfe\xc3(\xe2\x82\xf0\x9f\x98";
    std::string device = "<device id=\"hostile\" name=\"" + std::string(10000, 'N') + "\" serial=\"" + huge
        + "\" address=\"127.0.0.90\" password=\"pw\" analog=\"1\"><discover mac=\"" + std::string(10000, 'M')
        + "\" activated=\"yes\" typeText=\"" + badUtf8 + "\" softVersion=\"" + control + "\" startTime=\"" + huge
        + "\"/></device>";
    // A serial beyond what a device can have is the world file's fault.
    std::string error;
    ASSERT_FALSE(CorlinkSim_AddDevice(device, &error));
    EXPECT_NE(error.find("'serial'"), std::string::npos) << error;
    const std::string serial(48, 'S');
    // The long text occurs twice, as serial and as start time. find returns the first, which is
    // the serial, so the start time keeps its 10,000 characters.
    device.replace(device.find(huge), huge.size(), serial);
    ASSERT_TRUE(CorlinkSim_AddDevice(device, &error)) << error.substr(0, 200);

    Heard heard;
    ASSERT_EQ(VYDR_Start_V30(&Heard::Callback, 1, &heard), 1);
    // The demo world's three devices and this one.
    ASSERT_TRUE(heard.WaitFor(4));
    VYDR_Stop();
    bool seen = false;
    for (const VYDR_DEVICE_INFO& record : heard.Records()) {
        // The record is picked by address, because its serial is one of the texts under test.
        if (TEXT(record, szIpv4) != "127.0.0.90")
            continue;
        seen = true;
        // A text may fill its field (the record says so); it never runs on.
        EXPECT_EQ(TEXT(record, szSerial), serial);
        // Compared with as many M as arrived, so the field's size need not be known here. An empty
        // text would pass this too, which the next check rules out.
        EXPECT_EQ(TEXT(record, szMac), std::string(TEXT(record, szMac).size(), 'M'));
        EXPECT_FALSE(TEXT(record, szMac).empty());
        EXPECT_EQ(TEXT(record, szStartTime), huge.substr(0, TEXT(record, szStartTime).size()));
        EXPECT_EQ(TEXT(record, szTypeText), badUtf8);
        // control holds no NUL, so find gives npos and substr yields the whole text: the control
        // characters are expected to arrive unchanged.
        EXPECT_EQ(TEXT(record, szSoftVersion), control.substr(0, control.find('\0')));
    }
    // Without this the loop could skip every record and the test would pass with nothing checked.
    EXPECT_TRUE(seen);
    EXPECT_EQ(BySerial(heard.Records()).count(kFreshSerial), 1u);
}
