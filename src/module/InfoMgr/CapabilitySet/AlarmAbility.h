// The alarm ability document: per channel, the passive-infrared alarm, the
// wireless alarm zones and the call-help button a device offers.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

struct PIRAlarm {
    bool valid = false;
    OptElement enabled;
    OptElement alarmHandleType;

    explicit PIRAlarm(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct CallHelpAlarm {
    bool valid = false;
    OptElement enabled;
    OptElement alarmHandleType;

    explicit CallHelpAlarm(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct wirelessAlarm {
    bool valid = false;
    OptElement enabled;
    // The zone numbers; max is the number of zones. It alone does not make
    // the record valid.
    MinMaxElement wirelessAlarmID;
    OptElement alarmHandleType;

    explicit wirelessAlarm(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct channelEntry {
    bool valid = false;
    uint32_t channelID = 0;
    Zelvio::PIRAlarm PIRAlarm;
    Zelvio::wirelessAlarm wirelessAlarm;
    Zelvio::CallHelpAlarm CallHelpAlarm;

    explicit channelEntry(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct AlarmAbility {
    bool valid = false;
    std::vector<channelEntry> channelEntries;

    explicit AlarmAbility(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio
