#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/ConfigRecord.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/Schedule/ScheduleData.h"

#include <corlink/Corlink.h>

#include <memory>

class QComboBox;
class QLineEdit;
class ScheduleWidget;

// The Alarm row: the device's and its IP cameras' alarm inputs (name,
// contact, arming schedule with its holiday row, linkage) and alarm outputs
// (hold delay, schedule), and a camera's PIR, wireless and emergency
// alarms. The input and output on screen are stored into the edited records
// when another is chosen and before a save; each group of records is
// written where it changed.
class CDeviceAlarmPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    static constexpr int kInputs = Zelvio::CDeviceCfgBusiness::kAlarmInputSlots;
    static constexpr int kOutputs = Zelvio::CDeviceCfgBusiness::kAlarmOutputSlots;
    // Wireless alarms the auxiliary record holds.
    static constexpr int kWirelessAlarms = 8;
    enum AuxKind { kPir = 1, kWireless = 2, kEmergency = 3 };

    explicit CDeviceAlarmPage(const Context& context);

    void FirstSelection() override;
    void Store() override { SetDeviceInfo_Alarm(); }
    void Save() override { SaveDeviceInfo_Alarm(); }
    bool Check() override { return InputNameStorable() && AuxNameStorable(); }
    bool HasPendingChanges() const override;

    int GetDeviceConfig_Alarm();
    void ShowDeviceInfo_Alarm();
    void SetDeviceInfo_Alarm();
    void SaveDeviceInfo_Alarm();
    void ShowAlarmInAction(int index);
    void ShowAlarmOutAction(int index);
    void ShowAuxAlarmSingle();
    void SetAuxAlarmSingle();

    ConfigRecord<CORLINK_ALARMINCFG_V30, kInputs>& Inputs() { return m_inputs; }
    ConfigRecord<CORLINK_HOLIDAY_HANDLE, kInputs>& InputHolidays() { return m_inputHolidays; }
    ConfigRecord<NET_IPC_AUX_ALARMCFG>& AuxAlarms() { return m_aux; }
    // The week the schedule editor is given for an input or an output.
    ScheduleWeek InputWeek(int index) const;
    ScheduleWeek OutputWeek(int index) const;
    // The text the schedule box shows for it.
    QString InputScheduleText(int index) const;
    QString OutputScheduleText(int index) const;

public slots:
    void GetAlarmIn(int row);
    void GetAlarmOut(int row);
    void SetAlarmInState();
    void OnShowAlarmInSchedule();
    void OnShowAlarmOutSchedule();
    void ShowAlarmInActionDlg();
    void OnAlarmTypeChanged(int row);
    void OnWirelessChanged(int row);
    void OnAlarmState();
    void OnActionSet();
    // The alarm kind's template editor; nothing connects it, and the page
    // reads nothing back from it.
    void OnBtnEditTempAlarm();

private:
    bool HasHolidays() const;
    bool ShowsHolidayRow() const;
    bool HasAuxAlarms() const;
    QString IpAddressOf(int ipDevice) const;
    void StoreInput();
    // The shown input's and camera alarm's names, refused at their field
    // when the device cannot store them.
    bool InputNameStorable();
    bool AuxNameStorable();
    bool NameStorable(QLineEdit* field, const QString& text);
    void StoreOutput();
    void StoreWireless();
    CORLINK_AUX_ALARM_ENTRY* AuxEntry(int kind);
    // The schedule editor of the kind for this device's inputs and outputs.
    std::unique_ptr<ScheduleWidget> MakeScheduleWidget(int kind) const;
    bool EditSchedule(CORLINK_SCHEDULE_WEEK& block, CORLINK_SCHEDTIME* holiday, const ScheduleWeek& week,
                      QComboBox* box);
    static void SetScheduleText(QComboBox* box, const QString& text);

    ConfigRecord<CORLINK_ALARMINCFG_V30, kInputs> m_inputs;
    ConfigRecord<CORLINK_HOLIDAY_HANDLE, kInputs> m_inputHolidays;
    CORLINK_IPALARMINCFG m_ipInputs {};
    ConfigRecord<NET_IPC_AUX_ALARMCFG> m_aux;
    unsigned m_uCurrentIn = 0;
    unsigned m_uCurrentOut = 0;
    int m_iCurrentWireless = 0;
    int m_iCurrentAuxKind = kPir;
};
