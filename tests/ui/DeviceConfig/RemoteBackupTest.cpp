// The Files page's copies of what it found: ticked record files and pictures
// backed up onto a disk of the device stand-in, with progress, stop and
// refusals, and ticked pictures exported into dated folders of the computer.
#include "DeviceConfig/RemoteSearchFixture.h"

#include "DeviceConfig/Pages/CDeviceFilesPage.h"
#include "DeviceConfig/SettingsDialogHarness.h"
#include "Dialog/CWarningDlg.h"
#include "Playback/Private/StorageStream.h"
#include "Public/CPathComboBox.h"
#include "Public/CSizeLimits.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "Public/TimeString.h"
#include "RemoteFiles/CExportPicThread.h"
#include "RemoteFiles/CExportPicture.h"
#include "RemoteFiles/CRemoteBackup.h"
#include "RemoteFiles/RemoteFileSearchThread.h"
#include "RemoteFiles/RemoteSnapshotSearchThread.h"
#include "UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

namespace ZelvioTest {
namespace {

namespace fs = std::filesystem;
using Log = Zelvio::tagOperationLog;

// Drives the Files page's copy features against a simulated device and checks what the device
// received, what the dialogs show and which files end up on disk. A fixture opens the page, fills
// its tables with record or picture rows and works the modal backup dialog from a timer. Backup
// progress advances only when a test calls BackupOnTimer, while an export runs on a worker thread
// and is awaited through its toast or finish signal. Plain tests without a device cover size
// texts, the dialog's look and path building. The last test joins search, backup and export in one
// run.
std::string BackupWorld()
{
    // Later checks depend on these values: USB1's 2048 MB is the boundary of the free space
    // question, and the combo box shows the disks in the order given here. The recordings lie
    // between Today(1) and Today(3), apart from the pictures, which start at Today(5).
    const std::string start = std::to_string(Today(1));
    const std::string end = std::to_string(Today(3));
    return R"(<world domain="zelvio.sim">
  <device id="dvr" name="Lobby" type="186" profile="dvr" serial="ZV-B-DVR" address="127.0.0.95" port="8000"
          password="Secret-1" analog="2" firstChannel="1">
    <recordings channels="1" length="600" start=")" + start + R"(" end=")" + end + R"("/>
    <backupDisk name="USB1" free="2048"/>
    <backupDisk name="eSATA1" free="476837"/>
  </device>
</world>)";
}

// Base for the tests that need a device. A test calls Open first, because the helpers reach the
// page, its tables and the device user through what that sets up. The simulator's request list
// grows through a test, so checks compare against an earlier count or a known index.
class RemoteBackupTest : public RemoteSearchPageTest<CDeviceFilesPage, CDeviceConfig::kRowFiles> {
protected:
    const char* World() const override
    {
        // The string is static because the caller gets only a pointer into it, which has to stay
        // valid after this method returns.
        static const std::string world = BackupWorld();
        return world.c_str();
    }
    void TearDown() override
    {
        // One test lowers a size limit through a static setter, which would otherwise carry over
        // into the next test. Tear-down also runs when an ASSERT has ended a test early.
        Zelvio::CSizeLimits::Restore();
        RemoteSearchPageTest::TearDown();
    }

    CDeviceFilesPage& Open() { return OpenOn("dvr", "127.0.0.95"); }
    int User() { return m_users["dvr"]; }
    CTableView* Files() { return Ui().m_pFileTableView; }
    CTableView* Pictures() { return Ui().m_pSnapshotFileList; }

    // Builds the same record each time for the same number, so a test can rebuild what it expects
    // the device to receive. File(3, n) is named ch01_00000003, has 3 as the fifth part of its
    // start time and D as its card number.
    static CORLINK_FINDDATA_V30 File(int i, uint32_t bytes)
    {
        CORLINK_FINDDATA_V30 file;
        // Clears the padding and the unused tails of the character arrays too, since whole
        // requests holding these records are later compared byte by byte.
        memset(&file, 0, sizeof file);
        snprintf(file.fileName, sizeof file.fileName, "ch01_%08d", i);
        file.fileSize = bytes;
        file.startTime = { 2026, 12, 19, 1, uint32_t(i % 60), 0 };
        file.cardNumber[0] = char('A' + i % 26);
        return file;
    }
    // Rows of record files as a search gives them, the first ticked ones.
    void AddFiles(int count, uint32_t bytes, int ticked)
    {
        QList<CTreeViewItem*> rows;
        for (int i = 0; i < count; ++i)
            rows << RemoteFileSearchThread::MakeRow(File(i, bytes), i + 1, true);
        // Ticks are set by row index in the table, so the rows have to be in it first.
        Files()->AddTopLevelItems(rows);
        for (int row = 0; row < ticked; ++row)
            Files()->SetCheckState(row, 0, true);
    }
    // Pictures the device keeps on camera 02 and rows for them, the first
    // ticked ones; the snapshot view is shown.
    void AddPictures(int count, uint32_t bytes, int ticked, int refused = -1)
    {
        QList<CTreeViewItem*> rows;
        for (int i = 0; i < count; ++i) {
            CorlinkSim_Picture kept;
            kept.channel = 2;
            kept.name = "PIC" + std::to_string(100 + i);
            // Times lie one second apart, so the picture with index 2 can be recognised by its
            // seconds in the request sent to the device.
            kept.time = Today(5) + i;
            kept.size = bytes;
            kept.cardNumber = "CARD" + std::to_string(i);
            // The default of -1 matches no index, so nothing is refused unless a test names a
            // picture.
            kept.fetchRefused = i == refused;
            // An ASSERT in a helper leaves only the helper. The calling test continues, with the
            // failure recorded.
            ASSERT_TRUE(CorlinkSim_AddPicture("dvr", kept));
            // Rows are built from a raw pointer to the picture. Holding each one through a
            // unique_ptr keeps its address fixed while the vector grows.
            m_pictures.push_back(
                std::make_unique<Zelvio::CPictureFile>(kept.name, long(kept.time), bytes, 1, kept.cardNumber));
            rows << RemoteSnapshotSearchThread::MakeRow(m_pictures.back().get(), i + 1);
        }
        // Switching the view makes a following press of Backup act on pictures instead of record
        // files.
        m_page->OnSnapshotFileRadioClick();
        Pictures()->AddTopLevelItems(rows);
        for (int row = 0; row < ticked; ++row)
            Pictures()->SetCheckState(row, 0, true);
    }

