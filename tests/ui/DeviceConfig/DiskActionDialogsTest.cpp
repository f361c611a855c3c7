// The disk page's dialogs for draw-frame shares, external port usage and the
// device log backup: the shares kept at 100 as the user moves them, the
// ports' bytes, and a backup followed on the simulated recorder to its end.
#include "SettingsDialogHarness.h"

#include "DeviceConfig/Dialogs/CDeviceLogBackup.h"
#include "DeviceConfig/Dialogs/CHDDDrawFrame.h"
#include "DeviceConfig/Dialogs/ESATASASUsage.h"
#include "SimWorld.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include <memory>

namespace {

using namespace ZelvioTest;

// Tips are shared by the whole program, so one left open by a test is hidden before the next
// begins.
class DiskActionDialogsTest : public testing::Test {
protected:
    void TearDown() override { CToolTip::HideTipImmediately(); }
};

// ------------------------------------------------------------- draw frame

struct DrawFrameShares {
    int ordinary, drawFrame, picture;
    bool operator==(const DrawFrameShares& other) const
    {
        return ordinary == other.ordinary && drawFrame == other.drawFrame && picture == other.picture;
    }
};

std::ostream& operator<<(std::ostream& out, const DrawFrameShares& s)
{
    return out << s.ordinary << "/" << s.drawFrame << "/" << s.picture;
}

// Reads the values from the sliders and checks on the way that each spin box agrees, so a control
// that stopped following its partner fails here.
DrawFrameShares DrawFrameShownShares(QWidget& dialog)
{
    const auto value = [&](const char* slider, const char* box) {
        const int shown = dialog.findChild<QSlider*>(slider)->value();
        EXPECT_EQ(dialog.findChild<QSpinBox*>(box)->value(), shown) << slider;
        return shown;
    };
    return { value("m_pOrdinarySlider", "m_pOrdinaryspinBox"), value("m_pDrawFrameSlider", "m_pDrawFramespinBox"),
             value("m_pPictureSlider", "m_pPicturespinBox") };
}

TEST_F(DiskActionDialogsTest, TheDrawFrameSharesStayAtAHundredAsTheUserMovesThem)
{
    // The rows show where a difference goes. Raising the picture from 10 to 20 takes 10 from draw
    // frame. Lowering draw frame from 60 to 30 frees 30: the picture takes 20, up to its maximum
    // of 30, and ordinary the other 10. Raising draw frame to 80 takes 10 from each of the others,
    // leaving 20 and 0, their minimums.
    const struct {
        DrawFrameShares record;
        const char* control;  // moved by the user, null none
        int to;
        DrawFrameShares shown;
    } cases[] = {
        { { 30, 60, 10 }, nullptr, 0, { 30, 60, 10 } },
        { { 30, 60, 10 }, "m_pPictureSlider", 20, { 30, 50, 20 } },
        { { 30, 60, 10 }, "m_pDrawFrameSlider", 80, { 20, 80, 0 } },
        { { 30, 60, 10 }, "m_pDrawFrameSlider", 30, { 40, 30, 30 } },
        { { 20, 80, 0 }, "m_pDrawFrameSlider", 35, { 35, 35, 30 } },
        { { 30, 60, 10 }, "m_pOrdinarySlider", 40, { 40, 50, 10 } },
        { { 30, 60, 10 }, "m_pPicturespinBox", 0, { 30, 70, 0 } },
        { { 0, 0, 0 }, nullptr, 0, { 20, 30, 0 } },
        { { 30, 70, 10 }, nullptr, 0, { 30, 60, 10 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record << " " << (c.control ? c.control : "-") << " " << c.to);
        CHDDDrawFrame dialog(nullptr);
        // A recognisable pattern fills the fields that have no control, so that a stray write to
        // them shows up in the byte comparison at the end.
        auto record = PatternedRecord<tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG>();
        record.recordQuota = uint8_t(c.record.ordinary);
        record.drawFrameQuota = uint8_t(c.record.drawFrame);
        record.pictureQuota = uint8_t(c.record.picture);
        dialog.m_DrawFrameQuotaCfg = record;
        // Records that do not add up are handled on display: 30/70/10 makes 110, so draw frame
        // drops to 60. A record of zeros is raised to the minimums 20/30/0, which come to 50 and
        // stay so.
        dialog.ShowDrawFrameInfo();
        if (c.control) {
            // findChild matches type as well as name, so asking for a slider under a spin box's
            // name gives null and the spin box is moved instead. The table can thus name either
            // kind of control.
            if (auto* slider = dialog.findChild<QSlider*>(c.control))
                slider->setValue(c.to);
            else
                dialog.findChild<QSpinBox*>(c.control)->setValue(c.to);
        }
        EXPECT_EQ(DrawFrameShownShares(dialog), c.shown);
        EXPECT_TRUE(ConfirmSettings(dialog).accepted);
        const tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG& written = dialog.m_DrawFrameQuotaCfg;
        EXPECT_EQ((DrawFrameShares { written.recordQuota, written.drawFrameQuota, written.pictureQuota }), c.shown);
        // Bytes 4 to 6 are the three quotas; anything else that differs from the patterned record
        // fails.
        EXPECT_TRUE(ChangedOnlyWithin(record, written, { { 4, 6 } }));
    }
}

TEST_F(DiskActionDialogsTest, TheDrawFrameDialogHoldsItsRangesAndCancelKeepsTheRecord)
{
    CHDDDrawFrame dialog(nullptr);
    const struct {
        const char* slider;
        const char* box;
        int minimum, maximum;
    } ranges[] = { { "m_pOrdinarySlider", "m_pOrdinaryspinBox", 20, 40 },
                   { "m_pDrawFrameSlider", "m_pDrawFramespinBox", 30, 80 },
                   { "m_pPictureSlider", "m_pPicturespinBox", 0, 30 } };
    // Slider and spin box need the same limits, because either one can set the share. The minimums
    // add up to 50 and the maximums to 150, which leaves room to reach 100.
    for (const auto& r : ranges) {
        EXPECT_EQ(dialog.findChild<QSlider*>(r.slider)->minimum(), r.minimum);
        EXPECT_EQ(dialog.findChild<QSlider*>(r.slider)->maximum(), r.maximum);
        EXPECT_EQ(dialog.findChild<QSpinBox*>(r.box)->minimum(), r.minimum);
        EXPECT_EQ(dialog.findChild<QSpinBox*>(r.box)->maximum(), r.maximum);
    }
    tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG page {};
    page.recordQuota = 30, page.drawFrameQuota = 60, page.pictureQuota = 10;
    // The dialog is changed and then rejected. The page's own record must still hold 10 and not
    // 25, so the dialog's edits may not reach it while the user moves things.
    AnswerNextModal<CHDDDrawFrame>([](CHDDDrawFrame* shown) {
        shown->findChild<QSlider*>("m_pPictureSlider")->setValue(25);
        shown->reject();
    });
    EXPECT_FALSE(OpenSettingsDialog(dialog, "Draw Frame Settings", page, &CHDDDrawFrame::m_DrawFrameQuotaCfg,
                                    [](CHDDDrawFrame& d) { d.ShowDrawFrameInfo(); }));
    EXPECT_EQ(page.pictureQuota, 10);
    EXPECT_EQ(dialog.size(), QSize(384, 265));
}

// -------------------------------------------------------------- port usage

TEST_F(DiskActionDialogsTest, EachPortKeepsItsUsageAcrossComboMovesAndOnlyShownPortsAreRewritten)
{
    ESATASASUsage dialog(nullptr);
    auto* eSATA = dialog.findChild<QComboBox*>("m_pcomboBoxESATA");
    auto* miniSAS = dialog.findChild<QComboBox*>("m_pcomboBoxminiSAS");
    auto* record = dialog.findChild<QRadioButton*>("m_pradioButtonRecord");
    auto* backup = dialog.findChild<QRadioButton*>("m_pradioButtonBackup");
    ASSERT_EQ(eSATA->count(), 16);
    ASSERT_EQ(miniSAS->count(), 96);
    EXPECT_EQ(eSATA->itemText(0), "eSATA 01");
    EXPECT_EQ(miniSAS->itemText(95), "miniSAS 96");

    // Ports hold 2 (shown as recording) except miniSAS port 1 (backup).
    auto usage = PatternedRecord<tagCORLINK_ESATA_MINISAS_USAGE>(2);
    // The byte 0 means backup and 1 recording. Filling with 2 gives a value that shows as
    // recording but is not what the dialog writes, so an untouched port can be told from a
    // rewritten one.
    usage.miniSAS[0] = 0;
    dialog.m_ESATAminiSASUsage = usage;
    // The flags enable eSATA and leave miniSAS disabled, yet the miniSAS buttons are still filled:
    // port 1 holds 0 and shows backup.
    dialog.ShowESATAminiSASInfo(true, false);
    EXPECT_TRUE(eSATA->isEnabled());
    EXPECT_FALSE(miniSAS->isEnabled());
    EXPECT_FALSE(dialog.findChild<QRadioButton*>("m_pradioButtonMRecord")->isEnabled());
    EXPECT_TRUE(record->isChecked());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("m_pradioButtonMBackup")->isChecked());

    // Port 3 to backup, away to port 5 and back: still backup.
    eSATA->setCurrentIndex(2);
    EXPECT_TRUE(record->isChecked());
    backup->setChecked(true);
    // Changing the port stores the buttons for the port being left, then sets them from the one
    // being entered. Index 2 is port 3 and index 4 is port 5.
    eSATA->setCurrentIndex(4);
    EXPECT_TRUE(record->isChecked());
    eSATA->setCurrentIndex(2);
    EXPECT_TRUE(backup->isChecked());
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);

