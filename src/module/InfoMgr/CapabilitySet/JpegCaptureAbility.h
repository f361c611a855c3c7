// The JPEG capture ability document: manual capture resolutions, and timed
// and event capture with their intervals, counts and capture types. Numbers
// and names come from the inner markup as it stands (not decoded).
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

struct ResolutionEntry {
    bool valid = false;
    std::string resolutionName;
    int32_t index = 0;

    explicit ResolutionEntry(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct ManualCapture {
    bool valid = false;
    std::vector<ResolutionEntry> resolutionEntries;

    explicit ManualCapture(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct DayCapture {
    bool valid = false;
    OptElement captureType;

    explicit DayCapture(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct HolidayDay {
    bool valid = false;
    OptElement captureType;

    explicit HolidayDay(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct TimeSlot {
    bool valid = false;
    uint32_t slotNum = 0;
    OptElement captureType;

    explicit TimeSlot(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct HolidayTimeSlot {
    bool valid = false;
    uint32_t slotNum = 0;
    OptElement captureType;

    explicit HolidayTimeSlot(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// In `interval` the pair's own flag stays false: its two members are filled
// from the attributes directly.
struct TimingCap {
    bool valid = false;
    std::vector<ResolutionEntry> resolutionEntries;
    std::string intervalUnit;
    MinMaxOrRangeElement interval;
    MinMaxElement RecorderDuration;
    Zelvio::DayCapture DayCapture;
    Zelvio::TimeSlot TimeSlot;
    Zelvio::HolidayDay HolidayDay;
    Zelvio::HolidayTimeSlot HolidayTimeSlot;

    explicit TimingCap(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct EventCap {
    bool valid = false;
    OptElement eventType;
    std::vector<ResolutionEntry> resolutionEntries;
    std::string intervalUnit;
    MinMaxOrRangeElement interval;
    MinMaxElement capTimes;
    OptElement eventCapChan;
    OptElement alarmInCapChan;

    explicit EventCap(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct SchedCapture {
    bool valid = false;
    Zelvio::TimingCap TimingCap;
    Zelvio::EventCap EventCap;

    explicit SchedCapture(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct JpegCaptureAbility {
    bool valid = false;
    // Read as unsigned; all bits set until the device names the channel.
    int32_t channelNO = -1;
    Zelvio::ManualCapture ManualCapture;
    Zelvio::SchedCapture SchedCapture;

    explicit JpegCaptureAbility(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio
