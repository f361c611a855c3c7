#pragma once

// A recorder "Lobby" of twenty analog channels and a zero channel, whose
// first channel recorded 2026-11-02 to 2026-11-08 (all day, in files of six
// hours) and second channel 2026-11-05 only; a cash machine recorder
// "Branch" of one channel. All cameras stand in "Hall", with the super user
// logged in; the shared playback tree is made from them.
#include "MainViewBusiness/LiveViewFixture.h"
#include "UiTestSupport.h"

#include "CBusinessInterfaceMgr.h"
#include "Playback/CPlayBackWidget.h"
#include "Playback/CPlaybackGroupModel.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "Public/CModelManager.h"

#include "InfoMgr/DeviceMgr/CChannel.h"

#include <corlink/CorlinkSim.h>
#include <rendra/RendraSurface.h>

#include "Playback/CPlayBackWidgetPrivate.h"
#include "Playback/CPlaybackWnd.h"
#include "Playback/CPlaybackRemote.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Widget/CPushButton.h"

#include <QAction>
#include <QDateTime>

#include <algorithm>

#include <QModelIndex>

#include <memory>
#include <string>
#include <vector>

namespace ZelvioTest {

// A target the player stand-in draws into without a native window.
class PlaybackScreen : public Rendra::Surface {
public:
    PlaybackScreen() { Rendra::RegisterSurface(this, this); }
    ~PlaybackScreen() { Rendra::UnregisterSurface(this); }
    PlaybackScreen(const PlaybackScreen&) = delete;
    PlaybackScreen& operator=(const PlaybackScreen&) = delete;
    void Present(const Rendra::FrameInfo&, const QImage&) override {}
};

class PlaybackPageTestBase : public LiveViewTest {
protected:
    static constexpr int kCameras = 20;

    std::string World() const override
    {
        return R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-P-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="20" zero="1" firstChannel="1">
    <recordings channels="1" start="2026-11-02 00:00:00" end="2026-11-09 00:00:00" length="21600"/>
    <recordings channels="2" start="2026-11-05 06:00:00" end="2026-11-05 12:00:00" length="21600"/>
  </device>
  <device id="atm" type="2" profile="dvr" serial="ZV-P-ATM" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" firstChannel="1"/>
</world>)";
    }
    // The world with the recorder of a type that keeps tags and searches smart.
    static std::string WithTagRecorder(std::string world)
    {
        const std::string dvr = R"(type="1" profile="dvr" serial="ZV-P-DVR")";
        return world.replace(world.find(dvr), dvr.size(), R"(type="186" profile="dvr" serial="ZV-P-DVR" support="1")");
    }
    void SetUp() override
    {
        LiveViewTest::SetUp();
        m_dvr = Device("Lobby", "127.0.0.2");
        ASSERT_TRUE(m_dvr->Login());
        for (unsigned long channel = 0; channel < kCameras; ++channel)
            m_cameras.push_back(Camera(m_dvr, channel));
        m_atm = Device("Branch", "127.0.0.3");
        ASSERT_TRUE(m_atm->Login());
        m_atmCamera = Camera(m_atm);
        std::vector<Zelvio::CHandle<Zelvio::CChannel>> channels;
        m_dvr->GetAllChannels(channels);
        for (const auto& channel : channels) {
            if (channel->m_struChannel.ChannelType == 2)
                m_zero = m_group->CreateStream(channel, static_cast<unsigned long>(-1));
        }
        ASSERT_FALSE(m_zero.Empty());
        // The registry makes it at its first request; an earlier test may have emptied it.
        CModelManager* registry = CModelManager::Instance();
        if (!registry->GetModel(CModelManager::PlaybackGroup))
            registry->AddModel(CModelManager::PlaybackGroup, new CPlaybackGroupModel);
        m_model = qobject_cast<CPlaybackGroupModel*>(registry->GetModel(CModelManager::PlaybackGroup));
        ASSERT_NE(m_model, nullptr);
    }
    void TearDown() override
    {
        CModelManager::Instance()->Clear();
        m_model = nullptr;
        m_cameras.clear();
        m_zero = m_atmCamera = Zelvio::CHandle<Zelvio::CStream>();
        m_dvr = m_atm = Zelvio::CHandle<Zelvio::CDevice>();
        LiveViewTest::TearDown();
    }

