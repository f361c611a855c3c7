#pragma once

#include "AlarmRows.h"
#include "Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <array>
#include <memory>

namespace Ui {
class CAuxAlarmAction;
}

// The linkage of one auxiliary alarm of a camera (PIR, a wireless alarm or
// the emergency alarm): the actions, the camera's own alarm outputs and its
// analog channels that record. The opener fills the sub-record of the kind
// and calls ShowActionInfo(kind); after an accepted run that sub-record
// holds the linkage.
class CAuxAlarmAction : public CSettingsDialog {
    Q_OBJECT
public:
    enum Kind { kPir = 1, kWireless = 2, kEmergency = 3 };

    explicit CAuxAlarmAction(QWidget* parent);
    ~CAuxAlarmAction() override;

    void ShowActionInfo(int kind);

    CORLINK_DEVICECFG_V40 m_struDeviceCfg {};
    std::array<CORLINK_ALARMOUTCFG_V30, 96> m_struAlarmOutCfg {};
    CORLINK_AUX_PIR m_struPir {};
    CORLINK_AUX_WIRELESS m_struWireless {};
    CORLINK_AUX_EMERGENCY m_struEmergency {};

public slots:
    void OnSaveActionInfo();
    void OnAlarmCheckChanged(int state);

private:
    std::vector<AlarmRows::ActionBox> Actions() const;
    // The linkage and recording flags of the current kind, null for none.
    CORLINK_ALARM_LINKAGE* Linkage();
    uint8_t* RecordChannels();

    std::unique_ptr<Ui::CAuxAlarmAction> m_pUi;
    std::vector<AlarmRows::Row> m_outputs;
    std::vector<AlarmRows::Row> m_channels;
    int m_iKind = -1;
};
