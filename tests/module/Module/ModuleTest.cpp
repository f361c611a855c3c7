#include "DBFileSupport.h"
#include "TestSupport.h"
#include "UserFiles.h"

#include "InfoMgr/DataProcess/CDBApp.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace ZelvioTest;

namespace {

// A process starts the module only once, so every start here is a child
// process of its own on a fresh application folder holding the template
// database; the SDK stand-in serves the demo simulation.
class ModuleTest : public ::testing::Test {
public:
    void SetUp() override { std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, m_dir.File("ZorIvo.db")); }

    pid_t StartChild(const std::string& scenario)
    {
        pid_t pid = fork();
        if (pid == 0) {
            std::string program = ZELVIO_MODULE_CHILD;
            std::string folder = m_dir.Dir();
            char* args[] = { program.data(), folder.data(), const_cast<char*>(scenario.c_str()), nullptr };
            execv(program.c_str(), args);
            _exit(127);
        }
        return pid;
    }

    int RunChild(const std::string& scenario)
    {
        const pid_t pid = StartChild(scenario);
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Stops the child hard, as kill -9 does, once it told the fact and
    // meanwhile ran; false when it ended before.
    bool KillChildAfter(const std::string& scenario, const std::string& fact,
                        const std::function<void()>& meanwhile = {})
    {
        const pid_t pid = StartChild(scenario);
        if (pid < 0)
            return false;
        int status = 0;
        bool ended = false;
        const bool told = WaitFor(
            [&] {
                ended = waitpid(pid, &status, WNOHANG) == pid;
                return ended || !Facts(fact).empty();
            },
            std::chrono::seconds(60));
        if (ended)
            return false;
        if (told && meanwhile)
            meanwhile();
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return told;
    }

    // The facts of the last child, optionally only those with a prefix.
    std::vector<std::string> Facts(const std::string& prefix = "")
    {
        std::istringstream in(ReadFile(m_dir.File("child.out")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (line.compare(0, prefix.size(), prefix) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    void SetNetworkPerformance(int value)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_dir.File("ZorIvo.db").c_str(), &db), SQLITE_OK);
        std::string sql = "UPDATE TCfg_SystemParam SET NetworkPerformance = " + std::to_string(value) + ";";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // A fresh database whose record folder (video) is the one the client's
    // first start names, and no record folder, log or home left of a case
    // before; false when the folder could not be set.
    bool FreshStart(std::filesystem::path& video)
    {
        const std::string database = m_dir.File("ZorIvo.db");
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, database, std::filesystem::copy_options::overwrite_existing);
        const bool set = Zelvio::CDBApp().ChangeDefaultSysPath(database, m_dir.Dir() + "Share/");
        video = m_dir.Path() / "Share" / "video";
        std::filesystem::remove_all(video);
        std::filesystem::remove_all(m_dir.Path() / "Log");
        std::filesystem::remove_all(m_dir.Path() / "home");
        return set;
    }

    TempDir m_dir;
};

TEST_F(ModuleTest, StartsLibrariesInOrderOnceAndSetsTheConnectTimeout)
{
    struct Case {
        int performance;
        bool set;
        unsigned timeout;
    };
    const Case cases[] = { { 0, true, 3000 }, { 1, true, 15000 }, { 2, true, 30000 }, { 3, false, 5000 },
                           { -1, false, 5000 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.performance);
        SetNetworkPerformance(c.performance);
        ASSERT_EQ(RunChild("start"), 0) << ::testing::PrintToString(Facts());
        std::vector<std::string> expected = { "call CORLINK_Init", "call fnOsnClient_startup " + m_dir.Dir(),
                                              "call InitStreamClientLib", "call CORLINK_SetLogToFile" };
        if (c.set)
            expected.push_back("call CORLINK_SetConnectTime");
        // A second start calls nothing; the stop finishes in the reverse order.
        expected.push_back("call FiniStreamClientLib");
        expected.push_back("call fnOsnClient_shutdown");
        expected.push_back("call CORLINK_Cleanup");
        EXPECT_EQ(Facts("call "), expected);
        EXPECT_EQ(Facts("connect "), std::vector<std::string>({ "connect " + std::to_string(c.timeout) }));
        EXPECT_EQ(Facts("inits "), std::vector<std::string>({ "inits 1" }));
    }
    // The SDK's log folder is made with every level and given with its "/".
    EXPECT_EQ(Facts("sdklog "), std::vector<std::string>({ "sdklog " + m_dir.Dir() + "log/corlink/" }));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.File("log/corlink")));
}

TEST_F(ModuleTest, AFailingSdkStopsTheStartBeforeTheTunnelKit)
{
    ASSERT_EQ(RunChild("failsdk"), 0) << ::testing::PrintToString(Facts());
    EXPECT_EQ(Facts("error "), std::vector<std::string>({ "error Inital netsdk failed!" }));
    // Nothing after the SDK's own start, and a stop without a start does nothing.
    EXPECT_EQ(Facts("call "), std::vector<std::string>({ "call CORLINK_Init" }));
}

TEST_F(ModuleTest, ASecondStartFindsWhatTheFirstStored)
{
    ASSERT_EQ(RunChild("write"), 0) << ::testing::PrintToString(Facts());
    std::vector<std::string> stored = Facts();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.front(), "logged in");
    std::vector<std::string> model(stored.begin() + 1, stored.end());
    ASSERT_EQ(model.size(), 3u);
    EXPECT_EQ(model[0], "user admin");
    EXPECT_EQ(model[1].rfind("device ", 0), 0u);
    EXPECT_EQ(model[2].rfind("group Lobby: ", 0), 0u);

    ASSERT_EQ(RunChild("read"), 0) << ::testing::PrintToString(Facts());
    std::vector<std::string> found = Facts();
    ASSERT_GE(found.size(), model.size());
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.begin() + model.size()), model);
    // The logs queued before the first stop were written by it.
    EXPECT_EQ(std::vector<std::string>(found.begin() + model.size(), found.end()),
              std::vector<std::string>({ "system User Login", "operation Start Preview", "alarm Motion Detection" }));
}

TEST_F(ModuleTest, TheLiveViewStateSavedAtStopComesBackAtStart)
{
    for (const bool tablesMissing : { false, true }) {
        SCOPED_TRACE(tablesMissing ? "a database without the state tables" : "the template database");
        const std::string database = m_dir.File("ZorIvo.db");
        if (tablesMissing)
            ASSERT_EQ(MakeDatabaseWithoutStateTables(ZELVIO_TEMPLATE_DB, database), "");
        else
            std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, database, std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(RunChild("showlive"), 0) << ::testing::PrintToString(Facts());
        EXPECT_EQ(ScalarSQL(database, "SELECT GroupLSH || '|' || Param2 || '|' || ModuleNo FROM TState_Group"),
                  ScalarSQL(database, "SELECT MIN(LSH) FROM TInfo_Group") + "|20,0,1,2,3|1");
        ASSERT_EQ(RunChild("readlive"), 0) << ::testing::PrintToString(Facts());
        EXPECT_EQ(Facts(), std::vector<std::string>({ "layout 0-8_1-2_2-0_3-0_", "preview Lobby DVR_Camera01 in 1",
                                                      "cycle Lobby 20 0 1 2 3" }));
    }
}

// A download killed while its file is written: the downloader gathers what
// comes before it writes, so early in a file nothing of it is on the disk
// yet, later the file holds whole frames up to its last gathered block. The
// next start removes the first, registers the second with the times of its
// frames, dated when it was downloaded, and tells each in one line of its
// log. The user's own files beside it, put there while it downloads, and one
// that another process writes all the while, stay as they are.
TEST_F(ModuleTest, ADownloadStoppedHardIsRegisteredOrRemovedAtTheNextStart)
{
    const struct {
        const char* name;
        int frames;  // the device gave the header and these
        bool kept;
    } cases[] = {
        { "killed before its first blocks were written", 0, false },
        { "killed after two minutes of video came", 3000, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string database = m_dir.File("ZorIvo.db");
        std::filesystem::path video;
        ASSERT_TRUE(FreshStart(video));

        // The file being written (beside it, maybe, its cover as the stream
        // gave it), and the user's files put beside it.
        std::filesystem::path working;
        std::unique_ptr<UserFiles> users;
        std::unique_ptr<HeldOpenWriter> writer;
        const auto placeUsersFiles = [&] {
            std::vector<std::filesystem::path> left;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(video)) {
                if (entry.is_regular_file() && entry.path().extension() != ".jpg")
                    left.push_back(entry.path());
            }
            ASSERT_EQ(left.size(), 1u) << ::testing::PrintToString(left);
            working = left[0];
            const std::string name = working.filename().string();
            users = std::make_unique<UserFiles>(video, m_dir.Path() / "home", name.substr(0, name.rfind('_')),
                                                working.parent_path().filename().string());
            users->Place();
            writer = std::make_unique<HeldOpenWriter>(users->Growing(), std::string(22 * 1024, 'w'));
        };
        const time_t downloaded = time(nullptr);
        ASSERT_TRUE(KillChildAfter("download " + std::to_string(c.frames), "writing", placeUsersFiles))
            << ::testing::PrintToString(Facts());
        ASSERT_TRUE(users && writer && writer->Started());
        const time_t killed = time(nullptr);
        const std::vector<std::string> begins = Facts("begin ");
        const std::vector<std::string> cameras = Facts("camera ");
        ASSERT_EQ(begins.size(), 1u);
        ASSERT_EQ(cameras.size(), 1u);
        const time_t begin = time_t(std::stoll(begins[0].substr(6)));
        // What of it reached the disk.
        const uintmax_t size = std::filesystem::file_size(working);
        EXPECT_EQ(size > 0, c.kept);
        EXPECT_EQ(ScalarSQL(database, "SELECT count(*) FROM TInfo_ClipFile"), "0");
        std::filesystem::remove_all(m_dir.Path() / "Log");

        ASSERT_EQ(RunChild("read"), 0) << ::testing::PrintToString(Facts());
        ASSERT_TRUE(writer->Finish());
        users->Grown(writer->Bytes());
        EXPECT_EQ(users->Changed(), "");
        std::vector<std::string> lines;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path() / "Log")) {
            std::istringstream log(ReadFile(entry.path()));
            for (std::string line; std::getline(log, line);) {
                const size_t text = line.find("[ov][CClipFileReconciler]");
                if (text != std::string::npos)
                    lines.push_back(line.substr(text, line.find_last_not_of('\r') + 1 - text));
            }
        }
        const std::vector<std::string> usersPaths = users->Paths();
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(video)) {
            if (entry.is_regular_file()
                && std::find(usersPaths.begin(), usersPaths.end(), entry.path().string()) == usersPaths.end())
                files.push_back(entry.path().filename().string());
        }
        std::sort(files.begin(), files.end());
        if (!c.kept) {
            EXPECT_TRUE(files.empty()) << ::testing::PrintToString(files);
            EXPECT_EQ(ScalarSQL(database, "SELECT count(*) FROM TInfo_ClipFile"), "0");
            EXPECT_EQ(lines, std::vector<std::string>(
                                 { "[ov][CClipFileReconciler]An unfinished clip without a frame is removed: "
                                   + working.string() }));
            continue;
        }
        // Named and registered as the downloader would have done, with the
        // times of the frames that reached the disk.
        const std::string name = working.filename().string();
        const size_t clock = name.rfind('_');
        const std::string row = ScalarSQL(
            database, "SELECT FileType || '|' || StreamLSH || '|' || FileName || '|' || Picture || '|' || FilePath"
                      " || '|' || FileStartTime || '|' || FileStopTime || '|' || FileSize || '|' || LSH"
                      " || '|' || CreateTime FROM TInfo_ClipFile WHERE FileName LIKE '%"
                + name.substr(clock) + ".mp4'");
        std::vector<std::string> fields;
        std::istringstream split(row);
        for (std::string field; std::getline(split, field, '|');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 10u) << row;
        const auto local = [](time_t t, const char* form) {
            std::tm parts{};
            localtime_r(&t, &parts);
            std::ostringstream text;
            text << std::put_time(&parts, form);
            return text.str();
        };
        EXPECT_EQ(fields[0], "1");
        EXPECT_EQ(fields[1], cameras[0].substr(7));
        EXPECT_EQ(fields[5], local(begin, "%Y-%m-%d %H:%M:%S"));
        EXPECT_GT(fields[6], fields[5]);
        EXPECT_LT(fields[6], local(begin + 120, "%Y-%m-%d %H:%M:%S"));
        EXPECT_EQ(fields[7], std::to_string(size));
        // Dated when it was downloaded, as a download that ends in its run
        // is, not when the recording began: Local Clips lists it today.
        EXPECT_GE(fields[9], local(downloaded, "%Y-%m-%d %H:%M:%S"));
        EXPECT_LE(fields[9], local(killed, "%Y-%m-%d %H:%M:%S"));
        std::string stop = fields[6];
        stop.erase(std::remove_if(stop.begin(), stop.end(), [](char ch) { return ch == '-' || ch == ' ' || ch == ':'; }),
                   stop.end());
        const std::string stem = name.substr(0, clock) + "_" + local(begin, "%Y%m%d%H%M%S") + "_" + stop
            + name.substr(clock);
        EXPECT_EQ(fields[2], stem + ".mp4");
        EXPECT_EQ(fields[3], stem + ".jpg");
        EXPECT_EQ(fields[4], (working.parent_path() / (stem + ".mp4")).string());
        EXPECT_EQ(files, std::vector<std::string>({ stem + ".jpg", stem + ".mp4" }));
        EXPECT_EQ(lines, std::vector<std::string>({ "[ov][CClipFileReconciler]A record file left by a hard stop is"
                                                    " registered as clip row LSH = " + fields[8] + ": " + fields[4] }));
    }
}

// A live recording killed while the storage library writes it: the library
// told the client of the file before its first byte, so the next start knows
// it for the client's. One that got no frame goes, as the library would have
// removed it at its end; one with frames is registered with the times of its
// frames and its cover, as its preview would have done; each is told once in
// the log. The user's own files beside it stay as they are.
TEST_F(ModuleTest, ALiveRecordingStoppedHardIsRegisteredOrRemovedAtTheNextStart)
{
    const struct {
        const char* name;
        int frames;
        bool kept;
    } cases[] = {
        { "killed with the header only", 0, false },
        { "killed after ten seconds of video", 250, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string database = m_dir.File("ZorIvo.db");
        std::filesystem::path video;
        ASSERT_TRUE(FreshStart(video));

        std::unique_ptr<UserFiles> users;
        const auto placeUsersFiles = [&] {
            const std::vector<std::string> recordings = Facts("recording ");
            ASSERT_EQ(recordings.size(), 1u);
            const std::filesystem::path folder = std::filesystem::path(recordings[0].substr(10)).parent_path();
            users = std::make_unique<UserFiles>(video, m_dir.Path() / "home", "Lobby_Camera01",
                                                folder.filename().string());
            users->Place();
        };
        ASSERT_TRUE(KillChildAfter("record " + std::to_string(c.frames), "writing", placeUsersFiles))
            << ::testing::PrintToString(Facts());
        ASSERT_TRUE(users);
        const std::vector<std::string> recordings = Facts("recording ");
        const std::vector<std::string> starts = Facts("start ");
        const std::vector<std::string> cameras = Facts("camera ");
        ASSERT_EQ(recordings.size(), 1u);
        ASSERT_EQ(starts.size(), 1u);
        ASSERT_EQ(cameras.size(), 1u);
        const std::filesystem::path recording = recordings[0].substr(10);
        const uintmax_t size = std::filesystem::file_size(recording);
        std::filesystem::remove_all(m_dir.Path() / "Log");

        ASSERT_EQ(RunChild("read"), 0) << ::testing::PrintToString(Facts());
        EXPECT_EQ(users->Changed(), "");
        std::vector<std::string> lines;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path() / "Log")) {
            std::istringstream log(ReadFile(entry.path()));
            for (std::string line; std::getline(log, line);) {
                const size_t text = line.find("[ov][CClipFileReconciler]");
                if (text != std::string::npos)
                    lines.push_back(line.substr(text, line.find_last_not_of('\r') + 1 - text));
            }
        }
        const std::string cover = recording.parent_path() / (recording.stem().string() + ".jpg");
        if (!c.kept) {
            EXPECT_FALSE(std::filesystem::exists(recording));
            EXPECT_FALSE(std::filesystem::exists(cover));
            EXPECT_EQ(ScalarSQL(database, "SELECT count(*) FROM TInfo_ClipFile"), "0");
            EXPECT_EQ(lines, std::vector<std::string>({ "[ov][CClipFileReconciler]A record file without a frame is"
                                                        " removed: " + recording.string() }));
            continue;
        }
        const auto local = [](time_t t) {
            std::tm parts{};
            localtime_r(&t, &parts);
            std::ostringstream text;
            text << std::put_time(&parts, "%Y-%m-%d %H:%M:%S");
            return text.str();
        };
        const time_t start = time_t(std::stoll(starts[0].substr(6)));
        const std::string camera = cameras[0].substr(7);
        EXPECT_EQ(ScalarSQL(database, "SELECT FileType || ' ' || StreamLSH || ' ' || ChannelLSH || '|' || FileName"
                                      " || '|' || Picture || '|' || FilePath || '|' || CreateTime || '|'"
                                      " || FileStartTime || '|' || FileStopTime || '|' || FileSize FROM TInfo_ClipFile"),
                  "0 " + camera + "|" + recording.filename().string() + "|" + recording.stem().string() + ".jpg|"
                      + recording.string() + "|" + local(start) + "|" + local(start) + "|" + local(start + 9) + "|"
                      + std::to_string(size));
        EXPECT_GT(std::filesystem::file_size(cover), 1000u);
        EXPECT_EQ(lines, std::vector<std::string>({ "[ov][CClipFileReconciler]A record file left by a hard stop is"
                                                    " registered as clip row LSH = "
                                                    + ScalarSQL(database, "SELECT LSH FROM TInfo_ClipFile") + ": "
                                                    + recording.string() }));
    }
}

}  // namespace
