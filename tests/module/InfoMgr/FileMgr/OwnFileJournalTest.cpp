// The journal of the files the client began: what a hard stop leaves of it,
// files put in their place, writers on many threads at once, a second client
// on the same application directory, a journal that takes no line, and how
// the start finds each file it names.
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/FileMgr/COwnFileLook.h"
#include "InfoMgr/FileMgr/COwnFolders.h"
#include "Public/StringResource.h"

#include "MadeFile.h"
#include "ReaddirFault.h"
#include "TestSupport.h"
#include "UserFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

using Kind = COwnFileJournal::Kind;

// Another client's journal in a process of its own (journal_child, beside
// the test program), told one line at a time what to do.
class OtherClient {
public:
    explicit OtherClient(const std::string& appDir)
    {
        const std::string program
            = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "journal_child").string();
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            char* args[] = { const_cast<char*>(program.c_str()), nullptr };
            execv(program.c_str(), args);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = fdopen(out[0], "r");
        Say("dir " + appDir);
    }
    ~OtherClient() { Kill(); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    // The answer's lines, the last "ok" or "no <errno>".
    std::vector<std::string> Say(const std::string& line)
    {
        std::vector<std::string> answer;
        const std::string text = line + "\n";
        if (m_pid <= 0 || write(m_in, text.data(), text.size()) != ssize_t(text.size()))
            return { "no pipe" };
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, m_out)) {
            std::string got(buffer);
            if (!got.empty() && got.back() == '\n')
                got.pop_back();
            answer.push_back(got);
            if (got == "ok" || got.rfind("no ", 0) == 0)
                return answer;
        }
        answer.push_back("no answer");
        return answer;
    }
    bool Ok(const std::string& line) { return Say(line).back() == "ok"; }
    // As kill -9 stops a client.
    void Kill()
    {
        KillChild(m_pid);
        if (m_in >= 0)
            close(m_in);
        m_in = -1;
        if (m_out)
            fclose(m_out);
        m_out = nullptr;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    FILE* m_out = nullptr;
};

// While one lives, no file of this process may grow past the size the
// journal has now: the journal takes no line, as on a full disk.
class JournalTakesNoLine {
public:
    explicit JournalTakesNoLine(const std::string& journal)
    {
        quiet.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &quiet, &before);
        getrlimit(RLIMIT_FSIZE, &unlimited);
        struct rlimit limit = unlimited;
        limit.rlim_cur = std::filesystem::file_size(journal);
        set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~JournalTakesNoLine() { Undo(); }
    JournalTakesNoLine(const JournalTakesNoLine&) = delete;
    JournalTakesNoLine& operator=(const JournalTakesNoLine&) = delete;

    bool Set() const { return set; }
    void Undo()
    {
        if (set)
            setrlimit(RLIMIT_FSIZE, &unlimited);
        set = false;
        sigaction(SIGXFSZ, &before, nullptr);
    }

private:
    struct rlimit unlimited {};
    struct sigaction quiet {}, before {};
    bool set = false;
};

class OwnFileJournalTest : public ::testing::Test {
public:
    void SetUp() override { g_struStrResource.strAppDir = m_app.Dir(); }
    void TearDown() override { g_struStrResource.strAppDir.clear(); }

    std::string JournalFile() const { return m_app.File(COwnFileJournal::kFileName); }
    // The journal let go of the application directory, as a client that
    // ended: the next use of it there is the next start's.
    void LetGo()
    {
        g_struStrResource.strAppDir = m_app.Dir();
        COwnFileJournal::Entry none;
        m_journal.Find(std::string(), none);
    }
    // The next start of a client on the application directory.
    void StartAgain(const TempDir& app)
    {
        LetGo();
        g_struStrResource.strAppDir = app.Dir();
    }
    std::vector<std::string> OpenPaths()
    {
        std::vector<COwnFileJournal::Entry> entries;
        EXPECT_TRUE(m_journal.Load(entries));
        std::vector<std::string> paths;
        for (const COwnFileJournal::Entry& entry : entries)
            paths.push_back(entry.path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    TempDir m_app;
    TempDir m_folder;
    COwnFileJournal& m_journal = COwnFileJournal::Instance();
};

TEST_F(OwnFileJournalTest, ALineCutByAHardStopIsDroppedAndTheNextStartsALineOfItsOwn)
{
    const std::string first = m_folder.File("first"), second = m_folder.File("second");
    ASSERT_TRUE(m_journal.Begin(Kind::Download, first, 100));
    ASSERT_TRUE(m_journal.Begin(Kind::Cover, second, 101));
    // Stopped while it wrote the next line: never flushed, so nothing it
    // would name was written.
    std::ofstream(JournalFile(), std::ios::app) << "B D 2049 77";
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ first, second }));

    const std::string third = m_folder.File("third");
    ASSERT_TRUE(m_journal.Begin(Kind::Clip, third, 102));
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ first, second, third }));
    const std::string text = ReadFile(JournalFile());
    EXPECT_EQ(text.find("B D 2049 77"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

// Whatever damage: the start trusts none of the files it names, keeps the
// journal aside for a look, and begins a new one.
TEST_F(OwnFileJournalTest, AJournalThatCannotBeReadTrustsNoneOfItsFiles)
{
    const struct {
        const char* name;
        std::string from, to;  // what the journal's text holds in place of what
    } cases[] = {
        { "a line that is none of the journal's", "\nE ", "\nX " },
        { "another first line", COwnFileJournal::kHeader, "ZelvioOwnFiles 9" },
        { "a path that is no path", "\nE ", "\nE %zz" },
        { "a line longer than any the client writes", "\nE ", "\nE " + std::string(20000, 'a') },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir app;
        g_struStrResource.strAppDir = app.Dir();
        const std::string kept = m_folder.File(std::string("kept ") + c.name);
        const std::string ended = m_folder.File(std::string("ended ") + c.name);
        ASSERT_TRUE(m_journal.Begin(Kind::Download, kept, 100));
        ASSERT_TRUE(m_journal.Begin(Kind::Download, ended, 100));
        m_journal.End(ended);
        m_journal.Flush();
        const std::string journal = app.File(COwnFileJournal::kFileName);
        std::string text = ReadFile(journal);
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        WriteFile(journal, text);

        std::vector<COwnFileJournal::Entry> entries;
        EXPECT_FALSE(m_journal.Load(entries));
        EXPECT_TRUE(entries.empty());
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(app.Path()))
            names.push_back(entry.path().filename().string());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind(std::string(COwnFileJournal::kFileName) + ".unreadable-", 0), 0u) << names[0];
        EXPECT_FALSE(m_journal.Remove(kept));
        EXPECT_TRUE(std::filesystem::exists(kept));
        // The next file begun starts a journal of its own.
        const std::string next = m_folder.File(std::string("next ") + c.name);
        ASSERT_TRUE(m_journal.Begin(Kind::Clip, next, 100));
        EXPECT_EQ(OpenPaths(), std::vector<std::string>({ next }));
    }
}