    // Finds a widget by its object name, so renaming one in a dialog shows up here at run time and
    // not when compiling. It uses EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    template <class W> static W* Child(QWidget* dialog, const char* name)
    {
        W* child = dialog->findChild<W*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QComboBox* Disks(QWidget* d) { return Child<QComboBox>(d, "m_pcomboBoxDisk"); }
    static QString Required(QWidget* d) { return Child<QLabel>(d, "m_plabelRequireSpace")->text(); }
    static QLabel* FreeLabel(QWidget* d) { return Child<QLabel>(d, "m_plabelFreeSpace"); }
    static int Bar(QWidget* d) { return Child<QProgressBar>(d, "m_pprogressBar_Backup")->value(); }
    static void Press(QWidget* d, const char* button) { Child<QPushButton>(d, button)->click(); }
    // True only when all four controls are enabled, so a false result means that at least one of
    // them is disabled.
    static bool StartControlsEnabled(QWidget* d)
    {
        return Child<QWidget>(d, "m_pStartBtn")->isEnabled() && Child<QWidget>(d, "m_pGetInfoBtn")->isEnabled()
            && Disks(d)->isEnabled() && Child<QWidget>(d, "m_pcheckBoxPlayer")->isEnabled();
    }
    static void Choose(QWidget* d, const QString& disk)
    {
        // Entry 0 is the prompt and findText gives -1 for an unknown name, so only an index above
        // 0 is a real disk.
        const int index = Disks(d)->findText(disk);
        ASSERT_GT(index, 0) << disk.toStdString();
        Disks(d)->setCurrentIndex(index);
    }

    // Presses Backup on the page; the dialog, when one opens, is handed to
    // action and then confirmed or cancelled. Whether one opened.
    bool Backup(const std::function<void(CRemoteBackup&)>& action, bool confirm = false)
    {
        // Only for the press: a dialog that never opens leaves no answer behind.
        bool opened = false;
        // BackupFile does not return while its modal dialog is open, so the dialog has to be
        // worked from inside its event loop. The timer does this, and being local it ends with
        // this call, along with the references its lambda holds.
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            // Ticks that find no backup dialog do nothing, which covers the time before it opens
            // and the case where the page refuses with a toast.
            if (auto* dialog = qobject_cast<CRemoteBackup*>(QApplication::activeModalWidget())) {
                // Stopped before the action runs, because the action may itself run an event loop,
                // for instance by opening a question box, and a further tick would then enter it a
                // second time.
                answer.stop();
                opened = true;
                action(*dialog);
                Press(dialog, confirm ? "m_pConfirmBtn" : "m_pCancelBtn");
            }
        });
        answer.start();
        m_page->BackupFile();
        return opened;
    }
    // A dialog over the device alone, in record mode, needing sizeMB.
    std::unique_ptr<CRemoteBackup> BackupDialog(int sizeMB = 1)
    {
        auto dialog = std::make_unique<CRemoteBackup>(nullptr);
        tagCORLINK_BACKUP_NAME_PARAM request {};
        request.fileCount = 1;
        request.file[0] = File(0, 1 << 20);
        // The needed size is passed apart from the file records, so a test can ask for 2048 MB
        // although the request holds a single file of 1 MB.
        dialog->SetBackupRecordInfo(User(), sizeMB, request);
        dialog->ShowBackup(true);
        // Shown with show, which returns at once, so the test keeps control and makes each
        // progress poll itself.
        dialog->show();
        return dialog;
    }
    // The dialog started on the disk; false when it did not run.
    static bool Start(CRemoteBackup& dialog, const QString& disk = "USB1")
    {
        Choose(&dialog, disk);
        Press(&dialog, "m_pStartBtn");
        // The outcome can be read straight after the click, because the start request is made
        // within it. A refusal or a declined question leaves the dialog not running.
        return dialog.IsRunning();
    }
    size_t Requests() { return CorlinkSim_BackupRequests("dvr").size(); }
    bool HasEvent(const QString& text) const
    {
        // Compares only the end of an event, so any text in front of the message does not matter.
        return std::any_of(m_events.begin(), m_events.end(), [&](const QString& e) { return e.endsWith(text); });
    }

    // Owns the pictures behind the snapshot rows. Tests that empty the list clear the table first.
    std::vector<std::unique_ptr<Zelvio::CPictureFile>> m_pictures;
};

// ------------------------------------------------------------ collecting

TEST_F(RemoteBackupTest, TheTickedRowsDecideWhetherTheDialogOpensAndWhatItNeeds)
{
    // Exactly one of toast and required is set in each case, and which one it is tells whether a
    // dialog should open.
    struct Case {
        bool pictures;
        int ticked;
        uint32_t bytes;
        const char* toast;     // no dialog
        const char* required;  // the dialog's size text
    };
    // The limits are 20 files and 50 pictures, each tried at the limit and one above. Files count
    // in whole megabytes one by one: three of 512 KB give 0MB, where rounding down their 1.5 MB
    // sum would give 1MB. Picture sizes go up to the next hundredth: 3 x 1024 bytes are about
    // 0.003 MB and show as 0.01MB, and 50 x 1024 are about 0.049 MB and show as 0.05MB.
    const Case cases[] = {
        { false, 21, 1 << 20, "Only support select 20 files.", nullptr },
        { false, 20, 1 << 20, nullptr, "Space required for backup:20MB" },
        { false, 0, 1 << 20, "Please select one file at least.", nullptr },
        { false, 3, 512 * 1024, nullptr, "Space required for backup:0MB" },
        { true, 51, 1024, "Only support select 50 files.", nullptr },
        { true, 50, 1024, nullptr, "Space required for backup:0.05MB" },
        { true, 3, 1024, nullptr, "Space required for backup:0.01MB" },
        { true, 0, 1024, "Please select one file at least.", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ticked) + (c.pictures ? " pictures" : " files"));
        Open();
        // With nothing to tick there is still one row, so the zero cases test a table without
        // ticks and not an empty table.
        if (c.pictures)
            AddPictures(std::max(c.ticked, 1), c.bytes, c.ticked);
        else
            AddFiles(std::max(c.ticked, 1), c.bytes, c.ticked);
        QString required;
        const bool opened = Backup([&](CRemoteBackup& dialog) { required = Required(&dialog); });
        EXPECT_EQ(opened, c.required != nullptr);
        if (c.required)
            EXPECT_EQ(required, c.required);
        else
            EXPECT_EQ(Toast(), c.toast);
        // Each case opens a page of its own, so the rows and the window of this one go before the
        // next Open.
        Ui().m_pSnapshotFileList->Clear();
        m_window.reset();
    }
}

TEST_F(RemoteBackupTest, TheDeviceGetsTheTickedRowsRecordsAndTheChosenDisk)
{
    Open();
    AddFiles(4, 3 << 20, 0);
    // Rows 1 and 3 are not adjacent, so finding them in slots 0 and 1 of the request shows that
    // ticked rows are packed together and unticked ones left out.
    Files()->SetCheckState(1, 0, true);
    Files()->SetCheckState(3, 0, true);
    ASSERT_TRUE(Backup([&](CRemoteBackup& dialog) {
        Child<QCheckBox>(&dialog, "m_pcheckBoxPlayer")->setChecked(true);
        EXPECT_TRUE(Start(dialog, "eSATA1"));
    }, true));
    const std::vector<CorlinkSim_BackupRequest> requests = CorlinkSim_BackupRequests("dvr");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].call, "CORLINK_BackupByName");
    ASSERT_EQ(requests[0].record.size(), sizeof(CORLINK_BACKUP_NAME_PARAM));
    CORLINK_BACKUP_NAME_PARAM expected;
    // The comparison below covers every byte, so the expected request must have zeros in its
    // padding, its unused file slots and the rest of the disk name.
    memset(&expected, 0, sizeof expected);
    expected.fileCount = 2;
    expected.file[0] = File(1, 3 << 20);
    expected.file[1] = File(3, 3 << 20);
    strcpy(expected.diskName, "eSATA1");
    expected.backupPlayer = 1;
    // Comparing the whole structure also catches stray bytes in slots beyond fileCount, which a
    // check field by field would miss.
    EXPECT_EQ(memcmp(requests[0].record.data(), &expected, sizeof expected), 0);
    // Confirm stopped the backup it left, then logged.
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    EXPECT_TRUE(WaitForUi([] { return DeviceParamLogCount(Log::RemoteFileQuery, "Remote File Backup") == 1; }, 3000));

    // Pictures: name, local time, size and card number of each ticked row.
    AddPictures(3, 2048, 0);
    Pictures()->SetCheckState(2, 0, true);
    ASSERT_TRUE(Backup([&](CRemoteBackup& dialog) {
        EXPECT_FALSE(Child<QWidget>(&dialog, "m_pcheckBoxPlayer")->isVisible());
        EXPECT_TRUE(Start(dialog));
        // Stopping here closes the job before the dialog is cancelled, and the request stays
        // recorded by the simulator.
        Press(&dialog, "m_pStopBtn");
    }));
    ASSERT_EQ(Requests(), 2u);
    CORLINK_BACKUP_PICTURE_PARAM pictures;
    ASSERT_EQ(CorlinkSim_BackupRequests("dvr")[1].record.size(), sizeof pictures);
    // The recorded request is a plain byte buffer, so it is copied into a typed structure, after
    // its size was checked, and not read through a cast pointer.
    memcpy(&pictures, CorlinkSim_BackupRequests("dvr")[1].record.data(), sizeof pictures);
    EXPECT_EQ(pictures.pictureCount, 1u);
    EXPECT_STREQ(pictures.picture[0].fileName, "PIC102");
    // The request carries calendar fields in local time. The third picture was stored at Today(5)
    // + 2, so its hour is 5 and its seconds are 2.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(Today(5) + 2);
    EXPECT_EQ(pictures.picture[0].time.hour, 5u);
    EXPECT_EQ(pictures.picture[0].time.second, uint32_t(at.time().second()));
    EXPECT_EQ(pictures.picture[0].time.year, uint32_t(at.date().year()));
    EXPECT_EQ(pictures.picture[0].fileSize, 2048u);
    EXPECT_STREQ(pictures.picture[0].cardNumber, "CARD2");
    EXPECT_STREQ(pictures.diskName, "USB1");
    EXPECT_EQ(pictures.backupPlayer, 0);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    // Cancel logs nothing.
    EXPECT_EQ(DeviceParamLogCount(Log::RemoteFileQuery, "Remote SnapshotFile Backup"), 0);
}

// ------------------------------------------------------- disks and start

TEST_F(RemoteBackupTest, TheDisksOfTheDeviceAreListedWithTheirFreeSpace)
{
    Open();
    auto dialog = BackupDialog();
    QStringList names, tips;
    for (int i = 0; i < Disks(dialog.get())->count(); ++i) {
        names << Disks(dialog.get())->itemText(i);
        tips << Disks(dialog.get())->itemData(i, Qt::ToolTipRole).toString();
    }
    EXPECT_EQ(names, QStringList({ "Select backup device", "USB1", "eSATA1" }));
    EXPECT_EQ(tips, names);
    // The entry's data holds the disk's own index, which is one less than its position because the
    // prompt takes position 0: eSATA1 is entry 2 and disk 1.
    EXPECT_EQ(Disks(dialog.get())->itemData(2, Qt::UserRole).toInt(), 1);
    EXPECT_FALSE(FreeLabel(dialog.get())->isVisible());
    Choose(dialog.get(), "USB1");
    EXPECT_EQ(FreeLabel(dialog.get())->text(), "Free Space(MB):2048MB");
    EXPECT_TRUE(FreeLabel(dialog.get())->isVisible());
    Disks(dialog.get())->setCurrentIndex(0);
    EXPECT_FALSE(FreeLabel(dialog.get())->isVisible());
    Press(dialog.get(), "m_pStartBtn");
    EXPECT_EQ(Toast(), "Please select backup device.");
    EXPECT_EQ(Requests(), 0u);

    // No disk, a refused list, and a count beyond what the list holds.
    struct Case {
        std::vector<CorlinkSim_BackupDisk> disks;
        int64_t count;
        bool refused;
        int items;
    };
    // One item means the prompt alone. In the last case the device claims 300 disks but the list
    // holds 256, so the box shows 256 + 1 = 257 entries.
    const Case cases[] = {
        { {}, -1, false, 1 },
        { { { "USB1", 2048 } }, -1, true, 1 },
        { { { "USB1", 2048 }, { "USB2", 10 } }, 300, false, 257 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        m_events.clear();
        ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", c.disks, c.count));
        // A set failure stays in force until it is replaced, and 0 lifts it, so the last case gets
        // an answer again after the refused one.
        CorlinkSim_FailCall("dvr", "CORLINK_GetDiskList", c.refused ? 5 : 0);
        Press(dialog.get(), "m_pGetInfoBtn");
        EXPECT_EQ(Disks(dialog.get())->count(), c.items);
        EXPECT_EQ(Disks(dialog.get())->currentIndex(), 0);
        // The event is expected both for a device without disks and for a refused call, and must
        // be absent once disks were listed.
        EXPECT_EQ(HasEvent("Failed to get available backup disk information!"), c.items == 1);
    }
}

TEST_F(RemoteBackupTest, TheStartAsksWhenTheDiskIsTooSmallAndSaysWhyTheDeviceRefused)
{
    Open();
    // Free space equal to the need asks; one megabyte more does not.
    for (const int required : { 2048, 2047 }) {
        SCOPED_TRACE(required);
        auto dialog = BackupDialog(required);
        bool asked = false;
        // The answer must be armed before Start, since the click does not return while the
        // question is open. With 2047 MB no question is expected, so none is armed.
        if (required == 2048)
            AnswerNextModal<CWarningDlg>([&asked](CWarningDlg* box) {
                for (const QLabel* label : box->findChildren<QLabel*>())
                    asked = asked
                        || label->text() == "The files size is bigger then free space, are you sure you want to continue?";
                // Declining must leave the dialog idle and send nothing to the device, which the
                // unchanged request count confirms.
                box->done(QDialog::Rejected);
            });
        // Requests add up over both passes, so each pass looks only at its own increase.
        const size_t before = Requests();
        EXPECT_EQ(Start(*dialog), required == 2047);
        EXPECT_EQ(asked, required == 2048);
        EXPECT_EQ(Requests(), before + (required == 2047 ? 1 : 0));
        // Ends the job started in the 2047 MB pass, so that the check after the loop finds none
        // open.
        Press(dialog.get(), "m_pStopBtn");
    }
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);

    // A disk that vanished since the list was read: the list is read again.
    {
        auto dialog = BackupDialog();
        Choose(dialog.get(), "eSATA1");
        ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", { { "USB1", 2048 } }));
        // The dialog still lists eSATA1, so it can be chosen, and only the start finds it gone.
        // The list read afresh holds the prompt and USB1, with the prompt selected.
        EXPECT_FALSE(Start(*dialog, "eSATA1"));
        EXPECT_EQ(Disks(dialog.get())->count(), 2);
        EXPECT_EQ(Disks(dialog.get())->currentIndex(), 0);
        // Gives the device its two disks again before the next dialog reads them.
        ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", { { "USB1", 2048 }, { "eSATA1", 476837 } }));
    }

    struct Refusal {
        uint32_t error;
        const char* text;
        bool event;
    };
    // Every refusal shows its text as a toast, but an unsupported function and a backup already in
    // progress are not recorded as events. The last row covers the general text.
    const Refusal refusals[] = {
        { 23, "Device doesn't support this function.", false },
        { 59, "No enough space, operation cannot continue.", true },
        { 60, "Cannot find the disk.", true },
        { 90, "File backup in progress.", false },
        { 5, "Failed to backup files!", true },
    };
    auto dialog = BackupDialog();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.error);
        m_events.clear();
        CorlinkSim_FailCall("dvr", "CORLINK_BackupByName", r.error);
        EXPECT_FALSE(Start(*dialog));
        EXPECT_EQ(Toast(), r.text);
        EXPECT_EQ(HasEvent(r.text), r.event);
        // A refused start must leave the controls usable. The loop depends on it, as it starts the
        // same dialog again for each error.
        EXPECT_TRUE(StartControlsEnabled(dialog.get()));
    }
    // The last error would otherwise go on refusing later starts.
    CorlinkSim_FailCall("dvr", "CORLINK_BackupByName", 0);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

// -------------------------------------------------------------- progress

