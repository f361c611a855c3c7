// The window layout file and the live records of the windows.
#include "UiTestSupport.h"

#include "ClientConfig/ClientRestoreMgr.h"
#include "Public/CXMLManager.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace ZelvioTest;
using FrameType = ClientRestoreMgr::FrameType;

namespace {

// Checks the window layout held by the ClientRestoreMgr singleton in both its forms: the records
// read from an XML file and the records of windows that are open. The file tests write
// ClientRestore.xml into the test's own directory through Load, then read the reader properties by
// index and compare their page lists as plain numbers. The live tests register widgets with
// RecordWnd first, since the inserts, moves and removals that follow name a window by its id. The
// last test joins the two: it saves live records, clears them and loads the file again. Because
// the singleton is shared by the whole process, TearDown empties it.
class ClientRestoreTest : public AppDirTest {
protected:
    void TearDown() override
    {
        Layout()->Clear();
        AppDirTest::TearDown();
    }
    static ClientRestoreMgr* Layout() { return ClientRestoreMgr::Instance(); }
    // Writes text as the layout file and returns what LoadXml answers, so a test can load several
    // texts in turn from the same path.
    bool Load(const std::string& text)
    {
        WriteFile(m_dir.Path() / "ClientRestore.xml", text);
        return Layout()->LoadXml(AppFile("ClientRestore.xml"));
    }
    // Copied into ints so that a list can be compared with a plain row of numbers and printed when
    // the comparison fails.
    static std::vector<int> Pages(const CClientReaderProperty* reader)
    {
        return std::vector<int>(reader->Values().begin(), reader->Values().end());
    }
    static std::vector<int> Pages(const QList<FrameType>& values)
    {
        return std::vector<int>(values.begin(), values.end());
    }
};

}  // namespace

TEST_F(ClientRestoreTest, EdgeCasesOfTheFileReadAsTheFormatSays)
{
    // The root's name does not matter, but only Views elements directly under it become windows:
    // the page 9 inside Other is dropped, which leaves two windows.
    ASSERT_TRUE(Load(R"(<?xml version="1.0" encoding="GB2312"?>
<AnyRoot>
<Views Screen="0" ViewType="2" WindowFullScreen="0" WindowMaximized="1" X="10" Y="5000" Width="800" Height="600">
<View>1</View>
<View>2</View>
<View>2</View>
</Views>
<Other><View>9</View></Other>
<Views Screen="0" ViewType="abc" WindowMaximized="" X="abc" Y="20">
<View>1</View>
<View>3</View>
<Page>abc</Page>
<View/>
</Views>
</AnyRoot>
)"));
    EXPECT_TRUE(Layout()->m_bLoaded);
    ASSERT_EQ(Layout()->GetReaderPropertyCount(), 2);

    const CClientReaderProperty* first = Layout()->GetReaderProperty(0);
    EXPECT_EQ(first->GetCurrentValue(), 2);
    EXPECT_FALSE(first->IsWindowFullScreen());
    EXPECT_TRUE(first->IsWindowMaximized());
    EXPECT_EQ(first->GetXPos(), 10);
    // Each coordinate is judged by itself: Y 5000 falls back to 0 while X 10 of the same window
    // stays.
    EXPECT_EQ(first->GetYPos(), 0) << "below the 1024 pixels of the screen";
    EXPECT_EQ(first->GetWidth(), 800);
    // A page listed twice in one window is kept twice; only a page that an earlier window holds is
    // dropped.
    EXPECT_EQ(Pages(first), (std::vector<int>{1, 2, 2}));

    const CClientReaderProperty* second = Layout()->GetReaderProperty(1);
    // A number that is present but unreadable gives 0, as X="abc" does below, while one that is
    // absent gives -1, as the width does.
    EXPECT_EQ(second->GetCurrentValue(), 0) << "not a number";
    EXPECT_TRUE(second->IsWindowFullScreen()) << "absent";
    EXPECT_TRUE(second->IsWindowMaximized()) << "empty";
    EXPECT_EQ(second->GetXPos(), 0);
    EXPECT_EQ(second->GetYPos(), 20);
    EXPECT_EQ(second->GetWidth(), -1);
    // Page 1 belongs to the first window; any element name counts.
    EXPECT_EQ(Pages(second), (std::vector<int>{3, 0, -1}));

    // Page 3 came from the second window, so the lookup covers the lists of both windows.
    EXPECT_TRUE(Layout()->IsHasValue(FrameType(3)));
    EXPECT_FALSE(Layout()->IsHasValue(FrameType(9)));
    // An index past the last window or below zero gives a null pointer, so a caller has to test
    // the result before using it.
    EXPECT_EQ(Layout()->GetReaderProperty(2), nullptr);
    EXPECT_EQ(Layout()->GetReaderProperty(-1), nullptr);
}

TEST_F(ClientRestoreTest, WindowOffEveryScreenMovesToTheMainScreen)
{
    // The expected screen is 1280 by 1024. The first window starts at X 3000 and shows nowhere;
    // the second starts at 1000, 900 and still shows a corner of 280 by 124 pixels.
    ASSERT_TRUE(Load(R"(<R><Views Screen="1" X="3000" Y="100" Width="640" Height="480"/>)"
                     R"(<Views Screen="0" X="1000" Y="900" Width="640" Height="480"/></R>)"));
    CClientReaderProperty* away = Layout()->GetAvailableReaderProperty(0);
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(away->GetXPos(), 0);
    EXPECT_EQ(away->GetYPos(), 0);
    // The screen number is reset along with the position, or the window would be at 0, 0 of a
    // screen that is not there.
    EXPECT_EQ(away->GetScreenNumber(), 0);
    // Partly on the screen: left where it was.
    CClientReaderProperty* partly = Layout()->GetAvailableReaderProperty(1);
    EXPECT_EQ(partly->GetXPos(), 1000);
    EXPECT_EQ(partly->GetYPos(), 900);
    EXPECT_EQ(Layout()->GetAvailableReaderProperty(2), nullptr);
}

TEST_F(ClientRestoreTest, NumbersBeyondTheScreensReadAsAbsent)
{
    // The first window uses the limits of a 32-bit int, where adding a width to a position would
    // overflow. The second uses the 16-bit limits, which are still accepted as numbers.
    ASSERT_TRUE(Load(R"(<R><Views Screen="-2147483648" X="2147483647" Y="-2147483648" Width="2147483647")"
                     R"( Height="2147483647"/>)"
                     R"(<Views Screen="2147483647" X="32767" Y="-32768" Width="32767" Height="32767"/></R>)"));
    CClientReaderProperty* outside = Layout()->GetAvailableReaderProperty(0);
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->GetXPos(), 0);
    EXPECT_EQ(outside->GetYPos(), 0);
    EXPECT_EQ(outside->GetScreenNumber(), 0);
    // 2147483647 gives the same -1 as a width that is not in the file, so a caller sees one value
    // for both cases.
    EXPECT_EQ(outside->GetWidth(), -1);
    EXPECT_EQ(outside->GetHeight(), -1);
    // At the edge of the coordinates: read, moved onto the screen, and no
    // larger than the desktop.
    CClientReaderProperty* edge = Layout()->GetAvailableReaderProperty(1);
    EXPECT_EQ(edge->GetXPos(), 0);
    EXPECT_EQ(edge->GetYPos(), 0);
    // The 32767 was read as a number and then cut to the desktop's 1280 by 1024, unlike the sizes
    // of the first window, which were dropped.
    EXPECT_EQ(edge->GetWidth(), 1280);
    EXPECT_EQ(edge->GetHeight(), 1024);
    // A screen number that matches no screen must not be used as an index. The Y is still checked:
    // 10 fits in 1024 rows and stays, 2000 does not and becomes 0.
    EXPECT_EQ(Layout()->GetYByScreenNum(std::numeric_limits<int>::min(), 10), 10);
    EXPECT_EQ(Layout()->GetYByScreenNum(std::numeric_limits<int>::max(), 2000), 0);
}

