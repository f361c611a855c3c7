#include "CSystemParamDataProcess.h"

#include "CBaseProcess.h"
#include "CDBTransaction.h"
#include "CSQLite3Recordset.h"
#include "DataProcessText.h"

#include "Public/Utility.h"

namespace Zelvio {

void CSystemParamDataProcess::DeleteCustomize()
{
    CBaseProcess::Execute("DELETE FROM TCfg_SystemParam WHERE (ConfigType = ?);",
                          {tagSystemParamData::Customize});
}

bool CSystemParamDataProcess::Select(tagSystemParamData& param, tagSystemParamData::ConfigTypeEnum type)
{
    bool found = false;
    tagSystemParamData row;
    CBaseProcess::Query("SELECT * FROM TCfg_SystemParam WHERE (ConfigType = ?);", {type},
                        [&](const CSQLite3Recordset& rs) {
                            if (found)
                                return;
                            row.TVWallCycleTime = static_cast<uint32_t>(rs.GetInt(0));
                            row.LogRetentionTime = static_cast<uint32_t>(rs.GetInt(1));
                            row.PictureQuality = static_cast<tagSystemParamData::PicQualityType>(rs.GetInt(2));
                            row.PlaybackPriority = static_cast<tagSystemParamData::PlaybackPriorityEnum>(rs.GetInt(3));
                            row.IsEnableToolBar = rs.GetInt(4) != 0;
                            row.IsAutoStart = rs.GetInt(5) != 0;
                            row.IsAutoLogin = rs.GetInt(6) != 0;
                            CopyText(row.VideoFile, rs.GetText(7));
                            CopyText(row.CaptureFile, rs.GetText(8));
                            CopyText(row.DeviceConfigFile, rs.GetText(9));
                            CopyText(row.MotionSoundFile, rs.GetText(10));
                            CopyText(row.VideoAbnormalSoundFile, rs.GetText(11));
                            CopyText(row.AlarmInputSoundFile, rs.GetText(12));
                            CopyText(row.DeviceAbnormalSoundFile, rs.GetText(13));
                            row.ConfigType = type;
                            row.ReservedParam = rs.GetInt(15);
                            row.NetworkPerformance = static_cast<tagSystemParamData::PicQualityType>(rs.GetInt(17));
                            row.PlayPerformance = static_cast<tagSystemParamData::PicQualityType>(rs.GetInt(18));
                            row.DisplayScale = static_cast<tagSystemParamData::DisplayScaleEnum>(rs.GetInt(19));
                            row.IsAutoSyncTime = rs.GetInt(20) != 0;
                            CopyText(row.SyncTime, rs.GetText(21));
                            row.IsResumePreview = rs.GetInt(22) != 0;
                            row.InstantPlaybackTime = static_cast<uint32_t>(rs.GetInt(23));
                            row.COMJoystick = static_cast<tagSystemParamData::COMJoystickEnum>(rs.GetInt(24));
                            found = true;
                        });
    if (found)
        param = row;
    else
        DataProcessText::ZeroRecord(param);
    return found;
}

void CSystemParamDataProcess::UpdateCustomize(const tagSystemParamData& param)
{
    CSQLite3Params params{param.TVWallCycleTime,
                          param.LogRetentionTime,
                          param.PictureQuality,
                          param.PlaybackPriority,
                          param.IsEnableToolBar,
                          param.IsAutoStart,
                          param.IsAutoLogin,
                          param.VideoFile,
                          param.CaptureFile,
                          param.DeviceConfigFile,
                          param.MotionSoundFile,
                          param.VideoAbnormalSoundFile,
                          param.AlarmInputSoundFile,
                          param.DeviceAbnormalSoundFile,
                          param.NetworkPerformance,
                          param.PlayPerformance,
                          param.DisplayScale,
                          param.IsAutoSyncTime,
                          param.SyncTime,
                          param.IsResumePreview,
                          param.InstantPlaybackTime,
                          param.COMJoystick,
                          tagSystemParamData::Customize};
    // The probe and the write are one step, so the table never holds two
    // customised rows.
    CDBTransaction transaction;
    int rows = 0;
    CBaseProcess::Query("SELECT COUNT(*) FROM TCfg_SystemParam WHERE (ConfigType = ?);",
                        {tagSystemParamData::Customize}, [&](const CSQLite3Recordset& rs) { rows = rs.GetInt(0); });
    if (rows > 0)
        CBaseProcess::Execute(
            "UPDATE TCfg_SystemParam SET TVWallCycleTime = ?, LogRetentionTime = ?, PictureQuality = ?, "
            "PlaybackPriority = ?, IsEnableToolBar = ?, IsAutoStart = ?, IsAutoLogin = ?, VideoFile = ?, "
            "CaptureFile = ?, DeviceConfigFile = ?, MotionSoundFile = ?, VideoAbnormalSoundFile = ?, "
            "AlarmInputSoundFile = ?, DeviceAbnormalSoundFile = ?, NetworkPerformance = ?, PlayPerformance = ?, "
            "DisplayScale = ?, IsAutoSyncTime = ?, SyncTime = ?, IsResumePreview = ?, InstantPlaybackTime = ?, "
            "COMJoystick = ? WHERE (ConfigType = ?);",
            params);
    else
        CBaseProcess::Execute(
            "INSERT INTO TCfg_SystemParam (TVWallCycleTime, LogRetentionTime, PictureQuality, PlaybackPriority, "
            "IsEnableToolBar, IsAutoStart, IsAutoLogin, VideoFile, CaptureFile, DeviceConfigFile, MotionSoundFile, "
            "VideoAbnormalSoundFile, AlarmInputSoundFile, DeviceAbnormalSoundFile, NetworkPerformance, "
            "PlayPerformance, DisplayScale, IsAutoSyncTime, SyncTime, IsResumePreview, InstantPlaybackTime, "
            "COMJoystick, ConfigType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
            params);
    transaction.Commit();
}

}  // namespace Zelvio
