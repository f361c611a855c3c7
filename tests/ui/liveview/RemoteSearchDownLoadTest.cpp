// The tag download list of a live window's instant playback, over the
// window's real search and remote playback: ticking, the download states
// row by row, stops, the free-space watch, flow control and tag records
// that a new search frees while the list still holds the files.
#include "MainViewBusiness/LiveViewFixture.h"
#include "UiTestSupport.h"

#include "MainViewBusiness/CPlayBackSearch.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"
#include "liveview/CRemoteSearchDownLoad.h"

#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackRemote.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace ZelvioTest;
using Zelvio::CHandle;
using Zelvio::CStream;
using S = Zelvio::PlaybackRemoteStates;

namespace {

// Channel 1 recorded on 2026-11-04 in files of an hour, with a tag in every
// fourth: six tags that day.
class RemoteSearchDownLoadTest : public RecorderTest {
protected:
    std::string World() const override
    {
        return RecorderWorld("2201", "ZV-D-DVR",
                             R"(<recordings channels="1" start="2026-11-04 00:00:00" end="2026-11-05 00:00:00"
                                           length="3600" tagEvery="4" rate="2000"/>)");
    }
    void SetUp() override
    {
        RecorderTest::SetUp();
        ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("root", "Root-Pass-1"));
        m_search = std::make_unique<CPlayBackSearch>(3);
        QObject::connect(m_search.get(), &CPlayBackSearch::SearchFinish, &m_receiver, [this] { ++m_finished; });
        QObject::connect(m_search.get(), &CPlayBackSearch::UpdatePlayStateSig, &m_receiver,
                         [this](Zelvio::CObservablePlaybackRemote::StateType state, tagRemotePlaybackData data,
                                unsigned int) {
                             m_states.push_back(int(state));
                             if (m_list)
                                 m_list->SetState(state, data);
                         });
        ASSERT_TRUE(Search());
        m_list = std::make_unique<CRemoteSearchDownLoad>(nullptr, true);
    }
    void TearDown() override
    {
        CorlinkSim_SetPlaybackAllowance("dvr", -1);
        m_list.reset();
        m_search.reset();
        RecorderTest::TearDown();
    }

    bool Search()
    {
        QDate day(2026, 11, 4);
        const int before = m_finished;
        return m_search->StartSearch(m_camera, day) && WaitForUi([&] { return m_finished > before; });
    }
    bool Restart()
    {
        const int before = m_finished;
        return m_search->ReStartSearch() && WaitForUi([&] { return m_finished > before; });
    }
    // The window's way: the tags of the last search, held only for the call.
    void GiveTags()
    {
        Zelvio::CPlaybackFileList tags;
        m_search->GetTagFiles(tags);
        std::vector<Zelvio::CPlaybackFile*> files(tags.begin(), tags.end());
        m_list->SetDownloadFiles(files, m_search->GetPlaybackRemote(), true);
    }
    void Tick(int row, bool on)
    {
        m_list->Model()->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    std::vector<QString> Statuses() const
    {
        std::vector<QString> texts;
        for (int row = 0; row < m_list->Model()->rowCount(); ++row)
            texts.push_back(m_list->StatusText(row));
        return texts;
    }
    static tagRemotePlaybackData Index(int index)
    {
        tagRemotePlaybackData data;
        data.FileIndex = index;
        return data;
    }
    bool Idle() const { return !m_list->IsDownloading() && m_list->Table()->isEnabled(); }
    // The device's open playback handle, -1 when none.
    static int32_t OpenHandle()
    {
        for (int32_t handle = 0; handle < 4096; ++handle)
            if (CorlinkSim_PlaybackSpeed(handle) != -1)
                return handle;
        return -1;
    }

    QObject m_receiver;
    std::unique_ptr<CPlayBackSearch> m_search;
    std::unique_ptr<CRemoteSearchDownLoad> m_list;
    int m_finished = 0;
    std::vector<int> m_states;
};

}  // namespace

