#pragma once

#include "InfoMgr/DataProcess/CSystemParamDataProcess.h"
#include "Public/CBaseErrorCode.h"

#include <string>

namespace Zelvio {

// The client's own settings. Setters change the copy in memory only, and only
// when the value differs; Save writes the customised row (the shipped default
// row is never written), and so does the destructor when changes are pending.
// A value outside its range is refused (false) and changes nothing.
class CSystemCfg : public CBaseErrorCode {
public:
    CSystemCfg(const tagSystemParamData& data, bool isDefault);
    ~CSystemCfg();
    CSystemCfg(const CSystemCfg&) = delete;
    CSystemCfg& operator=(const CSystemCfg&) = delete;

    const tagSystemParamData& GetSystemParamData() const { return m_data; }

    bool IsModified() const { return m_modified; }
    bool IsDefault() const { return m_default; }
    bool IsVideoFileChanged() const { return m_videoFileChanged; }
    bool IsPlayPerformanceChanged() const { return m_playPerformanceChanged; }
    bool IsNetworkPerformanceChanged() const { return m_networkPerformanceChanged; }

    void SetTVWallCycleTime(unsigned int seconds);
    void SetLogRetentionTime(unsigned int days);
    bool SetPicQuality(tagSystemParamData::PicQualityType quality);
    bool SetNetworkPerformance(tagSystemParamData::PicQualityType performance);
    bool SetPlayPerformance(tagSystemParamData::PicQualityType performance);
    bool SetDisplayScale(tagSystemParamData::DisplayScaleEnum scale);
    bool SetPlaybackPriority(tagSystemParamData::PlaybackPriorityEnum priority);
    void SetIsEnableToolBar(bool enable);
    void SetIsAutoStart(bool enable);
    void SetIsAutoLogin(bool enable);
    void SetIsAutoSyncTime(bool enable);
    bool SetIsResumePreview(bool enable);
    bool SetInstantPlaybackTime(unsigned int seconds);
    bool SetCOMJoystick(tagSystemParamData::COMJoystickEnum joystick);
    // False for an empty path.
    bool SetVideoFile(const std::string& path);
    bool SetCaptureFile(const std::string& path);
    bool SetDeviceConfigFile(const std::string& path);
    bool SetMotionSoundFile(const std::string& path);
    bool SetVideoAbnormalSoundFile(const std::string& path);
    bool SetAlarmInputSoundFile(const std::string& path);
    bool SetDeviceAbnormalSoundFile(const std::string& path);
    // False unless a time of day h:m:s (hours to 23, minutes and seconds to 59).
    bool SetSyncTime(const std::string& time);

    // Writes nothing when nothing changed.
    void Save();
    // Back to the shipped default row: the customised row goes.
    void ResetDefault();

private:
    template <class T> bool Change(T& field, T value);
    template <size_t N> bool ChangeText(char (&field)[N], const std::string& text);
    void ClearChangeFlags();

    tagSystemParamData m_data;
    bool m_modified = false;
    bool m_default;
    bool m_videoFileChanged = false;
    bool m_playPerformanceChanged = false;
    bool m_networkPerformanceChanged = false;
};

}  // namespace Zelvio
