// The client's own files beside the user's through hard stops: a client
// (the module test's child process, doing what the client does) records,
// downloads, clips and snapshots into folders of the user's own and is
// killed; the client then started in process must know every file it began,
// register each with a row dated when it was written, and leave every file
// of the user's as it is.
#include "AppTestSupport.h"
#include "StreamFrames.h"
#include "UserFiles.h"

#include "InfoMgr/DataProcess/CBaseProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace ZelvioTest;

namespace {

namespace fs = std::filesystem;

// The module test's child on an application folder: it tells facts, one a
// line, in child.out there, and waits at each gate until the test makes the
// file of the gate's name.
class ClientChild {
public:
    ClientChild(std::string folder, const std::string& scenario) : m_folder(std::move(folder))
    {
        m_pid = fork();
        if (m_pid == 0) {
            std::string program = ZELVIO_MODULE_CHILD;
            char* args[] = {program.data(), m_folder.data(), const_cast<char*>(scenario.c_str()), nullptr};
            execv(program.c_str(), args);
            _exit(127);
        }
    }
    ~ClientChild() { Kill(); }
    ClientChild(const ClientChild&) = delete;
    ClientChild& operator=(const ClientChild&) = delete;

    // The whole lines told so far, those with the prefix only when one is given.
    std::vector<std::string> Facts(const std::string& prefix = "") const
    {
        std::string text = ReadFile(m_folder + "child.out");
        text.erase(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
        std::istringstream in(text);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (line.compare(0, prefix.size(), prefix) == 0)
                lines.push_back(line);
        }
        return lines;
    }
    // What the first fact with the prefix says after it.
    std::string Fact(const std::string& prefix) const
    {
        const std::vector<std::string> facts = Facts(prefix);
        return facts.empty() ? std::string() : facts[0].substr(prefix.size());
    }
    std::string Told() const { return testing::PrintToString(Facts()); }

    // True once the process ended by itself; its exit code, or -1.
    bool Ended(int& code)
    {
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) != m_pid)
            return m_pid <= 0;
        m_pid = -1;
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    // As kill -9 stops it.
    void Kill() { KillChild(m_pid); }

    // Runs it to its hard stop: at each gate it waits at, the test does its
    // part (gates, by name), then opens it; at "writing" it is killed. One
    // that ends by itself must end so with 0, as a client quits. The reason
    // when it ended or stalled otherwise.
    std::string RunToHardStop(const std::map<std::string, std::function<void()>>& gates, bool endsByItself = false)
    {
        size_t opened = 0;
        for (;;) {
            int code = -1;
            bool ended = false;
            std::string gate;
            const bool told = WaitFor(
                [&] {
                    const std::vector<std::string> waits = Facts("waiting ");
                    if (waits.size() > opened)
                        gate = waits[opened].substr(8);
                    return !gate.empty() || !Facts("writing").empty() || (ended = Ended(code));
                },
                std::chrono::seconds(300));
            if (ended && endsByItself && code == 0)
                return std::string();
            if (ended)
                return "the client ended with " + std::to_string(code) + (endsByItself ? "" : " before its hard stop")
                    + ", having told " + Told();
            if (!told)
                return "the client stalled, having told " + Told();
            if (gate.empty()) {
                Kill();
                return std::string();
            }
            ++opened;
            const auto found = gates.find(gate);
            if (found != gates.end())
                found->second();
            WriteFile(m_folder + gate, "");
        }
    }

private:
    std::string m_folder;
    pid_t m_pid = -1;
};

std::string Local(time_t when)
{
    std::tm parts{};
    localtime_r(&when, &parts);
    std::ostringstream text;
    text << std::put_time(&parts, "%Y-%m-%d %H:%M:%S");
    return text.str();
}

std::vector<std::vector<std::string>> Rows(const std::string& database, const std::string& table,
                                           const std::string& columns)
{
    const std::string text = ScalarSQL(database, "SELECT group_concat(" + columns + ", char(10)) FROM " + table);
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == '\t')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        rows.push_back(fields);
    }
    return rows;
}

// A clip row as the Local Clips page lists it.
struct ClipRow {
    std::string type, created, name, picture, path, start;
};

std::vector<ClipRow> ClipRows(const std::string& database)
{
    std::vector<ClipRow> rows;
    for (const auto& fields : Rows(database, "TInfo_ClipFile",
                                   "FileType || char(9) || CreateTime || char(9) || FileName || char(9) || Picture"
                                   " || char(9) || FilePath || char(9) || FileStartTime")) {
        if (fields.size() == 6)
            rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
    }
    return rows;
}

