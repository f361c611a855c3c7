// The RAID texts, the RAID configuration dialog over the stand-in's RAID
// model, and the HDD page's RAID switch and "Raid Config" button.
#include "DeviceConfig/DeviceConfigFixture.h"
#include "DeviceConfig/SettingsDialogHarness.h"

#include "DeviceConfig/Pages/CDeviceHDDPage.h"
#include "DeviceConfig/Raid/CArrayQuickConfigDlg.h"
#include "DeviceConfig/Raid/CCreateArrayDlg.h"
#include "DeviceConfig/Raid/CCreateVirtualDiskDlg.h"
#include "DeviceConfig/Raid/CMigrateArrayDlg.h"
#include "DeviceConfig/Raid/CRaidConfigDlg.h"
#include "DeviceConfig/Raid/CRebuildArrayDlg.h"
#include "DeviceConfig/Raid/CSetSpareDlg.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/RAID.h"
#include "Public/CPathComboBox.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"
#include "ui_CArrayQuickConfigDlg.h"
#include "ui_CCreateArrayDlg.h"
#include "ui_CCreateVirtualDiskDlg.h"
#include "ui_CMigrateArrayDlg.h"
#include "ui_CRaidConfigDlg.h"
#include "ui_CRebuildArrayDlg.h"
#include "ui_CSetSpareDlg.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace ZelvioTest {
namespace {

// ------------------------------------------------------------------ texts

TEST(RaidTexts, EveryCodeHasItsText)
{
    // The text functions are const and need no login, so this test runs without the device
    // fixture.
    const CRaidConfig texts;
    struct Case {
        const char* what;
        QString text;
        QString expected;
    };
    // Packs the three values of a background task. The state is looked at first: 0, 2 and 3 have
    // their own texts whatever the activity, and for state 1 the activity decides.
    auto bga = [&](uint8_t activity, uint8_t state, uint16_t progress) {
        return texts.GetProcessBgaInfoStr(tagCORLINK_BGA_INFO { activity, state, progress });
    };
    // Unknown codes do not all behave alike: disk type 4 and RAID code 10 fall back to the first
    // text, while unknown states give an empty one. The mask 0x111 has bits 0, 4 and 8 set and
    // gives RAID0, RAID5 and RAID60, so the names follow a display order, not the bit order seen
    // in 0x1FF. Capability codes are one higher than the bits: 9 is RAID60 and 1 is RAID0, with
    // the repeated 1 and the unknown 0 and 12 dropped.
    const Case cases[] = {
        { "disk type 0", texts.GetPhysicalDiskTypeStr(0), "General" },
        { "disk type 1", texts.GetPhysicalDiskTypeStr(1), "Global Spare Disk" },
        { "disk type 2", texts.GetPhysicalDiskTypeStr(2), "Array Spare Disk" },
        { "disk type 3", texts.GetPhysicalDiskTypeStr(3), "Raid Disk" },
        { "disk type 4", texts.GetPhysicalDiskTypeStr(4), "General" },
        { "disk status 0", texts.GetPhysicalDiskStatus(0), "Normal" },
        { "disk status 1", texts.GetPhysicalDiskStatus(1), "Exception" },
        { "disk status 2", texts.GetPhysicalDiskStatus(2), "" },
        { "RAID 0", texts.GetArrayTypeStr(0), "RAID0" },
        { "RAID 4", texts.GetArrayTypeStr(4), "RAID1E" },
        { "RAID 5", texts.GetArrayTypeStr(5), "RAID5" },
        { "RAID 9", texts.GetArrayTypeStr(9), "RAID60" },
        { "RAID 10", texts.GetArrayTypeStr(10), "RAID0" },
        { "array status 2", texts.GetArrayStatusStr(2), "Out of Line" },
        { "array status 6", texts.GetArrayStatusStr(6), "Foreign" },
        { "array status 7", texts.GetArrayStatusStr(7), "" },
        { "vd status 4", texts.GetVirtualDiskStatusStr(4), "Out off Line" },
        { "vd status 7", texts.GetVirtualDiskStatusStr(7), "Exception" },
        { "vd status 8", texts.GetVirtualDiskStatusStr(8), "" },
        { "mask 0x111", texts.GetRaidTypeStr(0x111), "RAID0  RAID5  RAID60" },
        { "mask 0x1FF", texts.GetRaidTypeStr(0x1FF), "RAID0  RAID1  RAID5  RAID10  RAID1E  RAID6  RAID50  JBOD  RAID60" },
        { "mask 0", texts.GetRaidTypeStr(0), "" },
        { "codes 9 1 1", texts.GetRaidTypeStrByAbility({ 9, 1, 1, 0, 12 }), "RAID0  RAID60  " },
        { "interfaces 0x21", texts.GetInterfaceTypeStr(0x21), "SATA  SES" },
        { "interfaces 0x0E", texts.GetInterfaceTypeStr(0x0E), "PATA  SAS  ATAPI  " },
        { "no task", bga(16, 0, 5), "No Task" },
        { "aborted", bga(1, 2, 5), "Task Abort" },
        { "paused", bga(1, 3, 5), "Task Pause" },
        { "state 5", bga(1, 5, 5), "" },
        { "rebuild", bga(1, 1, 40), "Rebuild" },
        { "copy back", bga(128, 1, 40), "Copy Back" },
        { "init without progress", bga(16, 1, 0xFFFF), "Background Init" },
        { "init at 100", bga(16, 1, 100), "Background Init(100%)" },
        { "migrate at 7", bga(32, 1, 7), "Migrate(7%)" },
        { "no activity", bga(0, 1, 7), "bga[0] bagState[1]" },
        { "two activities", bga(3, 1, 7), "bga[3] bagState[1]" },
    };
    // The texts are compared exactly, including the trailing blanks that some of the lists end
    // with.
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.what;

    // make_unique zeroes the list, so entries not set below are empty.
    auto list = std::make_unique<tagCORLINK_PHY_DISK_LIST>();
    list->disk[0] = { 0, 0, 0, {}, 0, 0, {}, 3, {} };
    list->disk[1] = { 1, 0, 0, {}, 0, 0, {}, 0xFFFF, {} };
    list->disk[2] = { 2, 2, 0, {}, 0, 0, {}, 0, {} };
    // Disk 0 and disk 1 both have type 0, but disk 0 names array 3 where disk 1 has 0xFFFF for
    // none, so it gives -1. Disk 2 keeps its type 2 although it names array 0.
    EXPECT_EQ(texts.GetPhysicalDiskType(*list, 0), -1);
    EXPECT_EQ(texts.GetPhysicalDiskType(*list, 1), 0);
    EXPECT_EQ(texts.GetPhysicalDiskType(*list, 2), 2);
    // An index of -1, as with no row chosen, must be answered without reading ahead of the array.
    EXPECT_EQ(texts.GetPhysicalDiskType(*list, -1), -1);
}

// ------------------------------------------------------------------ world

std::string RaidWorld()
{
    // The tests below take their numbers from this model. RAID5 over three 2000 GB disks gives
    // 4000 GB, of which the virtual disks take 2500 and 1000, leaving 500. Disk 3 is the array's
    // spare and disk 4 the global one, so disk 5, shown as "Disk 6", is the one free disk.
    return R"(<world domain="zelvio.sim">
  <device id="raid" name="Store" type="186" profile="dvr" serial="ZV-R-STORE" address="127.0.0.51" port="8000"
          password="Secret-1" analog="2" disks="2">
    <raid>
      <pd capacity="2000" serial="ZV-PD-1"/><pd capacity="2000"/><pd capacity="2000"/><pd capacity="2000"/>
      <pd capacity="4000" spare="global"/><pd capacity="4000"/>
      <array name="Recordings" level="5" disks="0 1 2" spares="3"/>
      <vd array="0" name="Cameras" capacity="2500"/>
      <vd array="0" name="Archive" capacity="1000" status="5" repairable="yes"/>
    </raid>
  </device>
  <device id="empty" name="Empty" type="186" profile="dvr" serial="ZV-R-EMPTY" address="127.0.0.52" port="8000"
          password="Secret-1" analog="1"><raid/></device>
  <device id="x86" name="X86" type="186" profile="dvr" serial="ZV-R-X86" address="127.0.0.53" port="8000"
          password="Secret-1" analog="1" disks="1">
    <set command="1100" offset="138" u16="199"/>
    <set command="6001" offset="4" u8="1"/>
    <raid><pd capacity="2000"/></raid>
  </device>
</world>)";
}

// The RAID modes are listed out of order on purpose of the checks: 5,1,2 must still be shown as
// RAID0, RAID1, RAID5. There is no MigrateArray element, so the adapter tab has to say that
// migration is not supported.
const char* kRaidAbility = "<RAID version=\"2.0\"><RaidAutoRebuild><Range>0,1</Range></RaidAutoRebuild>"
                           "<AdapterUpgrade><Range>1</Range></AdapterUpgrade><MaxPdCount><Value>8</Value></MaxPdCount>"
                           "<MaxArrayCount><Value>4</Value></MaxArrayCount><MaxCreateVdCount><Value>6</Value>"
                           "</MaxCreateVdCount><RaidMode><Range>5,1,2</Range></RaidMode><RebuildArray><Range>1</Range>"
                           "</RebuildArray><ScanArray><Range>1</Range></ScanArray><StopArray><Range>1</Range>"
                           "</StopArray></RAID>";

// Collects the first cells of a row, so that a whole row is compared at once and a failure prints
// all of it.
QStringList Cells(CTableView* table, int row, int columns)
{
    QStringList cells;
    for (int column = 0; column < columns; ++column)
        cells << table->GetText(row, column);
    return cells;
}

// Arms the answer to the next warning box and returns at once, so it has to come before the click
// that opens the box. An answer of 1 agrees and 0 declines. The string behind asked is written
// later, while the box is open, and must still exist then.
void AnswerQuestion(int answer, QString* asked = nullptr)
{
    AnswerNextModal<CWarningDlg>([answer, asked](CWarningDlg* box) {
        // Callers that do not care about the wording pass no string.
        if (asked)
            *asked = box->findChild<QLabel*>("m_pInfoLabel")->text();
        box->done(answer);
    });
}

// Logs in to the "raid" device for every test and offers helpers to open the dialog, change its
// tab and read the device's lists.
class RaidConfigDlgTest : public DeviceConfigTest {
protected:
    const char* World() const override
    {
        // Static, because the caller gets a bare pointer into the string and that must stay valid
        // after the return.
        static const std::string world = RaidWorld();
        return world.c_str();
    }
    void SetUp() override
    {
        // The base set-up runs first, since the login below needs what it prepares. A fatal
        // failure in here keeps the test body from running.
        DeviceConfigTest::SetUp();
        m_user = LogIn("raid", "127.0.0.51");
        ASSERT_GE(m_user, 0);
    }
    // The dialog keeps the pointer to the capability set, so the set must outlive it. Tests with a
    // set of their own therefore declare it before the dialog, which is then destroyed first.
    std::unique_ptr<CRaidConfigDlg> Open(int user, const Zelvio::RAID* ability, bool x86 = false)
    {
        auto dialog = std::make_unique<CRaidConfigDlg>(user, nullptr);
        dialog->SetTitle(QStringLiteral("Array Settings"));
        dialog->m_pRaidAbility = ability;
        // The error number reported when the capability set turns out to be empty. One of the
        // tests looks for this 23 in the notice.
        dialog->m_uAbilityError = 23;
        dialog->SetDeviceX86NVR(x86);
        // Everything above has to be set by now, because showing the dialog already reads the
        // device and sets the buttons.
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    // Tab 0 holds the physical disks, 1 the arrays, 2 the virtual disks and 3 the adapter.
    // Choosing the current tab again is no change and reads nothing, so a test that wants fresh
    // data goes to another tab and back.
    static void ShowTab(CRaidConfigDlg& dialog, int tab) { dialog.Form().m_pRaidConfigTableWgt->setCurrentIndex(tab); }
    // The device's arrays and virtual disks, as its dialogs are handed them.
    void ReadLists(std::unique_ptr<tagCORLINK_ARRAY_LIST>& arrays, std::unique_ptr<tagCORLINK_VD_LIST>& vds) const
    {
        // Fills both pointers with new records. A fatal check inside a helper just returns from
        // the helper, which is why callers wrap this in ASSERT_NO_FATAL_FAILURE.
        arrays = std::make_unique<tagCORLINK_ARRAY_LIST>();
        vds = std::make_unique<tagCORLINK_VD_LIST>();
        // The records carry their own size, which is filled in before the SDK call.
        arrays->size = sizeof *arrays;
        vds->size = sizeof *vds;
        ASSERT_TRUE(CORLINK_GetArrayList(m_user, arrays.get()));
        ASSERT_TRUE(CORLINK_GetVDList(m_user, vds.get()));
    }

    // A member of the fixture, so it outlives the dialogs that the tests create as locals.
    Zelvio::RAID m_ability { kRaidAbility };
    // Stays -1 until SetUp has logged in.
    int m_user = -1;
};

// Walks through the four tabs and compares them with the model, then counts the reads that tab
// changes cause.
TEST_F(RaidConfigDlgTest, TabsShowTheModelAndReadItOnEveryVisit)
{
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    CTableView* disks = ui.m_pPhysicalDiskList;
    ASSERT_EQ(disks->GetRowCount(), 6);
    // Disks are numbered from 0 in the model and from 1 on the screen, so disk 0 is shown as "1".
    EXPECT_EQ(Cells(disks, 0, 6), QStringList({ "1", "2000", "Recordings", "Raid Disk", "Normal", "ZV-PD-1" }));
    // Just four cells are compared, because the model gives this disk no serial number to expect.
    EXPECT_EQ(Cells(disks, 4, 6).mid(0, 4), QStringList({ "5", "4000", "", "Global Spare Disk" }));
    // Set Spare or Non-Spare by the disk's type.
    const struct {
        int row;
        const char* text;
        bool enabled;
    } spares[] = { { 0, "Non-Spare", true }, { 3, "Non-Spare", true }, { 4, "Non-Spare", true },
        { 5, "Set Spare", true } };
    // Row 0 is a working disk of the array and still reads "Non-Spare", as do the two kinds of
    // spare. The free disk in row 5 is the one that offers "Set Spare".
    for (const auto& spare : spares) {
        disks->setCurrentIndex(disks->model()->index(spare.row, 0));
        EXPECT_EQ(ui.m_pSetSpareBtn->text(), spare.text) << spare.row;
        EXPECT_EQ(ui.m_pSetSpareBtn->isEnabled(), spare.enabled) << spare.row;
        EXPECT_TRUE(ui.m_pBtnRescan->isEnabled());
        EXPECT_TRUE(ui.m_pQuickCfgBtn->isEnabled());
    }

    ShowTab(*dialog, 1);
    ASSERT_EQ(ui.m_pArrayList->GetRowCount(), 1);
    // The third cell is free room over total: 4000 - 2500 - 1000 = 500. The array's disks 0, 1 and
    // 2 are shown as "1,2,3" and its spare, disk 3, as "4".
    EXPECT_EQ(Cells(ui.m_pArrayList, 0, 8),
              QStringList({ "1", "Recordings", "500 / 4000", "1,2,3", "4", "Online", "RAID5", "No Task" }));
    EXPECT_TRUE(ui.m_pDeleteArrayBtn->isEnabled());
    EXPECT_TRUE(ui.m_pBtnUnplugSavely->isEnabled());

    ShowTab(*dialog, 2);
    CTableView* vds = ui.m_pVirtualDiskList;
    ASSERT_EQ(vds->GetRowCount(), 2);
    // "Sub Normal" is the text for status 5, which the model gives to this disk.
    EXPECT_EQ(Cells(vds, 1, 7), QStringList({ "2", "Archive", "1000", "Recordings", "Sub Normal", "RAID5", "No Task" }));
    EXPECT_TRUE(ui.m_pDeleteVDBtn->isEnabled());
    // The first row is current at this point, and its disk needs no repair. Choosing the
    // repairable one in row 1 turns the button on.
    EXPECT_FALSE(ui.m_pFixBtn->isEnabled());
    vds->setCurrentIndex(vds->model()->index(1, 0));
    EXPECT_TRUE(ui.m_pFixBtn->isEnabled());

    ShowTab(*dialog, 3);
    EXPECT_EQ(ui.m_pVersionLabel->text(), "1.2.3.0045");
    // 8 is the capability set's MaxPdCount and the 6 further down its MaxCreateVdCount. With a
    // capability set at hand these win over the adapter record.
    EXPECT_EQ(ui.m_pInterfaceNumLabel->text(), "8");
    EXPECT_EQ(ui.m_pRaidTypeLabel->text(), "RAID0  RAID1  RAID5  ");
    EXPECT_EQ(ui.m_pMigrateSupportLabel->text(), "No");
    EXPECT_EQ(ui.m_pLabelVDNumber->text(), "6");
    EXPECT_TRUE(ui.m_pAutoRebuildCheckBtn->isChecked());

    // Each tab reads the device again when it is shown.
    CorlinkSim_ClearCallLog();
    // The dialog stands on tab 3, so each of the four steps is a real change of tab, including the
    // second visit to tab 0.
    for (int tab : { 0, 1, 2, 0 })
        ShowTab(*dialog, tab);
    int reads = 0;
    // Each comparison adds 1 when it holds. Four visits must give four list reads, so nothing is
    // served from an earlier visit and no list is fetched twice.
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        reads += call.function == "CORLINK_GetPDList" || call.function == "CORLINK_GetArrayList"
            || call.function == "CORLINK_GetVDList";
    EXPECT_EQ(reads, 4);
}

// Covers a device without disks first, then one whose array list cannot be read.
TEST_F(RaidConfigDlgTest, EmptyDevicesAndMissingArraysShowNothingToActOn)
{
    // No disks: the four buttons stay off.
    const int empty = LogIn("empty", "127.0.0.52");
    {
        // The inner block closes this dialog before the second device is opened.
        std::unique_ptr<CRaidConfigDlg> dialog = Open(empty, &m_ability);
        Ui::CRaidConfigDlgClass& ui = dialog->Form();
        EXPECT_EQ(ui.m_pPhysicalDiskList->GetRowCount(), 0);
        // The element type is spelled out because the buttons may be of different widget classes,
        // which a plain braced list could not hold.
        for (QWidget* button : std::initializer_list<QWidget*> { ui.m_pQuickCfgBtn, ui.m_pCreateArrayBtn,
                 ui.m_pSetSpareBtn, ui.m_pBtnRescan })
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
    // The array list could not be read: the virtual disks name no array.
    ASSERT_TRUE(CorlinkSim_FailCall("raid", "CORLINK_GetArrayList", 29));
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    ShowTab(*dialog, 2);
    // The array's name is missing but the virtual disk itself is still listed, so one failed read
    // does not empty the table.
    EXPECT_EQ(dialog->Form().m_pVirtualDiskList->GetText(0, 3), "");
    EXPECT_EQ(dialog->Form().m_pVirtualDiskList->GetText(0, 1), "Cameras");
    // Searches all events, because others may have been logged before this one.
    EXPECT_TRUE(std::any_of(m_events.begin(), m_events.end(), [](const QString& text) {
        return text.startsWith("Failed to get the information of array! ");
    }));
}

// Drives the buttons of three tabs against one model in sequence. Each step builds on the state
// the one before it left, so the order cannot be changed.
TEST_F(RaidConfigDlgTest, OperationsReachTheModelAndRefusalsChangeNothing)
{
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();

    // Spare off: the array's spare becomes a general disk.
    CTableView* disks = ui.m_pPhysicalDiskList;
    // Row 3 is the array's own spare, so the button now reads "Non-Spare" and the click frees the
    // disk.
    disks->setCurrentIndex(disks->model()->index(3, 0));
    ui.m_pSetSpareBtn->click();
    EXPECT_EQ(disks->GetText(3, 3), "General");
    EXPECT_EQ(disks->GetText(3, 2), "");

    // A refused fix: its text, one blank, the SDK's; the table unchanged.
    ShowTab(*dialog, 2);
    CTableView* vds = ui.m_pVirtualDiskList;
    vds->setCurrentIndex(vds->model()->index(1, 0));
    ASSERT_TRUE(CorlinkSim_FailCall("raid", "CORLINK_RepairVD", 13));
    // Cleared right before the click, so that a count of one means this click logged one event.
    m_events.clear();
    ui.m_pFixBtn->click();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Failed to fix virtual disk! Error code is 13.")) << m_events[0].toStdString();
    EXPECT_EQ(vds->GetText(1, 4), "Sub Normal");
    // An error of 0 takes the refusal away. The next click then succeeds on the row that is still
    // chosen.
    ASSERT_TRUE(CorlinkSim_FailCall("raid", "CORLINK_RepairVD", 0));
    ui.m_pFixBtn->click();
    EXPECT_EQ(Toast(), "Fix virtual disk succeed.");
    EXPECT_EQ(vds->GetText(1, 4), "Normal");

    // Deleting a virtual disk asks first; no is no.
    AnswerQuestion(0);
    ui.m_pDeleteVDBtn->click();
    EXPECT_EQ(vds->GetRowCount(), 2);
    QString asked;
    AnswerQuestion(1, &asked);
    ui.m_pDeleteVDBtn->click();
    EXPECT_EQ(asked, "Delete virtual disk will make all the data of the virtual disk lost,are you sure you want to "
                     "continue?");
    EXPECT_EQ(vds->GetRowCount(), 1);

    // A deleted array takes its virtual disk along and frees its disks.
    ShowTab(*dialog, 1);
    // Deleting an array asks as well, so the answer is armed before the click.
    AnswerQuestion(1);
    ui.m_pDeleteArrayBtn->click();
    EXPECT_EQ(Toast(), "Delete array succeed.");
    EXPECT_EQ(ui.m_pArrayList->GetRowCount(), 0);
    // No array is left to act on, so the button goes off.
    EXPECT_FALSE(ui.m_pDeleteArrayBtn->isEnabled());
    ShowTab(*dialog, 2);
    EXPECT_EQ(vds->GetRowCount(), 0);
    ShowTab(*dialog, 0);
    // Disk 0 was a "Raid Disk" before. It is free again, which the tab shows because it reads the
    // device when it is entered.
    EXPECT_EQ(disks->GetText(0, 3), "General");
}

// Clicking the box writes to the device at once. When that fails, the box has to return to what
// the device still holds.
TEST_F(RaidConfigDlgTest, ARefusedAutoRebuildPutsTheBoxBackWithoutASecondWrite)
{
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    ShowTab(*dialog, 3);
    QCheckBox* box = dialog->Form().m_pAutoRebuildCheckBtn;
    ASSERT_TRUE(box->isChecked());
    // Command 1135 is the write of the adapter record. It is refused here and allowed again
    // further down.
    ASSERT_TRUE(CorlinkSim_FailCommand("raid", 1135, 13));
    CorlinkSim_ClearCallLog();
    m_events.clear();
    // The click turns the box off, the write fails, and the box is turned on again by code. That
    // second change must not count as a user's choice, or the log would show two writes.
    box->click();
    EXPECT_TRUE(box->isChecked());
    // The dialog's own copy of the adapter record must also be back at 1, or a later save would
    // send the refused value.
    EXPECT_EQ(dialog->Adapter().autoRebuild, 1);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Failed to save RAID adapter information! Error code is 13.")) << m_events[0].toStdString();
    const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const CorlinkSim_Call& call) { return call.command == 1135; }),
              1);
    // Accepted, the device keeps it.
    ASSERT_TRUE(CorlinkSim_FailCommand("raid", 1135, 0));
    box->click();
    EXPECT_EQ(Toast(), "Save RAID adapter information succeed.");
    tagCORLINK_RAID_ADAPTER_INFO adapter {};
    // Read from the device itself, so the check does not depend on the dialog's copy.
    ASSERT_EQ(Zelvio::CDeviceCfgBusiness().GetAdapterParameters(m_user, &adapter), 0);
    EXPECT_EQ(adapter.autoRebuild, 0);
}

// With an empty capability set the dialog hides what it cannot vouch for and takes the remaining
// facts from the adapter record. The device is declared an x86 one here, and the upgrade button is
// expected not to be hidden.
TEST_F(RaidConfigDlgTest, WithoutTheCapabilityRescanAndUnplugStayHidden)
{
    const Zelvio::RAID none;
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &none, true);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    // The number is the one Open stored in m_uAbilityError.
    EXPECT_EQ(Toast(), "Failure to obtain raid capability set! Error code:23");
    EXPECT_TRUE(ui.m_pBtnRescan->isHidden());
    EXPECT_TRUE(ui.m_pBtnUnplugSavely->isHidden());
    EXPECT_TRUE(ui.m_plabelInterType->isHidden());
    EXPECT_FALSE(ui.m_pUpgradeBtn->isHidden());
    ShowTab(*dialog, 3);
    // From the adapter record: its interfaces and its RAID type mask.
    EXPECT_EQ(ui.m_pInterfaceNumLabel->text(), "6");
    EXPECT_EQ(ui.m_pRaidTypeLabel->text(), "RAID0  RAID1  RAID5  RAID10  RAID6  RAID50  JBOD  RAID60");
    // With the full capability set of the other tests this label reads "No", so the answer here
    // comes from another source.
    EXPECT_EQ(ui.m_pMigrateSupportLabel->text(), "Yes");
}

// Runs one rescan that ends by itself and one that never reports an end.
TEST_F(RaidConfigDlgTest, RescanStatesReachTheDialogAndSilenceEndsTheirMark)
{
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    ui.m_pBtnRescan->click();
    // The state comes in through a callback, so the label changes only after events have been
    // handled. WaitForUi keeps handling them until it does.
    ASSERT_TRUE(WaitForUi([&] { return ui.m_plabelRescanInfo->text() == "Rescan raid succeed."; }));
    EXPECT_FALSE(dialog->IsRescanBusy());
    EXPECT_EQ(ui.m_pPhysicalDiskList->GetRowCount(), 6);

    // While the rescan runs the close button does nothing; a second start is
    // not sent; silence ends the mark.
    ASSERT_TRUE(CorlinkSim_SetRaidStates("raid", "scan", { 3 }));
    // A short limit keeps the test quick. It is set before the start whose silence it measures.
    dialog->SetSilenceLimitMs(200);
    ui.m_pBtnRescan->click();
    ASSERT_TRUE(WaitForUi([&] { return ui.m_plabelRescanInfo->text().startsWith("Rescan raid, please"); }));
    EXPECT_TRUE(dialog->IsRescanBusy());
    // Counted after the first start, so any further one would show as a difference.
    const uint64_t starts = CorlinkSim_CallCount("CORLINK_ScanRaidStart");
    ui.m_pBtnRescan->click();
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_ScanRaidStart"), starts);
    // Ignored while the mark is set. The same call closes the dialog once silence has cleared the
    // mark.
    dialog->OnClose();
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_TRUE(WaitForUi([&] { return !dialog->IsRescanBusy(); }));
    dialog->OnClose();
    EXPECT_FALSE(dialog->isVisible());

}

// Unshown, so that Qt draws nothing in threads of its own under the thread
// sanitizer.
TEST_F(RaidConfigDlgTest, ALateStateFindsNoDialog)
{
    // State 3 says that the unplug is going on and state 1 that it has ended. The pause between
    // them leaves time to destroy the dialog in the middle.
    ASSERT_TRUE(CorlinkSim_SetRaidStates("raid", "unplug", { 3, 1 }, 100));
    auto dialog = std::make_unique<CRaidConfigDlg>(m_user, nullptr);
    dialog->m_pRaidAbility = &m_ability;
    dialog->SetDeviceX86NVR(false);
    // Called directly, because the dialog is never shown and so no tab change reads the arrays for
    // it.
    dialog->ShowArrayTab();
    // The value the SDK passes back to the callbacks. It is fetched now because it is used again
    // after the dialog has gone, when the callbacks must find no dialog behind it.
    void* token = dialog->CallbackToken();
    dialog->OnUnplugSavely();
    ASSERT_TRUE(WaitForUi([&] { return dialog->Form().m_plabelUnplugInfo->text().startsWith("Unplug disk, please"); }));
    // Destroys the dialog while the device still has the unplug running.
    dialog.reset();
    // Both callbacks run on a thread of their own, outside the UI thread, with the token of the
    // destroyed dialog.
    std::thread late([token] {
        CRaidConfigDlg::RescanCallback(0, 1, token);
        CRaidConfigDlg::UnplugSavelyCallback(0, 1, token);
    });
    late.join();
    // The unplug's own end state comes after its dialog went: the device
    // takes a new unplug once it has ended.
    auto ignore = [](int32_t, uint32_t, void*) {};
    ASSERT_TRUE(WaitForUi([&] { return CORLINK_RaidPullDiskStart(m_user, 0, ignore, nullptr) != 0; }));
    // Anything the late callbacks had queued for the old dialog would be delivered here, while the
    // test can still notice it.
    QApplication::processEvents();
}

// Takes the upgrade through a path that is refused, a full run driven step by step, and a device
// that falls silent.
TEST_F(RaidConfigDlgTest, TheAdapterUpgradeLocksTheDialogUntilItsEnd)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("adapter.tvx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("firmware");
    // Closing writes the buffered bytes out, so the file is complete before the upgrade opens it.
    file.close();
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    ShowTab(*dialog, 3);

    // Too long a path is not sent.
    ui.m_pUpgradeFileCmb->setEditText(QString(600, QLatin1Char('a')));
    ui.m_pUpgradeBtn->click();
    EXPECT_EQ(Toast(), "The file path is too long.");
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_AdapterUpgrade"), 0u);

    // States 2, 2, then 0: the bar moves, a negative progress shows 0, the
    // end is silent.
    ASSERT_TRUE(CorlinkSim_SetJobScript("raid", CORLINK_SIM_JOB_ADAPTER_UPGRADE, { { 2, 40 }, { 2, -3 }, { 0, 0 } }));
    ui.m_pUpgradeFileCmb->setEditText(file.fileName());
    ui.m_pUpgradeBtn->click();
    // A handle of 0 or more means that a job is open, and -1 that there is none.
    ASSERT_GE(dialog->UpgradeHandle(), 0);
    // The timer is running, but no events are handled between here and the end of the script. The
    // steps are therefore taken by the direct calls to OnUpgradeTimer alone.
    EXPECT_TRUE(dialog->UpgradeTimer()->isActive());
    EXPECT_FALSE(ui.m_pRaidConfigTableWgt->isEnabled());
    // Confirm, cancel and close are all blocked, because leaving now would abandon an open job.
    EXPECT_FALSE(SettingsButton(*dialog, "m_pConfirmBtn")->isEnabled());
    EXPECT_FALSE(SettingsButton(*dialog, "m_pCancelBtn")->isEnabled());
    dialog->OnClose();
    EXPECT_TRUE(dialog->isVisible());
    dialog->OnUpgradeTimer();
    EXPECT_EQ(ui.m_pUpgradeProgressBar->value(), 40);
    dialog->OnUpgradeTimer();
    EXPECT_EQ(ui.m_pUpgradeProgressBar->value(), 0);
    m_events.clear();
    dialog->OnUpgradeTimer();
    // State 0 ends the job: the handle is given up, the timer stops and the form opens again.
    EXPECT_EQ(dialog->UpgradeHandle(), -1);
    EXPECT_FALSE(dialog->UpgradeTimer()->isActive());
    EXPECT_TRUE(ui.m_pRaidConfigTableWgt->isEnabled());
    EXPECT_TRUE(SettingsButton(*dialog, "m_pCancelBtn")->isEnabled());
    EXPECT_TRUE(m_events.empty());
    // Makes sure that the job was closed on the device's side as well, not merely forgotten by the
    // dialog.
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);

    // A device that stops answering is waited for only so long.
    ASSERT_TRUE(CorlinkSim_SetJobScript("raid", CORLINK_SIM_JOB_ADAPTER_UPGRADE, { { 2, 10, true } }));
    dialog->SetSilenceLimitMs(100);
    ui.m_pUpgradeBtn->click();
    dialog->OnUpgradeTimer();
    // A single unanswered poll must not end the upgrade. The limit is a time, not a count of one.
    EXPECT_GE(dialog->UpgradeHandle(), 0);
    // The condition polls by itself on every check, so the wait does not depend on the interval of
    // the dialog's timer.
    ASSERT_TRUE(WaitForUi([&] {
        dialog->OnUpgradeTimer();
        return dialog->UpgradeHandle() < 0;
    }));
    // The list was empty after the first run, so this one event belongs to the silent upgrade.
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], "Upgrade failed!");
}

std::string SpareAbility(const char* types)
{
    // Builds a capability set with nothing but the kinds of spare: 1 stands for the global kind
    // and 2 for the array kind.
    return std::string("<RAID version=\"2.0\"><SpareType><Range>") + types + "</Range></SpareType></RAID>";
}

// Lets the spare dialog fail once and then succeed without being opened again.
TEST_F(RaidConfigDlgTest, AFreeDiskBecomesTheSpareChosenAndARefusalKeepsTheDialog)
{
    const Zelvio::RAID both(SpareAbility("1,2"));
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &both);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    CTableView* disks = ui.m_pPhysicalDiskList;
    disks->setCurrentIndex(disks->model()->index(5, 0));
    ASSERT_EQ(ui.m_pSetSpareBtn->text(), "Set Spare");
    ASSERT_TRUE(ui.m_pSetSpareBtn->isEnabled());

    QString label;
    bool globalFirst = false;
    bool stayedOpen = false;
    // The handler runs inside the modal loop that the click starts. What it sees is put into
    // locals and compared after the click has returned.
    AnswerNextModal<CSetSpareDlg>([&](CSetSpareDlg* spare) {
        Ui::CSetSpareDlgClass& form = spare->Form();
        label = form.m_pPhysicalDiskLabel->text();
        // With both kinds on offer the global one is chosen at first. There is one array, so its
        // box carries its name and the second box stays hidden.
        globalFirst = form.m_pRadioGlobal->isChecked() && !form.m_pArray1Check->isHidden()
            && form.m_pArray1Check->text() == "Recordings" && form.m_pArray2Check->isHidden();
        // Refused: the text, the SDK's, and the dialog stays.
        CorlinkSim_FailCall("raid", "CORLINK_SetSpareDisk", 13);
        // Ticking the array asks for a spare of that array instead of the global kind chosen at
        // first.
        form.m_pArray1Check->setChecked(true);
        stayedOpen = !ConfirmSettings(*spare).accepted;
        CorlinkSim_FailCall("raid", "CORLINK_SetSpareDisk", 0);
        // The same dialog is confirmed again with the refusal lifted. This closes it and lets the
        // click return.
        ConfirmSettings(*spare);
    });
    m_events.clear();
    ui.m_pSetSpareBtn->click();
    EXPECT_EQ(label, "Disk 6");
    EXPECT_TRUE(globalFirst);
    EXPECT_TRUE(stayedOpen);
    // The failure is an event and the success a notice, so the list holds exactly one entry.
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Failed to set spare disk! Error code is 13.")) << m_events[0].toStdString();
    EXPECT_EQ(Toast(), "Set spare disk succeed.");
    EXPECT_EQ(disks->GetText(5, 3), "Array Spare Disk");
    EXPECT_EQ(disks->GetText(5, 2), "Recordings");
}

// The spare dialog needs the arrays to offer them, so it must not open when they cannot be read.
TEST_F(RaidConfigDlgTest, AnUnreadableArrayListIsReportedOnceAndOpensNoSpareDialog)
{
    const Zelvio::RAID both(SpareAbility("1,2"));
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &both);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    CTableView* disks = ui.m_pPhysicalDiskList;
    disks->setCurrentIndex(disks->model()->index(5, 0));
    ASSERT_EQ(ui.m_pSetSpareBtn->text(), "Set Spare");
    // Armed after the tab has loaded and the button is on, so it hits the read made by the click.
    CorlinkSim_FailCall("raid", "CORLINK_GetArrayList", 13);
    m_events.clear();
    EXPECT_FALSE(OpensAModal([&] { ui.m_pSetSpareBtn->click(); }));
    CorlinkSim_FailCall("raid", "CORLINK_GetArrayList", 0);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Failed to get the information of array! Error code is 13."))
        << m_events[0].toStdString();
}

// Builds the spare dialog directly on a list made by hand, to reach combinations the model does
// not have.
TEST_F(RaidConfigDlgTest, TheSpareDialogOffersTheKindsTheCapabilityNames)
{
    auto arrays = std::make_unique<tagCORLINK_ARRAY_LIST>();
    arrays->count = 2;
    // The list is zeroed when it is made, so the name is terminated although just its six letters
    // are copied.
    memcpy(arrays->array[1].name, "Second", 6);
    // The id differs from the position in the list, which is 1.
    arrays->array[1].id = 4;
    {
        const Zelvio::RAID arrayOnly(SpareAbility("2"));
        CSetSpareDlg dialog(m_user, 1, arrays.get(), &arrayOnly, nullptr);
        EXPECT_TRUE(dialog.Form().m_pRadioGlobal->isHidden());
        EXPECT_FALSE(dialog.Form().m_pArray2Check->isHidden());
        EXPECT_EQ(dialog.Form().m_pArray2Check->text(), "Second");
        // The count is 2, so the third box has no array to stand for.
        EXPECT_TRUE(dialog.Form().m_pArray3Check->isHidden());
        // Nothing chosen: nothing sent.
        const uint64_t sent = CorlinkSim_CallCount("CORLINK_SetSpareDisk");
        // The global kind is not on offer and no array is ticked, so there is nothing to send and
        // the dialog stays.
        EXPECT_FALSE(ConfirmSettings(dialog).accepted);
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_SetSpareDisk"), sent);
    }
    // Only the global kind: the disk shown as Disk 6 is sent as 5, for no array.
    const Zelvio::RAID globalOnly(SpareAbility("1"));
    CSetSpareDlg dialog(m_user, 5, arrays.get(), &globalOnly, nullptr);
    EXPECT_TRUE(dialog.Form().m_pArray1Check->isHidden());
    // The global kind must already be chosen when it is the one kind there is, because nothing is
    // clicked before this confirm.
    EXPECT_TRUE(ConfirmSettings(dialog).accepted);
    auto disks = std::make_unique<tagCORLINK_PHY_DISK_LIST>();
    ASSERT_EQ(Zelvio::CDeviceCfgBusiness().GetArrayPhysicalDiskParameters(m_user, disks.get()), 0);
    EXPECT_EQ(disks->disk[5].type, 1);
    // 0xFFFF stands for no array.
    EXPECT_EQ(disks->disk[5].arrayId, 0xFFFF);
}

