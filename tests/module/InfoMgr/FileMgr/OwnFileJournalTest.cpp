// The journal of the files the client began: what a hard stop leaves of it,
// files put in their place, writers on many threads at once, and how the
// start finds each file it names.
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "Playback/Private/OwnFileLook.h"
#include "Public/StringResource.h"

#include "TestSupport.h"
#include "UserFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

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

class OwnFileJournalTest : public ::testing::Test {
public:
    void SetUp() override { g_struStrResource.strAppDir = m_app.Dir(); }
    void TearDown() override { g_struStrResource.strAppDir.clear(); }

    std::string JournalFile() const { return m_app.File(COwnFileJournal::kFileName); }
    std::vector<std::string> OpenPaths()
    {
        std::vector<COwnFileJournal::Entry> entries;
        EXPECT_TRUE(m_journal.Load(entries));
        std::vector<std::string> paths;
        for (const COwnFileJournal::Entry& entry : entries)
            paths.push_back(entry.path);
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
// client's went, or the client's moved and a link put in its folder's
// place. Only the file begun is the client's.
TEST_F(OwnFileJournalTest, TheStartFindsOnlyTheVeryFileBegunAndLeavesOneHeldOpenAlone)
{
    const std::vector<std::string> roots = { m_folder.Dir() };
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
        { "its folder a link to where it went",
          [&](const std::filesystem::path& path) {
              std::filesystem::rename(path.parent_path(), elsewhere.File("day"));
              std::filesystem::create_directory_symlink(elsewhere.File("day"), path.parent_path());
          },
          OwnFileState::NotOurs },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = m_folder.Path() / c.name / "Hall_Door_4242";
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(m_journal.Begin(Kind::Download, path.string(), 100));
        COwnFileJournal::Entry entry;
        ASSERT_TRUE(m_journal.Find(path.string(), entry));
        c.after(path);
        EXPECT_EQ(LookAtOwnFile(entry, roots).state, c.state);
    }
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
        EXPECT_EQ(LookAtOwnFile(entry, roots).state, OwnFileState::Busy);
        ASSERT_TRUE(writer.Finish());
    }
    const OwnFileLook look = LookAtOwnFile(entry, roots);
    EXPECT_EQ(look.state, OwnFileState::Ours);
    EXPECT_TRUE(StillAsLooked(entry, roots, look));
    std::ofstream(written, std::ios::app) << "grown";
    EXPECT_FALSE(StillAsLooked(entry, roots, look));
    // Below neither the record nor the snapshot folder of today's settings.
    EXPECT_EQ(LookAtOwnFile(entry, { elsewhere.Dir() }).state, OwnFileState::Outside);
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

}  // namespace
