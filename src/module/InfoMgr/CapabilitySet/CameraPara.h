// The camera parameter capability document: per video channel, the image
// settings a camera offers and their values or bounds. Two answer shapes: a
// "ChannelList" of entries, or one channel described directly.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

struct WhiteBalance {
    bool valid = false;
    RangeElement WhiteBalanceMode;
    MinMaxElement WhiteBalanceModeRGain;
    MinMaxElement WhiteBalanceModeBGain;

    explicit WhiteBalance(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct Exposure {
    bool valid = false;
    RangeElement ExposureMode;
    RangeElement ExposureSet;
    MinMaxElement exposureUSERSET;
    MinMaxElement ExposureTarget;

    explicit Exposure(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct GammaCorrection {
    bool valid = false;
    RangeElement GammaCorrectionEnabled;
    MinMaxElement GammaCorrectionLevel;

    explicit GammaCorrection(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct WDR {
    bool valid = false;
    RangeElement WDREnabled;
    MinMaxOrRangeElement WDRLevel1;
    MinMaxElement WDRLevel2;
    MinMaxElement WDRContrastLevel;

    explicit WDR(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct SwitchSchedule {
    bool valid = false;
    RangeElement SwitchScheduleEnabled;
    RangeElement DayToNightFilterLevel;
    RangeElement NightToDayFilterLevel;
    MinMaxOrRangeElement DayNightFilterTime;
    MinMaxOrRangeElement NightDayFilterTime;

    explicit SwitchSchedule(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct DayNightFilter {
    bool valid = false;
    RangeElement DayNightFilterType;
    Zelvio::SwitchSchedule SwitchSchedule;

    explicit DayNightFilter(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct Backlight {
    bool valid = false;
    RangeElement BacklightMode;
    MinMaxOrRangeElement BacklightLevel;

    explicit Backlight(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct LowLightLimit {
    bool valid = false;
    RangeElement LowLightLimitEnabled;
    RangeElement LowLightLimitLevel;

    explicit LowLightLimit(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct ImageStabilize {
    bool valid = false;
    RangeElement ImageStabilizeLevel;

    explicit ImageStabilize(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct DigitalNoiseReduction {
    bool valid = false;
    RangeElement DigitalNoiseReductionEnable;
    MinMaxOrRangeElement DigitalNoiseReductionLevel;
    MinMaxElement DigitalNoiseSpectralLevel;
    MinMaxElement DigitalNoiseTemporalLevel;

    explicit DigitalNoiseReduction(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct AutoFocusMode {
    bool valid = false;
    RangeElement FocusModeSet;
    RangeElement AFModeChoose;
    RangeElement MinFocusDistance;
    RangeElement ZoomSpeedLevel;
    RangeElement FocusSpeedLevel;

    explicit AutoFocusMode(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct AutoExposureMode {
    bool valid = false;
    RangeElement ExposureSet;
    RangeElement IrisSet;
    RangeElement ShutterSet;
    MinMaxOrRangeElement GainSet;
    MinMaxElement GainLimit;
    MinMaxOrRangeElement ExposureComp;

    explicit AutoExposureMode(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct ZoomPara {
    bool valid = false;
    RangeElement ZoomDisplay;
    MinMaxOrRangeElement ZoomLimit;
    MinMaxOrRangeElement DigitalZoom;

    explicit ZoomPara(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct SnapExposure {
    bool valid = false;
    RangeElement SnapMode;
    MinMaxElement SnapGain1;
    MinMaxElement SnapGain2;

    explicit SnapExposure(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct DynamicContrast {
    bool valid = false;
    MinMaxElement DynamicContrastLevel;

    explicit DynamicContrast(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct Dehaze {
    bool valid = false;
    std::vector<int32_t> DehazeEnable;

    explicit Dehaze(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct CameraParaChannelEntry {
    bool valid = false;
    // An entry that does not name its channel stands for channel 1.
    uint32_t ChannelNumber = 1;
    RangeElement PowerLineFrequencyMode;
    Zelvio::WhiteBalance WhiteBalance;
    Zelvio::Exposure Exposure;
    RangeElement IrisMode;
    MinMaxElement AutoApertureLevel;
    RangeElement FocusMode;
    MinMaxElement GainLevel;
    MinMaxElement BrightnessLevel;
    MinMaxElement ContrastLevel;
    MinMaxOrRangeElement SharpnessLevel;
    MinMaxElement HorizonAperture;
    MinMaxElement VerticalAperture;
    MinMaxElement ChromaSuppress;
    MinMaxElement SaturationLevel;
    MinMaxElement HueLevel;
    Zelvio::GammaCorrection GammaCorrection;
    Zelvio::WDR WDR;
    Zelvio::DayNightFilter DayNightFilter;
    Zelvio::Backlight Backlight;
    Zelvio::LowLightLimit LowLightLimit;
    Zelvio::ImageStabilize ImageStabilize;
    RangeElement CameraIRCorrection;
    bool HighSensitivitySupport = false;
    bool InitializeLensSupport = false;
    bool CameraResetSupport = false;
    bool CameraRestoreSupport = false;
    RangeElement Mirror;
    RangeElement EPTZ;
    RangeElement LOCALOUTPUT;
    Zelvio::DigitalNoiseReduction DigitalNoiseReduction;
    RangeElement SceneMode;
    RangeElement ColorRange;
    RangeElement DigitalZoom;
    RangeElement DeadPixelDetect;
    RangeElement LINEENCODE;
    bool OnepushFocus = false;
    Zelvio::Dehaze Dehaze;
    RangeElement DimmerMode;
    RangeElement PaletteMode;
    RangeElement EnhancedMode;
    RangeElement FilterSwitch;
    MinMaxElement FocusSpeed;
    MinMaxElement AutoCompensationInterval;
    Zelvio::AutoFocusMode AutoFocusMode;
    Zelvio::AutoExposureMode AutoExposureMode;
    Zelvio::ZoomPara ZoomPara;
    Zelvio::SnapExposure SnapExposure;
    Zelvio::DynamicContrast DynamicContrast;

    explicit CameraParaChannelEntry(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct CameraPara {
    bool valid = false;
    std::vector<CameraParaChannelEntry> ChannelList;

    explicit CameraPara(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio
