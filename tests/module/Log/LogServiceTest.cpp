/*
 * Writes lines through LogService into a temporary folder, then reads the log files back and
 * checks them line by line. Lines are queued and written by the service, so a test stops the
 * service or disables the file target before it looks at a file. A number with "_W" in the file
 * name marks the file being written, a bare number one that was full. Log passes the lines in,
 * Lines splits a file and MessageOf strips the prefix. The later tests write from several threads
 * and compare what was accepted with what arrived.
 */
#include "Log/LogService.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

using ZelvioTest::ReadFile;
using ZelvioTest::TempDir;
namespace fs = std::filesystem;

namespace {

// Declared apart from its definition to carry the attribute, with which the compiler checks the
// arguments after the third parameter against the format as it does for printf.
int Log(LogService& service, log_level level, const char* format, ...) __attribute__((format(printf, 3, 4)));
int Log(LogService& service, log_level level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Write takes the arguments as a va_list, so its result is kept until va_end has run.
    int rc = service.Write(level, __FILE__, __LINE__, format, args);
    va_end(args);
    return rc;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Cuts at each CR LF and goes on two characters later. For "a\r\nb\r\n" it yields "a" and "b"
    // and ends with start at 6, the size of the text; any other end means an unfinished line.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// Group 1 is the level and group 2 the message. The dot matches no line break, so a stray CR or LF
// inside a line makes the match fail.
const std::regex kLine(R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}\]\[(ERR|DBG|INF)\] (.*))");

// The message of a log line; fails the test when the line is malformed.
std::string MessageOf(const std::string& line)
{
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, kLine)) << line;
    // A failed match leaves no groups, so the result is then empty and the test goes on to report
    // other lines.
    return match.size() > 2 ? match[2].str() : std::string();
}

}  // namespace

TEST(LogService, TheLevelFiltersLinesAndNamesTheirLevel)
{
    TempDir dir;
    LogService service;
    service.EnableTarget(LOG_FILE, dir.Dir().c_str(), 0, 0);
    service.AdjustLevel(ERR);
    EXPECT_EQ(Log(service, INF, "not written"), LOG_ERR_LEVEL);
    EXPECT_EQ(Log(service, DBG, "not written"), LOG_ERR_LEVEL);
    EXPECT_EQ(Log(service, ERR, "hello %d", 42), LOG_OK);
    // Ends the service so that the accepted line is in the file before it is read.
    service.Stop(false);

    std::vector<std::string> lines = Lines(ReadFile(dir.Path() / "ClientLog_1_W.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("][ERR] hello 42"), std::string::npos);
    EXPECT_EQ(MessageOf(lines[0]), "hello 42");
    // The bracketed time takes 25 characters, the bracketed level 5 and the space 1, which makes
    // 31; "hello 42" adds 8.
    EXPECT_EQ(lines[0].size(), 31u + 8u);  // the prefix is 31 characters
}

TEST(LogService, RefusesLinesWithoutTargetOrArguments)
{
    LogService service;
    EXPECT_EQ(Log(service, INF, "x"), LOG_ERR_NO_TARGET);
    EXPECT_FALSE(service.IsStarted());
    EXPECT_EQ(service.EnableTarget(log_services(5), nullptr, 0, 0), LOG_ERR_ARGUMENT);
    EXPECT_EQ(service.DisableTarget(log_services(5)), LOG_ERR_ARGUMENT);
    // Never started with va_start, so Write has to refuse the missing file name before it touches
    // the arguments.
    va_list none{};
    EXPECT_EQ(service.Write(INF, nullptr, 0, "x", none), LOG_ERR_ARGUMENT);
}

TEST(LogService, StoppedForGoodStaysStoppedUntilStartedAgain)
{
    LogService service;
    service.EnableTarget(LOG_CONSOLE, nullptr, 0, 0);
    EXPECT_EQ(Log(service, INF, "[test] console line"), LOG_OK);
    EXPECT_TRUE(service.IsStarted());
    service.Stop(true);
    EXPECT_EQ(Log(service, INF, "x"), LOG_ERR_STOPPED);
    // Asked twice because a refused line must not start the service again, as a line does after
    // Stop(false).
    EXPECT_EQ(Log(service, INF, "x"), LOG_ERR_STOPPED);
    service.Start();
    EXPECT_EQ(Log(service, INF, "[test] console line again"), LOG_OK);

    service.Stop(false);  // not for good: the next line starts the service
    EXPECT_FALSE(service.IsStarted());
    EXPECT_EQ(Log(service, INF, "[test] restarted"), LOG_OK);
    EXPECT_TRUE(service.IsStarted());
    service.DisableTarget(LOG_CONSOLE);  // the last target: stops the service
    EXPECT_FALSE(service.IsStarted());
}

TEST(LogService, AFullFileIsClosedUnderItsNumberAndTheLineGoesToTheNext)
{
    TempDir dir;
    LogService service;
    service.EnableTarget(LOG_FILE, dir.Dir().c_str(), 100, 0);
    const std::string message(27, 'm');  // 31 + 27 + CR LF = 60 bytes
    EXPECT_EQ(Log(service, INF, "%s", message.c_str()), LOG_OK);
    // With 60 bytes in the file, a second line would bring it to 120, over the limit of 100. File
    // 1 is closed under its plain number and the line opens file 2.
    EXPECT_EQ(Log(service, INF, "%s", message.c_str()), LOG_OK);
    service.Stop(false);

    EXPECT_EQ(fs::file_size(dir.Path() / "ClientLog_1.log"), 60u);
    EXPECT_EQ(fs::file_size(dir.Path() / "ClientLog_2_W.log"), 60u);
    EXPECT_FALSE(fs::exists(dir.Path() / "ClientLog_1_W.log"));
}

// Every run starts at number 1 again: the file a run was writing when it
// ended, froze or crashed is what tells why, so the next run keeps it.
TEST(LogService, TheNextRunKeepsTheFileAnEarlierRunWasWriting)
{
    TempDir dir;
    // Each pass is a new service on the same folder. The second run sets the first run's file
    // aside as "Prev", and the third replaces that with the second's, so only one earlier run is
    // kept.
    for (const char* run : {"first run", "second run", "third run"}) {
        LogService service;
        service.EnableTarget(LOG_FILE, dir.Dir().c_str(), 0, 0);
        EXPECT_EQ(Log(service, INF, "%s", run), LOG_OK);
        // No orderly stop: the process ends with the file still open.
        service.DisableTarget(LOG_FILE);
    }
    const auto messages = [&](const char* name) {
        std::vector<std::string> found;
        for (const std::string& line : Lines(ReadFile(dir.Path() / name)))
            found.push_back(MessageOf(line));
        return found;
    };
    EXPECT_EQ(messages("ClientLog_1_W.log"), std::vector<std::string>{"third run"});
    EXPECT_EQ(messages("ClientLog_1_Prev.log"), std::vector<std::string>{"second run"});
}

TEST(LogService, NumbersWrapAfterAHundredOnlyWhenAsked)
{
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap);
        TempDir dir;
        LogService service;
        service.EnableTarget(LOG_FILE, dir.Dir().c_str(), 40, wrap);
        // Every 40-byte line fills a file of its own.
        for (int i = 1; i <= 101; ++i)
            ASSERT_EQ(Log(service, INF, "line %03d", i), LOG_OK);
        service.Stop(false);

        EXPECT_TRUE(fs::exists(dir.Path() / "ClientLog_100.log"));
        EXPECT_TRUE(fs::exists(dir.Path() / "ClientLog_2.log"));
        if (wrap) {
            EXPECT_FALSE(fs::exists(dir.Path() / "ClientLog_1.log"));  // deleted when number 1 came back
            std::vector<std::string> lines = Lines(ReadFile(dir.Path() / "ClientLog_1_W.log"));
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(MessageOf(lines[0]), "line 101");
        } else {
            EXPECT_TRUE(fs::exists(dir.Path() / "ClientLog_1.log"));
            EXPECT_TRUE(fs::exists(dir.Path() / "ClientLog_101_W.log"));
        }
    }
}

