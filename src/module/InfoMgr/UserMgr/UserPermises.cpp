/*
 * Defines which rights each user level may hold and writes rights in bulk for one user. The lookup
 * answers from the fixed lists, while SetPermises gathers the current stream and device ids from
 * their managers and turns each type into permission rows. The two halves do not call each other,
 * so a caller that wants the level respected must filter the types first.
 */
#include "UserPermises.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"

#include <algorithm>
#include <iterator>

namespace Zelvio {

namespace {

using P = tagPermissionData;

}  // namespace

// The first seventeen entries match the start of the administrator's list, in the same order.
const P::PermissionType enumOperatorPermis[18] = {
    P::Preview, P::PTZControl, P::Snapshot, P::Record, P::CameraConfiguration, P::PlaybackRemoteFile,
    P::DownloadRemoteFile, P::RemoteRecord, P::TwoWayAudio, P::SynchronizeTime, P::BackupLocalSnapshotFile,
    P::BackupLocalRecordFile, P::DeviceParameterConfiguration, P::VoiceBroadcast, P::SendEmail,
    P::GlobalReserved202, P::SetRecordSchedule, P::NoPermission,
};

// Order matters: the rights an operator loses are known by their place in the last five.
// DeviceManagement stands just before them, and an entry appended at the end would push
// GroupManagement out of that group.
const P::PermissionType enumAdminPermis[23] = {
    P::Preview, P::PTZControl, P::Snapshot, P::Record, P::CameraConfiguration, P::PlaybackRemoteFile,
    P::DownloadRemoteFile, P::RemoteRecord, P::TwoWayAudio, P::SynchronizeTime, P::BackupLocalSnapshotFile,
    P::BackupLocalRecordFile, P::DeviceParameterConfiguration, P::VoiceBroadcast, P::SendEmail,
    P::GlobalReserved202, P::SetRecordSchedule, P::DeviceManagement, P::GroupManagement, P::CloseSoftware,
    P::LocalParametersSettings, P::EmapParameterConfiguration, P::ImportExportConfigurationFile,
};

// The administrator's list plus the two rights over operators' logs and users. HasDefaultPermises
// does not read it, as it answers true for the super user at once.
const P::PermissionType enumSuperAdminDefaultPermis[25] = {
    P::Preview, P::PTZControl, P::Snapshot, P::Record, P::CameraConfiguration, P::PlaybackRemoteFile,
    P::DownloadRemoteFile, P::RemoteRecord, P::TwoWayAudio, P::SynchronizeTime, P::BackupLocalSnapshotFile,
    P::BackupLocalRecordFile, P::DeviceParameterConfiguration, P::VoiceBroadcast, P::SendEmail,
    P::GlobalReserved202, P::SetRecordSchedule, P::DeviceManagement, P::GroupManagement, P::CloseSoftware,
    P::LocalParametersSettings, P::EmapParameterConfiguration, P::ImportExportConfigurationFile,
    P::OperatorAllLogs, P::OperatorAllUsers,
};

bool IsKnownUserLevel(tagUserData::UserLevel level)
{
    return level == tagUserData::SuperAdmin || level == tagUserData::Admin || level == tagUserData::Operator;
}

bool HasDefaultPermises(tagUserData::UserLevel level, P::PermissionType type)
{
    switch (level) {
    case tagUserData::SuperAdmin:
        return true;
    case tagUserData::Admin:
        return std::find(std::begin(enumAdminPermis), std::end(enumAdminPermis), type) != std::end(enumAdminPermis);
    case tagUserData::Operator:
        return std::find(std::begin(enumOperatorPermis), std::end(enumOperatorPermis), type)
            != std::end(enumOperatorPermis);
    }
    // Reached by a stored number outside the enumeration. With no default label above, a compiler
    // can warn when a new level is left out of the switch.
    return false;
}

void SetPermises(const std::vector<P::PermissionType>& types, unsigned int userLSH)
{
    if (types.empty())
        return;
    // The ids are collected before the database lock is taken, so the group
    // and device locks are never held under it.
    std::vector<unsigned int> streams;
    std::vector<CHandle<CGroup>> groups;
    CSingleton<CGroupMgr>::Instance()->GetAllGroups(groups);
    for (const CHandle<CGroup>& group : groups) {
        std::vector<CHandle<CStream>> groupStreams;
        group->GetAllStreams(groupStreams);
        for (const CHandle<CStream>& stream : groupStreams)
            streams.push_back(stream->GetStreamData().LSH);
    }
    // Asked of the device manager rather than derived from the groups, so a device without any
    // grouped stream is included.
    std::vector<unsigned int> devices;
    std::vector<CHandle<CDevice>> deviceHandles;
    CSingleton<CDeviceMgr>::Instance()->GetAllDevices(deviceHandles);
    for (const CHandle<CDevice>& device : deviceHandles)
        devices.push_back(device->m_struDevice.LSH);

    // Two camera types, one device type and one global type, with 10 streams and 3 devices, make
    // 20 + 3 + 1 = 24 inserts before the single Commit. Streams and devices added later get no
    // rows from this call.
    CDBTransaction transaction;
    for (P::PermissionType type : types) {
        if (P::IsCameraKind(type)) {
            for (unsigned int stream : streams)
                CPermissionDataProcess::InsertPermisWithStreamLSH(userLSH, type, stream);
        } else if (P::IsDeviceKind(type)) {
            for (unsigned int device : devices)
                CPermissionDataProcess::InsertPermisWithDeviceLSH(userLSH, type, device);
        } else if (P::IsGlobalKind(type)) {
            // A global right has no resource, so one row is enough. A type of none of the three
            // kinds is passed over silently.
            CPermissionDataProcess::InsertPermis(userLSH, type);
        }
    }
    transaction.Commit();
}

}  // namespace Zelvio