// The same name later names another file: the user's, put there after the
// client's went, a link in its place, or a hard link of it in a folder of the
// user's that now stands where its folder was. Its folder reached through a
// link (one the client wrote through, or a link put where the folder was
// moved from) still holds the very file begun; a folder that is not there
// may come back.
TEST_F(OwnFileJournalTest, TheStartFindsOnlyTheVeryFileBegunAndLeavesOneHeldOpenAlone)
{
    TempDir elsewhere;
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> after;
        OwnFileState state;
    } cases[] = {
        { "as it was begun", [](const std::filesystem::path&) {}, OwnFileState::Ours },
        { "gone", [](const std::filesystem::path& path) { std::filesystem::remove(path); }, OwnFileState::Gone },
        { "another file under its name",
          [](const std::filesystem::path& path) {
              std::filesystem::remove(path);
              WriteFile(path, "the user's");
          },
          OwnFileState::NotOurs },
        { "a link to it in its place",
          [&](const std::filesystem::path& path) {
              std::filesystem::rename(path, elsewhere.File("moved"));
              std::filesystem::create_symlink(elsewhere.File("moved"), path);
          },
          OwnFileState::NotOurs },
        { "its folder moved and a link to it in its place",
          [&](const std::filesystem::path& path) {
              std::filesystem::rename(path.parent_path(), elsewhere.File("day"));
              std::filesystem::create_directory_symlink(elsewhere.File("day"), path.parent_path());
          },
          OwnFileState::Ours },
        { "a folder of the user's with a hard link of it where its folder was",
          [&](const std::filesystem::path& path) {
              std::filesystem::rename(path.parent_path(), elsewhere.File("day2"));
              std::filesystem::create_directories(elsewhere.File("users"));
              std::filesystem::create_hard_link(elsewhere.File("day2") + "/" + path.filename().string(),
                                                elsewhere.File("users") + "/" + path.filename().string());
              std::filesystem::create_directory_symlink(elsewhere.File("users"), path.parent_path());
          },
          OwnFileState::NotOurs },
        { "its folder gone, as a disk not mounted",
          [](const std::filesystem::path& path) { std::filesystem::remove_all(path.parent_path()); },
          OwnFileState::Unreachable },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = m_folder.Path() / c.name / "Hall_Door_4242";
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(m_journal.Begin(Kind::Download, path.string(), 100));
        COwnFileJournal::Entry entry;
        ASSERT_TRUE(m_journal.Find(path.string(), entry));
        c.after(path);
        EXPECT_EQ(COwnFileLook(entry).State(), c.state);
    }
    // A file begun through a link to a folder of the user's is the client's
    // there, and found through the link.
    std::filesystem::create_directories(elsewhere.File("Pictures"));
    std::filesystem::create_directory_symlink(elsewhere.File("Pictures"), m_folder.Path() / "20261229");
    const std::string linked = (m_folder.Path() / "20261229" / "Lobby_Camera01_1").string();
    ASSERT_TRUE(m_journal.Begin(Kind::Download, linked, 100));
    COwnFileJournal::Entry through;
    ASSERT_TRUE(m_journal.Find(linked, through));
    EXPECT_EQ(COwnFileLook(through).State(), OwnFileState::Ours);
    EXPECT_TRUE(m_journal.Remove(linked));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("Pictures") + "/Lobby_Camera01_1"));

    // A writer giving up its file removes only the file it began.
    const std::string replaced = m_folder.File("replaced");
    ASSERT_TRUE(m_journal.Begin(Kind::Download, replaced, 100));
    std::filesystem::remove(replaced);
    WriteFile(replaced, "the user's");
    EXPECT_FALSE(m_journal.Remove(replaced));
    EXPECT_EQ(ReadFile(replaced), "the user's");

    // Another process writing into it: left alone while it has it open.
    const std::filesystem::path written = m_folder.Path() / "written";
    ASSERT_TRUE(m_journal.Begin(Kind::Download, written.string(), 100));
    COwnFileJournal::Entry entry;
    ASSERT_TRUE(m_journal.Find(written.string(), entry));
    {
        HeldOpenWriter writer(written, "more");
        ASSERT_TRUE(writer.Started());
        EXPECT_EQ(COwnFileLook(entry).State(), OwnFileState::Busy);
        ASSERT_TRUE(writer.Finish());
    }
    const COwnFileLook look(entry);
    EXPECT_EQ(look.State(), OwnFileState::Ours);
    EXPECT_TRUE(look.StillAsLooked());
    std::ofstream(written, std::ios::app) << "grown";
    EXPECT_FALSE(look.StillAsLooked());
}

// A folder put in the place of the one looked at, between the look and the
// act, is never acted through: the act goes through the folder looked in.
// What stands in the new folder (a hard link of the client's file under its
// name, a file of the user's of the name a move would take) stays.
TEST_F(OwnFileJournalTest, AFolderSwappedForALinkAfterTheLookIsNotActedThrough)
{
    TempDir users;
    const std::filesystem::path day = m_folder.Path() / "20261231";
    const std::filesystem::path moved = m_folder.Path() / "20261231.moved";
    std::filesystem::create_directories(day);
    const std::string name = "Hall_Door_4242";
    ASSERT_TRUE(m_journal.Begin(Kind::Download, (day / name).string(), 100));
    std::ofstream((day / name).string(), std::ios::app) << "the client's frames";
    COwnFileJournal::Entry entry;
    ASSERT_TRUE(m_journal.Find((day / name).string(), entry));
    const COwnFileLook look(entry);
    ASSERT_EQ(look.State(), OwnFileState::Ours);
    const auto swap = [&] {
        std::filesystem::rename(day, moved);
        std::filesystem::create_hard_link(moved / name, users.Path() / name);
        WriteFile(users.Path() / "Hall_Door_1_2_42.mp4", "the user's video");
        std::filesystem::create_directory_symlink(users.Path(), day);
    };
    swap();
    EXPECT_TRUE(m_journal.Remove(look));
    EXPECT_FALSE(std::filesystem::exists(moved / name));
    EXPECT_EQ(ReadFile(users.Path() / name), "the client's frames");
    EXPECT_TRUE(std::filesystem::is_symlink(day));

    // By its path once the folder is swapped: the folder is another, and
    // nothing in it is touched, neither removed nor renamed.
    std::filesystem::remove(day);
    std::filesystem::remove(users.Path() / name);
    std::filesystem::rename(moved, day);
    ASSERT_TRUE(m_journal.Begin(Kind::Download, (day / name).string(), 100));
    std::ofstream((day / name).string(), std::ios::app) << "the client's frames";
    swap();
    EXPECT_FALSE(m_journal.Move((day / name).string(), (day / "Hall_Door_1_2_42.mp4").string()));
    EXPECT_EQ(m_journal.MoveToFreeName((day / name).string(), (day / "Hall_Door_3_4_42").string(), ".mp4"), "");
    EXPECT_FALSE(m_journal.Remove((day / name).string()));
    EXPECT_EQ(ReadFile(users.Path() / name), "the client's frames");
    EXPECT_EQ(ReadFile(users.Path() / "Hall_Door_1_2_42.mp4"), "the user's video");
    EXPECT_FALSE(std::filesystem::exists(users.Path() / "Hall_Door_3_4_42.mp4"));
    EXPECT_EQ(ReadFile(moved / name), "the client's frames");
}

