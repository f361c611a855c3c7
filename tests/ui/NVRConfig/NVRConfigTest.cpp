// The configuration window of an NVR over the NVR stand-in: what it reads
// before it opens and at each row, Status and General, one report a save,
// the refusals, the close question, reboot and reset.
#include "NVRMgr/ServerPagesFixture.h"

#include "DeviceConfig/CRemoteUser.h"
#include "DeviceConfig/Dialogs/RecordView.h"
#include "DeviceConfig/NetService/CNTPSettings.h"
#include "DeviceConfig/SettingsDialogHarness.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/Channels/CNVRChannel.h"
#include "NVRConfig/Channels/NVRScheCopy.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "NVRConfig/NVRRights.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Schedule/ScheduleFrame.h"
#include "Public/Schedule/ScheduleWidget.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "NVRConfig/Pages/CNVRHDDPage.h"
#include "DeviceConfig/CDiskFormatRun.h"
#include "NVRMgr/CNVRManage.h"
#include "Public/CComboBox.h"
#include "Public/CValidateLineEdit.h"
#include "Public/Table/CTableView.h"
#include "Widget/CListWidget.h"
#include "Widget/CPushButton.h"
#include "ToolTip/CToolTip.h"

#include <corlink/CorlinkSim.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

// The tests rely on these numbers: 16 IP channels from channel 1, four disks, panel 3 shown as
// "V3" and hardware 256 shown as "0x100". The viewer's rights run from 0 to 31 without 3, and the
// refused save uses that account. The lobby recorder supplies the four cameras that the channel
// tests add.
const char* NvrConfigWorld()
{
    return R"(<world domain="zelvio.sim">
  <nvr id="central" name="Central NVR" serial="ZV-NVR0016-2026A0006" address="127.0.0.41" port="8000"
       password="Secret-1" ip="16" firstIpChannel="1" disks="4" firmware="2.3" typeName="NVR-16" panel="3"
       hardware="256">
    <user name="viewer" password="View-Pass1" level="1"
          rights="0 1 2 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31"/>
  </nvr>
  <device id="lobby" name="Lobby" type="1" profile="dvr" serial="ZV-T-LOBBY" address="127.0.0.31" port="8000"
          password="Secret-1" analog="4"/>
  <streamServer name="Relay" address="127.0.0.20" port="554"/>
</world>)";
}

// A row that fails its write with the given result, counting on the report.
class FailingPage : public CNVRConfigPage {
public:
    // The slot is given apart from the row, so a test can list and visit the pages in one order
    // and see the failures reported in another.
    FailingPage(const Context& context, CNVRConfigState::Slot slot) : CNVRConfigPage(context), m_slot(slot) {}
    void FirstSelection() override {}
    // The state belongs to the window, which looks through the slots after the pages have saved. A
    // result other than 0 puts the slot's item into the report.
    void Save() override { m_state.saveResult[size_t(m_slot)] = 23; }

private:
    const CNVRConfigState::Slot m_slot;
};

// A test calls LogIn first, since Open needs the user id it returns, then chooses rows and saves.
// What the NVR holds is checked at the simulator, and what the user is told through m_events and
// the toast.
class NVRConfigTest : public ServerPagesTest {
protected:
    const char* World() const override { return NvrConfigWorld(); }

    // The NVR listed and logged in as the account; its SDK user id.
    int LogIn(const char* user = "admin", const char* password = "Secret-1")
    {
        // The handle stays in m_nvr so that a test can delete the NVR or compare a camera's mark
        // with it. If the NVR cannot be created or logged in, the result is -1, which the
        // ASSERT_GE checks in the tests catch.
        m_nvr = NVRMgr()->CreateNVRByIP("Central NVR", "127.0.0.41", 8000, user, password);
        EXPECT_FALSE(m_nvr.Empty());
        m_nvrs->AddNVR(m_nvr);
        if (m_nvr.Empty() || !m_nvr->Login())
            return -1;
        return m_nvr->GetUserID();
    }
    // The user id has to be set before ShowDeviceInfo, which reads the device record with it. The
    // window is not shown, so a test about focus or visibility calls show() itself. A test with
    // pages of its own passes them in place of the default list.
    std::unique_ptr<CNVRConfig> Open(int userId, NVRConfigPageList pages = NVRConfigPages())
    {
        auto window = std::make_unique<CNVRConfig>(nullptr, std::move(pages));
        window->SetUserID(userId);
        EXPECT_TRUE(window->ShowDeviceInfo());
        return window;
    }
    // Goes through the list's own row change. Qt signals nothing when the row is already the
    // current one, so choosing the same row twice does not select it again.
    static void Choose(CNVRConfig& window, int row) { window.Form().m_pListWidget->setCurrentRow(row); }
    // Asks the simulator and not the window, so it tells what the NVR really holds after a save.
    static CORLINK_DEVICECFG_V40 Stored()
    {
        CORLINK_DEVICECFG_V40 record {};
        EXPECT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
        return record;
    }
    // Counts the logged calls of one command since the log was last cleared. Refused calls count
    // too, so 1 means that a write was tried, not that it was accepted. Commands that read can be
    // counted in the same way.
    static int Writes(uint32_t command)
    {
        const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
        return int(std::count_if(
            log.begin(), log.end(), [command](const CorlinkSim_Call& call) { return call.command == command; }));
    }
    // The save as the user presses it, the toast it left and the events.
    QString Save(CNVRConfig& window)
    {
        // The old toast and the old events go first; otherwise the text returned and the events
        // checked afterwards could come from an earlier save.
        delete CInformationDlg::Instance();
        m_events.clear();
        window.ClickSaveBtn();
        return Toast();
    }
    // Has to be armed before the step that opens the box, because a modal box holds up the caller
    // until it is closed.
    static void Answer(int result)
    {
        AnswerNextModal<CWarningDlg>([result](CWarningDlg* box) { box->done(result); });
    }

    // Empty until LogIn. Some tests delete the NVR from the manager while this handle is still
    // held.
    HNVR m_nvr;
};

TEST_F(NVRConfigTest, OpeningReadsTheDeviceRecordOrItsOlderFormAndShowsTheStatus)
{
    const int user = LogIn();
    ASSERT_GE(user, 0);
    {
        std::unique_ptr<CNVRConfig> window = Open(user);
        Ui_NVRWndConfig& ui = window->Form();
        EXPECT_EQ(ui.m_plineEdit_DeviceType->text(), "NVR-16");
        // As a real NVR says it: no analog channel, sixteen IP channels.
        EXPECT_EQ(ui.m_plineEdit_ChannelNumber->text(), "0");
        EXPECT_EQ(ui.m_plineEdit_SerialNumber->text(), "ZV-NVR0016-2026A0006");
        const CORLINK_DEVICECFG_V40 record = Stored();
        EXPECT_EQ(record.device.channelCount, 0);
        // The channel count shown in the window is the analog one, 0, and not these 16.
        EXPECT_EQ(record.device.ipChannelCount, 16);
        const Zelvio::CDeviceCfgBusiness business;
        EXPECT_EQ(ui.m_plabel_Version->text().toStdString(),
                  business.GetDeviceSoftwareVersion(record.device.softwareVersion, record.device.softwareBuildDate));
        // The panel version is printed in decimal after a "V" and the hardware version in
        // hexadecimal: 256 is 0x100.
        EXPECT_EQ(ui.m_plabel_PanelVersion->text(), "V3");
        EXPECT_EQ(ui.m_plabel_HardwareVersion->text(), "0x100");
        // Visibility is asked relative to the window, because the window itself is never shown
        // here and isVisible() would be false for any field.
        EXPECT_FALSE(ui.m_plineEdit_HDDNumber->isVisibleTo(window.get()));
        EXPECT_EQ(window->State().device.Edited().deviceType, 202);
        EXPECT_EQ(ui.m_pStackedWidget->currentIndex(), 0);
    }

    // The newer record refused: the older one serves, without the model.
    ASSERT_TRUE(CorlinkSim_FailCommand("central", CORLINK_GET_DEVICECFG_V40, 23));
    {
        // The refusal of the newer read stays in force until it is reset, so the last part of this
        // test only has to add the refusal of the older one.
        std::unique_ptr<CNVRConfig> window = Open(user);
        EXPECT_EQ(window->Form().m_plineEdit_DeviceType->text(), "");
        EXPECT_EQ(window->Form().m_plineEdit_ChannelNumber->text(), "0");
        EXPECT_EQ(window->State().device.Edited().deviceType, 202);
        // Whatever form was read, the state holds the newer one with its size filled in, since a
        // save tries the newer write first.
        EXPECT_EQ(window->State().device.Edited().device.size, sizeof(CORLINK_DEVICECFG_V40));
    }

    // Both refused: the page says the login failed, no window opens.
    ASSERT_TRUE(CorlinkSim_FailCommand("central", CORLINK_GET_DEVICECFG, 23));
    CNVRManage page;
    // The page acts on the selected row, and the NVR that LogIn listed is the only one, at row 0
    // of the proxy.
    page.findChild<CTableView*>("m_pTreeView")->selectionModel()->select(
        page.Proxy()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_FALSE(OpensAModal([&page] { page.OnConfigBtn(); }));
    ASSERT_FALSE(m_events.empty());
    EXPECT_TRUE(m_events.back().startsWith("Central NVR Login failed!")) << m_events.back().toStdString();
}

TEST_F(NVRConfigTest, EachRowShowsItsPageAndIsReadOnce)
{
    const int user = LogIn();
    std::unique_ptr<CNVRConfig> window = Open(user);
    Ui_NVRWndConfig& ui = window->Form();
    // The order matters three times over: it is the list's order, it matches the kRow constants,
    // and each row's number is also the index of its page in the stack.
    const QStringList rows { "Status", "General", "Channels", "Schedule", "Network", "User", "HDD", "Exception",
        "Files", "Log" };
    ASSERT_EQ(ui.m_pListWidget->count(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(ui.m_pListWidget->item(row)->text(), rows[row]);
        EXPECT_FALSE(ui.m_pListWidget->item(row)->isHidden());
    }
    CorlinkSim_ClearCallLog();
    Choose(*window, CNVRConfig::kRowSchedule);
    EXPECT_EQ(ui.m_pStackedWidget->currentWidget(), ui.page_schedule);
    // One read for each of the record's 64 channels, although the NVR has only 16. Both counts
    // being 64 means that the row reads nothing else.
    const std::vector<CorlinkSim_Call> schedule = CorlinkSim_CallLog();
    EXPECT_EQ(schedule.size(), 64u);
    EXPECT_EQ(Writes(1004), 64);
    for (int row = 0; row < rows.size(); ++row) {
        Choose(*window, row);
        EXPECT_EQ(ui.m_pStackedWidget->currentIndex(), row);
    }
    // By now the loop has visited each row, so going back to Schedule and User must be served from
    // the window's state without a single call.
    CorlinkSim_ClearCallLog();
    Choose(*window, CNVRConfig::kRowSchedule);
    Choose(*window, CNVRConfig::kRowUser);
    EXPECT_TRUE(CorlinkSim_CallLog().empty());
    EXPECT_EQ(ui.m_pStackedWidget->currentWidget(), ui.page_5);
}

TEST_F(NVRConfigTest, ASaveWritesWhatChangedAndReportsOnce)
{
    const int user = LogIn();
    std::unique_ptr<CNVRConfig> window = Open(user);
    Ui_NVRWndConfig& ui = window->Form();

    // Only Status: nothing to write.
    CorlinkSim_ClearCallLog();
    // A save with nothing to write still reports success; only the write count tells the
    // difference.
    EXPECT_EQ(Save(*window), "Save successful.");
    EXPECT_EQ(Writes(CORLINK_SET_DEVICECFG_V40), 0);

    // General opened but untouched: nothing either.
    Choose(*window, CNVRConfig::kRowGeneral);
    EXPECT_EQ(ui.m_plineEdit_DeviceName->text(), "Central NVR");
    EXPECT_EQ(Save(*window), "Save successful.");
    EXPECT_EQ(Writes(CORLINK_SET_DEVICECFG_V40), 0);

    // Renamed: one write of the newer record.
    ui.m_plineEdit_DeviceName->setText(QStringLiteral(" Central NVR 2 "));
    // The spaces typed around the name are cut off before it is stored.
    EXPECT_EQ(Save(*window), "Save successful.");
    EXPECT_EQ(Writes(CORLINK_SET_DEVICECFG_V40), 1);
    EXPECT_STREQ(Stored().device.deviceName, "Central NVR 2");

    // The newer write refused, the older accepted: its fields only.
    ASSERT_TRUE(CorlinkSim_FailCommand("central", CORLINK_SET_DEVICECFG_V40, 23));
    ui.m_plineEdit_DeviceName->setText(QStringLiteral("Older"));
    EXPECT_EQ(Save(*window), "Save successful.");
    CORLINK_DEVICECFG older {};
    // The simulator is asked for the older record because that is the one the second attempt
    // wrote.
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_DEVICECFG, -1, &older, sizeof older));
    EXPECT_STREQ(older.deviceName, "Older");

    // Both refused: named once, the edit kept, sent again; a name typed back
    // to what the NVR has is not sent.
    ASSERT_TRUE(CorlinkSim_FailCommand("central", CORLINK_SET_DEVICECFG, 23));
    ui.m_plineEdit_DeviceName->setText(QStringLiteral("Refused"));
    Save(*window);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events.front(), "Central NVR Save failed! Error item:General ");
    CorlinkSim_ClearCallLog();
    // The refused name still differs from what the NVR has, so this save tries again. The count is
    // 1 although the write fails again.
    Save(*window);
    EXPECT_EQ(Writes(CORLINK_SET_DEVICECFG_V40), 1);
    // "Older" went in through the older write. That this counts as unchanged shows that such a
    // write also moves the state's idea of what the NVR has.
    ui.m_plineEdit_DeviceName->setText(QStringLiteral("Older"));
    CorlinkSim_ClearCallLog();
    EXPECT_EQ(Save(*window), "Save successful.");
    EXPECT_EQ(Writes(CORLINK_SET_DEVICECFG_V40), 0);

    // A 32-byte name is shown whole and written without a terminator.
    ASSERT_TRUE(CorlinkSim_FailCommand("central", CORLINK_SET_DEVICECFG_V40, 0));
    // A result of 0 lifts the refusal, so the writes below are accepted again.
    ASSERT_TRUE(CorlinkSim_FailCommand("central", CORLINK_SET_DEVICECFG, 0));
    const QString full(32, QLatin1Char('N'));
    ui.m_plineEdit_DeviceName->setText(full);
    Save(*window);
    // The field is 32 bytes and the name fills it, so it is compared by length; a string
    // comparison would run past its end.
    EXPECT_EQ(QByteArray(Stored().device.deviceName, 32), full.toLatin1());
}

TEST_F(NVRConfigTest, FailedItemsComeInSlotOrderBeforeTheRebootQuestion)
{
    const int user = LogIn();
    NVRConfigPageList pages;
    // Network is listed and visited before General, yet the report must read "General Network":
    // the order comes from the slots, not from the pages.
    pages.push_back({ CNVRConfig::kRowNetwork, [](const CNVRConfigPage::Context& context) {
                         return std::make_unique<FailingPage>(context, CNVRConfigState::kSlotNetwork);
                     } });
    pages.push_back({ CNVRConfig::kRowGeneral, [](const CNVRConfigPage::Context& context) {
                         return std::make_unique<FailingPage>(context, CNVRConfigState::kSlotGeneral);
                     } });
    std::unique_ptr<CNVRConfig> window = Open(user, std::move(pages));
    Choose(*window, CNVRConfig::kRowNetwork);
    Choose(*window, CNVRConfig::kRowGeneral);
    // Set by hand, since the failing pages never ask for a reboot. It shows that the question
    // still comes when items have failed, and after their report.
    window->State().bNeedReboot = true;
    QString asked;
    AnswerNextModal<CWarningDlg>([&asked](CWarningDlg* box) {
        asked = box->findChild<QLabel*>("m_pInfoLabel")->text();
        box->done(QDialog::Accepted);
    });
    Save(*window);
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.front(), "Central NVR Save failed! Error item:General Network ");
    EXPECT_TRUE(asked.startsWith("Save successful. The parameters will take effect after rebooting device"));
    // The reboot's toast comes some time after the save has returned, so it is waited for, at most
    // two seconds.
    EXPECT_TRUE(WaitForUi([] { return Toast() == "Reboot successful."; }, 2000)) << Toast().toStdString();
    EXPECT_EQ(CorlinkSim_RebootCount("central"), 1);
    // The next save's report is its own.
    EXPECT_FALSE(window->State().bNeedReboot);
}

TEST_F(NVRConfigTest, RefusalsNameTheNVRAndWriteNothing)
{
    // An account without the right to change the NVR, once the User row
    // read the NVR's own list.
    {
        const int viewer = LogIn("viewer", "View-Pass1");
        ASSERT_GE(viewer, 0);
        std::unique_ptr<CNVRConfig> window = Open(viewer);
        Choose(*window, CNVRConfig::kRowGeneral);
        // The account's rights come from the list this row reads, so it is visited before the
        // save. The name is changed only afterwards, to give the save something to refuse.
        Choose(*window, CNVRConfig::kRowUser);
        window->Form().m_plineEdit_DeviceName->setText(QStringLiteral("Mine"));
        CorlinkSim_ClearCallLog();
        Save(*window);
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_EQ(m_events.front(), "Central NVR Save failed! Reason:No privilege.");
        EXPECT_EQ(Writes(CORLINK_SET_DEVICECFG_V40), 0);
        // Taken off the manager and the list again, so that the second login can create the same
        // address anew as the only entry.
        NVRMgr()->Delete(m_nvr);
        m_nvrs->RemoveNVR(0);
    }

    const int user = LogIn();
    std::unique_ptr<CNVRConfig> window = Open(user);
    struct Case {
        const char* name;
        bool reboot;
        uint32_t error;
        const char* event;
    };
    // Error 13 is worded as a missing right, both for a reboot and for a reset. The other code
    // tried, 5, gives the plain failure text.
    const Case cases[] = {
        { "reboot without the right", true, 13, "Central NVR No privilege to reboot NVR." },
        { "reboot refused", true, 5, "Central NVR Reboot failed!" },
        { "reset without the right", false, 13, "Central NVR No privilege to resume factory settings!" },
        { "reset refused", false, 5, "Central NVR Resume factory default failed!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refused by the name of the function and not by a command, since reboot and reset do not
        // go through the configuration commands.
        ASSERT_TRUE(CorlinkSim_FailCall("central", c.reboot ? "CORLINK_RebootDVR" : "CORLINK_RestoreConfig", c.error));
        m_events.clear();
        Answer(QDialog::Accepted);
        if (c.reboot)
            window->RebootDevice();
        else
            window->ResetDevice();
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_EQ(m_events.front(), c.event);
        // Lifted at once, so that neither the next case nor the accepted reset below meets the
        // refusal.
        ASSERT_TRUE(CorlinkSim_FailCall("central", c.reboot ? "CORLINK_RebootDVR" : "CORLINK_RestoreConfig", 0));
    }
    // An accepted reset asks to reboot; a cancel leaves it.
    QString asked;
    // Two boxes follow each other: the question before the reset and the offer to reboot after it.
    // The second answer is armed only inside the first, once that box is done, so it cannot be
    // spent on the wrong one.
    AnswerNextModal<CWarningDlg>([&asked](CWarningDlg* first) {
        first->done(QDialog::Accepted);
        AnswerNextModal<CWarningDlg>([&asked](CWarningDlg* second) {
            asked = second->findChild<QLabel*>("m_pInfoLabel")->text();
            second->done(QDialog::Rejected);
        });
    });
    window->ResetDevice();
    EXPECT_TRUE(asked.startsWith("Resume factory default successful")) << asked.toStdString();
    EXPECT_EQ(CorlinkSim_RebootCount("central"), 0);

    // The NVR gone from the client meanwhile.
    NVRMgr()->Delete(m_nvr);
    // With the NVR deleted, its name can no longer be looked up, so the message does without it.
    Save(*window);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events.front(), "Save failed, Reason:User ID is error.");
}

TEST_F(NVRConfigTest, ClosingAsksOnlyAboutChangesAndReturnSaves)
{
    const int user = LogIn();
    {
        std::unique_ptr<CNVRConfig> window = Open(user);
        Choose(*window, CNVRConfig::kRowGeneral);
        // Reading General fills its fields, and that alone must not count as a change.
        EXPECT_FALSE(OpensAModal([&window] { window->OnClose(); }));
    }
    {
        std::unique_ptr<CNVRConfig> window = Open(user);
        Choose(*window, CNVRConfig::kRowGeneral);
        window->Form().m_plineEdit_DeviceName->setText(QStringLiteral("Unsaved"));
        int asked = 0;
        // Counted, so that the test would notice if closing never asked. Rejecting drops the edit,
        // and no write may follow.
        AnswerNextModal<CWarningDlg>([&asked](CWarningDlg* box) {
            ++asked;
            box->done(QDialog::Rejected);
        });
        CorlinkSim_ClearCallLog();
        window->OnClose();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Writes(CORLINK_SET_DEVICECFG_V40), 0);
    }
    // OK, then a field that fails its check: the window stays on it and
    // writes nothing. A blank name would be stored as none.
    const struct {
        QString name;
        QString number;
        const char* refusal;
    } refused[] = {
        {QStringLiteral("Central NVR"), QStringLiteral("0"), "Device NO. range is 1-255."},
        {QStringLiteral("   "), QStringLiteral("1"), "Device name cannot be empty."},
        // A letter the NVR's code page lacks would be stored as "?".
        {QString::fromUtf8("Hall\xC3\xAF"), QStringLiteral("1"),
         "Device name contains characters the device cannot store."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.refusal);
        std::unique_ptr<CNVRConfig> window = Open(user);
        // Shown because the window must still be visible after the refused save; unshown it would
        // be invisible in any case.
        window->show();
        Choose(*window, CNVRConfig::kRowGeneral);
        window->Form().m_plineEdit_DeviceName->setText(c.name);
        window->Form().m_plineEdit_DeviceNumber->setText(c.number);
        Answer(QDialog::Accepted);
        // A tip left over from the case before would otherwise be read as this one's refusal.
        CToolTip::HideTipImmediately();
        CorlinkSim_ClearCallLog();
        window->OnClose();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(CurrentSettingsRefusal().text, c.refusal);
        EXPECT_EQ(window->Form().m_pStackedWidget->currentIndex(), CNVRConfig::kRowGeneral);
        EXPECT_EQ(Writes(CORLINK_SET_DEVICECFG_V40), 0);
        EXPECT_STREQ(Stored().device.deviceName, "Central NVR");
    }
    std::unique_ptr<CNVRConfig> window = Open(user);
    Choose(*window, CNVRConfig::kRowGeneral);
    window->Form().m_plineEdit_DeviceName->setText(QStringLiteral("By Return"));
    // sendEvent delivers the key before it returns, so the stored name can be checked on the next
    // line without waiting.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &press);
    EXPECT_STREQ(Stored().device.deviceName, "By Return");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Shown before Escape is sent, since a window that was never shown could not prove that Escape
    // leaves it open.
    window->show();
    QCoreApplication::sendEvent(window.get(), &escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(NVRConfigTest, ARefusedReadLeavesItsPageDisabledAndOutOfEverySave)
{
    const int user = LogIn();
    // Set before the row is chosen, because the record is read when the row is first selected.
    ASSERT_TRUE(CorlinkSim_FailCommand("central", CORLINK_GET_EXCEPTIONCFG_V30, 23));
    std::unique_ptr<CNVRConfig> window = Open(user);
    Choose(*window, CNVRConfig::kRowException);
    Ui_NVRWndConfig& ui = window->Form();
    EXPECT_TRUE(window->State().unread[CNVRConfigState::kException]);
    EXPECT_FALSE(ui.m_pcomboBox_ExceptionType->isEnabled());
    EXPECT_TRUE(ui.m_pExceptionInfoLabel->text().contains("could not be read from the NVR"));
    // Even a record that differs is neither asked about nor written.
    window->State().exception.Edited().size = 1;
    CorlinkSim_ClearCallLog();
    EXPECT_FALSE(OpensAModal([&window] { window->OnClose(); }));
    EXPECT_EQ(Writes(CORLINK_SET_EXCEPTIONCFG_V30), 0);
}

TEST_F(NVRConfigTest, TheExceptionRowChangesOnlyItsTwoActionBitsOfEachType)
{
    CORLINK_EXCEPTION_V30 stored {};
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_EXCEPTIONCFG_V30, -1, &stored, sizeof stored));
    RecordView view = RecordView::Of(stored);
    // Each type takes 100 bytes after the 4-byte size, and its action bits come first, so type 2
    // sits at 4 + 200 = 204. Bit 2 is the audio warning and bit 4 the report to the centre; bit 8
    // has no box on this page and must survive the save.
    view.SetUInt(4 + 100 * 2, 4, 8 | 2);  // network broken: a linkage bit of its own and the warning
    // The simulator keeps a record under its read command, so that command is used for putting one
    // in as well.
    ASSERT_TRUE(CorlinkSim_SetConfig("central", CORLINK_GET_EXCEPTIONCFG_V30, -1, &stored, sizeof stored));
    const int user = LogIn();
    std::unique_ptr<CNVRConfig> window = Open(user);
    Choose(*window, CNVRConfig::kRowException);
    Ui_NVRWndConfig& ui = window->Form();
    EXPECT_EQ(ui.m_pcomboBox_ExceptionType->currentText(), "Network Broken");
    EXPECT_FALSE(ui.m_pExceptioncheckBox_Upcenter->isEnabled());
    EXPECT_TRUE(ui.m_pExceptioncheckBox_Audio->isChecked());
    ui.m_pExceptioncheckBox_Audio->setChecked(false);
    // Moving to another type must keep what was changed for the first. Both changes then go out in
    // a single write.
    ui.m_pcomboBox_ExceptionType->setCurrentIndex(1);
    EXPECT_TRUE(ui.m_pExceptioncheckBox_Upcenter->isEnabled());
    ui.m_pExceptioncheckBox_Upcenter->setChecked(true);
    CorlinkSim_ClearCallLog();
    EXPECT_EQ(Save(*window), "Save successful.");
    EXPECT_EQ(Writes(CORLINK_SET_EXCEPTIONCFG_V30), 1);
    CORLINK_EXCEPTION_V30 held {};
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_EXCEPTIONCFG_V30, -1, &held, sizeof held));
    EXPECT_EQ(RecordView::Of(held).UInt(4 + 100 * 2, 4), 8u);
    // The mask 6 covers the two bits the page owns, 2 and 4. Only the report to the centre was
    // ticked, so 4 is left.
    EXPECT_EQ(RecordView::Of(held).UInt(4 + 100 * 4, 4) & 6u, 4u);
}

