#pragma once

#include "AlarmRows.h"
#include "Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <array>
#include <memory>

namespace Ui {
class DlgAlarmAction;
}

// The linkage of one alarm input: the actions, the alarm outputs and
// recording channels it triggers and, per channel, the one PTZ preset,
// patrol or pattern it runs. The opener fills the members (the IP
// parameters: the window's record when it was read, else a V31 copy) and
// calls ShowAlarmActionInfo; after an accepted run m_struAlarmInCfg holds
// the linkage.
class CAlarmAction : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CAlarmAction(QWidget* parent);
    ~CAlarmAction() override;

    void ShowAlarmActionInfo(bool ftpSupported);
    void ShowPTZInfo();

    CORLINK_ALARMINCFG_V30 m_struAlarmInCfg {};
    CORLINK_DEVICECFG_V40 m_struDeviceCfg {};
    std::array<CORLINK_ALARMOUTCFG_V30, 96> m_struAlarmOutCfg {};
    CORLINK_IPALARMOUTCFG m_struIPAlarmOutCfg {};
    const CORLINK_IPPARACFG_V40* m_pIPParaCfgV40 = nullptr;
    CORLINK_IPPARACFG_V31 m_struIPParaCfgV31 {};
    bool m_bIPParaV40 = false;
    bool m_bIPParaV31 = false;

public slots:
    void GetChannelNO(int row);
    void ChangeStatePreset();
    void ChangeStatePatrol();
    void ChangeStatePattern();
    void SetAlarmOutState();
    void OnClickTree(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void SaveAlarmActionInfo();

private:
    std::vector<AlarmRows::ActionBox> Actions() const;
    const CORLINK_IPPARACFG_V40* V40() const { return m_bIPParaV40 ? m_pIPParaCfgV40 : nullptr; }
    const CORLINK_IPPARACFG_V31* V31() const { return !V40() && m_bIPParaV31 ? &m_struIPParaCfgV31 : nullptr; }
    void StorePTZ();
    // One of the three PTZ actions checked: the other two go.
    void Exclusive(int chosen);

    std::unique_ptr<Ui::DlgAlarmAction> m_pUi;
    std::vector<AlarmRows::Row> m_outputs;
    std::vector<AlarmRows::Row> m_channels;
    bool m_bFtp = false;
    int m_iCurChannel = 0;
    bool m_bTrimming = false;
};
