#include "CStreamDownloader.h"

#include "CNVRContinuousFile.h"
#include "CPlaybackLocal.h"
#include "Private/FileFrameTimes.h"
#include "Private/CallbackOwners.h"
#include "Private/ClipFileNames.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Public/CClock.h"
#include "Public/CSingleton.h"
#include "Public/CTimeLimits.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

namespace Zelvio {

namespace {

uint64_t FileSizeOf(const std::string& path)
{
    ZORP_FILE file = ZORP_OpenFile(path.c_str(), ZORP_FILE_READ, ZORP_FILE_ATTR_NORMAL);
    if (file == ZORP_INVALID_FILE)
        return 0;
    ZORP_FILE_STAT stat{};
    const uint64_t size = ZORP_FileStat(file, &stat) == 0 ? uint64_t(stat.size) : 0;
    ZORP_CloseFile(file);
    return size;
}

const CSystemCfg* Settings()
{
    return CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
}

bool RecorderFirst()
{
    const CSystemCfg* settings = Settings();
    return settings && settings->GetSystemParamData().PlaybackPriority == tagSystemParamData::PriorityOn;
}

}  // namespace

// ------------------------------------------------------ CStreamDownloaderParam

int CStreamDownloaderParam::GetUserID(CPlaybackFile::Type type) const
{
    auto found = UserIDs.find(type == CPlaybackFile::NVRContinuous ? CPlaybackFile::NVRContinuous
                                                                     : CPlaybackFile::DVRContinuous);
    return found == UserIDs.end() ? -1 : found->second;
}

int CStreamDownloaderParam::GetChannelNo(CPlaybackFile::Type type) const
{
    auto found = ChannelNos.find(type == CPlaybackFile::NVRContinuous ? CPlaybackFile::NVRContinuous
                                                                        : CPlaybackFile::DVRContinuous);
    return found == ChannelNos.end() ? -1 : int(found->second);
}

// ----------------------------------------------------------- CStreamDownloader

CStreamDownloader::CStreamDownloader()
{
    m_uUser = CallbackOwners<CStreamDownloader>::Add(this);
    m_stream.SetCallBack(DownloadStream, m_uUser);
    m_storage.SetWriteBuffer(kWriteBuffer);
}

CStreamDownloader::~CStreamDownloader()
{
    StopDownload(true);
    m_bEnabled = false;
    DestroySemaphore();
    m_stream.Stop();
    CallbackOwners<CStreamDownloader>::Remove(m_uUser);
}

bool CStreamDownloader::SetParams(CStreamDownloaderParam* param)
{
    ZORP_Guard lock(m_downloaderMutex);
    if (m_iCurrentIndex != -1 || !param) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 0);
        return false;
    }
    m_param.reset(param);
    m_bEnabled = true;
    return true;
}

void CStreamDownloader::ClearList()
{
    m_files.clear();
    m_resumeIndexes.clear();
    m_resumeClipLSHs.clear();
}

void CStreamDownloader::DestroySemaphore()
{
    ZORP_Guard lock(m_semMutex);
    if (m_firstData) {
        ZORP_SemDestroy(m_firstData);
        m_firstData = nullptr;
    }
}

bool CStreamDownloader::WaitForFirstData()
{
    ZORP_SEM sem = nullptr;
    {
        ZORP_Guard lock(m_semMutex);
        sem = m_firstData;
    }
    const bool came = sem && ZORP_SemTimedWait(sem, CTimeLimits::Milliseconds(CTimeLimits::PLAYBACK_HEADER_WAIT)) == 0;
    DestroySemaphore();
    if (came)
        return true;
    ZORP_Guard lock(m_downloaderMutex);
    AbortWithoutNotice();
    ZLOG(ERR, "[ov][CStreamDownloader::Download]get stream timeout, max resonse time: %d.",
         int(CTimeLimits::Milliseconds(CTimeLimits::PLAYBACK_HEADER_WAIT)));
    SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_GET_STREAM);
    return false;
}

