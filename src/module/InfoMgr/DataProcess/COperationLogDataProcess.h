#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

namespace Zelvio {

// A row of TLog_Operation. The log type is category * 100 + number; every
// value of a category's range is a valid type, only the named ones are
// written. Keys of -1 mean none. (The type enumeration shares its name with a
// field, so it carries the suffix Enum.)
struct tagOperationLog {
    enum LogCategories : int32_t {
        CategoryAll = -1,
        CategoryDeviceManage = 0,
        CategoryGroupManage = 1,
        CategoryNetworkPreview = 2,
        CategoryPTZ = 3,
        CategoryVoiceTalk = 4,
        CategorySynchronization = 5,
        CategoryChannelParam = 6,
        // 7 does not exist.
        CategoryPlayback = 8,
        CategoryPreviewSnapshotFile = 9,
        CategoryLocalPlayback = 10,
        CategoryLocalFileBackup = 11,
        CategoryDeviceParam = 12,
        CategoryLogSearch = 13,
        CategoryLogBackup = 14,
        CategoryEMapManage = 15,
        CategorySendEmail = 16,
        CategoryReserved17 = 17,
        CategoryLocalParam = 18,
        CategoryUserManage = 19,
        CategoryBroadcast = 20,
        CategoryDeviceSetalarm = 21,
    };

    enum LogTypeEnum : int32_t {
        DeviceManageFirst = 0,
        AddDevice = 0,
        ModifyDevice = 1,
        RemoveDevice = 2,
        RemoteSetting = 3,  // the device's configuration window was opened
        AddNVR = 4,
        AddStreamMediaServer = 8,
        ModifyStreamMediaServer = 9,
        RemoveStreamMediaServer = 10,
        DeviceManageLast = 34,

        GroupManageFirst = 100,
        AddGroup = 100,
        ModifyGroup = 101,
        RemoveGroup = 102,
        ImportCamera = 103,
        ModifyCamera = 104,
        RemoveCamera = 105,
        GroupManageLast = 105,

        NetworkPreviewFirst = 200,
        StartPreview = 200,
        StopPreview = 201,
        PreviewSnapshot = 204,
        StartPreviewRecord = 205,
        StopPreviewRecord = 206,
        NetworkPreviewLast = 206,

        PTZControl = 300,

        VoiceTalkFirst = 400,
        StartVoiceTalk = 400,
        StopVoiceTalk = 401,
        VoiceTalkLast = 401,

        SynchronizeTime = 500,

        ChannelParamFirst = 600,
        ChannelQualityConfig = 600,
        ChannelRecordConfig = 601,
        ChannelOSDConfig = 602,
        ChannelTextDisplayConfig = 603,
        ChannelPrivacyZoneConfig = 604,
        ChannelMotionDetectionConfig = 605,
        ChannelTamperingDetectionConfig = 606,
        ChannelVideoLossDetectionConfig = 607,
        ChannelPTZConfig = 608,
        ChannelNetworkConnectionConfig = 609,
        ChannelParamLast = 609,

        PlaybackFirst = 800,
        StartRemotePlayback = 800,
        StopRemotePlayback = 801,
        StartPlayback = 802,
        StopPlayback = 803,
        StartPlaybackDownload = 804,
        StopPlaybackDownload = 805,
        PlaybackSnapshot = 806,
        PlaybackLast = 806,

        PreviewSnapshotFile = 900,

        LocalPlaybackFirst = 1000,
        StartLocalPlayback = 1000,
        StopLocalPlayback = 1001,
        LocalPlaybackLast = 1001,

        LocalFileBackupFirst = 1100,
        ExportClientConfigFile = 1102,
        ImportClientConfigFile = 1103,
        LocalFileBackupLast = 1103,