// Opens the rebuild dialog for the current array, lets it fail once and then succeed, and follows
// the task in the array table.
TEST_F(RaidConfigDlgTest, ARebuildTakesOneFreeDiskAndTheArrayShowsItsTask)
{
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    ShowTab(*dialog, 1);
    ASSERT_TRUE(ui.m_pRebuildArrayBtn->isEnabled());

    QStringList shown;
    QStringList offered;
    bool stayedOpen = false;
    AnswerNextModal<CRebuildArrayDlg>([&](CRebuildArrayDlg* rebuild) {
        Ui::CRebuildArrayDlgClass& form = rebuild->Form();
        shown = QStringList { form.m_pNameLabel->text(), form.m_pTypeLabel->text(), form.m_pDiskLabel->text() };
        for (int i = 0; i < form.m_pDiskCmb->count(); ++i)
            offered << form.m_pDiskCmb->itemText(i);
        // Takes away the pause after a successful start, so the test need not wait for it.
        rebuild->SetSettleMs(0);
        CorlinkSim_FailCall("raid", "CORLINK_RebuildArray", 13);
        stayedOpen = !ConfirmSettings(*rebuild).accepted;
        CorlinkSim_FailCall("raid", "CORLINK_RebuildArray", 0);
        ConfirmSettings(*rebuild);
    });
    m_events.clear();
    ui.m_pRebuildArrayBtn->click();
    EXPECT_EQ(shown, QStringList({ "Recordings", "RAID5", "1,2,3" }));
    // The spares and the array's own disks are not offered.
    EXPECT_EQ(offered, QStringList({ "Disk 6" }));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Failed to rebuild array! Error code is 13.")) << m_events[0].toStdString();
    EXPECT_EQ(Toast(), "Rebuild array succeed.");
    // Disk 6 joins the list of the array's disks next to the three it had.
    EXPECT_EQ(ui.m_pArrayList->GetText(0, 3), "1,2,3,6");
    EXPECT_EQ(ui.m_pArrayList->GetText(0, 7), "Rebuild");
    // Its rebuild ends as the device's time goes on.
    CorlinkSim_SetNow(time(nullptr) + 60);
    // Tab 1 is the current one and would not read again by itself, hence the step to tab 0 and
    // back.
    ShowTab(*dialog, 0);
    ShowTab(*dialog, 1);
    EXPECT_EQ(ui.m_pArrayList->GetText(0, 7), "No Task");
}

// The first column of every row, which in the disk lists of the array dialogs is the disk's name.
QStringList Rows(CTableView* table)
{
    QStringList rows;
    for (int row = 0; row < table->GetRowCount(); ++row)
        rows << table->GetText(row, 0);
    return rows;
}