TEST_F(RemoteBackupTest, ProgressIsPolledUntilTheDeviceSaysDoneOrFailed)
{
    Open();
    auto dialog = BackupDialog();
    using Step = CorlinkSim_JobStep;
    // The script is set before the start, and each poll takes the next step from it. Here 250 is a
    // value that neither moves the bar nor ends the backup, and 100 means done.
    ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_BACKUP,
                                        { Step { 0, 0 }, Step { 40, 0 }, Step { 250, 0 }, Step { 100, 0 } }));
    ASSERT_TRUE(Start(*dialog));
    EXPECT_FALSE(StartControlsEnabled(dialog.get()));
    EXPECT_TRUE(Child<QWidget>(dialog.get(), "m_pStopBtn")->isEnabled());
    std::vector<int> bars;
    for (int poll = 0; poll < 3; ++poll) {
        // Qt timers fire only from an event loop, and none runs between these calls, so each call
        // takes exactly one step of the script.
        dialog->BackupOnTimer();
        bars.push_back(Bar(dialog.get()));
        EXPECT_TRUE(dialog->IsRunning());
    }
    // The third poll reads 250 and the bar keeps the 40 of the poll before.
    EXPECT_EQ(bars, std::vector<int>({ 0, 40, 40 }));
    // The title-bar close does nothing meanwhile.
    Press(dialog.get(), "m_pCloseBtn");
    EXPECT_TRUE(dialog->isVisible());
    // The fourth poll reads 100, which ends the backup, closes the job on the device and puts the
    // bar back to 0.
    dialog->BackupOnTimer();
    EXPECT_FALSE(dialog->IsRunning());
    EXPECT_EQ(Toast(), "Backup is complete.");
    EXPECT_EQ(Bar(dialog.get()), 0);
    EXPECT_TRUE(StartControlsEnabled(dialog.get()));
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    Press(dialog.get(), "m_pCloseBtn");
    EXPECT_FALSE(dialog->isVisible());

    // A failure code ends it; Stop ends one that keeps running.
    dialog = BackupDialog();
    // The first poll reads 20 and continues, the second reads 400 and ends the backup as failed.
    // The same dialog must then be able to start again.
    ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_BACKUP, { Step { 20, 0 }, Step { 400, 0 } }));
    ASSERT_TRUE(Start(*dialog));
    dialog->BackupOnTimer();
    dialog->BackupOnTimer();
    EXPECT_FALSE(dialog->IsRunning());
    EXPECT_TRUE(HasEvent("File backup abnormal!"));
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_BACKUP, { Step { 30, 0 } }));
    ASSERT_TRUE(Start(*dialog));
    dialog->BackupOnTimer();
    Press(dialog.get(), "m_pStopBtn");
    EXPECT_FALSE(dialog->IsRunning());
    EXPECT_EQ(Bar(dialog.get()), 0);
    EXPECT_TRUE(StartControlsEnabled(dialog.get()));
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    // Destroying the dialog amid a backup stops it too.
    ASSERT_TRUE(Start(*dialog));
    // With the dialog gone only the device side can be checked, where no job may be left open.
    dialog.reset();
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

// ---------------------------------------------------------------- export

TEST(ExportPictureTest, TheTotalReadsInTheLargestUnitThatFits)
{
    // Pairs on both sides of 1024 pin the change of unit. Kilobytes are shown whole, megabytes and
    // gigabytes with two decimals. The last value needs 64 bits, which is why the literal is
    // marked LL.
    const std::pair<qint64, const char*> cases[] = { { 0, "0 B" }, { 1023, "1023 B" }, { 1024, "1 KB" },
        { 1048576, "1.00 MB" }, { 1073741824, "1.00 GB" }, { 3LL << 30, "3.00 GB" } };
    for (const auto& c : cases)
        EXPECT_EQ(CExportPicture::SizeText(c.first), c.second) << c.first;
}

// The file being written is shown with its start and its file name; cut in
// its middle where it is longer than the dialog, whole as its tool tip.
// Its title bar names it as the button that opens it does.
TEST(ExportPictureTest, TheDialogIsTitledAsTheButtonThatOpensIt)
{
    std::vector<Zelvio::CPictureFile> pictures;
    // The title needs neither pictures nor a device, so the list is empty and the user is -1.
    CExportPicture dialog(pictures, 2 * 1024 * 1024, -1, "127.0.0.2", "Camera 01", nullptr);
    dialog.show();
    ASSERT_TRUE(WaitForUi([&] { return dialog.isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("Export Picture"));
    ZelvioTest::Keep(ZelvioTest::Grab(dialog), QStringLiteral("export-picture.png"));
}

TEST(ExportPictureTest, TheFileBeingWrittenShowsBothEnds)
{
    // Neither path has to exist, as the dialog only displays the text it is given.
    const QString longPath = QStringLiteral("/tmp/zelvio-app-GWlrCd/test26/tmp/zelvio-test-CBmHRH/20261219/"
                                            "127.0.0.2_Camera 01/P01_20261219071000_M.jpg");
    const QString shortPath = QStringLiteral("/f/20261219/h_c/P.jpg");
    for (const QString& path : {longPath, shortPath}) {
        std::vector<Zelvio::CPictureFile> pictures;
        CExportPicture dialog(pictures, 0, -1, "127.0.0.2", "Camera 01", nullptr);
        dialog.show();
        ASSERT_TRUE(WaitForUi([&] { return dialog.isVisible(); }));
        dialog.OnExportProcess(0, path);
        QCoreApplication::processEvents();
        auto* file = dialog.findChild<QLabel*>(QStringLiteral("m_plabelFile"));
        ASSERT_NE(file, nullptr);
        const QString shown = file->text();
        EXPECT_EQ(file->toolTip(), path);
        // Measured with the label's own font and inner width, so the check does not depend on the
        // font or dialog size of the machine.
        EXPECT_LE(file->fontMetrics().horizontalAdvance(shown), file->contentsRect().width()) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(path.left(5))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(".jpg"))) << shown.toStdString();
        // A path that fits must stay uncut. In the long one the cut has to fall within the
        // folders, so that the complete file name remains readable.
        if (path == shortPath)
            EXPECT_EQ(shown, path);
        else
            EXPECT_TRUE(shown.endsWith(QStringLiteral("P01_20261219071000_M.jpg"))) << shown.toStdString();
    }
}

