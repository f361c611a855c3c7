// The linkage dialogs of the Alarm page, driven by the records their opener
// hands in: an alarm input's actions, outputs, recording channels and PTZ
// choices, and a camera's auxiliary alarm.
#include "SettingsDialogHarness.h"

#include "DeviceConfig/CAlarmAction.h"
#include "DeviceConfig/CAuxAlarmAction.h"
#include "Public/CComboBox.h"
#include "Public/Table/CTableView.h"

#include <QCheckBox>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace ZelvioTest;

QStringList TableRows(QWidget& dialog, const char* name)
{
    auto* table = dialog.findChild<CTableView*>(QLatin1String(name));
    QStringList rows;
    for (int row = 0; table && row < table->GetRowCount(); ++row)
        rows << table->GetText(row, 0);
    return rows;
}

QCheckBox* Box(QWidget& dialog, const char* name)
{
    auto* box = dialog.findChild<QCheckBox*>(QLatin1String(name));
    EXPECT_NE(box, nullptr) << name;
    return box;
}

// A recorder of 16 analog channels, digital ones from 17 with IP channels
// 1 and 3 in use, and one local output.
void HybridRecorder(CAlarmAction& dialog, CORLINK_IPPARACFG_V40& ip, unsigned short type = 186)
{
    memset(&ip, 0, sizeof ip);
    ip.firstDigitalChannel = 17;
    ip.streamMode[0].direct.ipDeviceId = 1;
    ip.streamMode[2].direct.ipDeviceId = 2;
    dialog.m_struDeviceCfg.device.channelCount = 16;
    dialog.m_struDeviceCfg.device.alarmOutCount = 1;
    dialog.m_struDeviceCfg.deviceType = type;
    dialog.m_struAlarmOutCfg[0].size = sizeof(CORLINK_ALARMOUTCFG_V30);
    dialog.m_pIPParaCfgV40 = &ip;
    dialog.m_bIPParaV40 = true;
}

}  // namespace

TEST(AlarmLinkageDialogsTest, TheInputLinkageKeepsOnePTZActionPerChannelAndItsTicks)
{
    auto ip = std::make_unique<CORLINK_IPPARACFG_V40>();
    CAlarmAction dialog(nullptr);
    HybridRecorder(dialog, *ip);
    CORLINK_ALARMINCFG_V30& in = dialog.m_struAlarmInCfg;
    in.linkage.actions = CORLINK_ACTION_FTP | CORLINK_ACTION_AUDIO | 0x4000;
    in.linkage.alarmOut[0] = 1;
    in.recordChannel[16] = 1;
    in.presetEnabled[0] = 1;
    in.preset[0] = 7;
    dialog.ShowAlarmActionInfo(false);

    const QStringList channels = TableRows(dialog, "m_ptableWidget_Record");
    ASSERT_EQ(channels.size(), 18);
    EXPECT_EQ(channels[15], "Camera 16");
    EXPECT_EQ(channels[16], "IP Camera 01");
    EXPECT_EQ(channels[17], "IP Camera 03");
    auto* ptz = dialog.findChild<CComboBox*>("m_pcomboBox_Channel");
    EXPECT_EQ(ptz->itemData(16).toInt(), 16);
    EXPECT_EQ(TableRows(dialog, "m_ptableWidget_Alarmout"), QStringList({ "A->1" }));
    EXPECT_TRUE(Box(dialog, "m_pcheckBox_Preset")->isChecked());

    // Patrol on channel 2 takes the preset's place there only.
    ptz->setCurrentIndex(1);
    Box(dialog, "m_pcheckBox_Preset")->setChecked(true);
    Box(dialog, "m_pcheckBox_Patrol")->setChecked(true);
    EXPECT_FALSE(Box(dialog, "m_pcheckBox_Preset")->isChecked());
    dialog.findChild<QSpinBox*>("m_pspinBox_Patrol")->setValue(3);
    ptz->setCurrentIndex(0);
    EXPECT_TRUE(Box(dialog, "m_pcheckBox_Preset")->isChecked());
    EXPECT_FALSE(Box(dialog, "m_pcheckBox_Patrol")->isChecked());
    // The output tick stays while the outputs are not triggered.
    EXPECT_FALSE(Box(dialog, "m_pcheckBox_Alarmout")->isChecked());
    EXPECT_FALSE(dialog.findChild<CTableView*>("m_ptableWidget_Alarmout")->isEnabled());

    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(in.linkage.actions, uint32_t(CORLINK_ACTION_AUDIO));
    EXPECT_EQ(in.linkage.alarmOut[0], 1);
    EXPECT_EQ(in.recordChannel[16], 1);
    EXPECT_EQ(in.presetEnabled[0], 1);
    EXPECT_EQ(in.preset[0], 7);
    EXPECT_EQ(in.cruiseEnabled[1], 1);
    EXPECT_EQ(in.cruise[1], 3);
    EXPECT_EQ(in.presetEnabled[1], 0);
}

TEST(AlarmLinkageDialogsTest, ARecorderWithoutChannelNumbersRecordsAtMostEightChannels)
{
    auto ip = std::make_unique<CORLINK_IPPARACFG_V40>();
    CAlarmAction dialog(nullptr);
    HybridRecorder(dialog, *ip, 2301);
    dialog.m_struDeviceCfg.device.channelCount = 10;
    ip->streamMode[0].direct.ipDeviceId = 0;
    ip->streamMode[2].direct.ipDeviceId = 0;
    dialog.ShowAlarmActionInfo(true);
    auto* table = dialog.findChild<CTableView*>("m_ptableWidget_Record");
    ASSERT_EQ(table->GetRowCount(), 10);
    for (int row = 0; row < 10; ++row)
        table->SetCheckState(row, 0, true);
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    int ticked = 0;
    for (uint8_t flag : dialog.m_struAlarmInCfg.recordChannel)
        ticked += flag;
    EXPECT_EQ(ticked, 8);
    EXPECT_EQ(dialog.m_struAlarmInCfg.recordChannel[7], 1);
    EXPECT_EQ(dialog.m_struAlarmInCfg.recordChannel[8], 0);
}

TEST(AlarmLinkageDialogsTest, AnAuxiliaryAlarmLinksTheCamerasOwnOutputsAndChannels)
{
    CAuxAlarmAction dialog(nullptr);
    dialog.m_struDeviceCfg.device.channelCount = 1;
    dialog.m_struDeviceCfg.device.alarmOutCount = 1;
    dialog.m_struAlarmOutCfg[0].size = sizeof(CORLINK_ALARMOUTCFG_V30);
    dialog.m_struPir.alarm.linkage.actions = CORLINK_ACTION_WIRELESS | 0x100;
    dialog.ShowActionInfo(CAuxAlarmAction::kPir);
    EXPECT_EQ(TableRows(dialog, "m_ptableWidget_Alarmout"), QStringList({ "Analog AlarmOut 1" }));
    EXPECT_EQ(TableRows(dialog, "m_ptableWidget_Record"), QStringList({ "Camera 01" }));
    EXPECT_TRUE(Box(dialog, "m_pWerelessAlarmCheck")->isChecked());
    // The outputs stay usable until the box is toggled.
    EXPECT_TRUE(dialog.findChild<CTableView*>("m_ptableWidget_Alarmout")->isEnabled());
    dialog.findChild<CTableView*>("m_ptableWidget_Alarmout")->SetCheckState(0, 0, true);
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(dialog.m_struPir.alarm.linkage.actions, uint32_t(CORLINK_ACTION_WIRELESS));
    EXPECT_EQ(dialog.m_struPir.alarm.linkage.alarmOut[0], 1);
}