TEST_F(NVRConfigTest, TheNetworkRowChecksItsFieldsInOrderAndWritesOnlyWhatChanged)
{
    const int user = LogIn();
    std::unique_ptr<CNVRConfig> window = Open(user);
    // The refusals below are checked by where the focus lies, so the window is shown.
    window->show();
    Choose(*window, CNVRConfig::kRowNetwork);
    Ui_NVRWndConfig& ui = window->Form();
    // Kept as it was before any edit, for comparing the shown fields now and the MAC bytes at the
    // end.
    const CORLINK_NETCFG_V30 stored = [] {
        CORLINK_NETCFG_V30 record {};
        EXPECT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_NETCFG_V30, -1, &record, sizeof record));
        return record;
    }();
    EXPECT_EQ(ui.m_plineEdit_IPAddress->text(), QString::fromLatin1(stored.address.ipv4));
    EXPECT_EQ(ui.m_plineEdit_DevicePort->text(), QString::number(stored.devicePort));
    EXPECT_FALSE(ui.m_pcomboBox_NICType->isEnabled());
    // Six bytes are shown with a colon between them, which makes five colons.
    EXPECT_EQ(ui.m_plineEdit_MAC->text().count(':'), 5);

    // Each refusal focuses its field on the Network page and sends nothing.
    const struct {
        QLineEdit* field;
        const char* typed;
        const char* message;
    } refusals[] = {
        { ui.m_plineEdit_IPAddress, "", "IP Address cannot be empty." },
        { ui.m_plineEdit_IPAddress, "1.2.3", "IP Address is not correct." },
        { ui.m_plineEdit_DevicePort, "", "Device Port range is 2000-65535." },
        { ui.m_plineEdit_DevicePort, "1999", "Device Port range is 2000-65535." },
        { ui.m_plineEdit_Mask, "255.0.255.0", "Subnet mask address is not correct." },
        { ui.m_plineEdit_Mask, "", "Subnet mask address cannot be empty." },
        { ui.m_plineEdit_Gateway, "", "Default gateway cannot be empty." },
        { ui.m_plineEdit_Gateway, "300.1.1.1", "Default Gateway is not correct." },
    };
    for (const auto& refusal : refusals) {
        const QString kept = refusal.field->text();
        refusal.field->setText(QString::fromLatin1(refusal.typed));
        // Leaving the page first shows that the refusal brings the user back to Network and does
        // not rely on its being open.
        Choose(*window, CNVRConfig::kRowGeneral);
        CToolTip::HideTipImmediately();
        CorlinkSim_ClearCallLog();
        window->ClickSaveBtn();
        const SettingsRefusal shown = CurrentSettingsRefusal();
        EXPECT_EQ(shown.text, refusal.message) << refusal.typed;
        EXPECT_EQ(window->focusWidget(), refusal.field) << refusal.typed;
        EXPECT_EQ(ui.m_pStackedWidget->currentIndex(), CNVRConfig::kRowNetwork);
        EXPECT_EQ(Writes(CORLINK_SET_NETCFG_V30), 0) << refusal.typed;
        // Put back, so that the next save can only stumble over the next field.
        refusal.field->setText(kept);
    }

    // A cancelled sub-dialog changes nothing; an NTP change alone writes
    // the NTP record alone.
    AnswerNextModal<CNTPSettings>([](CNTPSettings* dialog) { dialog->done(QDialog::Rejected); });
    ui.pNTPBtn->click();
    EXPECT_FALSE(window->State().ntp.Differs());
    AnswerNextModal<CNTPSettings>([](CNTPSettings* dialog) {
        // One unit is enough to make the NTP record differ, and only when the dialog is accepted
        // does it reach the window's state.
        dialog->m_NTPPara.interval += 1;
        dialog->done(QDialog::Accepted);
    });
    ui.pNTPBtn->click();
    CorlinkSim_ClearCallLog();
    EXPECT_EQ(Save(*window), "Save successful.");
    EXPECT_EQ(Writes(CORLINK_SET_NTPCFG), 1);
    EXPECT_EQ(Writes(CORLINK_SET_NETCFG_V30), 0);
    EXPECT_EQ(Writes(CORLINK_SET_DDNSCFG_V30), 0);

    // "0.0.0.0" passes as mask and gateway; a new port is written and asks
    // for a restart; an unknown DHCP state stays as the NVR keeps it.
    window->State().network.Edited().dhcp = 7;
    ui.m_plineEdit_Mask->setText(QStringLiteral("0.0.0.0"));
    ui.m_plineEdit_Gateway->setText(QStringLiteral("0.0.0.0"));
    // The port is the change that brings up the restart question, which is declined here.
    ui.m_plineEdit_DevicePort->setText(QStringLiteral("8001"));
    QString asked;
    AnswerNextModal<CWarningDlg>([&asked](CWarningDlg* box) {
        asked = box->findChild<QLabel*>("m_pInfoLabel")->text();
        box->done(QDialog::Rejected);
    });
    CorlinkSim_ClearCallLog();
    Save(*window);
    EXPECT_EQ(Writes(CORLINK_SET_NETCFG_V30), 1);
    EXPECT_TRUE(asked.contains("rebooting")) << asked.toStdString();
    CORLINK_NETCFG_V30 held {};
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_NETCFG_V30, -1, &held, sizeof held));
    EXPECT_EQ(held.devicePort, 8001);
    EXPECT_STREQ(held.mask.ipv4, "0.0.0.0");
    EXPECT_EQ(held.dhcp, 7);
    // The MAC went to the screen as text; its bytes in the record must be the same as before the
    // save.
    EXPECT_EQ(0, std::memcmp(held.mac, stored.mac, sizeof held.mac));
}