bool CStreamDownloader::Download(const std::vector<CPlaybackFile*>& files,
                                 const std::vector<unsigned long>& resumeIndexes,
                                 const std::vector<unsigned int>& resumeClipLSHs)
{
    StopDownload(false);
    {
        ZORP_Guard lock(m_downloaderMutex);
        if (!m_bEnabled || files.empty() || resumeIndexes.size() != resumeClipLSHs.size())
            return false;
        m_files = files;
        m_resumeIndexes = resumeIndexes;
        m_resumeClipLSHs = resumeClipLSHs;
        m_iLastIndex = -1;
        m_iCurrentIndex = 0;
        m_uDownloaded = 0;
        m_uTotal = 0;
        m_bAllDone = false;
        for (const CPlaybackFile* file : m_files)
            m_uTotal += file->FileSize;
        {
            ZORP_Guard semLock(m_semMutex);
            m_firstData = ZORP_SemCreate(0);
        }
        if (!m_firstData) {
            m_iCurrentIndex = -1;
            ClearList();
            return false;
        }
        m_curFile = std::shared_ptr<CPlaybackFile>(m_files[0], [](CPlaybackFile*) {});
        if (!StartDownloadFile()) {
            DestroySemaphore();
            ClearList();
            m_iCurrentIndex = -1;
            return false;
        }
    }
    if (!WaitForFirstData())
        return false;
    m_bTimeMode = false;
    // Raised before the worker can finish the file, so they come first.
    NotifyObservers(StateFileStart);
    NotifyObservers(StateDownloadStart);
    BeginThread();
    return true;
}

bool CStreamDownloader::DownloadByTime(const std::vector<CPlaybackFile*>& files, long begin, long end)
{
    StopDownload(false);
    {
        ZORP_Guard lock(m_downloaderMutex);
        if (!m_bEnabled || files.empty() || begin < 0 || begin > end) {
            SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 0);
            return false;
        }
        m_bRecorderFirst = RecorderFirst();
        m_files = files;
        m_resumeIndexes.clear();
        m_resumeClipLSHs.clear();
        m_tSpanBegin = begin;
        m_tSpanEnd = end;
        m_iLastIndex = -1;
        m_iCurrentIndex = 0;
        m_uDownloaded = 0;
        m_uTotal = 0;
        m_bAllDone = false;
        for (const CPlaybackFile* file : m_files) {
            if (file->EndTime <= begin)
                continue;
            if (file->BegTime >= end)
                break;
            if (file->BegTime >= begin && file->EndTime <= end) {
                m_uTotal += file->FileSize;
                continue;
            }
            // The share of the whole file that lies in the span, as the
            // dialog's size estimate counts it: a span that starts late in a
            // file is not counted as the file's whole tail.
            const long lo = std::max(file->BegTime, begin);
            const double share
                = double(std::min(file->EndTime, end) - lo + 1) / double(file->EndTime - file->BegTime + 1);
            m_uTotal += uint64_t(double(file->FileSize) * share + 0.5);
        }
        if (!FindIndexByTime(begin)) {
            m_iCurrentIndex = -1;
            ClearList();
            return false;
        }
        {
            ZORP_Guard semLock(m_semMutex);
            m_firstData = ZORP_SemCreate(0);
        }
        if (!m_firstData || !StartDownloadFile()) {
            DestroySemaphore();
            ClearList();
            m_iCurrentIndex = -1;
            return false;
        }
    }
    if (!WaitForFirstData())
        return false;
    m_bTimeMode = true;
    NotifyObservers(StateDownloadStart);
    BeginThread();
    return true;
}

bool CStreamDownloader::FindIndexByTime(long time)
{
    std::vector<size_t> collected;
    size_t at = 0;
    for (; at < m_files.size(); ++at) {
        const CPlaybackFile* file = m_files[at];
        if (file->BegTime > time)
            break;
        if (file->EndTime <= time)
            continue;
        collected.push_back(at);
    }
    if (collected.empty() && at < m_files.size()) {
        const long first = m_files[at]->BegTime;
        for (size_t next = at; next < m_files.size() && m_files[next]->BegTime == first; ++next)
            collected.push_back(next);
    }
    if (collected.empty())
        return false;
    size_t chosen = collected.back();
    for (size_t index : collected) {
        const bool recorder = m_files[index]->GetFileType() == CPlaybackFile::NVRContinuous;
        if (recorder == m_bRecorderFirst) {
            chosen = index;
            break;
        }
    }
    m_iCurrentIndex = int(chosen);
    CPlaybackFile* file = m_files[chosen];
    if (m_tSpanEnd <= file->BegTime)
        return false;
    const bool endsInside = m_tSpanEnd < file->EndTime;
    if (file->BegTime < time)
        m_curFile.reset(file->Duplicate(time, endsInside ? m_tSpanEnd : file->EndTime));
    else if (endsInside)
        // From the file's own begin: a time in the gap before it is no part
        // of the recording, and its row must not say it is.
        m_curFile.reset(file->Duplicate(file->BegTime, m_tSpanEnd));
    else
        m_curFile = std::shared_ptr<CPlaybackFile>(file, [](CPlaybackFile*) {});
    return true;
}

