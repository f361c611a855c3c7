// The video picture ability document of one channel: on-screen display,
// motion, video-loss and tamper detection, privacy masks and the picture
// adjustments. Texts and numbers are the elements' decoded text.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

// `enabled` is true only for the exact word "true".
struct ChannelName {
    bool valid = false;
    bool enabled = false;

    explicit ChannelName(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct Week {
    bool valid = false;
    bool enabled = false;

    explicit Week(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// OSDType holds the date-format codes of the device's words, in its order;
// unknown words are dropped.
struct OSD {
    bool valid = false;
    Zelvio::ChannelName ChannelName;
    Zelvio::Week Week;
    OptElement OSDType;
    OptElement OSDAttrib;
    OptElement OSDHourType;
    OptElement FontSize;

    explicit OSD(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct VideoFormatP {
    bool valid = false;
    uint32_t rowGranularity = 0;
    uint32_t columnGranularity = 0;

    explicit VideoFormatP(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct VideoFormatN {
    bool valid = false;
    uint32_t rowGranularity = 0;
    uint32_t columnGranularity = 0;

    explicit VideoFormatN(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct Grid {
    bool valid = false;
    Zelvio::VideoFormatP VideoFormatP;
    Zelvio::VideoFormatN VideoFormatN;

    explicit Grid(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct MotionDetection {
    bool valid = false;
    OptElement regionType;
    Zelvio::Grid Grid;
    MinMaxElement sensitivityLevel;
    uint32_t alarmTime = 0;
    OptElement alarmHandleType;
    OptElement trigAlarmOut;
    OptElement trigRecordChan;

    explicit MotionDetection(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct VILostDetection {
    bool valid = false;
    uint32_t alarmTime = 0;
    OptElement alarmHandleType;
    OptElement trigAlarmOut;

    explicit VILostDetection(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct PAL {
    bool valid = false;
    MinMaxElement AreaX;
    MinMaxElement AreaY;

    explicit PAL(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct NTSC {
    bool valid = false;
    MinMaxElement AreaX;
    MinMaxElement AreaY;

    explicit NTSC(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct HideArea {
    bool valid = false;
    uint32_t id = 0;
    Zelvio::PAL PAL;
    Zelvio::NTSC NTSC;

    explicit HideArea(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct PrivacyMaskArea {
    bool valid = false;
    uint32_t id = 0;
    Zelvio::PAL PAL;
    Zelvio::NTSC NTSC;

    explicit PrivacyMaskArea(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// One area only, however many HideAreaNum announces.
struct HideDetection {
    bool valid = false;
    uint32_t HideAreaNum = 0;
    Zelvio::HideArea HideArea;
    OptElement sensitivity;
    uint32_t alarmTime = 0;
    OptElement alarmHandleType;
    OptElement trigAlarmOut;

    explicit HideDetection(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// One area only, however many PrivacyMaskAreaNum announces.
struct PrivacyMask {
    bool valid = false;
    uint32_t PrivacyMaskAreaNum = 0;
    Zelvio::PrivacyMaskArea PrivacyMaskArea;

    explicit PrivacyMask(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// A found range makes the record valid whatever its bounds; "contrast" alone
// does not.
struct VideoInputEffect {
    bool valid = false;
    OptElement mode;
    MinMaxElement bright;
    MinMaxElement contrast;
    MinMaxElement saturation;
    MinMaxElement hue;
    MinMaxElement sharpness;
    MinMaxElement denoising;

    explicit VideoInputEffect(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct VideoPicAbility {
    bool valid = false;
    uint32_t channelNO = 0;
    Zelvio::OSD OSD;
    Zelvio::MotionDetection MotionDetection;
    Zelvio::VILostDetection VILostDetection;
    Zelvio::HideDetection HideDetection;
    Zelvio::PrivacyMask PrivacyMask;
    Zelvio::VideoInputEffect VideoInputEffect;

    explicit VideoPicAbility(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio
