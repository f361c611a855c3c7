// What the window reads before it is shown, and the rows, buttons and
// fields each device gets.
#include "CDeviceConfig.h"

#include "CDeviceConfigState.h"
#include "Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CapabilityApp.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr unsigned short kTypeWithoutNumber = CDeviceConfigState::kTypeWithoutNumber;
constexpr unsigned short kTypeSmallRecorder = CDeviceConfigState::kTypeSmallRecorder;

}  // namespace

bool CDeviceConfig::GetFirstDeviceConfig()
{
    Zelvio::CDeviceCfgBusiness business;
    CDeviceConfigState& s = *m_state;
    // The type is read before it is set: a failed read must leave zeros.
    s.devCfgV40.Clear();
    if (business.GetDeviceV40Parameters(m_iUserID, &s.devCfgV40.Loaded()) != 0)
        return false;

    s.ipParaV40.Allocate();
    s.bIpParaOk = business.GetIPParametersV40(m_iUserID, &s.ipParaV40.Loaded()) == 0;

    // Every channel number is asked, whatever the device's count; a device
    // that refuses them all is logged once.
    Zelvio::DynChannelAbility ability;
    uint32_t reported = 0;
    for (int channel = 0; channel < CDeviceConfigState::kChannelAbilities; ++channel) {
        uint32_t error = 0;
        Zelvio::CCapabilityApp::GetDynChannelAbility(ability, error, m_iUserID, channel, &reported);
        s.dynChanAbility[channel] = ability;
        if (ability.chanNICConfig.NICSelect)
            s.bNICSelect = true;
    }

    s.alarmOut.Clear();
    s.alarmOutHoliday.Clear();
    s.ipAlarmOut = {};
    business.GetAlarmOutputSettings(m_iUserID, s.alarmOut.LoadedArray(), &s.ipAlarmOut,
                                    s.alarmOutHoliday.LoadedArray());
    s.devCfgV40.CopyLoadedToEdited();
    s.ipParaV40.CopyLoadedToEdited();
    s.alarmOut.CopyLoadedToEdited();
    s.alarmOutHoliday.CopyLoadedToEdited();

    Zelvio::CCapabilityApp::GetBasicCapability(s.basicCapability, s.basicCapabilityError, m_iUserID);
    Zelvio::CCapabilityApp::GetAlarmAbility(s.alarmAbility, s.alarmAbilityError, m_iUserID, { 1 });

    if (s.bIpParaOk) {
        s.iStartDChan = int(s.ipParaV40.Loaded().firstDigitalChannel);
        s.iAnalogChanNum = int(s.ipParaV40.Loaded().analogChannelCount);
    } else {
        s.iStartDChan = 1;
        s.iAnalogChanNum = 0;
    }

    if (s.DeviceType() == kTypeWithoutNumber) {
        for (int row : { kRowStatus, kRowGeneral, kRowChannels })
            SetBanner(row, true);
    }
    return true;
}

bool CDeviceConfig::IsAlarmRowShown() const
{
    const CDeviceConfigState& s = *m_state;
    if (s.DeviceType() == kTypeWithoutNumber) {
        if (!s.bIpParaOk)
            return false;
        for (const auto& output : s.ipAlarmOut.output) {
            if (output.ipDeviceId != 0)
                return true;
        }
        return false;
    }
    const CORLINK_DEVICECFG& device = s.devCfgV40.Loaded().device;
    if (device.alarmInCount || device.alarmOutCount)
        return true;
    if (s.alarmAbility.channelEntries.empty())
        return false;
    const Zelvio::channelEntry& first = s.alarmAbility.channelEntries.front();
    return first.PIRAlarm.valid || first.wirelessAlarm.valid || first.CallHelpAlarm.valid;
}

bool CDeviceConfig::IsZeroChannelRowShown() const
{
    const CDeviceConfigState& s = *m_state;
    if (s.basicCapability.valid && s.basicCapability.SoftwareCapability.valid)
        return s.basicCapability.SoftwareCapability.ZeroChanNumber != 0;
    return s.devCfgV40.Loaded().zeroChannelCount != 0;
}

void CDeviceConfig::ApplyFrameAndGeneralRules()
{
    const CDeviceConfigState& s = *m_state;
    const unsigned short type = s.DeviceType();
    const Ui_DeviceWndConfig& ui = *m_ui;
    if (type == kTypeSmallRecorder) {
        for (QWidget* widget : { static_cast<QWidget*>(ui.label_3), static_cast<QWidget*>(ui.m_pcomboBox_RecordReplace),
                                 static_cast<QWidget*>(ui.label_4), static_cast<QWidget*>(ui.m_pcomboBox_MainScale),
                                 static_cast<QWidget*>(ui.label_6), static_cast<QWidget*>(ui.m_pcomboBox_SubScale) })
            widget->hide();
        ui.m_plineEdit_DeviceNumber->setDisabled(true);
    }
    if (s.basicCapability.valid && s.basicCapability.SoftwareCapability.valid
        && !s.basicCapability.SoftwareCapability.VideoOutScaleConfig) {
        for (QWidget* widget : { static_cast<QWidget*>(ui.label_4), static_cast<QWidget*>(ui.m_pcomboBox_MainScale),
                                 static_cast<QWidget*>(ui.label_6), static_cast<QWidget*>(ui.m_pcomboBox_SubScale) })
            widget->hide();
    }
    if (type == kTypeWithoutNumber) {
        ui.label_2->hide();
        ui.m_plineEdit_DeviceNumber->hide();
    }
}

bool CDeviceConfig::ShowDeviceInfo()
{
    if (!GetFirstDeviceConfig())
        return false;
    if (Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_iUserID).Empty())
        return false;
    const Zelvio::CDeviceAbilityMgr abilities;
    CDeviceConfigState& s = *m_state;
    const unsigned short type = s.DeviceType();

    SetRowShown(kRowAlarm, IsAlarmRowShown());
    if (type == kTypeWithoutNumber) {
        m_ui->m_pDefaultBtn->hide();
        m_ui->m_pImportCfgBtn->hide();
        m_ui->m_pExportCfgBtn->hide();
    }
    SetRowShown(kRowResourceUser, abilities.IsSupportResourceUsage(type));
    SetRowShown(kRowHoliday, abilities.IsSupportHolidaySettings(type));
    SetRowShown(kRowOther, type != kTypeWithoutNumber);
    ShowDeviceInfo_Status();
    s.bZK7700 = abilities.IsDeviceTypeZK7700(type);
    SetRowShown(kRowChannels, abilities.IsSupportChannelConfig(type));
    SetRowShown(kRowATM, abilities.IsSupportATMConfig(type));
    s.bSupportIPSAN = abilities.IsSupportIPSAN(s.devCfgV40.Loaded().device.softwareVersion, type);
    ApplyFrameAndGeneralRules();
    SetRowShown(kRowZeroChannel, IsZeroChannelRowShown());
    ApplyDeviceTypePageRules();
    return true;
}