TEST(ExportPictureTest, APictureLandsUnderItsDateAndDeviceFoldersAndNowhereElse)
{
    // The first eight characters of the time text are the date, which names the folder. The whole
    // text serves as file name when a picture's own name is unusable.
    const std::string date = Zelvio::StdTimeToSimpStr(long(Today(5))).substr(0, 8);
    struct Case {
        std::string sub;
        long time;
        std::string name;
        std::string path;
    };
    // Negative times go to the folder 00000000. Slashes and double dots are dropped from both
    // folder and name, so ../../etc/passwd becomes etcpasswd and stays inside the target. A name
    // that is empty or only dots is replaced by the time text, while .a keeps its dot.
    const Case cases[] = {
        { "127.0.0.95_Camera 02/", long(Today(5)), "PIC1", "/f/" + date + "/127.0.0.95_Camera 02/PIC1.jpg" },
        { "127.0.0.95_Camera 02/", -5, "PIC1", "/f/00000000/127.0.0.95_Camera 02/PIC1.jpg" },
        { "../x_Camera 02/", -1, "P", "/f/00000000/x_Camera 02/P.jpg" },
        { "h_a/b/", -1, "P", "/f/00000000/h_ab/P.jpg" },
        { "h_c/", -1, "../../etc/passwd", "/f/00000000/h_c/etcpasswd.jpg" },
        { "h_c/", long(Today(5)), "", "/f/" + date + "/h_c/" + Zelvio::StdTimeToSimpStr(long(Today(5))) + ".jpg" },
        { "h_c/", long(Today(5)), "..", "/f/" + date + "/h_c/" + Zelvio::StdTimeToSimpStr(long(Today(5))) + ".jpg" },
        { "h_c/", long(Today(5)), ".", "/f/" + date + "/h_c/" + Zelvio::StdTimeToSimpStr(long(Today(5))) + ".jpg" },
        { "h_c/", long(Today(5)), ".a", "/f/" + date + "/h_c/.a.jpg" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CExportPicThread::PicturePath("/f/", c.sub, c.time, c.name), c.path) << c.sub << c.name;
    // Without a target folder the result is empty, not a path starting at the root or the working
    // folder.
    EXPECT_EQ(CExportPicThread::PicturePath("", "h_c/", -1, "P"), "");
}

// Names that differ only in what a file name cannot keep, and names of dots
// only, each get a file of their own within one export.
TEST(ExportPictureTest, PicturesWhoseNamesMeetNeverShareAFile)
{
    const long time = long(Today(5));
    const std::string date = Zelvio::StdTimeToSimpStr(time).substr(0, 8);
    const std::string at = "/f/" + date + "/h_c/";
    const std::string stamp = Zelvio::StdTimeToSimpStr(time);
    std::vector<Zelvio::CPictureFile> pictures;
    // The first four names all reduce to ab and get the endings none, _1, _2 and _3 in order. The
    // real name ab_1 then finds its file taken and becomes ab_1_1. The three names without usable
    // characters share one time, so they are numbered in the same way.
    for (const char* name : { "a/b", "ab", "a..b", "..ab", "ab_1", "..", "", ".", "PIC1" })
        pictures.emplace_back(name, time, 100, 1, "");
    EXPECT_EQ(CExportPicThread::PicturePaths("/f/", "h_c/", pictures),
              std::vector<std::string>({ at + "ab.jpg", at + "ab_1.jpg", at + "ab_2.jpg", at + "ab_3.jpg",
                                         at + "ab_1_1.jpg", at + stamp + ".jpg", at + stamp + "_1.jpg",
                                         at + stamp + "_2.jpg", at + "PIC1.jpg" }));
    // The result keeps one entry per picture even when all are empty, so paths and pictures can be
    // matched by index.
    EXPECT_EQ(CExportPicThread::PicturePaths("", "h_c/", pictures), std::vector<std::string>(pictures.size()));
}

TEST_F(RemoteBackupTest, ExportWritesEachFetchedPictureAndCountsTheRest)
{
    Open();
    // The limit lies between the 65536 bytes of the ordinary pictures and the 300000 of the one
    // that has to be rejected.
    Zelvio::CSizeLimits::Set(Zelvio::CSizeLimits::DEVICE_PICTURE, 200000);
    AddPictures(3, 65536, 3, 1);
    // A picture without a size and one beyond the limit get no fetch.
    m_pictures.push_back(std::make_unique<Zelvio::CPictureFile>("PIC100", long(Today(5)), 0, 1, ""));
    // These two carry the name of a picture the device does hold, so a fetch made for them could
    // succeed and would raise the count of pictures given.
    m_pictures.push_back(std::make_unique<Zelvio::CPictureFile>("PIC100", long(Today(5)), 300000, 1, ""));
    std::vector<Zelvio::CPictureFile> pictures;
    for (const auto& p : m_pictures)
        pictures.push_back(*p);
    TempDir dir;
    // Only the increase counts here, so pictures handed out earlier do not disturb the check.
    const int64_t given = CorlinkSim_PicturesGiven("dvr");
    CExportPicture dialog(pictures, 3 * 65536 + 300000, User(), "127.0.0.95", "Camera 02", nullptr);
    dialog.show();
    auto* path = dialog.findChild<CPathComboBox*>(QStringLiteral("m_pFilePath"));
    ASSERT_NE(path, nullptr);
    path->addItem(QString::fromStdString(dir.Dir()));
    Press(&dialog, "m_pStartBtn");
    // The folder cannot be changed while an export runs, and is released again once the result is
    // shown.
    EXPECT_FALSE(path->isEnabled());
    // PIC100 and PIC102 succeed. The three failures are PIC101, which the device refuses, the
    // picture without a size and the one over the limit.
    ASSERT_TRUE(WaitForUi([] { return Toast() == "Export pictures successful:(2), failed:(3)"; }))
        << Toast().toStdString();
    EXPECT_TRUE(path->isEnabled());
    EXPECT_EQ(CorlinkSim_PicturesGiven("dvr") - given, 2);
    EXPECT_EQ(Child<QProgressBar>(&dialog, "m_pprogressBar_Export")->value(), 100);
    const std::string date = Zelvio::StdTimeToSimpStr(long(Today(5))).substr(0, 8);
    const fs::path folder = dir.Path() / date / "127.0.0.95_Camera 02";
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, std::vector<std::string>({ "PIC100.jpg", "PIC102.jpg" }));
    // A null image means the file could not be decoded. PIC102 follows the refused picture, so
    // this also shows that one failure does not end the export.
    EXPECT_FALSE(QImage(QString::fromStdString((folder / "PIC102.jpg").string())).isNull());
    EXPECT_EQ(Child<QLabel>(&dialog, "m_plabelProcess")->text(), "Process(100%):");
}