bool CStreamDownloader::StartDownloadFile()
{
    const CPlaybackFile::Type type = m_curFile->GetFileType();
    const int userID = m_param->GetUserID(type);
    if (userID == -1) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN,
                         type == CPlaybackFile::DVRContinuous ? ERROR_DVR_OFFLINE : ERROR_NVR_OFFLINE);
        return false;
    }
    const int channel = m_param->GetChannelNo(type);
    const auto* recorderFile = dynamic_cast<const CNVRContinuousFile*>(m_curFile.get());
    const bool fromPCRecorder = recorderFile && recorderFile->IsPCRecorderFile;

    m_bWriteFailed = false;
    m_iResumeClipLSH = -1;
    const auto resume = std::find(m_resumeIndexes.begin(), m_resumeIndexes.end(), static_cast<unsigned long>(m_iCurrentIndex));
    if (resume != m_resumeIndexes.end()) {
        m_iResumeClipLSH = int(m_resumeClipLSHs[size_t(resume - m_resumeIndexes.begin())]);
        tagClipFileData clip;
        if (CSingleton<CFileMgr>::Instance()->FindClipFileByLSH(clip, unsigned(m_iResumeClipLSH))) {
            m_strCurPath = clip.FilePath;
            const size_t slash = m_strCurPath.find_last_of("/\\");
            m_strCurFileName = slash == std::string::npos ? m_strCurPath : m_strCurPath.substr(slash + 1);
            CPlaybackLocal local;
            if (local.StartPlay(m_strCurPath, nullptr)) {
                // Only the rest of the recording is asked for.
                m_curFile.reset(m_curFile->Duplicate(local.FileEndTime, -1));
                local.StopPlay();
                m_uDownloaded += FileSizeOf(m_strCurPath);
            }
        } else {
            m_iResumeClipLSH = -1;
        }
    }
    if (m_iResumeClipLSH == -1) {
        const CSystemCfg* settings = Settings();
        const std::string folder = std::string(settings ? settings->GetSystemParamData().VideoFile : "")
            + StdTimeToSimpStr(m_curFile->BegTime).substr(0, 8) + "/";
        m_strCurFileName = SafeNamePart(m_param->GroupName) + "_" + SafeNamePart(m_param->StreamName) + "_"
            + std::to_string((unsigned long)clock());
        m_strCurPath = folder + m_strCurFileName;
        // The clip row keeps the finished path whole, or the client loses the
        // file: one that would not fit is not started.
        if (!CFileMgr::ClipPathFits(ClipNameWithTimes(m_strCurPath, 0, 0) + ".mp4")) {
            ZLOG(ERR, "[ov][CStreamDownloader::StartDownloadFile]Path too long for the clip record: %s",
                 m_strCurPath.c_str());
            SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, CStorageStream::ERROR_OPEN_FILE);
            return false;
        }
        MakeFullPathDir(folder.c_str());
        m_tCreate = CClock::Now();
    }

    m_bFeedCover = false;
    m_cover.reset();
    m_coverChunk.clear();
    m_uStreamBytes = 0;
    m_uWakeAtBytes = kNoWake;
    if (!m_storage.StartStorage(m_strCurPath, m_iResumeClipLSH != -1)) {
        SetLastErrorCode(m_storage.GetLastErrorCode());
        return false;
    }
    COwnFileJournal& files = COwnFileJournal::Instance();
    // Named in the journal before the stream's first byte reaches it; a file
    // it cannot name is not downloaded (the journal took it away again).
    if (m_storage.CreatedFile()
        && !files.Adopt(COwnFileJournal::Kind::Download, m_strCurPath,
                        m_iResumeClipLSH == -1 ? m_tCreate : CClock::Now(), m_storage.Identity(), m_storage.Folder())) {
        SetLastErrorCode(CFileMgr::BeginFailure(
            CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, CStorageStream::ERROR_OPEN_FILE)));
        try {
            m_storage.StopStorage("");
        } catch (const CStorageException&) {
        }
        return false;
    }
    // Made before the stream starts, so the data callback finds it there; its
    // picture goes into a file of the client's own, or none is made from the
    // stream.
    if (m_iResumeClipLSH == -1 && files.Begin(COwnFileJournal::Kind::Cover, WorkingPicture(), m_tCreate))
        m_cover = std::make_unique<CPlaybackLocal>();
    bool started;
    if (fromPCRecorder) {
        NVRParamEx recorder;
        if (const auto* ex = dynamic_cast<const CStreamDownloaderParamEx*>(m_param.get())) {
            recorder.iPort = ex->DevicePort;
            recorder.strDevAddr = ex->DeviceAddress;
            recorder.strSerialNo = ex->DeviceSerialNo;
        }
        started = m_stream.StartByTime(m_curFile, userID, unsigned(m_param->GetChannelNo(CPlaybackFile::DVRContinuous)),
                                       recorder);
    } else {
        started = m_stream.StartByTime(m_curFile, userID, unsigned(channel));
    }
    if (!started) {
        SetLastErrorCode(m_stream);
        try {
            m_storage.StopStorage("");
        } catch (const CStorageException&) {
        }
        m_bFeedCover = false;
        m_cover.reset();
        ForgetFile();
        return false;
    }
    m_fileStarted = std::chrono::steady_clock::now();
    return true;
}

