/*
 * Decides whether the current user may do something and records what was done. Each check ends in
 * one query to CUserMgr with a permission type and a resource key; camera checks first read the
 * camera's row to get that key. The log writers read the same row, build an operation-log row from
 * it and pass it to the running log module, or straight to the database class when the module is
 * not running. Handle exceptions are caught here and become a false result, so callers see a
 * refusal or a failed write instead of an exception.
 */
#include "UserPrivilege.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/DataProcess/CSystemLogDataProcess.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CHandleException.h"
#include "Public/Utility.h"

#include <QCoreApplication>

#include <ctime>
#include <optional>
#include <vector>

namespace {

using Zelvio::CGroup;
using Zelvio::CHandle;
using Zelvio::CStream;
using Zelvio::CUser;
using Zelvio::tagOperationLog;
using Zelvio::tagPermissionData;

// The type is an int so that the same table form and lookup serve both permission types and log
// types, which are different enumerations.
struct TypeText {
    int type;
    const char* text;
};

// Refusal texts of the camera checks.
const TypeText kRefusals[] = {
    {tagPermissionData::Preview, QT_TRANSLATE_NOOP("QObject", "No preview privilege.")},
    {tagPermissionData::PTZControl, QT_TRANSLATE_NOOP("QObject", "No PTZ control privilege.")},
    {tagPermissionData::Snapshot, QT_TRANSLATE_NOOP("QObject", "No snapshot privilege.")},
    {tagPermissionData::Record, QT_TRANSLATE_NOOP("QObject", "No record privilege.")},
    {tagPermissionData::CameraConfiguration, QT_TRANSLATE_NOOP("QObject", "No camera configure privilege.")},
    {tagPermissionData::PlaybackRemoteFile, QT_TRANSLATE_NOOP("QObject", "No remote playback privilege.")},
    {tagPermissionData::DownloadRemoteFile, QT_TRANSLATE_NOOP("QObject", "No remote download privilege.")},
    {tagPermissionData::RemoteRecord, QT_TRANSLATE_NOOP("QObject", "No playback video file privilege.")},
    {tagPermissionData::TwoWayAudio, QT_TRANSLATE_NOOP("QObject", "No voice talk privilege.")},
    {tagPermissionData::SynchronizeTime, QT_TRANSLATE_NOOP("QObject", "No synchronize time privilege.")},
    {tagPermissionData::BackupLocalSnapshotFile,
     QT_TRANSLATE_NOOP("QObject", "No local snapshot file backup privilege.")},
    {tagPermissionData::BackupLocalRecordFile, QT_TRANSLATE_NOOP("QObject", "No local record file backup privilege.")},
    {tagPermissionData::VoiceBroadcast, QT_TRANSLATE_NOOP("QObject", "No audio broadcast privilege.")},
};

// Contents of the camera logs.
const TypeText kCameraLogs[] = {
    {tagOperationLog::StartPreview, QT_TRANSLATE_NOOP("QObject", "Start Preview")},
    {tagOperationLog::StopPreview, QT_TRANSLATE_NOOP("QObject", "Stop Preview")},
    {tagOperationLog::PreviewSnapshot, QT_TRANSLATE_NOOP("QObject", "Preview Snapshot")},
    {tagOperationLog::StartPreviewRecord, QT_TRANSLATE_NOOP("QObject", "Start Preview Record")},
    {tagOperationLog::StopPreviewRecord, QT_TRANSLATE_NOOP("QObject", "Stop Preview Record")},
    {tagOperationLog::PTZControl, QT_TRANSLATE_NOOP("QObject", "PTZ Control")},
    {tagOperationLog::StartVoiceTalk, QT_TRANSLATE_NOOP("QObject", "Start Voice Talk")},
    {tagOperationLog::StopVoiceTalk, QT_TRANSLATE_NOOP("QObject", "Stop Voice Talk")},
    {tagOperationLog::SynchronizeTime, QT_TRANSLATE_NOOP("QObject", "Synchronize Time")},
    {tagOperationLog::StartRemotePlayback, QT_TRANSLATE_NOOP("QObject", "Start Remote Playback")},
    {tagOperationLog::StopRemotePlayback, QT_TRANSLATE_NOOP("QObject", "Stop Remote Playback")},
    {tagOperationLog::StartPlayback, QT_TRANSLATE_NOOP("QObject", "Start Playback")},
    {tagOperationLog::StopPlayback, QT_TRANSLATE_NOOP("QObject", "Stop Playback")},
    {tagOperationLog::StartPlaybackDownload, QT_TRANSLATE_NOOP("QObject", "Start Playback Download")},
    {tagOperationLog::StopPlaybackDownload, QT_TRANSLATE_NOOP("QObject", "Stop Playback Download")},
    {tagOperationLog::PlaybackSnapshot, QT_TRANSLATE_NOOP("QObject", "Playback Snapshot")},
};

// Contents of the e-map logs written for a camera's hotspot.
const TypeText kHotspotLogs[] = {
    {tagOperationLog::AddHotspot, QT_TRANSLATE_NOOP("QObject", "Add hotspot")},
    {tagOperationLog::ModifyHotspot, QT_TRANSLATE_NOOP("QObject", "Modify hotspot")},
    {tagOperationLog::RemoveHotspot, QT_TRANSLATE_NOOP("QObject", "Remove hotspot")},
};

// Contents of the e-map logs written for a group: maps and hot zones.
const TypeText kMapLogs[] = {
    {tagOperationLog::AddMap, QT_TRANSLATE_NOOP("QObject", "Add Map")},
    {tagOperationLog::ModifyMap, QT_TRANSLATE_NOOP("QObject", "Modify Map")},
    {tagOperationLog::RemoveMap, QT_TRANSLATE_NOOP("QObject", "Remove Map")},
    {tagOperationLog::AddHotZone, QT_TRANSLATE_NOOP("QObject", "Add HotZone")},
    {tagOperationLog::ModifyHotZone, QT_TRANSLATE_NOOP("QObject", "Modify HotZone")},
    {tagOperationLog::RemoveHotZone, QT_TRANSLATE_NOOP("QObject", "Remove HotZone")},
};

// The one PTZ command whose stop is logged as well as its start.
constexpr unsigned kPTZAutoPan = 29;

// The translated text of a type, empty for a type the table lacks.
template <size_t N>
QString TextOf(const TypeText (&table)[N], int type)
{
    // The first matching row wins. The array is taken by reference, so its length is known here
    // and a table can grow without a separate count.
    for (const TypeText& entry : table)
        if (entry.type == type)
            return QCoreApplication::translate("QObject", entry.text);
    return QString();
}

// Translates at the moment of the call. The context has to stay "QObject", the one the
// QT_TRANSLATE_NOOP marks in the tables and at the callers use.
QString Translated(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Shows the text as a toast and an event entry. Without a presenter the refusal is silent, but the
// caller still returns false.
void ShowRefusal(const QString& text, QWidget* parent)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, parent, false);
}

// The resource is a camera's LSH or CUser::s_uNoneParam for a right not tied to a camera.
bool Verify(PermissionType type, unsigned int resource)
{
    return Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(type, resource);
}

// The camera's row, read without letting an emptied handle escape.
bool ReadStream(const CHandle<CStream>& stream, Zelvio::tagStreamData& data)
{
    if (stream.Empty())
        return false;
    // The handle can be emptied between the test above and this access, so the test alone is not
    // enough and the exception is caught too.
    try {
        data = stream->GetStreamData();
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
    return true;
}

// The common path of the camera writers. The group and camera keys come from the camera's row, so
// a camera that cannot be read produces no log row at all. An empty content does not stop the
// write: a type missing from the caller's table is logged without text.
bool WriteCameraLog(tagOperationLog::LogTypeEnum type, const CHandle<CStream>& stream, const QString& content,
                    std::optional<uint32_t> userLSH = std::nullopt)
{
    Zelvio::tagStreamData data;
    if (!ReadStream(stream, data))
        return false;
    tagOperationLog row = qZelvio::MakeOperationLog(type, content, data.GroupLSH, data.LSH);
    // Must follow MakeOperationLog, which has already filled in the user logged in now.
    if (userLSH)
        row.CurrentUserLSH = *userLSH;
    qZelvio::AddOperationLog(row);
    return true;
}

}  // namespace

