// The HDD page's buttons that act on the device at once, over the device
// stand-in: formatting the checked disks one after another, the device log
// backup, deleting invalid disks, and the draw-frame and port-usage dialogs
// whose records go with the save.
#include "DeviceConfig/DeviceConfigFixture.h"
#include "DeviceConfig/SettingsDialogHarness.h"

#include "DeviceConfig/CDiskFormatRun.h"
#include "DeviceConfig/Dialogs/CDeviceLogBackup.h"
#include "DeviceConfig/Dialogs/CHDDDrawFrame.h"
#include "DeviceConfig/Dialogs/ESATASASUsage.h"
#include "DeviceConfig/Pages/CDeviceHDDPage.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <cstring>

namespace ZelvioTest {
namespace {

// Six disks; the device lists three of them as rows numbered 5, 6 and 3,
// and a fourth that is gone.
const char* kHddActionsWorld = R"(<world domain="zelvio.sim">
  <profile name="hdd-actions" base="dvr">
    <ability number="1"><BasicCapability version="2.0"><HardwareCapability><eSATANum>2</eSATANum></HardwareCapability>
      <SoftwareCapability><DrawFrameRecord>1</DrawFrameRecord><DelInvalidDisk>1</DelInvalidDisk></SoftwareCapability>
    </BasicCapability></ability>
  </profile>
  <device id="lobby" name="Lobby" type="150" profile="hdd-actions" serial="ZV-HA-LOBBY" address="127.0.0.62"
          port="8000" password="Secret-1" analog="4">
    <disk capacity="1000" free="1"/><disk capacity="1000" free="2"/><disk capacity="3000" free="3" group="2"/>
    <disk capacity="0" free="0" status="14"/><disk capacity="5000" free="5"/><disk capacity="6000" free="6"/>
    <backupDisk name="USB1" free="2048"/><backupDisk name="eSATA1" free="0"/>
  </device>
</world>)";

constexpr int kHddActionRows = 4;

class DeviceHDDActionsTest : public DeviceConfigTest {
protected:
    const char* World() const override { return kHddActionsWorld; }

    void SetUp() override
    {
        DeviceConfigTest::SetUp();
        CORLINK_HDCFG disks {};
        disks.size = sizeof disks;
        const uint32_t numbers[kHddActionRows] = { 4, 5, 2, 3 };
        const uint32_t status[kHddActionRows] = { 0, 0, 0, 14 };
        for (int i = 0; i < kHddActionRows; ++i) {
            disks.disk[i].number = numbers[i];
            disks.disk[i].capacity = 1000 * (numbers[i] + 1);
            disks.disk[i].freeSpace = numbers[i] + 1;
            disks.disk[i].status = status[i];
            disks.disk[i].group = 1;
        }
        disks.diskCount = kHddActionRows;
        ASSERT_TRUE(CorlinkSim_SetConfig("lobby", CORLINK_GET_HDCFG, -1, &disks, sizeof disks));
    }
    void TearDown() override
    {
        m_window.reset();
        DeviceConfigTest::TearDown();
    }

    void SetType(uint16_t type)
    {
        CORLINK_DEVICECFG_V40 record {};
        ASSERT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
        record.deviceType = type;
        ASSERT_TRUE(CorlinkSim_SetConfig("lobby", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
    }
    // The window of a device of the type over the HDD row.
    void Open(uint16_t type = 150)
    {
        SetType(type);
        if (m_user < 0)
            m_user = LogIn("lobby", "127.0.0.62");
        m_window = OpenRow(m_user, CDeviceConfig::kRowHDD, &m_page);
        m_window->show();
    }
    CTableView* Table() const { return m_window->Form().m_pHDDTreeView; }
    void Check(std::initializer_list<int> rows)
    {
        for (int row : rows)
            Table()->SetCheckState(row, 0, true);
    }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < Table()->GetRowCount(); ++row)
            texts << Table()->GetText(row, column);
        return texts;
    }
    static std::vector<int> FormatCalls()
    {
        std::vector<int> disks;
        for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
            if (call.function == "CORLINK_FormatDisk")
                disks.push_back(call.channel);
        return disks;
    }
    // Polls until the run is over (at most the given number of ticks), each
    // tick's label kept.
    QStringList RunFormat(int ticks = 20)
    {
        QStringList labels;
        CDiskFormatRun* run = m_page->FormatRun();
        for (int tick = 0; tick < ticks && run && run->IsRunning(); ++tick) {
            run->FormatOnTimer();
            labels << m_window->Form().m_plabelFormatHDDNum->text();
        }
        return labels;
    }
    static std::vector<uint8_t> Bytes(const void* data, size_t first, size_t last)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        return std::vector<uint8_t>(bytes + first, bytes + last + 1);
    }

