// Play-window layouts: the shipped layout document, the grids built from it,
// the neighbours of a window and the choice of a layout for a window count.
#include "UiTestSupport.h"

#include "liveview/CElementConfigManager.h"
#include "liveview/CInterfaceSplitManager.h"
#include "liveview/ElementConfig.h"

#include <QGridLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace ZelvioTest;
using Split = CInterfaceSplitManager;

namespace {

// Loads layout documents, lays out windows from them and reads the resulting grid back. A document
// becomes a set of layouts looked up by name, a split type or name selects one, and each of its
// items places the window whose index equals the item's id. The fixture's Make builds the area and
// its windows and hands them to Init, after which redisplaying, maximising and neighbour lookups
// work on those windows. The path here is a Qt resource built into the program, while tests that
// need other content write their own document to a temporary folder.
const char* const kDocument = ":/template/Default.xml";

// A play area with registered windows, as a page holds them.
class PlayArea : public testing::Test {
protected:
    // The windows are children of the area, so replacing the area deletes the earlier ones, and
    // their pointers are dropped right after. m_split stays the same object across calls.
    void Make(int windows, Split::SplitType split, const QString& path = kDocument)
    {
        m_area = std::make_unique<QWidget>();
        m_windows.clear();
        for (int i = 0; i < windows; ++i)
            m_windows.push_back(new QWidget(m_area.get()));
        m_split.Init(path, m_area.get(), m_windows, split);
    }
    // The layout is asked for each time, as a redisplay may replace it. The result is null until a
    // grid is installed.
    QGridLayout* Grid() const { return qobject_cast<QGridLayout*>(m_area->layout()); }
    // Row, column, row span and column span of a window in the grid.
    std::vector<int> Cell(int id) const
    {
        // indexOf gives -1 for a window that is not in the grid. The empty result keeps that case
        // apart from a window at row 0, column 0.
        const int index = Grid()->indexOf(m_windows[id]);
        if (index < 0)
            return {};
        int row = 0, column = 0, rows = 0, columns = 0;
        Grid()->getItemPosition(index, &row, &column, &rows, &columns);
        return {row, column, rows, columns};
    }
    QWidget* Next(int id, Split::Direction direction) const { return m_split.GetWidget(m_windows[id], direction); }
    // The file name is fixed, so a second call overwrites the first document under the same path.
    QString WriteDocument(const std::string& text) const
    {
        WriteFile(m_dir.Path() / "layouts.xml", text);
        return QString::fromStdString(m_dir.File("layouts.xml"));
    }

    TempDir m_dir;
    std::unique_ptr<QWidget> m_area;
    QList<QWidget*> m_windows;
    // Members are destroyed in reverse order, so the manager goes first, while the area and its
    // windows still exist.
    Split m_split;
};

}  // namespace

// Every layout of the document has the windows its name promises, at cells
// that cover its grid once, and the ids in row-major order of their cells.
TEST(LayoutDocumentTest, TheShippedLayoutsCoverTheirGrids)
{
    CElementConfigManager configs;
    ASSERT_TRUE(Split::Load(kDocument, configs));
    EXPECT_EQ(configs.Size(), 19);
    const std::vector<std::pair<std::string, int>> types = {
        {"1x1-1", 1},  {"2x2-2", 3},  {"2x2-3", 2},  {"2x2-4", 2},  {"3x3-6", 3},  {"3x3-9", 3},  {"4x4-8", 4},
        {"4x4-16", 4}, {"4x4-10", 4}, {"4x4-13", 4}, {"5x5-10", 5}, {"5x5-13", 5}, {"5x5-14", 5}, {"5x5-17", 5},
        {"5x5-19", 5}, {"5x5-22", 5}, {"5x5-25", 5}, {"7x7-32", 7}, {"8x8-64", 8}};
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(name);
        const ElementConfig* config = configs.GetElementConfig(name);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->m_type, type);
        // The number of comma-separated stretches gives the size of the grid: "1,2,1" means three
        // rows.
        const int rows = int(QString::fromStdString(config->m_rowStretch).split(',').size());
        const int columns = int(QString::fromStdString(config->m_columnStretch).split(',').size());
        std::set<std::pair<int, int>> covered;
        int windows = 0;
        // Starting below every real cell lets a first window at 0,0 pass the ordering check.
        std::pair<int, int> lastTop{-1, -1};
        for (int i = 0; i < config->Size(); ++i) {
            const ElementItem& item = *config->GetElementItem(i);
            // The id equals the position in the document for spacers too, so the numbering has no
            // gaps.
            EXPECT_EQ(item.id, i);
            // An item without a name is a window. Any other item has to be a spacer, which fills
            // cells but does not count as a window.
            if (item.name.empty()) {
                ++windows;
                // Pairs compare by row first and then by column, which is the row-major order
                // wanted here.
                EXPECT_LT(lastTop, std::make_pair(item.row, item.column)) << "window " << item.id;
                lastTop = {item.row, item.column};
            } else {
                EXPECT_EQ(item.name, "QSpacerItem");
            }
            for (int r = item.row; r < item.row + item.rowSpan; ++r)
                for (int c = item.column; c < item.column + item.columnSpan; ++c) {
                    EXPECT_TRUE(r < rows && c < columns);
                    // insert reports false when the cell is already taken, so two overlapping
                    // items fail here with the cell named.
                    EXPECT_TRUE(covered.insert({r, c}).second) << "cell " << r << "," << c;
                }
        }
        // The promised count is the number after the last dash: "4x4-13" must have 13 windows.
        EXPECT_EQ(windows, std::stoi(name.substr(name.rfind('-') + 1)));
        // "2x2-2" leaves two cells of its right column empty.
        EXPECT_EQ(int(covered.size()), rows * columns - (name == "2x2-2" ? 2 : 0));
    }
    EXPECT_EQ(configs.GetElementConfig("2x2-2")->m_rowStretch, "1,2,1");
}