namespace qZelvio {

tagOperationLog MakeOperationLog(tagOperationLog::LogTypeEnum type, const QString& content, uint32_t groupLSH,
                                 uint32_t streamLSH)
{
    tagOperationLog row;
    // These rows belong to a group or camera, so the device key stays at -1, the mark for a key
    // that does not apply.
    row.DeviceLSH = uint32_t(-1);
    row.GroupLSH = groupLSH;
    row.StreamLSH = streamLSH;
    row.HappenTime = time(nullptr);
    row.LogType = type;
    Zelvio::CopyText(row.Content, ConvertFromUnicodeQString(content, false));
    row.CurrentUserLSH = g_CurrentUserLSH();
    return row;
}

void AddOperationLog(const tagOperationLog& row)
{
    Zelvio::CLocalLogMgr* logs = Zelvio::CLocalLogMgr::Instance();
    // The check picks the path: a running module gets the row field by field, otherwise the row is
    // inserted directly and is not lost.
    if (!logs->IsRunning()) {
        // Before the module starts and after it stops there is no writer.
        Zelvio::COperationLogDataProcess::InsertInto(row);
        return;
    }
    logs->AddOperationLog(row.DeviceLSH, row.GroupLSH, row.StreamLSH, long(row.HappenTime), row.LogType,
                          row.Content, row.CurrentUserLSH, row.IsSnapshot, row.SnapShotFileLSH, row.IsClip,
                          row.ClipFileLSH);
}

// The user key comes from the caller instead of g_CurrentUserLSH, so the row can name a user who
// is no longer, or not yet, the current one. It takes the same two paths as AddOperationLog.
void AddSystemLog(int type, const std::string& content, uint32_t userLSH)
{
    Zelvio::tagSystemLog log;
    log.HappenTime = time(nullptr);
    // The number is cast without a range check, so the caller must pass a valid log type.
    log.LogType = Zelvio::tagSystemLog::LogTypeEnum(type);
    Zelvio::CopyText(log.Content, content);
    log.CurrentUserLSH = userLSH;
    Zelvio::CLocalLogMgr* logs = Zelvio::CLocalLogMgr::Instance();
    if (logs->IsRunning())
        logs->AddSystemLog(long(log.HappenTime), log.LogType, log.Content, userLSH);
    else
        Zelvio::CSystemLogDataProcess::InsertInto(log);
}

}  // namespace qZelvio

bool g_VerifyPrivilege_NoInfo(PermissionType type)
{
    return Verify(type, CUser::s_uNoneParam);
}

bool g_VerifyPrivilege(PermissionType type, QWidget* parent)
{
    if (Verify(type, CUser::s_uNoneParam))
        return true;
    // For other types the caller gets just the false result and has to tell the user itself if
    // that is wanted.
    if (type == tagPermissionData::EmapParameterConfiguration)
        ShowRefusal(Translated(QT_TRANSLATE_NOOP("QObject", "No Emap config privilege.")), parent);
    return false;
}

bool g_VerifyPrivilege_NoInfo(PermissionType type, CHandle<CStream>& stream)
{
    Zelvio::tagStreamData data;
    // The order matters: Verify runs only after ReadStream has succeeded, as data.LSH is not the
    // camera's key before that.
    return ReadStream(stream, data) && Verify(type, data.LSH);
}

bool g_VerifyPrivilege_StreamPreview(CHandle<CStream>& stream, QWidget* parent)
{
    Zelvio::tagStreamData data;
    // An unreadable camera is refused without a message; the text below is for a missing right.
    if (!ReadStream(stream, data))
        return false;
    if (Verify(tagPermissionData::Preview, data.LSH))
        return true;
    ShowRefusal(Translated(QT_TRANSLATE_NOOP("QObject", "Camera don't have preview privilege.")), parent);
    return false;
}

