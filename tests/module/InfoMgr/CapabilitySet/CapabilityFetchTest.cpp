/*
 * Runs the capability fetches of CCapabilityApp against a simulated device and checks the requests
 * sent, the buffer sizes tried, the fallbacks, the error codes and the failure lines. FetchWorld
 * loads the device with documents, logs in and supplies the user id, from which Ops builds a table
 * of operations that several tests walk through. The simulator records each ability call, so a
 * test clears that record just before the calls it wants to count. Written collects log and debug
 * output while it lives and has to be stopped before its results are read. Failures and buffer
 * needs set on the simulator stay in force until they are set back, so loops undo them before the
 * next operation.
 */
#include "InfoMgr/CapabilitySet/CapabilityApp.h"
#include "Log/LogService.h"

#include "SimWorld.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Zelvio;

namespace {

// The id, address, port and password are repeated in FetchWorld, which sets documents and logs in
// with them, so both places have to change together.
const char* kWorld = R"(<world domain="zelvio.sim">
  <device id="rec" type="186" profile="dvr" serial="ZV-FETCH-REC" address="127.0.0.2" port="8000"
          password="fixture-pw" analog="4" ip="4" firstIpChannel="33" alarmIn="4" alarmOut="2" disks="2"/>
</world>)";

std::string Fixture(const char* name)
{
    return ZelvioTest::ReadFile(std::string(ZELVIO_FIXTURE_DIR) + "/capability/" + name);
}

// Gives the user id that the fetches take; the tests treat a negative value as a failed login. The
// device information is filled in and then dropped.
int32_t Login(const char* address, uint16_t port, const char* password)
{
    CORLINK_DEVICEINFO_V30 info {};
    return CORLINK_Login_V30(address, port, "admin", password, &info);
}

// One operation with its inputs, filling a record kept across calls.
struct Op {
    const char* name;
    uint32_t ability;
    uint32_t fallback;  // asked after a refusal, 0 for none
    const char* request;  // null: none
    // Also the step by which the buffer grows where a test follows the growth: 8192, 16384, 24576
    // for ability 1.
    uint32_t firstSize;
    // Returns what the fetch returned and hands out the record's valid flag separately, since a
    // fetch can succeed with a record that found nothing of its kind.
    std::function<bool(uint32_t& error, bool& valid)> fetch;
    const char* debug;  // the failure texts, %d for the user id and the code
    // Kept apart from the debug text because the prefixes can differ: the camera operation has
    // [ov] in the debug output and [ovt] in the log.
    const char* log;
};

// Hides the record type so that operations with different records fit into one table. The lambda
// shares ownership of the record, so it outlives this function, and copies of the resulting
// function use the same one. A second fetch therefore starts with the data of the first, which
// lets a test see whether a failed fetch clears it.
template <typename Record, typename Call> std::function<bool(uint32_t&, bool&)> Into(Call call)
{
    auto record = std::make_shared<Record>();
    return [record, call](uint32_t& error, bool& valid) {
        const bool done = call(*record, error);
        // Copied after a failed call as well, so the caller sees the state in which the failure
        // left the record.
        valid = record->valid;
        return done;
    };
}

// Works by joining adjacent string literals, so both arguments have to be literals. The two %d
// stay in the text until Format fills them, user id first and code second.
#define FAILURE(prefix, name) prefix "failure to CCapabilityApp::" name ", userID = [%d], error code = [%d]"