// Pictures a device names "a/b", "ab", "a..b" and ".." are all exported,
// each into a file of its own.
TEST_F(RemoteBackupTest, PicturesWhoseNamesMeetAreEachExportedToAFileOfTheirOwn)
{
    Open();
    std::vector<Zelvio::CPictureFile> pictures;
    const char* names[] = { "a/b", "ab", "a..b", ".." };
    for (size_t i = 0; i < std::size(names); ++i) {
        CorlinkSim_Picture kept;
        kept.channel = 2;
        kept.name = names[i];
        // Each picture has its own second, so the one named with dots only gets a file name built
        // from Today(5) + 3.
        kept.time = Today(5) + long(i);
        kept.size = 65536;
        ASSERT_TRUE(CorlinkSim_AddPicture("dvr", kept));
        pictures.emplace_back(kept.name, long(kept.time), kept.size, 1, "");
    }
    TempDir dir;
    CExportPicThread worker;
    std::vector<int> finished;
    // Naming the worker object as context makes the lambda run in the thread that object belongs
    // to, which is the test's. The result is therefore delivered by the event loop inside
    // WaitForUi and needs no lock.
    QObject::connect(&worker, &CExportPicThread::SetFinishInfo, &worker,
                     [&](int done, int failed) { finished = { done, failed }; });
    worker.SetPicInfo(pictures, QString::fromStdString(dir.Dir()), "h_c/", User());
    worker.start();
    ASSERT_TRUE(WaitForUi([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<int>({ 4, 0 }));
    const std::string date = Zelvio::StdTimeToSimpStr(long(Today(5))).substr(0, 8);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.Path() / date / "h_c")) {
        files.push_back(entry.path().filename().string());
        EXPECT_GT(entry.file_size(), 0u) << files.back();
    }
    std::sort(files.begin(), files.end());
    const std::string stamp = Zelvio::StdTimeToSimpStr(long(Today(5)) + 3);
    // The time text begins with a digit and sorts before the letters, and a dot sorts before an
    // underscore, so ab.jpg comes before ab_1.jpg.
    EXPECT_EQ(files, std::vector<std::string>({ stamp + ".jpg", "ab.jpg", "ab_1.jpg", "ab_2.jpg" }));
}