TEST_F(OwnFileJournalTest, WritersOnManyThreadsEachLeaveWholeLines)
{
    constexpr int kThreads = 8;
    constexpr int kFiles = 100;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int n = 0; n < kFiles; ++n) {
                const std::string working = m_folder.File(std::to_string(t) + "_" + std::to_string(n));
                if (!m_journal.Begin(Kind::Download, working, n))
                    continue;
                // Every other one finished and registered, the rest cut off.
                if (m_journal.MoveToFreeName(working, working + "_done", ".mp4").empty() || n % 2 == 0)
                    continue;
                m_journal.End(working + "_done.mp4");
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    std::vector<std::string> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int n = 0; n < kFiles; n += 2)
            expected.push_back(m_folder.File(std::to_string(t) + "_" + std::to_string(n)) + "_done.mp4");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(OpenPaths(), expected);
}

TEST_F(OwnFileJournalTest, CompactionKeepsTheOpenEntriesAsTheyWere)
{
    // Paths with what would end a field or a line.
    const std::string odd = m_folder.File("a b\n%20c\t");
    const std::string moved = m_folder.File("moved");
    const std::string ended = m_folder.File("ended");
    ASSERT_TRUE(m_journal.Begin(Kind::Recording, odd, 1700000000));
    ASSERT_TRUE(m_journal.Begin(Kind::Clip, m_folder.File("working"), 1700000001));
    ASSERT_TRUE(m_journal.Move(m_folder.File("working"), moved));
    ASSERT_TRUE(m_journal.Begin(Kind::Snapshot, ended, 1700000002));
    m_journal.End(ended);
    COwnFileJournal::Entry before[2];
    ASSERT_TRUE(m_journal.Find(odd, before[0]));
    ASSERT_TRUE(m_journal.Find(moved, before[1]));

    ASSERT_TRUE(m_journal.Compact());
    const std::string text = ReadFile(JournalFile());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    std::vector<COwnFileJournal::Entry> after;
    ASSERT_TRUE(m_journal.Load(after));
    ASSERT_EQ(after.size(), 2u);
    std::sort(after.begin(), after.end(),
              [](const COwnFileJournal::Entry& a, const COwnFileJournal::Entry& b) { return a.path < b.path; });
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(before[i].path);
        EXPECT_EQ(after[i].path, before[i].path);
        EXPECT_EQ(after[i].kind, before[i].kind);
        EXPECT_EQ(after[i].began, before[i].began);
        EXPECT_TRUE(after[i].identity == before[i].identity);
    }
    EXPECT_EQ(after[1].kind, Kind::Clip);
    EXPECT_FALSE(std::filesystem::exists(JournalFile() + ".new"));
}

