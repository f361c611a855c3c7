/*
 * Runs one live preview: it joins the shared stream, feeds each data block to the player and the
 * recorder, and translates what those helpers report into its own states. StartPreview only joins;
 * the player starts when the first header reaches InputData, which calls Replay. Notifications
 * from the stream link, player and recorder arrive at Update, and UpdateForBase finds the sender
 * by thread id. A finished recording goes on to StateFinishFile, which registers it as a clip.
 * m_bPreviewing ties these paths together: the operations and Replay refuse while it is false.
 */
#include "CBasePreview.h"

#include "CRecord.h"
#include "PreviewRecordParam.h"
#include "RealStreamParam.h"

#include "InfoMgr/DeviceMgr/CChanelPicture.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Playback/CPlaybackLocal.h"
#include "Public/CClock.h"
#include "Public/CSingleton.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace Zelvio {

namespace {

constexpr unsigned kHeaderSize = 40;

// -1 when the file is missing.
long long FileSize(const std::string& path)
{
    struct stat info;
    // A directory or other non-regular file counts as missing too.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

std::string ShortName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The picture beside a record file: its extension (from the last ".")
// becomes ".jpg".
std::string CoverPath(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "/rec.d/clip" gives "/rec.d/clip.jpg",
    // while "/rec/clip.mp4" gives "/rec/clip.jpg".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".jpg";
    return path.substr(0, dot) + ".jpg";
}

}  // namespace

CBasePreview::CBasePreview() : m_pRecord(std::make_unique<CRecord>())
{
    RegisterWith(&m_streamWrapper);
    RegisterWith(&m_playStream);
    RegisterWith(m_pRecord.get());
}

CBasePreview::~CBasePreview()
{
    // The subclass part is already destroyed here, so this reaches the empty AfterPreview of this
    // class, not an override. A subclass that relies on its own overrides during the stop has to
    // stop the preview in its own destructor.
    StopPreview();
    m_bEnable = false;
    UnregisterAll();
}

void* CBasePreview::ThreadValue()
{
    // The id travels as a pointer value and must not be dereferenced; observers cast it back.
    return reinterpret_cast<void*>(uintptr_t(ZORP_Thread_GetSelfId()));
}

void CBasePreview::ReadPerformanceSettings()
{
    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (!settings)
        return;
    const tagSystemParamData& data = settings->GetSystemParamData();
    static constexpr uint32_t kDisplayBuffers[] = {3, 7, 15};
    // Missing settings or values outside 0 to 2 keep what was set before, at first 0 and 15. A
    // NetworkPerformance of 1, for example, picks 7 display buffers.
    if (data.PlayPerformance >= 0 && data.PlayPerformance <= 2)
        m_uiBFrame = uint32_t(data.PlayPerformance);
    if (data.NetworkPerformance >= 0 && data.NetworkPerformance <= 2)
        m_uiDisplayBuf = kDisplayBuffers[data.NetworkPerformance];
}

bool CBasePreview::StartPreview(void* window)
{
    {
        ZORP_Guard lock(m_previewMutex);
        if (!m_bEnable) {
            SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN, ERROR_NOT_READY);
            return false;
        }
        // A second start replaces the running preview. StopPreview locks m_previewMutex again,
        // which works only because that lock is re-entrant.
        StopPreview();
        if (!BeforPreview())
            return false;
        ReadPerformanceSettings();
        m_hWnd = window;
        // Replay registers this pair with the player, so clearing it drops a callback set for the
        // previous preview.
        m_drawFun = nullptr;
        m_drawUser = 0;
    }
    RealStreamParam param;
    if (!GetRealStreamParam(param)) {
        SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN, ERROR_NOT_READY);
        return false;
    }
    {
        ZORP_Guard lock(m_previewMutex);
        // Set before joining: the first header may come before the join returns.
        m_bPreviewing = true;
        bool taken = false;
        m_streamWrapper.StartTakeStream(taken, this, param);
        m_bPreviewing = taken;
        if (!taken) {
            // The stream link's own source and code are passed on, so the caller sees why the join
            // failed and not a general preview error.
            SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, m_streamWrapper.GetSubModule(),
                             m_streamWrapper.GetLastErrorCode());
            return false;
        }
    }
    NotifyObservers(STATE_PREVIEW_STARTED, ThreadValue());
    return true;
}