// Each call makes new records, so two tables share no results. The request text of a row has to
// match the arguments in its lambda: channels 1, 2 and 33 become "1,2,33", and for camera and
// alarm an empty channel list becomes 0xff.
std::vector<Op> Ops(int32_t user)
{
    using App = CCapabilityApp;
    // The lambdas capture this by value because they run after the function has returned.
    const int32_t u = user;
    return {
        { "basic", 1, 0, nullptr, 8192,
          Into<BasicCapability>([u](BasicCapability& r, uint32_t& e) { return App::GetBasicCapability(r, e, u); }),
          FAILURE("[ovt]", "GetBasicCapability"), FAILURE("[ovt]", "GetBasicCapability") },
        { "network", 2, 0, nullptr, 8192,
          Into<NetworkSetting>([u](NetworkSetting& r, uint32_t& e) { return App::GetNetworkSetting(r, e, u); }),
          FAILURE("[ovt]", "GetNetworkSetting"), FAILURE("[ovt]", "GetNetworkSetting") },
        { "compression", 3, 0, nullptr, 3145728,
          Into<AudioVideoCompressInfo>(
              [u](AudioVideoCompressInfo& r, uint32_t& e) { return App::GetAudioVideoCompressInfo(r, e, u); }),
          FAILURE("[ovt]", "GetAudioVideoCompressInfo"), FAILURE("[ovt]", "GetAudioVideoCompressInfo") },
        { "current compression", 4, 0,
          "<CurrentCompressInfo><ChannelNumber>2</ChannelNumber><VideoEncodeType>1</VideoEncodeType>"
          "<VideoResolution>-19</VideoResolution></CurrentCompressInfo>",
          3145728,
          Into<CurrentCompressInfo>([u](CurrentCompressInfo& r, uint32_t& e) {
              // The arguments 2, 1 and -19 appear in the request in this order, the negative one
              // with its sign.
              return App::GetCurrentCompressInfo(r, 2, 1, -19, e, u);
          }),
          FAILURE("[ovt]", "GetCurrentCompressInfo"), FAILURE("[ovt]", "GetCurrentCompressInfo") },
        { "camera", 9, 5, "<CAMERAPARA><ChannelNumber>1,2,33</ChannelNumber></CAMERAPARA>", 16384,
          Into<CameraPara>([u](CameraPara& r, uint32_t& e) { return App::GetCameraParam(r, e, u, { 1, 2, 33 }); }),
          FAILURE("[ov]", "GetCameraParam"), FAILURE("[ovt]", "GetCameraParam") },
        { "camera, every channel", 9, 5, "<CAMERAPARA><ChannelNumber>0xff</ChannelNumber></CAMERAPARA>", 16384,
          Into<CameraPara>([u](CameraPara& r, uint32_t& e) { return App::GetCameraParam(r, e, u, {}); }),
          FAILURE("[ov]", "GetCameraParam"), FAILURE("[ovt]", "GetCameraParam") },
        { "RAID", 7, 0, nullptr, 8192,
          Into<RAID>([u](RAID& r, uint32_t& e) { return App::GetDeviceRAIDParam(r, e, u); }),
          FAILURE("[ovt]", "GetRAIDParam"), FAILURE("[ovt]", "GetRAIDParam") },
        { "compression, three lists", 8, 3,
          "<AudioVideoCompressInfo><AudioChannelNumber>1</AudioChannelNumber><VoiceTalkChannelNumber>1"
          "</VoiceTalkChannelNumber><VideoChannelNumber>1,2</VideoChannelNumber></AudioVideoCompressInfo>",
          3145728,
          Into<AudioVideoCompressInfo>([u](AudioVideoCompressInfo& r, uint32_t& e) {
              // Each list that is not empty gets its own element; the third one, { 1, 2 }, becomes
              // VideoChannelNumber.
              return App::GetAudioVideoCompressInfo(r, { 1 }, { 1 }, { 1, 2 }, e, u);
          }),
          FAILURE("[ovt]", "GetAudioVideoCompressInfo"), FAILURE("[ovt]", "GetAudioVideoCompressInfo") },
        { "compression, video list only", 8, 3,
          "<AudioVideoCompressInfo><VideoChannelNumber>33</VideoChannelNumber></AudioVideoCompressInfo>", 3145728,
          Into<AudioVideoCompressInfo>([u](AudioVideoCompressInfo& r, uint32_t& e) {
              // An empty list leaves its element out altogether; it does not turn into 0xff as it
              // does for camera and alarm.
              return App::GetAudioVideoCompressInfo(r, {}, {}, { 33 }, e, u);
          }),
          FAILURE("[ovt]", "GetAudioVideoCompressInfo"), FAILURE("[ovt]", "GetAudioVideoCompressInfo") },
        { "compression, no lists", 8, 3, "<AudioVideoCompressInfo></AudioVideoCompressInfo>", 3145728,
          Into<AudioVideoCompressInfo>([u](AudioVideoCompressInfo& r, uint32_t& e) {
              // With three empty lists the outer element is still sent, so the device gets a
              // request without channels and not a null one.
              return App::GetAudioVideoCompressInfo(r, {}, {}, {}, e, u);
          }),
          FAILURE("[ovt]", "GetAudioVideoCompressInfo"), FAILURE("[ovt]", "GetAudioVideoCompressInfo") },
        { "alarm", 10, 0, "<AlarmAbility version=\"2.0\"><channelID>1,2</channelID></AlarmAbility>", 1024,
          Into<AlarmAbility>([u](AlarmAbility& r, uint32_t& e) { return App::GetAlarmAbility(r, e, u, { 1, 2 }); }),
          FAILURE("[ov]", "GetAlarmAbility"), FAILURE("[ov]", "GetAlarmAbility") },
        { "alarm, every channel", 10, 0, "<AlarmAbility version=\"2.0\"><channelID>0xff</channelID></AlarmAbility>",
          1024, Into<AlarmAbility>([u](AlarmAbility& r, uint32_t& e) { return App::GetAlarmAbility(r, e, u, {}); }),
          FAILURE("[ov]", "GetAlarmAbility"), FAILURE("[ov]", "GetAlarmAbility") },
        { "IP channel", 11, 0, "<DynChannelAbility version=\"2.0\"><channelNO>33</channelNO></DynChannelAbility>",
          1024,
          Into<DynChannelAbility>(
              [u](DynChannelAbility& r, uint32_t& e) { return App::GetDynChannelAbility(r, e, u, 33); }),
          FAILURE("[ov]", "GetDynChannelAbility"), FAILURE("[ov]", "GetDynChannelAbility") },
        { "network application", 13, 0, "<NetAppAbility version=\"2.0\"><NTP/></NetAppAbility>", 16384,
          Into<NetAppAbility>([u](NetAppAbility& r, uint32_t& e) { return App::GetNetAppAbility(r, e, u, "NTP"); }),
          FAILURE("[ovt]", "GetNetAppAbility"), FAILURE("[ovt]", "GetNetAppAbility") },
        { "video picture", 14, 0, "<VideoPicAbility version=\"2.0\"><channelNO>1</channelNO></VideoPicAbility>",
          1024,
          Into<VideoPicAbility>(
              [u](VideoPicAbility& r, uint32_t& e) { return App::GetVideoPicAbility(r, e, u, 1, ""); }),
          FAILURE("[ovt]", "GetVideoPicAbility"), FAILURE("[ovt]", "GetVideoPicAbility") },
        { "video picture, one element", 14, 0,
          "<VideoPicAbility version=\"2.0\"><channelNO>1</channelNO><OSD/></VideoPicAbility>", 1024,
          Into<VideoPicAbility>(
              [u](VideoPicAbility& r, uint32_t& e) { return App::GetVideoPicAbility(r, e, u, 1, "OSD"); }),
          FAILURE("[ovt]", "GetVideoPicAbility"), FAILURE("[ovt]", "GetVideoPicAbility") },
        { "snapshot", 15, 0,
          "<JpegCaptureAbility version=\"2.0\"><channelNO>1</channelNO><ManualCapture/></JpegCaptureAbility>", 1024,
          Into<JpegCaptureAbility>([u](JpegCaptureAbility& r, uint32_t& e) {
              // The name becomes an empty element behind the channel number. For video pictures,
              // an empty name leaves that element out.
              return App::GetJpegCaptureAbility(r, e, u, 1, "ManualCapture");
          }),
          FAILURE("[ovt]", "GetJpegCaptureAbility"), FAILURE("[ov]", "GetJpegCaptureAbility") },
    };
}

