// The bottom row's device-wide actions over the device stand-in: reboot,
// factory settings, and the configuration file out and back in.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "Dialog/CWarningDlg.h"
#include "UiTestSupport.h"
#include "Public/CComboBox.h"
#include "Public/CPathComboBox.h"
#include "ToolTip/CToolTip.h"
#include "Widget/CPushButton.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace ZelvioTest {
namespace {

// Each test starts with the window shown and a user logged in to the device "rec". Dialog answers
// are armed before the call that opens the dialog, because that call returns only once the modal
// dialog is closed. What the dialogs said is kept in m_asked and m_chooser and compared
// afterwards.
class DeviceConfigMaintenanceTest : public DeviceConfigTest {
protected:
    void SetUp() override
    {
        DeviceConfigTest::SetUp();
        m_user = LogIn("rec", "127.0.0.41");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use m_user and
        // m_window without checking them again.
        ASSERT_GE(m_user, 0);
        m_window = std::make_unique<CDeviceConfig>(m_user, nullptr, CountingPages(m_seen, { 1 }));
        ASSERT_TRUE(m_window->ShowDeviceInfo());
        m_window->show();
    }
    void TearDown() override
    {
        // The window is destroyed while the base fixture is still set up, the reverse of the order
        // in SetUp. If a test has already dropped the window, the pointer is null and reset does
        // nothing.
        m_window.reset();
        DeviceConfigTest::TearDown();
    }
    // The questions to come answered in turn, each text kept.
    void AnswerQuestions(std::vector<int> answers)
    {
        // The empty list ends the recursion. No answer is armed then, so the list must hold one
        // entry for each question expected.
        if (answers.empty())
            return;
        // The answers are captured by value because the handler runs after this call has returned.
        AnswerNextModal<CWarningDlg>([this, answers](CWarningDlg* box) {
            m_asked.push_back(box->findChild<QLabel*>("m_pInfoLabel")->text());
            // The rest is armed before done() closes this box, since the next question may open as
            // soon as this one returns. With { ok, cancel } the first box arms { cancel } and
            // returns ok; the second arms nothing more and returns cancel.
            AnswerQuestions(std::vector<int>(answers.begin() + 1, answers.end()));
            box->done(answers.front());
        });
    }
    // The next file dialog given the name, or cancelled for an empty one;
    // its caption kept.
    void ChooseFile(const QString& name)
    {
        // The name is captured by value, as the handler outlives this call.
        AnswerNextModal<QFileDialog>([this, name](QFileDialog* chooser) {
            m_chooser = chooser->windowTitle();
            if (name.isEmpty()) {
                chooser->reject();
                return;
            }
            chooser->selectFile(name);
            // accept() is a protected slot of QFileDialog, so it is called by name through the
            // meta-object. On the dialog's own thread that is a direct call.
            QMetaObject::invokeMethod(chooser, "accept");
        });
    }
    // Separates one step of a test from the next. It forgets texts, events and call counts, but a
    // failure or job script set on the device stays in force, so tests may set those before or
    // after calling it.
    void Clear()
    {
        m_asked.clear();
        m_events.clear();
        m_chooser.clear();
        // Hiding the toast makes ToastNow() return an empty string until a new one is shown, so an
        // earlier text cannot pass for a new one.
        if (CInformationDlg::Instance())
            CInformationDlg::Instance()->hide();
        CorlinkSim_ResetCallCounts();
    }
    static QString ToastNow()
    {
        // A toast that does not exist or is hidden counts as no toast, whatever text it last held.
        return CInformationDlg::Instance() && CInformationDlg::Instance()->isVisible() ? Toast() : QString();
    }
    static std::string DeviceName()
    {
        CORLINK_DEVICECFG_V40 record {};
        // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function
        // returning void. After a failed read the name comes back empty from the zeroed record.
        EXPECT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
        // A name may fill its field without a terminating zero, so the length is bounded by the
        // field size.
        return std::string(record.device.deviceName, strnlen(record.device.deviceName, sizeof record.device.deviceName));
    }
    static void Rename(const char* name)
    {
        CORLINK_DEVICECFG_V40 record {};
        // The whole record is read first and written back, so that only the name changes. A
        // failing ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
        // The old name is wiped first. Without this, a shorter new name would keep the tail of the
        // old one, because the copy below brings no terminator. The new name must fit the field.
        memset(record.device.deviceName, 0, sizeof record.device.deviceName);
        memcpy(record.device.deviceName, name, strlen(name));
        ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
    }
    static std::string FileBytes(const QString& path)
    {
        // Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A
        // file that cannot be opened gives an empty string.
        std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // A firmware file chosen on the Other page.
    QString ChooseFirmware(const TempDir& dir)
    {
        // The file name is appended directly, so Dir() has to end with a separator.
        const QString path = QString::fromStdString(dir.Dir()) + "firmware.dav";
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before its path is offered.
        std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << "firmware";
        ShowFirmwarePath(path);
        return path;
    }
    // Separate from ChooseFirmware so that a test can offer a path with no file behind it, such as
    // a blank or an overlong one.
    void ShowFirmwarePath(const QString& path)
    {
        CPathComboBox* chooser = m_window->Form().m_pcomboBox_Updatefile;
        // Emptying the list first leaves the given path as its only entry.
        chooser->clear();
        chooser->addItem(path);
    }
    // The controls an upgrade locks, by whether each is enabled.
    std::vector<bool> UpgradeLocks() const
    {
        const Ui_DeviceWndConfig& ui = m_window->Form();
        std::vector<bool> enabled;
        // The list type is spelled out because the widgets are of different classes and no common
        // type would be deduced. isEnabled() is also false when a parent is disabled, so locking a
        // whole group would show here too.
        for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pListWidget, ui.m_pDefaultBtn,
                 ui.m_pRebootBtn, ui.m_pSaveBtn, ui.m_pImportCfgBtn, ui.m_pExportCfgBtn, ui.m_ppushButton_Update,
                 ui.m_pcomboBox_bps, ui.m_pcomboBox_Databits, ui.m_pcomboBox_Stopbits, ui.m_pcomboBox_Parity,
                 ui.m_pcomboBox_FlowControl, ui.m_pcomboBox_Model })
            enabled.push_back(widget->isEnabled());
        return enabled;
    }
    // The 13 is the number of widgets listed in UpgradeLocks(). Vectors of different length never
    // compare equal, so the two must be changed together.
    static std::vector<bool> AllEnabled(bool enabled) { return std::vector<bool>(13, enabled); }

