#include "DBFileSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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

    int RunChild(const std::string& scenario)
    {
        pid_t pid = fork();
        if (pid == 0) {
            std::string program = ZELVIO_MODULE_CHILD;
            std::string folder = m_dir.Dir();
            char* args[] = { program.data(), folder.data(), const_cast<char*>(scenario.c_str()), nullptr };
            execv(program.c_str(), args);
            _exit(127);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

}  // namespace