// What the operations wrote while it lived: the log's ERR lines (the text
// after the level) and the debug output.
class Written {
public:
    Written()
    {
        EnableTarget(LOG_FILE, m_dir.Dir().c_str(), 0, 0);
        AdjustLogLevel(INF);
        // The test library allows one stderr capture at a time, so two Written objects must not
        // overlap.
        testing::internal::CaptureStderr();
    }
    // A failed ASSERT leaves the test before its own Stop call. The capture and the log target
    // have to end even then, or the next Written could not start its capture.
    ~Written()
    {
        if (!m_stopped)
            Stop();
    }
    // Ends both captures and fills the results; until then Errors and Debug give empty lists. A
    // test calls it at most once, and the flag keeps the destructor from ending the capture a
    // second time.
    void Stop()
    {
        m_stopped = true;
        m_debug = testing::internal::GetCapturedStderr();
        // The target is switched off before its files are read, so that the log does not grow
        // during the reading.
        DisableTarget(LOG_FILE);
        // The directory is new for this object, so all files in it belong to this run. Their order
        // is not specified; the order of lines is certain only within one file.
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
            std::istringstream lines(ZelvioTest::ReadFile(entry.path()));
            std::string line;
            while (std::getline(lines, line)) {
                const size_t at = line.find("][ERR] ");
                if (at == std::string::npos)
                    continue;
                // The marker is 7 characters long, so at + 7 is the first character of the text
                // itself.
                std::string text = line.substr(at + 7);
                // getline removes the line feed only; a carriage return left at the end would make
                // the comparison with the expected text fail.
                if (!text.empty() && text.back() == '\r')
                    text.pop_back();
                m_errors.push_back(text);
            }
        }
    }
    const std::vector<std::string>& Errors() const { return m_errors; }
    // Debug lines about the fetches.
    std::vector<std::string> Debug() const
    {
        std::vector<std::string> found;
        std::istringstream lines(m_debug);
        std::string line;
        while (std::getline(lines, line)) {
            // Other output may reach stderr during the capture. Filtering on words that each
            // FAILURE text contains keeps it out of the exact comparisons.
            if (line.find("failure to CCapabilityApp::") != std::string::npos)
                found.push_back(line);
        }
        return found;
    }

private:
    // Members are destroyed after the destructor's body, so the directory is still there when Stop
    // reads the files from the destructor.
    ZelvioTest::TempDir m_dir;
    bool m_stopped = false;
    std::string m_debug;
    std::vector<std::string> m_errors;
};

// The text needs exactly two %d, as FAILURE provides, and the casts to int make the arguments
// match them. A result longer than 255 characters would be cut.
std::string Format(const char* text, int32_t user, uint32_t code)
{
    char line[256];
    snprintf(line, sizeof(line), text, int(user), int(code));
    return line;
}

// A device holding every fixture document.
class FetchWorld {
public:
    FetchWorld() : m_world(kWorld, false)
    {
        // Abilities 3 and 8 share a document, and so do 5 and 9, because the first of each pair is
        // the fallback for the second.
        const std::pair<uint32_t, const char*> documents[] = {
            { 1, "BasicCapability.xml" }, { 2, "NetworkSetting.xml" }, { 3, "AudioVideoCompressInfo.xml" },
            { 4, "CurrentCompressInfo.xml" }, { 5, "CameraPara.xml" }, { 7, "RAID.xml" },
            { 8, "AudioVideoCompressInfo.xml" }, { 9, "CameraPara.xml" }, { 10, "AlarmAbility.xml" },
            { 11, "DynChannelAbility.xml" }, { 13, "NetAppAbility.xml" }, { 14, "VideoPicAbility.xml" },
            { 15, "JpegCaptureAbility.xml" },
        };
        for (const auto& document : documents)
            CorlinkSim_SetAbilityDocument("rec", document.first, Fixture(document.second));
        m_user = Login("127.0.0.2", 8000, "fixture-pw");
        // Done last, so that a test starts with an empty record of ability calls.
        CorlinkSim_ClearCallLog();
    }
    int32_t User() const { return m_user; }

private:
    ZelvioTest::SimWorld m_world;
    int32_t m_user = -1;
};

}  // namespace

TEST(Capability, FetchGoldenRequests)
{
    FetchWorld world;
    ASSERT_GE(world.User(), 0);
    for (const Op& op : Ops(world.User())) {
        SCOPED_TRACE(op.name);
        CorlinkSim_ClearCallLog();
        // Both start with values that a successful fetch has to overwrite, so an output that was
        // not set shows up as a failure.
        uint32_t error = 99;
        bool valid = false;
        EXPECT_TRUE(op.fetch(error, valid));
        EXPECT_EQ(error, 0u);
        EXPECT_TRUE(valid);
        // Documents larger than the first buffer take more tries, each with
        // the same request.
        const std::vector<CorlinkSim_AbilityCall> log = CorlinkSim_AbilityLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0].size, op.firstSize);
        for (const CorlinkSim_AbilityCall& call : log) {
            // This also rules out a silent fallback: every recorded call has to use the
            // operation's first ability.
            EXPECT_EQ(call.ability, op.ability);
            // The flag is needed beside the text because a null request and an empty one would
            // both show "" as text.
            EXPECT_EQ(call.request, op.request != nullptr);
            EXPECT_EQ(call.text, op.request ? op.request : "");
        }
    }
}

TEST(Capability, FetchGrowsTheBufferAndTakesAnExactFitWhole)
{
    FetchWorld world;
    const int32_t user = world.User();
    CorlinkSim_SetAbilityBufferNeed("rec", 1, 20000);
    CorlinkSim_SetAbilityBufferNeed("rec", 9, 20000);
    BasicCapability basic;
    uint32_t error = 99;
    ASSERT_TRUE(CCapabilityApp::GetBasicCapability(basic, error, user));
    EXPECT_TRUE(basic.valid);
    EXPECT_EQ(basic.HardwareCapability.AlarmInPortNum, 16u);
    CameraPara camera;
    ASSERT_TRUE(CCapabilityApp::GetCameraParam(camera, error, user, { 1 }));
    EXPECT_TRUE(camera.valid);
    std::vector<std::pair<uint32_t, uint32_t>> asked;
    for (const CorlinkSim_AbilityCall& call : CorlinkSim_AbilityLog())
        asked.emplace_back(call.ability, call.size);
    // The buffer grows by adding the first size, not by doubling. With a need of 20000, ability 1
    // goes through 8192 and 16384 to 24576, while ability 9 starts at 16384 and is done at 32768.
    const std::vector<std::pair<uint32_t, uint32_t>> expected
        = { { 1, 8192 }, { 1, 16384 }, { 1, 24576 }, { 9, 16384 }, { 9, 32768 } };
    EXPECT_EQ(asked, expected);

    // A document of exactly the first buffer's size comes without a
    // terminator; the element at its very end is still read.
    std::string document = "<BasicCapability version=\"2.0\"><!--";
    const std::string tail = "--><SoftwareCapability><ZeroChanNumber>3</ZeroChanNumber></SoftwareCapability>"
                             "</BasicCapability>";
    // The filler inside the markup comment takes up what the start and the tail leave free: 8192 -
    // 35 - 96 = 8061 characters. It puts ZeroChanNumber close to the last byte, where losing the
    // end of the document would be noticed.
    document += std::string(8192 - document.size() - tail.size(), 'x') + tail;
    ASSERT_EQ(document.size(), 8192u);
    // Takes back the need of 20000 set above, which would lead to three tries where one is
    // expected below.
    CorlinkSim_SetAbilityBufferNeed("rec", 1, 0);
    CorlinkSim_SetAbilityDocument("rec", 1, document);
    CorlinkSim_ClearCallLog();
    ASSERT_TRUE(CCapabilityApp::GetBasicCapability(basic, error, user));
    EXPECT_TRUE(basic.valid);
    EXPECT_EQ(basic.SoftwareCapability.ZeroChanNumber, 3u);
    EXPECT_EQ(basic.HardwareCapability.AlarmInPortNum, 0u);  // nothing kept from before
    // One call means that a completely filled buffer is accepted and not taken for a document that
    // was cut off.
    EXPECT_EQ(CorlinkSim_AbilityLog().size(), 1u);

    // An answer with nothing of its kind still counts as answered.
    CorlinkSim_SetAbilityDocument("rec", 7, "<Other/>");
    RAID raid;
    // The return value and the error tell whether the device answered, valid tells whether the
    // answer held the expected element; a caller has to look at both.
    EXPECT_TRUE(CCapabilityApp::GetDeviceRAIDParam(raid, error, user));
    EXPECT_EQ(error, 0u);
    EXPECT_FALSE(raid.valid);
}

