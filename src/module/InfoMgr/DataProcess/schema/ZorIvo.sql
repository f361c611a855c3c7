-- The template client database (maintain/ZorIvo.db.benchmark).
-- Rows are read by column position, so the column order of every table is
-- part of the file format: append new columns at the end only.
-- Keys never return: a deleted row's key is not given to a new row.

PRAGMA foreign_keys = OFF;
BEGIN;

CREATE TABLE TInfo_Device (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    Address VARCHAR(64) NOT NULL DEFAULT '',
    UserName VARCHAR(64) NOT NULL DEFAULT '',
    UserPwd TEXT NOT NULL DEFAULT '',
    Port INTEGER NOT NULL DEFAULT 8000,
    Identifier VARCHAR(256) NOT NULL DEFAULT '',
    IPServerAddr VARCHAR(64) NOT NULL DEFAULT '',
    MulticastAddr VARCHAR(40) NOT NULL DEFAULT '',
    LoginType INTEGER NOT NULL DEFAULT 0,
    InputChanNum INTEGER NOT NULL DEFAULT 0,
    InputIpChanNum INTEGER NOT NULL DEFAULT 0,
    RealChanNum INTEGER NOT NULL DEFAULT 0,
    RealIpChanNum INTEGER NOT NULL DEFAULT 0,
    ZeroChanNum INTEGER NOT NULL DEFAULT 0,
    StarChanNo INTEGER NOT NULL DEFAULT 1,
    DVRType INTEGER NOT NULL DEFAULT -1,
    IDForLoginIPServer VARCHAR(256) NOT NULL DEFAULT '',
    ServerPort INTEGER NOT NULL DEFAULT 80
);