std::string CStreamDownloader::WorkingPicture() const
{
    return m_strCurPath + COwnFileJournal::kCoverExtension;
}

void CStreamDownloader::ForgetFile()
{
    COwnFileJournal& files = COwnFileJournal::Instance();
    if (m_iResumeClipLSH == -1) {
        // Only what this download began: a file of that name that is not
        // the one it made stays.
        files.Remove(m_strCurPath);
        files.Remove(WorkingPicture());
    } else {
        // A resumed file keeps its row and what it holds.
        files.End(m_strCurPath);
    }
}

void CStreamDownloader::DownloadStream(int, unsigned int type, unsigned char* data, unsigned int length,
                                       unsigned int user)
{
    auto* self = CallbackOwners<CStreamDownloader>::Find(user);
    if (!self)
        return;
    if (type == CORLINK_DATA_HEADER)
        self->InputData(data, length, true);
    else if (type == CORLINK_DATA_STREAM)
        self->InputData(data, length, false);
}

void CStreamDownloader::InputData(const unsigned char* data, unsigned int length, bool header)
{
    // Nothing goes in after a failed write: the file keeps whole packets.
    if (!m_bWriteFailed.load()) {
        try {
            m_uDownloaded += m_storage.InputData(data, length);
        } catch (const CStorageException&) {
            m_bWriteFailed = true;
        }
    }
    const uint64_t streamBytes = m_uStreamBytes.fetch_add(length, std::memory_order_relaxed) + length;
    if (header) {
        if (m_cover) {
            m_coverChunk.clear();
            m_bFeedCover = m_cover->StartStreamCover(data, length, WorkingPicture());
        }
        ZORP_Guard lock(m_semMutex);
        if (m_firstData)
            ZORP_SemPost(m_firstData);
    } else if (m_bFeedCover.load(std::memory_order_relaxed)) {
        FeedCover(data, length, false);
    }
    // The worker sleeps until the stream is half-way to its end, and near
    // the end until the next block, so the file is finished when the stream
    // is, not a pass later.
    if (streamBytes >= m_uWakeAtBytes.load(std::memory_order_relaxed) && m_uWakeAtBytes.exchange(kNoWake) != kNoWake)
        WakePass();
}

