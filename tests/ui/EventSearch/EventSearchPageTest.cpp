// The event search page: the span it accepts, which found channels go into
// which window, what Play says when it cannot play, and how it follows its
// cameras and users.
#include "EventSearchFixture.h"

#include "EventSearch/CAlarmInputModel.h"
#include "EventSearch/CEventPlaybackPlayWnd.h"
#include "EventSearch/CEventSearch.h"
#include "EventSearch/CEventSearchDownLoad.h"
#include "EventSearch/CEventSearchForm.h"
#include "Frame/CViewStoregeManager.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CTableView.h"
#include "Public/TimeSlider/CChartView.h"
#include "Public/TimeSlider/CTimeRectSeries.h"
#include "Public/TimeSlider/CTimeSlider.h"
#include "Widget/CPushButton.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "Playback/CPlaybackEvent.h"
#include "Playback/CStreamPlayer.h"
#include "Public/CSingleton.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace ZelvioTest;
using Zelvio::CHandle;

namespace {

class EventSearchPageTest : public EventSearchTest {
protected:
    void SetUp() override
    {
        EventSearchTest::SetUp();
        m_rec = Recorder();
        for (unsigned long channel = 0; channel < 6; ++channel)
            m_cameras.push_back(Camera(m_rec, channel));
        // The registry is made once; an earlier test may have emptied it, or
        // left it filled from another database, whose groups the page's
        // group box would then offer.
        CModelManager::Instance()->Clear();
        CModelManager::Instance()->AddModel(CModelManager::Group, new CGroupModel);
        m_page = std::make_unique<CEventSearch>();
        m_page->resize(1200, 800);
        ui = m_page->Form();
    }
    void TearDown() override
    {
        m_page.reset();
        CModelManager::Instance()->Clear();
        m_cameras.clear();
        m_rec = CHandle<Zelvio::CDevice>();
        EventSearchTest::TearDown();
    }
    void Span(const QDateTime& from, const QDateTime& to)
    {
        ui->m_pTimeStart->setDateTime(from);
        ui->m_pTimeStop->setDateTime(to);
    }
    QDateTime At(int hour, int minute = 0, int second = 0) const
    {
        return QDateTime(QDate(2026, 3, 1), QTime(hour, minute, second));
    }
    // A search of the day, for the camera at row or the alarm input at row.
    void Search(bool motion, int row)
    {
        (motion ? ui->m_pRBtnMotion : ui->m_pRBtnInput)->setChecked(true);
        (motion ? ui->m_pCmbStream : ui->m_pCmbIO)->setCurrentIndex(row);
        Span(At(0), At(23, 59, 59));
        ui->m_pSearchBtn->click();
    }
    int Rows() const { return ui->m_pTableEvent->GetRowCount(); }
    static CGroupModel* GroupModel()
    {
        return qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group));
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (CEventPlaybackPlayWnd* window : m_page->Windows())
            titles.push_back(window->GetTitle().toStdString());
        return titles;
    }
    std::string Name(int channel) const { return m_cameras[size_t(channel - 1)]->GetStreamData().Name; }

    CHandle<Zelvio::CDevice> m_rec;
    std::vector<CHandle<Zelvio::CStream>> m_cameras;
    std::unique_ptr<CEventSearch> m_page;
    Ui_CEventSearchClass* ui = nullptr;
};

}  // namespace

TEST_F(EventSearchPageTest, SpansUpToADayLessASecondAreSearched)
{
    struct Case {
        QDateTime from, to;
        QString toast;
    };
    const QString tooLong = QStringLiteral("Only support the Remote Recording Files query within one day period.");
    const QString none = QStringLiteral("No files to find.");
    const Case cases[] = {
        {At(12), At(12), none},
        {At(0), At(23, 59, 59), none},
        {At(12), At(12).addSecs(86399), none},
        {At(12), At(12).addSecs(86400), tooLong},
        {At(12), At(11, 59, 59), QStringLiteral("The start time should be earlier than  end time.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.toString().toStdString());
        delete CInformationDlg::Instance();
        Span(c.from, c.to);
        ui->m_pSearchBtn->click();
        EXPECT_EQ(Toast(), c.toast);
    }
    EXPECT_EQ(Logs(800), "3");
}

TEST_F(EventSearchPageTest, TheLowestFourPermittedChannelsPlayAndTheRowsPlayFromTheirTime)
{
    for (int channel = 1; channel <= 6; ++channel)
        AddEvents(channel, 3, 32);
    Search(false, 0);
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(ui->m_pTableEvent->GetText(0, 1), QStringLiteral("Alarm Input"));
    EXPECT_EQ(m_page->WindowChannels(), (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(m_page->PermittedChannels(), (std::vector<unsigned>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Titles()[3], " Window04:Hall " + Name(4));
    EXPECT_TRUE(ui->m_pBtnPlay->isEnabled());

    // A double click on the Type cell plays from that row's time. The
    // players' clock moves only when told, so the first pictures shown are
    // those of that time.
    RendraSim_SetClock(RENDRA_CLOCK_MANUAL);
    const long rowTime = long(Day() + 8 * 3600 + 60);
    const QModelIndex type = ui->m_pTableEvent->model()->index(1, 1);
    emit ui->m_pTableEvent->doubleClicked(type);
    ASSERT_TRUE(m_page->Engine().IsPlaying());
    EXPECT_FALSE(ui->m_pBtnPlay->isEnabled());
    EXPECT_TRUE(ui->m_pBtnStop->isEnabled());
    ASSERT_TRUE(WaitForUi([&] { return m_page->Engine().GetOSDTime() != -1; }));
    // The recording around the row's event, past the first row's event.
    const long first = m_page->Engine().GetOSDTime();
    EXPECT_LE(first, rowTime);
    EXPECT_GT(first, long(Day() + 8 * 3600 + 10));
    // Each window's player draws into the window's surface.
    // The player's clock is the test's: it moves while the pictures are awaited.
    for (CEventPlaybackPlayWnd* window : m_page->Windows())
        EXPECT_TRUE(WaitForUi([&] {
            RendraSim_AdvanceClock(40);
            return !window->VideoFrame()->Picture().isNull();
        }));
    ASSERT_TRUE(WaitForUi([&] {
        RendraSim_AdvanceClock(200);
        return m_page->Engine().GetOSDTime() > first;
    }));
    ui->m_pBtnStop->click();
    EXPECT_FALSE(m_page->Engine().IsPlaying());
    EXPECT_EQ(Logs(801), "1");
    // Stopped, they show their background again.
    for (CEventPlaybackPlayWnd* window : m_page->Windows())
        EXPECT_TRUE(WaitForUi([&] { return window->VideoFrame()->Picture().isNull(); }));

    // No recording at a time: the engine's code 16 shows nothing.
    delete CInformationDlg::Instance();
    const size_t events = m_events.size();
    m_page->OnStartPlayback(time_t(Day() + 20 * 3600));
    EXPECT_EQ(Toast(), QString());
    EXPECT_EQ(m_events.size(), events);
    m_page->OnStopAll();
}

TEST_F(EventSearchPageTest, ASpanOverMidnightShowsBothDaysOnTheTimeBar)
{
    // Motion at 22:00 of the first day and at 06:00 of the next, searched
    // from 20:00 to 08:00.
    AddEvents(2, 1, -1, 14 * 60);
    AddEvents(2, 1, -1, 22 * 60);
    ui->m_pRBtnMotion->setChecked(true);
    ui->m_pCmbStream->setCurrentIndex(1);
    Span(At(20), At(20).addSecs(12 * 3600));
    ui->m_pSearchBtn->click();
    ASSERT_EQ(Rows(), 2);
    ASSERT_EQ(ui->m_pTableEvent->GetText(1, 0), QStringLiteral("2026-03-02 06:00:00"));

    CTimeSlider* bar = ui->frameTimeSlider;
    const auto days = [bar] {
        return (bar->Window().RangeBegin().toString(Qt::ISODate) + QStringLiteral(" to ")
                + bar->Window().RangeEnd().toString(Qt::ISODate))
            .toStdString();
    };
    EXPECT_EQ(days(), "2026-03-01T00:00:00 to 2026-03-03T00:00:00");
    auto* periods = static_cast<CTimeRectSeries*>(bar->ChartView()->GetSeries(1));
    EXPECT_EQ(periods->PeriodCount(), 2) << "a hit of the second day has no mark";

    // Playing the second day's hit, the bar's caption follows the play time.
    RendraSim_SetClock(RENDRA_CLOCK_MANUAL);
    emit ui->m_pTableEvent->doubleClicked(ui->m_pTableEvent->model()->index(1, 0));
    ASSERT_TRUE(m_page->Engine().IsPlaying());
    ASSERT_TRUE(WaitForUi([&] { return m_page->Engine().GetOSDTime() != -1; }));
    m_page->OnUpdateTime();
    const long shown = m_page->Engine().GetOSDTime();
    EXPECT_GE(shown, long(Day() + 86400 + 5 * 3600));
    EXPECT_EQ(bar->ChartView()->MidText(),
              QDateTime::fromSecsSinceEpoch(shown).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    m_page->OnStopAll();

    // A span within one day shows that day alone again.
    Search(true, 1);
    EXPECT_EQ(days(), "2026-03-01T00:00:00 to 2026-03-02T00:00:00");
}

// A hit in the last seconds of a one-day search plays on into the next
// day: the bar takes that day in, and its caption follows the play time past
// midnight instead of standing at 00:00:00.
TEST_F(EventSearchPageTest, AHitJustBeforeMidnightPlaysOnPastItOnTheTimeBar)
{
    CorlinkSim_RecordEvent late;
    late.kind = CORLINK_SIM_EVENT_MOTION;
    late.begin = Day() + 86400 - 5;
    late.end = late.begin + 30;
    ASSERT_TRUE(CorlinkSim_AddRecordEvent("rec", 2, late));
    Search(true, 1);
    ASSERT_EQ(Rows(), 1);

    CTimeSlider* bar = ui->frameTimeSlider;
    EXPECT_EQ(bar->Window().RangeBegin().toString(Qt::ISODate).toStdString(), "2026-03-01T00:00:00");
    EXPECT_EQ(bar->Window().RangeEnd().toString(Qt::ISODate).toStdString(), "2026-03-03T00:00:00");

    RendraSim_SetClock(RENDRA_CLOCK_MANUAL);
    emit ui->m_pTableEvent->doubleClicked(ui->m_pTableEvent->model()->index(0, 0));
    ASSERT_TRUE(m_page->Engine().IsPlaying());
    // The half minute before the hit plays first, each of its frames drawn:
    // seconds of work alone, many more on a busy machine.
    ASSERT_TRUE(WaitForUi(
        [&] {
            RendraSim_AdvanceClock(200);
            return m_page->Engine().GetOSDTime() > long(Day() + 86400);
        },
        60000));
    m_page->OnUpdateTime();
    const long shown = m_page->Engine().GetOSDTime();
    EXPECT_EQ(bar->ChartView()->MidText(),
              QDateTime::fromSecsSinceEpoch(shown).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    m_page->OnStopAll();
}

TEST_F(EventSearchPageTest, PlaySaysWhyWhenNothingCanPlay)
{
    // Events of channel 1 only, and the group keeps just channel 6's camera.
    AddEvents(1, 2, 32);
    for (int channel = 1; channel <= 5; ++channel)
        m_group->Delete(m_cameras[size_t(channel - 1)]);
    ASSERT_TRUE(WaitForUi([&] { return GroupModel()->GetStreamCount(0) == 1; }));
    Search(false, 0);
    ASSERT_EQ(Rows(), 2);
    EXPECT_FALSE(m_page->ChannelFound());
    ui->m_pBtnPlay->setEnabled(true);
    ui->m_pBtnPlay->click();
    EXPECT_EQ(Toast(), QStringLiteral("All channels are not available."));

    // A user without playback rights sees why.
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    AddEvents(6, 2, 32);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    Search(false, 0);
    EXPECT_TRUE(m_page->ChannelFound());
    EXPECT_TRUE(m_page->WindowChannels().empty());
    ui->m_pBtnPlay->click();
    EXPECT_EQ(Toast(), QStringLiteral("All channels no remote playback privilege."));

    // A search that finds nothing leaves nothing to play.
    Span(At(1), At(2));
    ui->m_pSearchBtn->click();
    EXPECT_EQ(Toast(), QStringLiteral("No files to find."));
    m_page->OnStartPlayback(time_t(Day() + 8 * 3600));
    EXPECT_EQ(Toast(), QStringLiteral("All channels are not available."));
}

TEST_F(EventSearchPageTest, WhatAWindowStoresIsItsCamerasAndTheLocalPagesListIt)
{
    QDir().mkpath(QString::fromStdString(m_dir.Dir() + "Video/"));
    UtiloSim_SetFreeSpace(m_dir.Dir().c_str(), 100ull << 30);
    for (int channel = 1; channel <= 5; ++channel)
        AddEvents(channel, 1, 32);
    Search(false, 0);
    ASSERT_EQ(m_page->WindowChannels(), (std::vector<unsigned>{1, 2, 3, 4}));
    emit ui->m_pTableEvent->doubleClicked(ui->m_pTableEvent->model()->index(0, 0));
    ASSERT_TRUE(m_page->Engine().IsPlaying());
    CEventPlaybackPlayWnd& window = *m_page->Windows()[1];
    Zelvio::CStreamPlayer* player = m_page->Engine().GetStreamPlayer(1);
    const auto playing = [&] {
        return WaitForUi([&] {
            return window.CaptureButton()->isEnabled() && window.GetPendingStream().Empty()
                && player->GetOSDTime() != unsigned(-1);
        });
    };
    ASSERT_TRUE(playing());

    // What the local snapshot and clip pages find for a camera and a group.
    Zelvio::CFileMgr* files = Zelvio::CSingleton<Zelvio::CFileMgr>::Instance();
    const auto snapshots = [&](int camera) {
        std::vector<Zelvio::tagSnapshotFileData> found;
        files->FindSnapshotFilesByStream(found, 0, INT_MAX, m_cameras[size_t(camera)]->GetStreamData().LSH);
        return found.size();
    };
    const auto clips = [&](int camera) {
        std::vector<Zelvio::tagClipFileData> found;
        files->FindClipFilesByStream(found, 0, INT_MAX, m_cameras[size_t(camera)]->GetStreamData().LSH);
        return found.size();
    };
    window.OnSnapshot();
    ASSERT_TRUE(WaitForUi([&] { return Logs(806) == "1"; }));
    window.OnRecord();
    ASSERT_TRUE(WaitForUi([&] { return Logs(802) == "1"; }));
    window.OnRecord();
    ASSERT_TRUE(WaitForUi([&] { return Logs(803) == "1"; }));

    window.OnDownLoad();
    CEventSearchDownLoad* dialog = window.GetDownloadDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_GE(dialog->Model()->rowCount(), 1);
    dialog->Model()->item(0, 0)->setCheckState(Qt::Checked);
    QCoreApplication::processEvents();
    dialog->DownloadButton()->click();
    ASSERT_TRUE(WaitForUi([&] { return Toast().endsWith(QStringLiteral("Download Completed.")); }, 20000));

    EXPECT_EQ(snapshots(1), 1u);
    // The recorded clip and the downloaded file.
    EXPECT_EQ(clips(1), 2u);
    EXPECT_EQ(snapshots(0), 0u);
    std::vector<Zelvio::tagSnapshotFileData> inGroup;
    files->FindSnapshotFilesByGroup(inGroup, 0, INT_MAX, m_group);
    EXPECT_EQ(inGroup.size(), 1u);
    std::vector<Zelvio::tagClipFileData> clipsInGroup;
    files->FindClipFilesByGroup(clipsInGroup, 0, INT_MAX, m_group);
    EXPECT_EQ(clipsInGroup.size(), 2u);

    // Switched to channel 5, the window stores for that camera.
    QAction five(QStringLiteral("Channel_5"), nullptr);
    five.setData(5u);
    window.OnSelectAct(&five);
    ASSERT_EQ(window.GetPendingStream(), m_cameras[4]);
    ASSERT_TRUE(playing());
    window.OnSnapshot();
    ASSERT_TRUE(WaitForUi([&] { return Logs(806) == "2"; }));
    EXPECT_EQ(snapshots(4), 1u);
    EXPECT_EQ(snapshots(1), 1u);
    m_page->OnStopAll();
}

TEST_F(EventSearchPageTest, EscIsSwallowedAndRemovingTheSearchedCameraClears)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QObject* filter = m_page.get();
    EXPECT_TRUE(filter->eventFilter(ui->framePlayArea, &esc));
    EXPECT_FALSE(filter->eventFilter(ui->framePlayArea, &other));
    EXPECT_FALSE(m_page->IsFullScreen());

    AddEvents(2, 4);
    Search(true, 1);
    ASSERT_EQ(Rows(), 4);
    EXPECT_EQ(ui->m_pTableEvent->GetText(0, 1), QStringLiteral("Motion Detection"));
    EXPECT_EQ(m_page->SearchType(), 1);
    // Another camera goes: the rows stay.
    m_group->Delete(m_cameras[4]);
    ASSERT_TRUE(WaitForUi([&] { return GroupModel()->GetStreamCount(0) == 5; }));
    EXPECT_EQ(Rows(), 4);
    // The searched one goes: the page is cleared.
    m_group->Delete(m_cameras[1]);
    ASSERT_TRUE(WaitForUi([&] { return Rows() == 0; }));
    EXPECT_EQ(m_page->SearchType(), 0);
    EXPECT_EQ(Titles()[0], " Window01:");
}

// The left frame is as wide as its widest box; short camera names left the
// kind of a found row cut beside its time.
TEST_F(EventSearchPageTest, TheFoundRowsShowTheirKindWhole)
{
    AddEvents(1, 40);
    AddEvents(1, 40, 32);
    m_page->show();
    ASSERT_TRUE(WaitForUi([&] { return m_page->isVisible(); }));
    for (const bool motion : {true, false}) {
        Search(motion, 0);
        ASSERT_GT(Rows(), 30) << motion;
        QCoreApplication::processEvents();
        const QStringList cut = CutTexts(*m_page).filter(ui->m_pTableEvent->GetText(0, 1));
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
    }
}

TEST_F(EventSearchPageTest, AUserSwitchDropsTheCamerasWithoutPlaybackRights)
{
    AddEvents(1, 2, 32);
    AddEvents(2, 2, 32);
    Search(false, 0);
    ASSERT_EQ(m_page->WindowChannels(), (std::vector<unsigned>{1, 2}));
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    Zelvio::CUser* olga = users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator);
    ASSERT_NE(olga, nullptr);
    ASSERT_EQ(olga->SetAssignedPermises(
                  {{Zelvio::tagPermissionData::PlaybackRemoteFile, {m_cameras[1]->GetStreamData().LSH}}}),
              0);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    m_page->OnUpdate();
    EXPECT_EQ(m_page->WindowChannels(), std::vector<unsigned>{2});
    EXPECT_EQ(Titles()[0], " Window01:Hall " + Name(2));
    EXPECT_EQ(Titles()[1], " Window02:");
}

TEST_F(EventSearchPageTest, ThePageFactoryMakesThisPageForTypeFour)
{
    std::unique_ptr<CViewStoregeManager> pages = std::make_unique<CViewStoregeManager>();
    CBaseFrame* page = pages->CreatViewByType(4);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(dynamic_cast<CEventSearch*>(page), nullptr);
    delete page;
}
