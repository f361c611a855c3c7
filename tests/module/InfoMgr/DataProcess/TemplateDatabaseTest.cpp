/*
 * Checks the template database against a fixed picture of its tables and of the data it starts
 * with. kColumns maps each table name to its column names, joined with commas, and the first test
 * compares this map with what SQLite itself reports. The second test queries the settings, the
 * schedule templates and their periods. Both read through the fixture's Scalar, which gives one
 * value as text, so several facts are often joined into one string within the SQL. Neither test
 * writes, so their order does not matter.
 */
#include "DBFixture.h"

#include <map>

using namespace ZelvioTest;

namespace {

// Rows are read by position: the column order of every table is its format.
const std::map<std::string, std::string> kColumns = {
    {"TInfo_Device", "LSH,Name,Address,UserName,UserPwd,Port,Identifier,IPServerAddr,MulticastAddr,LoginType,"
                     "InputChanNum,InputIpChanNum,RealChanNum,RealIpChanNum,ZeroChanNum,StarChanNo,DVRType,"
                     "IDForLoginIPServer,ServerPort"},
    {"TInfo_Channel", "LSH,Name,DeviceLSH,ChannelType,ChannelNo,PicturePath,NVRLSH"},
    {"TInfo_Group", "LSH,Name,GroupIndex,Sequence"},
    {"TInfo_Emap", "LSH,Name,GroupLSH,MapFilePath,ViewXPos,ViewYPos,IsLockScale,Scale"},
    {"TInfo_HotSpot", "LSH,Name,EmapLSH,StreamLSH,XPos,YPos,Color,PicIndex"},
    {"TInfo_HotZone", "LSH,Name,XPos,YPos,Color,PicIndex,LocationEMapLSH,AssociatedEMapLSH"},
    {"TInfo_AlarmGuard", "DeviceLSH,NVRLSH,DecoderLSH"},
    {"TLog_Alarm", "LSH,DeviceLSH,ChannelLSH,NVRLSH,DecoderLSH,HappenTime,LogType,Content,Details,CurrentUserLSH,"
                   "Comment"},
    {"TInfo_ClipFile", "LSH,ChannelLSH,StreamLSH,FileType,CreateTime,FileName,Picture,FilePath,FileStartTime,"
                       "FileStopTime,FileSize"},
    {"TCfg_Email", "SMTPAddr,SMTPPort,SMTPUserName,SMTPPwd,EmailFrom,EmailTo,IsSSL"},
    {"TInfo_Decoder", "LSH,Name,Address,UserName,UserPwd,Port,Identifier,IPServerAddr,LoginType,BNCOutputNum,"
                      "VGAOutputNum,HDMIOutputNum,DVIOutputNum,DecodingResolution"},
    {"TInfo_DecoderOutput", "LSH,Name,DecoderLSH,OutputNo,OutputType,IsEnable,DivideType,XPos,YPos,Width,Height"},
    {"TInfo_DecoderOutputRegion", "DecoderOutputLSH,RegionNo,RegionIndex,Usage"},
    {"TInfo_DecoderOutputWndDivide", "WndDivideType,DecoderOutputLSH"},
    {"TInfo_NVR", "LSH,Name,Address,UserName,UserPwd,Port,Identifier,IPServerAddr,LoginType,IDForLoginIPServer"},
    {"TInfo_SMS", "LSH,Name,Address,Port,Protocol"},
    {"TInfo_Stream", "LSH,Name,GroupLSH,ChannelLSH,StreamType,Protocol,SMSLSH,StreamIndex,IsInAlarm,Sequence"},
    {"TInfo_User", "LSH,Name,Password,Type,LoginTimes,LastLoginTime"},
    {"TInfo_UserPermission", "UserLSH,PermissionType,DeviceLSH,StreamLSH"},
    {"TSpecial1", "Symbol1,Size1,Symbol2,Size2"},
    {"TLog_Operation", "LSH,DeviceLSH,GroupLSH,StreamLSH,HappenTime,LogType,Content,CurrentUserLSH,IsSnapshot,"
                       "SnapShotFileLSH,IsClip,ClipFileLSH"},
    {"TLog_System", "LSH,HappenTime,LogType,Content,CurrentUserLSH"},
    {"TInfo_Preset", "LSH,Name,ChannelLSH,PresetNo"},
    {"TInfo_SnapshotFile", "LSH,ChannelLSH,StreamLSH,CreateTime,FileName,FilePath,FileSize"},
    {"TCfg_RecordScheduleTemplate", "No,Name"},
    {"TCfg_RecordSchedule", "LSH,DayOfWeek,TemplateNo"},
    {"TCfg_RecordingTime", "LSH,BeginTime,EndTime,RecordType,RecordScheduleLSH"},
    {"TCfg_SystemParam", "TVWallCycleTime,LogRetentionTime,PictureQuality,PlaybackPriority,IsEnableToolBar,"
                         "IsAutoStart,IsAutoLogin,VideoFile,CaptureFile,DeviceConfigFile,MotionSoundFile,"
                         "VideoAbnormalSoundFile,AlarmInputSoundFile,DeviceAbnormalSoundFile,ConfigType,"
                         "ReservedParam,ReservedText,NetworkPerformance,PlayPerformance,DisplayScale,IsAutoSyncTime,"
                         "SyncTime,IsResumePreview,InstantPlaybackTime,COMJoystick,DatabaseVersion"},
    {"TInfo_TVWall", "LSH,CurOutputCfg"},
    {"TInfo_StreamOnWall", "LSH,DecoderOutputLSH,RegionNo,GroupLSH,StreamLSH,StreamEnable"},
    {"TState_Module", "LSH,ModuleNo,Param1,Param2"},
    {"TState_Stream", "LSH,ModuleNo,StreamLSH,Param1,Param2"},
    {"TState_Group", "LSH,ModuleNo,GroupLSH,Param1,Param2"},
};

using TemplateDatabase = DBTest;

}  // namespace

// Appending, renaming or moving a column fails here until kColumns is changed with it, and the
// code that reads the table by position has to follow.
TEST_F(TemplateDatabase, HoldsEveryTableWithItsColumnsInOrder)
{
    // The loop below visits only the tables named in the map, so an additional table would go
    // unnoticed without this count. SQLite's internal tables, whose names start with sqlite_, are
    // left out.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"),
              std::to_string(kColumns.size()));
    // The inner select sorts by cid, the column's position, before the names are joined. A table
    // that does not exist yields no names and so cannot match its entry.
    for (const auto& [table, columns] : kColumns)
        EXPECT_EQ(Scalar("SELECT group_concat(name) FROM (SELECT name FROM pragma_table_info('" + table +
                         "') ORDER BY cid)"),
                  columns)
            << table;
}

// These are values other code and tests build on: the transfer tests, for example, work on copies
// of this file.
TEST_F(TemplateDatabase, ShipsTheDefaultSettingsAndTheScheduleTemplates)
{
    // The one row is the default one, ConfigType 0, as the next check shows; a customised row
    // appears only once settings are saved.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TCfg_SystemParam"), "1");
    // The version is kept in the default settings row and not in a table of its own.
    EXPECT_EQ(Scalar("SELECT DatabaseVersion FROM TCfg_SystemParam WHERE ConfigType = 0"), "100020000");

    // Count, lowest and highest number in one string: 66 different numbers from 1 to 66 leave no
    // gap.
    EXPECT_EQ(Scalar("SELECT COUNT(*) || ',' || MIN(No) || ',' || MAX(No) FROM TCfg_RecordScheduleTemplate"),
              "66,1,66");
    // Every template has its eight days, Monday to Sunday and the holiday.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM (SELECT TemplateNo FROM TCfg_RecordSchedule GROUP BY TemplateNo "
                     "HAVING COUNT(*) = 8 AND group_concat(DayOfWeek) = '0,1,2,3,4,5,6,7')"),
              "66");
    // The fixed templates have their periods; the editable ones start empty.
    EXPECT_EQ(Scalar("SELECT group_concat(TemplateNo) FROM (SELECT DISTINCT s.TemplateNo FROM TCfg_RecordingTime t "
                     "JOIN TCfg_RecordSchedule s ON s.LSH = t.RecordScheduleLSH ORDER BY s.TemplateNo)"),
              "1,2,3,12,13,23,24,34,35,45,46,56,57,58");
    // Times are texts of the form 08:00:00, eight characters with leading zeros, which also makes
    // them sort correctly as text.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TCfg_RecordingTime WHERE length(BeginTime) != 8 OR length(EndTime) != 8"),
              "0");
    // The template must not carry a device over into a new database.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TInfo_Device"), "0");
}
