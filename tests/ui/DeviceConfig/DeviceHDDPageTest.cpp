// The HDD page over the device stand-in: the disk table from the disk
// configuration or the work state, group upkeep, and a save that the device
// partly refuses.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "DeviceConfig/Dialogs/CHDDAttribute.h"
#include "DeviceConfig/Dialogs/CNFSSettings.h"
#include "DeviceConfig/SettingsDialogHarness.h"
#include "DeviceConfig/Pages/CDeviceHDDPage.h"
#include "Dialog/CWarningDlg.h"
#include "Public/Table/CTableView.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace ZelvioTest {
namespace {

using Log = Zelvio::tagOperationLog;

// Disks at positions 2 and 5 only (the others hold nothing), group 3 first.
std::string HddPageWorld()
{
    return R"(<world domain="zelvio.sim">
  <device id="lobby" name="Lobby" type="186" profile="dvr" serial="ZV-H-LOBBY" address="127.0.0.61" port="8000"
          password="Secret-1" analog="4">
    <disk capacity="0" free="0"/><disk capacity="0" free="0"/><disk capacity="2000" free="900" group="3"/>
    <disk capacity="0" free="0"/><disk capacity="0" free="0"/><disk capacity="4000" free="100" group="1"/>
  </device>
</world>)";
}

const char* kGroupCapability = "<BasicCapability version=\"2.0\"><SoftwareCapability><HDgroupConfig>1"
                               "</HDgroupConfig></SoftwareCapability></BasicCapability>";

class DeviceHDDPageTest : public DeviceConfigTest {
protected:
    const char* World() const override
    {
        static const std::string world = HddPageWorld();
        return world.c_str();
    }

    // The window over the lobby recorder with the HDD row read.
    std::unique_ptr<CDeviceConfig> OpenHdd()
    {
        if (m_user < 0)
            m_user = LogIn("lobby", "127.0.0.61");
        const int user = m_user;
        DeviceConfigPageList pages;
        pages.push_back({ CDeviceConfig::kRowHDD, [this](const CDeviceConfigPage::Context& context) {
                             auto page = std::make_unique<CDeviceHDDPage>(context);
                             m_page = page.get();
                             return page;
                         } });
        auto window = std::make_unique<CDeviceConfig>(user, nullptr, std::move(pages));
        EXPECT_TRUE(window->ShowDeviceInfo());
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowHDD);
        EXPECT_TRUE(window->IsRowRead(CDeviceConfig::kRowHDD));
        return window;
    }
    static QStringList Row(CTableView* table, int row)
    {
        QStringList cells;
        for (int column = 0; column < 8; ++column)
            cells << table->GetText(row, column);
        return cells;
    }
    static std::vector<Log> HddLogs()
    {
        Zelvio::tagUserData user;
        EXPECT_TRUE(Users()->GetCurrentUserData(user));
        std::vector<Log> rows;
        Zelvio::COperationLogDataProcess::Select(rows, Log::CategoryDeviceParam, { user.LSH }, uint32_t(-1),
                                                 uint32_t(-1), 0, 0x7fffffff, 100);
        return rows;
    }
    static int Writes(uint32_t command, int32_t channel)
    {
        const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
        return int(std::count_if(log.begin(), log.end(), [command, channel](const CorlinkSim_Call& call) {
            return call.command == command && (channel < 0 || call.channel == channel);
        }));
    }

    CDeviceHDDPage* m_page = nullptr;
    int m_user = -1;
};

TEST_F(DeviceHDDPageTest, TableComesFromTheDisksOrTheWorkState)
{
    // An empty disk configuration: the work state's disks 2 and 5.
    CORLINK_HDCFG none {};
    ASSERT_TRUE(CorlinkSim_SetConfig("lobby", 1054, -1, &none, sizeof none));
    {
        std::unique_ptr<CDeviceConfig> window = OpenHdd();
        Ui_DeviceWndConfig& ui = window->Form();
        CTableView* table = ui.m_pHDDTreeView;
        ASSERT_EQ(table->GetRowCount(), 2);
        EXPECT_EQ(Row(table, 0), QStringList({ "3", "", "2000", "900", "Active", "", "", "" }));
        EXPECT_EQ(table->GetText(1, 0), "6");
        for (int column : { 1, 5, 6, 7 })
            EXPECT_TRUE(table->isColumnHidden(column)) << column;
        EXPECT_TRUE(ui.m_pHDDFromatBtn->isEnabled());
        EXPECT_FALSE(ui.m_pHDDGroupBtn->isEnabled());
    }

    // Disk number 0 in group 3 with a type and attribute the page has no
    // text for.
    CORLINK_HDCFG odd {};
    odd.diskCount = 1;
    odd.disk[0].number = 0;
    odd.disk[0].capacity = 1500;
    odd.disk[0].freeSpace = 20;
    odd.disk[0].status = 0;
    odd.disk[0].group = 3;
    odd.disk[0].type = 9;
    odd.disk[0].attribute = 7;
    ASSERT_TRUE(CorlinkSim_SetConfig("lobby", 1054, -1, &odd, sizeof odd));
    std::unique_ptr<CDeviceConfig> window = OpenHdd();
    CTableView* table = window->Form().m_pHDDTreeView;
    ASSERT_EQ(table->GetRowCount(), 1);
    EXPECT_EQ(Row(table, 0), QStringList({ "1", "", "1500", "20", "Normal Status", "", "Group03", "" }));
    EXPECT_TRUE(table->isColumnHidden(1));
    EXPECT_FALSE(table->isColumnHidden(6));
}

TEST_F(DeviceHDDPageTest, StorageModesFollowTheCapability)
{
    // No capability document: groups, and quotas by the device type.
    {
        std::unique_ptr<CDeviceConfig> window = OpenHdd();
        QComboBox* box = window->Form().m_pcomboBox_StorageMode;
        ASSERT_EQ(box->count(), 2);
        EXPECT_EQ(box->itemText(0), "HDD Group Attribute");
        EXPECT_EQ(box->itemText(1), "Quota");
        EXPECT_TRUE(window->Form().m_pHDDGroupBtn->isEnabled());
        EXPECT_FALSE(window->Form().m_pQuotaBtn->isEnabled());
        box->setCurrentIndex(1);
        EXPECT_FALSE(window->Form().m_pHDDGroupBtn->isEnabled());
        EXPECT_TRUE(window->Form().m_pQuotaBtn->isEnabled());
    }
    // NotSupportDiskQuota on a type that supports quotas still offers them.
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("lobby", 1,
        "<BasicCapability version=\"2.0\"><SoftwareCapability><HDgroupConfig>1</HDgroupConfig>"
        "<NotSupportDiskQuota>1</NotSupportDiskQuota></SoftwareCapability></BasicCapability>"));
    std::unique_ptr<CDeviceConfig> window = OpenHdd();
    EXPECT_EQ(window->Form().m_pcomboBox_StorageMode->count(), 2);
    EXPECT_TRUE(m_page->QuotaRuleHolds());
}