// A file begins only where nothing is, and is named finished only where
// neither it nor its cover would take another file's name.
TEST_F(OwnFileJournalTest, NoFileIsBegunOrNamedInPlaceOfOneThatIsThere)
{
    const std::string there = m_folder.File("there");
    WriteFile(there, "the user's");
    const std::string link = m_folder.File("link");
    ASSERT_EQ(symlink(m_folder.File("nothing").c_str(), link.c_str()), 0);
    EXPECT_FALSE(m_journal.Begin(Kind::Cover, there, 1));
    EXPECT_FALSE(m_journal.Begin(Kind::Cover, link, 1));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("nothing")));

    const std::string working = m_folder.File("Hall_Door_42");
    ASSERT_TRUE(m_journal.Begin(Kind::Download, working, 1));
    EXPECT_FALSE(m_journal.Move(working, there));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadFile(there), "the user's");
    const std::string stem = m_folder.File("Hall_Door_1_2_42");
    WriteFile(stem + ".mp4", "a video");
    WriteFile(stem + "_1.jpg", "a picture");
    EXPECT_EQ(m_journal.MoveToFreeName(working, stem, ".mp4"), stem + "_2");
    EXPECT_EQ(ReadFile(stem + ".mp4"), "a video");
    EXPECT_EQ(ReadFile(stem + "_1.jpg"), "a picture");
    EXPECT_TRUE(std::filesystem::exists(stem + "_2.mp4"));
    EXPECT_FALSE(std::filesystem::exists(working));
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ stem + "_2.mp4" }));
}

// Two clients on one application directory (two users, one installed
// client): each writes a journal of its own, a start or a compaction of one
// never drops what the other wrote or writes, and a start takes over the
// journal of one that stopped hard, with every line it wrote to its end.
TEST_F(OwnFileJournalTest, TwoClientsOnOneApplicationDirectoryEachKeepTheirLines)
{
    const auto path = [&](const std::string& name) { return m_folder.File(name); };
    OtherClient first(m_app.Dir());
    ASSERT_TRUE(first.Ok("begin D " + path("first_1")));
    ASSERT_TRUE(first.Ok("load"));
    const std::string firstJournal = m_app.File(COwnFileJournal::kFileName);
    const std::string before = ReadFile(firstJournal);

    // This process starts as the second client while the first runs.
    ASSERT_TRUE(m_journal.Begin(Kind::Download, path("second_1"), 100));
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ path("second_1") }));
    ASSERT_TRUE(m_journal.Compact());
    EXPECT_EQ(ReadFile(firstJournal), before);
    EXPECT_TRUE(std::filesystem::exists(m_app.File(COwnFileJournal::FileName(2))));

    // The first goes on and compacts too; the second's lines stay.
    ASSERT_TRUE(first.Ok("begin R " + path("first_2")));
    ASSERT_TRUE(first.Ok("move " + path("first_1") + " " + path("first_1.mp4")));
    ASSERT_TRUE(first.Ok("begin P " + path("first_1.jpg")));
    ASSERT_TRUE(first.Ok("begin D " + path("first_3")));
    first.Ok("end " + path("first_3"));
    ASSERT_TRUE(first.Ok("compact"));
    ASSERT_TRUE(first.Ok("begin C " + path("first_4")));
    ASSERT_TRUE(m_journal.Begin(Kind::Snapshot, path("second_2"), 100));
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ path("second_1"), path("second_2") }));
    const std::vector<std::string> seenByFirst = first.Say("load");
    EXPECT_EQ(seenByFirst, std::vector<std::string>({ "open " + path("first_1.jpg"), "open " + path("first_1.mp4"),
                                                      "open " + path("first_2"), "open " + path("first_4"), "ok" }));

    // The first stops hard: the second's next start takes its journal over.
    first.Kill();
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ path("first_1.jpg"), path("first_1.mp4"), path("first_2"),
                                                      path("first_4"), path("second_1"), path("second_2") }));
    EXPECT_FALSE(std::filesystem::exists(firstJournal));
    // And a client started after them takes the first name again, while the
    // second still runs.
    OtherClient third(m_app.Dir());
    ASSERT_TRUE(third.Ok("begin D " + path("third_1")));
    EXPECT_EQ(third.Say("load"), std::vector<std::string>({ "open " + path("third_1"), "ok" }));
    EXPECT_TRUE(std::filesystem::exists(firstJournal));
    EXPECT_EQ(OpenPaths().size(), 6u);
}