TEST_F(ClientRestoreTest, ALargeFileLoadsWholeAndAHugeOneIsRefused)
{
    // Just below the limit: many windows of many pages each.
    std::string text = "<R>";
    int value = 0;
    // The margin of 200 leaves room for the last round: 13 characters for the opening tag, at most
    // 8 times 17 for the pages, 8 for the closing tag and 4 for the root's end make 161.
    while (text.size() < size_t(CXMLManager::kMaxFileSize) - 200) {
        text += "<Views X=\"1\">";
        // The values run round from 0 to 2999, so the first 375 windows of 8 pages take all 3000
        // and the later ones find theirs already owned.
        for (int i = 0; i < 8; ++i)
            text += "<View>" + std::to_string(value++ % 3000) + "</View>";
        text += "</Views>";
    }
    text += "</R>";
    ASSERT_TRUE(Load(text));
    const int count = Layout()->GetReaderPropertyCount();
    // Well past those 375 windows, so the last one is certain to hold repeated pages only.
    ASSERT_GT(count, 1000);
    // Every value 0..2999 went to the first window that listed it.
    size_t pages = 0;
    for (int i = 0; i < count; ++i)
        pages += Layout()->GetReaderProperty(i)->Values().size();
    EXPECT_EQ(pages, 3000u);
    // A window whose pages all went to earlier ones stays as a record with an empty list.
    EXPECT_EQ(Pages(Layout()->GetReaderProperty(count - 1)), std::vector<int>());

    // 50 MiB of blanks between a root's two tags is well-formed XML, so the size is the reason for
    // the refusal. Both replacements keep the length.
    std::string huge(50 << 20, ' ');
    huge.replace(0, 3, "<R>");
    huge.replace(huge.size() - 4, 4, "</R>");
    EXPECT_FALSE(Load(huge));
    EXPECT_FALSE(Layout()->m_bLoaded);
    // The large file was loaded just before, so a count of 0 shows that a refused load also drops
    // the earlier records.
    EXPECT_EQ(Layout()->GetReaderPropertyCount(), 0);
}

TEST_F(ClientRestoreTest, MissingMalformedAndEmptyFiles)
{
    // Nothing has been written yet, so this is the load of a file that does not exist.
    EXPECT_FALSE(Layout()->LoadXml(AppFile("ClientRestore.xml")));
    EXPECT_FALSE(Layout()->m_bLoaded);
    EXPECT_FALSE(Load("<R><Views></R>"));
    EXPECT_FALSE(Layout()->m_bLoaded);
    EXPECT_EQ(Layout()->GetReaderPropertyCount(), 0);
    EXPECT_TRUE(Load("<R/>"));
    // The flag tells a file that was read and lists no window from one that could not be read; the
    // count is 0 in both cases.
    EXPECT_TRUE(Layout()->m_bLoaded);
    EXPECT_EQ(Layout()->GetReaderPropertyCount(), 0);
}

TEST_F(ClientRestoreTest, LiveRecordsFollowTabInsertsMovesAndCloses)
{
    // Frames with a parent stay the test's own.
    QWidget owner;
    QWidget* main = new QWidget(&owner);
    QWidget* torn = new QWidget(&owner);
    Layout()->RecordWnd(0, main, main);
    Layout()->RecordWnd(1, torn, torn);
    Layout()->InsertValue(0, 0, FrameType(1));
    // Positions outside the list are brought to its ends: 99 appends and -5 inserts at the front,
    // so 1, then 1 2, then 3 1 2.
    Layout()->InsertValue(0, 99, FrameType(2));
    Layout()->InsertValue(0, -5, FrameType(3));
    EXPECT_EQ(Pages(Layout()->Values(0)), (std::vector<int>{3, 1, 2}));

    // A page dropped on another window leaves the first.
    Layout()->InsertValue(1, 0, FrameType(1));
    EXPECT_EQ(Pages(Layout()->Values(0)), (std::vector<int>{3, 2}));
    EXPECT_EQ(Pages(Layout()->Values(1)), (std::vector<int>{1}));

    // With two pages the last position is 1, so a move to 2 changes nothing, whereas the move to 1
    // below swaps them.
    Layout()->MoveValue(0, 0, 2);
    EXPECT_EQ(Pages(Layout()->Values(0)), (std::vector<int>{3, 2}));
    Layout()->MoveValue(0, 0, 1);
    EXPECT_EQ(Pages(Layout()->Values(0)), (std::vector<int>{2, 3}));

    // Id 7 was never recorded: both removals do nothing, and its current page reads as -1.
    Layout()->RemoveValue(7, FrameType(2));
    Layout()->RemoveWnd(7);
    EXPECT_EQ(Pages(Layout()->Values(0)), (std::vector<int>{2, 3}));
    EXPECT_EQ(Layout()->GetCurrentValue(7), -1);
    // Page 1 has moved to window 1 and is still the current value here, so the current value does
    // not follow the list.
    EXPECT_EQ(Layout()->GetCurrentValue(0), 1);

    // Two windows listing one type (a drag under way): the first recorded wins.
    QWidget* third = new QWidget(&owner);
    Layout()->RecordWnd(2, third, third);
    Layout()->InsertValue(2, 0, FrameType(5));
    Layout()->InsertValue(1, 0, FrameType(9));
    Layout()->InsertValue(2, 1, FrameType(9));
    EXPECT_EQ(Layout()->FindValue(FrameType(5)), 2);
    EXPECT_EQ(Layout()->GetWndByValue(FrameType(2)), main);
    EXPECT_EQ(Layout()->GetParentWndById(1), torn);
    // A page that no window lists gives -1 as the id and a null window.
    EXPECT_EQ(Layout()->FindValue(FrameType(4)), -1);
    EXPECT_EQ(Layout()->GetWndByValue(FrameType(4)), nullptr);

    Layout()->RemoveValue(0, FrameType(2));
    EXPECT_EQ(Pages(Layout()->Values(0)), (std::vector<int>{3}));
    Layout()->RemoveWnd(1);
    EXPECT_EQ(Layout()->GetWndById(1), nullptr);
    // The recorded widgets belong to owner, which is destroyed when this body ends. TearDown would
    // clear the records only after that.
    Layout()->Clear();
}