// The target folder is the user's: a file already there under a picture's
// name (the user's own, or one an earlier export wrote) stays as it is, and
// the picture takes the next free name.
TEST_F(RemoteBackupTest, AnExportedPictureNeverTakesTheNameOfAFileThatIsThere)
{
    Open();
    CorlinkSim_Picture kept;
    kept.channel = 2;
    kept.name = "PIC100";
    kept.time = Today(5);
    kept.size = 65536;
    ASSERT_TRUE(CorlinkSim_AddPicture("dvr", kept));
    std::vector<Zelvio::CPictureFile> pictures;
    pictures.emplace_back(kept.name, long(kept.time), kept.size, 1, "");
    TempDir dir;
    const std::string date = Zelvio::StdTimeToSimpStr(long(Today(5))).substr(0, 8);
    const fs::path folder = dir.Path() / date / "h_c";
    fs::create_directories(folder);
    WriteFile(folder / "PIC100.jpg", "the user's picture");
    // The link points at a file that does not exist. A check that follows links would call the
    // name free, and writing there would create elsewhere.jpg outside the export folder, so the
    // link itself has to count as taken.
    fs::create_symlink(dir.File("elsewhere.jpg"), folder / "PIC100_1.jpg");
    CExportPicThread worker;
    std::vector<int> finished;
    QString shown;
    QObject::connect(&worker, &CExportPicThread::SetFinishInfo, &worker,
                     [&](int done, int failed) { finished = { done, failed }; });
    QObject::connect(&worker, &CExportPicThread::SetExportProcessToView, &worker,
                     [&](qint64, QString file) { shown = file; });
    worker.SetPicInfo(pictures, QString::fromStdString(dir.Dir()), "h_c/", User());
    worker.start();
    ASSERT_TRUE(WaitForUi([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<int>({ 1, 0 }));
    EXPECT_EQ(ReadFile(folder / "PIC100.jpg"), "the user's picture");
    EXPECT_TRUE(fs::is_symlink(folder / "PIC100_1.jpg"));
    EXPECT_FALSE(fs::exists(dir.File("elsewhere.jpg")));
    EXPECT_FALSE(QImage(QString::fromStdString((folder / "PIC100_2.jpg").string())).isNull());
    // The shown path has the chosen folder replaced by three dots and names the file really
    // written, with the _2 it got because the first two names were taken.
    EXPECT_EQ(shown.toStdString(), ".../" + date + "/h_c/PIC100_2.jpg");
}

TEST_F(RemoteBackupTest, AStopEndsAfterThePictureInHandAndAFailedWriteLeavesNoFile)
{
    Open();
    AddPictures(5, 65536, 5);
    std::vector<Zelvio::CPictureFile> pictures;
    for (const auto& p : m_pictures)
        pictures.push_back(*p);
    TempDir dir;
    CExportPicThread worker;
    std::vector<int> finished;
    QObject::connect(&worker, &CExportPicThread::SetFinishInfo, &worker, [&](int done, int failed) {
        finished = { done, failed };
    });
    int writes = 0;
    // The stop comes while the second picture is in hand.
    worker.SetWriter([&](Zelvio::CStorageStream& stream, const unsigned char* data, unsigned size) {
        // The writer is called once per picture here, so the count tells which picture is in hand.
        if (++writes == 2)
            worker.stop();
        // The data is still written after the stop request, so the second picture is completed and
        // counts as done.
        stream.InputData(data, size);
    });
    worker.SetPicInfo(pictures, QString::fromStdString(dir.Dir()), "h_c/", User());
    worker.start();
    ASSERT_TRUE(WaitForUi([&] { return !finished.empty(); }));
    // The three pictures never reached count neither as done nor as failed.
    EXPECT_EQ(finished, std::vector<int>({ 2, 0 }));
    EXPECT_EQ(writes, 2);

    // A write that fails midway: that picture fails and leaves no file.
    worker.wait();
    // A second folder keeps the files of the first run from satisfying the checks below.
    TempDir other;
    // Without this the next wait would end at once on the result of the first run.
    finished.clear();
    writes = 0;
    worker.SetWriter([&](Zelvio::CStorageStream& stream, const unsigned char* data, unsigned size) {
        // Half of the data is written before the exception, so a partial file can exist at that
        // moment and has to be removed again.
        stream.InputData(data, size / 2);
        if (++writes == 2)
            throw Zelvio::CStorageException();
        stream.InputData(data + size / 2, size - size / 2);
    });
    // Keeps PIC100 to PIC102, so the failing second picture has one before it and one after it.
    pictures.erase(pictures.begin() + 3, pictures.end());
    // The same worker is used again, which requires that the earlier stop does not carry over into
    // a new start.
    worker.SetPicInfo(pictures, QString::fromStdString(other.Dir()), "h_c/", User());
    worker.start();
    ASSERT_TRUE(WaitForUi([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<int>({ 2, 1 }));
    const std::string date = Zelvio::StdTimeToSimpStr(long(Today(5))).substr(0, 8);
    const fs::path folder = other.Path() / date / "h_c";
    EXPECT_TRUE(fs::exists(folder / "PIC100.jpg"));
    EXPECT_FALSE(fs::exists(folder / "PIC101.jpg"));
    EXPECT_FALSE(QImage(QString::fromStdString((folder / "PIC102.jpg").string())).isNull());
}

TEST_F(RemoteBackupTest, TheExportButtonOpensTheDialogAndOnlyConfirmLogs)
{
    Open();
    m_page->OnSnapshotFileRadioClick();
    // With no picture listed the page answers with a toast and opens no dialog.
    m_page->OnExportPicture();
    EXPECT_EQ(Toast(), "No log files can be backed up.");

    AddPictures(2, 65536, 0);
    TempDir dir;
    struct Case {
        const char* button;
        int logs;
    };
    // Cancel comes first because the log count adds up over both passes: it must still be 0 after
    // cancelling and reach 1 after confirming.
    for (const Case& c : { Case { "m_pCancelBtn", 0 }, Case { "m_pConfirmBtn", 1 } }) {
        SCOPED_TRACE(c.button);
        QString total;
        QString emptyPath;
        QString finished;
        AnswerNextModal<CExportPicture>([&](CExportPicture* dialog) {
            total = Child<QLabel>(dialog, "m_pAllFileLabel")->text();
            // Pressed while no folder is set, to get the refusal. Its text is read at once, before
            // the second press runs an export.
            Press(dialog, "m_pStartBtn");
            emptyPath = CurrentSettingsRefusal().text;
            // None ticked: nothing tried, no folder made.
            dialog->findChild<CPathComboBox*>(QStringLiteral("m_pFilePath"))
                ->addItem(QString::fromStdString(dir.Dir()));
            Press(dialog, "m_pStartBtn");
            WaitForUi([] { return Toast().startsWith("Export pictures"); });
            // The toast is copied while the dialog is still open and compared after it has closed.
            finished = Toast();
            Press(dialog, c.button);
        });
        m_page->OnExportPicture();
        EXPECT_EQ(total, "0 B");
        EXPECT_EQ(emptyPath, "File path cannot be empty.");
        EXPECT_EQ(finished, "Export pictures successful:(0), failed:(0)");
        // Starting an export with nothing ticked must not even create the date folder.
        EXPECT_TRUE(fs::is_empty(dir.Path()));
        EXPECT_TRUE(WaitForUi(
            [&] { return DeviceParamLogCount(Log::RemoteFileQuery, "Remote SnapshotFile Backup") == c.logs; }, 3000));
    }
}

// ---------------------------------------------------- as the operator does

TEST_F(RemoteBackupTest, TwoFoundFilesAreBackedUpToUsbAndTwoFoundPicturesExported)
{
    Open();
    m_page->QueryRemoteFile();
    ASSERT_TRUE(WaitForUi([this] { return !m_page->FileThread().isRunning(); }));
    // The search thread has ended, but what it queued for the window is delivered only when events
    // are processed. The rows are counted after that.
    QCoreApplication::processEvents();
    ASSERT_GE(Files()->GetRowCount(), 2);
    Files()->SetCheckState(0, 0, true);
    Files()->SetCheckState(1, 0, true);
    QString done;
    ASSERT_TRUE(Backup([&](CRemoteBackup& dialog) {
        // An ASSERT inside the lambda leaves only the lambda, and Backup still closes the dialog
        // afterwards, so a failed start cannot leave the test hanging in it.
        ASSERT_TRUE(Start(dialog));
        dialog.BackupOnTimer();
        dialog.BackupOnTimer();
        // No script was set in this test, so the simulator follows its default course, in which
        // the second poll reads 40.
        EXPECT_EQ(Bar(&dialog), 40);
        while (dialog.IsRunning())
            dialog.BackupOnTimer();
        done = Toast();
    }, true));
    EXPECT_EQ(done, "Backup is complete.");
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);

    // Two pictures of camera 02 found, ticked and exported.
    AddPictures(2, 65536, 0);
    // AddPictures was needed only to store the pictures on the device and show the snapshot view.
    // Its rows are removed, so the ones ticked below must come from the search.
    Pictures()->Clear();
    m_pictures.clear();
    // Entries count from 0, so index 1 selects camera 02, the channel the pictures were stored
    // under.
    Ui().m_pSnapshotChannelCmb->setCurrentIndex(1);
    m_page->OnSnapshotSearchClick();
    ASSERT_TRUE(WaitForUi([this] { return !m_page->SnapshotThread().isRunning(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(Pictures()->GetRowCount(), 2);
    Pictures()->SetCheckState(0, 0, true);
    Pictures()->SetCheckState(1, 0, true);
    TempDir dir;
    QString finished;
    AnswerNextModal<CExportPicture>([&](CExportPicture* dialog) {
        dialog->findChild<CPathComboBox*>(QStringLiteral("m_pFilePath"))->addItem(QString::fromStdString(dir.Dir()));
        Press(dialog, "m_pStartBtn");
        WaitForUi([] { return Toast().startsWith("Export pictures"); });
        finished = Toast();
        Press(dialog, "m_pConfirmBtn");
    });
    m_page->OnExportPicture();
    EXPECT_EQ(finished, "Export pictures successful:(2), failed:(0)");
    const std::string date = Zelvio::StdTimeToSimpStr(long(Today(5))).substr(0, 8);
    // The folder name uses the channel text as the page shows it, so this check does not depend on
    // how the camera is named.
    const fs::path folder = dir.Path() / date / ("127.0.0.95_" + Ui().m_pSnapshotChannelCmb->currentText().toStdString());
    for (const char* name : { "PIC100.jpg", "PIC101.jpg" })
        EXPECT_FALSE(QImage(QString::fromStdString((folder / name).string())).isNull()) << name;
}

}  // namespace
}  // namespace ZelvioTest