void CBasePreview::StopPreview()
{
    // Comes before the previewing check, so the recorder is told to stop even when no preview
    // runs.
    m_pRecord->StopRecord();
    {
        ZORP_Guard lock(m_previewMutex);
        // Tested under the lock: a repeated stop ends here, so AfterPreview and the stopped state
        // come once for each preview that was joined.
        if (!m_bPreviewing)
            return;
        m_playStream.CloseSound();
        m_bPreviewing = false;
        // A data thread waiting for room in the player returns at once.
        m_playStream.m_bDropWhenFull = true;
        // Once left, no more data arrive.
        m_streamWrapper.StopTakeStream(this);
        // Last in the order, because a block still arriving could otherwise feed the player, or
        // restart it through Replay, after it had stopped.
        m_playStream.Stop();
    }
    AfterPreview();
    NotifyObservers(STATE_PREVIEW_STOPPED, ThreadValue());
}

void CBasePreview::Disable()
{
    StopPreview();
    m_bEnable = false;
}

bool CBasePreview::Display(bool show)
{
    if (!m_bPreviewing) {
        SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN, ERROR_NOT_READY);
        return false;
    }
    // Already in the wanted state. While m_bPaused is set InputData feeds the player nothing, yet
    // a recording goes on.
    if (m_playStream.m_bPaused == !show)
        return true;
    m_playStream.ClearBuf();
    if (!m_playStream.Pause(!show)) {
        SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN,
                         CErrorMgr::CodeOf(m_playStream.GetLastErrorCode()));
        return false;
    }
    return true;
}

bool CBasePreview::SetDisplayRegion(float left, float top, float right, float bottom)
{
    if (m_playStream.SetDisplayRegion(left, top, right, bottom))
        return true;
    SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN, CErrorMgr::CodeOf(m_playStream.GetLastErrorCode()));
    return false;
}

void CBasePreview::SetPlayerError(uint32_t noCode)
{
    // The player's error packs source and code into one value. A code of 0 means the player named
    // no reason, and the caller's noCode is reported instead.
    const uint64_t error = m_playStream.GetLastErrorCode();
    const uint32_t code = CErrorMgr::CodeOf(error);
    if (code == 0)
        SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN, noCode);
    else
        SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::ErrorMgrSubModule(CErrorMgr::SubModuleOf(error)), code);
}

bool CBasePreview::RegisterDrawFun(void (*function)(int, void*, int), int user)
{
    bool registered = false;
    {
        std::lock_guard<std::mutex> lock(m_drawMutex);
        // Kept even when the player refuses it, so the call may fail with ERROR_NOT_PLAYING before
        // the first header and Replay still registers the callback once the player starts.
        m_drawFun = function;
        m_drawUser = user;
        registered = m_playStream.RegisterDrawFun(function, user);
    }
    if (registered)
        return true;
    SetPlayerError(ERROR_NOT_PLAYING);
    return false;
}

bool CBasePreview::Replay(const unsigned char* header, bool openSound)
{
    // Keeps a header that arrives during a stop from starting the player again. The header passed
    // in must hold at least kHeaderSize bytes.
    if (!m_bPreviewing)
        return false;
    if (!m_playStream.Play(header, kHeaderSize, m_hWnd, true, true))
        return false;
    if (openSound)
        m_playStream.OpenSound();
    // These settings and the draw callback are applied again after every Play, so a restart caused
    // by a new header keeps them.
    m_playStream.ThrowBFrame(m_uiBFrame);
    m_playStream.SetDisplayBuf(m_uiDisplayBuf);
    std::lock_guard<std::mutex> lock(m_drawMutex);
    return m_playStream.RegisterDrawFun(m_drawFun, m_drawUser);
}

void CBasePreview::InputData(const unsigned char* data, unsigned int length, int dataType)
{
    if (!data)
        return;
    if (dataType == DATA_HEADER) {
        // A short header would have the player read past the block.
        if (length < kHeaderSize)
            return;
        std::memcpy(m_lastHeader, data, kHeaderSize);
        // A repeated header leaves the player running; only a different one restarts it. The sound
        // state is read before Replay begins, so sound that was open is opened again.
        if (m_playStream.IsEqualToStreamHead(data))
            ZORP_OutputDebug("[ov][CBasePreview::InputData]same stream head");
        else
            Replay(data, m_playStream.IsSoundOpen());
    } else if (!m_playStream.m_bPaused && m_playStream.InputStreamData(data, length) == 2) {
        // Result 2 means the player had no room. The block is lost to the picture only; it still
        // goes to the recorder below.
        RealStreamParam param;
        GetRealStreamParam(param);
        ZLOG(ERR,
             "[ov][CBasePreview::InputData]Skip input stream into rendra, due to the rendra buffer is full. "
             "Device name = [%s], channel no = [%d]",
             param.strUserName.c_str(), param.iChannel);
    }
    CRecord& record = *m_pRecord;
    if (!record.IsRecording())
        return;
    // A recording begun in mid-stream gets its header here, ahead of the first data. A first byte
    // of 0 is taken as no header seen yet.
    if (!record.IsHeaderWritten() && m_lastHeader[0] != 0)
        record.InputHeader(m_lastHeader, kHeaderSize);
    record.InputData(data, length, dataType);
}

bool CBasePreview::StartRecord()
{
    if (!m_bPreviewing) {
        SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN, ERROR_NOT_READY);
        return false;
    }
    PreviewRecordParam param;
    if (!GetRecordParam(param)) {
        SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN, ERROR_NOT_READY);
        return false;
    }
    // Zeroed before the stream link is asked. If the recorder still has no header written,
    // InputData supplies m_lastHeader with the next block.
    unsigned char header[kHeaderSize] = {};
    m_streamWrapper.GetHeader(header);
    if (!m_pRecord->StartRecord(param, header, kHeaderSize)) {
        SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, m_pRecord->GetSubModule(), m_pRecord->GetErrorCode(),
                         m_pRecord->GetErrorDetail());
        return false;
    }
    // The file should start with a picture that decodes.
    m_streamWrapper.MakeKeyFrame();
    return true;
}

// Asks the device for a picture first and falls back to the player's current one; either way the
// file ends as a row from AddSnapshotFile. The path is checked and the name claimed in the journal
// before the device writes anything.
bool CBasePreview::Snapshot()
{
    if (!m_bPreviewing)
        return false;
    PreviewSnapshotParam param;
    if (!GetSnapshotParam(param)) {
        SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN, ERROR_NOT_READY);
        return false;
    }
    // One reading serves the folder, the name, the journal and the row, so they agree even when
    // midnight passes meanwhile.
    const time_t now = CClock::Now();
    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    const std::string folder = std::string(settings ? settings->GetSystemParamData().CaptureFile : "")
        + StdTimeToSimpDateStr(long(now)) + "/";
    // The time counts whole seconds; clock() helps to tell apart snapshots taken within the same
    // one.
    std::string name = SafeNamePart(param.strGroupName) + "_" + SafeNamePart(param.strStreamName) + "_"
        + StdTimeToSimpStr(long(now)) + "_" + std::to_string(long(clock())) + ".jpg";
    std::string path = folder + name;
    if (!CFileMgr::SnapshotPathFits(path)) {
        ZLOG(ERR, "[ov][CBasePreview::Snapshot]Path too long for the snapshot record: %s", path.c_str());
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, CFileMgr::ERROR_SNAPSHOT_PATH);
        return false;
    }
    MakeFullPathDir(folder.c_str());

    CORLINK_JPEGPARA jpeg;
    jpeg.sizeCode = 2;
    jpeg.quality = 0;
    int deviceError = 0;
    // The device writes into a file of the client's own, never over one that
    // is there. One that says yes but leaves it empty counts as one that
    // refused.
    COwnFileJournal& files = COwnFileJournal::Instance();
    // A claim fails in two ways: a journal that refuses ends the snapshot just below, while any
    // other refusal still leaves the player's picture to try.
    const bool claimed = files.Begin(COwnFileJournal::Kind::Snapshot, path, now);
    if (!claimed && COwnFileJournal::RefusedByJournal()) {
        // The player's picture would be refused alike.
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, CFileMgr::ERROR_JOURNAL_UNWRITABLE);
        return false;
    }
    const bool fromDevice = claimed
        && CChanelPicture::SnapshotFromDevice(deviceError, param.iUserID, unsigned(param.iChannel),
                                              unsigned(param.iChannelLSH), jpeg, path)
        && FileSize(path) > 0;
    // Its entry ends with its row.
    if (claimed && !fromDevice)
        files.Remove(path);
    if (!fromDevice) {
        SnapshotParam frame;
        frame.ChannelLSH = param.iChannelLSH;
        frame.StreamLSH = param.iStreamLSH;
        frame.GroupName = param.strGroupName;
        frame.StreamName = param.strStreamName;
        if (!m_playStream.Snapshot(frame) || FileSize(m_playStream.m_struSnapshot.FilePath) < 0) {
            SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_PLAYER,
                             CErrorMgr::CodeOf(m_playStream.GetLastErrorCode()));
            return false;
        }
        // The player picks its own file, so its name and path replace those built above before the
        // row is written.
        name = m_playStream.m_struSnapshot.FileName;
        path = m_playStream.m_struSnapshot.FilePath;
    }
    // Read again for whichever file was kept. Should it have vanished, -1 is raised to 0 below;
    // cast directly it would become 4294967295.
    const long long size = FileSize(path);
    m_struSnapshotFile = CSingleton<CFileMgr>::Instance()->AddSnapshotFile(
        unsigned(param.iChannelLSH), unsigned(param.iStreamLSH), long(now), name, path,
        unsigned(std::max(0LL, size)));
    return true;
}

// Runs on the thread that reports the finished file. It checks that the file is still the recorded
// one, opens it to read its times and take a cover, then adds the clip row and tells the
// observers.
void CBasePreview::StateFinishFile()
{
    const std::string path = m_pRecord->GetFinishedFile();
    PreviewRecordParam param;
    if (path.empty() || !GetRecordParam(param))
        return;
    COwnFileJournal& files = COwnFileJournal::Instance();
    // Only the file the library made there is the recording: one put at its
    // name since is another's, neither registered nor removed; the next
    // start finds the journal's entry without its file.
    FileIdentity made, now;
    // An identity that can't be read counts as a different file. When the recorder has none to
    // offer, the check is skipped.
    if (m_pRecord->GetFinishedIdentity(made) && (!IdentityOf(path, now) || now != made)) {
        ZLOG(ERR, "[ov][CRecord::StateFinishFile]The file at the recording's name is not the one recorded, it is left "
                  "as it is: [%s]",
             path.c_str());
        return;
    }
    // Opened without a window, only to prove the file plays and to get its times and picture; a
    // file that won't open is removed.
    CPlaybackLocal local;
    if (!local.StartPlay(path, nullptr)) {
        // The library names it as the recording it made for this recorder:
        // only that very file goes, never one put under its name.
        local.StopPlay();
        files.Remove(path);
        return;
    }
    // Copied while the file is open, as the player is stopped before the row is written.
    const long first = local.FileBegTime;
    const long last = local.FileEndTime;
    // The picture goes into a file of the client's own; where a file of its
    // name is (the user's), the recording is registered without one.
    std::string picture = CoverPath(path);
    if (!files.Begin(COwnFileJournal::Kind::Cover, picture, CClock::Now())) {
        ZLOG(ERR, "[ov][CRecord::StateFinishFile]The cover picture's name is taken, the recording has none: [%s]",
             picture.c_str());
        // An empty picture marks "no cover" from here on, and the row then gets an empty cover
        // name.
        picture.clear();
    } else if (!local.Snapshot(picture) || FileSize(picture) <= 0) {
        // A disk with no room for the picture (the full disk that ended the
        // recording, say) keeps the recording: it is listed without one.
        ZLOG(ERR, "[ov][CRecord::StateFinishFile]No picture could be made, the recording has none: [%s]",
             picture.c_str());
        files.Remove(picture);
        picture.clear();
    }
    local.StopPlay();
    const long long size = FileSize(path);
    // Leaving here also keeps -1 from being cast to a huge unsigned size in the row.
    if (size < 0) {
        // Gone meanwhile: nothing to register.
        files.End(path);
        files.Remove(picture);
        return;
    }
    // The journal lets go of both once the row is in; without it the next
    // start registers them.
    m_struClipFile = CSingleton<CFileMgr>::Instance()->AddClipFile(
        unsigned(param.ChannelLSH), unsigned(param.StreamLSH), tagClipFileData::LocalRecord, first,
        ShortName(path), picture.empty() ? std::string() : ShortName(picture), path, first, last,
        static_cast<unsigned long long>(size));
    // Sent after m_struClipFile is filled, so an observer called from here can read the new clip.
    NotifyObservers(STATE_RECORD_FILE_DONE, ThreadValue());
}

// A helper counts as the sender when it has a state set and its notifying thread is the calling
// one. If thread 9 reports from the stream while thread 7 reports a full disk, the call on thread
// 7 passes over the stream and reaches the recorder. States without a case still return true;
// false means that none of the three helpers sent it.
bool CBasePreview::UpdateForBase()
{
    const uint32_t self = ZORP_Thread_GetSelfId();
    if (m_streamWrapper.GetState() != CRealStreamWrapper::STATE_NONE && m_streamWrapper.GetNotifyThreadId() == self) {
        switch (m_streamWrapper.GetState()) {
        case CRealStreamWrapper::STATE_CONNECTED:
            NotifyObservers(STATE_STREAM_CONNECTED, ThreadValue());
            break;
        case CRealStreamWrapper::STATE_CONNECT_FAILED:
            // Stored before the notification, so that observers reading the last error find this
            // one.
            SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, m_streamWrapper.GetSource(), uint32_t(m_streamWrapper.GetCode()));
            NotifyObservers(STATE_STREAM_FAILED, ThreadValue());
            break;
        default:
            break;
        }
        return true;
    }
    if (m_playStream.GetState() != CPlayStream::STATE_NONE && m_playStream.GetNotifyThreadId() == self) {
        switch (m_playStream.GetState()) {
        case CPlayStream::STATE_SOUND_TAKEN:
            NotifyObservers(STATE_SOUND_TAKEN, ThreadValue());
            break;
        case CPlayStream::STATE_SOUND_LOST:
            NotifyObservers(STATE_SOUND_LOST, ThreadValue());
            break;
        case CPlayStream::STATE_VOLUME:
            NotifyObservers(STATE_VOLUME, ThreadValue());
            break;
        default:
            break;
        }
        return true;
    }
    CRecord& record = *m_pRecord;
    if (record.GetState() != CRecord::STATE_NONE && record.GetNotifyThreadId() == self) {
        switch (record.GetState()) {
        case CRecord::STATE_RECORD_START:
            NotifyObservers(STATE_RECORD_STARTED, ThreadValue());
            break;
        case CRecord::STATE_RECORD_STOP:
            NotifyObservers(STATE_RECORD_STOPPED, ThreadValue());
            break;
        case CRecord::STATE_FILE_FINISHED:
            // Passes nothing on directly: observers hear of the file only if StateFinishFile gets
            // as far as its row.
            StateFinishFile();
            break;
        case CRecord::STATE_DISK_FULL:
            NotifyObservers(STATE_DISK_FULL, ThreadValue());
            break;
        case CRecord::STATE_FILE_REFUSED:
            SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, CFileMgr::ERROR_JOURNAL_UNWRITABLE);
            NotifyObservers(STATE_RECORD_REFUSED, ThreadValue());
            break;
        default:
            break;
        }
        return true;
    }
    return false;
}

void CBasePreview::Update()
{
    UpdateForBase();
}

}  // namespace Zelvio
