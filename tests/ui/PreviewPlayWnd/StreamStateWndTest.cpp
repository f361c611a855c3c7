// The camera state window: what a row shows, how many rows it keeps, and
// how closing, Return and an offline device change the readings.
#include "MainViewBusiness/LiveViewFixture.h"
#include "PlayWndDoubles.h"
#include "UiTestSupport.h"

#include "liveview/CStreamStateWnd.h"

#include "Public/CTimeLimits.h"
#include "Public/ColumnsCut.h"
#include "Public/Table/CTableView.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

namespace {

// Puts a made-up work state on channel 1 of the simulated "dvr" and compares the texts the window
// shows for it. A test hands over the camera with SetHStream, then calls StartUpdate, which reads
// at once on a fresh or closed window. Later readings come from UpdateStreamState or from the
// window's own period, and each goes in as row 0. The state therefore has to be set before the
// call that reads it.
class StreamStateWndTest : public ZelvioTest::RecorderTest {
protected:
    // The bitrate cell shows the value divided by 1024, so the default reads "4096". A failed
    // ASSERT leaves only this helper, not the test that called it.
    static void SetState(uint32_t links, uint32_t bitrate = 4096 * 1024)
    {
        CorlinkSim_WorkState state;
        state.recording = 1;
        state.hardwareFault = 1;
        state.bitrate = bitrate;
        state.linkCount = links;
        state.ipLinkCount = 3;
        ASSERT_TRUE(CorlinkSim_SetChannelWorkState("dvr", 1, state));
    }
    // Column 0 holds the time of the reading, which differs from run to run, so it is left out and
    // checked apart.
    static QStringList Row(const CStreamStateWnd& window, int row)
    {
        QStringList cells;
        for (int column = 1; column < 7; ++column)
            cells << window.CellText(row, column);
        return cells;
    }
};

}  // namespace

TEST_F(StreamStateWndTest, ARowShowsTheChannelsWorkState)
{
    // The division rounds down, yet a rate above zero never shows as 0: 2047 gives 1, and 500 is
    // raised to 1.
    const struct {
        uint32_t bitrate;
        const char* shown;
    } rates[] = {{0, "0"}, {500, "1"}, {1024, "1"}, {2047, "1"}, {2048, "2"}};
    for (const auto& rate : rates) {
        // A new window for each rate keeps the row count at 1 and row 0 on this rate's reading.
        CStreamStateWnd window;
        SetState(2, rate.bitrate);
        window.SetHStream(m_camera);
        ASSERT_TRUE(window.StartUpdate());
        ASSERT_EQ(window.RowCount(), 1);
        EXPECT_EQ(window.CellText(0, 4), QString(rate.shown)) << rate.bitrate;
    }
    CStreamStateWnd window;
    SetState(2);
    window.SetHStream(m_camera);
    ASSERT_TRUE(window.StartUpdate());
    EXPECT_EQ(Row(window, 0), QStringList({"Record", "Normal", "Exception", "4096", "2", "3"}));
    EXPECT_TRUE(QTime::fromString(window.CellText(0, 0), "hh:mm:ss").isValid());

    // Without a set state the channel reports its own: signal, no disk.
    CorlinkSim_WorkState plain;
    // The new state replaces the old one whole, so the links and bitrate set before fall back to
    // 0.
    plain.signalLost = 1;
    ASSERT_TRUE(CorlinkSim_SetChannelWorkState("dvr", 1, plain));
    window.UpdateStreamState();
    EXPECT_EQ(Row(window, 0), QStringList({"No Record", "Loss", "Normal", "0", "0", "0"}));

    // Every header whole in the client's fonts, no column out of sight.
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(ZelvioTest::ColumnsCut(*window.findChild<CTableView*>("m_pTableStreamState")), QStringList())
        << window.width();
    ZelvioTest::Keep(ZelvioTest::Grab(window), QStringLiteral("lv-camera-state.png"));
}