void CStreamDownloader::FeedCover(const unsigned char* data, unsigned int length, bool last)
{
    m_coverChunk.insert(m_coverChunk.end(), data, data + length);
    if (m_coverChunk.empty() || (m_coverChunk.size() < kCoverChunk && !last))
        return;
    if (!m_cover->InputCoverData(m_coverChunk.data(), uint32_t(m_coverChunk.size()))) {
        // Made, or the player holds enough without a frame: the file's own
        // first frame is taken at its end instead.
        m_bFeedCover = false;
    }
    m_coverChunk.clear();
}

bool CStreamDownloader::StopDownloadFile(FileEnd end)
{
    m_stream.Stop();
    try {
        m_storage.StopStorage("");
    } catch (const CStorageException&) {
        // The last gathered blocks did not reach the file.
        m_bWriteFailed = true;
    }
    const bool cut = end == FileEnd::Cut || m_bWriteFailed.load();

    if (m_iResumeClipLSH != -1) {
        m_strFinalPath = m_strCurPath;
        tagClipFileData clip;
        if (!CClipFileDataProcess::SelectByLSH(clip, unsigned(m_iResumeClipLSH)))
            return false;
        clip.FileSize = FileSizeOf(m_strCurPath);
        CPlaybackLocal local;
        if (local.StartPlay(m_strCurPath, nullptr)) {
            clip.FileStopTime = cut ? local.FileEndTime : m_curFile->GetStreamEndTime();
            local.StopPlay();
        }
        CClipFileDataProcess::Update(clip);
        CClipFileDataProcess::SelectByLSH(m_lastClip, unsigned(m_iResumeClipLSH));
        COwnFileJournal::Instance().End(m_strCurPath);
        return true;
    }

    // What the stream gave after the last whole chunk may hold its first
    // frame: a short recording comes in less than one.
    if (m_bFeedCover.load())
        FeedCover(nullptr, 0, true);
    // The cover picture was made from the stream's first key frame as it
    // came, and its name waits for the file's times, so it is written beside
    // the working file first; the times come from the file's head and tail.
    m_bFeedCover = false;
    m_coverChunk.clear();
    const std::unique_ptr<CPlaybackLocal> cover = std::move(m_cover);
    COwnFileJournal& files = COwnFileJournal::Instance();
    const std::string workingPicture = WorkingPicture();
    FileFrameTimes times;
    // A file without a single frame (only its header came) is no recording.
    if (!ReadFileFrameTimes(m_strCurPath, times) || !times.frames) {
        ZLOG(ERR, "[ov][CStreamDownloader::StopDownloadFile]Failed to open the downloaded file: %s",
             m_strCurPath.c_str());
        if (cover)
            cover->StopPlay();
        ForgetFile();
        return false;
    }
    // Frames that carry no time (a device whose clock was never set) are
    // named and registered after what was asked for.
    const long firstFrame = times.first >= 0 ? times.first : m_curFile->GetStreamBegTime();
    const long lastFrame = times.last >= 0 ? times.last : m_curFile->GetStreamEndTime();
    // Beside a file of that name (the user's, say) it takes the next free one.
    const std::string stem
        = files.MoveToFreeName(m_strCurPath, ClipNameWithTimes(m_strCurPath, firstFrame, lastFrame), ".mp4");
    if (stem.empty()) {
        ZLOG(ERR, "[ov][CStreamDownloader::StopDownloadFile]Failed to name the downloaded file: %s",
             m_strCurPath.c_str());
        if (cover)
            cover->StopPlay();
        ForgetFile();
        return false;
    }
    const std::string finalPath = stem + ".mp4";
    const std::string picture = stem + COwnFileJournal::kCoverExtension;
    const std::string name = stem.substr(stem.find_last_of('/') + 1);
    m_strFinalPath = finalPath;
    // A cut file's row says what it holds, not what was asked for.
    const long begin = cut ? firstFrame : m_curFile->GetStreamBegTime();
    const long stop = cut ? lastFrame : m_curFile->GetStreamEndTime();
    m_lastClip = CSingleton<CFileMgr>::Instance()->AddClipFile(
        unsigned(m_param->ChannelLSH), unsigned(m_param->StreamLSH), tagClipFileData::DownloadRecord, long(m_tCreate),
        name + ".mp4", name + COwnFileJournal::kCoverExtension, finalPath, begin, stop, FileSizeOf(finalPath));
    // Without its row it stays the next start's to register.
    const bool registered = m_lastClip.LSH != uint32_t(-1);
    bool covered = cover && cover->WaitPicture();
    if (cover)
        cover->StopPlay();
    covered = covered && files.Move(workingPicture, picture);
    if (!covered) {
        files.Remove(workingPicture);
        // No picture came with the stream: the file's first frame as a
        // player shows it.
        if (files.Begin(COwnFileJournal::Kind::Cover, picture, CClock::Now())) {
            CPlaybackLocal local;
            covered = local.StartCoverPicture(finalPath, picture) && local.WaitPicture();
            local.StopPlay();
            if (!covered)
                files.Remove(picture);
        }
    }
    if (registered)
        files.End(picture);
    if (!covered) {
        ZLOG(ERR, "[ov][CStreamDownloader::StopDownloadFile]Failed to take the cover picture: %s", picture.c_str());
        // The row names no picture that is not there.
        if (registered) {
            m_lastClip.Picture[0] = '\0';
            CClipFileDataProcess::Update(m_lastClip);
        }
    }
    return true;
}