TEST(LogService, TheFolderUsesForwardSlashesAndHasADefault)
{
    TempDir dir;
    LogService service;
    std::string windowsStyle = dir.Path().string() + "\\logs";
    service.EnableTarget(LOG_FILE, windowsStyle.c_str(), 0, 0);
    // Backslashes are turned round, a closing slash is added and the folder is created.
    EXPECT_EQ(service.Folder(), dir.Dir() + "logs/");
    EXPECT_TRUE(fs::is_directory(dir.Path() / "logs"));
    service.DisableTarget(LOG_FILE);
    EXPECT_EQ(service.Folder(), "");

    EXPECT_EQ(service.StartWriteFile(nullptr, 0), 0);
    EXPECT_EQ(service.Folder(), "/home/sdklog/");
    service.StopWriteFile();

    std::string tooLong(257, 'a');
    // The call still returns 0 for the overlong path. The refusal shows only in the empty folder
    // and in the next line finding no target.
    EXPECT_EQ(service.EnableTarget(LOG_FILE, tooLong.c_str(), 0, 0), 0);
    EXPECT_EQ(service.Folder(), "");  // refused: the file target stays off
    EXPECT_EQ(Log(service, INF, "x"), LOG_ERR_NO_TARGET);
}

TEST(LogService, ALongMessageIsCutAndStillEndsTheLine)
{
    TempDir dir;
    LogService service;
    service.EnableTarget(LOG_FILE, dir.Dir().c_str(), 0, 0);
    std::string huge(20000, 'x');
    EXPECT_EQ(Log(service, INF, "%s", huge.c_str()), LOG_OK);
    EXPECT_EQ(Log(service, INF, "after"), LOG_OK);
    service.Stop(false);

    std::vector<std::string> lines = Lines(ReadFile(dir.Path() / "ClientLog_1_W.log"));
    ASSERT_EQ(lines.size(), 2u);
    // With its CR LF the cut line is one byte short of kLineSize, so the cut is made in the
    // message and the line end is kept.
    EXPECT_EQ(lines[0].size() + 2, LogService::kLineSize - 1);
    EXPECT_EQ(MessageOf(lines[1]), "after");
}

TEST(LogService, LinesFromManyThreadsArriveWholeAndOnce)
{
    TempDir dir;
    LogService service;
    service.EnableTarget(LOG_FILE, dir.Dir().c_str(), 0, 0);
    const int threads = 8, perThread = 500;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                if (Log(service, INF, "thread %d line %d of a line long enough to matter", t, i) != LOG_OK)
                    ++failures;
            }
        });
    }
    for (auto& writer : writers)
        writer.join();
    service.Stop(false);
    EXPECT_EQ(failures.load(), 0);

    std::map<int, int> next;  // per thread, lines keep their order
    std::set<std::string> seen;
    for (const std::string& line : Lines(ReadFile(dir.Path() / "ClientLog_1_W.log"))) {
        std::string message = MessageOf(line);
        int t = -1, i = -1;
        ASSERT_EQ(sscanf(message.c_str(), "thread %d line %d", &t, &i), 2) << message;
        // A thread not seen before starts at 0 in the map, so its lines must read 0, 1, 2 and so
        // on without a gap. Threads may mix with each other freely.
        EXPECT_EQ(i, next[t]++);
        EXPECT_TRUE(seen.insert(message).second);
    }
    EXPECT_EQ(seen.size(), size_t(threads * perThread));
}

