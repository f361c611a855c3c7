#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Ui {
class AdvancedRecordCfgClass;
}

// The less common record options of one camera: pre- and post-record time,
// the days recordings are kept, redundant and audio recording, and the
// stream's CABAC switch. Its opener writes the three members, calls
// ShowAdvancedInfo and runs it; after an accepted run the two records hold
// the edited values. Nothing reaches the device from here.
class AdvancedRecordCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit AdvancedRecordCfg(QWidget* parent);
    ~AdvancedRecordCfg() override;

    uint16_t m_wDeviceType = 0;
    CORLINK_RECORD_V30 m_struRecordCfg {};
    tagCORLINK_STREAM_CABAC m_struCabac {};

    // Drops the pre-record choice "No Limit"; called before ShowAdvancedInfo.
    void RemoveNoLimit();
    // The rows the device type allows, then the records' values.
    void ShowAdvancedInfo(bool showRedundant);

public slots:
    void SlotSettings();

private:
    void FillPreRecord(bool withNoLimit);

    std::unique_ptr<Ui::AdvancedRecordCfgClass> m_pUi;
};