TEST_F(NVRConfigTest, TheUserRowListsTheNVRsAccountsAndAsksToRebootOnlyForANewAddress)
{
    // A level-1 login sees itself alone and may only change it.
    {
        const int viewer = LogIn("viewer", "View-Pass1");
        std::unique_ptr<CNVRConfig> window = Open(viewer);
        Choose(*window, CNVRConfig::kRowUser);
        Ui_NVRWndConfig& ui = window->Form();
        ASSERT_EQ(ui.m_pUserTreeView->GetRowCount(), 1);
        EXPECT_EQ(ui.m_pUserTreeView->GetText(0, 0), "viewer");
        EXPECT_FALSE(ui.m_pUserAddBtn->isEnabled());
        // The buttons follow the selected account, so a row has to be current before they are
        // checked.
        ui.m_pUserTreeView->setCurrentIndex(ui.m_pUserTreeView->SetIndex(0, 0));
        EXPECT_TRUE(ui.m_pUserModifyBtn->isEnabled());
        EXPECT_FALSE(ui.m_pUserRemoveBtn->isEnabled());
        NVRMgr()->Delete(m_nvr);
        m_nvrs->RemoveNVR(0);
    }
    // Level 255 reads Administrator in entry 0 and Guest elsewhere.
    CORLINK_USER_V30 list {};
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_USERCFG_V30, -1, &list, sizeof list));
    list.user[0].level = 255;
    list.user[1].level = 255;
    ASSERT_TRUE(CorlinkSim_SetConfig("central", CORLINK_GET_USERCFG_V30, -1, &list, sizeof list));
    const int user = LogIn();
    std::unique_ptr<CNVRConfig> window = Open(user);
    Choose(*window, CNVRConfig::kRowUser);
    Ui_NVRWndConfig& ui = window->Form();
    ASSERT_EQ(ui.m_pUserTreeView->GetRowCount(), 2);
    EXPECT_EQ(ui.m_pUserTreeView->GetText(0, 1), "Administrator");
    EXPECT_EQ(ui.m_pUserTreeView->GetText(1, 1), "Guest");

    // Nothing changed: nothing sent.
    CorlinkSim_ClearCallLog();
    EXPECT_EQ(Save(*window), "Save successful.");
    EXPECT_EQ(Writes(CORLINK_SET_USERCFG_V30), 0);

    // A password alone: written, no question.
    CNVRConfigState& state = window->State();
    // strncpy fills the rest of the 16 bytes with zeros, so nothing of a longer old password stays
    // behind the new one.
    strncpy(state.users.Edited().user[1].password, "Other-Pass2", 16);
    EXPECT_FALSE(OpensAModal([&] { Save(*window); }));
    EXPECT_EQ(Writes(CORLINK_SET_USERCFG_V30), 1);

    // A bound address changed: the reboot question.
    memcpy(state.users.Edited().user[1].ipv4, "10.0.0.7\0\0\0\0\0\0\0", 16);
    QString asked;
    AnswerNextModal<CWarningDlg>([&asked](CWarningDlg* box) {
        asked = box->findChild<QLabel*>("m_pInfoLabel")->text();
        box->done(QDialog::Rejected);
    });
    Save(*window);
    EXPECT_TRUE(asked.startsWith("Save successful. The parameters will take effect after rebooting device"))
        << asked.toStdString();
}

TEST_F(NVRConfigTest, TheUserRowRefusesAFullListAndAdministratorsAndReusesAFreedSlot)
{
    // admin and viewer as the NVR keeps them, boss an administrator, the
    // other slots in use.
    CORLINK_USER_V30 list {};
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_USERCFG_V30, -1, &list, sizeof list));
    ASSERT_STREQ(list.user[1].userName, "viewer");
    // The slots from 2 on start as copies of viewer with names of their own, such as "user05", so
    // they count as in use and are not administrators.
    for (int slot = 2; slot < CORLINK_MAX_USERNUM_V30; ++slot) {
        list.user[slot] = list.user[1];
        snprintf(list.user[slot].userName, sizeof list.user[slot].userName, "user%02d", slot);
    }
    strncpy(list.user[2].userName, "boss", sizeof list.user[2].userName);
    list.user[2].level = CRemoteUser::kLevelAdministrator;
    ASSERT_TRUE(CorlinkSim_SetConfig("central", CORLINK_GET_USERCFG_V30, -1, &list, sizeof list));
    const int user = LogIn();
    std::unique_ptr<CNVRConfig> window = Open(user);
    window->show();
    Choose(*window, CNVRConfig::kRowUser);
    Ui_NVRWndConfig& ui = window->Form();
    CTableView* table = ui.m_pUserTreeView;
    ASSERT_EQ(table->GetRowCount(), CORLINK_MAX_USERNUM_V30);
    // Removes the old toast, presses, and waits up to two seconds for a new one, so the text
    // returned belongs to this press.
    const auto toastOf = [](const std::function<void()>& press) {
        delete CInformationDlg::Instance();
        press();
        WaitForUi([] { return !Toast().isEmpty(); }, 2000);
        return Toast();
    };
    EXPECT_EQ(toastOf([&ui] { ui.m_pUserAddBtn->click(); }), "User number already achieved maximum.");
    // The logged-in admin cannot be removed at all, so the button is off. For boss, another
    // administrator, it is on, and the refusal comes only with the click.
    table->setCurrentIndex(table->SetIndex(0, 0));
    EXPECT_FALSE(ui.m_pUserRemoveBtn->isEnabled());
    table->setCurrentIndex(table->SetIndex(2, 0));
    ASSERT_TRUE(ui.m_pUserRemoveBtn->isEnabled());
    EXPECT_EQ(toastOf([&ui] { ui.m_pUserRemoveBtn->click(); }), "Can not delete administrator.");
    // The refused removal must leave the accounts exactly as they were read.
    EXPECT_FALSE(window->State().users.Differs());

    // viewer removed: its slot is emptied to the unbound address and the
    // next account takes it.
    table->setCurrentIndex(table->SetIndex(1, 0));
    Answer(QDialog::Accepted);
    ui.m_pUserRemoveBtn->click();
    EXPECT_EQ(table->GetRowCount(), CORLINK_MAX_USERNUM_V30 - 1);
    // A reference into the edited record and not a copy, taken at slot 1, where viewer was.
    const CORLINK_USER_INFO_V30& freed = window->State().users.Edited().user[1];
    EXPECT_EQ(freed.userName[0], 0);
    EXPECT_EQ(freed.password[0], 0);
    EXPECT_STREQ(freed.ipv4, "0.0.0.0");
    AnswerNextModal<CRemoteUser>([](CRemoteUser* dialog) {
        dialog->findChild<QLineEdit*>("m_pUserName")->setText("door");
        dialog->findChild<QLineEdit*>("m_pPassword")->setText("Door-Pass1");
        dialog->findChild<QLineEdit*>("m_pVerifyPassword")->setText("Door-Pass1");
        // Confirm closes the dialog only if it accepts the fields. Rejecting it otherwise keeps a
        // refused entry from leaving the test stuck in a modal dialog.
        dialog->Confirm();
        if (dialog->isVisible())
            dialog->reject();
    });
    ui.m_pUserAddBtn->click();
    // The new account fills slot 1 of the record but becomes the last row of the table, so after a
    // removal a row number can no longer be taken for a slot number.
    EXPECT_STREQ(window->State().users.Edited().user[1].userName, "door");
    EXPECT_EQ(table->GetText(CORLINK_MAX_USERNUM_V30 - 1, 0), "door");
    CorlinkSim_ClearCallLog();
    // Wrapped so that a reboot question, if one comes, does not block the test; whether it comes
    // is not checked here.
    OpensAModal([&] { Save(*window); });
    EXPECT_EQ(Writes(CORLINK_SET_USERCFG_V30), 1);
    CORLINK_USER_V30 held {};
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_USERCFG_V30, -1, &held, sizeof held));
    EXPECT_STREQ(held.user[1].userName, "door");
}