// Each case: what the killed client did, in which of the user's folders.
struct Case {
    const char* name;
    std::string scenario;
    const char* folder;  // below home: the record folder; the snapshot folder is Pictures
    bool linkedDay;  // the day folder is a link to another folder of the user's
    bool secondClient;  // a second client starts on the same application folder meanwhile
    bool unwritableJournal;  // the child makes every write to its journal fail, as on a full disk
    const char* movedTo;  // below home: the record folder System Option names meanwhile
    // What the client must have refused: the fact it tells, and what it is.
    std::vector<std::pair<std::string, std::string>> refusals;
    // It quits as a user quits it, rather than being killed.
    bool endsByItself = false;
    // Its files have their rows by the time it quit, before the next start.
    bool rowsAtItsExit = false;
};

class OwnFilesHardStopTest : public ClientRunTest {
protected:
    // The application folder as the user's settings left it: automatic
    // login, the full log, and the record and snapshot folders the user's
    // own.
    static void Prepare(const TempDir& dir, const fs::path& records, const fs::path& snapshots)
    {
        fs::create_directories(dir.Path() / "maintain");
        fs::copy_file(ZELVIO_TEMPLATE_DB, dir.File("maintain/ZorIvo.db.benchmark"));
        fs::copy_file(ZELVIO_TEMPLATE_DB, dir.File("ZorIvo.db"));
        WriteFile(dir.Path() / "Setup.xml",
                  "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Setup><LogLevel><Value>3</Value></LogLevel></Setup>\n");
        ASSERT_EQ(ExecSQL(dir.File("ZorIvo.db"),
                          // As System Option > File keeps the user's choice.
                          "UPDATE TCfg_SystemParam SET IsAutoLogin = 1;"
                          "CREATE TEMP TABLE Chosen AS SELECT * FROM TCfg_SystemParam WHERE ConfigType = 0;"
                          "UPDATE Chosen SET ConfigType = 1, VideoFile = '" + records.string() + "/', CaptureFile = '"
                              + snapshots.string() + "/';"
                          "INSERT INTO TCfg_SystemParam SELECT * FROM Chosen;"),
                  "");
    }

    // The client started on the folder, logged in by itself, and closed as a
    // user closes it once its main window is up.
    int StartAndQuit(const std::string& folder)
    {
        TestBusiness business;
        bool closing = false;
        const int result = RunClientIn(folder, business, 5, [&] {
            CMainWindow* window = ShownMainWindow();
            if (closing || !window)
                return;
            closing = true;
            window->close();
        });
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        EXPECT_TRUE(closing) << "the main window was never shown";
        return result;
    }