TEST_F(RemoteSearchDownLoadTest, RowsTicksAndTheDownloadButton)
{
    // No tags: an empty table and nothing to download.
    std::vector<Zelvio::CPlaybackFile*> none;
    m_list->SetDownloadFiles(none, m_search->GetPlaybackRemote(), true);
    EXPECT_EQ(m_list->Model()->rowCount(), 0);
    EXPECT_FALSE(m_list->DownloadButton()->isEnabled());

    GiveTags();
    ASSERT_EQ(m_list->Model()->rowCount(), 6);
    EXPECT_EQ(m_list->Model()->item(0, 0)->text(), "1");
    EXPECT_EQ(m_list->Model()->item(5, 0)->text(), "6");
    EXPECT_EQ(Statuses(), std::vector<QString>(6, "Wait"));
    // A tag shows the second after its time.
    Zelvio::CPlaybackFileList tags;
    m_search->GetTagFiles(tags);
    EXPECT_EQ(m_list->Model()->item(0, 2)->text(),
              QDateTime::fromSecsSinceEpoch(tags[0]->BegTime + 1).toString("yyyy-MM-dd hh:mm:ss"));
    EXPECT_FALSE(m_list->DownloadButton()->isEnabled());

    // The header box ticks them all; the last one unticked disables Download.
    QHeaderView* header = m_list->Table()->header();
    m_list->show();
    ASSERT_TRUE(WaitForUi([&] { return m_list->isVisible(); }));
    WaitForUi([] { return false; }, 100);
    const QPoint box(header->sectionPosition(0) + m_list->Table()->indentation() + 11, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(m_list->IsRowTicked(0) && m_list->IsRowTicked(5));
    EXPECT_TRUE(m_list->DownloadButton()->isEnabled());
    for (int row = 0; row < 6; ++row)
        Tick(row, false);
    EXPECT_FALSE(m_list->DownloadButton()->isEnabled());
    Tick(2, true);
    EXPECT_TRUE(m_list->DownloadButton()->isEnabled());

    // Closing only hides it.
    m_list->OnClickedCloseBtn();
    EXPECT_FALSE(m_list->isVisible());
    EXPECT_EQ(m_list->Model()->rowCount(), 6);
}

TEST_F(RemoteSearchDownLoadTest, ThreeOfFiveRowsDownloadInTurnAndEachEndsUnticked)
{
    GiveTags();
    for (int row : {0, 2, 3})
        Tick(row, true);
    std::map<int, std::vector<QString>> seen;
    QObject::connect(m_list->Model(), &QStandardItemModel::dataChanged, &m_receiver,
                     [&](const QModelIndex& index) {
                         if (index.column() == 3)
                             seen[index.row()].push_back(index.data().toString());
                     });
    m_list->OnDownLoad();
    ASSERT_TRUE(m_list->IsDownloading());
    ASSERT_TRUE(WaitForUi([&] { return m_list->StopButton()->isEnabled(); }));
    EXPECT_FALSE(m_list->Table()->isEnabled());
    EXPECT_FALSE(m_list->DownloadButton()->isEnabled());
    ASSERT_TRUE(WaitForUi([&] { return Idle(); }, 30000)) << Statuses()[3].toStdString();

    const std::vector<QString> turn{"Downloading", "Download Completed"};
    EXPECT_EQ(seen[0], turn);
    EXPECT_EQ(seen[2], turn);
    EXPECT_EQ(seen[3], turn);
    EXPECT_EQ(seen.count(1), 0u);
    EXPECT_EQ(Statuses(), (std::vector<QString>{"Download Completed", "Wait", "Download Completed",
                                                "Download Completed", "Wait", "Wait"}));
    for (int row = 0; row < 6; ++row)
        EXPECT_FALSE(m_list->IsRowTicked(row)) << row;
    EXPECT_FALSE(m_list->StopButton()->isEnabled());
    EXPECT_FALSE(m_list->DownloadButton()->isEnabled()) << "nothing is ticked any more";
    EXPECT_EQ(m_states.back(), int(S::StateDownloadEnd));
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TLog_Operation WHERE LogType = 804"), "1");
}

TEST_F(RemoteSearchDownLoadTest, StopsAndFailuresMarkOnlyTheRowTheyHit)
{
    GiveTags();
    for (int row : {0, 1, 2})
        Tick(row, true);
    // Held at its first file, the download waits for the reports below.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    m_list->OnDownLoad();
    ASSERT_TRUE(WaitForUi([&] { return m_list->StatusText(0) == "Downloading"; }));

    // As the engine reports a stop during the second file: the first stays
    // completed, the third waits, the list is idle again.
    m_list->SetState(S::StateFileDone, Index(0));
    m_list->SetState(S::StateFileStart, Index(1));
    m_list->SetState(S::StateDownloadStop, Index(1));
    EXPECT_EQ(Statuses(), (std::vector<QString>{"Download Completed", "Manual Stop", "Wait", "Wait", "Wait", "Wait"}));
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(m_list->StopButton()->isEnabled());
    EXPECT_FALSE(m_list->SetButton()->isEnabled());
    // Indexes that name no row change nothing.
    m_list->SetState(S::StateFileStart, Index(3));
    m_list->SetState(S::StateFileDone, Index(-1));
    EXPECT_EQ(m_list->StatusText(2), "Wait");
    m_list->SetState(S::StateDownloadException, Index(2));
    EXPECT_EQ(m_list->StatusText(2), "Download Exception");

    // The real stop of the held download reaches the row under way.
    m_list->OnStop();
    ASSERT_TRUE(WaitForUi([&] { return !m_states.empty() && m_states.back() == int(S::StateDownloadStop); }));
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(m_events.empty()) << "no space error to tell";
}

TEST_F(RemoteSearchDownLoadTest, ShortSpaceStopsTheDownloadAndSaysSoOnce)
{
    GiveTags();
    Tick(0, true);
    Tick(1, true);
    const std::string video = m_dir.Dir() + "Video/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(video)));
    // Too little room already: nothing starts.
    UtiloSim_SetFreeSpace(video.c_str(), 1ull << 30);
    m_list->OnDownLoad();
    EXPECT_FALSE(m_list->IsDownloading());
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], "The space of hard drive is not enough.");

    m_events.clear();
    UtiloSim_SetFreeSpace(video.c_str(), 8ull << 30);
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    m_list->OnDownLoad();
    ASSERT_TRUE(WaitForUi([&] { return m_list->StatusText(0) == "Downloading"; }));
    UtiloSim_SetFreeSpace(video.c_str(), (2ull << 30) - 1);
    ASSERT_TRUE(WaitForUi([&] { return Idle(); }, 3000));
    EXPECT_EQ(m_list->StatusText(0), "Manual Stop");
    EXPECT_EQ(m_list->StatusText(1), "Wait");
    WaitForUi([] { return false; }, 1200);
    EXPECT_EQ(m_events, std::vector<QString>{"The space of hard drive is not enough."}) << "once";
}

