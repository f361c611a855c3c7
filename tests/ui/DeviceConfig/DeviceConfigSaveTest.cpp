// The General page over the device stand-in, and a save from the click to
// its report: what is written, what is logged, what the user is told and
// asked, and the checks and rights that stop it.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "DeviceConfig/DeviceConfigPages.h"
#include "DeviceConfig/Pages/CDeviceGeneralPage.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "ToolTip/CToolLabel.h"
#include "ToolTip/CToolTip.h"
#include "Widget/CPushButton.h"
#include "Public/GuiHelper.h"
#include "UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <gtest/gtest.h>

#include <cstring>

namespace ZelvioTest {
namespace {

using Log = Zelvio::tagOperationLog;

// A basic capability with scaling, IP camera plug and play and the menu
// outputs listed; a change of the menu output wants a reboot.
std::string Capability(const char* outputs)
{
    // The outputs go into the opt attribute as given, so "auto,HDMI" becomes opt="auto,HDMI".
    // Nothing is escaped, and the argument must not contain quotes or markup.
    return std::string("<BasicCapability version=\"2.0\"><SoftwareCapability><VideoOutScaleConfig>1"
                       "</VideoOutScaleConfig><IPCPlug>1</IPCPlug><LocalVout><mainVoutType opt=\"")
        + outputs
        + "\"/></LocalVout><NeedReboot><LocalMainVoutTypeChange>1</LocalMainVoutTypeChange></NeedReboot>"
          "</SoftwareCapability></BasicCapability>";
}

// A page that has something to save on the row it stands for, and may ask
// for a reboot or report one under way when it saves.
class PendingPage : public CDeviceConfigPage {
public:
    PendingPage(const Context& context, bool needReboot, bool rebooting)
        : CDeviceConfigPage(context), m_needReboot(needReboot), m_rebooting(rebooting)
    {
    }
    void FirstSelection() override {}
    void Save() override
    {
        // The flags are combined with "or", so one that is already set in the state is not cleared
        // by a page that has nothing to add.
        m_state.bNeedReboot = m_state.bNeedReboot || m_needReboot;
        m_state.bRebooting = m_state.bRebooting || m_rebooting;
        // After one save the page has nothing left to write, so a second save or a close finds no
        // change in it.
        m_pending = false;
    }
    bool HasPendingChanges() const override { return m_pending; }

private:
    const bool m_needReboot;
    const bool m_rebooting;
    // Pending from the start, so a test needs no edit to have something to save on this row.
    bool m_pending = true;
};

// Opens windows on demand instead of in SetUp, since the tests first prepare the device, for
// example its abilities or its account rights. Log rows, device calls and the record on the device
// are read back by static helpers, and questions are collected in m_asked.
class DeviceConfigSaveTest : public DeviceConfigTest {
protected:
    // The window with its own pages, its first load done and the General
    // row read.
    std::unique_ptr<CDeviceConfig> Open(int user, DeviceConfigPageList pages = DeviceConfigPages())
    {
        auto window = std::make_unique<CDeviceConfig>(user, nullptr, std::move(pages));
        EXPECT_TRUE(window->ShowDeviceInfo());
        // Selecting the row is what makes its page read from the device, and the next line checks
        // that it did. Later edits are then changes against values really read.
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowGeneral);
        EXPECT_TRUE(window->IsRowRead(CDeviceConfig::kRowGeneral));
        return window;
    }
    static DeviceConfigPageList GeneralAnd(bool needReboot, bool rebooting)
    {
        DeviceConfigPageList pages;
        pages.push_back(MakeDeviceConfigPageEntry<CDeviceGeneralPage>(CDeviceConfig::kRowGeneral));
        // The two flags are captured by value, because the page is created later, when the window
        // uses the list.
        pages.push_back({ CDeviceConfig::kRowOther, [needReboot, rebooting](const CDeviceConfigPage::Context& c) {
                             return std::make_unique<PendingPage>(c, needReboot, rebooting);
                         } });
        return pages;
    }
    static std::vector<Log> Logs()
    {
        // Rows are narrowed to the current user and the device parameter category. The tests take
        // back() as the newest row, so they rely on the oldest coming first.
        Zelvio::tagUserData user;
        EXPECT_TRUE(Users()->GetCurrentUserData(user));
        std::vector<Log> rows;
        Zelvio::COperationLogDataProcess::Select(rows, Log::CategoryDeviceParam, { user.LSH }, uint32_t(-1),
                                                 uint32_t(-1), 0, 0x7fffffff, 100);
        return rows;
    }
    static int CallsOf(const char* function)
    {
        // Finds calls by function name, for those that have a function of their own; Calls() is
        // used where several settings share a function and differ by command.
        const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
        return int(std::count_if(log.begin(), log.end(),
                                 [function](const CorlinkSim_Call& call) { return call.function == function; }));
    }
    static CORLINK_DEVICECFG_V40 DeviceRecord(const char* id)
    {
        CORLINK_DEVICECFG_V40 record {};
        EXPECT_TRUE(CorlinkSim_GetConfig(id, CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
        return record;
    }
    static QStringList Items(CComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // The question the next CWarningDlg asks, answered with result.
    void Answer(int result)
    {
        // Arms one answer only, so it has to be called again before each further question.
        AnswerNextModal<CWarningDlg>([this, result](CWarningDlg* box) {
            m_asked.push_back(box->findChild<QLabel*>("m_pInfoLabel")->text());
            box->done(result);
        });
    }
    // The window shown with the General row read and a number typed; no
    // question asked and no call made yet.
    std::unique_ptr<CDeviceConfig> OpenShownWithNumber(int user, const char* number)
    {
        std::unique_ptr<CDeviceConfig> window = Open(user);
        window->show();
        // setText() is not held back by the field's validator, so a number out of range such as
        // "0" can be put in as well.
        window->Form().m_plineEdit_DeviceNumber->setText(number);
        // Cleared only after the window is open, because reading the pages makes device calls of
        // its own that would spoil the counts.
        m_asked.clear();
        CorlinkSim_ClearCallLog();
        return window;
    }
    // The first account of the device loses the remote right to change it.
    static void TakeTheRightToChange()
    {
        // The list is read, changed in one place and written back, so the other rights and
        // accounts stay as they were.
        CORLINK_USER_V30 users {};
        ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_USERCFG_V30, -1, &users, sizeof users));
        users.user[0].remoteRight[3] = 0;
        ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_USERCFG_V30, -1, &users, sizeof users));
    }
    static QString ToastShown()
    {
        // Waits up to two seconds for any toast text. On a timeout the result is empty and the
        // caller's comparison fails. A text still present from an earlier step ends the wait at
        // once.
        WaitForUi([] { return !Toast().isEmpty(); }, 2000);
        return Toast();
    }

    std::vector<QString> m_asked;
};

}  // namespace

TEST_F(DeviceConfigSaveTest, TheGeneralPageShowsTheRecordAndTheMenuOutputsTheDeviceLists)
{
    struct Case {
        const char* what;
        const char* id;
        const char* address;
        const char* outputs;
        // Empty means that the box and its label are hidden. That holds when "auto" is the only
        // output, which leaves nothing to choose, and for the "nvr" device even though its
        // document lists three.
        QStringList items;
    };
    const Case cases[] = {
        { "auto alone", "rec", "127.0.0.41", "auto", {} },
        { "auto, HDMI and VGA", "rec", "127.0.0.41", "auto,HDMI,VGA", { "Auto", "HDMI", "VGA" } },
        { "HDMI and the pair", "rec", "127.0.0.41", "HDMI,HDMI/VGA", { "HDMI", "HDMI/VGA" } },
        { "a recorder without a number", "nvr", "127.0.0.44", "auto,HDMI,VGA", {} },
    };
    // Each device is logged in once and its user id is reused by its later cases.
    std::map<std::string, int> users;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the second and third case the document changes after the login, so the window has to
        // read it when it opens.
        ASSERT_TRUE(CorlinkSim_SetAbilityDocument(c.id, 1, Capability(c.outputs)));
        if (!users.count(c.id))
            users[c.id] = LogIn(c.id, c.address);
        const int user = users[c.id];
        ASSERT_GE(user, 0);
        std::unique_ptr<CDeviceConfig> window = Open(user);
        const Ui_DeviceWndConfig& ui = window->Form();
        EXPECT_EQ(ui.m_pcomboBox_MenuOutPutMode->isHidden(), c.items.isEmpty());
        EXPECT_EQ(ui.m_plabel_MenuOutPutMode->isHidden(), c.items.isEmpty());
        if (!c.items.isEmpty()) {
            EXPECT_EQ(Items(ui.m_pcomboBox_MenuOutPutMode), c.items);
        }
        EXPECT_FALSE(ui.m_pcheckBox_IPCPlug->isHidden());
        EXPECT_TRUE(ui.m_pcheckBox_SynchronousIPC->isHidden());
        EXPECT_FALSE(ui.m_pcomboBox_MainScale->isHidden());
        if (std::string(c.id) == "rec") {
            EXPECT_EQ(ui.m_plineEdit_DeviceName->text(), "Rec");
            EXPECT_EQ(ui.m_plineEdit_DeviceNumber->text(), "1");
        }
    }
}

TEST_F(DeviceConfigSaveTest, TheNameIsCutAtAWholeCharacterOfTheDeviceCodec)
{
    // Thirty-two letters of one byte each are exactly the limit, so nothing may be cut.
    const QString full32 = QString(32, QLatin1Char('n'));
    EXPECT_EQ(CDeviceGeneralPage::DeviceBytesWithin(full32, 32), full32.toLatin1());
    // Forty characters of two bytes each in the device codec: sixteen whole ones fit.
    const QString wide(40, QChar(0x4E2D));
    // The text takes 80 bytes in all. The cut at 32 bytes leaves 16 whole characters, which the
    // conversion back confirms.
    const QByteArray cut = CDeviceGeneralPage::DeviceBytesWithin(wide, 32);
    EXPECT_EQ(cut.size(), 32);
    EXPECT_EQ(qZelvio::ConvertToUnicode(cut.constData(), true), QString(16, QChar(0x4E2D)));
    // One byte for the "a" and 15 wide characters make 31 bytes. The next character would need
    // bytes 32 and 33, so it is left out whole instead of being split.
    const QByteArray odd = CDeviceGeneralPage::DeviceBytesWithin(QStringLiteral("a") + wide, 32);
    EXPECT_EQ(odd.size(), 31);

    // A name of 32 bytes reaches the device whole, without a terminator.
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    std::unique_ptr<CDeviceConfig> window = Open(user);
    window->Form().m_plineEdit_DeviceName->setText(full32);
    window->ClickSaveBtn();
    CORLINK_DEVICECFG_V40 record = DeviceRecord("rec");
    // The length is given explicitly, because a name that fills the field has no terminating zero
    // to stop at.
    EXPECT_EQ(QByteArray(record.device.deviceName, 32), full32.toLatin1());
    window->Form().m_plineEdit_DeviceName->setText(wide);
    window->ClickSaveBtn();
    record = DeviceRecord("rec");
    EXPECT_EQ(QByteArray(record.device.deviceName, 32), cut);
}

TEST_F(DeviceConfigSaveTest, ASaveWritesWhatChangedLogsItAndReportsFailedItems)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("rec", 1, Capability("auto,HDMI,VGA")));
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    std::unique_ptr<CDeviceConfig> window = Open(user);
    const Ui_DeviceWndConfig& ui = window->Form();
    // Counting from here keeps the checks independent of rows that login or opening may have
    // written.
    const size_t logsBefore = Logs().size();

    // Nothing changed: nothing written or logged, and success.
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_DEVICECFG_V40), 0);
    EXPECT_EQ(CallsOf("CORLINK_SetScaleCFG_V30"), 0);
    EXPECT_EQ(Logs().size(), logsBefore);
    EXPECT_EQ(ToastShown(), "Save successful.");

    // The number alone: one record written, one log row.
    ui.m_plineEdit_DeviceNumber->setText("7");
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_DEVICECFG_V40), 1);
    EXPECT_EQ(CallsOf("CORLINK_SetScaleCFG_V30"), 0);
    EXPECT_EQ(DeviceRecord("rec").device.recorderId, 7u);
    std::vector<Log> logs = Logs();
    // A fatal check, since back() on an empty vector would be undefined.
    ASSERT_EQ(logs.size(), logsBefore + 1);
    EXPECT_EQ(logs.back().LogType, Log::GeneralParamConfig);
    EXPECT_STREQ(logs.back().Content, "General Param Configuration");

    // Scaling the device refuses: named in the report and sent again next time.
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_SetScaleCFG_V30", 23));
    // Picks an index other than the current one, 1 if it is 0 and 0 otherwise, so there is a
    // change to save whatever the device started with.
    ui.m_pcomboBox_MainScale->setCurrentIndex(ui.m_pcomboBox_MainScale->currentIndex() == 0 ? 1 : 0);
    m_events.clear();
    window->ClickSaveBtn();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], "rec Save failed! Error item:Scaling parameters,device does not support");
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_SetScaleCFG_V30", 0));
    CorlinkSim_ClearCallLog();
    m_events.clear();
    // Nothing was edited since the refusal. The value still counts as changed because the device
    // never took it, so a save without new input sends it again.
    window->ClickSaveBtn();
    EXPECT_EQ(CallsOf("CORLINK_SetScaleCFG_V30"), 1);
    EXPECT_TRUE(m_events.empty());
    logs = Logs();
    EXPECT_EQ(logs.back().LogType, Log::ScaleParamConfig);

    // A refused menu output is named; no reboot is offered for it.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_MENU_OUTPUT_MODE, 23));
    // Index 2 is "VGA" in the list Auto, HDMI, VGA.
    ui.m_pcomboBox_MenuOutPutMode->setCurrentIndex(2);
    m_events.clear();
    window->ClickSaveBtn();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], "rec Save failed! Error item:Menu Output Mode ");
    EXPECT_TRUE(m_asked.empty());

    // Written, it asks to reboot; Confirm reboots.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_MENU_OUTPUT_MODE, 0));
    CorlinkSim_ClearCallLog();
    // The output refused above is still pending, so this save writes it without another edit. The
    // answer is armed first because the question opens inside ClickSaveBtn().
    Answer(QDialog::Accepted);
    window->ClickSaveBtn();
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0], "Save successful. The parameters will take effect after rebooting device, reboot now?");
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_MENU_OUTPUT_MODE), 1);
    EXPECT_EQ(CallsOf("CORLINK_RebootDVR"), 1);
    EXPECT_EQ(ToastShown(), "Reboot successful.");
}

TEST_F(DeviceConfigSaveTest, ARecorderThatSynchronisesItsCamerasOffersAndWritesIt)
{
    const int user = LogIn("sync", "127.0.0.46");
    ASSERT_GE(user, 0);
    std::unique_ptr<CDeviceConfig> window = Open(user);
    QCheckBox* box = window->Form().m_pcheckBox_SynchronousIPC;
    EXPECT_FALSE(box->isHidden());
    // Toggling guarantees a change, whichever way the device had it.
    box->setChecked(!box->isChecked());
    const bool wanted = box->isChecked();
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_IPC_SYNCHRONOUS), 1);
    // The synchronising flag has a command of its own; the device record did not change and must
    // not be written along with it.
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_DEVICECFG_V40), 0);
    CORLINK_SYNCHRONOUS_IPC sync {};
    ASSERT_TRUE(CorlinkSim_GetConfig("sync", CORLINK_GET_IPC_SYNCHRONOUS, -1, &sync, sizeof sync));
    EXPECT_EQ(sync.enable, wanted ? 1u : 0u);
    const std::vector<Log> logs = Logs();
    ASSERT_FALSE(logs.empty());
    EXPECT_STREQ(logs.back().Content, "Synchronous Param Configuration");

    // Refused, it is named.
    ASSERT_TRUE(CorlinkSim_FailCommand("sync", CORLINK_SET_IPC_SYNCHRONOUS, 23));
    // Back to the opposite value, because after the successful save the old one would no longer be
    // a change.
    box->setChecked(!wanted);
    m_events.clear();
    window->ClickSaveBtn();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], "sync Save failed! Error item:Synronous ");
}