TEST(LayoutDocumentTest, SuitableLayoutsAndTheNamesOfSplitTypes)
{
    struct Case {
        int min, max;
        Split::SplitType expected;
    };
    // The smallest layout whose window count lies in the range wins: 5 to 8 gives 6, not 8. No
    // layout has exactly 5 windows, and a range with its ends swapped holds nothing. For 10 and 13
    // windows, where a 4x4 and a 5x5 layout both fit, the 4x4 one is chosen.
    const Case cases[] = {
        {5, 5, Split::SPLIT_NONE},      {5, 8, Split::SPLIT_3X3_6},   {17, 64, Split::SPLIT_5X5_17},
        {33, 64, Split::SPLIT_8X8_64},  {9, 9, Split::SPLIT_3X3_9},   {13, 13, Split::SPLIT_4X4_13},
        {10, 10, Split::SPLIT_4X4_10},  {8, 4, Split::SPLIT_NONE},    {1, 64, Split::SPLIT_1X1_1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split::GetSuitableLayoutType(c.min, c.max), c.expected) << c.min << ".." << c.max;

    EXPECT_EQ(Split::GetTypeNameBySplitType(Split::SPLIT_5X5_14), "5x5-14");
    EXPECT_EQ(Split::GetSplitTypeByString("7x7-32"), Split::SPLIT_7X7_32);
    // The document has a layout "2x2-3", but no split type answers to it, so the lookup falls back
    // to the single window.
    EXPECT_EQ(Split::GetSplitTypeByString("2x2-3"), Split::SPLIT_1X1_1);
    EXPECT_EQ(Split::GetWndCountByType(Split::SPLIT_5X5_14), 14);
    // For this layout the result is 5, the side of the grid, not its 14 windows.
    EXPECT_EQ(Split::GetXPlayWndCountByType(Split::SPLIT_5X5_14), 5);
    // Values that name no layout give an empty name and zero counts, so a caller can test for
    // them.
    for (int outside : {0, 18, 99, -1}) {
        EXPECT_EQ(Split::GetTypeNameBySplitType(Split::SplitType(outside)), "");
        EXPECT_EQ(Split::GetWndCountByType(Split::SplitType(outside)), 0);
        EXPECT_EQ(Split::GetXPlayWndCountByType(Split::SplitType(outside)), 0);
    }
}

TEST_F(PlayArea, NineOfSixteenWindowsFillTheThreeByThreeGrid)
{
    Make(16, Split::SPLIT_3X3_9);
    ASSERT_NE(Grid(), nullptr);
    EXPECT_EQ(m_split.GetSplitType(), Split::SPLIT_3X3_9);
    for (int id = 0; id < 16; ++id) {
        SCOPED_TRACE(id);
        if (id < 9) {
            // Ids run along the rows: id 5 gives 5 / 3 = 1 and 5 % 3 = 2, so row 1, column 2.
            EXPECT_EQ(Cell(id), (std::vector<int>{id / 3, id % 3, 1, 1}));
            // The area is never shown, so isVisible would be false for every window. isHidden
            // tells the state of the window itself.
            EXPECT_FALSE(m_windows[id]->isHidden());
        } else {
            EXPECT_TRUE(Cell(id).empty());
            EXPECT_TRUE(m_windows[id]->isHidden());
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Grid()->rowStretch(i), 1);
        EXPECT_EQ(Grid()->columnStretch(i), 1);
    }
    EXPECT_EQ(Grid()->spacing(), 0);
    EXPECT_EQ(Grid()->contentsMargins(), QMargins());

    // The same split type again is no rebuild.
    QGridLayout* grid = Grid();
    // The call reports success, and the unchanged grid pointer below shows that nothing was torn
    // down.
    EXPECT_TRUE(m_split.ReDisplay(Split::SPLIT_3X3_9));
    EXPECT_EQ(Grid(), grid);

    // Larger windows and fillers: "2x2-3" puts spacers at its two corners.
    ASSERT_TRUE(m_split.ReDisplay(std::string("2x2-3")));
    // The window starts in column 1 and spans two columns, so in a grid of four it sits centred in
    // the top row.
    EXPECT_EQ(Cell(0), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(Cell(2), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_TRUE(m_windows[3]->isHidden());
    // Three windows and two spacers make five items.
    EXPECT_EQ(Grid()->count(), 5);
}

TEST_F(PlayArea, AnUnknownSplitTypeIsRecordedButBuildsNothing)
{
    Make(16, Split::SPLIT_2X2_4);
    QGridLayout* grid = Grid();
    EXPECT_FALSE(m_split.ReDisplay(Split::SplitType(99)));
    // The type is stored even though the call fails, so GetSplitType does not always name the
    // layout on screen. The old grid and its four windows stay as they were.
    EXPECT_EQ(m_split.GetSplitType(), Split::SplitType(99));
    EXPECT_EQ(Grid(), grid);
    EXPECT_FALSE(m_windows[3]->isHidden());
    EXPECT_TRUE(m_windows[4]->isHidden());
    EXPECT_FALSE(m_split.ReDisplay(std::string("9x9-81")));
}

TEST_F(PlayArea, MaximisingShowsOneWindowAloneAndBack)
{
    Make(4, Split::SPLIT_2X2_4);
    m_split.ShowMaximized(2);
    EXPECT_TRUE(m_split.Maximized(m_windows[2]));
    EXPECT_FALSE(m_split.Maximized(m_windows[1]));
    // The maximised window moves to the first cell, although its normal place in the 2x2 grid is
    // row 1, column 0.
    EXPECT_EQ(Cell(2), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_TRUE(m_windows[0]->isHidden());
    // Maximised, the current split type rebuilds.
    EXPECT_TRUE(m_split.ReDisplay(Split::SPLIT_2X2_4));
    EXPECT_FALSE(m_split.Maximized(m_windows[2]));
    EXPECT_EQ(Cell(3), (std::vector<int>{1, 1, 1, 1}));
    m_split.ShowMaximized(1);
    m_split.ShowNormal();
    EXPECT_FALSE(m_split.Maximized(m_windows[1]));
    EXPECT_FALSE(m_windows[0]->isHidden());

    // One window alone has nothing to maximise.
    ASSERT_TRUE(m_split.ReDisplay(Split::SPLIT_1X1_1));
    QGridLayout* grid = Grid();
    // With one window already filling the area nothing is marked as maximised. ShowNormal then has
    // nothing to undo and must leave the same grid in place.
    m_split.ShowMaximized(m_windows[0]);
    EXPECT_FALSE(m_split.Maximized(m_windows[0]));
    m_split.ShowNormal();
    EXPECT_EQ(Grid(), grid);
}

TEST_F(PlayArea, NeighboursWrapSidewaysAndStopAtTheEdges)
{
    Make(16, Split::SPLIT_4X4_16);
    // Sideways steps wrap around the whole layout and not within a row: right of the last window,
    // 15, is window 0, and left of 0 is 15.
    EXPECT_EQ(Next(15, Split::DIRECTION_RIGHT), m_windows[0]);
    EXPECT_EQ(Next(0, Split::DIRECTION_LEFT), m_windows[15]);
    // At the top or bottom edge the window itself comes back, not null, unlike the result for a
    // window that is not placed.
    EXPECT_EQ(Next(0, Split::DIRECTION_UP), m_windows[0]);
    // Window 5 is at row 1, column 1, so up is 5 - 4 = 1 and down is 5 + 4 = 9.
    EXPECT_EQ(Next(5, Split::DIRECTION_UP), m_windows[1]);
    EXPECT_EQ(Next(5, Split::DIRECTION_DOWN), m_windows[9]);
    EXPECT_EQ(Next(13, Split::DIRECTION_DOWN), m_windows[13]);

    ASSERT_TRUE(m_split.ReDisplay(Split::SPLIT_4X4_8));
    // The windows of this layout differ in size, so a step up or down follows the cells and no
    // fixed distance between ids: from 0 down to 4, but from 2 up to 1.
    EXPECT_EQ(Next(0, Split::DIRECTION_DOWN), m_windows[4]);
    EXPECT_EQ(Next(4, Split::DIRECTION_UP), m_windows[0]);
    EXPECT_EQ(Next(2, Split::DIRECTION_UP), m_windows[1]);
    // A window the layout does not place has no neighbour.
    EXPECT_EQ(Next(12, Split::DIRECTION_RIGHT), nullptr);
}

TEST_F(PlayArea, ItemsOfAnyTagAreReadAndTheLaterOfTwoNamesWins)
{
    // The 64 windows of "8x8-64" are partly written as `element`.
    Make(64, Split::SPLIT_8X8_64);
    // The count would fall short of 64 if items were read under one spelling of the tag.
    EXPECT_EQ(m_split.GetConfigs().GetElementConfig("8x8-64")->Size(), 64);
    EXPECT_EQ(Cell(63), (std::vector<int>{7, 7, 1, 1}));

    // The first "2x2-4" has no type and a single item, the second differs in every part, so the
    // checks can tell which one was kept. The items also cover a fractional id, a spacer between
    // windows and an id without a window.
    const QString path = WriteDocument(R"(<Config>
  <ElementConfig><Name>1x1-1</Name><Type>1</Type><rowstretch>0</rowstretch><columnstretch>0</columnstretch>
    <ElementItems><Element id="0" row="0" column="0" rowSpan="1" columnSpan="1"/></ElementItems></ElementConfig>
  <Other/>
  <ElementConfig><Name>2x2-4</Name><rowstretch>1,1</rowstretch><columnstretch>1,1</columnstretch>
    <ElementItems><Element id="0" row="0" column="0" rowSpan="1" columnSpan="1"/></ElementItems></ElementConfig>
  <ElementConfig><Name>2x2-4</Name><Type>2</Type><rowstretch>3,x</rowstretch><columnstretch>1,2</columnstretch>
    <ElementItems>
      <element id="1.7" row="1" column="1" rowSpan="1" columnSpan="1"/>
      <Element name="QSpacerItem" id="2" row="0" column="0" rowSpan="1" columnSpan="1"/>
      <Element id="0" row="1" column="0" rowSpan="1" columnSpan="1"/>
      <Element id="7" row="0" column="1" rowSpan="1" columnSpan="1"/>
      <Element id="3" row="0" column="1" rowSpan="1" columnSpan="1"/>
    </ElementItems></ElementConfig>
</Config>)");
    Make(4, Split::SPLIT_2X2_4, path);
    // Three layouts are written but two names are kept, and the element with another tag adds
    // none.
    EXPECT_EQ(m_split.GetConfigs().Size(), 2);
    const ElementConfig* config = m_split.GetConfigs().GetElementConfig("2x2-4");
    EXPECT_EQ(config->m_type, 2);
    EXPECT_EQ(config->GetElementItem(0)->id, 1);  // the fraction is dropped
    EXPECT_EQ(m_split.GetConfigs().GetElementConfig("1x1-1")->m_type, 1);
    // Placing stops at id 7, which has no window; the stretches still apply.
    EXPECT_EQ(Cell(1), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(Cell(0), (std::vector<int>{1, 0, 1, 1}));
    // The item for id 3 is valid but stands after id 7, where placing has already stopped.
    EXPECT_TRUE(Cell(3).empty());
    EXPECT_EQ(Grid()->rowStretch(0), 3);
    // The row stretches are "3,x": the part that is no number counts as 0 and does not make the
    // document fail.
    EXPECT_EQ(Grid()->rowStretch(1), 0);
    EXPECT_EQ(Grid()->columnStretch(1), 2);
    // The current layout is the very object held in the set, not a copy, so the pointers are
    // equal.
    EXPECT_EQ(m_split.GetCurrentLayout(), config);
}

// Every page lays out from the built-in document: it is read once for all of
// them. A document on disk is read at each Init, as it may have changed.
TEST_F(PlayArea, TheBuiltInDocumentIsReadOnceAndOneOnDiskAtEachInit)
{
    Make(9, Split::SPLIT_3X3_9);
    QWidget otherArea;
    QList<QWidget*> otherWindows;
    for (int i = 0; i < 4; ++i)
        otherWindows.push_back(new QWidget(&otherArea));
    // Declared after its area and windows, so this manager is destroyed before them.
    Split other;
    other.Init(kDocument, &otherArea, otherWindows, Split::SPLIT_2X2_4);
    // The addresses are compared, not the contents: both managers must refer to one shared set of
    // layouts.
    EXPECT_EQ(&other.GetConfigs(), &m_split.GetConfigs());
    EXPECT_EQ(other.GetConfigs().Size(), 19);
    // Laying out the second area must not disturb the first, although both use the same layouts.
    EXPECT_EQ(Cell(8), (std::vector<int>{2, 2, 1, 1}));
    int row = 0, column = 0, rows = 0, columns = 0;
    auto* otherGrid = qobject_cast<QGridLayout*>(otherArea.layout());
    ASSERT_NE(otherGrid, nullptr);
    otherGrid->getItemPosition(otherGrid->indexOf(otherWindows[3]), &row, &column, &rows, &columns);
    EXPECT_EQ((std::vector<int>{row, column, rows, columns}), (std::vector<int>{1, 1, 1, 1}));

    // The text ends without closing its root, so that a second layout can be appended before the
    // end tag is added.
    const std::string one = R"(<Config><ElementConfig><Name>1x1-1</Name><Type>1</Type>
    <ElementItems><Element id="0" row="0" column="0" rowSpan="1" columnSpan="1"/></ElementItems></ElementConfig>)";
    const QString path = WriteDocument(one + "</Config>");
    Make(1, Split::SPLIT_1X1_1, path);
    EXPECT_EQ(m_split.GetConfigs().Size(), 1);
    WriteDocument(one + R"(<ElementConfig><Name>2x2-4</Name><Type>2</Type>
    <ElementItems><Element id="0" row="1" column="1" rowSpan="1" columnSpan="1"/></ElementItems></ElementConfig></Config>)");
    // The path is the same as before and the content is not. A set kept by path would still have
    // one layout, and "2x2-4" would not be found.
    m_split.Init(path, m_area.get(), m_windows, Split::SPLIT_2X2_4);
    EXPECT_EQ(m_split.GetConfigs().Size(), 2);
    EXPECT_EQ(Cell(0), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(other.GetConfigs().Size(), 19) << "the built-in layouts are not the file's";
}

// An id past what an id can be names no window, as any unknown id does.
TEST_F(PlayArea, AnIdBeyondTheRangeOfIdsNamesNoWindow)
{
    const QString path = WriteDocument(R"(<Config><ElementConfig><Name>2x2-4</Name><Type>2</Type>
    <ElementItems><Element id=" 1 " row="0" column="0" rowSpan="1" columnSpan="1"/>
      <Element id="1e12" row="0" column="1" rowSpan="1" columnSpan="1"/>
      <Element id="-4294967296" row="1" column="0" rowSpan="1" columnSpan="1"/>
      <Element id="0" row="1" column="1" rowSpan="1" columnSpan="1"/></ElementItems></ElementConfig></Config>)");
    Make(4, Split::SPLIT_2X2_4, path);
    const ElementConfig* config = m_split.GetConfigs().GetElementConfig("2x2-4");
    ASSERT_NE(config, nullptr);
    // Blanks around the number are ignored, so " 1 " is window 1.
    EXPECT_EQ(config->GetElementItem(0)->id, 1);
    EXPECT_EQ(config->GetElementItem(1)->id, -1);
    // The value is minus 2 to the power of 32. Cut down to 32 bits it would become 0 and name
    // window 0, so it has to be rejected before it is narrowed.
    EXPECT_EQ(config->GetElementItem(2)->id, -1);
    // Placing stops at the first id without a window.
    EXPECT_EQ(Cell(1), (std::vector<int>{0, 0, 1, 1}));
    // Window 0 has a valid item, but it is the last one, after the two ids without a window.
    EXPECT_TRUE(Cell(0).empty());
}

TEST_F(PlayArea, ABrokenDocumentKeepsTheLayoutsThatWereLoaded)
{
    CElementConfigManager configs;
    ASSERT_TRUE(Split::Load(kDocument, configs));
    // ElementConfig is never closed, so this is not well-formed XML, although a complete name
    // comes before the error.
    const QString broken = WriteDocument("<Config><ElementConfig><Name>1x1-1</Name></Config>");
    // A failed load must leave the set as it was, with no half-read layouts in it. The same holds
    // for the missing file below.
    EXPECT_FALSE(Split::Load(broken, configs));
    EXPECT_FALSE(Split::Load(QString::fromStdString(m_dir.File("none.xml")), configs));
    EXPECT_EQ(configs.Size(), 19);

    Make(9, Split::SPLIT_3X3_9);
    // The document fails but the requested split type still applies. It is laid out from the 19
    // layouts already loaded, so window 3 moves to row 1, column 1 and window 4 is hidden.
    m_split.Init(broken, m_area.get(), m_windows, Split::SPLIT_2X2_4);
    EXPECT_EQ(m_split.GetConfigs().Size(), 19);
    EXPECT_EQ(Cell(3), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(m_windows[4]->isHidden());
}