TEST_F(RemoteSearchDownLoadTest, FlowControlPassesTheFieldAndAnEmptyOneAsZero)
{
    GiveTags();
    Tick(0, true);
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    m_list->OnDownLoad();
    ASSERT_TRUE(WaitForUi([&] { return m_list->SetButton()->isEnabled(); }));
    const int32_t handle = OpenHandle();
    ASSERT_NE(handle, -1);
    m_list->SpeedField()->setText("512");
    m_list->OnSlotSetSpeedControl();
    EXPECT_EQ(CorlinkSim_PlaybackSpeed(handle), 512);
    EXPECT_TRUE(Toast().contains("Flow control set successful.")) << Toast().toStdString();
    m_list->SpeedField()->clear();
    m_list->OnSlotSetSpeedControl();
    EXPECT_EQ(CorlinkSim_PlaybackSpeed(handle), 0);
    m_list->OnStop();
    ASSERT_TRUE(WaitForUi([&] { return Idle(); }));
}

// Under AddressSanitizer a list that kept the search's records would read
// freed memory here.
TEST_F(RemoteSearchDownLoadTest, FilesStayValidAfterTheSearchThatFoundThemIsReplaced)
{
    GiveTags();
    Zelvio::CPlaybackFileList before;
    m_search->GetTagFiles(before);
    before.clear();
    // A tag added and the search run again: the old records are gone.
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(Restart());
    Tick(0, true);
    m_list->OnDownLoad();
    ASSERT_TRUE(m_list->IsDownloading());
    // Refills while the download runs are refused: the engine reads the copies.
    GiveTags();
    ASSERT_TRUE(WaitForUi([&] { return Idle(); }, 30000));
    EXPECT_EQ(m_list->StatusText(0), "Download Completed");
    EXPECT_EQ(m_states.back(), int(S::StateDownloadEnd));
}
