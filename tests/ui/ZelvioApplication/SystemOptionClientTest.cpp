// The client started in process on the demo world with a group that holds
// no camera, on the X screen: the guide comes up over the new main window,
// takes the demo recorder on its device page and leaves the main view in
// front; then System Option shows its General and Email pages and saves a
// log retention of a month. And the General page's synchronisation time
// typed into through the X server.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "DateTypingSteps.h"
#include "UiTestSupport.h"

#include "DeviceManage/CAddDvrDialog.h"
#include "DeviceManage/CDeviceManage.h"
#include "Frame/CBaseFrame.h"
#include "Frame/CWindowTitle.h"
#include "Guide/CGuideDialog.h"
#include "MainWindow/CMainWindow.h"
#include "Public/CModelManager.h"
#include "Public/Table/DeviceModel.h"
#include "SystemOption/CSystemOptionWidget.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>

using namespace ZelvioTest;

namespace {

// The super user and an empty group "Lobby": the guide's case.
class EmptyGroupBusiness : public SuperUserBusiness {
public:
    // Group creation comes second, once the module start has returned, because it goes through the
    // group manager's instance.
    void StartModules(int sdkLogLevel) override
    {
        // The call names CModuleShellBusiness outright, so anything SuperUserBusiness might do in
        // its own StartModules is passed over.
        CModuleShellBusiness::StartModules(sdkLogLevel);
        // A start that finds a group already there adds nothing, so "Lobby" is not created on top
        // of existing groups.
        if (NoGroupsYet())
            Zelvio::CGroupMgr::Instance()->CreateGroup("Lobby");
    }
};

// Both tests share this fixture for its screen check, but only the guide test runs on m_business;
// the typing test builds its own SeededBusiness.
class SystemOptionClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so the base SetUp is not reached and the test body does
        // not run. TearDown still runs after a skip.
        if (!OnXScreen())
            GTEST_SKIP() << "the screenshots come from the X screen";
        ClientRunTest::SetUp();
    }
    EmptyGroupBusiness m_business;
};

// A button of the guide's own bottom row; the embedded pages' dialogs have
// buttons of the same names.
QPushButton* GuideButton(CGuideDialog* guide, const char* name)
{
    // Only direct children are searched, as a recursive search could return a frame of the same
    // name inside an embedded page.
    auto* row = guide->findChild<QFrame*>(QStringLiteral("m_pBottomFrame"), Qt::FindDirectChildrenOnly);
    return row->findChild<QPushButton*>(QLatin1String(name));
}

// The dialog is modal: it runs from the event loop, not from the pass.
void OpenSystemOptionSoon(CMainWindow* window)
{
    // The zero timer returns at once, and the caller can move to its next stage before the dialog
    // opens. With the window as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, [window]() {
        if (auto* title = window->findChild<CWindowTitle*>())
            title->OnOpenSystemOption(0);
    });
}

bool MainViewInFront(CMainWindow* window)
{
    // The search covers all depths, and isVisible() is false for a page whose ancestor is hidden,
    // so a main view that exists behind a hidden parent does not count.
    for (CBaseFrame* page : window->findChildren<CBaseFrame*>())
        if (page->isVisible() && page->GetType() == qZelvio::struFrameTypeData::MainView)
            return true;
    return false;
}

}  // namespace