void CStreamDownloader::AbortWithoutNotice()
{
    m_stream.Stop();
    try {
        m_storage.StopStorage("");
    } catch (const CStorageException&) {
    }
    m_bFeedCover = false;
    m_cover.reset();
    ForgetFile();
    m_iLastIndex = m_iCurrentIndex;
    m_iCurrentIndex = -1;
    ClearList();
}

void CStreamDownloader::EndOnFailure(const char* why)
{
    const bool saved = StopDownloadFile(FileEnd::Cut);
    if (saved)
        m_iLastIndex = m_iCurrentIndex;
    m_iCurrentIndex = -1;
    ClearList();
    const int lsh = saved ? int(m_lastClip.LSH) : -1;
    m_downloaderMutex.Unlock();
    ZLOG(ERR, "[ov][CStreamDownloader::Run] StatePlayException after %s. StreamHandle = [%d]", why,
         m_stream.GetStreamHandle());
    NotifyObservers(StateDownloadException, lsh);
    m_downloaderMutex.Lock();
}

bool CStreamDownloader::Run()
{
    m_downloaderMutex.Lock();
    if (m_iCurrentIndex == -1) {
        m_downloaderMutex.Unlock();
        return false;
    }
    if (m_bWriteFailed.load()) {
        EndOnFailure("a failed write");
        m_downloaderMutex.Unlock();
        return false;
    }
    const int position = m_stream.GetStreamPos();
    if (position == 100) {
        const bool goOn = m_bTimeMode ? DownloadByTimeInThread() : DownloadInThread();
        m_downloaderMutex.Unlock();
        return goOn;
    }
    if (position == 200) {
        EndOnFailure("m_stream.GetStreamPos() == 200");
        m_downloaderMutex.Unlock();
        return false;
    }
    if (!ArmWake(position)) {
        m_downloaderMutex.Unlock();
        return true;
    }
    const unsigned pass = PassLength(position);
    m_downloaderMutex.Unlock();
    return !WaitForStop(pass);
}

bool CStreamDownloader::ArmWake(int position)
{
    if (position >= kWakeFromPosition) {
        m_uWakeAtBytes = 0;
        // A block that came before the mark was set woke nobody.
        if (m_stream.GetStreamPos() != position) {
            m_uWakeAtBytes = kNoWake;
            return false;
        }
        return true;
    }
    if (position <= 0)
        return true;
    // The position is the share of frames delivered, rounded down, so the
    // stream holds at least bytes * 100 / (position + 1): half of what is
    // left by that count is never beyond its end.
    const uint64_t bytes = m_uStreamBytes.load();
    const uint64_t left = bytes * uint64_t(100 - (position + 1)) / uint64_t(position + 1);
    const uint64_t mark = bytes + std::max<uint64_t>(left / 2, 1);
    m_uWakeAtBytes = mark;
    // Reached before the mark was set: nobody would wake at it.
    if (m_uStreamBytes.load() >= mark) {
        m_uWakeAtBytes = kNoWake;
        return false;
    }
    return true;
}

unsigned CStreamDownloader::PassLength(int position) const
{
    // A stream that comes faster than the worker's pass would end between
    // two passes and then wait for the next one. So a fresh stream is looked
    // at again after as long as it has run so far, and sooner when its pace
    // says it ends before that; a stream at the device's pace soon gets the
    // full pass.
    const unsigned pass = std::max(CTimeLimits::Milliseconds(CTimeLimits::PLAYBACK_PASS), 1u);
    const double elapsed
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_fileStarted).count();
    double wait = elapsed;
    if (position > 0 && position < 100)
        wait = std::min(wait, elapsed * double(100 - position) / double(position));
    return unsigned(std::clamp(std::ceil(wait), 1.0, double(pass)));
}

bool CStreamDownloader::DownloadInThread()
{
    const bool saved = StopDownloadFile(FileEnd::Complete);
    const bool wasCut = m_bWriteFailed.load();
    if (saved) {
        m_iLastIndex = m_iCurrentIndex;
        CUnlockedScope<ZORP_Mutex> unlocked(m_downloaderMutex);
        NotifyObservers(StateFileDone);
    }
    if (wasCut) {
        // The stream came to its end, but not all of it reached the file.
        m_iCurrentIndex = -1;
        ClearList();
        const int lsh = saved ? int(m_lastClip.LSH) : -1;
        CUnlockedScope<ZORP_Mutex> unlocked(m_downloaderMutex);
        NotifyObservers(StateDownloadException, lsh);
        return false;
    }
    if (size_t(m_iCurrentIndex + 1) < m_files.size()) {
        ++m_iCurrentIndex;
        m_curFile = std::shared_ptr<CPlaybackFile>(m_files[size_t(m_iCurrentIndex)], [](CPlaybackFile*) {});
        if (StartDownloadFile()) {
            CUnlockedScope<ZORP_Mutex> unlocked(m_downloaderMutex);
            NotifyObservers(StateFileStart);
            return true;
        }
        m_iCurrentIndex = -1;
        ClearList();
        ZLOG(ERR, "[ov][CStreamDownloader::DownloadInThread] StatePlayException after failed to StartDownloadFile");
        CUnlockedScope<ZORP_Mutex> unlocked(m_downloaderMutex);
        NotifyObservers(StateDownloadException, -1);
        return false;
    }
    m_iCurrentIndex = -1;
    ClearList();
    if (saved) {
        m_uDownloaded = m_uTotal.load();
        m_bAllDone = true;
        CUnlockedScope<ZORP_Mutex> unlocked(m_downloaderMutex);
        NotifyObservers(StateDownloadEnd);
    } else {
        ZLOG(ERR, "[ov][CStreamDownloader::DownloadInThread] StatePlayException after failed to StopDownloadFile");
        CUnlockedScope<ZORP_Mutex> unlocked(m_downloaderMutex);
        NotifyObservers(StateDownloadException, -1);
    }
    return false;
}

bool CStreamDownloader::DownloadByTimeInThread()
{
    const bool saved = StopDownloadFile(FileEnd::Complete);
    const bool wasCut = m_bWriteFailed.load();
    if (saved) {
        m_iLastIndex = m_iCurrentIndex;
        CUnlockedScope<ZORP_Mutex> unlocked(m_downloaderMutex);
        NotifyObservers(StateFileDone);
    }
    if (wasCut) {
        m_iCurrentIndex = -1;
        ClearList();
        const int lsh = saved ? int(m_lastClip.LSH) : -1;
        CUnlockedScope<ZORP_Mutex> unlocked(m_downloaderMutex);
        NotifyObservers(StateDownloadException, lsh);
        return false;
    }
    const long t = m_curFile->EndTime;
    if (t < m_tSpanEnd && FindIndexByTime(t)) {
        if (StartDownloadFile())
            return true;
        m_iCurrentIndex = -1;
        ClearList();
        ZLOG(ERR,
             "[ov][CStreamDownloader::DownloadByTimeInThread] StatePlayException after failed to StartDownloadFile");
        CUnlockedScope<ZORP_Mutex> unlocked(m_downloaderMutex);
        NotifyObservers(StateDownloadException, -1);
        return false;
    }
    m_iCurrentIndex = -1;
    ClearList();
    m_uDownloaded = m_uTotal.load();
    m_bAllDone = true;
    CUnlockedScope<ZORP_Mutex> unlocked(m_downloaderMutex);
    NotifyObservers(StateDownloadEnd);
    return false;
}