// Creates an array from two free disks, following the computed capacity through each change of
// selection and level.
TEST_F(RaidConfigDlgTest, ANewArrayTakesTheCheckedFreeDisksWithTheCapacityTheModelGives)
{
    // Disk 4 leaves its array's spares: Disk 4 (2000 GB) and Disk 6 (4000 GB) are free.
    CORLINK_SPARE_DISK_PARAM unspare {};
    // Disk numbers start at 0 for the SDK, so 3 is the disk shown as Disk 4. The other fields stay
    // zero, which takes the spare role away.
    unspare.number = 3;
    ASSERT_TRUE(CORLINK_SetSpareDisk(m_user, &unspare));
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    ASSERT_TRUE(ui.m_pCreateArrayBtn->isEnabled());

    QStringList levels;
    QStringList offered;
    QStringList capacities;
    QString emptyName;
    QStringList offeredAfter;
    QString created;
    AnswerNextModal<CCreateArrayDlg>([&](CCreateArrayDlg* create) {
        Ui::CCreateArrayDlgClass& form = create->Form();
        ShowSettingsDialog(*create);
        levels = Texts(form.m_pTypeCmb);
        offered = Rows(form.m_pDiskList);
        EXPECT_TRUE(form.m_pInitTypeCmb->isHidden());
        // Confirmed before a name is typed, so the name is checked ahead of the disks.
        emptyName = ConfirmSettings(*create).refusal.text;
        form.m_pNameEdit->setText("Vault");
        capacities << form.m_pCapacityLabel->text();
        form.m_pDiskList->SetCheckState(0, 0, true);
        capacities << form.m_pCapacityLabel->text();
        form.m_pDiskList->SetCheckState(1, 0, true);
        // One disk gives 0, and both give 2000 + 4000 = 6000 for RAID0. The level is then set to
        // RAID0 explicitly, which must leave the figure as it is.
        capacities << form.m_pCapacityLabel->text();
        form.m_pTypeCmb->setCurrentIndex(0);
        capacities << form.m_pCapacityLabel->text();
        // RAID5 wants three disks: refused with the SDK's text, the form kept.
        form.m_pTypeCmb->setCurrentIndex(2);
        capacities << form.m_pCapacityLabel->text();
        // The capacity of 0 does not block the confirm in the form. The device refuses it with
        // error 17, and the disk list keeps its rows.
        EXPECT_FALSE(ConfirmSettings(*create).accepted);
        EXPECT_EQ(Rows(form.m_pDiskList), offered);
        form.m_pTypeCmb->setCurrentIndex(1);
        // The array is created, yet the outcome is not "accepted": the dialog stays open for
        // another array. The notice tells success from refusal.
        EXPECT_FALSE(ConfirmSettings(*create, Qt::Key_Return).accepted);
        created = Toast();
        offeredAfter = Rows(form.m_pDiskList);
        // Ends the modal loop. The opener reads its tables again after that.
        create->reject();
    });
    m_events.clear();
    ui.m_pCreateArrayBtn->click();
    // In the order the user meets them, not by code.
    EXPECT_EQ(levels, QStringList({ "RAID0", "RAID1", "RAID5" }));
    EXPECT_EQ(offered, QStringList({ "Disk 4", "Disk 6" }));
    EXPECT_EQ(emptyName, "Name cannot be empty.");
    EXPECT_EQ(capacities, QStringList({ "0", "0", "6000", "6000", "0" }));
    // At least one, because the check concerns just the first event, the refused RAID5.
    ASSERT_GE(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Failed to quick create array. Error code is 17.")) << m_events[0].toStdString();
    EXPECT_EQ(created, "Create array succeed.");
    // The used disks leave the dialog's list and the opener reads its own again.
    EXPECT_TRUE(offeredAfter.isEmpty()) << offeredAfter.join(',').toStdString();
    EXPECT_EQ(ui.m_pPhysicalDiskList->GetText(3, 2), "Vault");
    EXPECT_EQ(ui.m_pPhysicalDiskList->GetText(5, 3), "Raid Disk");
    ShowTab(*dialog, 1);
    ASSERT_EQ(ui.m_pArrayList->GetRowCount(), 2);
    // RAID1 mirrors the two disks, so the smaller one sets the size: 2000 GB out of 2000 and 4000.
    EXPECT_EQ(Cells(ui.m_pArrayList, 1, 7),
              QStringList({ "2", "Vault", "2000 / 2000", "4,6", "", "Online", "RAID1" }));
}

TEST_F(RaidConfigDlgTest, WithoutTheCapabilityCreateArrayOffersTheOpenersLevels)
{
    // The adapter's level word comes from the opener, before any visit to the adapter tab.
    const Zelvio::RAID none { "" };
    // Built by hand instead of through Open, because the level word has to be set before the
    // dialog is shown.
    auto dialog = std::make_unique<CRaidConfigDlg>(m_user, nullptr);
    dialog->m_pRaidAbility = &none;
    // 0x12 has bits 1 and 4 set, which stand for RAID1 and RAID5.
    dialog->SetSupportRaidType(0x12);
    dialog->SetDeviceX86NVR(false);
    dialog->show();
    QApplication::processEvents();
    QStringList levels;
    AnswerNextModal<CCreateArrayDlg>([&](CCreateArrayDlg* create) {
        levels = Texts(create->Form().m_pTypeCmb);
        create->reject();
    });
    dialog->Form().m_pCreateArrayBtn->click();
    EXPECT_EQ(levels, QStringList({ "RAID1", "RAID5" }));
}

// The ways out of a running quick configuration, none of which may close it.
void TryToLeave(CArrayQuickConfigDlg& quick)
{
    SettingsButton(quick, "m_pCancelBtn")->click();
    SettingsButton(quick, "m_pCloseBtn")->click();
    // Escape rejects a dialog in Qt by default, so it has to be tried besides the two buttons.
    QTest::keyClick(&quick, Qt::Key_Escape);
}

// Plays four endings of the job in turn. Each time the dialog must hold until the end and be free
// to close afterwards.
TEST_F(RaidConfigDlgTest, AQuickConfigurationRunsToItsEndWithTheDialogHeldOpen)
{
    const struct {
        // The value the job reports last: 100 is success, 101 and 300 are failures, and 400 is an
        // abnormal end.
        int32_t end;
        const char* status;
        const char* event;  // the start of what the event list gets, none for a plain notice
    } outcomes[] = { { 400, "Quick create array abnormally.", "Quick create array abnormally. " },
        { 101, "Failed to quick create array.", "Failed to quick create array." },
        { 300, "Failed to quick create array.", "Failed to quick create array." },
        { 100, "Quick create array successfully.", nullptr } };
    for (const auto& outcome : outcomes) {
        SCOPED_TRACE(outcome.end);
        // Three steps for three polls: the first two go up to 99, and the third brings the
        // outcome. This lets the test look at the dialog in its running state between them.
        ASSERT_TRUE(CorlinkSim_SetJobScript("raid", CORLINK_SIM_JOB_QUICK_RAID,
                                            { { 0, 0 }, { 99, 99 }, { outcome.end, outcome.end } }));
        CArrayQuickConfigDlg quick(m_user, nullptr);
        Ui::CArrayQuickConfigDlgClass& form = quick.Form();
        ShowSettingsDialog(quick);
        // The blanks around the name must be trimmed before it is sent, as the array list shows at
        // the end.
        form.m_pNameEdit->setText(" Fast ");
        // Starts the count afresh in each round, so that one start per dialog can be expected.
        CorlinkSim_ResetCallCounts();
        m_events.clear();
        // The result is not looked at: the confirm starts the job and the dialog stays open, so
        // IsRunning is what counts.
        ConfirmSettings(quick);
        ASSERT_TRUE(quick.IsRunning());
        EXPECT_FALSE(SettingsButton(quick, "m_pConfirmBtn")->isEnabled());
        quick.OnQuickTimer();
        quick.OnQuickTimer();
        EXPECT_EQ(form.m_pStatusLabel->text(), "Device is quick-creating array now...");
        EXPECT_EQ(form.m_pConfigProgressBar->value(), 99);
        // Neither a way out nor a second start while it runs.
        TryToLeave(quick);
        // Return is the key that confirms. While the job runs it must not send a second start.
        QTest::keyClick(&quick, Qt::Key_Return);
        EXPECT_TRUE(quick.isVisible());
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_RaidFastConfig"), 1u);

        quick.OnQuickTimer();
        EXPECT_FALSE(quick.IsRunning());
        EXPECT_EQ(form.m_pStatusLabel->text(), outcome.status);
        // The bar goes back to 0 for every ending, success included, so the form is ready for a
        // new run.
        EXPECT_EQ(form.m_pConfigProgressBar->value(), 0);
        EXPECT_TRUE(SettingsButton(quick, "m_pConfirmBtn")->isEnabled());
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
        // Failures go to the event list, while success gives a notice and must leave the list
        // empty.
        if (outcome.event) {
            ASSERT_EQ(m_events.size(), 1u);
            EXPECT_TRUE(m_events[0].startsWith(outcome.event)) << m_events[0].toStdString();
        } else {
            EXPECT_TRUE(m_events.empty());
            EXPECT_EQ(Toast(), outcome.status);
        }
        // The same button did nothing a moment ago. With the job over it closes the dialog.
        SettingsButton(quick, "m_pCancelBtn")->click();
        EXPECT_FALSE(quick.isVisible());
    }
    // Only the job that reached 100 built an array: the one free disk, Disk 6, under the trimmed name.
    auto arrays = std::make_unique<tagCORLINK_ARRAY_LIST>();
    arrays->size = sizeof *arrays;
    ASSERT_TRUE(CORLINK_GetArrayList(m_user, arrays.get()));
    // One array comes from the model and one from the successful round, so the three failed rounds
    // created none.
    ASSERT_EQ(arrays->count, 2u);
    EXPECT_EQ(std::string(arrays->array[1].name, 4), "Fast");
    EXPECT_EQ(arrays->array[1].raidType, 8);
    EXPECT_EQ(arrays->array[1].diskCount, 1);
}

// Uses one dialog for a refused name, a refused start and a silent device, then checks that
// destroying a dialog closes its job.
TEST_F(RaidConfigDlgTest, AQuickConfigurationThatCannotStartOrGoesSilentLeavesNothingOpen)
{
    CArrayQuickConfigDlg quick(m_user, nullptr);
    Ui::CArrayQuickConfigDlgClass& form = quick.Form();
    ShowSettingsDialog(quick);
    CorlinkSim_ResetCallCounts();
    // A blank name is refused at the field; nothing reaches the device.
    form.m_pNameEdit->setText("   ");
    // Confirms with the keypad's Enter, which Qt reports as a different key from Return.
    EXPECT_EQ(ConfirmSettings(quick, Qt::Key_Enter).refusal.text, "Name cannot be empty.");
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_RaidFastConfig"), 0u);
    // Twelve bytes cannot be typed.
    form.m_pNameEdit->clear();
    // Sent key by key, as a user would type it. The twelfth letter, L, is dropped and eleven
    // remain.
    QTest::keyClicks(form.m_pNameEdit, "ABCDEFGHIJKL");
    EXPECT_EQ(form.m_pNameEdit->text(), "ABCDEFGHIJK");

    // The device refuses: its reason shown and kept, the dialog idle.
    m_events.clear();
    ASSERT_TRUE(CorlinkSim_FailCall("raid", "CORLINK_RaidFastConfig", 13));
    ConfirmSettings(quick);
    EXPECT_FALSE(quick.IsRunning());
    ASSERT_EQ(m_events.size(), 1u);
    // The name typed above is still in place, so the refusal comes from the device and not from
    // the form.
    EXPECT_TRUE(m_events[0].startsWith("Failed to quick create array. Error code is 13.")) << m_events[0].toStdString();
    ASSERT_TRUE(CorlinkSim_FailCall("raid", "CORLINK_RaidFastConfig", 0));

    // A device that stops answering: the unanswered polls read as 0 % until the limit.
    ASSERT_TRUE(CorlinkSim_SetJobScript("raid", CORLINK_SIM_JOB_QUICK_RAID, { { 40, 40 }, { 0, 0, true } }));
    // The job may miss three polls in a row. The first poll is answered with 40, the second and
    // third get nothing and show 0, and the fourth is the third miss and ends the job.
    quick.SetSilentLimit(3);
    m_events.clear();
    ConfirmSettings(quick);
    quick.OnQuickTimer();
    EXPECT_EQ(form.m_pConfigProgressBar->value(), 40);
    quick.OnQuickTimer();
    quick.OnQuickTimer();
    EXPECT_TRUE(quick.IsRunning());
    EXPECT_EQ(form.m_pConfigProgressBar->value(), 0);
    quick.OnQuickTimer();
    EXPECT_FALSE(quick.IsRunning());
    EXPECT_EQ(form.m_pStatusLabel->text(), "Failed to quick create array.");
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);

    // A job still running when the dialog goes has its handle closed.
    ConfirmSettings(quick);
    // This job is left running on purpose, so the second dialog's job can be told apart from it:
    // two are open while both dialogs exist and one after the inner block.
    ASSERT_EQ(CorlinkSim_OpenJobCount(), 1);
    {
        CArrayQuickConfigDlg other(m_user, nullptr);
        other.Form().m_pNameEdit->setText("Other");
        ConfirmSettings(other);
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 2);
    }
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 1);
}

// The whole way from the button on the disk tab to the refreshed table, with the dialog's own
// timer doing the polling.
TEST_F(RaidConfigDlgTest, QuickConfigOpensFromThePhysicalDiskTabAndItsNewArrayShows)
{
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    ASSERT_TRUE(ui.m_pQuickCfgBtn->isEnabled());
    QString title;
    AnswerNextModal<CArrayQuickConfigDlg>([&](CArrayQuickConfigDlg* quick) {
        title = quick->GetTitle();
        quick->Form().m_pNameEdit->setText("Fast");
        // Returns with the job started. The loop below lets events through, without which the
        // timer could not fire.
        ConfirmSettings(*quick);
        // The timer polls on its own.
        while (quick->IsRunning())
            QTest::qWait(20);
        // Works because the job has ended, and it ends the modal loop so that the click below can
        // return.
        SettingsButton(*quick, "m_pCancelBtn")->click();
    });
    ui.m_pQuickCfgBtn->click();
    EXPECT_EQ(title, "Quick Config");
    // The tab read again: Disk 6, the one free disk, is the new array's.
    EXPECT_EQ(ui.m_pPhysicalDiskList->GetText(5, 2), "Fast");
}