TEST_F(ClientRestoreTest, SaveThenLoadRoundTrips)
{
    // The main window keeps its frame; a torn-off window is its own frame
    // and goes with its record.
    QWidget main;
    main.setGeometry(40, 60, 900, 700);
    auto* mainFrame = new QWidget(&main);
    // The QPointer turns null when its widget is deleted, which is how the test sees below that
    // Clear removed the window.
    QPointer<QWidget> torn = new QWidget;
    torn->setGeometry(200, 300, 640, 480);
    // The frame and the window around it differ here, and the size read back is that of main, the
    // last argument.
    Layout()->RecordWnd(0, mainFrame, &main);
    Layout()->RecordWnd(3, torn, torn);
    Layout()->InsertValue(0, 0, FrameType(1));
    Layout()->InsertValue(0, 1, FrameType(2));
    // 15 before 4 is not in numeric order, so the file has to keep the order of the tabs.
    Layout()->InsertValue(3, 0, FrameType(15));
    Layout()->InsertValue(3, 1, FrameType(4));
    Layout()->SetCurrentValue(0, FrameType(2));
    Layout()->SetCurrentValue(3, FrameType(4));

    ASSERT_TRUE(Layout()->SaveXml(AppFile("ClientRestore.xml")));
    const std::string text = ReadFile(m_dir.Path() / "ClientRestore.xml");
    EXPECT_NE(text.find("encoding=\"GB2312\""), std::string::npos) << text;

    Layout()->Clear();
    EXPECT_TRUE(torn.isNull());
    ASSERT_TRUE(Layout()->LoadXml(AppFile("ClientRestore.xml")));
    // The ids 0 and 3 do not return as indexes: the second window is read at index 1.
    ASSERT_EQ(Layout()->GetReaderPropertyCount(), 2);
    const CClientReaderProperty* first = Layout()->GetReaderProperty(0);
    EXPECT_EQ(first->GetScreenNumber(), 0);
    EXPECT_EQ(first->GetCurrentValue(), 2);
    EXPECT_FALSE(first->IsWindowFullScreen());
    EXPECT_FALSE(first->IsWindowMaximized());
    // Compared with pos() and not with 40, because setGeometry places the area inside the window
    // frame while pos() includes the frame.
    EXPECT_EQ(first->GetXPos(), main.pos().x());
    EXPECT_EQ(first->GetYPos(), main.pos().y());
    EXPECT_EQ(first->GetWidth(), 900);
    EXPECT_EQ(first->GetHeight(), 700);
    EXPECT_EQ(Pages(first), (std::vector<int>{1, 2}));
    const CClientReaderProperty* second = Layout()->GetReaderProperty(1);
    EXPECT_EQ(second->GetCurrentValue(), 4);
    EXPECT_EQ(second->GetWidth(), 640);
    EXPECT_EQ(Pages(second), (std::vector<int>{15, 4}));

    // A folder that cannot be written still answers true and leaves no file.
    EXPECT_TRUE(Layout()->SaveXml(AppFile("missing/ClientRestore.xml")));
}