// A journal that takes no line (a full disk, a file too large, a journal
// made unwritable): nothing is begun, the file made for it is removed again,
// and the writer is told; once the journal takes lines again, files begin.
TEST_F(OwnFileJournalTest, AFileWhoseLineCannotBeWrittenIsNotBegun)
{
    ASSERT_TRUE(m_journal.Begin(Kind::Download, m_folder.File("before"), 100));
    // The journal may not grow by a byte: every new file stays empty.
    JournalTakesNoLine full(JournalFile());
    ASSERT_TRUE(full.Set());
    const bool begun = m_journal.Begin(Kind::Snapshot, m_folder.File("snapshot.jpg"), 100);
    const int beginError = errno;
    const bool adopted = AdoptNewFile(m_journal, Kind::Recording, m_folder.File("made by a writer"), 100);
    const int adoptError = errno;
    full.Undo();
    EXPECT_FALSE(begun);
    EXPECT_EQ(beginError, EFBIG);
    EXPECT_FALSE(adopted);
    EXPECT_EQ(adoptError, EFBIG);
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("snapshot.jpg")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("made by a writer")));
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ m_folder.File("before") }));
    ASSERT_TRUE(m_journal.Begin(Kind::Snapshot, m_folder.File("after.jpg"), 100));

    // A journal that cannot be opened at all: another application directory
    // where a folder stands at its name.
    TempDir app;
    std::filesystem::create_directory(app.Path() / COwnFileJournal::kFileName);
    g_struStrResource.strAppDir = app.Dir();
    EXPECT_FALSE(m_journal.Begin(Kind::Cover, m_folder.File("cover.jpg"), 100));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("cover.jpg")));
}

// While the client runs, ended entries leave the journal: it stays about the
// size of what is unfinished, whatever the client has done since it started.
TEST_F(OwnFileJournalTest, TheJournalStaysAboutTheSizeOfWhatIsUnfinished)
{
    std::vector<COwnFileJournal::Entry> none;
    ASSERT_TRUE(m_journal.Load(none));
    std::vector<std::string> open;
    size_t largest = 0;
    for (size_t n = 0; n < 2 * COwnFileJournal::kCompactLines; ++n) {
        const std::string working = m_folder.File("working_" + std::to_string(n));
        ASSERT_TRUE(m_journal.Begin(Kind::Download, working, time_t(n)));
        ASSERT_FALSE(m_journal.MoveToFreeName(working, working + "_done", ".mp4").empty());
        if (n % 1000 == 0) {
            // Left unfinished, as by a download still running, with its
            // cover begun.
            ASSERT_TRUE(m_journal.Begin(Kind::Cover, working + "_done.jpg", time_t(n)));
            open.push_back(working + "_done.mp4");
            open.push_back(working + "_done.jpg");
            continue;
        }
        ASSERT_TRUE(m_journal.Remove(working + "_done.mp4"));
        largest = std::max<size_t>(largest, std::filesystem::file_size(JournalFile()));
    }
    std::sort(open.begin(), open.end());
    EXPECT_EQ(OpenPaths(), open);
    const std::string text = ReadFile(JournalFile());
    const size_t lines = size_t(std::count(text.begin(), text.end(), '\n'));
    EXPECT_LE(lines, COwnFileJournal::kCompactLines + 8) << lines;
    // Some four thousand short lines at the most, for any length of run.
    EXPECT_LT(largest, COwnFileJournal::kCompactLines * 200) << largest;
}

}  // namespace

namespace {

// The lines of the journal that name path.
size_t LinesNaming(const std::string& text, const std::string& path)
{
    size_t count = 0;
    for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + 1))
        ++count;
    return count;
}

}  // namespace

// A move is on the journal before it is made: a stop after the line and
// before the rename, or after the rename and before anything else, leaves
// the file under one of its names, and the next start finds it there. One
// whose folder is out of reach keeps both names for a later start; one that
// could not take the name stays where it was.
TEST_F(OwnFileJournalTest, AMoveCutShortByAStopFindsItsFileUnderEitherName)
{
    const struct {
        const char* name;
        bool renamed;  // the rename came before the stop
    } cases[] = {
        { "stopped between the line and the rename", false },
        { "stopped after the rename", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir app, folder;
        g_struStrResource.strAppDir = app.Dir();
        const std::string working = folder.File("Lobby_Camera01_1767225600");
        const std::string finished = folder.File("Lobby_Camera01_1_2_1767225600.mp4");
        ASSERT_TRUE(m_journal.Begin(Kind::Download, working, 100));
        std::ofstream(working, std::ios::app) << "frames";
        // What the move writes first, and what the stop left of the rest.
        std::ofstream(app.File(COwnFileJournal::kFileName), std::ios::app) << "M " << working << ' ' << finished
                                                                           << '\n';
        if (c.renamed)
            std::filesystem::rename(working, finished);
        // The next start, in a process of its own.
        StartAgain(app);
        std::vector<COwnFileJournal::Entry> entries;
        ASSERT_TRUE(m_journal.Load(entries));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].path, c.renamed ? finished : working);
        EXPECT_EQ(COwnFileLook(entries[0]).State(), OwnFileState::Ours);
        // Written afresh, it names the file where it lies.
        ASSERT_TRUE(m_journal.Compact());
        EXPECT_EQ(OpenPaths(), std::vector<std::string>({ c.renamed ? finished : working }));
    }

    // Its folder out of reach (a disk not mounted): both names are kept,
    // also through the journal written afresh, until the folder is back.
    TempDir app, folder;
    g_struStrResource.strAppDir = app.Dir();
    const std::filesystem::path day = folder.Path() / "20261231";
    std::filesystem::create_directories(day);
    const std::string working = (day / "Lobby_Camera01_1767225600").string();
    const std::string finished = (day / "Lobby_Camera01_1_2_1767225600.mp4").string();
    ASSERT_TRUE(m_journal.Begin(Kind::Download, working, 100));
    std::ofstream(app.File(COwnFileJournal::kFileName), std::ios::app) << "M " << working << ' ' << finished << '\n';
    std::filesystem::rename(day, folder.Path() / "unmounted");
    StartAgain(app);
    std::vector<COwnFileJournal::Entry> entries;
    ASSERT_TRUE(m_journal.Load(entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(COwnFileLook(entries[0]).State(), OwnFileState::Unreachable);
    ASSERT_TRUE(m_journal.Compact());
    std::filesystem::rename(folder.Path() / "unmounted", day);
    StartAgain(app);
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ working }));

    // A name taken by a file of the user's: nothing moves, the user's file
    // stays, and the journal still names the client's file where it is.
    const std::string users = (day / "Lobby_Camera01_3_4_1767225600.mp4").string();
    WriteFile(users, "the user's video");
    errno = 0;
    EXPECT_FALSE(m_journal.Move(working, users));
    EXPECT_EQ(errno, EEXIST);
    m_journal.Flush();
    EXPECT_EQ(ReadFile(users), "the user's video");
    StartAgain(app);
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ working }));
    ASSERT_EQ(m_journal.MoveToFreeName(working, (day / "Lobby_Camera01_5_6_1767225600").string(), ".mp4"),
              (day / "Lobby_Camera01_5_6_1767225600").string());
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ (day / "Lobby_Camera01_5_6_1767225600.mp4").string() }));
}

// The move's line reaches the disk before the rename: with a journal that
// takes no line, the file is not moved.
TEST_F(OwnFileJournalTest, AMoveTheJournalCannotTakeIsNotMade)
{
    const std::string working = m_folder.File("working"), finished = m_folder.File("finished.mp4");
    ASSERT_TRUE(m_journal.Begin(Kind::Clip, working, 100));
    JournalTakesNoLine full(JournalFile());
    ASSERT_TRUE(full.Set());
    const bool moved = m_journal.Move(working, finished);
    const int error = errno;
    full.Undo();
    EXPECT_FALSE(moved);
    EXPECT_EQ(error, EFBIG);
    EXPECT_TRUE(std::filesystem::exists(working));
    EXPECT_FALSE(std::filesystem::exists(finished));
    EXPECT_EQ(LinesNaming(ReadFile(JournalFile()), finished), 0u);
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ working }));
}

