// The arming dialog: what it shows of the alarm centre's armed lists and what
// Confirm changes there and in the operation log.
#include "TitleToolsFixture.h"

#include "liveview/CDeviceSetalarm.h"
#include "Public/Table/CHeaderView.h"
#include "Public/Table/CTableView.h"

#include "Alarm/Core/CAlarmMgr.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace ZelvioTest;

namespace {

// Opens the arming dialog over a known set of armed devices, ticks boxes in its item models and
// presses its buttons. The outcome is read from the alarm manager, the guard table and the
// operation log. Each dialog takes its picture of the armed lists when it is built, so a test arms
// devices first and builds a new dialog for every round. Confirm is measured against that picture,
// not against the state at the time of the click.
class DeviceSetalarmTest : public TitleToolsTest {
protected:
    void SetUp() override
    {
        TitleToolsTest::SetUp();
        RegisterLists();
    }
    void TearDown() override
    {
        // The manager is one shared instance that outlives the test. Devices left on its lists
        // would show up as ticked in the next test.
        Alarms()->ClearDeviceGuards();
        Alarms()->ClearNVRGuards();
        TitleToolsTest::TearDown();
    }
    static Zelvio::CAlarmMgr* Alarms() { return Zelvio::CAlarmMgr::Instance(); }

    // The box is set on the item itself, past the view, so it also works on a disabled table. The
    // row must exist, since item() returns null for a missing one.
    static void Tick(QStandardItemModel* items, int row, bool on)
    {
        items->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // The button is found by its object name, so renaming it in the dialog makes this return null.
    static QPushButton* Confirm(CDeviceSetalarm& dialog)
    {
        return dialog.findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"));
    }
    // The inner ordering makes the text stable whatever the insertion order, and IFNULL turns the
    // NULL of an empty table into an empty text. A lone armed device with id 2 reads "2/-1".
    std::string GuardRows() const
    {
        return SQL("SELECT IFNULL(group_concat(DeviceLSH || '/' || NVRLSH, ','), '') FROM (SELECT * FROM "
                   "TInfo_AlarmGuard ORDER BY DeviceLSH, NVRLSH)");
    }
    // Names come in the order of m_devices, not in the order of arming.
    std::string ArmedNames() const
    {
        std::string names;
        for (const HDevice& device : m_devices)
            if (Alarms()->IsOnGuard(device))
                names += (names.empty() ? "" : ",") + std::string(device->m_struDevice.Name);
        return names;
    }
};

TEST_F(DeviceSetalarmTest, TheTabsShowTheStateAtOpening)
{
    ASSERT_TRUE(m_devices[1]->Login());
    // Logged in and listed: this row must show both the tick and the guard state.
    Alarms()->OnGuard(m_devices[1]);
    // On the armed list but never logged in (a refused password, say): its
    // box is ticked, for it arms when it logs in, but it is not on guard.
    Alarms()->OnGuard(m_devices[2]);
    Alarms()->OnGuard(m_nvr);
    CDeviceSetalarm dialog;
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("Device Setalarm"));
    EXPECT_EQ(dialog.size(), QSize(500, 400));
    ASSERT_EQ(dialog.TabWidget()->count(), 2);
    EXPECT_EQ(dialog.TabWidget()->tabText(0), QStringLiteral("DVR"));
    EXPECT_EQ(dialog.TabWidget()->tabText(1), QStringLiteral("NVR"));
    EXPECT_EQ(dialog.TabWidget()->objectName(), QStringLiteral("m_pTabWidget"));