TEST_F(DeviceConfigSaveTest, ARebootUnderWayIsTheOnlyWordAndNoQuestion)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    // The page both asks for a reboot and reports one under way, and the second has to win: no
    // question, no reboot call, and a toast that says so.
    std::unique_ptr<CDeviceConfig> window = Open(user, GeneralAnd(true, true));
    window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowOther);
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(CallsOf("CORLINK_RebootDVR"), 0);
    EXPECT_EQ(ToastShown(), "Save settings successful. Device is rebooting now...");
    // Both flags are back to false after the save, so a later save does not repeat the report or
    // the question.
    EXPECT_FALSE(window->State().bNeedReboot);
    EXPECT_FALSE(window->State().bRebooting);
}

TEST_F(DeviceConfigSaveTest, TheRemoteRightToChangeAndTheUserIdGateTheSave)
{
    // Done before the login and before the window opens, so the right is already missing whenever
    // it is read.
    TakeTheRightToChange();
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    std::unique_ptr<CDeviceConfig> window = OpenShownWithNumber(user, "9");
    window->ClickSaveBtn();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], "rec Save failed, Reason:No privilege.");
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_DEVICECFG_V40), 0);

    // An account the list does not hold may save.
    CORLINK_USER_V30 users {};
    ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_USERCFG_V30, -1, &users, sizeof users));
    // The first account keeps its missing right but no longer has the name that is logged in. The
    // user is then not found in the list, and that does not block the save.
    std::strcpy(users.user[0].userName, "someone");
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_USERCFG_V30, -1, &users, sizeof users));
    // A fresh window, so the save does not depend on what the earlier one had read. The new one is
    // built before the assignment destroys the old one.
    window = OpenShownWithNumber(user, "9");
    window->ClickSaveBtn();
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_DEVICECFG_V40), 1);
    EXPECT_EQ(DeviceRecord("rec").device.recorderId, 9u);

    // No login has this id and the window has no pages. The refusal must come before any page is
    // needed, and its text carries no device name in front.
    CDeviceConfig gone(4711, nullptr, {});
    m_events.clear();
    gone.ClickSaveBtn();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], "Save failed, Reason:User ID is error.");
}

TEST_F(DeviceConfigSaveTest, ABadNumberStopsTheSaveAtItsField)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    std::unique_ptr<CDeviceConfig> window = Open(user);
    window->show();
    const Ui_DeviceWndConfig& ui = window->Form();
    int pos = 0;
    // validate() takes its text and position by non-const reference, so these have to be variables
    // and not literals.
    QString zero = "0", big = "256", fine = "255";
    ASSERT_NE(ui.m_plineEdit_DeviceNumber->validator(), nullptr);
    // Compared with "not Acceptable" because the validator may call such a text either invalid or
    // merely unfinished.
    EXPECT_NE(ui.m_plineEdit_DeviceNumber->validator()->validate(zero, pos), QValidator::Acceptable);
    EXPECT_NE(ui.m_plineEdit_DeviceNumber->validator()->validate(big, pos), QValidator::Acceptable);
    EXPECT_EQ(ui.m_plineEdit_DeviceNumber->validator()->validate(fine, pos), QValidator::Acceptable);

    for (const char* text : { "", "0" }) {
        SCOPED_TRACE(text);
        // Starting from another row shows that the refusal brings the General row back, both in
        // the list and in the page stack.
        ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowStatus);
        ui.m_plineEdit_DeviceNumber->setText(text);
        // A valid change is made next to the bad number. It must not be written either, since the
        // check stops the whole save.
        ui.m_plineEdit_DeviceName->setText("Renamed");
        CorlinkSim_ClearCallLog();
        window->ClickSaveBtn();
        EXPECT_EQ(CToolTip::text(), "Device No. range is 1-255.");
        EXPECT_EQ(ui.m_pListWidget->currentRow(), CDeviceConfig::kRowGeneral);
        EXPECT_EQ(ui.m_pStackedWidget->currentIndex(), CDeviceConfig::kRowGeneral);
        EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_DEVICECFG_V40), 0);
        CToolTip::HideTipImmediately();
    }
    EXPECT_EQ(DeviceRecord("rec").device.recorderId, 1u);
}

// Save with the name and number emptied: the refusal shows at the name on
// its page and stays when the pointer leaves the Save button, as it does
// at once after the click.
TEST_F(DeviceConfigSaveTest, AnEmptyNameIsToldAtItsFieldAndTheTipOutlastsThePointerLeavingSave)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    std::unique_ptr<CDeviceConfig> window = Open(user);
    window->show();
    const Ui_DeviceWndConfig& ui = window->Form();
    // The tip has to hold both when the field's page is already in front and when the save must
    // first switch to it.
    for (const int from : { int(CDeviceConfig::kRowGeneral), int(CDeviceConfig::kRowStatus) }) {
        SCOPED_TRACE(from);
        ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowGeneral);
        ui.m_plineEdit_DeviceName->clear();
        // The number is emptied as well, so the check on the text below also shows that the name
        // is reported first.
        ui.m_plineEdit_DeviceNumber->clear();
        ui.m_pListWidget->setCurrentRow(from);
        QCoreApplication::processEvents();
        CorlinkSim_ClearCallLog();
        window->ClickSaveBtn();
        // Moves the pointer 60 pixels below the middle of the button, to match the Leave event
        // sent next.
        QCursor::setPos(ui.m_pSaveBtn->mapToGlobal(ui.m_pSaveBtn->rect().center()) + QPoint(0, 60));
        QEvent leave(QEvent::Leave);
        // The event is sent by hand, so the test does not depend on the platform delivering one
        // for the moved pointer.
        QApplication::sendEvent(ui.m_pSaveBtn, &leave);
        QCoreApplication::processEvents();
        ASSERT_NE(CToolLabel::Current(), nullptr);
        EXPECT_TRUE(CToolTip::isVisible());
        // No running hide timer means the tip is not about to vanish because of the Leave event.
        EXPECT_FALSE(CToolLabel::Current()->IsHideTimerActive());
        EXPECT_EQ(CToolTip::text(), "Device name cannot be empty.");
        EXPECT_EQ(ui.m_pStackedWidget->currentIndex(), CDeviceConfig::kRowGeneral);
        // At the field as the page shows it.
        const QPoint field = ui.m_plineEdit_DeviceName->mapToGlobal(QPoint(0, 0));
        // The tip is expected two pixels below the field's lower edge. The check after it allows a
        // distance of 4, horizontal and vertical offsets added together.
        const QPoint under = field + QPoint(0, ui.m_plineEdit_DeviceName->height() + 2);
        EXPECT_LE((CToolLabel::Current()->pos() - under).manhattanLength(), 4);
        EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_DEVICECFG_V40), 0);
        CToolTip::HideTipImmediately();
    }
}

// A name with a letter the devices' code page has no code for would reach
// the device as "?" or nothing, with "Save successful.": it is refused at
// its field and the device keeps its name.
TEST_F(DeviceConfigSaveTest, ANameTheDeviceCannotStoreIsRefused)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    const QByteArray before(DeviceRecord("rec").device.deviceName);
    std::unique_ptr<CDeviceConfig> window = Open(user);
    window->show();
    const Ui_DeviceWndConfig& ui = window->Form();
    // The test means something only if the code page really lacks this letter, so that is made
    // sure of first.
    ASSERT_FALSE(qZelvio::DeviceCanStore(QString::fromUtf8("Hall\xC3\xAF")));
    ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowStatus);
    // Typed while the Status row is in front, so the refusal also has to bring the General row
    // back.
    ui.m_plineEdit_DeviceName->setText(QString::fromUtf8("Hall\xC3\xAF"));
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(CToolTip::text(), "Device name contains characters the device cannot store.");
    EXPECT_EQ(ui.m_pListWidget->currentRow(), CDeviceConfig::kRowGeneral);
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_DEVICECFG_V40), 0);
    EXPECT_EQ(QByteArray(DeviceRecord("rec").device.deviceName), before);
    CToolTip::HideTipImmediately();

    // What the code page holds, wide letters too, is written as typed.
    const QString wide = QStringLiteral("Rec ") + QString(2, QChar(0x4E2D));
    ASSERT_TRUE(qZelvio::DeviceCanStore(wide));
    ui.m_plineEdit_DeviceName->setText(wide);
    window->ClickSaveBtn();
    // Reading the name back through the same code page gives the typed text, so neither the plain
    // letters nor the two wide ones were replaced.
    EXPECT_EQ(qZelvio::ConvertToUnicode(DeviceRecord("rec").device.deviceName, true), wide);
}

TEST_F(DeviceConfigSaveTest, ClosingAsksAboutChangesAndSavesOnConfirm)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);

    // No change: closes without a question.
    {
        std::unique_ptr<CDeviceConfig> window = Open(user);
        window->show();
        window->OnClose();
        EXPECT_TRUE(m_asked.empty());
        EXPECT_FALSE(window->isVisible());
    }
    // Cancel closes without writing.
    {
        // The device holds 1, so "5" is a real change and closing has to ask.
        std::unique_ptr<CDeviceConfig> window = OpenShownWithNumber(user, "5");
        Answer(QDialog::Rejected);
        window->OnClose();
        ASSERT_EQ(m_asked.size(), 1u);
        EXPECT_EQ(m_asked[0], "Do you want to save the modified settings?");
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_DEVICECFG_V40), 0);
    }
    // Confirm with a bad field stays open; with a good one it saves and closes.
    {
        std::unique_ptr<CDeviceConfig> window = OpenShownWithNumber(user, "0");
        Answer(QDialog::Accepted);
        window->OnClose();
        ASSERT_EQ(m_asked.size(), 1u);
        // Confirming starts a save, and the bad number stops it. The window must stay open so that
        // the input is not lost.
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(CToolTip::text(), "Device No. range is 1-255.");
        CToolTip::HideTipImmediately();
        window->Form().m_plineEdit_DeviceNumber->setText("5");
        // The first answer is used up and the change is still unsaved, so closing asks again and
        // needs a new one.
        Answer(QDialog::Accepted);
        window->OnClose();
        EXPECT_FALSE(window->isVisible());
        // This 5 stays on the device and is the value the last block compares with.
        EXPECT_EQ(DeviceRecord("rec").device.recorderId, 5u);
    }
    // Another row's page with something to save asks as well.
    {
        std::unique_ptr<CDeviceConfig> window = Open(user, GeneralAnd(false, false));
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowOther);
        window->show();
        // Open() does not clear the questions as OpenShownWithNumber() does, so those of the
        // earlier blocks are dropped here.
        m_asked.clear();
        Answer(QDialog::Rejected);
        window->OnClose();
        EXPECT_EQ(m_asked.size(), 1u);
        EXPECT_FALSE(window->isVisible());
    }
    // Without the right to change, it asks whether to leave the changes.
    TakeTheRightToChange();
    {
        std::unique_ptr<CDeviceConfig> window = OpenShownWithNumber(user, "6");
        // This question is about leaving, not saving, so Cancel keeps the window open here, where
        // for the earlier question it closed the window without writing.
        Answer(QDialog::Rejected);
        window->OnClose();
        ASSERT_EQ(m_asked.size(), 1u);
        EXPECT_EQ(m_asked[0], "Do you want to exit the modified settings?");
        EXPECT_TRUE(window->isVisible());
        Answer(QDialog::Accepted);
        window->OnClose();
        EXPECT_FALSE(window->isVisible());
        // Still 5 from the earlier save: the 6 typed here was given up on leaving and never
        // reached the device.
        EXPECT_EQ(DeviceRecord("rec").device.recorderId, 5u);
    }
}

}  // namespace ZelvioTest