// A number a field cannot hold, or a time the client never writes, is
// damage like any other: the journal is set aside and nothing it names is
// touched. A line of numbers in range reads as it always did.
TEST_F(OwnFileJournalTest, ANumberThatDoesNotFitItsFieldMakesTheLineDamaged)
{
    const std::string path = m_folder.File("Lobby_Camera01_1767225600");
    WriteFile(path, "frames");
    FileIdentity file;
    ASSERT_TRUE(IdentityOf(path, file));
    std::string name;
    const int opened = OpenFolderOf(path, name);
    FolderIdentity folder;
    ASSERT_TRUE(IdentityOfFolder(opened, folder));
    close(opened);
    enum Field { Device, Inode, BornSeconds, BornNanoseconds, FolderDevice, FolderInode, Began, Fields };
    const struct {
        const char* name;
        Field field;
        const char* value;
        bool damaged;
    } cases[] = {
        { "a line in range", Began, "100", false },
        { "a time not known", Began, "-1", false },
        { "the most negative time", Began, "-9223372036854775808", true },
        { "a time past the most negative", Began, "-9223372036854775809", true },
        { "a time before any the client writes", Began, "-2", true },
        { "a time past the largest", Began, "9223372036854775808", true },
        { "nanoseconds of more than a second", BornNanoseconds, "1000000000", true },
        { "nanoseconds past their field", BornNanoseconds, "4294967296", true },
        { "a device past its field", Device, "18446744073709551616", true },
        { "a negative inode", Inode, "-1", true },
        { "a sign the client never writes", FolderInode, "+7", true },
        { "a birth time before the epoch", BornSeconds, "-9223372036854775808", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir app;
        std::string fields[Fields] = {
            std::to_string(file.device), std::to_string(file.inode), std::to_string(file.bornSeconds),
            std::to_string(file.bornNanoseconds), std::to_string(folder.device), std::to_string(folder.inode), "100",
        };
        fields[c.field] = c.value;
        std::string line = "B D";
        for (const std::string& field : fields)
            line += ' ' + field;
        WriteFile(app.File(COwnFileJournal::kFileName),
                  std::string(COwnFileJournal::kHeader) + "\n" + line + ' ' + path + "\n");
        g_struStrResource.strAppDir = app.Dir();
        std::vector<COwnFileJournal::Entry> entries;
        EXPECT_EQ(m_journal.Load(entries), !c.damaged);
        EXPECT_EQ(entries.size(), c.damaged ? 0u : 1u);
        const bool setAside = std::any_of(std::filesystem::directory_iterator(app.Path()),
                                          std::filesystem::directory_iterator(), [](const auto& entry) {
                                              return entry.path().filename().string().find(".unreadable-")
                                                  != std::string::npos;
                                          });
        EXPECT_EQ(setAside, c.damaged);
        if (c.damaged) {
            EXPECT_FALSE(m_journal.Remove(path));
        }
        EXPECT_EQ(ReadFile(path), "frames");
        g_struStrResource.strAppDir = m_app.Dir();
    }
}

// A folder the disk gives only part of its names of: a name it did not give
// is no sign that the file is gone, and every file the journal names in it
// waits for a later start.
TEST_F(OwnFileJournalTest, AFolderReadOnlyInPartKeepsItsFilesForALaterStart)
{
    const std::filesystem::path day = m_folder.Path() / "20261231";
    std::filesystem::create_directories(day);
    std::vector<std::string> paths;
    for (size_t n = 0; n < COwnFolders::kListFrom + 6; ++n) {
        paths.push_back((day / ("Lobby_Camera01_" + std::to_string(n) + ".mp4")).string());
        ASSERT_TRUE(m_journal.Begin(Kind::Recording, paths.back(), 100));
    }
    std::vector<COwnFileJournal::Entry> entries;
    ASSERT_TRUE(m_journal.Load(entries));
    ASSERT_EQ(entries.size(), paths.size());
    COwnFolders folders;
    for (const COwnFileJournal::Entry& entry : entries)
        folders.Expect(entry.path);
    const ReaddirFault fault(day, 10, EIO);
    size_t unreachable = 0;
    for (const COwnFileJournal::Entry& entry : entries) {
        const COwnFileLook look(entry, true, &folders);
        EXPECT_NE(look.State(), OwnFileState::Gone) << entry.path;
        unreachable += look.State() == OwnFileState::Unreachable;
    }
    EXPECT_EQ(fault.Failed(), 1);
    EXPECT_EQ(unreachable, paths.size());
    for (const std::string& path : paths)
        EXPECT_TRUE(std::filesystem::exists(path)) << path;

    // The application directory read in part at a start: the journal of a
    // client that ended, which it did not give, stays for the next start.
    TempDir app;
    const std::string ended = m_folder.File("ended client's");
    g_struStrResource.strAppDir = app.Dir();
    ASSERT_TRUE(m_journal.Begin(Kind::Download, ended, 100));
    m_journal.Flush();
    LetGo();
    std::filesystem::rename(app.File(COwnFileJournal::kFileName), app.File(COwnFileJournal::FileName(2)));
    g_struStrResource.strAppDir = app.Dir();
    {
        const ReaddirFault listing(app.Path(), 0, EIO);
        EXPECT_EQ(OpenPaths(), std::vector<std::string>());
        EXPECT_EQ(listing.Failed(), 1);
    }
    EXPECT_TRUE(std::filesystem::exists(app.File(COwnFileJournal::FileName(2))));
    StartAgain(app);
    EXPECT_EQ(OpenPaths(), std::vector<std::string>({ ended }));
}
