#include "PreviewStarter.h"

#include "DiskSpace.h"
#include "UserPrivilege.h"

#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Log/LogService.h"
#include "Playback/CPlaybackRemote.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>

bool g_StartPreview(Zelvio::CPreviewStream* preview, Zelvio::CHandle<Zelvio::CStream>& stream, void* window,
                    QWidget* parent)
{
    if (!preview || stream.Empty())
        return false;
    preview->SetParem(stream);
    if (preview->StartPreviewEx(window)) {
        // Already running since StartPreviewEx; start does nothing then.
        preview->start(QThread::InheritPriority);
        g_WriteUserLog(Zelvio::tagOperationLog::StartPreview, stream);
        return true;
    }
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance) {
        const QString name = qZelvio::ConvertToUnicode(stream->GetStreamData().Name, false);
        presenter->ShowLastErrorInfo(preview, name, QCoreApplication::translate("QObject", "starts preview failed."),
                                     parent);
    }
    return false;
}

bool PTZ_Is3DPosition(Zelvio::CPreviewStream* preview)
{
    if (!preview)
        return false;
    return preview->GetStream()->m_hChannel->m_b3DPosition.load();
}

bool PTZ_IsAutoTurn(Zelvio::CPreviewStream* preview)
{
    if (!preview)
        return false;
    return preview->GetStream()->m_hChannel->m_bAutoTurn.load();
}

namespace {

using Zelvio::CHandle;
using Zelvio::CPlaybackRemote;
using Zelvio::CStream;

const char* const kRelayNotice
    = QT_TRANSLATE_NOOP("QObject", "Current connection is connected via relay, the connection will be disconnected in 10min.");

void ShowPlaybackError(CPlaybackRemote* playback, const QString& title, const char* text, QWidget* parent)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowLastErrorInfo(playback, title, QCoreApplication::translate("QObject", text), parent);
}

uint32_t CameraLSH(const CHandle<CStream>& stream)
{
    try {
        return stream.Empty() ? uint32_t(-1) : stream->GetStreamData().LSH;
    } catch (const Zelvio::CHandleException&) {
        return uint32_t(-1);
    }
}

QString CameraName(const CHandle<CStream>& stream)
{
    try {
        return stream.Empty() ? QString() : qZelvio::ConvertToUnicode(stream->GetStreamData().Name, false);
    } catch (const Zelvio::CHandleException&) {
        return QString();
    }
}

}  // namespace

bool g_StartRemotePlayback(CPlaybackRemote* playback, void* window, long time, QWidget* parent)
{
    if (!playback)
        return false;
    CHandle<CStream> stream = playback->GetStream();
    if (stream.Empty())
        return false;
    if (!g_VerifyPrivilege(Zelvio::tagPermissionData::PlaybackRemoteFile, stream, parent,
                           qZelvio::NoPrivilegeShowAtRightBottom))
        return false;
    const int lsh = int(CameraLSH(stream));
    ZLOG(INF, "[ovb][g_StartRemotePlayback]Start Remote Playback [In] %d", lsh);
    if (playback->StartPlayback(window, time)) {
        ZLOG(INF, "[ovb][g_StartRemotePlayback]Start Remote Playback [Out] Success %d", lsh);
        g_WriteUserLog(Zelvio::tagOperationLog::StartRemotePlayback, stream);
        return true;
    }
    ShowPlaybackError(playback, QString(), QT_TRANSLATE_NOOP("QObject", "Start remote playback failed!"), parent);
    ZLOG(INF, "[ovb][g_StartRemotePlayback]Start Remote Playback [Out] Fail %d", lsh);
    return false;
}

