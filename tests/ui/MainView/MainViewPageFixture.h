#pragma once

#include "MainViewBusiness/LiveViewFixture.h"
#include "UiTestSupport.h"
#include "liveview/PtzCallLog.h"

#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/CModelManager.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "SerialKB/CSerialKB.h"
#include "liveview/CPTZControlWnd.h"

#include "InfoMgr/DeviceMgr/CDevice.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace ZelvioTest {

// Page 2 open with its first window live on the recorder's first camera, the
// shared PTZ panel at hand and its call log read empty.
class MainViewPageTest : public LiveViewTest {
protected:
    std::string World() const override
    {
        return R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-Z-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2" firstChannel="1"/>
</world>)";
    }
    void SetUp() override
    {
        LiveViewTest::SetUp();
        m_dvr = Device("Lobby", "127.0.0.2");
        ASSERT_TRUE(m_dvr->Login());
        ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("root", "Root-Pass-1"));
        MakeGroups();
        // The shared tree model is made over the groups as they are now; the
        // new event list took the notices, so they come here again.
        CModelManager::Instance()->Clear();
        CModelManager::Instance()->Refill();
        m_presenter.reset();
        m_presenter.emplace(&m_events);
        m_model = dynamic_cast<CMainviewGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::MainviewGroup));
        ASSERT_NE(m_model, nullptr);
        m_camera = Camera(m_dvr, 0);
        ASSERT_TRUE(WaitForUi([&] { return m_model->GetStreamCount(0) == 1; }));

        m_container = CMainViewContainer::Instance();
        m_page = m_container->OpenMainView(2);
        m_page->setWindowFlags(Qt::FramelessWindowHint);
        m_page->setGeometry(0, 0, 1000, 720);
        m_page->show();
        ASSERT_TRUE(WaitForUi([&] { return m_page->isVisible(); }));
        m_window = m_page->GetHeldPlayWnds()[0];
        ASSERT_TRUE(Start(m_camera, m_window));
        m_panel = m_container->GetPTZWnd();
        ASSERT_NE(m_panel, nullptr);
        PtzCalls("dvr", 1);
    }
    void TearDown() override
    {
        CSerialKB::Instance()->CloseSerialKB();
        CMainViewContainer::Teardown();
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->Clear();
        CModelManager::Instance()->Clear();
        m_camera = Zelvio::CHandle<Zelvio::CStream>();
        m_dvr = Zelvio::CHandle<Zelvio::CDevice>();
        LiveViewTest::TearDown();
        CModelManager::Instance()->Refill();
    }

    // Groups beyond "Hall", made before the tree model is.
    virtual void MakeGroups() {}
    // Starts the camera in one of the page's windows and waits until the window knows.
    bool Start(const Zelvio::CHandle<Zelvio::CStream>& camera, CPreviewPlayWnd* window)
    {
        QSignalSpy started(window, &CPreviewPlayWnd::PreviewStartSig);
        return m_page->UiStartStreamPreview(camera, window) && WaitForUi([&] { return started.count() > 0; });
    }
    QPushButton* Button(const char* name) const { return m_panel->findChild<QPushButton*>(QString::fromLatin1(name)); }

    Zelvio::CHandle<Zelvio::CDevice> m_dvr;
    Zelvio::CHandle<Zelvio::CStream> m_camera;
    CMainviewGroupModel* m_model = nullptr;
    CMainViewContainer* m_container = nullptr;
    CMainViewMulit* m_page = nullptr;
    CPreviewPlayWnd* m_window = nullptr;
    CPTZControlWnd* m_panel = nullptr;
};

}  // namespace ZelvioTest