TEST(Capability, FetchFallsBackToTheDeviceWideDocuments)
{
    FetchWorld world;
    const int32_t user = world.User();
    CorlinkSim_FailAbility("rec", 9, 23);
    CorlinkSim_FailAbility("rec", 8, 23);
    // Channel 7 differs from the requested channel 1, which shows that the fallback's list is
    // taken over as it is and not filtered by the request.
    CorlinkSim_SetAbilityDocument("rec", 5,
        "<CAMERAPARA version=\"2.0\"><ChannelList><ChannelEntry><ChannelNumber>7</ChannelNumber>"
        "<BrightnessLevel><Min>0</Min><Max>100</Max></BrightnessLevel></ChannelEntry></ChannelList></CAMERAPARA>");
    Written written;
    CameraPara camera;
    uint32_t error = 99;
    ASSERT_TRUE(CCapabilityApp::GetCameraParam(camera, error, user, { 1 }));
    EXPECT_EQ(error, 0u);
    ASSERT_EQ(camera.ChannelList.size(), 1u);
    EXPECT_EQ(camera.ChannelList[0].ChannelNumber, 7u);
    AudioVideoCompressInfo compression;
    ASSERT_TRUE(CCapabilityApp::GetAudioVideoCompressInfo(compression, {}, {}, { 1 }, error, user));
    EXPECT_TRUE(compression.valid);
    written.Stop();
    // The text after << is evaluated only when the expectation fails, and then the list has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(written.Errors().empty()) << written.Errors().front();

    const std::vector<CorlinkSim_AbilityCall> log = CorlinkSim_AbilityLog();
    // Two calls for each fetch: the refused ability once, then its fallback once. A fallback that
    // succeeds ends the fetch, and the refused ability is not tried again with a larger buffer.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].ability, 9u);
    EXPECT_EQ(log[1].ability, 5u);
    EXPECT_FALSE(log[1].request);
    // The fallback starts with a first size of its own ability, 16384 bytes here and 3145728 for
    // ability 3 below.
    EXPECT_EQ(log[1].size, 16384u);
    EXPECT_EQ(log[2].ability, 8u);
    EXPECT_EQ(log[3].ability, 3u);
    EXPECT_FALSE(log[3].request);
    EXPECT_EQ(log[3].size, 3145728u);
}

