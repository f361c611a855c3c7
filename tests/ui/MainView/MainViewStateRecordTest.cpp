// Reading and writing the live view's record across runs, with the pages seen
// only through their open flags and window counts.
#include "MainView/CMainViewStateRecord.h"

#include "liveview/CInterfaceSplitManager.h"

#include <gtest/gtest.h>

namespace {

using Record = CMainViewStateRecord;
using Group = Record::GroupEntry;

// Fills pages from the front, one for each number given; a page given 0, or left out at the end,
// counts as closed. The list must not be longer than Pages, as the index is not checked.
Record::Pages Open(std::initializer_list<int> windowsPerPage)
{
    Record::Pages pages;
    size_t i = 0;
    for (int windows : windowsPerPage) {
        pages[i].opened = windows > 0;
        pages[i].windows = windows;
        ++i;
    }
    return pages;
}

struct CheckCase {
    const char* what;
    std::string layout;
    Record::Pages pages;
    // An entry is the group's key, then the seconds of its cycle, then its positions. A position
    // is page * 1000 + window, so { 7, { 5, 1000, 1001 } } cycles every 5 seconds over windows 0
    // and 1 of page 1.
    std::list<Group> groups;
    bool passes;
};

TEST(MainViewStateRecordTest, TheRestoreCheckNeedsTheSamePagesAndNoClashingCycles)
{
    // A part is the page number, a dash and the split type, where 0 stands for a closed page: page
    // 0 has type 8 here and the other three are closed.
    const std::string onlyPage0 = "0-8_1-0_2-0_3-0_";
    const std::string twoPages = "0-2_1-8_2-0_3-0_";
    // The group cases depend on order. A page cycle claims its whole page, so a lone cycle at 1003
    // fails after one over 1000 to 1002 though the windows differ, while the same two entries
    // reversed pass. Position 40 lies past the 32 windows of page 0, so two groups naming it do
    // not clash.
    const CheckCase cases[] = {
        { "page 0 open as saved", onlyPage0, Open({ 64 }), {}, true },
        { "page 1 open too", onlyPage0, Open({ 32, 32 }), {}, false },
        { "page 1 open instead", onlyPage0, Open({ 0, 64 }), {}, false },
        { "three parts", "0-8_1-0_2-0_", Open({ 64 }), {}, false },
        { "page number 4", "0-8_1-0_2-0_4-0_", Open({ 64 }), {}, false },
        { "a part of three numbers", "0-8-1_1-0_2-0_3-0_", Open({ 64 }), {}, false },
        { "no number", "0-x_1-0_2-0_3-0_", Open({ 64 }), {}, false },
        { "nothing saved yet", "", Open({ 64 }), {}, false },
        { "page cycle, then a lone cycle on its page", twoPages, Open({ 32, 32 }),
          { { 7, { 5, 1000, 1001, 1002 } }, { 8, { 10, 1003 } } }, false },
        { "lone cycle, then a page cycle on its page", twoPages, Open({ 32, 32 }),
          { { 8, { 10, 1003 } }, { 7, { 5, 1000, 1001, 1002 } } }, true },
        { "two lone cycles on one window", twoPages, Open({ 32, 32 }),
          { { 7, { 5, 3 } }, { 8, { 10, 3 } } }, false },
        { "lone cycles on two windows and a page cycle elsewhere", twoPages, Open({ 32, 32 }),
          { { 7, { 5, 3 } }, { 8, { 10, 4 } }, { 9, { 5, 1000, 1001 } } }, true },
        { "a clash at a position no page holds is skipped", twoPages, Open({ 32, 32 }),
          { { 7, { 5, 40 } }, { 8, { 10, 40 } }, { 9, { 5 } } }, true },
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(Record::CheckRestoreInfo(c.layout, c.groups, c.pages), c.passes) << c.what;
}

TEST(MainViewStateRecordTest, TheLayoutTextGoesBothWays)
{
    EXPECT_EQ(Record::LayoutText({ 8, 2, 0, 0 }), "0-8_1-2_2-0_3-0_");

    const auto layouts = Record::LayoutsToApply("0-8_1-0_2-0_3-0_", Open({ 64 }));
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].first, 0);
    EXPECT_EQ(CInterfaceSplitManager::GetTypeNameBySplitType(CInterfaceSplitManager::SplitType(layouts[0].second)),
              "4x4-16");
    // Only a text of four parts is applied, and only to the pages open now.
    EXPECT_TRUE(Record::LayoutsToApply("0-8_1-2_", Open({ 64 })).empty());
    // Applying is more lenient than the restore check: "2-1-1" has three numbers and "5-3" names a
    // page that does not exist, yet the text has its four parts, so the good ones for pages 0 and
    // 1 still count.
    EXPECT_EQ(Record::LayoutsToApply("0-8_1-2_2-1-1_5-3_", Open({ 32, 32 })).size(), 2u);
}