TEST_F(DeviceHDDPageTest, GroupsFollowTheDisksAndReachTheDevice)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("lobby", 1, kGroupCapability));
    // The device's group entries carry marks in their last bytes.
    CORLINK_HDGROUP_CFG stored {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", 1056, -1, &stored, sizeof stored));
    for (CORLINK_SINGLE_HDGROUP& group : stored.group)
        memset(group.reserved, 0xA5, sizeof group.reserved);
    ASSERT_TRUE(CorlinkSim_SetConfig("lobby", 1056, -1, &stored, sizeof stored));

    std::unique_ptr<CDeviceConfig> window = OpenHdd();
    CDeviceHDDPage& page = *m_page;
    CORLINK_HDGROUP_CFG& groups = page.Groups().Edited();
    ASSERT_EQ(groups.groupCount, 2u);
    EXPECT_EQ(groups.group[0].number, 1u);
    EXPECT_EQ(groups.group[1].number, 3u);

    // Disk 2 leaves group 3 for the new group 7: 3 goes, 7 is sorted in.
    CORLINK_HDCFG& disks = page.Disks().Edited();
    const int disk = page.GetHDDIndexByNo(2);
    ASSERT_GE(disk, 0);
    disks.disk[disk].group = 7;
    groups.group[1].channel[0] = 1;
    page.ResetHDGroupInfo();
    EXPECT_EQ(groups.groupCount, 2u);
    EXPECT_EQ(groups.group[0].number, 1u);
    EXPECT_EQ(groups.group[1].number, 7u);
    EXPECT_EQ(groups.group[1].channel[0], 0);
    for (const CORLINK_SINGLE_HDGROUP& group : groups.group)
        EXPECT_EQ(group.reserved[0], 0xA5);

    // A new group below an older one moves ahead of it; the empty disks
    // keep group 1.
    disks.disk[page.GetHDDIndexByNo(5)].group = 4;
    page.ResetHDGroupInfo();
    ASSERT_EQ(groups.groupCount, 3u);
    EXPECT_EQ(groups.group[0].number, 1u);
    EXPECT_EQ(groups.group[1].number, 4u);
    EXPECT_EQ(groups.group[2].number, 7u);

    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(1055, -1), 1);
    EXPECT_EQ(Writes(1057, -1), 1);
    CORLINK_HDGROUP_CFG held {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", 1056, -1, &held, sizeof held));
    EXPECT_EQ(held.groupCount, 3u);
    EXPECT_EQ(held.group[1].number, 4u);
    EXPECT_EQ(held.group[2].number, 7u);
    for (const CORLINK_SINGLE_HDGROUP& group : held.group)
        EXPECT_EQ(std::vector<uint8_t>(group.reserved, group.reserved + 8), std::vector<uint8_t>(8, 0xA5));
    CORLINK_HDCFG heldDisks {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", 1054, -1, &heldDisks, sizeof heldDisks));
    EXPECT_EQ(heldDisks.disk[disk].group, 7u);
    EXPECT_FALSE(page.Groups().Differs());
}

TEST_F(DeviceHDDPageTest, RefusedWritesAreReportedAndSentAgain)
{
    std::unique_ptr<CDeviceConfig> window = OpenHdd();
    CDeviceHDDPage& page = *m_page;

    // The disk configuration refused: named, and the edit kept.
    ASSERT_TRUE(CorlinkSim_FailCommand("lobby", 1055, 23));
    page.Disks().Edited().disk[2].attribute = 2;
    window->ClickSaveBtn();
    EXPECT_TRUE(WaitForUi([] { return Toast().contains("Save failed! Error item:HDD "); }, 2000)) << Toast().toStdString();
    EXPECT_TRUE(page.Disks().Differs());
    EXPECT_EQ(page.Disks().Edited().disk[2].attribute, 2);
    ASSERT_TRUE(CorlinkSim_FailCommand("lobby", 1055, 0));
    page.Disks().Edited() = page.Disks().Loaded();

    // Quotas of three channels, the second refused: one log, that channel
    // reported and sent again next time.
    ASSERT_TRUE(CorlinkSim_FailCommand("lobby", 1279, 23, 2));
    for (int slot = 0; slot < 3; ++slot)
        page.Quotas().Edited(size_t(slot)).recordQuotaLow = 1024u * uint32_t(slot + 1);
    const size_t logsBefore = HddLogs().size();
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(1279, -1), 3);
    std::vector<Log> logs = HddLogs();
    ASSERT_EQ(logs.size(), logsBefore + 1);
    EXPECT_STREQ(logs.back().Content, "HDD Quota Configuration");
    EXPECT_TRUE(WaitForUi([] { return Toast().contains("HDD Quota "); }, 2000)) << Toast().toStdString();
    EXPECT_FALSE(page.Quotas().Differs(0));
    EXPECT_TRUE(page.Quotas().Differs(1));
    EXPECT_FALSE(page.Quotas().Differs(2));

    ASSERT_TRUE(CorlinkSim_FailCommand("lobby", 1279, 0, 2));
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(1279, -1), 1);
    EXPECT_EQ(Writes(1279, 2), 1);
    EXPECT_FALSE(page.Quotas().Differs());
}

// The network disks as the page's button opens them: each refusal keeps the
// dialog up and, cancelled, leaves the page with nothing to send; a refused
// write is reported and the rows stay for the next save.
TEST_F(DeviceHDDPageTest, NetworkDiskRefusalsFromThePageSendNothingAndARefusedWriteKeepsTheRows)
{
    std::unique_ptr<CDeviceConfig> window = OpenHdd();
    CDeviceHDDPage& page = *m_page;
    auto* button = window->findChild<QPushButton*>(QStringLiteral("m_pNFSBtn"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    const auto fill = [](QWidget& dialog, const std::vector<std::pair<const char*, const char*>>& rows) {
        for (int k = 0; k < 8; ++k) {
            const auto row = k < int(rows.size()) ? rows[size_t(k)] : std::make_pair("", "");
            dialog.findChild<QLineEdit*>(QStringLiteral("m_plineEdit_IP_%1").arg(k + 1))->setText(row.first);
            dialog.findChild<QLineEdit*>(QStringLiteral("m_plineEdit_Path_%1").arg(k + 1))->setText(row.second);
        }
    };
    const struct {
        std::vector<std::pair<const char*, const char*>> rows;
        QString message;
    } refused[] = {
        { { { "", "/a" } }, QStringLiteral("Please input the IP address") },
        { { { "10.0.0.1", "" } }, QStringLiteral("Please input file path.") },
        { { { "10.0.0.300", "/a" } }, QStringLiteral("IP Address is not correct.") },
        { { { "10.0.0.2", "/x" }, { "10.0.0.2", " /x" } }, QStringLiteral("NFS already exists.") },
    };
    std::vector<QString> seen;
    AnswerNextModal<CNFSSettings>([&](CNFSSettings* dialog) {
        for (const auto& c : refused) {
            fill(*dialog, c.rows);
            const SettingsOutcome outcome = ConfirmSettings(*dialog);
            seen.push_back(outcome.accepted ? QStringLiteral("accepted") : outcome.refusal.text);
        }
        dialog->reject();
    });
    button->click();
    ASSERT_EQ(seen.size(), std::size(refused));
    for (size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(seen[k], refused[k].message);
    EXPECT_FALSE(page.NetDisks().Differs());
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(1039, -1), 0);

    // Accepted rows the device refuses: "NFS " reported, the rows kept and
    // sent again once it takes them.
    AnswerNextModal<CNFSSettings>([&](CNFSSettings* dialog) {
        fill(*dialog, { { "10.0.0.5", "/share" } });
        EXPECT_TRUE(ConfirmSettings(*dialog).accepted);
    });
    button->click();
    ASSERT_TRUE(page.NetDisks().Differs());
    ASSERT_TRUE(CorlinkSim_FailCommand("lobby", 1039, 23));
    window->ClickSaveBtn();
    EXPECT_TRUE(WaitForUi([] { return Toast().contains("Save failed! Error item:NFS "); }, 2000))
        << Toast().toStdString();
    EXPECT_TRUE(page.NetDisks().Differs());
    EXPECT_STREQ(page.NetDisks().Edited().disk[0].ipAddress, "10.0.0.5");
    ASSERT_TRUE(CorlinkSim_FailCommand("lobby", 1039, 0));
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(1039, -1), 1);
    EXPECT_FALSE(page.NetDisks().Differs());
    tagCORLINK_NET_DISKCFG stored {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", 1038, -1, &stored, sizeof stored));
    EXPECT_STREQ(stored.disk[0].ipAddress, "10.0.0.5");
    EXPECT_STREQ(stored.disk[0].path, "/share");
}

TEST_F(DeviceHDDPageTest, ModifyingADiskMovesItToTheChosenGroup)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("lobby", 1, kGroupCapability));
    std::unique_ptr<CDeviceConfig> window = OpenHdd();
    CDeviceHDDPage& page = *m_page;
    CTableView* table = window->Form().m_pHDDTreeView;
    ASSERT_EQ(table->GetText(2, 0), "3");
    table->setCurrentIndex(table->model()->index(2, 0));
    table->SetCheckState(0, 0, true);

    // No disk carries the row's number any more: no dialog, nothing edited
    // (not the first entry).
    CORLINK_HDCFG& disks = page.Disks().Edited();
    for (CORLINK_SINGLE_HD& disk : disks.disk)
        disk.number += 40;
    page.ModifyHDD();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(disks.disk[0].group, page.Disks().Loaded().disk[0].group);
    EXPECT_EQ(disks.disk[0].attribute, page.Disks().Loaded().disk[0].attribute);
    for (CORLINK_SINGLE_HD& disk : disks.disk)
        disk.number -= 40;

    std::vector<int> shownDisks;
    AnswerNextModal<CHDDAttribute>([&shownDisks](CHDDAttribute* dialog) {
        shownDisks.push_back(dialog->m_nHDDIndex);
        dialog->m_nGroupNo = 7;
        dialog->done(1);
    });
    page.ModifyHDD();
    EXPECT_EQ(shownDisks, std::vector<int>({ 2 }));
    EXPECT_EQ(disks.disk[2].group, 7u);
    EXPECT_EQ(table->GetText(2, 6), "Group07");
    EXPECT_FALSE(window->Form().m_pHDDModBtn->isEnabled());
    EXPECT_EQ(table->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_TRUE(page.IsNewHDGroup(3));
    EXPECT_FALSE(page.IsNewHDGroup(7));
}

// The user ticks a disk's check box and clicks Modify: the dialog is for
// that disk, also after an earlier modify rebuilt the table.
TEST_F(DeviceHDDPageTest, ModifyEditsTheDiskWhoseRowWasClicked)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("lobby", 1, kGroupCapability));
    std::unique_ptr<CDeviceConfig> window = OpenHdd();
    window->show();
    CTableView* table = window->Form().m_pHDDTreeView;
    const auto clickCheckBox = [table](int row) {
        QStyleOptionViewItem option;
        option.rect = table->visualRect(table->model()->index(row, 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
    };
    for (const int row : { 5, 2 }) {
        SCOPED_TRACE(row);
        clickCheckBox(row);
        ASSERT_TRUE(window->Form().m_pHDDModBtn->isEnabled());
        int shown = -1;
        AnswerNextModal<CHDDAttribute>([&shown](CHDDAttribute* dialog) {
            shown = dialog->m_nHDDIndex;
            dialog->m_nAttribute = 1;
            dialog->done(1);
        });
        QTest::mouseClick(window->Form().m_pHDDModBtn, Qt::LeftButton);
        EXPECT_EQ(shown, row);
    }
    const CORLINK_HDCFG& disks = m_page->Disks().Edited();
    EXPECT_EQ(disks.disk[2].attribute, 1);
    EXPECT_EQ(disks.disk[5].attribute, 1);
    EXPECT_EQ(disks.disk[0].attribute, m_page->Disks().Loaded().disk[0].attribute);
}

TEST_F(DeviceHDDPageTest, AChosenStorageModeIsSentWithTheDeviceRecordAndAsksToReboot)
{
    std::unique_ptr<CDeviceConfig> window = OpenHdd();
    Ui_DeviceWndConfig& ui = window->Form();
    ui.m_pcomboBox_StorageMode->setCurrentIndex(ui.m_pcomboBox_StorageMode->findData(1));
    // Saved while another row is shown: the choice still counts.
    ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowStatus);
    QString asked;
    AnswerNextModal<CWarningDlg>([&asked](CWarningDlg* box) {
        asked = box->findChild<QLabel*>("m_pInfoLabel")->text();
        box->done(0);
    });
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(CORLINK_SET_DEVICECFG_V40, -1), 1);
    CORLINK_DEVICECFG_V40 held {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_DEVICECFG_V40, -1, &held, sizeof held));
    EXPECT_EQ(held.storageMode, 1);
    EXPECT_EQ(asked, "Save successful. The parameters will take effect after rebooting device, reboot now?");

    // Nothing left to send.
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(CORLINK_SET_DEVICECFG_V40, -1), 0);
}

}  // namespace
}  // namespace ZelvioTest