TEST(Capability, FetchCameraParamGivesUpAfterEveryRound)
{
    FetchWorld world;
    const int32_t user = world.User();
    CameraPara camera;
    uint32_t error = 0;
    // Fills the record first; otherwise the empty channel list expected after the failure would
    // prove nothing.
    ASSERT_TRUE(CCapabilityApp::GetCameraParam(camera, error, user, { 1 }));
    ASSERT_TRUE(camera.valid);

    CorlinkSim_FailAbility("rec", 9, 23);
    // No size in the round can meet this need, since the largest is 16384 * 100 = 1638400 bytes,
    // so each try of the fallback asks for more.
    CorlinkSim_SetAbilityBufferNeed("rec", 5, UINT32_MAX);
    CorlinkSim_ClearCallLog();
    Written written;
    EXPECT_FALSE(CCapabilityApp::GetCameraParam(camera, error, user, { 1 }));
    written.Stop();
    // The code of the used-up fallback replaces the 23 with which ability 9 refused.
    EXPECT_EQ(error, 43u);
    EXPECT_FALSE(camera.valid);
    EXPECT_TRUE(camera.ChannelList.empty());

    // Each of the 100 sizes of ability 9 is followed by a full round of 100
    // tries of ability 5 that starts again at its first size.
    const std::vector<CorlinkSim_AbilityCall> log = CorlinkSim_AbilityLog();
    ASSERT_EQ(log.size(), 100u * (1 + 100));
    for (size_t round = 0; round < 100; ++round) {
        // A round takes up 101 entries, one for ability 9 and 100 for ability 5. Round 2, for
        // example, starts at entry 202 with a size of 16384 * 3 = 49152.
        const CorlinkSim_AbilityCall& outer = log[round * 101];
        ASSERT_EQ(outer.ability, 9u) << round;
        ASSERT_EQ(outer.size, 16384u * (round + 1)) << round;
        ASSERT_EQ(log[round * 101 + 1].size, 16384u) << round;
        ASSERT_EQ(log[round * 101 + 100].ability, 5u) << round;
        ASSERT_EQ(log[round * 101 + 100].size, 16384u * 100) << round;
    }
    // A single line in each output in spite of 100 rounds: the failure is reported at the end, not
    // for every round.
    EXPECT_EQ(written.Errors(), std::vector<std::string>({ Format(FAILURE("[ovt]", "GetCameraParam"), user, 43) }));
    EXPECT_EQ(written.Debug(), std::vector<std::string>({ Format(FAILURE("[ov]", "GetCameraParam"), user, 43) }));
}

TEST(Capability, FetchFailuresReportOnceAndLeaveAnEmptyRecord)
{
    FetchWorld world;
    const int32_t user = world.User();
    for (const Op& op : Ops(user)) {
        SCOPED_TRACE(op.name);
        uint32_t error = 99;
        bool valid = false;
        // This has to succeed before the failure is set, so that the operation's kept record is
        // filled and the later false shows that it was reset.
        ASSERT_TRUE(op.fetch(error, valid));
        ASSERT_TRUE(valid);

        // The two abilities fail with different codes, 2 and 13, so the code that comes back tells
        // which refusal was reported.
        CorlinkSim_FailAbility("rec", op.ability, 2);
        if (op.fallback)
            CorlinkSim_FailAbility("rec", op.fallback, 13);
        // Created after the successful fetch, so it holds the output of the failing one alone. It
        // goes out of scope in each pass, which lets the next pass capture again.
        Written written;
        EXPECT_FALSE(op.fetch(error, valid));
        written.Stop();
        EXPECT_FALSE(valid);
        // After a fallback the caller sees the fallback's code only; the
        // three-list form reports once more after its fallback's own line.
        const uint32_t code = op.fallback ? 13 : 2;
        EXPECT_EQ(error, code);
        // This constructor takes a count and a value, so ability 8 expects the same line twice and
        // the others once. The debug list below follows the same count.
        std::vector<std::string> logged(op.ability == 8 ? 2 : 1, Format(op.log, user, code));
        EXPECT_EQ(written.Errors(), logged);
        std::vector<std::string> debug(op.ability == 8 ? 2 : 1, Format(op.debug, user, code));
        EXPECT_EQ(written.Debug(), debug);
        // Code 0 takes the failure back. Several rows use the same ability, 8 in three of them,
        // and each row begins with a fetch that has to succeed.
        CorlinkSim_FailAbility("rec", op.ability, 0);
        if (op.fallback)
            CorlinkSim_FailAbility("rec", op.fallback, 0);
    }

    // Used up: the snapshot ability's own text for 43.
    CorlinkSim_SetAbilityBufferNeed("rec", 15, UINT32_MAX);
    CorlinkSim_ClearCallLog();
    Written written;
    JpegCaptureAbility jpeg;
    uint32_t error = 0;
    EXPECT_FALSE(CCapabilityApp::GetJpegCaptureAbility(jpeg, error, user, 1, ""));
    written.Stop();
    EXPECT_EQ(error, 43u);
    // This ability allows 1000 tries in steps of 1024 bytes, up to 1024000, where the camera fetch
    // stops after 100.
    EXPECT_EQ(CorlinkSim_AbilityLog().size(), 1000u);
    EXPECT_EQ(CorlinkSim_AbilityLog().back().size, 1024u * 1000);
    const std::string text = Format(FAILURE("[ov]", "GetJpegCaptureAbility"), user, 43);
    EXPECT_EQ(written.Errors(), std::vector<std::string>({ text }));
    // Log and debug output share the [ov] text here, while the snapshot row in Ops expects [ovt]
    // in the debug output for other codes.
    EXPECT_EQ(written.Debug(), std::vector<std::string>({ text }));
}