TEST_F(SystemOptionClientTest, TheGuideTakesTheDemoRecorderThenTheSettingsSaveAMonth)
{
    // The stages run in this order. Most take one action and then advance; the stage after it
    // waits for the result on later passes.
    enum Stage { Starting, Welcome, Device, Adding, Added, Leaving, Settings, Email, Saved, Done };
    ClientStages<Stage> stages(Starting);
    // These results start at values the checks at the end reject (false, -1, 0, an empty title),
    // so a run that ends early cannot pass by default.
    bool guideOverWindow = false;
    bool nextWaited = false;
    // -1 means the device list was never asked, 0 that the recorder was not found, 1 that it was.
    int added = -1;
    bool mainViewInFront = false;
    unsigned int retention = 0;
    QString emailTitle;

    auto leave = [](QWidget* modal) {
        return qobject_cast<CGuideDialog*>(modal) || qobject_cast<CSystemOptionWidget*>(modal)
            || qobject_cast<CAddDvrDialog*>(modal);
    };
    // The lambda is one short pass, called again and again, so everything that must survive
    // between passes lives in the locals captured by reference.
    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        // A stage whose dialog never comes would otherwise wait for ever; this ends the run and
        // leaves the failure to the checks below.
        if (stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        // This is null when no dialog is open. qobject_cast passes null through, so each stage's
        // single test covers both no dialog and the wrong one.
        QWidget* modal = QApplication::activeModalWidget();
        switch (stages.Current()) {
        case Starting:
            if (qobject_cast<CGuideDialog*>(modal) && modal->isVisible())
                stages.Next(Welcome);
            return;
        case Welcome: {
            auto* guide = qobject_cast<CGuideDialog*>(modal);
            if (!guide || !stages.Stood(800))
                return;
            guideOverWindow = guide->parentWidget() == window;
            Keep(XScreen(), QStringLiteral("guide-welcome.png"));
            guide->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"))->click();
            stages.Next(Device);
            return;
        }
        case Device: {
            auto* guide = qobject_cast<CGuideDialog*>(modal);
            // The guide is the same dialog on its welcome and device pages, so the cast alone
            // cannot tell that the page has turned.
            if (!guide || guide->CurrentPage() != CGuideDialog::AddDevice || !stages.Stood(300))
                return;
            // First half of the check: with no device yet the button must be disabled. The Added
            // stage joins the second half to it.
            nextWaited = !GuideButton(guide, "m_pConfirmBtn")->isEnabled();
            // The embedded page's own Add, as a new user takes it.
            ClickSoon(guide->findChild<CDeviceManage*>()->findChild<QPushButton*>(QStringLiteral("m_pAddBtn")));
            stages.Next(Adding);
            return;
        }
        case Adding: {
            auto* add = qobject_cast<CAddDvrDialog*>(modal);
            if (!add || !add->isVisible())
                return;
            add->findChild<QRadioButton*>(QStringLiteral("m_pRadioBtnIP"))->click();
            const std::pair<const char*, const char*> fields[] = { { "m_pNickNameLEdit", "Lobby DVR" },
                { "m_pIpLEdit", "127.0.0.2" }, { "m_pPortLEdit", "8000" }, { "m_pUserNameLEdit", "admin" },
                { "m_pPasswordLEdit", "Demo12345" } };
            for (const auto& [name, text] : fields)
                add->findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(text));
            ClickSoon(add->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn")));
            stages.Next(Added);
            return;
        }
        case Added: {
            auto* guide = qobject_cast<CGuideDialog*>(modal);
            // While the add dialog is still up it is the active modal widget, the cast gives null
            // and the stage keeps waiting.
            if (!guide || !stages.Stood(800))
                return;
            Keep(XScreen(), QStringLiteral("guide-device.png"));
            // The lookup uses the nickname typed in the Adding stage, so the two texts must stay
            // the same.
            added = Zelvio::CDeviceMgr::Instance()->FindDevice("Lobby DVR").Empty() ? 0 : 1;
            nextWaited = nextWaited && GuideButton(guide, "m_pConfirmBtn")->isEnabled();
            GuideButton(guide, "m_pCancelBtn")->click();
            stages.Next(Leaving);
            return;
        }
        case Leaving:
            // System Option is opened only after the guide has gone and no other dialog has taken
            // its place.
            if (modal || !stages.Stood(1000))
                return;
            mainViewInFront = MainViewInFront(window);
            OpenSystemOptionSoon(window);
            stages.Next(Settings);
            return;
        case Settings: {
            auto* settings = qobject_cast<CSystemOptionWidget*>(modal);
            if (!settings || !stages.Stood(600))
                return;
            Keep(XScreen(), QStringLiteral("system-option.png"));
            // Index 2 is the entry the final check expects to be stored as 30. It is set before
            // the page changes and saved from the Email page, so the choice has to survive the
            // switch.
            settings->findChild<QComboBox*>(QStringLiteral("m_pCmbLogRemainTime"))->setCurrentIndex(2);
            settings->findChild<QListWidget*>(QStringLiteral("m_pListWidget"))->setCurrentRow(3);
            stages.Next(Email);
            return;
        }
        case Email: {
            auto* settings = qobject_cast<CSystemOptionWidget*>(modal);
            if (!settings || !stages.Stood(400))
                return;
            emailTitle = settings->GetTitle();
            Keep(XScreen(), QStringLiteral("system-email.png"));
            settings->findChild<QPushButton*>(QStringLiteral("m_pSaveBtn"))->click();
            stages.Next(Saved);
            return;
        }
        case Saved: {
            auto* settings = qobject_cast<CSystemOptionWidget*>(modal);
            if (!settings || !stages.Stood(300))
                return;
            // The value is read from the configuration manager, not the combo box, so it shows
            // that the save went beyond the dialog.
            retention = Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg()->GetSystemParamData().LogRetentionTime;
            settings->OnClose();
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}, leave), 0);

    ASSERT_EQ(stages.Current(), Done);
    EXPECT_TRUE(guideOverWindow);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(nextWaited) << "Next waits for a device, then leads on";
    EXPECT_TRUE(mainViewInFront);
    EXPECT_EQ(emailTitle, QStringLiteral("System Option"));
    EXPECT_EQ(retention, 30u);
}