// Starts from a space table made by hand, creates a disk in its free slot and deletes it again.
// The dialog is expected to replace the table with what the model holds.
TEST_F(RaidConfigDlgTest, VirtualDisksTakeTheChosenFreeSlotAndLeaveAfterAQuestion)
{
    std::unique_ptr<tagCORLINK_ARRAY_LIST> arrays;
    std::unique_ptr<tagCORLINK_VD_LIST> vds;
    ASSERT_NO_FATAL_FAILURE(ReadLists(arrays, vds));
    // A stretch under a gigabyte between the first disk and the free room.
    auto space = std::make_unique<tagCORLINK_ARRAY_SPACE_ALLOC_INFO>();
    space->count = 3;
    // The sizes are gigabytes shifted by 20 bits, as the row showing 2500 confirms. 2500 << 20 is
    // 2621440000, which passes the limit of a signed 32-bit number but fits an unsigned one, hence
    // the u.
    space->slot[0] = { 0, 1, {}, 0, 2500u << 20 };
    // One unit short of 1 << 20, so it comes to less than a whole gigabyte.
    space->slot[1] = { 1, 1, {}, 0, (1u << 20) - 1 };
    space->slot[2] = { 2, 0, {}, 0, 500u << 20 };
    const Zelvio::RAID notInitialised("<RAID version=\"2.0\"><VdInitType><Range>0,3</Range></VdInitType></RAID>");
    // The dialog works on the caller's records through these pointers and refreshes them, so they
    // are declared earlier and outlive it.
    CCreateVirtualDiskDlg dialog(m_user, 0, arrays.get(), vds.get(), space.get(), &notInitialised, nullptr);
    Ui::CCreateVirtualDiskDlgClass& form = dialog.Form();
    ShowSettingsDialog(dialog);
    CTableView* list = form.m_pVirtualDiskList;
    EXPECT_EQ(form.m_pNameLabel->text(), "Recordings");
    EXPECT_TRUE(form.m_pTypeCmb->isHidden());
    // Three slots give two rows, as the one under a gigabyte is left out. The free slot still
    // shows its own number, 3, so the row and the slot number are not the same thing.
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(Cells(list, 0, 4), QStringList({ "1", "Cameras", "2500", "Allocated" }));
    EXPECT_EQ(Cells(list, 1, 4), QStringList({ "3", "", "500", "Unallocated" }));
    EXPECT_EQ(form.m_pNameEdit->text(), "Cameras");
    // Row 0 is already in use, so there is nothing to create in it.
    EXPECT_FALSE(form.m_pCreateBtn->isEnabled());

    list->setCurrentIndex(list->SetIndex(1, 0));
    EXPECT_TRUE(form.m_pCreateBtn->isEnabled());
    EXPECT_EQ(form.m_pNameEdit->text(), "");
    // Choosing a free slot suggests all of its room as the capacity.
    EXPECT_EQ(form.m_pCapacityEdit->text(), "500");
    // With the capacity filled in, the empty name is refused. Once a name is there, the emptied
    // capacity is the next to be refused.
    form.m_pCreateBtn->click();
    EXPECT_EQ(CurrentSettingsRefusal().text, "Name cannot be empty.");
    form.m_pNameEdit->setText("Doors");
    form.m_pCapacityEdit->clear();
    form.m_pCreateBtn->click();
    EXPECT_EQ(CurrentSettingsRefusal().text, "Capacity cannot be empty.");
    // Takes 200 of the 500 free gigabytes, which leaves a free slot of 300.
    form.m_pCapacityEdit->setText("200");
    form.m_pCreateBtn->click();
    EXPECT_EQ(Toast(), "Create virtual disk succeed.");
    // Read back from the model into the opener's records.
    ASSERT_EQ(list->GetRowCount(), 4);
    EXPECT_EQ(Cells(list, 2, 4), QStringList({ "3", "Doors", "200", "Allocated" }));
    EXPECT_EQ(Cells(list, 3, 4), QStringList({ "4", "", "300", "Unallocated" }));
    EXPECT_EQ(vds->count, 3u);
    EXPECT_EQ(space->count, 4);

    list->setCurrentIndex(list->SetIndex(2, 0));
    ASSERT_TRUE(form.m_pDeleteBtn->isEnabled());
    QString asked;
    // Declined first: all four rows have to stay.
    AnswerQuestion(0, &asked);
    form.m_pDeleteBtn->click();
    EXPECT_EQ(asked, "Delete virtual disk will make all the data of the virtual disk lost,are you sure you want to "
                     "continue?");
    EXPECT_EQ(list->GetRowCount(), 4);
    AnswerQuestion(1);
    form.m_pDeleteBtn->click();
    EXPECT_EQ(Toast(), "Delete virtual disk succeed.");
    // Doors' 200 and the 300 behind it are one free slot again, so two disks and one free row
    // remain.
    EXPECT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(vds->count, 2u);
}

TEST_F(RaidConfigDlgTest, AFreeSlotBeyondTheRecordsByteIsRefusedNotCut)
{
    auto arrays = std::make_unique<tagCORLINK_ARRAY_LIST>();
    auto vds = std::make_unique<tagCORLINK_VD_LIST>();
    auto space = std::make_unique<tagCORLINK_ARRAY_SPACE_ALLOC_INFO>();
    arrays->size = sizeof *arrays;
    ASSERT_TRUE(CORLINK_GetArrayList(m_user, arrays.get()));
    space->count = 1;
    // Slot 258 is 0x102. Cut to a byte it would become 2, a different slot, and the disk would be
    // created in the wrong place.
    space->slot[0] = { 258, 0, {}, 0, 500u << 20 };
    CCreateVirtualDiskDlg dialog(m_user, 0, arrays.get(), vds.get(), space.get(), nullptr, nullptr);
    Ui::CCreateVirtualDiskDlgClass& form = dialog.Form();
    ShowSettingsDialog(dialog);
    form.m_pNameEdit->setText("Doors");
    m_events.clear();
    form.m_pCreateBtn->click();
    EXPECT_EQ(CurrentSettingsRefusal().text, "Failed to create virtual disk!");
    // The refusal has to come from the dialog, before the SDK is called.
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_CreateVD"), 0u);
}

// The names an array or a virtual disk takes on the device: one with a
// letter the device's code page lacks would name it with "?", and is refused
// at the field before anything reaches the device; two CJK letters are
// stored as typed.
TEST_F(RaidConfigDlgTest, ANameTheDeviceCannotStoreIsRefusedBeforeTheDeviceIsAsked)
{
    const QString unstorable = QString::fromUtf8("Hall\xC3\xAF");
    const QString gate = QString::fromUtf8("\xE5\xA4\xA7\xE9\x97\xA8");
    // The test needs a text the device cannot store, so it stops here if the conversion accepts
    // this one.
    ASSERT_FALSE(qZelvio::DeviceCanStore(unstorable));
    const QString refusal = "This text contains characters the device cannot store.";
    // From here on the create calls are counted over all three dialogs. None may be made with the
    // unstorable name.
    CorlinkSim_ResetCallCounts();

    {
        CArrayQuickConfigDlg quick(m_user, nullptr);
        ShowSettingsDialog(quick);
        QLineEdit* name = quick.Form().m_pNameEdit;
        name->setText(unstorable);
        const SettingsOutcome outcome = ConfirmSettings(quick);
        EXPECT_EQ(outcome.refusal.text, refusal);
        EXPECT_EQ(outcome.refusal.anchor, name);
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_RaidFastConfig"), 0u);
        EXPECT_FALSE(quick.IsRunning());
    }

    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    SettingsRefusal arrayRefusal;
    AnswerNextModal<CCreateArrayDlg>([&](CCreateArrayDlg* create) {
        Ui::CCreateArrayDlgClass& form = create->Form();
        ShowSettingsDialog(*create);
        form.m_pNameEdit->setText(unstorable);
        // A disk is ticked so that the missing disks cannot be the reason for the refusal.
        form.m_pDiskList->SetCheckState(0, 0, true);
        // Copied into an outer variable, since the dialog is closed by the time its text is
        // compared.
        arrayRefusal = ConfirmSettings(*create).refusal;
        EXPECT_EQ(arrayRefusal.anchor, form.m_pNameEdit);
        create->reject();
    });
    dialog->Form().m_pCreateArrayBtn->click();
    EXPECT_EQ(arrayRefusal.text, refusal);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_CreateArray"), 0u);

    std::unique_ptr<tagCORLINK_ARRAY_LIST> arrays;
    std::unique_ptr<tagCORLINK_VD_LIST> vds;
    ASSERT_NO_FATAL_FAILURE(ReadLists(arrays, vds));
    auto space = std::make_unique<tagCORLINK_ARRAY_SPACE_ALLOC_INFO>();
    space->count = 1;
    space->slot[0] = { 2, 0, {}, 0, 500u << 20 };
    CCreateVirtualDiskDlg create(m_user, 0, arrays.get(), vds.get(), space.get(), nullptr, nullptr);
    Ui::CCreateVirtualDiskDlgClass& form = create.Form();
    ShowSettingsDialog(create);
    // Chooses the free slot. The fields are filled when a slot is chosen, so the name is typed
    // after this.
    form.m_pVirtualDiskList->setCurrentIndex(form.m_pVirtualDiskList->SetIndex(0, 0));
    form.m_pNameEdit->setText(unstorable);
    form.m_pCreateBtn->click();
    EXPECT_EQ(CurrentSettingsRefusal().text, refusal);
    EXPECT_EQ(CurrentSettingsRefusal().anchor, form.m_pNameEdit);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_CreateVD"), 0u);
    CToolTip::HideTipImmediately();
    form.m_pNameEdit->setText(gate);
    form.m_pCreateBtn->click();
    EXPECT_EQ(Toast(), "Create virtual disk succeed.");
    // Fetches the list from the device again, so the check sees what was stored there and not what
    // the dialog remembers.
    ASSERT_TRUE(CORLINK_GetVDList(m_user, vds.get()));
    bool found = false;
    // Bounded by the array's size as well as by the reported count. Names are read by width, since
    // one that fills its field has no terminator.
    for (uint32_t i = 0; i < vds->count && i < sizeof vds->vd / sizeof vds->vd[0]; ++i)
        found = found
            || qZelvio::ConvertToUnicode(
                   QByteArray(vds->vd[i].name, int(strnlen(vds->vd[i].name, sizeof vds->vd[i].name)))
                       .constData(),
                   true)
                == gate;
    EXPECT_TRUE(found);
}