TEST(MainViewStateRecordTest, RestoreSkipsPositionsThePagesNoLongerHold)
{
    // With 32 windows a page, 1031 is the last window of page 1 and 1032 one past it; 2000 falls
    // on the closed page 2 and -1 on no page. Cameras 11 and 12 remain.
    const std::list<Record::StreamEntry> streams{ { 11, 0 }, { 12, 1031 }, { 13, 1032 }, { 14, 2000 }, { 15, -1 } };
    // The number of positions decides the kind: one gives a lone cycle, several a page cycle.
    // Group 20 has none and 64 is past the windows of page 0, so groups 21 and 22 remain, planned
    // after the streams.
    const std::list<Group> groups{ { 20, { 5 } }, { 21, { 5, 1002 } }, { 22, { 9, 0, 1, 2 } }, { 23, { 5, 64 } } };
    const auto plan = Record::RestorePlan(streams, groups, Open({ 32, 32 }));
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0].kind, Record::Start::Stream);
    EXPECT_EQ(plan[0].key, 11u);
    EXPECT_EQ(plan[1].key, 12u);
    EXPECT_EQ(plan[1].page, 1);
    EXPECT_EQ(plan[1].index, 31);
    EXPECT_EQ(plan[2].kind, Record::Start::LoneCycle);
    EXPECT_EQ(plan[2].key, 21u);
    EXPECT_EQ(plan[2].page, 1);
    EXPECT_EQ(plan[2].index, 2);
    EXPECT_EQ(plan[3].kind, Record::Start::PageCycle);
    EXPECT_EQ(plan[3].seconds, 9);
    EXPECT_EQ(plan[3].page, 0);
}

// A damaged record of any length starts no more cameras than the layouts
// show: the first entry of a window and of a camera wins.
TEST(MainViewStateRecordTest, RestoreStartsOneKnownCameraPerShownWindow)
{
    Record::Pages pages = Open({ 32, 32 });
    // The pages still hold 32 windows; shown narrows the restore to windows 0 to 3 here and 0 to 8
    // on page 1.
    pages[0].shown = 4;
    pages[1].shown = 9;
    // Camera 12 finds window 0 taken and camera 11 is already started, so both count as repeated.
    // The unknown 99 does not use up window 2, which 13 then gets. Indexes 4 and 9 are one past
    // the shown windows.
    std::list<Record::StreamEntry> streams{ { 11, 0 }, { 12, 0 }, { 11, 1 }, { 99, 2 }, { 13, 2 }, { 14, 4 },
                                            { 15, 1008 }, { 16, 1009 } };
    for (int i = 0; i < 100000; ++i)
        streams.push_back({ 11, 0 });
    Record::Skipped skipped;
    const auto plan = Record::RestorePlan(streams, {}, pages, [](unsigned int key) { return key != 99; }, &skipped);
    std::vector<std::pair<unsigned int, int>> started;
    for (const Record::Start& start : plan)
        started.emplace_back(start.key, Record::Position(start.page, start.index));
    EXPECT_EQ(started, (std::vector<std::pair<unsigned int, int>>{ { 11, 0 }, { 13, 2 }, { 15, 1008 } }));
    // The 100000 copies from the loop and the two early repeats.
    EXPECT_EQ(skipped.repeated, 100002u);
    EXPECT_EQ(skipped.missing, 1u);
    EXPECT_EQ(skipped.hidden, 2u);
}

TEST(MainViewStateRecordTest, APageCyclingOverItsWindowsSavesItsCycleAlone)
{
    std::array<Record::PageRun, 4> pages;
    pages[0].opened = true;
    pages[0].splitType = 8;
    pages[0].anyWorking = true;
    pages[0].pageCycle = true;
    pages[0].cycleSeconds = 15;
    pages[0].cycleGroup = 3;
    pages[0].cyclePositions = { 0, 1, 2, 3 };
    pages[0].windows.resize(16);
    // Window 0 is previewing as part of the page's cycle, so it must not be saved as a stream too.
    pages[0].windows[0].previewing = true;

    pages[1].opened = true;
    pages[1].splitType = 2;
    pages[1].anyWorking = true;
    pages[1].windows.resize(16);
    pages[1].windows[1].previewing = true;
    pages[1].windows[2].loneCycle = true;  // a cycle without group saves nothing
    pages[1].windows[3].loneCycle = true;
    // Previewing as well as cycling: the window goes into the groups and not into the streams, or
    // a restore would start it twice.
    pages[1].windows[3].previewing = true;
    pages[1].windows[3].cycleGroup = 4;
    pages[1].windows[3].cycleSeconds = 20;

    pages[2].opened = true;  // open but holding no window
    pages[2].splitType = 5;

    const Record::Entries entries = Record::Compose(pages);
    // Page 2 is written with 0 in spite of its split type 5.
    EXPECT_EQ(entries.layout, "0-8_1-2_2-0_3-0_");
    ASSERT_EQ(entries.streams.size(), 1u);
    EXPECT_EQ(entries.streams[0].second, 1001);
    ASSERT_EQ(entries.groups.size(), 2u);
    EXPECT_EQ(entries.groups.front().group, 3u);
    EXPECT_EQ(entries.groups.front().values, (std::vector<int32_t>{ 15, 0, 1, 2, 3 }));
    EXPECT_EQ(entries.groups.back().group, 4u);
    EXPECT_EQ(entries.groups.back().values, (std::vector<int32_t>{ 20, 1003 }));
}

}  // namespace