// The Channels and Schedule rows over the NVR's 16 IP channels and the
// lobby recorder's cameras in the group "Lobby".
class NVRChannelsTest : public NVRConfigTest {
protected:
    // A rights check put in by a test may refer to that test's locals, so it is taken out before
    // anything else is torn down.
    void TearDown() override
    {
        NVRRights::Replace({});
        NVRConfigTest::TearDown();
    }
    // Puts the lobby recorder's four cameras into a group and returns that group's streams, in the
    // order the tests index them.
    std::vector<HStream> LobbyCameras()
    {
        Filled("Lobby", ImportTest::Stored("Lobby", "127.0.0.31"), 4);
        return m_groups->GetStreams(0);
    }
    // Looks into the record the window is editing, so a value set through it is changed in the
    // window's state at once.
    static RecordView Entries(CNVRConfig& window) { return RecordView::Of(window.State().ipParameters.Edited()); }
    // The same layout as in the entries' own tests, with k counted from 0: byte 5 of entry 16 is
    // 19028 + 7936 + 5 = 26969.
    static size_t Entry(int k, size_t offset) { return 19028 + 496 * size_t(k) + offset; }
    static std::vector<QString> Items(const QListWidget* view)
    {
        std::vector<QString> texts;
        for (int row = 0; row < view->count(); ++row)
            texts.push_back(view->item(row)->text());
        return texts;
    }
    // "Add Channels" with the given rows ticked and confirmed; the rows it offered.
    static int AddTicked(CNVRConfig& window, std::vector<int> rows, QString* refusal = nullptr)
    {
        // Stays -1 if the dialog never opens, so that a missing dialog is not mistaken for one
        // that offers no cameras.
        int offered = -1;
        // The handler may write to these locals because the click below returns only after the
        // dialog has closed.
        AnswerNextModal<CNVRChannel>([rows, &offered, refusal](CNVRChannel* dialog) {
            auto* table = dialog->findChild<CTableView*>("m_ptableWidgetStream");
            offered = table->GetRowCount();
            for (int row : rows)
                table->SetCheckState(row, 0, true);
            dialog->Confirm();
            // A dialog still open after Confirm has refused the choice, and its toast gives the
            // reason; an empty text means that it was accepted.
            if (refusal)
                *refusal = dialog->isVisible() ? Toast() : QString();
            if (dialog->isVisible())
                dialog->reject();
        });
        window.Form().m_pDigitalAddBtn->click();
        return offered;
    }
    static Zelvio::CHandle<Zelvio::CNVR> MarkOf(const HStream& camera) { return camera->m_hChannel->GetNVR(); }
    // The NVR as one of 64 IP channels, its 16 cameras on the first: a
    // camera goes on none past the NVR's own count.
    static void RoomForMore(CNVRConfig& window)
    {
        // Byte 12 holds the number of IP channels. Left at 16, with 16 in use, there would be no
        // free entry to add to.
        Entries(window).SetUInt(12, 4, 64);
    }
};

TEST_F(NVRChannelsTest, ChannelsAreListedAddedDeletedAndSavedWithTheCamerasMarks)
{
    const int user = LogIn();
    ASSERT_GE(user, 0);
    const std::vector<HStream> cameras = LobbyCameras();
    ASSERT_EQ(cameras.size(), 4u);
    // A stream server on the third camera makes it go to the NVR as a relayed one, while the
    // others stay direct.
    cameras[2]->SetSMS(ListedServer("Relay", "127.0.0.20"));
    std::unique_ptr<CNVRConfig> window = Open(user);
    Ui_NVRWndConfig& ui = window->Form();
    // The Files row read first: its camera list follows the additions.
    Choose(*window, CNVRConfig::kRowFiles);
    // The number before the additions, so the check below only relies on three more rows.
    const int files = ui.m_pcomboBoxChannel->count();
    Choose(*window, CNVRConfig::kRowChannels);
    RoomForMore(*window);
    QListWidget* view = ui.m_pDigitalView;
    ASSERT_EQ(view->count(), 16);
    EXPECT_EQ(view->item(0)->text(), "IPC 01");
    EXPECT_EQ(view->item(15)->toolTip(), "IPC 16");
    EXPECT_EQ(view->item(15)->data(Qt::UserRole).toInt(), 15);

    // Two direct cameras share one device entry; the relayed one is mode 1.
    EXPECT_EQ(AddTicked(*window, { 0, 1, 2 }), 4);
    ASSERT_EQ(view->count(), 19);
    // A camera added here has no name from the NVR yet, so it shows "IPC" over its number and has
    // no tooltip, unlike the items that were read.
    EXPECT_EQ(view->item(16)->text(), "IPC\n17");
    EXPECT_EQ(view->item(18)->text(), "IPC\n19");
    EXPECT_TRUE(view->item(18)->toolTip().isEmpty());
    EXPECT_EQ(view->currentRow(), 18);
    ASSERT_EQ(ui.m_pcomboBoxChannel->count(), files + 3);
    EXPECT_EQ(ui.m_pcomboBoxChannel->itemText(files + 2), "IP Camera19");
    EXPECT_EQ(ui.m_pcomboBoxChannel->itemData(files + 2).toInt(), 18);
    const RecordView record = Entries(*window);
    // Both direct cameras name device 17, and only byte 6 tells their channels apart. The relayed
    // one is marked in the mode byte and keeps the stream server's address at byte 12.
    EXPECT_EQ(record.UInt(Entry(16, 5), 1), 17u);
    EXPECT_EQ(record.UInt(Entry(17, 5), 1), 17u);
    EXPECT_EQ(record.UInt(Entry(17, 6), 1), 2u);
    EXPECT_EQ(record.UInt(Entry(18, 0), 1), 1u);
    EXPECT_EQ(record.Text(Entry(18, 12), 16, RecordCodec::Ascii), "127.0.0.20");
    view->setCurrentRow(17);
    EXPECT_TRUE(ui.m_pIpcInfoLabel->text().startsWith("IPC\n18\nThe groups containing this camera are:\nGroup Name:Lobby"))
        << ui.m_pIpcInfoLabel->text().toStdString();
    view->setCurrentRow(0);
    EXPECT_EQ(ui.m_pIpcInfoLabel->text(), "IPC 01\nNo groups containing this camera are found.");
    // What the NVR has already is no longer offered.
    EXPECT_EQ(AddTicked(*window, {}), 1);

    // Saved: one write, the three marked, this NVR's other mark cleared.
    cameras[3]->m_hChannel->SetNVR(m_nvr);
    CorlinkSim_ClearCallLog();
    EXPECT_EQ(Save(*window), "Save successful.");
    EXPECT_EQ(Writes(CORLINK_SET_IPPARACFG_V40), 1);
    tagCORLINK_IPPARACFG_V40 held {};
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_IPPARACFG_V40, -1, &held, sizeof held));
    // data starts at byte 4 of the entry, so data[1] is the device ID at byte 5 that was checked
    // in the edited record above.
    EXPECT_EQ(held.streamMode[16].data[1], 17);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(MarkOf(cameras[size_t(i)]) == m_nvr) << i;
    EXPECT_TRUE(MarkOf(cameras[3]).Empty());

    // Unchanged: nothing written, the marks still brought up to date.
    cameras[3]->m_hChannel->SetNVR(m_nvr);
    CorlinkSim_ClearCallLog();
    EXPECT_EQ(Save(*window), "Save successful.");
    EXPECT_EQ(Writes(CORLINK_SET_IPPARACFG_V40), 0);
    EXPECT_TRUE(MarkOf(cameras[3]).Empty());

    // Deleting item 18 selects item 17; the shared device entry stays.
    view->setCurrentRow(17);
    Answer(1);
    ui.m_pDigitalRemBtn->click();
    EXPECT_EQ(view->count(), 18);
    EXPECT_EQ(view->currentRow(), 16);
    // Entry 17 has lost its device, while device 17, at 84 + 296 * 16, stays switched on for entry
    // 16, which still uses it.
    EXPECT_EQ(Entries(*window).UInt(19028 + 496 * 17 + 5, 1), 0u);
    EXPECT_EQ(Entries(*window).UInt(84 + 296 * 16, 1), 1u);

    // Refused: named, and the marks follow what the NVR still holds.
    ASSERT_TRUE(CorlinkSim_FailCommand("central", CORLINK_SET_IPPARACFG_V40, 23));
    Save(*window);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events.front(), "Central NVR Save failed! Error item:Channels ");
    // This camera was taken out of the edited list, but the refused write left it on the NVR, so
    // its mark stays.
    EXPECT_TRUE(MarkOf(cameras[1]) == m_nvr);
}

