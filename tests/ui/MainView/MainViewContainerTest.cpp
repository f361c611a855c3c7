// The container's four pages sharing the 64 play windows, the pages'
// layouts and selection, and live view of groups and cameras.
#include "MainViewBusiness/LiveViewFixture.h"

#include "Dialog/CWarningDlg.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/CModelManager.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "liveview/CMainviewStartButton.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "PreviewEx/CPreviewStream.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;
using Split = CInterfaceSplitManager::SplitType;

namespace {

class MainViewContainerTest : public ZelvioTest::LiveViewTest {
protected:
    static constexpr const char* kBigWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-L-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="8" firstChannel="1"/>
  <device id="door" type="1" profile="dvr" serial="ZV-L-DOOR" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" firstChannel="1"/>
</world>)";
    std::string World() const override { return kBigWorld; }

    void SetUp() override
    {
        LiveViewTest::SetUp();
        m_model = new CMainviewGroupModel;
        CModelManager::Instance()->AddModel(CModelManager::MainviewGroup, m_model);
        m_container = CMainViewContainer::Create();
    }
    void TearDown() override
    {
        CMainViewContainer::Teardown();
        LiveViewTest::TearDown();
    }
    static QList<int> Ids(const CMainViewMulit* page)
    {
        QList<int> ids;
        for (CPreviewPlayWnd* window : page->GetHeldPlayWnds())
            ids << int(window->GetWndNOInMaiview());
        return ids;
    }
    static QList<int> Range(int first, int last)
    {
        QList<int> ids;
        for (int id = first; id <= last; ++id)
            ids << id;
        return ids;
    }

    CMainviewGroupModel* m_model = nullptr;
    CMainViewContainer* m_container = nullptr;
};

}  // namespace

TEST_F(MainViewContainerTest, OpenPagesShareTheWindowsAndClosedOnesGiveThemBack)
{
    for (int type : {2, 16, 17, 18})
        ASSERT_NE(m_container->OpenMainView(type), nullptr);
    EXPECT_EQ(m_container->OpenMainView(5), nullptr);
    EXPECT_EQ(Ids(m_container->GetMainView(2)), Range(0, 15));
    EXPECT_EQ(Ids(m_container->GetMainView(16)), Range(32, 47));
    EXPECT_EQ(Ids(m_container->GetMainView(17)), Range(16, 31));
    EXPECT_EQ(Ids(m_container->GetMainView(18)), Range(48, 63));

    m_container->CloseMainView(2);
    EXPECT_EQ(Ids(m_container->GetMainView(16)), Range(32, 47) + Range(0, 15));
    EXPECT_TRUE(m_container->GetMainView(2)->GetHeldPlayWnds().isEmpty());
    EXPECT_EQ(m_container->PlayWndPosIndexToID(2005), 21);
    EXPECT_EQ(m_container->PlayWndIDToPosIndex(21), 2005);
    for (int type : {16, 17, 18})
        m_container->CloseMainView(type);
    EXPECT_EQ(m_container->GetOpenedMainViewCount(), 0);
    EXPECT_EQ(Ids(m_container->OpenMainView(17)), Range(0, 63));

    // Positions that name no window.
    m_container->CloseMainView(17);
    m_container->OpenMainView(2);
    m_container->OpenMainView(16);
    m_container->OpenMainView(17);
    m_container->OpenMainView(18);
    m_container->CloseMainView(17);
    m_container->CloseMainView(2);
    for (int position : {2005, -5, 4000})
        EXPECT_EQ(m_container->PlayWndPosIndexToID(position), -1) << position;
}

TEST_F(MainViewContainerTest, APageKeepsItsLayoutUnlessItsShareShrinksBelowIt)
{
    CMainViewMulit* page = m_container->OpenMainView(2);
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_8X8_64);
    m_container->OpenMainView(16);
    EXPECT_EQ(page->GetLayoutType(), CInterfaceSplitManager::SPLIT_2X2_4) << "64 shown, 32 held";

    CMainViewMulit* other = m_container->GetMainView(16);
    m_container->OpenMainView(17);
    m_container->OpenMainView(18);
    other->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_4X4_16);
    m_container->CloseMainView(17);
    m_container->CloseMainView(18);
    EXPECT_EQ(other->GetHeldPlayWnds().size(), 32);
    EXPECT_EQ(other->GetLayoutType(), CInterfaceSplitManager::SPLIT_4X4_16);

    // An empty list keeps the type.
    other->SetAvaliablePlayWnd({});
    EXPECT_EQ(other->GetLayoutType(), CInterfaceSplitManager::SPLIT_4X4_16);
}

TEST_F(MainViewContainerTest, ASmallerLayoutKeepsASelectionItStillShows)
{
    CMainViewMulit* page = m_container->OpenMainView(2);
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_4X4_16);
    const QVector<CPreviewPlayWnd*> held = page->GetHeldPlayWnds();
    page->SetSelectedPlayWnd(held[9], false);
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_2X2_4);
    EXPECT_EQ(page->GetSelectedPlayWnd(), held[0]);
    EXPECT_TRUE(held[0]->IsSelected());
    EXPECT_FALSE(held[9]->IsSelected());
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_4X4_16);
    page->SetSelectedPlayWnd(held[2], false);
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_2X2_4);
    EXPECT_EQ(page->GetSelectedPlayWnd(), held[2]);
}

TEST_F(MainViewContainerTest, AGroupOfFiveFillsTheFirstWindowsOfASixLayout)
{
    Zelvio::CHandle<Zelvio::CDevice> dvr = Device("Lobby", "127.0.0.2");
    ASSERT_TRUE(dvr->Login());
    std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
    for (unsigned long channel = 0; channel < 5; ++channel)
        cameras.push_back(Camera(dvr, channel));
    m_model->addGroup(m_group);
    CMainViewMulit* page = m_container->OpenMainView(2);
    page->resize(800, 600);
    page->show();
    const QModelIndex group = m_model->GetGroupIndex(m_group);
    ASSERT_TRUE(group.isValid());
    page->OnGroupDoubleClicked(group);
    EXPECT_EQ(page->GetLayoutType(), CInterfaceSplitManager::SPLIT_3X3_6);
    const QVector<CPreviewPlayWnd*> held = page->GetHeldPlayWnds();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(held[i]->IsPreviewing()) << i;
        EXPECT_EQ(held[i]->GetPreviewStream()->GetStreamData().LSH, cameras[size_t(i)]->GetStreamData().LSH) << i;
    }
    EXPECT_FALSE(held[5]->IsPreviewing());
    EXPECT_EQ(page->GetStartButton()->toolTip(), QStringLiteral("Stop Playing"));
    EXPECT_EQ(Logs(200), "0") << "a group start writes no start log";

    // Closing a working page asks; Cancel keeps the video.
    ZelvioTest::AnswerNextModal<CWarningDlg>([](CWarningDlg* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>() != nullptr, true);
        dialog->reject();
    });
    EXPECT_FALSE(page->IsClose());
    EXPECT_TRUE(held[0]->IsPreviewing());
    page->StopAllPreview();
    ASSERT_TRUE(WaitForUi([&] { return !held[0]->IsPreviewing(); }));
    EXPECT_TRUE(page->IsClose());
}
