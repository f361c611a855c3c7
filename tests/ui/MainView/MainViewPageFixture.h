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

// Page 2 frameless at 1000 x 720 over the shared tree model, made again
// once the test's groups and cameras are there; the recorder "Lobby" at
// 127.0.0.2 and its first camera are the test's to make.
class MainViewPageBase : public LiveViewTest {
protected:
    void TearDown() override
    {
        CMainViewContainer::Teardown();
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->Clear();
        CModelManager::Instance()->Clear();
        m_camera = Zelvio::CHandle<Zelvio::CStream>();
        m_dvr = Zelvio::CHandle<Zelvio::CDevice>();
        LiveViewTest::TearDown();
        CModelManager::Instance()->Refill();
    }

    // The shared tree model is made over the groups as they are now; the
    // new event list took the notices, so they come here again.
    void RefillModel()
    {
        CModelManager::Instance()->Clear();
        CModelManager::Instance()->Refill();
        m_presenter.reset();
        m_presenter.emplace(&m_events);
        m_model = dynamic_cast<CMainviewGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::MainviewGroup));
    }
    // Shows page 2 once the model holds the cameras of "Hall".
    bool OpenPage(int cameras)
    {
        if (!m_model || !WaitForUi([&] { return m_model->GetStreamCount(0) == cameras; }))
            return false;
        m_container = CMainViewContainer::Instance();
        m_page = m_container->OpenMainView(2);
        m_page->setWindowFlags(Qt::FramelessWindowHint);
        m_page->setGeometry(0, 0, 1000, 720);
        m_page->show();
        if (!WaitForUi([&] { return m_page->isVisible(); }))
            return false;
        m_window = m_page->GetHeldPlayWnds()[0];
        return true;
    }
    // Starts the camera in one of the page's windows and waits until the window knows.
    bool Start(const Zelvio::CHandle<Zelvio::CStream>& camera, CPreviewPlayWnd* window)
    {
        QSignalSpy started(window, &CPreviewPlayWnd::PreviewStartSig);
        return m_page->UiStartStreamPreview(camera, window) && WaitForUi([&] { return started.count() > 0; });
    }

    Zelvio::CHandle<Zelvio::CDevice> m_dvr;
    Zelvio::CHandle<Zelvio::CStream> m_camera;
    CMainviewGroupModel* m_model = nullptr;
    CMainViewContainer* m_container = nullptr;
    CMainViewMulit* m_page = nullptr;
    CPreviewPlayWnd* m_window = nullptr;
};

// Page 2 open with its first window live on the recorder's first camera, the
// shared PTZ panel at hand and its call log read empty.
class MainViewPageTest : public MainViewPageBase {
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
        RefillModel();
        ASSERT_NE(m_model, nullptr);
        m_camera = Camera(m_dvr, 0);
        ASSERT_TRUE(OpenPage(1));
        ASSERT_TRUE(Start(m_camera, m_window));
        if (PanelAtHand()) {
            m_panel = m_container->GetPTZWnd();
            ASSERT_NE(m_panel, nullptr);
        }
        PtzCalls("dvr", 1);
    }
    void TearDown() override
    {
        CSerialKB::Instance()->CloseSerialKB();
        MainViewPageBase::TearDown();
    }

    // Groups beyond "Hall", made before the tree model is.
    virtual void MakeGroups() {}
    // The container makes the panel when first asked: here, before the test.
    virtual bool PanelAtHand() const { return true; }
    QPushButton* Button(const char* name) const { return m_panel->findChild<QPushButton*>(QString::fromLatin1(name)); }

    CPTZControlWnd* m_panel = nullptr;
};

}  // namespace ZelvioTest