    // Every file the child told it began has its row, dated when it was
    // written, under its finished name with its cover.
    static void ExpectRowsOfWhatItBegan(const TempDir& dir, const ClientChild& child, time_t started, time_t killed)
    {
        const std::string database = dir.File("ZorIvo.db");
        const std::vector<ClipRow> rows = ClipRows(database);
        const auto dated = [&](const std::string& what, const std::string& created) {
            EXPECT_TRUE(created >= Local(started) && created <= Local(killed))
                << what << " is dated " << created << ", not when it was written (" << Local(started) << " to "
                << Local(killed) << ")";
        };
        const auto covered = [](const std::string& what, const ClipRow& row) {
            if (row.picture.empty())
                ADD_FAILURE() << what << " has a row without its cover";
            else
                EXPECT_TRUE(fs::is_regular_file(fs::path(row.path).parent_path() / row.picture))
                    << what << ": its cover " << row.picture << " is not there";
        };
        // A recording the recycle deleted to make room goes with its row, and
        // only once it was listed.
        std::vector<std::string> recycled;
        for (const std::string& fact : child.Facts("recycled ")) {
            const std::string path = fact.substr(9);
            recycled.push_back(path);
            const std::vector<std::string> listed = child.Facts("listed " + path);
            EXPECT_FALSE(listed.empty()) << "the recycle deleted " << path << ", never listed" << LogOf(dir, path);
            EXPECT_FALSE(fs::exists(path)) << path;
            EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [&](const ClipRow& r) { return r.path == path; }))
                << "the recycled " << path << " keeps its row";
            EXPECT_NE(LogOf(dir, path).find("deleted to make room"), std::string::npos) << LogOf(dir, path);
        }
        for (const char* prefix : {"recording ", "recorded "}) {
            for (const std::string& fact : child.Facts(prefix)) {
                const std::string path = fact.substr(std::strlen(prefix));
                const std::string what = "the recording " + path;
                if (std::find(recycled.begin(), recycled.end(), path) != recycled.end())
                    continue;
                const auto row = std::find_if(rows.begin(), rows.end(), [&](const ClipRow& r) { return r.path == path; });
                if (row == rows.end()) {
                    ADD_FAILURE() << what << " has no row, its file is " << (fs::exists(path) ? "there" : "gone")
                                  << LogOf(dir, path);
                    continue;
                }
                // Dated by its first frame, as the client dates a recording.
                EXPECT_EQ(row->created, Local(FramesOf(path).first)) << what << " is not dated by its first frame";
                dated(what, row->created);
                covered(what, *row);
            }
        }
        for (const char* prefix : {"download ", "clip "}) {
            for (const std::string& fact : child.Facts(prefix)) {
                const fs::path working = fact.substr(std::strlen(prefix));
                const std::string what = "the " + std::string(prefix) + working.string();
                EXPECT_FALSE(fs::exists(working)) << what << " is still under its working name";
                // "<group>_<camera>_<clock>" becomes "<group>_<camera>_<begin>_<end>_<clock>.mp4".
                const std::string name = working.filename().string();
                const std::string stem = name.substr(0, name.rfind('_') + 1);
                const std::string tail = name.substr(name.rfind('_')) + ".mp4";
                const auto row = std::find_if(rows.begin(), rows.end(), [&](const ClipRow& r) {
                    return fs::path(r.path).parent_path() == working.parent_path() && r.name.rfind(stem, 0) == 0
                        && r.name.size() > tail.size() && r.name.compare(r.name.size() - tail.size(), tail.size(), tail) == 0;
                });
                if (row == rows.end()) {
                    ADD_FAILURE() << what << " has no row under its finished name" << LogOf(dir, working.string());
                    continue;
                }
                EXPECT_TRUE(fs::is_regular_file(row->path)) << what << ": its finished file " << row->path << " is not there";
                dated(what, row->created);
                covered(what, *row);
            }
        }
        const auto shots = Rows(database, "TInfo_SnapshotFile", "FilePath || char(9) || CreateTime");
        for (const std::string& fact : child.Facts("snapshot ")) {
            const std::string path = fact.substr(9);
            const auto row = std::find_if(shots.begin(), shots.end(), [&](const auto& r) { return r[0] == path; });
            if (row == shots.end() || row->size() != 2) {
                ADD_FAILURE() << "the snapshot " << path << " has no row";
                continue;
            }
            EXPECT_TRUE(fs::is_regular_file(path)) << "the snapshot " << path << " is not there";
            dated("the snapshot " + path, (*row)[1]);
        }
    }

    // No file below the folders is left that is neither the user's nor
    // named by a row (the storage library's own index aside).
    static void ExpectNoFileWithoutARow(const std::vector<fs::path>& folders, const std::vector<std::string>& users,
                                        const std::string& database)
    {
        std::vector<std::string> named;
        for (const ClipRow& row : ClipRows(database)) {
            named.push_back(row.path);
            if (!row.picture.empty())
                named.push_back((fs::path(row.path).parent_path() / row.picture).string());
        }
        for (const auto& row : Rows(database, "TInfo_SnapshotFile", "FilePath"))
            named.push_back(row[0]);
        for (const fs::path& folder : folders) {
            std::error_code error;
            for (auto entry = fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink,
                                                               error);
                 entry != fs::recursive_directory_iterator(); entry.increment(error)) {
                if (entry->is_directory(error) && entry->path().filename() == ".storix")
                    entry.disable_recursion_pending();
                if (!entry->is_regular_file(error))
                    continue;
                const std::string path = entry->path().string();
                if (std::find(users.begin(), users.end(), path) == users.end()
                    && std::find(named.begin(), named.end(), path) == named.end())
                    ADD_FAILURE() << path << ": a file of the client's is left without a row";
            }
        }
    }

    // The lines of the client's logs that name the file.
    static std::string LogOf(const TempDir& dir, const std::string& path)
    {
        std::string said;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(dir.Path() / "Log", error)) {
            std::istringstream log(ReadFile(entry.path()));
            for (std::string line; std::getline(log, line);) {
                if (line.find(path) != std::string::npos)
                    said += "\n  the log: " + line.substr(0, line.find_last_not_of('\r') + 1);
            }
        }
        return said.empty() ? "; no log names it" : said;
    }

    static size_t LogLines(const TempDir& dir, const std::string& text)
    {
        size_t count = 0;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(dir.Path() / "Log", error)) {
            const std::string log = ReadFile(entry.path());
            for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
                ++count;
        }
        return count;
    }
};