    int m_user = -1;
    // Declared before m_window and therefore destroyed after it.
    DeviceConfigPagesSeen m_seen;
    std::unique_ptr<CDeviceConfig> m_window;
    std::vector<QString> m_asked;
    QString m_chooser;
};

}  // namespace

TEST_F(DeviceConfigMaintenanceTest, RebootAndFactorySettingsAskThenReportByTheDevicesAnswer)
{
    struct Case {
        const char* what;
        bool reset;
        // One answer for each question the click should raise; the test compares the number of
        // questions asked with the size of this list.
        std::vector<int> answers;
        uint32_t rebootError;  // 0: the device takes it
        uint32_t resetError;
        uint64_t rebootCalls;
        const char* event;  // null: none
    };
    const int ok = QDialog::Accepted;
    const int cancel = QDialog::Rejected;
    // In "reset, reboot without the right", both questions are accepted, the restore succeeds, and
    // the reboot is refused with error 2. That makes one reboot call, the privilege text and a
    // restored name. Errors 2 and 13 both lead to that text for a reboot, while 7 gives the plain
    // failure, which ends in "." from the reboot button and in "!" after a reset.
    const Case cases[] = {
        { "reboot cancelled", false, { cancel }, 0, 0, 0, nullptr },
        { "reboot without the right", false, { ok }, 13, 0, 1, "rec No device reboot privilege." },
        { "reboot failed", false, { ok }, 7, 0, 1, "rec Reboot failed." },
        { "reset cancelled", true, { cancel }, 0, 0, 0, nullptr },
        { "reset without the right", true, { ok }, 0, 2, 0, "rec No privilege to resume factory settings." },
        { "reset failed", true, { ok }, 0, 7, 0, "rec Resume factory default failed!" },
        { "reset, no reboot", true, { ok, cancel }, 0, 0, 0, nullptr },
        { "reset, reboot without the right", true, { ok, ok }, 2, 0, 1, "rec No device reboot privilege." },
        { "reset, reboot failed", true, { ok, ok }, 7, 0, 1, "rec Reboot failed!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a name other than the default "Rec", so a restore that took place
        // can be told from one that did not.
        Rename("Renamed");
        Clear();
        // Both failures are set in each round, since a 0 is what lifts the error left by the
        // previous case.
        ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_RebootDVR", c.rebootError));
        ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_RestoreConfig", c.resetError));
        AnswerQuestions(c.answers);
        (c.reset ? m_window->Form().m_pDefaultBtn : m_window->Form().m_pRebootBtn)->click();
        EXPECT_EQ(m_asked.size(), c.answers.size());
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_RebootDVR"), c.rebootCalls);
        // The device refuses each reboot call made in this loop, so calls may be counted but no
        // reboot may be.
        EXPECT_EQ(CorlinkSim_RebootCount("rec"), 0);
        EXPECT_EQ(m_events, c.event ? std::vector<QString> { QString::fromUtf8(c.event) } : std::vector<QString> {});
        EXPECT_EQ(ToastNow(), c.event ? QString::fromUtf8(c.event) : QString());
        // The settings are restored as soon as the first question is accepted and the device
        // agrees. Cancelling or failing the reboot afterwards does not undo that.
        const bool restored = c.reset && c.answers[0] == ok && c.resetError == 0;
        EXPECT_EQ(DeviceName(), restored ? "Rec" : "Renamed");
    }

    // A reboot that succeeds: the toast, and the device goes off line.
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_RebootDVR", 0));
    Clear();
    AnswerQuestions({ QDialog::Accepted });
    m_window->Form().m_pRebootBtn->click();
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0], "Are you sure you want to reboot device?");
    EXPECT_EQ(ToastNow(), "Reboot successful.");
    // A success is only a toast, whereas the failures above appear both as a toast and as an
    // event.
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(CorlinkSim_RebootCount("rec"), 1);
}

TEST_F(DeviceConfigMaintenanceTest, ConfigFilesNeedTheRightAndTheirNamesAndComeBackWhole)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.Dir());

    // A cancelled dialog shows nothing and calls nothing.
    Clear();
    // An empty name makes the handler reject the dialog.
    ChooseFile(QString());
    m_window->Form().m_pExportCfgBtn->click();
    EXPECT_EQ(m_chooser, "Export Remote Config File");
    ChooseFile(QString());
    m_window->Form().m_pImportCfgBtn->click();
    EXPECT_EQ(m_chooser, "Import Remote Config File");
    EXPECT_EQ(ToastNow(), QString());
    EXPECT_TRUE(m_events.empty());
    // Counted since the Clear() above, so the sum covers the cancelled export and the cancelled
    // import together.
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_GetConfigFile") + CorlinkSim_CallCount("CORLINK_SetConfigFile"), 0u);

    // Names without ".bin" get it; one holding it anywhere stays.
    const struct {
        // The search for ".bin" is case-sensitive and not tied to the end of the name:
        // "backup.BIN" does not contain it and gets it appended, while "a.bin.old" does and is
        // left alone.
        const char* chosen;
        const char* written;
    } names[] = { { "backup.BIN", "backup.BIN.bin" }, { "a.bin.old", "a.bin.old" }, { "plain", "plain.bin" } };
    for (const auto& name : names) {
        Clear();
        ChooseFile(folder + name.chosen);
        m_window->Form().m_pExportCfgBtn->click();
        EXPECT_EQ(ToastNow(), "Export Remote config file successful!") << name.chosen;
        EXPECT_TRUE(QFile::exists(folder + name.written)) << name.chosen;
    }
    // This file was exported while the device was still called "Rec", which is what lets the
    // import at the end bring that name back.
    const QString good = folder + "plain.bin";
    const std::string bytes = FileBytes(good);
    EXPECT_EQ(bytes.find("Secret-1"), std::string::npos);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);

    // A target that cannot be replaced stops before the device is asked.
    ASSERT_TRUE(QDir(folder).mkdir("taken.bin"));
    Clear();
    // (chosen without the extension, so that the dialog takes the name)
    ChooseFile(folder + "taken");
    m_window->Form().m_pExportCfgBtn->click();
    EXPECT_EQ(m_events, std::vector<QString> { "rec Remove Remote config file failed!" });
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_GetConfigFile"), 0u);

    // A failed export keeps the old file and leaves nothing beside it.
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_GetConfigFile", 7));
    // From here the device's name differs from the one in plain.bin, so the imports below show by
    // the name whether they took effect.
    Rename("Renamed");
    Clear();
    ChooseFile(folder + "plain");
    m_window->Form().m_pExportCfgBtn->click();
    EXPECT_EQ(m_events, std::vector<QString> { "rec Export Remote config file failed!" });
    EXPECT_EQ(FileBytes(good), bytes);
    // Still the three exported files, so no partial file was left over. The directory "taken.bin"
    // is not counted, as QDir::Files lists files only.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_GetConfigFile", 0));

    // A damaged file is refused and changes nothing.
    std::string damaged = bytes;
    // Flips bits in one byte in the middle. The mask is not zero, so the byte is certain to
    // differ, whatever it was.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x21);
    std::ofstream(dir.Dir() + "damaged.bin", std::ios::binary) << damaged;
    Clear();
    ChooseFile(folder + "damaged.bin");
    m_window->Form().m_pImportCfgBtn->click();
    EXPECT_EQ(m_events, std::vector<QString> { "rec Import Remote config file failed!" });
    EXPECT_EQ(DeviceName(), "Renamed");

    // The good one brings the old name back and reboots this device type.
    Clear();
    ChooseFile(good);
    m_window->Form().m_pImportCfgBtn->click();
    EXPECT_EQ(ToastNow(), "Import Remote config file successful!The device is rebooting now!");
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(DeviceName(), "Rec");
    EXPECT_EQ(CorlinkSim_RebootCount("rec"), 1);
}

TEST_F(DeviceConfigMaintenanceTest, ConfigFilesWithoutTheRightOpenNoDialog)
{
    // The window was opened in SetUp under another user. Since the clicks below are refused, the
    // right is looked up for the current user at the click and not remembered from the opening.
    Zelvio::CUser* user = Users()->RegisterUser("op", "Op-Pass-1", Zelvio::tagUserData::Operator);
    ASSERT_NE(user, nullptr);
    user->DelAllPermises();
    ASSERT_TRUE(Users()->Login("op", "Op-Pass-1"));
    Clear();
    // A dialog would be closed and seen.
    bool dialog = false;
    // The timer fires only while an event loop runs. If no dialog opens, none does and the guard
    // stays silent; if one opens, its own loop lets the timer close it, so the test fails instead
    // of hanging.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&dialog] {
        if (QWidget* modal = QApplication::activeModalWidget())
            dialog = true, modal->close();
    });
    guard.start(50);
    m_window->Form().m_pExportCfgBtn->click();
    EXPECT_EQ(ToastNow(), "No Export Configuration File privilege.");
    m_window->Form().m_pImportCfgBtn->click();
    EXPECT_EQ(ToastNow(), "No Import Configuration File privilege.");
    EXPECT_FALSE(dialog);
    // A missing right is told by a toast alone and is not recorded as an event.
    EXPECT_TRUE(m_events.empty());
}

}  // namespace ZelvioTest

