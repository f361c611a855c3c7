// The instant-playback search of a play window: one day's recordings and
// tags on a thread of its own, conditions folded into one more pass, what a
// running playback or download leaves alone, and the states passed on with
// their file data and operation logs.
#include "LiveViewFixture.h"

#include "MainViewBusiness/CPlayBackSearch.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackRemote.h"
#include "Public/CClock.h"
#include "Public/TimeString.h"

#include <rendra/RendraSim.h>
#include <rendra/RendraSurface.h>

#include <QDate>
#include <QDateTime>

#include <cstring>
#include <string>

using namespace ZelvioTest;
using Zelvio::CHandle;
using Zelvio::CObservablePlaybackRemote;
using Zelvio::CPlaybackFileList;
using Zelvio::CStream;

namespace {

// A window the player draws into and nobody looks at.
class Screen : public Rendra::Surface {
public:
    Screen() { Rendra::RegisterSurface(this, this); }
    ~Screen() { Rendra::UnregisterSurface(this); }
    void Present(const Rendra::FrameInfo&, const QImage&) override {}
};

// Channel 1 recorded 2026-11-04 and 2026-11-05 in files of an hour, with a
// tag in every fourth; nothing on 2026-11-03.
class PlayBackSearchTest : public RecorderTest {
protected:
    std::string World() const override
    {
        return RecorderWorld("1", "ZV-L-DVR",
                             R"(<recordings channels="1" start="2026-11-04 00:00:00" end="2026-11-06 00:00:00"
                                           length="3600" tagEvery="4" rate="2000"/>)");
    }
    void SetUp() override
    {
        RecorderTest::SetUp();
        RendraSim_SetClock(RENDRA_CLOCK_UNPACED);
        m_search = std::make_unique<CPlayBackSearch>(7);
        QObject::connect(m_search.get(), &CPlayBackSearch::SearchFinish, &m_page, [this](int window, bool restarted) {
            m_finished.emplace_back(window, restarted);
        });
    }
    void TearDown() override
    {
        CorlinkSim_SetPlaybackAllowance("dvr", -1);
        m_search.reset();
        RendraSim_SetClock(RENDRA_CLOCK_REAL);
        RecorderTest::TearDown();
    }

    bool Search(QDate day)
    {
        const size_t before = m_finished.size();
        return m_search->StartSearch(m_camera, day) && WaitForUi([&] { return m_finished.size() > before; });
    }
    // Every file of the list begins on that day.
    static bool AllOn(const CPlaybackFileList& files, QDate day)
    {
        for (Zelvio::CPlaybackFile* file : files)
            if (QDateTime::fromSecsSinceEpoch(file->BegTime).date() != day)
                return false;
        return true;
    }
    CPlaybackFileList Results()
    {
        CPlaybackFileList files;
        EXPECT_TRUE(m_search->GetResult(files));
        return files;
    }
    CPlaybackFileList Tags()
    {
        CPlaybackFileList tags;
        m_search->GetTagFiles(tags);
        return tags;
    }

    const QDate m_none{2026, 11, 3};
    const QDate m_first{2026, 11, 4};
    const QDate m_second{2026, 11, 5};
    // The page that receives the signals, on the GUI thread.
    QObject m_page;
    std::unique_ptr<CPlayBackSearch> m_search;
    std::vector<std::pair<int, bool>> m_finished;
};

}  // namespace

TEST_F(PlayBackSearchTest, ConditionsDuringAPassFoldIntoOneMorePassWithTheLastDay)
{
    CHandle<CStream> none;
    QDate day = m_first;
    EXPECT_FALSE(m_search->StartSearch(none, day));

    const uint64_t opens = CorlinkSim_CallCount("CORLINK_FindFile_V30");
    {
        SearchGate gate("dvr");
        QDate held = m_none, first = m_first, second = m_second;
        ASSERT_TRUE(m_search->StartSearch(m_camera, held));
        ASSERT_TRUE(gate.WaitUntilHeld());
        EXPECT_TRUE(m_search->StartSearch(m_camera, first));
        EXPECT_TRUE(m_search->StartSearch(m_camera, second));
    }
    ASSERT_TRUE(WaitForUi([&] { return !m_finished.empty(); }));
    m_search->StopSearch();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_finished, (std::vector<std::pair<int, bool>>{{7, false}}));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30") - opens, 2u);
    const CPlaybackFileList files = Results();
    EXPECT_EQ(files.size(), 24u);
    EXPECT_TRUE(AllOn(files, m_second));
    const CPlaybackFileList tags = Tags();
    EXPECT_EQ(tags.size(), 6u);
    EXPECT_TRUE(AllOn(tags, m_second));
    EXPECT_EQ(m_search->GetStartSearchTime(), QDateTime(m_second, QTime(0, 0)).toSecsSinceEpoch());

    // A day without records is no failure.
    ASSERT_TRUE(Search(m_none));
    EXPECT_TRUE(Results().empty());
    CPlaybackFileList empty;
    EXPECT_FALSE(m_search->GetTagFiles(empty));
    EXPECT_TRUE(m_events.empty());
}

// An instant playback starts five minutes back from the present: just after
// midnight that is on the day before, and the search of today reaches back
// to it (the file holding it is listed from there); a search of any other
// day holds that day alone.
TEST_F(PlayBackSearchTest, TodaysSearchReachesBackToAnInstantStartOnTheDayBefore)
{
    struct ClockBack {
        ~ClockBack() { Zelvio::CClock::SetNow(nullptr); }
    } clockBack;
    ASSERT_TRUE(Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg()->SetInstantPlaybackTime(300));
    const struct {
        QDate today;
        QTime now;
        QDate searched;
        QDateTime firstBegins;
    } cases[] = {
        {m_second, QTime(0, 2), m_second, QDateTime(m_first, QTime(23, 57))},
        {m_second, QTime(12, 0), m_second, QDateTime(m_second, QTime(0, 0))},
        {m_second, QTime(0, 2), m_first, QDateTime(m_first, QTime(0, 0))},
        {m_first, QTime(12, 0), m_second, QDateTime(m_second, QTime(0, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " " + c.now.toString().toStdString() + ", "
                     + c.searched.toString(Qt::ISODate).toStdString());
        const time_t now = time_t(QDateTime(c.today, c.now).toSecsSinceEpoch());
        Zelvio::CClock::SetNow([now] { return now; });
        ASSERT_TRUE(Search(c.searched));
        const CPlaybackFileList files = Results();
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(files.front()->BegTime).toString(Qt::ISODate),
                  c.firstBegins.toString(Qt::ISODate));
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(files.back()->BegTime).date(), c.searched);
    }
}

TEST_F(PlayBackSearchTest, APlaybackKeepsTheRecordsAndADownloadKeepsBothLists)
{
    ASSERT_TRUE(Search(m_first));
    const CPlaybackFileList files = Results();
    ASSERT_EQ(files.size(), 24u);
    Zelvio::CPlaybackRemote* remote = m_search->GetPlaybackRemote();

    // While it plays, only the tags follow the new day.
    Screen screen;
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    ASSERT_TRUE(remote->StartPlayback(&screen, files[0]->BegTime));
    ASSERT_TRUE(Search(m_second));
    EXPECT_TRUE(AllOn(Results(), m_first));
    EXPECT_EQ(Results().size(), 24u);
    EXPECT_TRUE(AllOn(Tags(), m_second));
    remote->StopPlayback();

    // While it downloads, neither list changes, yet the search ends.
    const CPlaybackFileList one(files);
    ASSERT_TRUE(remote->StartDownload(one, {}, {}));
    ASSERT_GE(remote->GetDownloader().GetCurrentIndex(), 0);
    const size_t finished = m_finished.size();
    ASSERT_TRUE(Search(m_none));
    EXPECT_EQ(m_finished.size(), finished + 1);
    EXPECT_EQ(Results().size(), 24u);
    EXPECT_EQ(Tags().size(), 6u);
    EXPECT_TRUE(AllOn(Tags(), m_second));
    remote->StopDownload();
}

TEST_F(PlayBackSearchTest, ARestartIsReportedAsOneAndAFailedSearchNotAtAll)
{
    // Nothing stored to search again: false, and the next search is plain.
    EXPECT_FALSE(m_search->ReStartSearch());
    ASSERT_TRUE(Search(m_first));
    ASSERT_TRUE(m_search->ReStartSearch());
    ASSERT_TRUE(WaitForUi([&] { return m_finished.size() == 2; }));
    EXPECT_EQ(m_finished, (std::vector<std::pair<int, bool>>{{7, false}, {7, true}}));

    // The device refuses the record search: the operator reads why.
    ASSERT_TRUE(CorlinkSim_SetSearchHook("dvr", [](const CorlinkSim_SearchStep&, uint32_t* error) {
        *error = 23;
        return uint32_t(1004);
    }));
    QDate day = m_second;
    ASSERT_TRUE(m_search->StartSearch(m_camera, day));
    m_search->StopSearch();
    ASSERT_TRUE(WaitForUi([&] { return !m_events.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_finished.size(), 2u);
    EXPECT_TRUE(Results().empty());
    CorlinkSim_SetSearchHook("dvr", nullptr);
}

TEST_F(PlayBackSearchTest, EveryStateReachesTheWindowWithTheDataItsTableGives)
{
    Zelvio::CPlaybackRemote* remote = m_search->GetPlaybackRemote();
    remote->SetStream(m_camera);
    Zelvio::tagClipFileData clip;
    clip.LSH = 77;
    clip.StreamLSH = Key(m_camera);
    const std::string longPath = "/clips/" + std::string(300, 'c');
    Zelvio::CopyText(clip.FilePath, longPath);
    remote->GetPlayer().SetLastClipFile(clip);
    Zelvio::tagClipFileData downloaded;
    Zelvio::CopyText(downloaded.FilePath, std::string("/video/part.mp4"));
    remote->GetDownloader().SetLastClipFile(downloaded);
    remote->GetDownloader().SetIndexes(3, 2);

    struct Seen {
        int state, index;
        std::string path;
        unsigned int key;
    };
    std::vector<Seen> seen;
    int switches = 0;
    QObject::connect(m_search.get(), &CPlayBackSearch::UpdatePlayStateSig,
                     [&](CObservablePlaybackRemote::StateType state, tagRemotePlaybackData data, unsigned int key) {
                         EXPECT_EQ(data.FilePath[sizeof(data.FilePath) - 1], '\0');
                         seen.push_back({int(state), data.FileIndex, data.FilePath, key});
                     });
    QObject::connect(m_search.get(), &CPlayBackSearch::SignalUpdateSwitchFile, [&] { ++switches; });

    struct Case {
        int state, index;
        std::string path;
    };
    const std::string clipPath = longPath.substr(0, 256);
    const Case cases[] = {
        {1, -1, ""},  {2, -1, ""},  {5, -1, ""},       {7, -1, ""},  {16, -1, clipPath}, {21, -1, ""},
        {22, 3, "/video/part.mp4"}, {23, -1, ""},      {24, 3, ""},  {25, 3, ""},        {26, 2, "/video/part.mp4"},
        {27, -1, ""}, {28, -1, ""},
    };
    for (const Case& c : cases)
        remote->NotifyObservers(CObservablePlaybackRemote::StateType(c.state), nullptr);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].state);
        EXPECT_EQ(seen[i].state, cases[i].state);
        EXPECT_EQ(seen[i].index, cases[i].index);
        EXPECT_EQ(seen[i].path, cases[i].path);
        EXPECT_EQ(seen[i].key, Key(m_camera));
    }
    EXPECT_EQ(switches, 2);

    // The clip's two logs; no 14 came, so the start is time 0.
    EXPECT_EQ(SQL("SELECT HappenTime || ' ' || IsClip || ' ' || StreamLSH FROM TLog_Operation WHERE LogType = 800"),
              Zelvio::StdTimeToString(0) + " 0 " + std::to_string(Key(m_camera)));
    EXPECT_EQ(SQL("SELECT Content || ' ' || IsClip || ' ' || ClipFileLSH FROM TLog_Operation WHERE LogType = 801"),
              "Stop Remote Playback Record 1 77");
    EXPECT_EQ(Logs(804), "1");
    EXPECT_EQ(Logs(805), "3");

    // Without a camera nothing can be said.
    remote->SetStream(CHandle<CStream>());
    seen.clear();
    remote->NotifyObservers(CObservablePlaybackRemote::StatePlayStart, nullptr);
    EXPECT_TRUE(seen.empty());
}