TEST_F(StreamStateWndTest, TenRowsAreKeptNewestOnTop)
{
    CStreamStateWnd window;
    SetState(1);
    window.SetHStream(m_camera);
    ASSERT_TRUE(window.StartUpdate());
    // With the reading from StartUpdate this makes eleven, one more than is kept. The link count
    // tells them apart: 11 ends in row 0 and 2 in row 9.
    for (uint32_t reading = 2; reading <= 11; ++reading) {
        SetState(reading);
        window.UpdateStreamState();
    }
    ASSERT_EQ(window.RowCount(), 10);
    EXPECT_EQ(window.CellText(0, 5), "11");
    EXPECT_EQ(window.CellText(9, 5), "2") << "the first reading is gone";
}

TEST_F(StreamStateWndTest, CloseEmptiesTheTableAndReturnKeepsItRunning)
{
    // The period must outlast the short wait for the window to show further down, or a second row
    // would arrive before the count of 1 is checked.
    Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::STREAM_STATE_PERIOD, 300);
    CStreamStateWnd window;
    SetState(1);
    window.SetHStream(m_camera);
    ASSERT_TRUE(window.StartUpdate());
    window.show();
    ASSERT_TRUE(WaitForUi([&] { return window.RowCount() == 2; })) << "the period comes from the time source";

    // The close button empties the table; showing again reads at once.
    emit window.ClickedCloseBtnSig();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.RowCount(), 0);
    EXPECT_FALSE(window.IsUpdating());
    window.SetHStream(m_camera);
    ASSERT_TRUE(window.StartUpdate());
    EXPECT_EQ(window.RowCount(), 1);

    // Return hides, keeps the rows and the readings.
    window.show();
    ASSERT_TRUE(WaitForUi([&] { return window.isVisible(); }));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.IsUpdating());
    EXPECT_EQ(window.RowCount(), 1);
    // The same camera given to a window still updating neither clears its rows nor triggers a
    // reading; the second row comes from the period.
    window.SetHStream(m_camera);
    ASSERT_TRUE(window.StartUpdate());
    EXPECT_EQ(window.RowCount(), 1) << "no reading at once";
    ASSERT_TRUE(WaitForUi([&] { return window.RowCount() == 2; }));

    // Escape is the close button's.
    window.show();
    ASSERT_TRUE(WaitForUi([&] { return window.isVisible(); }));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.RowCount(), 0);
    EXPECT_FALSE(window.IsUpdating());
}

TEST_F(StreamStateWndTest, AnOfflineDeviceIsReportedPlainlyAndRowsComeWhenItAnswers)
{
    Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::STREAM_STATE_PERIOD, 100);
    ZelvioTest::PageDouble page;
    QSignalSpy toasts(&m_presenter->presenter, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom);
    // The call keeps failing until it is set to 0 below, so the page meets the error on its first
    // reading.
    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_GetDVRWorkState_V30", 7));
    page.ShowStreamState(m_camera);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], QStringLiteral("Get stream state failed."));
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), QStringLiteral("Get stream state failed."));
    EXPECT_TRUE(page.stateWnd.isVisible());
    EXPECT_EQ(page.stateWnd.RowCount(), 0);
    // The window opens and keeps trying despite the error, which is what lets rows appear later
    // without another request.
    EXPECT_TRUE(page.stateWnd.IsUpdating());

    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_GetDVRWorkState_V30", 0));
    // With a period of 100 more than one reading may land before the count is looked at, hence at
    // least one.
    EXPECT_TRUE(WaitForUi([&] { return page.stateWnd.RowCount() >= 1; }));

    // Another camera starts over; an empty one is refused.
    page.stateWnd.SetHStream(Camera(m_dvr, 1));
    EXPECT_EQ(page.stateWnd.RowCount(), 0);
    // The empty camera is only turned down by StartUpdate, through its return value.
    page.stateWnd.SetHStream(Zelvio::CHandle<Zelvio::CStream>());
    EXPECT_FALSE(page.stateWnd.StartUpdate());
}