bool g_VerifyPrivilege_GroupPreview(CHandle<CGroup>& group, QWidget* parent)
{
    if (group.Empty())
        return false;
    std::vector<CHandle<CStream>> streams;
    // The list is collected before the loop, so an exception from the group handle ends the check
    // before any camera is tested.
    try {
        group->GetAllStreams(streams);
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
    for (const CHandle<CStream>& stream : streams) {
        Zelvio::tagStreamData data;
        // A camera that cannot be read counts as refused here and brings up the message, unlike in
        // the single-camera check. With three cameras of which the second is refused, the third is
        // never tested.
        if (ReadStream(stream, data) && Verify(tagPermissionData::Preview, data.LSH))
            continue;
        ShowRefusal(Translated(QT_TRANSLATE_NOOP("QObject", "Some camera don't have preview privilege.")), parent);
        return false;
    }
    return true;
}

bool g_VerifyPrivilege(PermissionType type, CHandle<CStream> const& stream, QWidget* parent,
                       qZelvio::ShowNoPrivilegeWay way)
{
    Zelvio::tagStreamData data;
    if (!ReadStream(stream, data))
        return false;
    if (Verify(type, data.LSH))
        return true;
    // A camera named "Gate" without the snapshot right gives "Gate No snapshot privilege." A type
    // without a refusal text leaves just the name and a space.
    const QString message = qZelvio::ConvertToUnicode(data.Name, false) + " " + TextOf(kRefusals, type);
    if (way == qZelvio::NoPrivilegeShowAtRightBottom)
        ShowRefusal(message, parent);
    return false;
}

bool g_WriteUserLog(tagOperationLog::LogTypeEnum type, CHandle<CStream>& stream)
{
    // The type selects the text as well as the row's log type, so a new camera log type needs an
    // entry in kCameraLogs.
    return WriteCameraLog(type, stream, TextOf(kCameraLogs, type));
}

bool g_WriteUserLog(tagOperationLog::LogTypeEnum type, CHandle<CStream>& stream, uint32_t userLSH)
{
    return WriteCameraLog(type, stream, TextOf(kCameraLogs, type), userLSH);
}

uint32_t g_CurrentUserLSH()
{
    Zelvio::tagUserData user;
    // Set beforehand so that -1 remains when no user is logged in and the query fills nothing in.
    user.LSH = uint32_t(-1);
    Zelvio::CUserMgr::Instance()->GetCurrentUserData(user);
    return user.LSH;
}

// Cruise, track and preset actions share the log type PTZControl and differ only in their content.
bool g_WriteUserLog_PTZCruise(CHandle<CStream> const& stream, unsigned)
{
    return WriteCameraLog(tagOperationLog::PTZControl, stream,
                          Translated(QT_TRANSLATE_NOOP("QObject", "PTZ Cruise Operation")));
}

bool g_WriteUserLog_PTZTrack(CHandle<CStream> const& stream, unsigned)
{
    return WriteCameraLog(tagOperationLog::PTZControl, stream,
                          Translated(QT_TRANSLATE_NOOP("QObject", "PTZ Track Operation")));
}

bool g_WriteUserLog_PTZPreset(CHandle<CStream> const& stream, unsigned)
{
    return WriteCameraLog(tagOperationLog::PTZControl, stream,
                          Translated(QT_TRANSLATE_NOOP("QObject", "PTZ Preset Operation")));
}

bool g_WriteUserLog_PTZControl(CHandle<CStream> const& stream, unsigned command, bool start)
{
    QString content;
    // Command 29 writes "Start auto turn" or "Stop auto turn". Any other command writes "PTZ
    // Control" on start and returns false on stop, so one movement leaves one row; that false
    // means nothing was written, not that an error occurred.
    if (command == kPTZAutoPan)
        content = start ? Translated(QT_TRANSLATE_NOOP("QObject", "Start auto turn"))
                        : Translated(QT_TRANSLATE_NOOP("QObject", "Stop auto turn"));
    else if (start)
        content = Translated(QT_TRANSLATE_NOOP("QObject", "PTZ Control"));
    else
        return false;
    return WriteCameraLog(tagOperationLog::PTZControl, stream, content);
}

bool g_WriteUserLog_Emap(tagOperationLog::LogTypeEnum type, CHandle<CStream>& stream)
{
    // A camera stands for a hotspot, so the text comes from kHotspotLogs; a map type passed here
    // would be logged without text.
    return WriteCameraLog(type, stream, TextOf(kHotspotLogs, type));
}

bool g_WriteUserLog_Emap(tagOperationLog::LogTypeEnum type, CHandle<CGroup>& group)
{
    if (group.Empty())
        return false;
    uint32_t groupLSH = uint32_t(-1);
    // Only the key is read inside the guarded block. Once it is copied, the handle is no longer
    // needed to write the row.
    try {
        groupLSH = group->GetGroupData().LSH;
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
    // Built directly, since a group has no camera row to read; the camera key keeps its default of
    // -1.
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(type, TextOf(kMapLogs, type), groupLSH));
    return true;
}