    QStandardItemModel* devices = dialog.DeviceItems();
    ASSERT_EQ(devices->rowCount(), 4);
    EXPECT_EQ(devices->headerData(0, Qt::Horizontal).toString(), QStringLiteral("All"));
    EXPECT_EQ(devices->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Status of Guard"));
    for (int row = 0; row < 4; ++row) {
        // Two states are kept apart here. Rows 1 and 2 are listed, which decides the tick and the
        // stored user data, but row 1 alone is armed, which decides the tip.
        const bool listed = row == 1 || row == 2, armed = row == 1;
        EXPECT_EQ(devices->item(row, 0)->text(), QString::fromLatin1(kDevices[row].name));
        EXPECT_EQ(devices->item(row, 0)->checkState(), listed ? Qt::Checked : Qt::Unchecked) << row;
        EXPECT_EQ(devices->item(row, 1)->toolTip(), armed ? QStringLiteral("On Guard") : QStringLiteral("Off Guard"))
            << row;
        EXPECT_EQ(devices->item(row, 1)->data(Qt::UserRole).toBool(), listed) << row;
        EXPECT_FALSE(devices->item(row, 1)->icon().isNull());
    }
    ASSERT_EQ(dialog.NVRItems()->rowCount(), 1);
    EXPECT_EQ(dialog.NVRItems()->item(0, 0)->text(), QStringLiteral("Central NVR"));
    EXPECT_EQ(dialog.NVRItems()->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.NVRItems()->item(0, 1)->toolTip(), QStringLiteral("Off Guard")) << "never logged in";

    // The icon keeps the state at opening while the box is toggled.
    const QString tip = devices->item(0, 1)->toolTip();
    // An icon's cache key changes when the icon is replaced or altered, so an equal key shows that
    // toggling the box left the icon alone.
    const qint64 icon = devices->item(0, 1)->icon().cacheKey();
    Tick(devices, 0, true);
    EXPECT_EQ(devices->item(0, 1)->toolTip(), tip);
    EXPECT_EQ(devices->item(0, 1)->icon().cacheKey(), icon);
    EXPECT_TRUE(dialog.CanChange());
    EXPECT_TRUE(Confirm(dialog)->isEnabled());
}

// The device column keeps its 300 pixels: a name longer than that is cut
// there and read whole in its tip.
TEST_F(DeviceSetalarmTest, ALongDeviceNameCutInItsColumnReadsWholeInItsTip)
{
    const std::string name = "Warehouse loading dock east gate recorder, second floor rack 12";
    HDevice device = Devices()->CreateDeviceByIP(name, "127.0.0.6", 8000, "admin", "Demo12345", "");
    ASSERT_FALSE(device.Empty());
    // SetUp registered the lists before the fifth device existed. They are built again so that it
    // appears as row 4.
    Registry()->Clear();
    RegisterLists();
    CDeviceSetalarm dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QStandardItemModel* devices = dialog.DeviceItems();
    ASSERT_EQ(devices->rowCount(), 5);
    EXPECT_EQ(dialog.DeviceTable()->columnWidth(0), 300);
    const QModelIndex cell = devices->index(4, 0);
    EXPECT_EQ(cell.data().toString(), QString::fromStdString(name));
    // This guards the test itself: if the name fitted into 300 pixels, the tip check below would
    // prove nothing.
    ASSERT_GT(dialog.DeviceTable()->sizeHintForIndex(cell).width(), 300) << "not cut";
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), QString::fromStdString(name));
    // A short name as before, whole in the column.
    EXPECT_EQ(devices->index(0, 0).data().toString(), QStringLiteral("Lobby DVR"));
    EXPECT_LE(dialog.DeviceTable()->sizeHintForIndex(devices->index(0, 0)).width(), 300);
    // Nothing of the dialog reads cut, tips taken in.
    EXPECT_EQ(CutTexts(dialog), QStringList());
}

TEST_F(DeviceSetalarmTest, ConfirmActsOnlyOnRowsThatDifferFromTheOpening)
{
    Alarms()->OnGuard(m_devices[1]);
    // The table is compared as a whole, so a row deleted and written again with the same ids would
    // pass. The log count below covers that side.
    const std::string before = GuardRows();
    {
        // Untouched, or unchecked and checked again: no call, no log.
        CDeviceSetalarm dialog;
        // Row 1 goes off and on again, row 0 on and off. Both end as they were at opening, so what
        // counts is the final state and not the number of changes.
        Tick(dialog.DeviceItems(), 1, false);
        Tick(dialog.DeviceItems(), 1, true);
        Tick(dialog.DeviceItems(), 0, true);
        Tick(dialog.DeviceItems(), 0, false);
        Confirm(dialog)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ArmedNames(), "Warehouse encoder");
    EXPECT_EQ(GuardRows(), before);
    // Arming through the manager at the top of the test wrote no log either, so entries counted
    // from here on come from the dialog.
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TLog_Operation"), "0");

    {
        // The DVR tab's header box checks every row.
        CDeviceSetalarm dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        CHeaderView* header = dialog.DeviceTable()->HeaderView();
        ASSERT_FALSE(header->CheckBoxRect().isNull());
        // One row of four is ticked, which the header shows as 1, Qt::PartiallyChecked.
        EXPECT_EQ(dialog.DeviceItems()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, header->CheckBoxRect().center());
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(dialog.DeviceItems()->item(row, 0)->checkState(), Qt::Checked) << row;
        Confirm(dialog)->click();
    }
    EXPECT_EQ(ArmedNames(), "Lobby DVR,Warehouse encoder,Old dome,Branch DVR");
    // Three entries for four ticked rows: the encoder was armed at opening, so it is neither armed
    // nor logged again.
    EXPECT_EQ(Logs(2100), Log(m_devices[0], "Set Armed") + "," + Log(m_devices[2], "Set Armed") + "," +
                              Log(m_devices[3], "Set Armed"));
    // Device guards carry -1 in the NVR and decoder columns.
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TInfo_AlarmGuard WHERE NVRLSH = -1 AND DecoderLSH = -1"), "4");

    {
        CDeviceSetalarm dialog;
        // This dialog opens with all four devices armed. One Confirm has to carry out a removal on
        // one tab and an addition on the other.
        Tick(dialog.DeviceItems(), 2, false);
        Tick(dialog.NVRItems(), 0, true);
        Confirm(dialog)->click();
    }
    EXPECT_EQ(ArmedNames(), "Lobby DVR,Warehouse encoder,Branch DVR");
    // Disarming is logged under its own type, 2101, apart from the 2100 of arming.
    EXPECT_EQ(Logs(2101), Log(m_devices[2], "Set Unarmed"));
    EXPECT_TRUE(Alarms()->IsOnGuard(m_nvr));

    {
        // NVRs change without a log.
        CDeviceSetalarm dialog;
        Tick(dialog.NVRItems(), 0, false);
        Confirm(dialog)->click();
    }
    EXPECT_FALSE(Alarms()->IsOnGuard(m_nvr));
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TInfo_AlarmGuard WHERE NVRLSH <> -1"), "0");
    // Three entries for arming and one for disarming make 4. The NVR was switched on and off in
    // between and added none.
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TLog_Operation"), "4");

    {
        // Cancel changes nothing.
        CDeviceSetalarm dialog;
        Tick(dialog.DeviceItems(), 0, false);
        dialog.findChild<QPushButton*>(QStringLiteral("m_pCancelBtn"))->click();
    }
    EXPECT_TRUE(Alarms()->IsOnGuard(m_devices[0]));
}

TEST_F(DeviceSetalarmTest, ADeviceRemovedWhileOpenLeavesEveryOtherRowToItsOwnDevice)
{
    CDeviceSetalarm dialog;
    // Rows 0, 2 and 3 are ticked and row 1 is left off, so a shift by one row would show in the
    // result.
    for (int row = 0; row < 4; ++row)
        Tick(dialog.DeviceItems(), row, row != 1);
    const unsigned int goneId = Id(m_devices[0]);
    // The device leaves the list while the dialog still has its four rows. If Confirm took row
    // numbers as list positions, row 0 would now arm the encoder.
    ASSERT_TRUE(DeviceList()->RemoveDevice(0));
    Confirm(dialog)->click();
    // Row 1 stays the encoder's, which the operator left off.
    EXPECT_EQ(ArmedNames(), "Old dome,Branch DVR");
    EXPECT_EQ(Logs(2100), Log(m_devices[2], "Set Armed") + "," + Log(m_devices[3], "Set Armed"));
    // The removed device's row was ticked as well, yet Confirm must not write a guard for a device
    // that is gone.
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TInfo_AlarmGuard WHERE DeviceLSH = " + std::to_string(goneId)), "0");
}

TEST_F(DeviceSetalarmTest, WithoutTheDeviceManagementRightNothingCanChange)
{
    Alarms()->OnGuard(m_devices[0]);
    // The new operator is not given the device management right, which the dialog asks for.
    ASSERT_NE(Users()->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1"));
    CDeviceSetalarm dialog;
    EXPECT_FALSE(dialog.CanChange());
    EXPECT_FALSE(Confirm(dialog)->isEnabled());
    EXPECT_FALSE(dialog.DeviceTable()->isEnabled());
    // Even a box changed and a confirm forced through.
    Tick(dialog.DeviceItems(), 0, false);
    Tick(dialog.DeviceItems(), 2, true);
    // The handler is called directly, because click() does nothing on a disabled button. It has to
    // refuse on its own and not rely on the greyed controls.
    dialog.OnClickOk();
    EXPECT_EQ(ArmedNames(), "Lobby DVR");
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TLog_Operation"), "0");
}

}  // namespace