TEST_F(OwnFilesHardStopTest, EveryFileTheClientBeganHasItsRowAfterAHardStopAndTheUsersFilesStayAsTheyAre)
{
    const char* const journalRefused = "The journal of the client's files cannot be written";
    const Case cases[] = {
        {"a By-Time download into a day folder that is a link to a folder of the user's", "linked day", "Pictures",
         true, false, false, nullptr, {}},
        {"a second client started on the same application folder while the first downloads, then records and clips",
         "second client", "Videos", false, true, false, nullptr, {}},
        {"a journal that cannot be written", "unwritable journal", "Videos", false, false, true, nullptr,
         {{"refused recording", "the recording tried while the journal cannot be written"},
          {"refused download", "the download tried while the journal cannot be written"},
          {"refused snapshot", "the snapshot taken while the journal cannot be written"}}},
        {"the record folder changed in System Option while two windows record", "record folder changed to ",
         "Videos", false, false, false, "Movies", {}},
        {"a recording on a disk short of its reserve by less than the client's recordings hold", "recycle",
         "Videos", false, false, false, nullptr,
         {{"refused recording 4294967286", "the recording on a full disk, with the library's full-disk error -10,"}}},
        {"the application folder on a disk that fills while a recording, a download and a snapshot are written, "
         "then a normal exit",
         "full application folder", "Videos", false, false, false, nullptr, {}, true},
        {"the record folder on a disk that fills while four windows record, then a recording the recycle makes room "
         "for, then a normal exit",
         "full record folder", "Videos", false, false, false, nullptr, {}, true, true},
        {"a download stopped between its move's line and the rename to its finished name", "stopped before the rename",
         "Videos", false, false, false, nullptr, {}},
        {"a download stopped just after the rename to its finished name", "stopped after the rename", "Videos", false,
         false, false, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path home = dir.Path() / "home";
        const fs::path chosen = home / c.folder;
        const fs::path pictures = home / "Pictures";
        Prepare(dir, chosen, pictures);
        const std::string scenario
            = "ownfiles " + c.scenario + (c.movedTo ? (home / c.movedTo).string() + "/" : std::string());

        std::vector<std::unique_ptr<UserFiles>> users;
        std::unique_ptr<HeldOpenWriter> writer;
        const time_t started = time(nullptr);
        ClientChild child(dir.Dir(), scenario);
        std::map<std::string, std::function<void()>> gates;
        gates["placed"] = [&] {
            const std::string camera = child.Fact("camera ");
            const std::string day = child.Fact("day ");
            if (c.linkedDay) {
                fs::create_directories(home / "Other");
                fs::create_directories(chosen);
                fs::create_directory_symlink(home / "Other", chosen / day);
            }
            users.push_back(std::make_unique<UserFiles>(chosen, home / "elsewhere", camera, day));
            if (pictures != chosen)
                users.push_back(std::make_unique<UserFiles>(pictures, home / "aside", camera, day));
            if (c.movedTo)
                users.push_back(std::make_unique<UserFiles>(home / c.movedTo, home / "away", camera, day));
            for (const auto& files : users)
                files->Place();
            writer = std::make_unique<HeldOpenWriter>(users[0]->Growing(), std::string(22 * 1024, 'w'));
        };
        if (c.secondClient)
            gates["second"] = [&] { EXPECT_EQ(StartAndQuit(dir.Dir()), 0) << "the second client"; };
        const std::string stopped = child.RunToHardStop(gates, c.endsByItself);
        if (!stopped.empty()) {
            ADD_FAILURE() << stopped;
            continue;
        }
        const time_t killed = time(nullptr);
        if (c.rowsAtItsExit) {
            SCOPED_TRACE("as the client quit, before the next start");
            ExpectRowsOfWhatItBegan(dir, child, started, killed);
        }
        if (!writer || !writer->Started()) {
            ADD_FAILURE() << "the user's files were never placed: " << child.Told();
            continue;
        }
        for (const auto& [fact, what] : c.refusals)
            EXPECT_FALSE(child.Facts(fact).empty()) << what << " was not refused; the client told " << child.Told();

        EXPECT_EQ(StartAndQuit(dir.Dir()), 0) << "the start after the hard stop";
        if (!writer->Finish()) {
            ADD_FAILURE() << "the user's program could not go on writing its file";
            continue;
        }
        users[0]->Grown(writer->Bytes());
        std::vector<std::string> userPaths;
        std::vector<fs::path> folders;
        for (const auto& files : users) {
            EXPECT_EQ(files->Changed(), "");
            const std::vector<std::string> paths = files->Paths();
            userPaths.insert(userPaths.end(), paths.begin(), paths.end());
        }
        folders.push_back(chosen);
        if (pictures != chosen)
            folders.push_back(pictures);
        if (c.movedTo)
            folders.push_back(home / c.movedTo);
        const std::string database = dir.File("ZorIvo.db");
        ExpectRowsOfWhatItBegan(dir, child, started, killed);
        ExpectNoFileWithoutARow(folders, userPaths, database);
        if (c.unwritableJournal) {
            const size_t said = LogLines(dir, journalRefused);
            EXPECT_GE(said, 1u) << "the log never says why";
            EXPECT_LE(said, c.refusals.size()) << "the log says \"" << journalRefused << "\" " << said
                                               << " times for " << c.refusals.size() << " refused files";
        }
    }
}

}  // namespace