namespace {

// The synchronisation time ("23:59:59": the hour at 0 to 2, the minute at 3
// to 5, the second at 6 to 8), clicked into inside a section, before it or
// after it.
const TypedDate kSyncTimeTyping[] = {
    { "m_pEditSyncTime", 1, "12", "12:59:59" },
    { "m_pEditSyncTime", 0, "08", "08:59:59" },
    { "m_pEditSyncTime", 5, "07", "23:07:59" },
    { "m_pEditSyncTime", 6, "30", "23:59:30" },
    { "m_pEditSyncTime", 8, "45", "23:59:45" },
};

}  // namespace

// The General page's time of the automatic synchronisation takes a time
// typed where a click left the cursor, as the client's date fields do.
TEST_F(SystemOptionClientTest, TheSynchronisationTimeTakesATimeTypedWhereAClickLeftTheCursor)
{
    SeededBusiness business;
    enum Stage { Starting, Settings, Enabled, Typing, Done };
    ClientStages<Stage> stages(Starting);
    XInput input;
    // A failed assertion returns here, before the client is started.
    ASSERT_TRUE(input.IsOpen()) << "no X screen with XTest";
    // Declared outside the pass because the typing steps' lambda reads it too; each pass sets it
    // afresh, to null when System Option is not the active dialog.
    CSystemOptionWidget* settings = nullptr;
    DateTypingSteps typing(input, { std::begin(kSyncTimeTyping), std::end(kSyncTimeTyping) },
                           [&](const TypedDate& c) -> QDateTimeEdit* {
                               auto* field = settings->findChild<QDateTimeEdit*>(QLatin1String(c.field));
                               // Each case starts again from 23:59:59. Without this the third
                               // would inherit the hour typed by the second and give 08:07:59
                               // instead of 23:07:59.
                               field->setTime(QTime(23, 59, 59));
                               return field;
                           });
    bool enabled = false;

    EXPECT_EQ(RunClient(business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        settings = qobject_cast<CSystemOptionWidget*>(QApplication::activeModalWidget());
        // The stage is reported as its number in the enum, so 2 means Enabled. An open dialog is
        // closed before the run is finished.
        if (stages.Stood(30000)) {
            ADD_FAILURE() << "stopped at stage " << stages.Current();
            if (settings)
                settings->OnClose();
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Starting:
            if (QApplication::activeModalWidget() || !stages.Stood(500))
                return;
            OpenSystemOptionSoon(window);
            stages.Next(Settings);
            return;
        case Settings: {
            if (!settings || !settings->isVisible() || !stages.Stood(300))
                return;
            // The time is typed only while its synchronisation is on.
            auto* check = settings->findChild<QCheckBox*>(QStringLiteral("m_pChkAutoSyncTime"));
            // The click toggles the box, so one already ticked is left alone. The point lies near
            // the left edge at mid height, for example (8, 10) in a box 20 high.
            if (!check->isChecked())
                input.Click(check, QPoint(8, check->height() / 2));
            stages.Next(Enabled);
            return;
        }
        case Enabled:
            // The click travels through the X server and takes effect later, so the field is
            // looked at again on each pass.
            enabled = settings
                && settings->findChild<QTimeEdit*>(QStringLiteral("m_pEditSyncTime"))->isEnabled();
            // If the field stays disabled the run still goes on, and the failure shows in the
            // check of enabled after the run.
            if (enabled || stages.Stood(3000))
                stages.Next(Typing);
            return;
        case Typing: {
            // The null test comes first because the typing steps use the dialog; if it has gone,
            // the stage falls through and ends the run.
            if (settings && !typing.Step(stages))
                return;
            Keep(XScreen(), QStringLiteral("system-option-typed-time.png"));
            if (settings)
                settings->OnClose();
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}, [](QWidget* modal) { return qobject_cast<CSystemOptionWidget*>(modal) != nullptr; }), 0);

    EXPECT_TRUE(enabled) << "a click on the box turns the synchronisation on";
    typing.Expect();
}