        DeviceParamFirst = 1200,
        GeneralParamConfig = 1200,
        ScaleParamConfig = 1201,
        ChannelParamConfig = 1202,
        NetParamConfig = 1204,
        NTPParamConfig = 1205,
        EmailParamConfig = 1206,
        DDNSParamConfig = 1207,
        WIFIParamConfig = 1208,
        AlarmInParamConfig = 1209,
        AlarmOutParamConfig = 1210,
        UserParamConfig = 1211,
        HDDParamConfig = 1212,
        ExceptionParamConfig = 1213,
        ZeroChannelParamConfig = 1214,
        OtherParamConfig = 1215,
        RemoteFileQuery = 1216,
        HolidayParamConfig = 1217,
        DeviceParamLast = 1217,

        LocalLogSearch = 1300,
        LocalLogBackup = 1400,

        EMapManageFirst = 1500,
        AddMap = 1500,
        ModifyMap = 1501,
        RemoveMap = 1502,
        AddHotspot = 1503,
        ModifyHotspot = 1504,
        RemoveHotspot = 1505,
        AddHotZone = 1506,
        ModifyHotZone = 1507,
        RemoveHotZone = 1508,
        EMapManageLast = 1508,

        SendEmailFirst = 1600,
        EmailSendSuccess = 1600,
        EmailSendFailed = 1601,
        SendEmailLast = 1601,

        Reserved17First = 1700,
        Reserved17Last = 1718,

        LocalParametersSettings = 1800,

        UserManageFirst = 1900,
        AddUser = 1900,
        DeleteUser = 1901,
        ModifyUser = 1902,
        UserManageLast = 1902,

        VoiceBroadcast = 2000,

        DeviceSetalarmFirst = 2100,
        SetArmed = 2100,
        SetUnarmed = 2101,
        DeviceSetalarmLast = 2107,
    };

    // A Content text that the system writes under a type (before translation).
    struct Text {
        LogTypeEnum type;
        const char* content;
    };

    // Every text the writers record, in type order.
    static const std::vector<Text>& Texts();
    // The name under which the local log page lists a category ("All" for
    // -1); null for the categories it does not offer and for unknown ones.
    static const char* CategoryName(LogCategories category);
    // Whether a number lies in the range of some category.
    static bool IsValidType(int type);

    uint32_t LSH = static_cast<uint32_t>(-1);
    uint32_t DeviceLSH = static_cast<uint32_t>(-1);
    uint32_t GroupLSH = static_cast<uint32_t>(-1);
    uint32_t StreamLSH = static_cast<uint32_t>(-1);
    time_t HappenTime = 0;
    LogTypeEnum LogType = DeviceManageFirst;
    char Content[257] = {0};
    uint32_t CurrentUserLSH = static_cast<uint32_t>(-1);
    bool IsSnapshot = false;
    uint32_t SnapShotFileLSH = static_cast<uint32_t>(-1);
    bool IsClip = false;
    uint32_t ClipFileLSH = static_cast<uint32_t>(-1);
};

// Table TLog_Operation: the local operation log. Searches bound HappenTime on
// both sides (both included) and cap the rows at limit.
class COperationLogDataProcess {
public:
    static void DeleteAll();
    // Removes the rows strictly older than time.
    static void DeleteBefor(long time);
    // The new key is not read back.
    static void InsertInto(const tagOperationLog& log);
    // Rows of the category (-1 any), of the users (an empty list matches
    // none), of the group when groupLSH is not -1 and then of the stream when
    // streamLSH is not -1. A category outside the vocabulary throws CError
    // (2, "unknown category", 0) before anything runs.
    static void Select(std::vector<tagOperationLog>& out, tagOperationLog::LogCategories category,
                       std::vector<unsigned int> users, unsigned int groupLSH, unsigned int streamLSH, long begin,
                       long end, unsigned int limit);
    // The same search over the rows tied to no group.
    static void SelectWithoutGroup(std::vector<tagOperationLog>& out, tagOperationLog::LogCategories category,
                                   std::vector<unsigned int> users, long begin, long end, unsigned int limit);
};

}  // namespace Zelvio