    const tagCORLINK_ESATA_MINISAS_USAGE& written = dialog.m_ESATAminiSASUsage;
    EXPECT_EQ(written.eSATA[0], 1);  // left by the first move
    EXPECT_EQ(written.eSATA[2], 0);
    // Port 5 was visited, so its 2 became 1 although its button was not touched; port 2 was not
    // shown and keeps its 2.
    EXPECT_EQ(written.eSATA[4], 1);
    EXPECT_EQ(written.eSATA[1], 2);
    EXPECT_EQ(written.miniSAS[0], 0);
    // The eSATA bytes begin at offset 4, so ports 1, 3 and 5 are bytes 4, 6 and 8.
    EXPECT_TRUE(ChangedOnlyWithin(usage, written, { { 4, 4 }, { 6, 6 }, { 8, 8 } }));
    EXPECT_EQ(memcmp(written.reserved, usage.reserved, sizeof usage.reserved), 0);
    EXPECT_EQ(written.size, usage.size);
}

// -------------------------------------------------------------- log backup

const char* kLogBackupWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="188" profile="dvr" serial="ZV-LB-DVR" address="127.0.0.2" port="8000" password="Secret-1"
          analog="4" disks="2">
    <backupDisk name="USB1" free="2048"/><backupDisk name="eSATA1" free="10"/>
  </device>
</world>)";

// Runs the backup dialog against a simulated recorder with two backup disks. Tests create their
// dialog through Open, and the lookups below search the current one.
class LogBackupDialogTest : public DiskActionDialogsTest {
protected:
    void SetUp() override
    {
        m_world = std::make_unique<SimWorld>(kLogBackupWorld, false);
        CORLINK_DEVICEINFO_V30 info {};
        m_user = CORLINK_Login_V30("127.0.0.2", 8000, "admin", "Secret-1", &info);
        ASSERT_GE(m_user, 0);
        m_param.hardDisk[0] = 1;
        m_param.hardDisk[1] = 2;
        m_param.hardDiskCount = 2;
    }
    void TearDown() override
    {
        // The dialog goes first, since closing one with a backup running still has to end the job
        // on the recorder. The base TearDown is called by hand because overriding replaces it.
        m_dialog.reset();
        m_world.reset();
        DiskActionDialogsTest::TearDown();
    }
    // A dialog over the recorder, its disks listed and, given one, chosen.
    CDeviceLogBackup& Open(int disk = -1)
    {
        m_dialog = std::make_unique<CDeviceLogBackup>(nullptr);
        m_dialog->SetBackupLogInfo(m_user, m_param);
        m_dialog->ShowBackup();
        // Entry 0 is the prompt, so disk 0 is entry 1. The default of -1 leaves the prompt
        // selected.
        if (disk >= 0)
            Combo()->setCurrentIndex(disk + 1);
        return *m_dialog;
    }
    // Looked up at each use, because Open replaces the dialog and a stored pointer would be left
    // dangling.
    QComboBox* Combo() const { return m_dialog->findChild<QComboBox*>("m_pcomboBoxDisk"); }
    QStringList Listed() const
    {
        QStringList texts;
        for (int i = 0; i < Combo()->count(); ++i)
            texts << Combo()->itemText(i);
        return texts;
    }
    QPushButton* Button(const char* name) const { return m_dialog->findChild<QPushButton*>(name); }
    QLabel* FreeSpace() const { return m_dialog->findChild<QLabel*>("m_plabelFreeSpace"); }
    int Bar() const { return m_dialog->findChild<QProgressBar*>("m_pprogressBarBackup")->value(); }

    std::unique_ptr<SimWorld> m_world;
    int m_user = -1;
    CORLINK_BACKUP_LOG_PARAM m_param {};
    std::unique_ptr<CDeviceLogBackup> m_dialog;
};

TEST_F(LogBackupDialogTest, TheRecordersBackupDisksAreListedWithTheChosenOnesFreeSpace)
{
    Open();
    EXPECT_EQ(Listed(), QStringList({ "Select backup device", "USB1", "eSATA1" }));
    EXPECT_FALSE(FreeSpace()->isVisibleTo(m_dialog.get()));
    Combo()->setCurrentIndex(1);
    EXPECT_EQ(FreeSpace()->text(), "Free Space(MB):2048MB");
    EXPECT_TRUE(FreeSpace()->isVisibleTo(m_dialog.get()));
    Combo()->setCurrentIndex(0);
    EXPECT_FALSE(FreeSpace()->isVisibleTo(m_dialog.get()));

    // A count above the list's room reads as 256; a refused or empty list
    // leaves only the prompt.
    std::vector<CorlinkSim_BackupDisk> many(256, { "D", 1 });
    // The recorder claims 300 disks but supplies 256, so the list has 256 entries and the prompt,
    // 257 in all.
    ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", many, 300));
    Open();
    EXPECT_EQ(Combo()->count(), 257);
    const struct {
        const char* name;
        uint32_t refusal;
        std::vector<CorlinkSim_BackupDisk> disks;
    } unread[] = { { "refused", 23, { { "USB1", 1 } } }, { "none", 0, {} } };
    for (const auto& u : unread) {
        SCOPED_TRACE(u.name);
        ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", u.disks));
        // A refusal of 0 lets the call through, so the second row tests an empty list and not an
        // error.
        ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_GetDiskList", u.refusal));
        WarningAnswers answers;
        Open();
        EXPECT_EQ(answers.Take(), std::vector<QString>({ "Error: Failed to get available backup disk information!" }));
        EXPECT_EQ(Listed(), QStringList({ "Select backup device" }));
        Button("m_ppushButtonStart")->click();
        EXPECT_EQ(answers.Take(), std::vector<QString>({ "Information: Please select backup device." }));
    }
}

TEST_F(LogBackupDialogTest, AStartTheRecorderRefusesIsToldByItsErrorAndLeavesTheDialogIdle)
{
    const struct {
        // Three error numbers have their own text; 23 stands for one that falls to the general
        // message.
        uint32_t error;
        const char* told;
    } cases[] = {
        { 510, "Information: Device do not have log" },
        { 506, "Warning: Backup device not exist" },
        { 503, "Warning: No enough space, operation cannot continue." },
        { 23, "Error: Failed to backup files!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Open(0);
        ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_Backup", c.error));
        WarningAnswers answers;
        Button("m_ppushButtonStart")->click();
        EXPECT_EQ(answers.Take(), std::vector<QString>({ c.told }));
        EXPECT_EQ(m_dialog->Handle(), -1);
        EXPECT_TRUE(Button("m_ppushButtonStart")->isEnabled());
        EXPECT_TRUE(Combo()->isEnabled());
        EXPECT_EQ(Combo()->currentIndex(), 1);
    }
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

TEST_F(LogBackupDialogTest, ABackupIsFollowedToItsEndByTheStatesTheRecorderReports)
{
    const struct {
        // States such as 30 and 40 are shown as a percentage, and 100 ends the backup with
        // success. 101, 400 and 500 end it with an error. 250 and 401 do neither: the bar stays at
        // 30 and the backup goes on.
        std::vector<CorlinkSim_JobStep> script;
        std::vector<int> bar;  // after each poll
        std::vector<QString> told;
        bool running;
    } cases[] = {
        { { { 40, 0 }, { 100, 0 } }, { 40, 0 }, { "Information: Backup is complete." }, false },
        { { { 101, 0 } }, { 0 }, { "Error: File backup abnormal!" }, false },
        { { { 400, 0 } }, { 0 }, { "Error: File backup abnormal!" }, false },
        { { { 500, 0 } }, { 0 }, { "Error: File backup abnormal!" }, false },
        { { { 30, 0 }, { 250, 0 }, { 401, 0 } }, { 30, 30, 30 }, {}, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.front().state);
        ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_BACKUP, c.script));
        Open(0);
        WarningAnswers answers;
        Button("m_ppushButtonStart")->click();
        ASSERT_GE(m_dialog->Handle(), 0);
        ASSERT_TRUE(m_dialog->Timer() && m_dialog->Timer()->isActive());
        EXPECT_EQ(m_dialog->Timer()->interval(), 1000);
        EXPECT_FALSE(Button("m_ppushButtonStart")->isEnabled());
        EXPECT_FALSE(Combo()->isEnabled());
        std::vector<int> bar;
        for (size_t poll = 0; poll < c.bar.size(); ++poll) {
            // Polled by hand, so the test does not wait for the one-second timer. The bar is read
            // after each poll because it falls back to 0 at the end.
            m_dialog->OnBackupOnTimer();
            bar.push_back(Bar());
        }
        EXPECT_EQ(bar, c.bar);
        EXPECT_EQ(answers.Take(), c.told);
        EXPECT_EQ(m_dialog->IsRunning(), c.running);
        EXPECT_EQ(Button("m_ppushButtonStart")->isEnabled(), !c.running);
        EXPECT_EQ(CorlinkSim_OpenJobCount(), c.running ? 1 : 0);
        // In the last case the backup is still running here, and destroying the dialog must close
        // its job.
        m_dialog.reset();
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    }
}

TEST_F(LogBackupDialogTest, AFullLengthNameIsSentWholeWithThePagesDisks)
{
    // 32 characters fill the name field and leave no room for a terminating zero. The check below
    // therefore builds its string from the field's size, as reading up to a zero would run past
    // the field.
    const std::string full(32, 'L');
    ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", { { "USB1", 5 }, { full, 900 } }));
    Open(1);
    EXPECT_EQ(Combo()->currentText(), QString::fromStdString(full));
    Button("m_ppushButtonStart")->click();
    ASSERT_GE(m_dialog->Handle(), 0);
    const std::vector<CorlinkSim_BackupRequest> requests = CorlinkSim_BackupRequests("dvr");
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].record.size(), sizeof(CORLINK_BACKUP_LOG_PARAM));
    CORLINK_BACKUP_LOG_PARAM sent;
    memcpy(&sent, requests[0].record.data(), sizeof sent);
    EXPECT_EQ(std::string(sent.diskName, sizeof sent.diskName), full);
    EXPECT_EQ(sent.hardDiskCount, 2);
    EXPECT_EQ(sent.hardDisk[1], 2);
    EXPECT_EQ(requests[0].command, uint32_t(CORLINK_BACKUP_LOG));
}

TEST_F(LogBackupDialogTest, StopCancelConfirmAndTheCloseButtonWhileABackupRuns)
{
    // The script holds 50 and no finishing state, so ending the backup is left to the buttons.
    ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_BACKUP, { { 50, 0 } }));
    // Stop while idle does nothing; Stop while running ends it quietly.
    Open(0);
    WarningAnswers answers;
    Button("m_ppushButtonStop")->click();
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_StopBackup"), 0u);
    Button("m_ppushButtonStart")->click();
    const int32_t first = m_dialog->Handle();
    // A second click on Start must not begin a second job: the handle and the job count stay as
    // they were.
    Button("m_ppushButtonStart")->click();
    EXPECT_EQ(m_dialog->Handle(), first);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 1);
    m_dialog->OnBackupOnTimer();
    EXPECT_EQ(Bar(), 50);
    Button("m_ppushButtonStop")->click();
    EXPECT_FALSE(m_dialog->IsRunning());
    EXPECT_EQ(Bar(), 0);
    EXPECT_FALSE(m_dialog->Timer()->isActive());
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    EXPECT_TRUE(answers.Take().empty());

    // The title-bar close does nothing while running; Cancel and Confirm stop
    // the backup before the dialog goes.
    for (const char* leave : { "m_pCancelBtn", "m_pConfirmBtn" }) {
        SCOPED_TRACE(leave);
        Open(0);
        ShowSettingsDialog(*m_dialog);
        Button("m_ppushButtonStart")->click();
        ASSERT_GE(m_dialog->Handle(), 0);
        Button("m_pCloseBtn")->click();
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 1);
        Button(leave)->click();
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_EQ(m_dialog->Handle(), -1);
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    }
    Open(0);
    ShowSettingsDialog(*m_dialog);
    Button("m_pCloseBtn")->click();
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(LogBackupDialogTest, ADiskGoneBeforeTheStartRebuildsTheList)
{
    // Gone, or another disk moved up into its place.
    const std::vector<CorlinkSim_BackupDisk> lists[] = { { { "USB1", 2048 } },
                                                         { { "USB1", 2048 }, { "USB3", 10 } } };
    for (const auto& disks : lists) {
        SCOPED_TRACE(disks.size());
        ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", { { "USB1", 2048 }, { "eSATA1", 10 } }));
        Open(1);
        // The list changes behind the open dialog. In the second case entry 2 exists again but is
        // USB3, so the start has to compare the disk itself and not just its place.
        ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", disks));
        WarningAnswers answers;
        Button("m_ppushButtonStart")->click();
        // The backup call is not made; the user is put back at the prompt without a message and
        // has to choose again.
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Backup"), 0u);
        QStringList expected({ "Select backup device" });
        for (const auto& disk : disks)
            expected << QString::fromStdString(disk.name);
        EXPECT_EQ(Listed(), expected);
        EXPECT_EQ(Combo()->currentIndex(), 0);
        EXPECT_TRUE(answers.Take().empty());
    }
}

}  // namespace
