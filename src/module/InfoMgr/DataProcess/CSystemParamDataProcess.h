#pragma once

#include <cstdint>

namespace Zelvio {

// A row of TCfg_SystemParam, the client's own settings. (An enumeration that
// shares its name with a field carries the suffix Enum.)
struct tagSystemParamData {
    enum PicQualityType : int32_t { High = 0, Middle = 1, Low = 2 };
    enum PlaybackPriorityEnum : int32_t { PriorityOff = 0, PriorityOn = 1 };
    enum ConfigTypeEnum : int32_t { Default = 0, Customize = 1 };
    enum DisplayScaleEnum : int32_t { Scale16To9 = 0, Scale4To3 = 1, FullScreen = 2 };
    enum COMJoystickEnum : int32_t { COMNone = 0 };

    uint32_t TVWallCycleTime = 0;
    uint32_t LogRetentionTime = 0;
    PicQualityType PictureQuality = High;
    PlaybackPriorityEnum PlaybackPriority = PriorityOff;
    bool IsEnableToolBar = false;
    bool IsAutoStart = false;
    bool IsAutoLogin = false;
    char VideoFile[257] = {0};
    char CaptureFile[257] = {0};
    char DeviceConfigFile[257] = {0};
    char MotionSoundFile[257] = {0};
    char VideoAbnormalSoundFile[257] = {0};
    char AlarmInputSoundFile[257] = {0};
    char DeviceAbnormalSoundFile[257] = {0};
    ConfigTypeEnum ConfigType = Default;
    int32_t ReservedParam = 0;
    PicQualityType NetworkPerformance = High;
    PicQualityType PlayPerformance = High;
    DisplayScaleEnum DisplayScale = Scale16To9;
    bool IsAutoSyncTime = false;
    char SyncTime[9] = {0};
    bool IsResumePreview = false;
    uint32_t InstantPlaybackTime = 0;
    COMJoystickEnum COMJoystick = COMNone;
};

// Table TCfg_SystemParam: the default row (ConfigType 0, shipped with the
// template, with the schema version) and the customised row (ConfigType 1).
class CSystemParamDataProcess {
public:
    static void DeleteCustomize();
    // False with every byte of param zero when there is no such row.
    static bool Select(tagSystemParamData& param, tagSystemParamData::ConfigTypeEnum type);
    // Writes the record as the customised row, whatever its ConfigType says.
    static void UpdateCustomize(const tagSystemParamData& param);
};

}  // namespace Zelvio
