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

#include <rendra/RendraSurface.h>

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

}  // namespace ZelvioTest
