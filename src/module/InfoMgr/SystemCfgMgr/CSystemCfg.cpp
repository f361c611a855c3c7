/*
 * Validates and stores the client's settings in memory, and records what has changed until they
 * are saved or reset. Setters go through two helpers that compare before they assign and raise the
 * common modified flag; three settings raise a flag of their own as well. Saving turns the object
 * into the customised configuration, while resetting drops that row and reloads the default one.
 * Both clear all change flags together, so code interested in a particular change must ask before
 * either call.
 */
#include "CSystemCfg.h"

#include "Log/LogService.h"
#include "Public/Utility.h"

#include <cstring>
#include <exception>

namespace Zelvio {

namespace {

bool InRange(int value, int first, int last)
{
    // Both ends belong to the range.
    return value >= first && value <= last;
}

bool IsPicQuality(tagSystemParamData::PicQualityType value)
{
    // The check relies on High having the smallest and Low the largest value of the enumeration; a
    // new quality must be numbered between them to be accepted.
    return InRange(value, tagSystemParamData::High, tagSystemParamData::Low);
}

}  // namespace

CSystemCfg::CSystemCfg(const tagSystemParamData& data, bool isDefault)
    : m_data(data)
    , m_default(isDefault)
{
}

CSystemCfg::~CSystemCfg()
{
    // The last chance for pending changes; a failure must not leave here.
    try {
        Save();
    } catch (const std::exception& error) {
        ZLOG(ERR, "[ov][CSystemCfg::~CSystemCfg]Settings not saved: %s", error.what());
    }
}

template <class T> bool CSystemCfg::Change(T& field, T value)
{
    // The result says whether the value differed, not whether it was valid. Field and value share
    // one template type, so a setter's parameter must have exactly the field's type or the call
    // does not compile.
    if (field == value)
        return false;
    field = value;
    m_modified = true;
    return true;
}

template <size_t N> bool CSystemCfg::ChangeText(char (&field)[N], const std::string& text)
{
    // Comparison uses the text as the field would hold it, so a path too long for the field does
    // not count as changed each time it is set again.
    char value[N];
    CopyText(value, text);
    if (std::strcmp(field, value) == 0)
        return false;
    std::memcpy(field, value, N);
    m_modified = true;
    return true;
}

void CSystemCfg::SetTVWallCycleTime(unsigned int seconds)
{
    Change(m_data.TVWallCycleTime, seconds);
}

void CSystemCfg::SetLogRetentionTime(unsigned int days)
{
    Change(m_data.LogRetentionTime, days);
}

bool CSystemCfg::SetPicQuality(tagSystemParamData::PicQualityType quality)
{
    if (!IsPicQuality(quality))
        return false;
    // Setting the present value again is accepted too, which is why the helper's result is not
    // returned.
    Change(m_data.PictureQuality, quality);
    return true;
}

bool CSystemCfg::SetNetworkPerformance(tagSystemParamData::PicQualityType performance)
{
    if (!IsPicQuality(performance))
        return false;
    // The separate flag rises only on a real difference. It stays up if the old value is set back
    // before saving: High to Low and back to High still reads as changed.
    if (Change(m_data.NetworkPerformance, performance))
        m_networkPerformanceChanged = true;
    return true;
}

bool CSystemCfg::SetPlayPerformance(tagSystemParamData::PicQualityType performance)
{
    if (!IsPicQuality(performance))
        return false;
    if (Change(m_data.PlayPerformance, performance))
        m_playPerformanceChanged = true;
    return true;
}

bool CSystemCfg::SetDisplayScale(tagSystemParamData::DisplayScaleEnum scale)
{
    // Accepts the scales numbered from Scale16To9 to FullScreen, so their order in the enumeration
    // matters.
    if (!InRange(scale, tagSystemParamData::Scale16To9, tagSystemParamData::FullScreen))
        return false;
    Change(m_data.DisplayScale, scale);
    return true;
}

bool CSystemCfg::SetPlaybackPriority(tagSystemParamData::PlaybackPriorityEnum priority)
{
    if (!InRange(priority, tagSystemParamData::PriorityOff, tagSystemParamData::PriorityOn))
        return false;
    Change(m_data.PlaybackPriority, priority);
    return true;
}

void CSystemCfg::SetIsEnableToolBar(bool enable)
{
    Change(m_data.IsEnableToolBar, enable);
}

void CSystemCfg::SetIsAutoStart(bool enable)
{
    Change(m_data.IsAutoStart, enable);
}

void CSystemCfg::SetIsAutoLogin(bool enable)
{
    Change(m_data.IsAutoLogin, enable);
}

void CSystemCfg::SetIsAutoSyncTime(bool enable)
{
    Change(m_data.IsAutoSyncTime, enable);
}

bool CSystemCfg::SetIsResumePreview(bool enable)
{
    Change(m_data.IsResumePreview, enable);
    return true;
}

bool CSystemCfg::SetInstantPlaybackTime(unsigned int seconds)
{
    Change(m_data.InstantPlaybackTime, seconds);
    return true;
}

bool CSystemCfg::SetCOMJoystick(tagSystemParamData::COMJoystickEnum joystick)
{
    Change(m_data.COMJoystick, joystick);
    return true;
}

bool CSystemCfg::SetVideoFile(const std::string& path)
{
    if (path.empty())
        return false;
    // Unlike the other paths, this one has its own flag, so a new recording path can be told from
    // other pending changes.
    if (ChangeText(m_data.VideoFile, path))
        m_videoFileChanged = true;
    return true;
}

bool CSystemCfg::SetCaptureFile(const std::string& path)
{
    if (path.empty())
        return false;
    ChangeText(m_data.CaptureFile, path);
    return true;
}

bool CSystemCfg::SetDeviceConfigFile(const std::string& path)
{
    if (path.empty())
        return false;
    ChangeText(m_data.DeviceConfigFile, path);
    return true;
}

bool CSystemCfg::SetMotionSoundFile(const std::string& path)
{
    if (path.empty())
        return false;
    ChangeText(m_data.MotionSoundFile, path);
    return true;
}

bool CSystemCfg::SetVideoAbnormalSoundFile(const std::string& path)
{
    if (path.empty())
        return false;
    ChangeText(m_data.VideoAbnormalSoundFile, path);
    return true;
}

bool CSystemCfg::SetAlarmInputSoundFile(const std::string& path)
{
    if (path.empty())
        return false;
    ChangeText(m_data.AlarmInputSoundFile, path);
    return true;
}

bool CSystemCfg::SetDeviceAbnormalSoundFile(const std::string& path)
{
    if (path.empty())
        return false;
    ChangeText(m_data.DeviceAbnormalSoundFile, path);
    return true;
}

bool CSystemCfg::SetSyncTime(const std::string& time)
{
    // "hh:mm:ss" is the longest valid text; a longer one is refused, not cut.
    if (time.size() >= sizeof m_data.SyncTime || !IsStrTimeValid(time.c_str()))
        return false;
    ChangeText(m_data.SyncTime, time);
    return true;
}

void CSystemCfg::ClearChangeFlags()
{
    m_modified = false;
    m_videoFileChanged = false;
    m_playPerformanceChanged = false;
    m_networkPerformanceChanged = false;
}

void CSystemCfg::Save()
{
    if (!m_modified)
        return;
    // Everything after this line depends on the write having succeeded; if it throws, the flags
    // stay up and a later save tries again.
    CSystemParamDataProcess::UpdateCustomize(m_data);
    // Settings loaded from the default row must now describe themselves as customised, in line
    // with the row just written.
    m_data.ConfigType = tagSystemParamData::Customize;
    ClearChangeFlags();
    m_default = false;
}

void CSystemCfg::ResetDefault()
{
    CSystemParamDataProcess::DeleteCustomize();
    CSystemParamDataProcess::Select(m_data, tagSystemParamData::Default);
    // Unsaved changes are dropped with the customised row. With the flag left up, the destructor
    // would write that row again.
    ClearChangeFlags();
    m_default = true;
}

}  // namespace Zelvio