TEST_F(NVRChannelsTest, TheChoiceStopsAtTheMaximumAndOffersOnlyCamerasTheUserMayWatch)
{
    const int user = LogIn();
    ASSERT_GE(user, 0);
    LobbyCameras();
    std::unique_ptr<CNVRConfig> window = Open(user);
    Choose(*window, CNVRConfig::kRowChannels);
    RoomForMore(*window);
    RecordView record = Entries(*window);
    // Fills entries 16 to 62 and leaves just entry 63 free, one too few for the two cameras ticked
    // below.
    for (int k = 16; k < 63; ++k) {
        record.SetUInt(Entry(k, 5), 1, 1);
        record.SetUInt(Entry(k, 6), 1, uint32_t(k));
    }
    delete CInformationDlg::Instance();
    QString refusal;
    EXPECT_EQ(AddTicked(*window, { 0, 1 }, &refusal), 4);
    EXPECT_EQ(refusal, "Digital Channels number already achieved maximum.");
    // The filled entries were written past the page, so its list still has the sixteen it was read
    // with. Neither ticked camera was added, not even the one that would have fitted.
    EXPECT_EQ(window->Form().m_pDigitalView->count(), 16);
    EXPECT_EQ(record.UInt(Entry(63, 5), 1), 0u);

    std::vector<unsigned int> asked;
    // Grants a right only for the key that names no camera, so each real camera is turned down,
    // and notes which right was asked for.
    NVRRights::Replace([&asked](PermissionType type, unsigned int key) {
        asked.push_back(unsigned(type));
        return key == Zelvio::CUser::s_uNoneParam;
    });
    EXPECT_EQ(AddTicked(*window, {}), 0);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), unsigned(Zelvio::tagPermissionData::Preview));
}


TEST_F(NVRChannelsTest, EachChannelsWeekIsEditedCopiedAndSavedWhileInUse)
{
    const int user = LogIn();
    ASSERT_GE(user, 0);
    // Channel 6 unread: never written, though in use.
    ASSERT_TRUE(CorlinkSim_FailCommand("central", CORLINK_GET_RECORDCFG_V30, 23, 6));
    std::unique_ptr<CNVRConfig> window = Open(user);
    Ui_NVRWndConfig& ui = window->Form();
    CNVRConfigState& state = window->State();
    // Entries 3 and 4 left free: the list has gaps.
    for (int k : { 3, 4 })
        Entries(*window).SetUInt(Entry(k, 5), 1, 0);
    Choose(*window, CNVRConfig::kRowSchedule);
    CComboBox* channels = ui.m_pComboBoxChannel;
    // Sixteen less the two freed entries. The fourth item is therefore entry 5: the number in the
    // text and the item's data come from the entry, not from the position in the box.
    ASSERT_EQ(channels->count(), 14);
    EXPECT_EQ(channels->itemText(0), "IP Camera01");
    EXPECT_EQ(channels->itemText(3), "IP Camera06");
    EXPECT_EQ(channels->itemData(3).toInt(), 5);
    EXPECT_TRUE(ui.m_pComboBoxSchedule->isEnabled());
    EXPECT_EQ(ui.m_pComboBoxSchedule->count(), 1);

    // The editor's week replaces the day's segments and the all-day flags.
    RecordView::Of(state.schedules.Edited(0)).SetUInt(8, 2, 1);
    ScheduleWeek edited;
    // Only day 0 has a segment; its end at 23:59:59 must be stored as hour 24.
    edited[0] = { { QTime(1, 0), QTime(23, 59, 59), ScheduleTimeItem::Event } };
    AnswerNextModal<ScheduleWidget>([edited](ScheduleWidget* editor) {
        editor->SetRecordParameters(edited);
        editor->done(QDialog::Accepted);
    });
    // The signal is sent directly, in place of a click on the box, and returns once the armed
    // answer has closed the editor.
    emit ui.m_pComboBoxSchedule->ShowDialog();
    const RecordView first = RecordView::Of(state.schedules.Edited(0));
    EXPECT_EQ(first.UInt(8, 2), 0u);
    EXPECT_EQ(first.UInt(36, 1), 1u);
    EXPECT_EQ(first.UInt(38, 1), 24u);
    EXPECT_EQ(first.UInt(40, 1), 3u);

    // An IP device's editor takes 4 segments a day, another's 8.
    for (const auto& [type, limit] : { std::pair<uint16_t, int>(31, 4), std::pair<uint16_t, int>(202, 8) }) {
        state.device.Edited().deviceType = type;
        // Stays -1 if no editor opens, which matches neither limit.
        int shown = -1;
        AnswerNextModal<ScheduleWidget>([&shown](ScheduleWidget* editor) {
            shown = editor->GetScheduleFrame()->GetMaxItemNum();
            editor->reject();
        });
        emit ui.m_pComboBoxSchedule->ShowDialog();
        EXPECT_EQ(shown, limit) << type;
    }
    state.device.Edited().deviceType = 202;

    // The third listed camera's segments onto the fifth, its all-day flag kept.
    RecordView::Of(state.schedules.Edited(2)).SetUInt(36 + 64, 1, 7);
    RecordView::Of(state.schedules.Edited(2)).SetUInt(38 + 64, 1, 9);
    RecordView::Of(state.schedules.Edited(6)).SetUInt(8 + 8, 2, 1);
    // Items 0 to 4 stand for entries 0, 1, 2, 5 and 6, so the source at index 2 is entry 2 and the
    // fifth camera is entry 6.
    channels->setCurrentIndex(2);
    AnswerNextModal<NVRScheCopy>([](NVRScheCopy* dialog) {
        CTableView* table = dialog->Table();
        // The source is left out of the 14. The rows are then entries 0, 1, 5, 6 and so on, which
        // puts entry 6 in row 3.
        EXPECT_EQ(table->GetRowCount(), 13);
        EXPECT_EQ(table->GetUserDefineData(3, 0).toInt(), 6);
        table->SetCheckState(3, 0, true);
        dialog->Confirm();
    });
    ui.m_pbtnScheduleCopy->click();
    EXPECT_EQ(memcmp(state.schedules.Edited(6).segment, state.schedules.Edited(2).segment, sizeof(CORLINK_RECORD_V30::segment)), 0);
    EXPECT_EQ(RecordView::Of(state.schedules.Edited(6)).UInt(8 + 8, 2), 1u);

    // Saved: every read channel in use, recording on; one refusal is named
    // and the others still go.
    ASSERT_TRUE(CorlinkSim_FailCommand("central", CORLINK_SET_RECORDCFG_V30, 23, 2));
    CorlinkSim_ClearCallLog();
    Save(*window);
    // Fourteen are in use, less channel 6, which was never read. The refused write to channel 2 is
    // among the 13, since the save goes on after it.
    EXPECT_EQ(Writes(CORLINK_SET_RECORDCFG_V30), 13);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events.front(), "Central NVR Save failed! Error item:Schedule ");
    CORLINK_RECORD_V30 held {};
    // The NVR counts channels from 1, so channel 1 holds what was edited at index 0, and channel 7
    // below holds the copy made at index 6.
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_RECORDCFG_V30, 1, &held, sizeof held));
    // The four bytes at offset 4 switch recording on, which the save sets.
    EXPECT_EQ(RecordView::Of(held).UInt(4, 4), 1u);
    EXPECT_EQ(RecordView::Of(held).UInt(38, 1), 24u);
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_RECORDCFG_V30, 7, &held, sizeof held));
    EXPECT_EQ(RecordView::Of(held).UInt(36 + 64, 1), 7u);
}

TEST_F(NVRChannelsTest, WithoutTheScheduleRightNeitherTheEditorNorCopyingChangesAnything)
{
    const int user = LogIn();
    ASSERT_GE(user, 0);
    // Replaced before the window opens, so the page finds the right missing when the row is first
    // read.
    NVRRights::Replace([](PermissionType, unsigned int) { return false; });
    std::unique_ptr<CNVRConfig> window = Open(user);
    Ui_NVRWndConfig& ui = window->Form();
    Choose(*window, CNVRConfig::kRowSchedule);
    EXPECT_FALSE(ui.m_pComboBoxSchedule->isEnabled());
    EXPECT_FALSE(ui.m_pbtnScheduleCopy->isEnabled());
    // Sent by hand because disabled controls would swallow a click. The handlers have to check the
    // right themselves and open nothing.
    EXPECT_FALSE(OpensAModal([&ui] { emit ui.m_pComboBoxSchedule->ShowDialog(); }));
    EXPECT_FALSE(OpensAModal([&ui] { emit ui.m_pbtnScheduleCopy->clicked(); }));
    EXPECT_FALSE(window->State().schedules.Differs());
}

TEST_F(NVRConfigTest, TheHDDRowListsAtMostThirtyThreeDisksWithTheirTexts)
{
    const int user = LogIn();
    ASSERT_GE(user, 0);
    auto record = std::make_unique<CORLINK_HDCFG>();
    ASSERT_TRUE(CorlinkSim_GetConfig("central", CORLINK_GET_HDCFG, -1, record.get(), sizeof *record));
    ASSERT_EQ(record->diskCount, 4u);
    // One disk of each status seen and an unknown one, a NAS, a driver letter.
    record->disk[1].status = 6;
    record->disk[2].status = 9;
    record->disk[2].type = 2;
    record->disk[3].driveLetter = 'D';
    ASSERT_TRUE(CorlinkSim_SetConfig("central", CORLINK_GET_HDCFG, -1, record.get(), sizeof *record));
    {
        std::unique_ptr<CNVRConfig> window = Open(user);
        Choose(*window, CNVRConfig::kRowHDD);
        CTableView* table = window->Form().m_pHDDTreeView;
        ASSERT_EQ(table->GetRowCount(), 4);
        QStringList numbers, status, types;
        // Column 0 is the disk number counted from 1, 1 the drive letter, 2 and 3 the capacity and
        // the free space, 4 the status and 5 the type.
        for (int row = 0; row < 4; ++row) {
            numbers << table->GetText(row, 0);
            status << table->GetText(row, 4);
            types << table->GetText(row, 5);
        }
        EXPECT_EQ(numbers, QStringList({ "1", "2", "3", "4" }));
        EXPECT_EQ(status, QStringList({ "Normal Status", "Off Line", "", "Normal Status" }));
        EXPECT_EQ(types, QStringList({ "Local", "Local", "NAS", "Local" }));
        EXPECT_EQ(table->GetText(3, 1), "D");
        EXPECT_EQ(table->GetText(0, 2), QString::number(record->disk[0].capacity));
        EXPECT_EQ(table->GetText(0, 3), QString::number(record->disk[0].freeSpace));
    }
    // A count past the record's room lists its 33 entries.
    record->diskCount = 40;
    ASSERT_TRUE(CorlinkSim_SetConfig("central", CORLINK_GET_HDCFG, -1, record.get(), sizeof *record));
    std::unique_ptr<CNVRConfig> window = Open(user);
    Choose(*window, CNVRConfig::kRowHDD);
    EXPECT_EQ(window->Form().m_pHDDTreeView->GetRowCount(), 33);
}


TEST_F(NVRConfigTest, TheHDDRowFormatsTheTickedDisksOneAfterAnotherAndOffersAReboot)
{
    const int user = LogIn();
    ASSERT_GE(user, 0);
    CorlinkSim_JobStep silent;
    // A step that gives no answer to a poll, for the case where the NVR stays silent until the
    // page gives up on the disk.
    silent.silent = true;
    const struct {
        const char* name;
        std::vector<CorlinkSim_JobStep> script;
        uint32_t refusal;
        // How often the timer may fire. Two disks with two steps each need 4, two with one step
        // need 2, and a refused start needs none.
        int ticks;
        std::vector<int> calls;
        std::vector<QString> asked;
        std::vector<QString> events;
        QString labelAsked;  // the label while the reboot question is up
        int reboot = 0;  // the answer to it
    } cases[] = {
        { "done", { { 0, 50 }, { 1, 100 } }, 0, 4, { 0, 2 },
          { "Format HDD: All data on the selected disks will be erased. Are you sure you want to format selected HDD?",
            "Information: Format HDD successful, you need to reboot the NVR. Do you want to reboot it now?" },
          {}, "Format Completed" },
        { "both failing", { { 2, 10 } }, 0, 2, { 0, 2 },
          { "Format HDD: All data on the selected disks will be erased. Are you sure you want to format selected HDD?" },
          { "Central NVR Hard disk 1 Hard disk 3  HDD formatting failed!" }, "" },
        { "no right", { { 1, 100 } }, 13, 0, { 0 },
          { "Format HDD: All data on the selected disks will be erased. Are you sure you want to format selected HDD?" },
          { "Central NVR No privilege to format HDD." }, "" },
        { "silent", { silent }, 0, 2 * CNVRHDDPage::kSilentPolls, { 0, 2 },
          { "Format HDD: All data on the selected disks will be erased. Are you sure you want to format selected HDD?" },
          { "Central NVR Hard disk 1 Hard disk 3  HDD formatting failed!" }, "" },
        // Last: the reboot breaks the login.
        { "done and rebooted", { { 1, 100 } }, 0, 2, { 0, 2 },
          { "Format HDD: All data on the selected disks will be erased. Are you sure you want to format selected HDD?",
            "Information: Format HDD successful, you need to reboot the NVR. Do you want to reboot it now?" },
          {}, "Format Completed", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CorlinkSim_SetJobScript("central", CORLINK_SIM_JOB_FORMAT, c.script));
        // A refusal of 0 also clears the one that the case before has left.
        ASSERT_TRUE(CorlinkSim_FailCall("central", "CORLINK_FormatDisk", c.refusal));
        CNVRHDDPage* page = nullptr;
        NVRConfigPageList pages;
        // The window owns the page; the factory only keeps a plain pointer, which is good for as
        // long as the window lives and lets the test drive the timer.
        pages.push_back({ CNVRConfig::kRowHDD, [&page](const CNVRConfigPage::Context& context) {
                             auto made = std::make_unique<CNVRHDDPage>(context);
                             page = made.get();
                             return made;
                         } });
        std::unique_ptr<CNVRConfig> window = Open(user, std::move(pages));
        Choose(*window, CNVRConfig::kRowHDD);
        CTableView* table = window->Form().m_pHDDTreeView;
        table->SetCheckState(0, 0, true);
        table->SetCheckState(2, 0, true);
        CorlinkSim_ResetCallCounts();
        m_events.clear();
        // The first answer agrees to the formatting and the second is for the reboot question,
        // which comes up only when the disks were formatted.
        WarningAnswers answers({ 1, c.reboot });
        QString labelAsked;
        // Read while the box is open, because the label is empty again by the time the run is
        // checked.
        answers.watch = [&] { labelAsked = window->Form().m_pLabelFormatHDDNo->text(); };
        window->Form().m_pHDDFromatBtn->click();
        // While disks are being formatted the whole window is locked. In the refused case nothing
        // is running after the click, so there is nothing to lock.
        if (c.ticks > 0) {
            EXPECT_FALSE(window->isEnabled());
        }
        // The timer's step is called directly, so no time passes. The limit keeps a run that never
        // ends from hanging the test; the check after the loop then fails.
        for (int tick = 0; tick < c.ticks && page->FormatRun()->IsRunning(); ++tick)
            page->FormatRun()->FormatOnTimer();
        EXPECT_FALSE(page->FormatRun()->IsRunning());
        std::vector<int> calls;
        for (const CorlinkSim_Call& call : CorlinkSim_CallLog()) {
            // For this function the logged channel is the index of the disk, counted from 0.
            if (call.function == "CORLINK_FormatDisk")
                calls.push_back(call.channel);
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(answers.Take(), c.asked);
        EXPECT_EQ(labelAsked, c.labelAsked);
        EXPECT_EQ(m_events, c.events);
        EXPECT_TRUE(window->Form().m_pLabelFormatHDDNo->text().isEmpty());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(window->Form().m_pHDDFromatBtn->isEnabled());
        EXPECT_EQ(CorlinkSim_RebootCount("central"), c.reboot);
        // The jobs have to be closed however they ended, including those that failed or never
        // answered.
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
        if (c.reboot) {
            EXPECT_EQ(Toast(), "Reboot successful.");
            // Ends the reboot at the simulator, so that the NVR does not stay in it after the
            // case.
            ASSERT_TRUE(CorlinkSim_EndReboot("central"));
        }
    }
    ASSERT_TRUE(CorlinkSim_FailCall("central", "CORLINK_FormatDisk", 0));
}

}  // namespace
}  // namespace ZelvioTest
