// Control keyboard messages from the device SDK's thread to the main view.
#include "UiTestSupport.h"

#include "Event/CCustomEvent.h"
#include "SerialKB/CKBCmdReceverMgr.h"
#include "SerialKB/CSerialKB.h"
#include "SerialKB/KBMainViewSeam.h"
#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Toast/CInformationDlg.h"

#include "Alarm/Core/CAlarmMgr.h"

#include <corlink/CorlinkSim.h>

#include <gtest/gtest.h>

#include <vector>

using namespace ZelvioTest;

namespace {

struct Call {
    int window, command, stopFlag, value;
    bool operator==(const Call& other) const
    {
        return window == other.window && command == other.command && stopFlag == other.stopFlag &&
               value == other.value;
    }
};
void PrintTo(const Call& call, std::ostream* out)
{
    *out << "{" << call.window << ", " << call.command << ", " << call.stopFlag << ", " << call.value << "}";
}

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
        // The shared models reach the alarm manager when they go at exit:
        // it is made first, so it goes after them.
        Zelvio::CAlarmMgr::Instance();
        KBMainViewSeam& seam = KBMainViewSeam::Instance();
        seam.SetPtzControl = [this](int w, int c, int s, int v) { m_ptz.push_back({w, c, s, v}); };
        ASSERT_TRUE(Keyboard()->OpenSerialKB(-1));
    }
    void TearDown() override
    {
        Keyboard()->CloseSerialKB();
        KBMainViewSeam::Instance() = KBMainViewSeam();
        CMainViewContainer::Teardown();
        // The pages the container opened go now, not at exit.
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
    std::vector<Call> m_ptz;
};

}  // namespace

TEST_F(SerialKBTest, KeysSteerTheSelectedWindowInBothModes)
{
    EXPECT_FALSE(Keyboard()->OpenSerialKB(3));
    // Nothing before a play window is selected, not even the mode.
    Press(3044);
    Press(3021, 4);
    EXPECT_FALSE(Keyboard()->Receiver()->IsWindowMode());
    EXPECT_TRUE(m_ptz.empty());
    EXPECT_EQ(CKBCmdReceverMgr::Instance()->GetCurPreviewWndIndex(), -1);

    CKBCmdReceverMgr::Instance()->SetCurPreviewWndIndex(5);
    EXPECT_EQ(CKBCmdReceverMgr::Instance()->GetCurPreviewWndIndex(), 5);
    Press(3041, 2);        // stop before any move: the panel ignores -1
    Press(5000, 7);        // call preset 7
    Press(3021, 4);        // tilt up at speed 4
    Press(3041, 4);        // stop it
    Press(4023, 0);        // pan left, the panel's own speed
    Press(3052, 1);        // automatic pan
    Press(3012, 3);
    Press(9999, 1);        // unknown
    EXPECT_EQ(m_ptz, (std::vector<Call>{{5, -1, 1, 2},
                                        {5, 39, 7, 7},
                                        {5, 21, 0, 4},
                                        {5, 21, 1, 4},
                                        {5, 23, 0, 0},
                                        {5, 29, 0, 1},
                                        {5, 12, 0, 3},
                                        {5, -1, 0, 1}}));

    // Window 5 of a page showing nine windows, three to a row.
    CMainViewMulit* page = CMainViewContainer::Instance()->OpenMainView(2);
    page->resize(900, 900);
    page->show();
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_3X3_9);
    page->SetSelectedPlayWnd(page->GetHeldPlayWnds()[5], false);
    m_ptz.clear();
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
    EXPECT_TRUE(m_ptz.empty());

    Press(3044);
    EXPECT_FALSE(Keyboard()->Receiver()->IsWindowMode());
    EXPECT_EQ(Toast(), QString("The keyboard is currently PTZ control mode."));
    EXPECT_EQ(m_ptz, (std::vector<Call>{{7, -1, 0, 0}}));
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
