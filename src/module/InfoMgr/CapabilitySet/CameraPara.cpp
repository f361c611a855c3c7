#include "CameraPara.h"

#include "CapabilityReader.h"

namespace Zelvio {

using namespace CapabilityReader;

namespace {

// A support flag inside the element's "Range": its leading number is 1. The
// element is left again, so the search goes on after it.
bool ReadRangeFlag(CMarkup& document, const char* name, bool& flag)
{
    if (!document.FindElem(name))
        return false;
    document.IntoElem();
    bool set = false;
    if (document.FindElem("Range") && ReadLeadingNumber<int32_t>(document.x_GetData()) == 1) {
        flag = true;
        set = true;
    }
    document.OutOfElem();
    return set;
}

} // namespace

WhiteBalance::WhiteBalance(const std::string& text)
{
    Parse(text);
}

void WhiteBalance::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "WhiteBalanceMode", WhiteBalanceMode))
        valid = true;
    if (ParseChild(document, "WhiteBalanceModeRGain", WhiteBalanceModeRGain))
        valid = true;
    if (ParseChild(document, "WhiteBalanceModeBGain", WhiteBalanceModeBGain))
        valid = true;
}

Exposure::Exposure(const std::string& text)
{
    Parse(text);
}

void Exposure::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "ExposureMode", ExposureMode))
        valid = true;
    if (ParseChild(document, "ExposureSet", ExposureSet))
        valid = true;
    if (ParseChild(document, "exposureUSERSET", exposureUSERSET))
        valid = true;
    if (ParseChild(document, "ExposureTarget", ExposureTarget))
        valid = true;
}

GammaCorrection::GammaCorrection(const std::string& text)
{
    Parse(text);
}

void GammaCorrection::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "GammaCorrectionEnabled", GammaCorrectionEnabled))
        valid = true;
    if (ParseChild(document, "GammaCorrectionLevel", GammaCorrectionLevel))
        valid = true;
}

WDR::WDR(const std::string& text)
{
    Parse(text);
}

void WDR::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "WDREnabled", WDREnabled))
        valid = true;
    if (ParseChild(document, "WDRLevel1", WDRLevel1))
        valid = true;
    if (ParseChild(document, "WDRLevel2", WDRLevel2))
        valid = true;
    if (ParseChild(document, "WDRContrastLevel", WDRContrastLevel))
        valid = true;
}

SwitchSchedule::SwitchSchedule(const std::string& text)
{
    Parse(text);
}

void SwitchSchedule::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "SwitchScheduleEnabled", SwitchScheduleEnabled))
        valid = true;
    if (ParseChild(document, "DayToNightFilterLevel", DayToNightFilterLevel))
        valid = true;
    if (ParseChild(document, "NightToDayFilterLevel", NightToDayFilterLevel))
        valid = true;
    if (ParseChild(document, "DayNightFilterTime", DayNightFilterTime))
        valid = true;
    if (ParseChild(document, "NightDayFilterTime", NightDayFilterTime))
        valid = true;
}

DayNightFilter::DayNightFilter(const std::string& text)
{
    Parse(text);
}

void DayNightFilter::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "DayNightFilterType", DayNightFilterType))
        valid = true;
    if (ParseChild(document, "SwitchSchedule", SwitchSchedule))
        valid = true;
}

Backlight::Backlight(const std::string& text)
{
    Parse(text);
}

void Backlight::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "BacklightMode", BacklightMode))
        valid = true;
    if (ParseChild(document, "BacklightLevel", BacklightLevel))
        valid = true;
}

LowLightLimit::LowLightLimit(const std::string& text)
{
    Parse(text);
}

void LowLightLimit::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "LowLightLimitEnabled", LowLightLimitEnabled))
        valid = true;
    if (ParseChild(document, "LowLightLimitLevel", LowLightLimitLevel))
        valid = true;
}

ImageStabilize::ImageStabilize(const std::string& text)
{
    Parse(text);
}

void ImageStabilize::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "ImageStabilizeLevel", ImageStabilizeLevel))
        valid = true;
}

DigitalNoiseReduction::DigitalNoiseReduction(const std::string& text)
{
    Parse(text);
}

void DigitalNoiseReduction::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "DigitalNoiseReductionEnable", DigitalNoiseReductionEnable))
        valid = true;
    if (ParseChild(document, "DigitalNoiseReductionLevel", DigitalNoiseReductionLevel))
        valid = true;
    if (ParseChild(document, "DigitalNoiseSpectralLevel", DigitalNoiseSpectralLevel))
        valid = true;
    if (ParseChild(document, "DigitalNoiseTemporalLevel", DigitalNoiseTemporalLevel))
        valid = true;
}

AutoFocusMode::AutoFocusMode(const std::string& text)
{
    Parse(text);
}

void AutoFocusMode::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "FocusModeSet", FocusModeSet))
        valid = true;
    if (ParseChild(document, "AFModeChoose", AFModeChoose))
        valid = true;
    if (ParseChild(document, "MinFocusDistance", MinFocusDistance))
        valid = true;
    if (ParseChild(document, "ZoomSpeedLevel", ZoomSpeedLevel))
        valid = true;
    if (ParseChild(document, "FocusSpeedLevel", FocusSpeedLevel))
        valid = true;
}

AutoExposureMode::AutoExposureMode(const std::string& text)
{
    Parse(text);
}

void AutoExposureMode::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "ExposureSet", ExposureSet))
        valid = true;
    if (ParseChild(document, "IrisSet", IrisSet))
        valid = true;
    if (ParseChild(document, "ShutterSet", ShutterSet))
        valid = true;
    if (ParseChild(document, "GainSet", GainSet))
        valid = true;
    if (ParseChild(document, "GainLimit", GainLimit))
        valid = true;
    if (ParseChild(document, "ExposureComp", ExposureComp))
        valid = true;
}

ZoomPara::ZoomPara(const std::string& text)
{
    Parse(text);
}

void ZoomPara::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "ZoomDisplay", ZoomDisplay))
        valid = true;
    if (ParseChild(document, "ZoomLimit", ZoomLimit))
        valid = true;
    if (ParseChild(document, "DigitalZoom", DigitalZoom))
        valid = true;
}

SnapExposure::SnapExposure(const std::string& text)
{
    Parse(text);
}

void SnapExposure::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "SnapMode", SnapMode))
        valid = true;
    if (ParseChild(document, "SnapGain1", SnapGain1))
        valid = true;
    if (ParseChild(document, "SnapGain2", SnapGain2))
        valid = true;
}

DynamicContrast::DynamicContrast(const std::string& text)
{
    Parse(text);
}

void DynamicContrast::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "DynamicContrastLevel", DynamicContrastLevel))
        valid = true;
}

Dehaze::Dehaze(const std::string& text)
{
    Parse(text);
}

void Dehaze::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (document.FindElem("DehazeEnable")) {
        StringToArray<int32_t>(DehazeEnable, document.x_GetData(), ',');
        if (!DehazeEnable.empty())
            valid = true;
    }
}

CameraParaChannelEntry::CameraParaChannelEntry(const std::string& text)
{
    Parse(text);
}