bool g_RemotePlaybackByTime(CPlaybackRemote* playback, long time, QWidget* parent)
{
    if (!playback)
        return false;
    CHandle<CStream> stream = playback->GetStream();
    if (stream.Empty())
        return false;
    if (!g_VerifyPrivilege(Zelvio::tagPermissionData::PlaybackRemoteFile, stream, parent,
                           qZelvio::NoPrivilegeShowAtRightBottom))
        return false;
    const int lsh = int(CameraLSH(stream));
    ZLOG(INF, "[ovb][g_RemotePlaybackByTime]Remote Playback by time[In] %d", lsh);
    const bool wasPlaying = playback->GetPlayer().IsPlayback();
    if (playback->SetPlaybackTime(time)) {
        ZLOG(INF, "[ovb][g_RemotePlaybackByTime]Remote Playback by time[Out] Success %d", lsh);
        g_WriteUserLog(Zelvio::tagOperationLog::StartPlayback, stream);
        return true;
    }
    // A failed move ends what played.
    if (wasPlaying && !playback->GetPlayer().IsPlayback())
        g_WriteUserLog(Zelvio::tagOperationLog::StopPlayback, stream);
    if (uint32_t(playback->GetLastErrorCode()) == Zelvio::CStreamPlayer::ERROR_NO_FILE)
        return false;
    ShowPlaybackError(playback, QString(), QT_TRANSLATE_NOOP("QObject", "Start remote playback failed!"), parent);
    ZLOG(INF, "[ovb][g_RemotePlaybackByTime]Remote Playback by time[Out] Fail %d", lsh);
    return false;
}

bool g_StopRemotePlayback(CPlaybackRemote* playback)
{
    if (!playback)
        return false;
    const bool wasPlaying = playback->GetPlayer().IsPlayback();
    playback->StopPlayback();
    CHandle<CStream> stream = playback->GetStream();
    if (wasPlaying && !stream.Empty())
        g_WriteUserLog(Zelvio::tagOperationLog::StopRemotePlayback, stream);
    return true;
}

bool g_RemotePlayback_Snapshot(CPlaybackRemote* playback, QString& path, QWidget* parent)
{
    if (!playback)
        return false;
    const uint8_t space = CheckSnapshotSpace(QString());
    if (space != 0) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInfoAtRightBottomANDAddEvent(
                Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(space), parent, false);
        return false;
    }
    CHandle<CStream> stream = playback->GetStream();
    if (stream.Empty())
        return false;
    if (!g_VerifyPrivilege(Zelvio::tagPermissionData::Snapshot, stream, parent, qZelvio::NoPrivilegeShowAtRightBottom))
        return false;
    if (!playback->Snapshot()) {
        ShowPlaybackError(playback, CameraName(stream), QT_TRANSLATE_NOOP("QObject", "Snapshot failed."), parent);
        return false;
    }
    const Zelvio::tagSnapshotFileData shot = playback->GetPlayer().GetLastSnapshotFile();
    uint32_t groupLSH = uint32_t(-1);
    try {
        groupLSH = stream->GetStreamData().GroupLSH;
    } catch (const Zelvio::CHandleException&) {
    }
    Zelvio::tagOperationLog row = qZelvio::MakeOperationLog(
        Zelvio::tagOperationLog::PlaybackSnapshot, QCoreApplication::translate("QObject", "Remote Playback Snapshot"),
        groupLSH, uint32_t(shot.StreamLSH));
    row.HappenTime = shot.CreateTime;
    row.IsSnapshot = true;
    row.SnapShotFileLSH = uint32_t(shot.LSH);
    qZelvio::AddOperationLog(row);
    path = QString::fromLocal8Bit(shot.FilePath);
    return true;
}

void g_EventInfoException(CHandle<CStream>& stream, UI_Exception_Type type, QWidget* parent)
{
    if (stream.Empty())
        return;
    QString text;
    if (type == UI_Exception_Playback)
        text = QCoreApplication::translate("QObject", "Exception occurs while camera %1 playback, stop playback!");
    else if (type == UI_Exception_Download)
        text = QCoreApplication::translate("QObject", "Exception occurs while camera %1 download, stop download!");
    if (text.isEmpty())
        return;
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text.arg(CameraName(stream)), parent, false);
}

namespace qZelvio {

void InstallPlaybackRelayNotice()
{
    Zelvio::CPlaybackRemote::SetRelayNotice([] {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInformationAtScreenRightBottom(QCoreApplication::translate("QObject", kRelayNotice),
                                                          nullptr, false);
    });
}

void InstallPreviewRelayNotice()
{
    Zelvio::CPreviewStream::SetRelayNotice([] {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInformationAtScreenRightBottom(
                QCoreApplication::translate(
                    "QObject", "Current connection is connected via relay, the connection will be disconnected in 10min."),
                nullptr, false);
    });
}

}  // namespace qZelvio