void CStreamDownloader::StopDownload(bool exception)
{
    EndThread();
    int lsh = -1;
    {
        ZORP_Guard lock(m_downloaderMutex);
        if (m_iCurrentIndex == -1 || !m_curFile)
            return;
        const bool saved = StopDownloadFile(FileEnd::Cut);
        m_iLastIndex = m_iCurrentIndex;
        m_iCurrentIndex = -1;
        ClearList();
        lsh = saved ? int(m_lastClip.LSH) : -1;
    }
    if (!exception) {
        NotifyObservers(StateDownloadStop);
        return;
    }
    ZLOG(ERR, "[ov][CStreamDownloader::StopDownload] StatePlayException after bException = true");
    NotifyObservers(StateDownloadException, lsh);
}

bool CStreamDownloader::SetDownloadSpeed(unsigned int speed)
{
    ZORP_Guard lock(m_downloaderMutex);
    return m_stream.SetStreamSpeed(speed);
}

void CStreamDownloader::Disable()
{
    StopDownload(true);
    ZORP_Guard lock(m_downloaderMutex);
    m_bEnabled = false;
}

bool CStreamDownloader::InitInstance()
{
    ZLOG(INF, "[ov][CStreamDownloader::InitInstance]The download thread starts.");
    return true;
}

void CStreamDownloader::ExitInstance()
{
    ZLOG(INF, "[ov][CStreamDownloader::ExitInstance]The download thread ends.");
}

int CStreamDownloader::GetCurrentIndex() const
{
    ZORP_Guard lock(m_downloaderMutex);
    return m_iCurrentIndex;
}

int CStreamDownloader::GetLastIndex() const
{
    ZORP_Guard lock(m_downloaderMutex);
    return m_iLastIndex;
}

tagClipFileData CStreamDownloader::GetLastClipFile() const
{
    ZORP_Guard lock(m_downloaderMutex);
    return m_lastClip;
}

std::string CStreamDownloader::GetFinalPath() const
{
    ZORP_Guard lock(m_downloaderMutex);
    return m_strFinalPath;
}

int CStreamDownloader::GetTotalDownloadPos() const
{
    // No lock: the worker holds it while it saves a file.
    const uint64_t downloaded = m_uDownloaded.load();
    const uint64_t total = m_uTotal.load();
    if (m_bAllDone && downloaded != 0)
        return 100;
    if (total == 0)
        return 0;
    // More bytes than estimated still show 99 until the last file is done.
    const double percent = double(downloaded) * 100.0 / double(total) + 0.5;
    return percent >= 100.0 ? 99 : int(percent);
}

int CStreamDownloader::GetCurDownloadPos() const
{
    ZORP_Guard lock(m_downloaderMutex);
    if (m_iCurrentIndex == -1 || size_t(m_iCurrentIndex) >= m_files.size())
        return 100;
    const CPlaybackFile* file = m_files.at(size_t(m_iCurrentIndex));
    if (file->FileSize == 0)
        return 0;
    return int(uint64_t(m_storage.GetWrittenSize()) * 100 / file->FileSize);
}

void CStreamDownloader::SetIndexes(int current, int last)
{
    ZORP_Guard lock(m_downloaderMutex);
    m_iCurrentIndex = current;
    m_iLastIndex = last;
}

void CStreamDownloader::SetLastClipFile(const tagClipFileData& clip)
{
    ZORP_Guard lock(m_downloaderMutex);
    m_lastClip = clip;
}

void CStreamDownloader::SetProgress(uint64_t downloaded, uint64_t total)
{
    ZORP_Guard lock(m_downloaderMutex);
    m_uDownloaded = downloaded;
    m_uTotal = total;
    m_bAllDone = total != 0 && downloaded >= total;
}

}  // namespace Zelvio