// The name is put into the request as a tag, so anything that is not a plain tag name is refused
// with error 17 before the device is asked. "NTP/><x", for instance, would turn one element into
// two: <NTP/><x/>.
TEST(Capability, FetchRefusesElementNamesThatWouldChangeTheRequest)
{
    FetchWorld world;
    for (const char* name : { "", "a b", "NTP/><x", "1st", "x\"" }) {
        SCOPED_TRACE(name);
        NetAppAbility record;
        uint32_t error = 0;
        EXPECT_FALSE(CCapabilityApp::GetNetAppAbility(record, error, world.User(), name));
        EXPECT_EQ(error, 17u);
        // An empty name is valid for video pictures, where it leaves the element out, so the empty
        // case is not tried there.
        if (*name) {
            VideoPicAbility picture;
            EXPECT_FALSE(CCapabilityApp::GetVideoPicAbility(picture, error, world.User(), 1, name));
            EXPECT_EQ(error, 17u);
        }
    }
    // Nothing cleared the record inside the loop, so a single request sent for one of the names
    // would still show here.
    EXPECT_TRUE(CorlinkSim_AbilityLog().empty());
}

TEST(Capability, FetchEveryDemoProfile)
{
    ZelvioTest::SimWorld world;
    struct Device {
        const char* id;
        const char* address;
        uint16_t port;
        std::set<uint32_t> missing;  // abilities the profile does not answer
    };
    const std::set<uint32_t> all = { 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15 };
    // What remains is the set of abilities the old device lacks: everything except 3 and 5. Its
    // camera and three-list compression operations still succeed, because those two are the
    // fallbacks for 9 and 8.
    std::set<uint32_t> old = all;
    old.erase(3);
    old.erase(5);
    const Device devices[] = {
        { "dvr", "127.0.0.2", 8000, {} },     // a recorder with tags and RAID
        { "resolved", "127.0.0.5", 8010, { 7 } },  // an ATM recorder
        { "encoder", "127.0.0.3", 8000, { 7, 11 } },  // a network camera
        { "nojpeg", "127.0.0.4", 8000, old },  // an old device
        { "nvr", "127.0.0.10", 8000, { 10 } },  // a RAID recorder
    };
    for (const Device& device : devices) {
        const int32_t user = Login(device.address, device.port, "Demo12345");
        ASSERT_GE(user, 0) << device.id;
        for (const Op& op : Ops(user)) {
            SCOPED_TRACE(std::string(device.id) + ": " + op.name);
            // The fallback is looked up only if it is not 0; a plain lookup of 0 would find
            // nothing missing and count the operation as answered.
            const bool answered = !device.missing.count(op.ability)
                || (op.fallback && !device.missing.count(op.fallback));
            uint32_t error = 99;
            // Starts as the opposite of what is expected, so the check below fails if the fetch
            // leaves it unset.
            bool valid = !answered;
            EXPECT_EQ(op.fetch(error, valid), answered);
            EXPECT_EQ(valid, answered);
            // An operation without an answer has to end with 23 on each of these profiles.
            EXPECT_EQ(error, answered ? 0u : 23u);
        }
    }
}