CREATE TABLE TInfo_Channel (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    DeviceLSH INTEGER NOT NULL DEFAULT -1,
    ChannelType INTEGER NOT NULL DEFAULT 0,
    ChannelNo INTEGER NOT NULL DEFAULT -1,
    PicturePath VARCHAR(256) NOT NULL DEFAULT '',
    NVRLSH INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX IX_Channel_DeviceLSH ON TInfo_Channel (DeviceLSH);

CREATE TABLE TInfo_Group (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    GroupIndex VARCHAR(64) NOT NULL DEFAULT '',
    Sequence INTEGER NOT NULL DEFAULT -1
);

CREATE TABLE TInfo_Emap (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    GroupLSH INTEGER NOT NULL DEFAULT -1,
    MapFilePath VARCHAR(256) NOT NULL DEFAULT '',
    ViewXPos INTEGER NOT NULL DEFAULT 0,
    ViewYPos INTEGER NOT NULL DEFAULT 0,
    IsLockScale INTEGER NOT NULL DEFAULT 0,
    Scale REAL NOT NULL DEFAULT 1.0
);

CREATE TABLE TInfo_HotSpot (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    EmapLSH INTEGER NOT NULL DEFAULT -1,
    StreamLSH INTEGER NOT NULL DEFAULT -1,
    XPos INTEGER NOT NULL DEFAULT 0,
    YPos INTEGER NOT NULL DEFAULT 0,
    Color INTEGER NOT NULL DEFAULT -1,
    PicIndex INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IX_HotSpot_EmapLSH ON TInfo_HotSpot (EmapLSH);

CREATE TABLE TInfo_HotZone (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    XPos INTEGER NOT NULL DEFAULT 0,
    YPos INTEGER NOT NULL DEFAULT 0,
    Color INTEGER NOT NULL DEFAULT -1,
    PicIndex INTEGER NOT NULL DEFAULT 0,
    LocationEMapLSH INTEGER NOT NULL DEFAULT -1,
    AssociatedEMapLSH INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX IX_HotZone_LocationEMapLSH ON TInfo_HotZone (LocationEMapLSH);

-- No key: a row names one armed device (key, -1, -1) or NVR (-1, key, -1).
CREATE TABLE TInfo_AlarmGuard (
    DeviceLSH INTEGER NOT NULL DEFAULT -1,
    NVRLSH INTEGER NOT NULL DEFAULT -1,
    DecoderLSH INTEGER NOT NULL DEFAULT -1
);

CREATE TABLE TLog_Alarm (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    DeviceLSH INTEGER NOT NULL DEFAULT -1,
    ChannelLSH INTEGER NOT NULL DEFAULT -1,
    NVRLSH INTEGER NOT NULL DEFAULT -1,
    DecoderLSH INTEGER NOT NULL DEFAULT -1,
    HappenTime VARCHAR(19) NOT NULL DEFAULT '0000-00-00 00:00:00',
    LogType INTEGER NOT NULL DEFAULT -1,
    Content TEXT NOT NULL DEFAULT '',
    Details TEXT NOT NULL DEFAULT '',
    CurrentUserLSH INTEGER NOT NULL DEFAULT -1,
    Comment TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IX_Alarm_HappenTime ON TLog_Alarm (HappenTime);

CREATE TABLE TInfo_ClipFile (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    ChannelLSH INTEGER NOT NULL DEFAULT -1,
    StreamLSH INTEGER NOT NULL DEFAULT -1,
    FileType INTEGER NOT NULL DEFAULT 0,
    CreateTime VARCHAR(19) NOT NULL DEFAULT '0000-00-00 00:00:00',
    FileName VARCHAR(256) NOT NULL DEFAULT '',
    Picture VARCHAR(256) NOT NULL DEFAULT '',
    FilePath VARCHAR(256) NOT NULL DEFAULT '',
    FileStartTime VARCHAR(19) NOT NULL DEFAULT '0000-00-00 00:00:00',
    FileStopTime VARCHAR(19) NOT NULL DEFAULT '0000-00-00 00:00:00',
    FileSize INTEGER DEFAULT 0
);
CREATE INDEX IX_ClipFile_StreamLSH ON TInfo_ClipFile (StreamLSH);

-- At most one row; the rows carry no key.
CREATE TABLE TCfg_Email (
    SMTPAddr VARCHAR(256) NOT NULL DEFAULT '',
    SMTPPort INTEGER NOT NULL DEFAULT 25,
    SMTPUserName VARCHAR(64) NOT NULL DEFAULT '',
    SMTPPwd TEXT NOT NULL DEFAULT '',
    EmailFrom VARCHAR(256) NOT NULL DEFAULT '',
    EmailTo VARCHAR(256) NOT NULL DEFAULT '',
    IsSSL INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE TInfo_Decoder (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    Address VARCHAR(64) NOT NULL DEFAULT '',
    UserName VARCHAR(64) NOT NULL DEFAULT '',
    UserPwd TEXT NOT NULL DEFAULT '',
    Port INTEGER NOT NULL DEFAULT 8000,
    Identifier VARCHAR(256) NOT NULL DEFAULT '',
    IPServerAddr VARCHAR(64) NOT NULL DEFAULT '',
    LoginType INTEGER NOT NULL DEFAULT 0,
    BNCOutputNum INTEGER NOT NULL DEFAULT 0,
    VGAOutputNum INTEGER NOT NULL DEFAULT 0,
    HDMIOutputNum INTEGER NOT NULL DEFAULT 0,
    DVIOutputNum INTEGER NOT NULL DEFAULT 0,
    DecodingResolution INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE TInfo_DecoderOutput (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    DecoderLSH INTEGER NOT NULL DEFAULT -1,
    OutputNo INTEGER NOT NULL DEFAULT -1,
    OutputType INTEGER NOT NULL DEFAULT 0,
    IsEnable INTEGER NOT NULL DEFAULT 0,
    DivideType INTEGER NOT NULL DEFAULT 1,
    XPos INTEGER NOT NULL DEFAULT 0,
    YPos INTEGER NOT NULL DEFAULT 0,
    Width INTEGER NOT NULL DEFAULT 0,
    Height INTEGER NOT NULL DEFAULT 0
);

-- An output key and a region number name a row.
CREATE TABLE TInfo_DecoderOutputRegion (
    DecoderOutputLSH INTEGER NOT NULL DEFAULT -1,
    RegionNo INTEGER NOT NULL DEFAULT -1,
    RegionIndex VARCHAR(64) NOT NULL DEFAULT '',
    Usage INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE TInfo_DecoderOutputWndDivide (
    WndDivideType INTEGER NOT NULL DEFAULT 1,
    DecoderOutputLSH INTEGER NOT NULL DEFAULT -1
);

CREATE TABLE TInfo_NVR (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    Address VARCHAR(64) NOT NULL DEFAULT '',
    UserName VARCHAR(64) NOT NULL DEFAULT '',
    UserPwd TEXT NOT NULL DEFAULT '',
    Port INTEGER NOT NULL DEFAULT 8000,
    Identifier VARCHAR(256) NOT NULL DEFAULT '',
    IPServerAddr VARCHAR(64) NOT NULL DEFAULT '',
    LoginType INTEGER NOT NULL DEFAULT 0,
    IDForLoginIPServer VARCHAR(256) NOT NULL DEFAULT ''
);

CREATE TABLE TInfo_SMS (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    Address VARCHAR(64) NOT NULL DEFAULT '',
    Port INTEGER NOT NULL DEFAULT 554,
    Protocol INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE TInfo_Stream (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(128) NOT NULL DEFAULT '',
    GroupLSH INTEGER NOT NULL DEFAULT -1,
    ChannelLSH INTEGER NOT NULL DEFAULT -1,
    StreamType INTEGER NOT NULL DEFAULT 1,
    Protocol INTEGER NOT NULL DEFAULT 0,
    SMSLSH INTEGER NOT NULL DEFAULT -1,
    StreamIndex VARCHAR(64) NOT NULL DEFAULT '',
    IsInAlarm INTEGER NOT NULL DEFAULT 0,
    Sequence INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX IX_Stream_GroupLSH ON TInfo_Stream (GroupLSH);

-- Password holds the stored form that the user objects hand over.
CREATE TABLE TInfo_User (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    Password TEXT NOT NULL DEFAULT '',
    Type INTEGER NOT NULL DEFAULT 0,
    LoginTimes INTEGER NOT NULL DEFAULT 0,
    LastLoginTime VARCHAR(19) NOT NULL DEFAULT '0000-00-00 00:00:00'
);

-- One row per right: per camera (StreamLSH), per device (DeviceLSH) or global.
CREATE TABLE TInfo_UserPermission (
    UserLSH INTEGER NOT NULL DEFAULT -1,
    PermissionType INTEGER NOT NULL DEFAULT 0,
    DeviceLSH INTEGER NOT NULL DEFAULT -1,
    StreamLSH INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX IX_UserPermission_UserLSH ON TInfo_UserPermission (UserLSH);

-- The remembered login; the client also creates it where it is missing.
CREATE TABLE TSpecial1(Symbol1 VARCHAR(256), Size1 INTEGER, Symbol2 VARCHAR(256), Size2 INTEGER);

CREATE TABLE TLog_Operation (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    DeviceLSH INTEGER NOT NULL DEFAULT -1,
    GroupLSH INTEGER NOT NULL DEFAULT -1,
    StreamLSH INTEGER NOT NULL DEFAULT -1,
    HappenTime VARCHAR(19) NOT NULL DEFAULT '0000-00-00 00:00:00',
    LogType INTEGER NOT NULL DEFAULT 0,
    Content TEXT NOT NULL DEFAULT '',
    CurrentUserLSH INTEGER NOT NULL DEFAULT -1,
    IsSnapshot INTEGER NOT NULL DEFAULT 0,
    SnapShotFileLSH INTEGER NOT NULL DEFAULT -1,
    IsClip INTEGER NOT NULL DEFAULT 0,
    ClipFileLSH INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX IX_Operation_HappenTime ON TLog_Operation (HappenTime);

CREATE TABLE TLog_System (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    HappenTime VARCHAR(19) NOT NULL DEFAULT '0000-00-00 00:00:00',
    LogType INTEGER NOT NULL DEFAULT -1,
    Content TEXT NOT NULL DEFAULT '',
    CurrentUserLSH INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX IX_System_HappenTime ON TLog_System (HappenTime);

CREATE TABLE TInfo_Preset (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(64) NOT NULL DEFAULT '',
    ChannelLSH INTEGER NOT NULL DEFAULT -1,
    PresetNo INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX IX_Preset_ChannelLSH ON TInfo_Preset (ChannelLSH);

CREATE TABLE TInfo_SnapshotFile (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    ChannelLSH INTEGER NOT NULL DEFAULT -1,
    StreamLSH INTEGER NOT NULL DEFAULT -1,
    CreateTime VARCHAR(19) NOT NULL DEFAULT '0000-00-00 00:00:00',
    FileName VARCHAR(256) NOT NULL DEFAULT '',
    FilePath VARCHAR(256) NOT NULL DEFAULT '',
    FileSize INTEGER DEFAULT 0
);
CREATE INDEX IX_SnapshotFile_StreamLSH ON TInfo_SnapshotFile (StreamLSH);

-- The 66 weekly record schedule templates, eleven per kind of schedule
-- (record, motion, tampering, video loss, alarm, capture); an empty name
-- lets the schedule editor show its own translated name.
CREATE TABLE TCfg_RecordScheduleTemplate (
    No INTEGER PRIMARY KEY,
    Name VARCHAR(64) NOT NULL DEFAULT ''
);

-- Eight day rows per template: 0 Monday ... 6 Sunday, 7 holiday.
CREATE TABLE TCfg_RecordSchedule (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    DayOfWeek INTEGER NOT NULL DEFAULT 0,
    TemplateNo INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX IX_RecordSchedule_TemplateNo ON TCfg_RecordSchedule (TemplateNo);

-- Periods of a day row as local "hh:mm:ss" texts.
CREATE TABLE TCfg_RecordingTime (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    BeginTime VARCHAR(8) NOT NULL DEFAULT '00:00:00',
    EndTime VARCHAR(8) NOT NULL DEFAULT '00:00:00',
    RecordType INTEGER NOT NULL DEFAULT 0,
    RecordScheduleLSH INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX IX_RecordingTime_RecordScheduleLSH ON TCfg_RecordingTime (RecordScheduleLSH);

-- Row ConfigType 0 holds the shipped defaults and the schema version; the
-- client writes its own settings into the row ConfigType 1.
CREATE TABLE TCfg_SystemParam (
    TVWallCycleTime INTEGER NOT NULL DEFAULT 10,
    LogRetentionTime INTEGER NOT NULL DEFAULT 30,
    PictureQuality INTEGER NOT NULL DEFAULT 0,
    PlaybackPriority INTEGER NOT NULL DEFAULT 0,
    IsEnableToolBar INTEGER NOT NULL DEFAULT 1,
    IsAutoStart INTEGER NOT NULL DEFAULT 0,
    IsAutoLogin INTEGER NOT NULL DEFAULT 0,
    VideoFile VARCHAR(256) NOT NULL DEFAULT '',
    CaptureFile VARCHAR(256) NOT NULL DEFAULT '',
    DeviceConfigFile VARCHAR(256) NOT NULL DEFAULT '',
    MotionSoundFile VARCHAR(256) NOT NULL DEFAULT '',
    VideoAbnormalSoundFile VARCHAR(256) NOT NULL DEFAULT '',
    AlarmInputSoundFile VARCHAR(256) NOT NULL DEFAULT '',
    DeviceAbnormalSoundFile VARCHAR(256) NOT NULL DEFAULT '',
    ConfigType INTEGER NOT NULL DEFAULT 1,
    ReservedParam INTEGER NOT NULL DEFAULT 0,
    ReservedText VARCHAR(256) NOT NULL DEFAULT '',
    NetworkPerformance INTEGER NOT NULL DEFAULT 1,
    PlayPerformance INTEGER NOT NULL DEFAULT 1,
    DisplayScale INTEGER NOT NULL DEFAULT 0,
    IsAutoSyncTime INTEGER NOT NULL DEFAULT 0,
    SyncTime VARCHAR(8) NOT NULL DEFAULT '00:00:00',
    IsResumePreview INTEGER NOT NULL DEFAULT 0,
    InstantPlaybackTime INTEGER NOT NULL DEFAULT 300,
    COMJoystick INTEGER NOT NULL DEFAULT 0,
    DatabaseVersion INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE TInfo_TVWall (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    CurOutputCfg INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE TInfo_StreamOnWall (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    DecoderOutputLSH INTEGER NOT NULL DEFAULT -1,
    RegionNo INTEGER NOT NULL DEFAULT -1,
    GroupLSH INTEGER NOT NULL DEFAULT -1,
    StreamLSH INTEGER NOT NULL DEFAULT -1,
    StreamEnable INTEGER NOT NULL DEFAULT 0
);

-- What the live view showed when the client stopped, by module (1 the live
-- view): the layout text, the previewed cameras with their windows and the
-- cycling groups with their period and windows.
CREATE TABLE TState_Module (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    ModuleNo INTEGER NOT NULL DEFAULT 0,
    Param1 INTEGER NOT NULL DEFAULT 0,
    Param2 TEXT NOT NULL DEFAULT ''
);

CREATE TABLE TState_Stream (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    ModuleNo INTEGER NOT NULL DEFAULT 0,
    StreamLSH INTEGER NOT NULL DEFAULT -1,
    Param1 INTEGER NOT NULL DEFAULT 0,
    Param2 TEXT NOT NULL DEFAULT ''
);

CREATE TABLE TState_Group (
    LSH INTEGER PRIMARY KEY AUTOINCREMENT,
    ModuleNo INTEGER NOT NULL DEFAULT 0,
    GroupLSH INTEGER NOT NULL DEFAULT -1,
    Param1 INTEGER NOT NULL DEFAULT 0,
    Param2 TEXT NOT NULL DEFAULT ''
);

-- The default settings, with the schema version 1.0.2.0; the alarm tones
-- are the four shipped in Sound/ beside the executable. Resume Preview is
-- on: a restart brings back the live view the user left.
INSERT INTO TCfg_SystemParam (TVWallCycleTime, LogRetentionTime, PictureQuality, PlaybackPriority,
    IsEnableToolBar, IsAutoStart, IsAutoLogin, VideoFile, CaptureFile, DeviceConfigFile, MotionSoundFile,
    VideoAbnormalSoundFile, AlarmInputSoundFile, DeviceAbnormalSoundFile, ConfigType, ReservedParam, ReservedText,
    NetworkPerformance, PlayPerformance, DisplayScale, IsAutoSyncTime, SyncTime, IsResumePreview,
    InstantPlaybackTime, COMJoystick, DatabaseVersion)
VALUES (10, 30, 0, 0, 1, 0, 0, 'Share/video/', 'Share/capture/', 'Share/config/', 'Sound/Motion.wav',
    'Sound/VideoAbnormal.wav', 'Sound/AlarmInput.wav', 'Sound/DeviceAbnormal.wav',
    0, 0, '', 1, 1, 0, 0, '00:00:00', 1, 300, 0, 100020000);

-- Templates 1 to 66, each with its eight day rows.
WITH RECURSIVE n(No) AS (SELECT 1 UNION ALL SELECT No + 1 FROM n WHERE No < 66)
INSERT INTO TCfg_RecordScheduleTemplate (No, Name) SELECT No, '' FROM n;

WITH RECURSIVE d(Day) AS (SELECT 0 UNION ALL SELECT Day + 1 FROM d WHERE Day < 7)
INSERT INTO TCfg_RecordSchedule (DayOfWeek, TemplateNo)
SELECT Day, No FROM TCfg_RecordScheduleTemplate, d ORDER BY No, Day;

-- The fixed templates of each kind: the whole day on every day, working hours
-- on working days, and (record and capture) event recording the whole day.
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '00:00:00', '23:59:59', 0, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 1 AND DayOfWeek IN (0, 1, 2, 3, 4, 5, 6, 7) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '08:00:00', '17:59:59', 0, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 2 AND DayOfWeek IN (0, 1, 2, 3, 4) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '00:00:00', '23:59:59', 1, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 3 AND DayOfWeek IN (0, 1, 2, 3, 4, 5, 6, 7) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '00:00:00', '23:59:59', 3, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 12 AND DayOfWeek IN (0, 1, 2, 3, 4, 5, 6, 7) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '08:00:00', '17:59:59', 3, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 13 AND DayOfWeek IN (0, 1, 2, 3, 4) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '00:00:00', '23:59:59', 4, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 23 AND DayOfWeek IN (0, 1, 2, 3, 4, 5, 6, 7) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '08:00:00', '17:59:59', 4, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 24 AND DayOfWeek IN (0, 1, 2, 3, 4) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '00:00:00', '23:59:59', 5, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 34 AND DayOfWeek IN (0, 1, 2, 3, 4, 5, 6, 7) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '08:00:00', '17:59:59', 5, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 35 AND DayOfWeek IN (0, 1, 2, 3, 4) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '00:00:00', '23:59:59', 6, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 45 AND DayOfWeek IN (0, 1, 2, 3, 4, 5, 6, 7) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '08:00:00', '17:59:59', 6, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 46 AND DayOfWeek IN (0, 1, 2, 3, 4) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '00:00:00', '23:59:59', 0, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 56 AND DayOfWeek IN (0, 1, 2, 3, 4, 5, 6, 7) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '08:00:00', '17:59:59', 0, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 57 AND DayOfWeek IN (0, 1, 2, 3, 4) ORDER BY DayOfWeek;
INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH)
SELECT '00:00:00', '23:59:59', 1, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 58 AND DayOfWeek IN (0, 1, 2, 3, 4, 5, 6, 7) ORDER BY DayOfWeek;

COMMIT;
