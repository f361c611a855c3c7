#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/ConfigRecord.h"
#include "DeviceConfig/Dialogs/SettingsTables.h"

#include <corlink/Corlink.h>

// The ZeroChannel row: the zero channel's coding (on, bit rate, frame
// rate) and its split screen (mode, dwell, the camera of each window, the
// last in its own dialog). Two records, each written when it changed.
class CDeviceZeroPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    explicit CDeviceZeroPage(const Context& context);

    void FirstSelection() override;
    void Store() override;
    void Save() override;
    bool HasPendingChanges() const override;

    const ConfigRecord<CORLINK_ZEROCHANCFG>& Coding() const { return m_zeroChan; }
    const ConfigRecord<CORLINK_PREVIEWCFG_V30>& Preview() const { return m_zeroPreview; }

public slots:
    // The camera order in its dialog; the edited preview takes it on OK.
    void ZeroChannelSet();

private:
    SettingsFieldTable CodingFields() const;
    SettingsFieldTable PreviewFields() const;

    ConfigRecord<CORLINK_ZEROCHANCFG> m_zeroChan;
    ConfigRecord<CORLINK_PREVIEWCFG_V30> m_zeroPreview;
};
