// Control keyboard messages from the device SDK's thread to the main view.
#include "UiTestSupport.h"

#include "Event/CCustomEvent.h"
#include "SerialKB/CKBCmdReceverMgr.h"
#include "SerialKB/CSerialKB.h"
#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Toast/CInformationDlg.h"

#include <corlink/CorlinkSim.h>

#include <gtest/gtest.h>

#include <vector>

using namespace ZelvioTest;

namespace {

// Records events posted to it.
class Receiver : public QObject {
public:
    std::vector<qZelvio::CCustomEvent> events;

protected:
    void customEvent(QEvent* event) override { events.push_back(*static_cast<qZelvio::CCustomEvent*>(event)); }
};

class SerialKBTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Keyboard()->OpenSerialKB(-1));
    }
    void TearDown() override
    {
        Keyboard()->CloseSerialKB();
        CMainViewContainer::Teardown();
        // The pages registered themselves; they go while the business
        // modules their threads use still live.
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->Clear();
    }
    static CSerialKB* Keyboard() { return CSerialKB::Instance(); }
    // One key from the keyboard, handled before this returns.
    void Press(unsigned action, unsigned number = 0)
    {
        ASSERT_TRUE(CorlinkSim_SendKeyboardMessage(1324, action, number, 0, "code", "param"));
        CorlinkSim_FlushKeyboard();
        QCoreApplication::sendPostedEvents(Keyboard()->Receiver());
    }
    static QString Toast()
    {
        WaitForUi([] { return CInformationDlg::Instance() != nullptr; }, 2000);
        return ZelvioTest::Toast();
    }

    Presenter m_presenter;
};

}  // namespace

TEST_F(SerialKBTest, KeysSteerTheSelectedWindowInBothModes)
{
    EXPECT_FALSE(Keyboard()->OpenSerialKB(3));
    // Nothing before a play window is selected, not even the mode.
    Press(3044);
    Press(3021, 4);
    EXPECT_FALSE(Keyboard()->Receiver()->IsWindowMode());
    EXPECT_EQ(CKBCmdReceverMgr::Instance()->GetCurPreviewWndIndex(), -1);

    // (The PTZ keys' way to the camera is the main view's PTZ test.)
    // Window 5 of a page showing nine windows, three to a row.
    CMainViewMulit* page = CMainViewContainer::Instance()->OpenMainView(2);
    page->resize(900, 900);
    page->show();
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_3X3_9);
    page->SetSelectedPlayWnd(page->GetHeldPlayWnds()[5], false);
    Press(3044);
    EXPECT_TRUE(Keyboard()->Receiver()->IsWindowMode());
    EXPECT_EQ(Toast(), QString("The keyboard is currently switch window mode."));
    Press(3022);
    Press(3023);
    Press(4021);  // only the four window keys move
    Press(3011);
    // Down from 5 is 8, left from 8 is 7.
    EXPECT_EQ(CKBCmdReceverMgr::Instance()->GetCurPreviewWndIndex(), 7);
    EXPECT_EQ(page->GetSelectedPlayWnd(), page->GetHeldPlayWnds()[7]);

    Press(3044);
    EXPECT_FALSE(Keyboard()->Receiver()->IsWindowMode());
    EXPECT_EQ(Toast(), QString("The keyboard is currently PTZ control mode."));
}

TEST_F(SerialKBTest, CallbackPostsKeyboardMessagesOnly)
{
    Receiver receiver;
    EXPECT_EQ(g_MsgCallBack_TVX(1000, 3021, 1, 2, nullptr, nullptr, &receiver), 0);
    char empty[] = "";
    EXPECT_EQ(g_MsgCallBack_TVX(1324, 3021, 1, 2, empty, empty, &receiver), 1);
    QCoreApplication::sendPostedEvents(&receiver);
    ASSERT_EQ(receiver.events.size(), 1u);
    const qZelvio::CCustomEvent& event = receiver.events[0];
    EXPECT_EQ(int(event.type()), 1106);
    EXPECT_EQ(event.GetData(33).toUInt(), 3021u);
    EXPECT_EQ(event.GetData(34).toUInt(), 1u);
    EXPECT_EQ(event.GetData(35).toUInt(), 2u);
    EXPECT_TRUE(event.GetData(36).isValid());
    EXPECT_EQ(event.GetData(37).toString(), QString());

    // Closed: the SDK has nobody to deliver to.
    Keyboard()->CloseSerialKB();
    EXPECT_FALSE(CorlinkSim_SendKeyboardMessage(1324, 3021, 1, 0, "", ""));
}

TEST_F(SerialKBTest, AClosedKeyboardDoesNotCallTheSdkAgainAtItsEnd)
{
    const char* const kSet = "CORLINK_SetKeyboardMessageCallBack";
    uint64_t closed = 0;
    {
        CSerialKB keyboard;
        ASSERT_TRUE(keyboard.OpenSerialKB(-1));
        const uint64_t opened = CorlinkSim_CallCount(kSet);
        keyboard.CloseSerialKB();
        keyboard.CloseSerialKB();
        closed = CorlinkSim_CallCount(kSet);
        EXPECT_EQ(closed, opened + 1);
    }
    // The destructor (the singleton's runs at static destruction) left the
    // SDK alone.
    EXPECT_EQ(CorlinkSim_CallCount(kSet), closed);
}

TEST_F(SerialKBTest, ALockedClientDropsKeyboardMessages)
{
    CMainViewMulit* page = CMainViewContainer::Instance()->OpenMainView(2);
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_3X3_9);
    page->SetSelectedPlayWnd(page->GetHeldPlayWnds()[4], false);
    CKBCmdReceverMgr::Instance()->SetLock(true);
    Press(3044);
    Press(3022);
    EXPECT_FALSE(Keyboard()->Receiver()->IsWindowMode());
    EXPECT_EQ(CKBCmdReceverMgr::Instance()->GetCurPreviewWndIndex(), 4);

    CKBCmdReceverMgr::Instance()->SetLock(false);
    Press(3044);
    EXPECT_TRUE(Keyboard()->Receiver()->IsWindowMode());
    Press(3044);
}