// Opens the same dialog from the array tab, where the opener supplies the records, and looks for
// the result in two tabs.
TEST_F(RaidConfigDlgTest, CreateVDOpensForTheCurrentArrayAndTheTabReadsItsChanges)
{
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &m_ability);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    ShowTab(*dialog, 1);
    ASSERT_TRUE(ui.m_pCreateVDBtn->isEnabled());
    AnswerNextModal<CCreateVirtualDiskDlg>([](CCreateVirtualDiskDlg* create) {
        Ui::CCreateVirtualDiskDlgClass& form = create->Form();
        // Row 2 follows Cameras and Archive and is the array's free slot of 500.
        form.m_pVirtualDiskList->setCurrentIndex(form.m_pVirtualDiskList->SetIndex(2, 0));
        form.m_pNameEdit->setText("Doors");
        // No capacity is typed, so the suggested 500 is used in full. That is why the array then
        // shows 0 free of 4000.
        form.m_pCreateBtn->click();
        create->accept();
    });
    ui.m_pCreateVDBtn->click();
    EXPECT_EQ(ui.m_pArrayList->GetText(0, 2), "0 / 4000");
    ShowTab(*dialog, 2);
    ASSERT_EQ(ui.m_pVirtualDiskList->GetRowCount(), 3);
    EXPECT_EQ(ui.m_pVirtualDiskList->GetText(2, 1), "Doors");
}

// Adds two free disks to the array. The dialog must refuse an empty choice, survive a refusal by
// the device and then start the migration.
TEST_F(RaidConfigDlgTest, AMigrationHandsTheArrayTheCheckedFreeDisks)
{
    CORLINK_SPARE_DISK_PARAM unspare {};
    unspare.number = 3;
    ASSERT_TRUE(CORLINK_SetSpareDisk(m_user, &unspare));
    // Names the migration and nothing else, which is enough to turn its button on.
    const Zelvio::RAID migrating("<RAID version=\"2.0\"><MigrateArray><Range>1</Range></MigrateArray></RAID>");
    std::unique_ptr<CRaidConfigDlg> dialog = Open(m_user, &migrating);
    Ui::CRaidConfigDlgClass& ui = dialog->Form();
    ShowTab(*dialog, 1);
    ASSERT_TRUE(ui.m_pMigrateArrayBtn->isEnabled());

    QStringList shown;
    QStringList offered;
    QString none;
    bool stayedOpen = false;
    AnswerNextModal<CMigrateArrayDlg>([&](CMigrateArrayDlg* migrate) {
        Ui::CMigrateArrayDlgClass& form = migrate->Form();
        // Skips the pause after the start, so the array table is read while the migration is still
        // young.
        migrate->SetSettleMs(0);
        shown = QStringList { form.m_pNameLabel->text(), form.m_pDiskLabel->text() };
        offered = Rows(form.m_pDiskList);
        // No disk is ticked yet, so the confirm ends in a notice and the device is not asked.
        EXPECT_FALSE(ConfirmSettings(*migrate).accepted);
        none = Toast();
        form.m_pDiskList->SetCheckState(0, 0, true);
        form.m_pDiskList->SetCheckState(1, 0, true);
        CorlinkSim_FailCall("raid", "CORLINK_MigrateArray", 13);
        stayedOpen = !ConfirmSettings(*migrate).accepted;
        CorlinkSim_FailCall("raid", "CORLINK_MigrateArray", 0);
        ConfirmSettings(*migrate);
    });
    m_events.clear();
    ui.m_pMigrateArrayBtn->click();
    EXPECT_EQ(shown, QStringList({ "Recordings", "1,2,3" }));
    // Neither the global spare nor the array's own disks.
    EXPECT_EQ(offered, QStringList({ "Disk 4", "Disk 6" }));
    EXPECT_EQ(none, "Please select the physical disk.");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Failed to migrate array! Error code is 13.")) << m_events[0].toStdString();
    EXPECT_EQ(Toast(), "Array start to migrate, during the migrate process please do not pull out the physical "
                       "disks.After migration completes, please reboot the device.");
    EXPECT_EQ(ui.m_pArrayList->GetText(0, 3), "1,2,3,4,6");
    // The level stays RAID5: the migration changes which disks the array uses, not its type.
    EXPECT_EQ(ui.m_pArrayList->GetText(0, 6), "RAID5");
    // The device's migration runs on, ten in a hundred a second, from the
    // second it began in: read a second boundary later it is past 0%.
    const QString state = ui.m_pArrayList->GetText(0, 7);
    // Accepts 0 to 99 without a leading zero, because the exact value depends on the time that has
    // passed. 100% would not match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Migrate\\((\\d|[1-9]\\d)%\\)$")).match(state).hasMatch())
        << state.toStdString();
}

// ---------------------------------------------------------- the HDD page

class RaidSwitchTest : public RaidConfigDlgTest {
protected:
    // OpenRow opens the configuration window on the HDD row and hands back its page through
    // m_page. The window is shown so that its visibility can be checked later.
    std::unique_ptr<CDeviceConfig> OpenHdd(int user)
    {
        auto window = OpenRow<CDeviceHDDPage>(user, CDeviceConfig::kRowHDD, &m_page);
        window->show();
        QApplication::processEvents();
        return window;
    }
    // Counts the logged calls of one command, refused ones included. Tests clear the log first so
    // that earlier calls are not counted.
    static int Writes(uint32_t command)
    {
        const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
        return int(std::count_if(log.begin(), log.end(), [command](const CorlinkSim_Call& call) {
            return call.command == command;
        }));
    }
    CDeviceHDDPage* m_page = nullptr;
};

// Tries the switch three times: declined by the user, refused by the device and accepted.
TEST_F(RaidSwitchTest, TheSwitchAsksWritesAndClosesTheWindow)
{
    // The model's "x86" device has the switch turned on. The fixture's own login belongs to a
    // different device.
    const int user = LogIn("x86", "127.0.0.53");
    std::unique_ptr<CDeviceConfig> window = OpenHdd(user);
    QCheckBox* box = window->Form().m_pcheckBoxRaid;
    ASSERT_FALSE(box->isHidden());
    ASSERT_TRUE(box->isChecked());
    CorlinkSim_ClearCallLog();

    // Refused: the box goes back and nothing is sent.
    QString asked;
    AnswerQuestion(0, &asked);
    box->click();
    EXPECT_EQ(asked, "Switch of the raid will take effect after rebooting device and it will close the config window, "
                     "are you sure you want to continue?");
    EXPECT_TRUE(box->isChecked());
    // Putting the box back must not be taken for a new choice, or a write would show up here.
    EXPECT_EQ(Writes(6002), 0);

    // The device refuses: the box goes back with the error.
    ASSERT_TRUE(CorlinkSim_FailCommand("x86", 6002, 13));
    AnswerQuestion(1);
    QString error;
    // Two boxes follow one click: the question, answered by the handler armed before, and then the
    // error. This handler looks at the text so that it cannot take the question for the error.
    AnswerNextModal<CWarningDlg>([&error](CWarningDlg* dialog) {
        if (!dialog->findChild<QLabel*>("m_pInfoLabel")->text().startsWith("Switch"))
            error = dialog->findChild<QLabel*>("m_pInfoLabel")->text();
        dialog->done(0);
    });
    box->click();
    // The error box may come up after the click has returned, so its text is waited for, up to
    // three seconds.
    ASSERT_TRUE(WaitForUi([&] { return !error.isEmpty(); }, 3000));
    EXPECT_EQ(error, "Failed to save RAID information!");
    EXPECT_TRUE(box->isChecked());
    // A refused write leaves the configuration window open, since nothing changed that would call
    // for closing it.
    EXPECT_TRUE(window->isVisible());

    // Written: the window closes without asking to save; the device keeps it.
    ASSERT_TRUE(CorlinkSim_FailCommand("x86", 6002, 0));
    AnswerQuestion(1);
    box->click();
    EXPECT_FALSE(window->isVisible());
    tagCORLINK_DISK_RAID_INFO kept {};
    // Asks the device directly, as the window and its page have been closed by then.
    ASSERT_EQ(Zelvio::CDeviceCfgBusiness().GetDiskRaidInfo(user, &kept), 0);
    EXPECT_EQ(kept.data[0], 0);
}

// Follows the "Raid Config" button from its question through the dialog and back to the page.
TEST_F(RaidSwitchTest, RaidConfigAsksOpensTheDialogAndReadsThePageAgain)
{
    // Stored before the window is opened, so the capability set is there when the page or its
    // dialog asks for it.
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("raid", 7, kRaidAbility));
    std::unique_ptr<CDeviceConfig> window = OpenHdd(m_user);
    QPushButton* button = window->Form().m_pRaidConfigBtn;
    ASSERT_FALSE(button->isHidden());

    // Not confirmed: no dialog.
    QString asked;
    AnswerQuestion(0, &asked);
    button->click();
    EXPECT_EQ(asked, "Entrance array setting will reset HDD parameters, are you sure you want to continue?");

    // The question's answer and the dialog's handler are both armed ahead of the one click that
    // brings up the two of them in turn.
    AnswerQuestion(1);
    int disks = -1;
    QString title;
    AnswerNextModal<CRaidConfigDlg>([&](CRaidConfigDlg* dialog) {
        disks = dialog->Form().m_pPhysicalDiskList->GetRowCount();
        title = dialog->GetTitle();
        // Closes the dialog so that its modal loop ends and the page can go on.
        dialog->reject();
    });
    button->click();
    EXPECT_EQ(disks, 6);
    EXPECT_EQ(title, "Array Settings");
    // The page has been read again and no disk is chosen in it, so the button for changing one is
    // off.
    EXPECT_FALSE(window->Form().m_pHDDModBtn->isEnabled());
}

}  // namespace
}  // namespace ZelvioTest
