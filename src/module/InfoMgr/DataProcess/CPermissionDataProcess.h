#pragma once

#include <cstdint>
#include <vector>

namespace Zelvio {

// The rights a local user can hold: per camera (the resource is a stream
// key), per device (a device key) or global. Other values, 0, 6 and 11
// among them, are no permission.
struct tagPermissionData {
    enum PermissionType : int32_t {
        NoPermission = 0,
        Preview = 1,
        PTZControl = 2,
        Snapshot = 3,
        Record = 4,
        CameraConfiguration = 5,
        PlaybackRemoteFile = 7,
        DownloadRemoteFile = 8,
        RemoteRecord = 9,
        TwoWayAudio = 10,
        SynchronizeTime = 12,
        BackupLocalSnapshotFile = 13,
        BackupLocalRecordFile = 14,
        DeviceParameterConfiguration = 100,
        VoiceBroadcast = 101,
        SendEmail = 200,
        GlobalReserved202 = 202,
        SetRecordSchedule = 203,
        DeviceManagement = 300,
        GroupManagement = 301,
        StreamMediaServerManagement = 302,
        NVRManagement = 303,
        CloseSoftware = 400,
        LocalParametersSettings = 401,
        EmapParameterConfiguration = 402,
        ImportExportConfigurationFile = 404,
        OperatorAllLogs = 500,
        OperatorAllUsers = 501,
    };

    // 1 to 14 except 6 and 11.
    static bool IsCameraKind(int type) { return type >= 0 && type <= 14 && ((0x77BE >> type) & 1) != 0; }
    static bool IsDeviceKind(int type) { return type == 100 || type == 101; }
    static bool IsGlobalKind(int type)
    {
        return (type >= 200 && type <= 203) || (type >= 300 && type <= 304) || (type >= 400 && type <= 404)
            || type == 500 || type == 501;
    }
};

// One permission type of a user with the keys it is granted for: device keys
// for the device kind, stream keys for the camera kind, none for the rest.
struct tagPermissionWrap {
    tagPermissionData::PermissionType PermissionType = tagPermissionData::NoPermission;
    std::vector<unsigned int> Keys;
};

// Table TInfo_UserPermission: one row per right of a user; the insert of a
// per-camera right sets StreamLSH, of a per-device right DeviceLSH, of a
// global right neither.
class CPermissionDataProcess {
public:
    using Type = tagPermissionData::PermissionType;

    static void DeleteAll();
    // Every right of the user.
    static void Delete(unsigned int user);
    static void DeletePermis(unsigned int user, Type type);
    static void DeletePermisWithDeviceLSH(unsigned int user, Type type, unsigned int device);
    static void DeletePermisWithStreamLSH(unsigned int user, Type type, unsigned int stream);
    // Any row of the type, whatever its device or camera.
    static bool HasPermis(unsigned int user, Type type);
    static bool HasPermisWithDeviceLSH(unsigned int user, Type type, unsigned int device);
    static bool HasPermisWithStreamLSH(unsigned int user, Type type, unsigned int stream);
    // False when the right is there already (nothing is written) or could not
    // be written.
    static bool InsertPermis(unsigned int user, Type type);
    static bool InsertPermisWithDeviceLSH(unsigned int user, Type type, unsigned int device);
    // Always adds a row, even an equal one.
    static bool InsertPermisWithStreamLSH(unsigned int user, Type type, unsigned int stream);
    // One wrap per type in ascending order with its keys in ascending order;
    // type 0 is never listed.
    static void SelectByUserLSH(std::vector<tagPermissionWrap>& out, unsigned int user);
};

}  // namespace Zelvio