    int m_user = -1;
    CDeviceHDDPage* m_page = nullptr;
    std::unique_ptr<CDeviceConfig> m_window;
};

TEST_F(DeviceHDDActionsTest, CheckedDisksAreFormattedOneAfterAnotherByRowOrByTheirNumber)
{
    const struct {
        uint16_t type;
        std::vector<int> disks;
    } cases[] = { { 150, { 0, 1 } }, { 186, { 4, 5 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Open(c.type);
        ASSERT_EQ(Column(0), QStringList({ "5", "6", "3", "4" }));
        ASSERT_TRUE(CorlinkSim_SetJobScript("lobby", CORLINK_SIM_JOB_FORMAT, { { 0, 40 }, { 1, 100 } }));
        Check({ 0, 1 });
        CorlinkSim_ResetCallCounts();
        WarningAnswers answers;
        m_window->Form().m_pHDDFromatBtn->click();
        EXPECT_EQ(answers.Take(), std::vector<QString>({ "Format HDD: Are you sure you want to format selected HDD?" }));
        ASSERT_NE(m_page->FormatRun(), nullptr);
        ASSERT_NE(m_page->FormatRun()->Timer(), nullptr);
        EXPECT_EQ(m_page->FormatRun()->Timer()->interval(), 1000);
        EXPECT_FALSE(m_window->isEnabled());
        EXPECT_FALSE(m_window->Form().m_pHDDFromatBtn->isEnabled());

        std::vector<int> bar;
        QStringList labels;
        CDiskFormatRun* run = m_page->FormatRun();
        while (run->IsRunning() && labels.size() < 10) {
            run->FormatOnTimer();
            labels << m_window->Form().m_plabelFormatHDDNum->text();
            bar.push_back(m_window->Form().m_pHDDProgressBar->value());
        }
        EXPECT_EQ(FormatCalls(), c.disks);
        const QString first = "Formatting HDD " + QString::number(c.disks[0] + 1);
        const QString second = "Formatting HDD " + QString::number(c.disks[1] + 1);
        EXPECT_EQ(labels, QStringList({ first, first, second, QString() }));
        EXPECT_EQ(bar, std::vector<int>({ 40, 0, 40, 100 }));
        EXPECT_TRUE(m_window->isEnabled());
        EXPECT_TRUE(m_window->Form().m_pHDDFromatBtn->isEnabled());
        EXPECT_EQ(Toast(), "HDD formatting succeed.");
        EXPECT_TRUE(m_events.empty());
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_CloseFormatHandle"), 2u);
        m_window.reset();
    }
    // The ZK7700 run formatted disks 4 and 5 (numbers 5 and 6): the table
    // shows them free.
    Open(186);
    EXPECT_EQ(Column(3), QStringList({ "5000", "6000", "3", "4" }));
}

TEST_F(DeviceHDDActionsTest, AFailedDiskIsReportedAtTheEndAndTheOthersAreStillFormatted)
{
    Open();
    ASSERT_TRUE(CorlinkSim_SetJobScript("lobby", CORLINK_SIM_JOB_FORMAT, { { 1, 100 } }));
    // A group given to a formatted disk (number 2) and not saved stays; one
    // given to a disk not formatted goes.
    m_page->Disks().Edited().disk[1].group = 7;
    m_page->Disks().Edited().disk[2].group = 7;
    Check({ 0, 1, 2 });
    WarningAnswers answers;
    m_window->Form().m_pHDDFromatBtn->click();
    m_page->FormatRun()->FormatOnTimer();  // the first is done, the second starts
    ASSERT_TRUE(CorlinkSim_SetJobScript("lobby", CORLINK_SIM_JOB_FORMAT, { { 2, 30 } }));
    m_page->FormatRun()->FormatOnTimer();  // the second is done, the third starts failing
    EXPECT_EQ(m_window->Form().m_pHDDProgressBar->value(), 0);
    m_page->FormatRun()->FormatOnTimer();
    EXPECT_FALSE(m_page->FormatRun()->IsRunning());
    EXPECT_EQ(m_events, std::vector<QString>({ "lobby Hard disk 3  HDD formatting failed!" }));
    EXPECT_EQ(FormatCalls(), std::vector<int>({ 0, 1, 2 }));
    EXPECT_EQ(m_window->Form().m_pHDDProgressBar->value(), 30);
    EXPECT_TRUE(m_window->isEnabled());
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    // Re-read, with the group of the formatted disk kept.
    EXPECT_EQ(m_page->Disks().Edited().disk[2].group, 7u);
    EXPECT_EQ(m_page->Disks().Loaded().disk[2].group, 1u);
    EXPECT_EQ(m_page->Disks().Edited().disk[1].group, 1u);
    EXPECT_TRUE(m_page->HasPendingChanges());
}

TEST_F(DeviceHDDActionsTest, ARefusalForWantOfRightsEndsTheRunWithTheWindowEnabled)
{
    const struct {
        const char* name;
        uint32_t error;
        bool onSecond;
        std::vector<int> calls;
        std::vector<QString> events;
    } cases[] = {
        { "first refused", 2, false, { 0 }, { "lobby No privilege to format HDD." } },
        { "second refused", 13, true, { 0, 1 }, { "lobby No privilege to format HDD." } },
        { "other error", 17, false, { 0, 1 }, { "lobby Hard disk 5 Hard disk 6  HDD formatting failed!" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        ASSERT_TRUE(CorlinkSim_SetJobScript("lobby", CORLINK_SIM_JOB_FORMAT, { { 1, 100 } }));
        CorlinkSim_ResetCallCounts();
        m_events.clear();
        Check({ 0, 1 });
        WarningAnswers answers;
        if (!c.onSecond) {
            ASSERT_TRUE(CorlinkSim_FailCall("lobby", "CORLINK_FormatDisk", c.error));
        }
        m_window->Form().m_pHDDFromatBtn->click();
        if (c.onSecond) {
            ASSERT_TRUE(CorlinkSim_FailCall("lobby", "CORLINK_FormatDisk", c.error));
            m_page->FormatRun()->FormatOnTimer();
        }
        ASSERT_TRUE(CorlinkSim_FailCall("lobby", "CORLINK_FormatDisk", 0));
        EXPECT_FALSE(m_page->FormatRun()->IsRunning());
        EXPECT_EQ(FormatCalls(), c.calls);
        EXPECT_EQ(m_events, c.events);
        EXPECT_TRUE(m_window->isEnabled());
        EXPECT_TRUE(m_window->Form().m_pHDDFromatBtn->isEnabled());
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
        m_window.reset();
    }
}

TEST_F(DeviceHDDActionsTest, ATypeThatNeedsARebootAsksForItAndKeepsTheTable)
{
    const struct {
        int answer;
        int reboots;
        const char* toast;
    } cases[] = { { 0, 0, "" }, { 1, 1, "Reboot successful." } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Open(200);
        ASSERT_TRUE(CorlinkSim_SetJobScript("lobby", CORLINK_SIM_JOB_FORMAT, { { 1, 100 } }));
        Check({ 0 });
        CorlinkSim_ResetCallCounts();
        if (CInformationDlg::Instance())
            CInformationDlg::Instance()->hide();
        WarningAnswers answers({ 1, c.answer });
        m_window->Form().m_pHDDFromatBtn->click();
        RunFormat();
        EXPECT_EQ(answers.Take(), std::vector<QString>({ "Format HDD: Are you sure you want to format selected HDD?",
                                     "Information: HDD formatting succeed. This will take effect after rebooting "
                                     "device, reboot now?" }));
        EXPECT_EQ(CorlinkSim_RebootCount("lobby"), c.reboots);
        EXPECT_EQ(CInformationDlg::Instance() && CInformationDlg::Instance()->isVisible() ? Toast() : QString(),
                  QString(c.toast));
        EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_GET_HDCFG), 0);
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
        if (c.reboots) {
            ASSERT_TRUE(CorlinkSim_EndReboot("lobby"));
        }
        m_window.reset();
    }
}

TEST_F(DeviceHDDActionsTest, ADeviceThatStopsAnsweringFailsTheDiskAfterTheSilentPollLimit)
{
    Open();
    CorlinkSim_JobStep silent;
    silent.silent = true;
    ASSERT_TRUE(CorlinkSim_SetJobScript("lobby", CORLINK_SIM_JOB_FORMAT, { silent }));
    Check({ 0 });
    WarningAnswers answers;
    m_window->Form().m_pHDDFromatBtn->click();
    CDiskFormatRun* run = m_page->FormatRun();
    for (int tick = 1; tick < CDiskFormatRun::kDefaultSilentLimit; ++tick)
        run->FormatOnTimer();
    EXPECT_TRUE(run->IsRunning());
    EXPECT_FALSE(m_window->isEnabled());
    run->FormatOnTimer();
    EXPECT_FALSE(run->IsRunning());
    EXPECT_EQ(run->Timer(), nullptr);
    EXPECT_EQ(m_events, std::vector<QString>({ "lobby Hard disk 5  HDD formatting failed!" }));
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);

    // An answer in between starts the count again; a window gone mid-run
    // closes its handle.
    ASSERT_TRUE(CorlinkSim_SetJobScript("lobby", CORLINK_SIM_JOB_FORMAT, { silent, silent, { 0, 10 }, silent }));
    run->SetSilentLimit(3);
    Check({ 0 });
    m_window->Form().m_pHDDFromatBtn->click();
    for (int tick = 0; tick < 5; ++tick)
        run->FormatOnTimer();
    EXPECT_TRUE(run->IsRunning());
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 1);
    m_window.reset();
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

TEST_F(DeviceHDDActionsTest, NoCheckedDiskOrNoConfirmationFormatsNothing)
{
    Open();
    WarningAnswers answers({ 1, 0 });
    m_window->Form().m_pHDDFromatBtn->click();
    Check({ 0 });
    m_window->Form().m_pHDDFromatBtn->click();
    EXPECT_EQ(answers.Take(), std::vector<QString>({ "Information: Please select one disk at least.",
                                 "Format HDD: Are you sure you want to format selected HDD?" }));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FormatDisk"), 0u);
    EXPECT_TRUE(m_window->isEnabled());
}

TEST_F(DeviceHDDActionsTest, InvalidDisksEnableTheirButtonAndAreDeletedOnTheDevice)
{
    Open();
    CPushButton* button = m_window->Form().m_pHDDDeleteBtn;
    EXPECT_TRUE(button->isVisibleTo(m_window.get()));
    EXPECT_TRUE(button->isEnabled());

    ASSERT_TRUE(CorlinkSim_FailCall("lobby", "CORLINK_RemoteControl", 23));
    button->click();
    EXPECT_EQ(Toast(), "Delete invalid disks failed.");
    EXPECT_EQ(Column(0), QStringList({ "5", "6", "3", "4" }));

    ASSERT_TRUE(CorlinkSim_FailCall("lobby", "CORLINK_RemoteControl", 0));
    button->click();
    EXPECT_EQ(Toast(), "Delete invalid disks successful.");
    EXPECT_EQ(Column(0), QStringList({ "5", "6", "3" }));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(m_page->Disks().Differs());
}

TEST_F(DeviceHDDActionsTest, TheLogBackupTakesTheCheckedDisksNumbers)
{
    SetType(188);
    Open(188);
    EXPECT_TRUE(m_window->Form().m_pLogBackupBtn->isVisibleTo(m_window.get()));
    {
        WarningAnswers answers;
        m_window->Form().m_pLogBackupBtn->click();
        EXPECT_EQ(answers.Take(), std::vector<QString>({ "Information: Please select one disk at least." }));
    }
    Check({ 1, 2 });
    CORLINK_BACKUP_LOG_PARAM param {};
    QStringList listed;
    AnswerNextModal<CDeviceLogBackup>([&](CDeviceLogBackup* dialog) {
        param = dialog->Param();
        auto* combo = dialog->findChild<QComboBox*>("m_pcomboBoxDisk");
        for (int i = 0; i < combo->count(); ++i)
            listed << combo->itemText(i);
        listed << dialog->GetTitle();
        dialog->reject();
    });
    m_window->Form().m_pLogBackupBtn->click();
    EXPECT_EQ(listed, QStringList({ "Select backup device", "USB1", "eSATA1", "Backup Log" }));
    EXPECT_EQ(param.hardDiskCount, 2);
    EXPECT_EQ(Bytes(param.hardDisk, 0, 2), std::vector<uint8_t>({ 6, 3, 0 }));
}

TEST_F(DeviceHDDActionsTest, DrawFrameSharesAndPortUsageAreSavedWithThePage)
{
    Open();
    EXPECT_TRUE(m_window->Form().m_pDrawFrameBtn->isVisibleTo(m_window.get()));
    EXPECT_TRUE(m_window->Form().m_pSATASASConfigBtn->isVisibleTo(m_window.get()));
    CORLINK_DRAWFRAME_DISK_QUOTA_CFG drawFrame = m_page->DrawFrameQuota().Edited();
    CORLINK_ESATA_MINISAS_USAGE usage = m_page->PortUsage().Edited();

    AnswerNextModal<CHDDDrawFrame>([](CHDDDrawFrame* dialog) {
        dialog->findChild<QSlider*>("m_pPictureSlider")->setValue(10);
        dialog->Confirm();
    });
    m_page->OnShowDrawFrameQuota();
    AnswerNextModal<ESATASASUsage>([](ESATASASUsage* dialog) {
        dialog->findChild<QComboBox*>("m_pcomboBoxESATA")->setCurrentIndex(1);
        dialog->findChild<QRadioButton*>("m_pradioButtonRecord")->setChecked(true);
        dialog->Confirm();
    });
    m_page->OnESATAminiSASConfig();
    // The all-zero record of the stand-in shows 20/30/0: a picture share of
    // 10 takes the draw-frame share to 70.
    EXPECT_EQ(Bytes(&m_page->DrawFrameQuota().Edited(), 4, 6), std::vector<uint8_t>({ 10, 20, 70 }));
    EXPECT_EQ(m_page->PortUsage().Edited().eSATA[1], 1);

    WarningAnswers answers;
    m_window->Form().m_pSaveBtn->click();
    drawFrame.pictureQuota = 10, drawFrame.recordQuota = 20, drawFrame.drawFrameQuota = 70;
    CORLINK_DRAWFRAME_DISK_QUOTA_CFG savedDrawFrame {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_DRAWFRAME_DISK_QUOTA, -1, &savedDrawFrame,
                                     sizeof savedDrawFrame));
    EXPECT_EQ(memcmp(&savedDrawFrame, &drawFrame, sizeof drawFrame), 0);
    usage.eSATA[0] = 0;  // left as shown
    usage.eSATA[1] = 1;
    CORLINK_ESATA_MINISAS_USAGE savedUsage {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_ESATA_MINISAS_USAGE, -1, &savedUsage, sizeof savedUsage));
    EXPECT_EQ(Bytes(&savedUsage, 4, 5), Bytes(&usage, 4, 5));
    EXPECT_EQ(Bytes(&savedUsage, 20, 20), std::vector<uint8_t>({ 0 }));
}

}  // namespace
}  // namespace ZelvioTest
