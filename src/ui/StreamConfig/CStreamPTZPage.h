#pragma once

#include "CStreamConfigPage.h"

#include "DeviceConfig/ConfigRecord.h"

#include <corlink/Corlink.h>

// The PTZ page: how the device drives the camera's pan-tilt-zoom unit over
// its serial line (line settings, protocol, address), and the PTZ panel
// beside the preview to try them.
class CStreamPTZPage : public CStreamConfigPage {
    Q_OBJECT
public:
    explicit CStreamPTZPage(const Context& context);

    void Clear() override { m_decoder.Clear(); }
    void Read(const StreamConfigTarget& current) override;
    void Show() override;
    void Capture() override;
    bool Differs() const override { return m_decoder.Differs(); }
    void Restore() override { m_decoder.CopyLoadedToEdited(); }
    SaveRules Rules() const override;
    bool WriteCurrent(const StreamConfigTarget& current) override;
    bool CopyTo(const StreamConfigTarget& chosen) override;

private:
    void OnBtnPTZTestClick();

    ConfigRecord<CORLINK_DECODERCFG_V30> m_decoder;
    CORLINK_PTZCFG m_protocols {};
};
