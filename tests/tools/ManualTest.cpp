// The user manual the build writes beside the client, read back as a reader's
// PDF viewer would: its pages, its contents page and the chapters where the
// contents say they start; and a chapter that cannot be laid out leaves no
// manual behind.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
};

// Runs a program with its arguments (no shell), its standard output and
// error gathered into one text.
Outcome RunProgram(std::vector<std::string> args)
{
    Outcome run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.out.append(buffer, size_t(n));
    close(pipeFds[0]);
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string PageText(int page)
{
    const std::string number = std::to_string(page);
    return RunProgram({"pdftotext", "-layout", "-f", number, "-l", number, ZELVIO_MANUAL_PDF, "-"}).out;
}

// The chapter titles, from the first line of each chapter in file order.
std::vector<std::string> ChapterTitles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ZELVIO_MANUAL_SOURCES))
        if (entry.path().extension() == ".md")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> titles;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string first;
        std::getline(in, first);
        titles.push_back(first.rfind("# ", 0) == 0 ? first.substr(2) : first);
    }
    return titles;
}

}  // namespace

TEST(ManualTest, TheBuiltManualHasAContentsPageAndEachChapterStartsWhereItSays)
{
    ASSERT_TRUE(std::filesystem::is_regular_file(ZELVIO_MANUAL_PDF));
    const Outcome info = RunProgram({"pdfinfo", ZELVIO_MANUAL_PDF});
    ASSERT_EQ(info.exitCode, 0) << info.out;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(info.out, match, std::regex("Pages:\\s+(\\d+)"))) << info.out;
    const int pages = std::stoi(match[1]);
    EXPECT_NE(info.out.find("Zelvio User Manual"), std::string::npos) << info.out;

    const std::vector<std::string> titles = ChapterTitles();
    ASSERT_GE(titles.size(), 10u);
    EXPECT_GT(pages, int(titles.size()));
    const std::string contents = PageText(1);
    EXPECT_NE(contents.find("Contents"), std::string::npos) << contents;
    int previous = 1;
    for (const std::string& title : titles) {
        // A contents row: the title, then its page number at the row's end.
        std::smatch row;
        ASSERT_TRUE(std::regex_search(contents, row, std::regex(title + "\\s+(\\d+)\\s*\\n"))) << title << "\n"
                                                                                             << contents;
        const int page = std::stoi(row[1]);
        EXPECT_GT(page, previous) << title;
        EXPECT_LE(page, pages) << title;
        EXPECT_EQ(PageText(page).find(title), 0u) << title << " is not at the head of page " << page;
        previous = page;
    }
}

TEST(ManualTest, AChapterThatCannotBeLaidOutLeavesNoManual)
{
    ZelvioTest::TempDir dir;
    const std::string chapter = dir.File("chapter.md");
    std::ofstream(chapter) << "# A chapter\n\n![gone](pictures/gone.png)\n";
    const std::string output = dir.File("manual.pdf");
    const struct {
        std::vector<std::string> chapters;
        const char* said;
    } cases[] = {
        {{chapter}, "gone.png could not be read"},
        {{dir.File("absent.md")}, "absent.md could not be read"},
    };
    // The tool draws its pages with Qt: the build runs it offscreen, and so
    // does this, with or without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (const auto& c : cases) {
        std::vector<std::string> args{ZELVIO_MANUAL_TOOL, output};
        args.insert(args.end(), c.chapters.begin(), c.chapters.end());
        const Outcome run = RunProgram(args);
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
        EXPECT_FALSE(std::filesystem::exists(output));
        EXPECT_FALSE(std::filesystem::exists(output + ".part"));
    }
}