namespace ZelvioTest {

TEST_F(DeviceConfigMaintenanceTest, AnUpgradeLocksTheWindowFollowsItsProgressAndAsksToReboot)
{
    TempDir dir;
    ChooseFirmware(dir);
    // Each pair is a state and a progress value, and each tick takes the next one. State 2 keeps
    // the upgrade running and state 1 ends it with success.
    ASSERT_TRUE(CorlinkSim_SetJobScript("rec", CORLINK_SIM_JOB_UPGRADE, { { 2, 0 }, { 2, 15 }, { 2, 60 }, { 1, 60 } }));
    // Locked and unlocked whatever the state before.
    m_window->Form().m_pcomboBox_Parity->setEnabled(false);
    Clear();
    m_window->Form().m_ppushButton_Update->click();
    ASSERT_GE(m_window->UpgradeHandle(), 0) << m_events.size();
    ASSERT_NE(m_window->UpgradeTimer(), nullptr);
    EXPECT_TRUE(m_window->UpgradeTimer()->isActive());
    // The period is only checked here. The ticks below are made by calling UpdateOnTimer()
    // directly, so the test does not wait for real seconds.
    EXPECT_EQ(m_window->UpgradeTimer()->interval(), 1000);
    EXPECT_EQ(UpgradeLocks(), AllEnabled(false));
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 1);

    // The window stays while the upgrade runs.
    m_window->findChild<QPushButton*>("m_pCloseBtn")->click();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(ToastNow(), "Upgrading, please wait.");

    std::vector<int> bar;
    for (int tick = 0; tick < 3; ++tick) {
        m_window->UpdateOnTimer();
        bar.push_back(m_window->Form().m_pprogressBar_Update->value());
    }
    EXPECT_EQ(bar, std::vector<int>({ 0, 15, 60 }));
    EXPECT_EQ(UpgradeLocks(), AllEnabled(false));

    // Done: the question, with the timer stopped; Cancel reboots nothing.
    bool tickingWhileAsked = true;
    int barWhileAsked = -1;
    // The state is read inside the handler because it matters while the question is open.
    // Capturing the locals by reference works, as the handler runs within the UpdateOnTimer() call
    // below.
    AnswerNextModal<CWarningDlg>([&](CWarningDlg* box) {
        m_asked.push_back(box->findChild<QLabel*>("m_pInfoLabel")->text());
        tickingWhileAsked = m_window->UpgradeTimer()->isActive();
        barWhileAsked = m_window->Form().m_pprogressBar_Update->value();
        box->done(QDialog::Rejected);
    });
    m_window->UpdateOnTimer();
    EXPECT_EQ(m_asked, std::vector<QString> {
        "Upgrade is successful. This will take effect after rebooting device, reboot now?" });
    EXPECT_FALSE(tickingWhileAsked);
    // The bar is filled on success although the last scripted pair still says 60.
    EXPECT_EQ(barWhileAsked, 100);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_RebootDVR"), 0u);
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(UpgradeLocks(), AllEnabled(true));
    EXPECT_EQ(m_window->UpgradeHandle(), -1);
    EXPECT_FALSE(m_window->UpgradeTimer()->isActive());
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    // Exactly one close: the handle must be neither leaked nor closed twice.
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_CloseUpgradeHandle"), 1u);

    // Again, and OK reboots the device.
    ASSERT_TRUE(CorlinkSim_SetJobScript("rec", CORLINK_SIM_JOB_UPGRADE, { { 1, 100 } }));
    Clear();
    m_window->Form().m_ppushButton_Update->click();
    // Armed after the click this time, because the click only starts the upgrade and the question
    // comes with the tick below.
    AnswerQuestions({ QDialog::Accepted });
    m_window->UpdateOnTimer();
    EXPECT_EQ(ToastNow(), "Reboot successful.");
    EXPECT_EQ(CorlinkSim_RebootCount("rec"), 1);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

TEST_F(DeviceConfigMaintenanceTest, AnUpgradesEndIsReportedByItsState)
{
    TempDir dir;
    ChooseFirmware(dir);
    const struct {
        int state;
        const char* event;  // null: none
    } ends[] = {
        { 3, "rec Upgrade failed!" },
        { 4, "rec Receive data from the device failure or other unknown errors." },
        { 5, "rec Document language upgrade version does not match." },
        { -1, "rec Upgrade failed!" },
        { 0, nullptr },
        { 9, nullptr },
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.state);
        // The first tick sees the upgrade running at 30, the second sees the state under test with
        // progress 0.
        ASSERT_TRUE(CorlinkSim_SetJobScript("rec", CORLINK_SIM_JOB_UPGRADE, { { 2, 30 }, { end.state, 0 } }));
        Clear();
        m_window->Form().m_ppushButton_Update->click();
        m_window->UpdateOnTimer();
        m_window->UpdateOnTimer();
        // States 0 and 9 end the upgrade without a message, yet the controls are unlocked and the
        // job closed as for the others.
        EXPECT_EQ(m_events, end.event ? std::vector<QString> { end.event } : std::vector<QString> {});
        EXPECT_EQ(ToastNow(), end.event ? QString(end.event) : QString());
        // The bar keeps the last value of the running upgrade; the 0 that came with the end state
        // is not shown.
        EXPECT_EQ(m_window->Form().m_pprogressBar_Update->value(), 30);
        EXPECT_EQ(UpgradeLocks(), AllEnabled(true));
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    }
}

TEST_F(DeviceConfigMaintenanceTest, AnUpgradeThatCannotStartLocksNothing)
{
    // A value that a started upgrade would be likely to overwrite, so an untouched bar can be
    // recognised.
    const int progress = 42;
    m_window->Form().m_pprogressBar_Update->setValue(progress);
    TempDir dir;
    const QString firmware = ChooseFirmware(dir);
    const struct {
        const char* what;
        // Two blanks count as no path. The long one is a slash and 511 letters, 512 characters in
        // all, and is turned down for its length, without a file being needed.
        QString path;
        uint32_t refusal;
        const char* tip;  // at the chooser
        const char* toast;
        const char* event;  // how it starts
    } starts[] = {
        { "no path", "  ", 0, "Update file path cannot be empty.", nullptr, nullptr },
        { "a path too long", "/" + QString(511, 'f'), 0, nullptr, "The file path is too long.", nullptr },
        { "refused", firmware, 29, nullptr, nullptr, "rec Upgrade failed! Error code is 29." },
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        ShowFirmwarePath(start.path);
        // Only the last row sets an error; the 0 in the others means the device would accept the
        // call if it came.
        ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_Upgrade", start.refusal));
        Clear();
        CToolTip::HideTipImmediately();
        m_window->Form().m_ppushButton_Update->click();
        // An empty or overlong path is stopped in the window, so the device is called only for the
        // row that expects an event.
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Upgrade"), start.event ? 1u : 0u);
        if (start.tip) {
            EXPECT_EQ(CToolTip::text(), start.tip);
            EXPECT_EQ(m_window->focusWidget(), m_window->Form().m_pcomboBox_Updatefile);
        }
        if (start.toast) {
            EXPECT_EQ(ToastNow(), start.toast);
        }
        if (start.event) {
            ASSERT_EQ(m_events.size(), 1u);
            // Only the beginning is compared, which leaves room for text after the error code.
            EXPECT_TRUE(m_events[0].startsWith(start.event)) << m_events[0].toStdString();
        } else {
            EXPECT_TRUE(m_events.empty());
        }
        EXPECT_EQ(m_window->UpgradeHandle(), -1);
        EXPECT_EQ(UpgradeLocks(), AllEnabled(true));
        EXPECT_EQ(m_window->Form().m_pprogressBar_Update->value(), progress);
    }
}

TEST_F(DeviceConfigMaintenanceTest, AWindowGoneWhileAnUpgradeRunsClosesItsHandle)
{
    TempDir dir;
    ChooseFirmware(dir);
    m_window->Form().m_ppushButton_Update->click();
    ASSERT_EQ(CorlinkSim_OpenJobCount(), 1);
    // Destroying the window has to close the running job by itself, with no tick and no end state.
    // TearDown then finds a null pointer.
    m_window.reset();
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

}  // namespace ZelvioTest