void CameraParaChannelEntry::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    ReadNumber(document, "ChannelNumber", ChannelNumber);
    if (ParseChild(document, "PowerLineFrequencyMode", PowerLineFrequencyMode))
        valid = true;
    if (ParseChild(document, "WhiteBalance", WhiteBalance))
        valid = true;
    if (ParseChild(document, "Exposure", Exposure))
        valid = true;
    if (ParseChild(document, "IrisMode", IrisMode))
        valid = true;
    if (ParseChild(document, "AutoApertureLevel", AutoApertureLevel))
        valid = true;
    if (ParseChild(document, "FocusMode", FocusMode))
        valid = true;
    if (ParseChild(document, "GainLevel", GainLevel))
        valid = true;
    if (ParseChild(document, "BrightnessLevel", BrightnessLevel))
        valid = true;
    if (ParseChild(document, "ContrastLevel", ContrastLevel))
        valid = true;
    if (ParseChild(document, "SharpnessLevel", SharpnessLevel))
        valid = true;
    if (ParseChild(document, "HorizonAperture", HorizonAperture))
        valid = true;
    if (ParseChild(document, "VerticalAperture", VerticalAperture))
        valid = true;
    if (ParseChild(document, "ChromaSuppress", ChromaSuppress))
        valid = true;
    if (ParseChild(document, "SaturationLevel", SaturationLevel))
        valid = true;
    if (ParseChild(document, "HueLevel", HueLevel))
        valid = true;
    if (ParseChild(document, "GammaCorrection", GammaCorrection))
        valid = true;
    if (ParseChild(document, "WDR", WDR))
        valid = true;
    if (ParseChild(document, "DayNightFilter", DayNightFilter))
        valid = true;
    if (ParseChild(document, "Backlight", Backlight))
        valid = true;
    if (ParseChild(document, "LowLightLimit", LowLightLimit))
        valid = true;
    if (ParseChild(document, "ImageStabilize", ImageStabilize))
        valid = true;
    if (ParseChild(document, "CameraIRCorrection", CameraIRCorrection))
        valid = true;
    if (ReadRangeFlag(document, "HighSensitivitySupport", HighSensitivitySupport))
        valid = true;
    if (ReadRangeFlag(document, "InitializeLensSupport", InitializeLensSupport))
        valid = true;
    if (ReadRangeFlag(document, "CameraResetSupport", CameraResetSupport))
        valid = true;
    if (ReadRangeFlag(document, "CameraRestoreSupport", CameraRestoreSupport))
        valid = true;
    if (ParseChild(document, "Mirror", Mirror))
        valid = true;
    if (ParseChild(document, "EPTZ", EPTZ))
        valid = true;
    if (ParseChild(document, "LOCALOUTPUT", LOCALOUTPUT))
        valid = true;
    if (ParseChild(document, "DigitalNoiseReduction", DigitalNoiseReduction))
        valid = true;
    if (ParseChild(document, "SceneMode", SceneMode))
        valid = true;
    if (ParseChild(document, "ColorRange", ColorRange))
        valid = true;
    if (ParseChild(document, "DigitalZoom", DigitalZoom))
        valid = true;
    if (ParseChild(document, "DeadPixelDetect", DeadPixelDetect))
        valid = true;
    if (ParseChild(document, "LINEENCODE", LINEENCODE))
        valid = true;
    if (document.FindElem("OnepushFocus") && ReadLeadingNumber<int32_t>(document.x_GetData()) == 1) {
        OnepushFocus = true;
        valid = true;
    }
    if (ParseChild(document, "Dehaze", Dehaze))
        valid = true;
    if (ParseChild(document, "DimmerMode", DimmerMode))
        valid = true;
    if (ParseChild(document, "PaletteMode", PaletteMode))
        valid = true;
    if (ParseChild(document, "EnhancedMode", EnhancedMode))
        valid = true;
    if (ParseChild(document, "FilterSwitch", FilterSwitch))
        valid = true;
    if (ParseChild(document, "FocusSpeed", FocusSpeed))
        valid = true;
    if (ParseChild(document, "AutoCompensationInterval", AutoCompensationInterval))
        valid = true;
    if (ParseChild(document, "AutoFocusMode", AutoFocusMode))
        valid = true;
    if (ParseChild(document, "AutoExposureMode", AutoExposureMode))
        valid = true;
    if (ParseChild(document, "ZoomPara", ZoomPara))
        valid = true;
    if (ParseChild(document, "SnapExposure", SnapExposure))
        valid = true;
    if (ParseChild(document, "DynamicContrast", DynamicContrast))
        valid = true;
}

CameraPara::CameraPara(const std::string& text)
{
    Parse(text);
}

void CameraPara::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    const bool root = document.FindElem("CAMERAPARA");
    if (root)
        document.IntoElem();
    if (document.FindElem("ChannelList")) {
        // Every entry with content is kept, valid or not.
        document.IntoElem();
        while (document.FindElem("ChannelEntry")) {
            const std::string content = document.x_GetElemContent();
            if (!content.empty())
                ChannelList.emplace_back(content);
        }
        document.OutOfElem();
        if (!ChannelList.empty())
            valid = true;
        return;
    }
    // One channel described directly: the root's whole content, kept only
    // when it gave something.
    if (!root || !document.OutOfElem())
        return;
    const std::string content = document.x_GetElemContent();
    if (content.empty())
        return;
    CameraParaChannelEntry entry(content);
    if (entry.valid) {
        ChannelList.push_back(entry);
        valid = true;
    }
}

} // namespace Zelvio