    QModelIndex Row(const Zelvio::CHandle<Zelvio::CStream>& camera) const { return m_model->GetStreamIndex(camera); }
    QModelIndex Row(int camera) const { return Row(m_cameras[size_t(camera)]); }
    bool Checked(const QModelIndex& row) const { return row.data(Qt::CheckStateRole).toInt() == Qt::Checked; }
    void Check(const QModelIndex& row, bool on = true)
    {
        m_model->setData(row, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    std::vector<int> CheckedCameras() const
    {
        std::vector<int> checked;
        for (int i = 0; i < kCameras; ++i) {
            if (Checked(Row(i)))
                checked.push_back(i);
        }
        return checked;
    }

    Zelvio::CHandle<Zelvio::CDevice> m_dvr;
    Zelvio::CHandle<Zelvio::CDevice> m_atm;
    std::vector<Zelvio::CHandle<Zelvio::CStream>> m_cameras;
    Zelvio::CHandle<Zelvio::CStream> m_zero;
    Zelvio::CHandle<Zelvio::CStream> m_atmCamera;
    CPlaybackGroupModel* m_model = nullptr;
};

// The page on that tree, at a size its windows fit.
class PlaybackWidgetTestBase : public PlaybackPageTestBase {
protected:
    void SetUp() override
    {
        PlaybackPageTestBase::SetUp();
        m_page = std::make_unique<CPlayBackWidget>();
        m_page->resize(1200, 900);
        ui = m_page->Form();
        state = m_page->State();
    }
    void TearDown() override
    {
        m_page.reset();
        PlaybackPageTestBase::TearDown();
    }

    // The toasts the page and its windows show, queued as to the real page.
    void CollectToasts(std::vector<QString>* toasts)
    {
        QObject::connect(&m_presenter->presenter, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom,
                         m_page.get(), [toasts](const QString& text) { toasts->push_back(text); });
    }

    std::unique_ptr<CPlayBackWidget> m_page;
    Ui_CPlaybackWidgetClass* ui = nullptr;
    CPlayBackWidgetPrivate* state = nullptr;
};

// Windows that play what the page found: the first four channels record the
// week, the second also 2026-11-05 06:00 to 12:00 only.
class PlaybackPlayTestBase : public PlaybackWidgetTestBase {
protected:
    std::string World() const override
    {
        std::string world = PlaybackPageTestBase::World();
        const std::string first = R"(channels="1" start="2026-11-02)";
        world.replace(world.find(first), first.size(), R"(channels="1 3 4 5" start="2026-11-02)");
        return world;
    }
    void SetUp() override
    {
        PlaybackWidgetTestBase::SetUp();
        ui->m_pCalendarWidget->SetSelectedDate(QDate(2026, 11, 2), QDate(2026, 11, 8));
        CollectToasts(&m_toasts);
    }
    void TearDown() override
    {
        m_page.reset();
        CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_MANUAL);
        PlaybackWidgetTestBase::TearDown();
    }
    void SearchCameras(std::initializer_list<int> cameras)
    {
        for (int camera : cameras)
            Check(Row(camera));
        ui->m_pSearchBtn->click();
        QCoreApplication::processEvents();
        m_toasts.clear();
    }
    static time_t At(int day, int hour, int minute = 0, int second = 0)
    {
        return time_t(QDateTime(QDate(2026, 11, day), QTime(hour, minute, second)).toSecsSinceEpoch());
    }
    void Click(int row, time_t when) { emit ui->m_pMultiTimeSlider->MouseClick(row, when); }
    Zelvio::CPlaybackRemote* Engine(int window) const { return state->GetPlaybackRemote(window); }
    CPlaybackWnd* Window(int window) const { return state->m_vecPlaybackWnd[window]; }
    bool Playing(int window) const { return CPlayBackWidgetPrivate::IsPlaying(Engine(window)); }
    // Playing, with the window's controls set by the start notice.
    bool WaitUntilShown(int window)
    {
        return WaitForUi([&] { return Playing(window) && Window(window)->PauseAction()->isEnabled(); });
    }
    // The picture time once the device sent frames of it.
    long Shown(int window) const { return long(int(Engine(window)->GetPlayer().GetOSDTime())); }
    bool WaitForPicture(int window, time_t from)
    {
        return WaitForUi([&] {
            CorlinkSim_AdvanceStreamTime("dvr", 200);
            return Shown(window) >= long(from) && Shown(window) < long(from) + 60;
        });
    }
    // The first camera searched and window 1 showing 2026-11-03 10:00.
    bool PlayFirstCamera()
    {
        SearchCameras({0});
        Click(0, At(3, 10));
        return WaitUntilShown(0) && WaitForPicture(0, At(3, 10));
    }
    int LogCount(int type) const { return std::stoi(Logs(type)); }
    bool Toasted(const QString& text) const { return std::find(m_toasts.begin(), m_toasts.end(), text) != m_toasts.end(); }
    bool ToastedPart(const QString& part) const
    {
        return std::any_of(m_toasts.begin(), m_toasts.end(), [&](const QString& t) { return t.contains(part); });
    }

    std::vector<QString> m_toasts;
};

}  // namespace ZelvioTest
