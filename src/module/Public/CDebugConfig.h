#pragma once

#include "CAlarmDebugConfig.h"
#include "CPreviewDebugConfig.h"
#include "CTemplateDebugConfig.h"

#include <string>

namespace Zelvio {

// Debug switches read once from the optional "Module.xml" beside the
// executable; every switch is on unless the file turns it off.
class CDebugConfig {
public:
    CDebugConfig();

    const CPreviewDebugConfig& Preview() const { return m_preview; }
    const CAlarmDebugConfig& Alarm() const { return m_alarm; }
    const CTemplateDebugConfig& Template() const { return m_template; }

private:
    void Load(const std::string& path);

    CPreviewDebugConfig m_preview;
    CAlarmDebugConfig m_alarm;
    CTemplateDebugConfig m_template;
};

}  // namespace Zelvio