// A full pool refuses lines, but never silently: each refusal is counted in
// a written "N lines dropped" line, and the accepted lines arrive intact.
TEST(LogService, AFullPoolDropsLinesButNeverCorruptsAcceptedOnes)
{
    TempDir dir;
    LogService service(4096);  // a few dozen lines at a time
    service.EnableTarget(LOG_FILE, dir.Dir().c_str(), 0, 0);
    // One row per thread: vector<bool> packs several values into a byte, so threads writing into a
    // shared row would disturb each other.
    std::vector<std::vector<bool>> accepted(4, std::vector<bool>(2000));
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // Takes 40 to 76 of the 80 letters, depending on i. The reader can work out the
                // length again and notice a damaged line.
                int rc = Log(service, INF, "w%d n%04d %.*s", t, i, 40 + i % 37, std::string(80, 'p').c_str());
                EXPECT_TRUE(rc == LOG_OK || rc == LOG_ERR_FULL) << rc;
                accepted[t][i] = rc == LOG_OK;
            }
        });
    }
    for (auto& writer : writers)
        writer.join();
    service.Stop(false);

    size_t expected = 0;
    for (const auto& lines : accepted)
        for (bool ok : lines)
            expected += ok;
    std::set<std::pair<int, int>> written;
    size_t summarised = 0;
    for (const std::string& line : Lines(ReadFile(dir.Path() / "ClientLog_1_W.log"))) {
        std::string message = MessageOf(line);
        unsigned count = 0;
        char rest[2] = {0};
        // The last letter is read as a field of its own, so a count of 2 proves the text matched
        // up to there; sscanf would not report a mismatch in trailing plain text. Comparing the
        // whole message then rules out anything after it.
        if (sscanf(message.c_str(), "%u lines droppe%1s", &count, rest) == 2 &&
            message == std::to_string(count) + " lines dropped") {
            EXPECT_GT(count, 0u);
            summarised += count;
            continue;
        }
        int t = -1, i = -1;
        ASSERT_EQ(sscanf(message.c_str(), "w%d n%d", &t, &i), 2) << message;
        ASSERT_TRUE(t >= 0 && t < 4 && i >= 0 && i < 2000);
        EXPECT_TRUE(accepted[t][i]) << "a refused line was written";
        EXPECT_EQ(message.size(), 9u + size_t(40 + i % 37)) << "the line was damaged";
        written.insert({t, i});
    }
    EXPECT_EQ(written.size(), expected);
    EXPECT_GT(expected, 0u);
    ASSERT_LT(expected, size_t(4 * 2000)) << "the pool never filled: nothing shown";
    // Every one of the 8000 lines is either in the file or counted in a summary, so the two
    // numbers must add up exactly.
    EXPECT_EQ(summarised, size_t(4 * 2000) - expected) << "refused lines not all counted in the file";
}

TEST(LogService, DisablingTheFileTargetWritesWhatIsQueuedFirst)
{
    TempDir dir;
    LogService service;
    service.EnableTarget(LOG_FILE, dir.Dir().c_str(), 0, 0);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(Log(service, INF, "queued %d", i), LOG_OK);
    // There is no Stop here: disabling the target has to write out the queue by itself before it
    // closes the file.
    service.DisableTarget(LOG_FILE);
    EXPECT_EQ(Lines(ReadFile(dir.Path() / "ClientLog_1_W.log")).size(), 2000u);
}

TEST(LogService, TheProcessWideServiceBehindTheFreeCalls)
{
    TempDir dir;
    EXPECT_EQ(&GetLogService(), &GetLogService());
    EnableTarget(LOG_FILE, dir.Dir().c_str(), 0, 0);
    AdjustLogLevel(INF);
    EXPECT_EQ(ZLOG(INF, "[test][free]%s", "one"), LOG_OK);
    EXPECT_EQ(WriteLog(DBG, nullptr, 0, "x"), LOG_ERR_ARGUMENT);
    // The shared service is not stopped, so this call is what gets the line into the file before
    // it is read.
    DisableTarget(LOG_FILE);
    EXPECT_NE(ReadFile(dir.Path() / "ClientLog_1_W.log").find("[INF] [test][free]one\r\n"), std::string::npos);

    char prefix[64];
    // The result is the length without the closing zero, the same 31 characters that begin each
    // line in the files.
    EXPECT_EQ(FormatTimeAndName(prefix, sizeof prefix, DBG, "f", 1), 31);
    EXPECT_TRUE(std::regex_match(std::string(prefix) + "m", kLine));
}
