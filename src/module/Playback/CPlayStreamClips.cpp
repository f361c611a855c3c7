// The clips of a play stream: what is played back written into local files,
// starting at a key frame of the recent input, split past a size limit, each
// finished file named by its time span with a cover picture beside it.
#include "CPlayStream.h"

#include "CPlaybackLocal.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Private/ClipFileNames.h"
#include "Private/StorageStream.h"
#include "Public/CClock.h"
#include "Public/CSingleton.h"
#include "Public/CSizeLimits.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <parsek/Parsek.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Zelvio {

namespace {

constexpr uint32_t kAnalysisChunk = 1048576;

void CopyCut(char (&target)[257], const std::string& text)
{
    const size_t length = std::min<size_t>(text.size(), 256);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

}  // namespace

void CPlayStream::CloseClipAnalysis()
{
    if (m_iClipAnalysis != -1) {
        AnalyzeDataClose(m_iClipAnalysis);
        m_iClipAnalysis = -1;
    }
}

void CPlayStream::EndClip()
{
    // A split still looking for its key frame ends with the clip, so no
    // analysis handle outlives it.
    CloseClipAnalysis();
    m_bClipping = false;
    m_uiClipSize = 0;
}

void CPlayStream::DeleteClipFile()
{
    // The clip's own file only: another at its name stays.
    COwnFileJournal::Instance().Remove(m_strClipPath);
}

bool CPlayStream::StartClipFile()
{
    if (!m_clipWriter->StartStorage(m_strClipPath)) {
        SetLastErrorCode(*m_clipWriter);
        return false;
    }
    // Named in the journal before the clip's first byte reaches it; one it
    // cannot name is not begun, and the journal took the empty file away.
    if (!COwnFileJournal::Instance().Adopt(COwnFileJournal::Kind::Clip, m_strClipPath, m_tClipCreate,
                                           m_clipWriter->Identity(), m_clipWriter->Folder())) {
        SetLastErrorCode(CFileMgr::BeginFailure(
            CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, CStorageStream::ERROR_OPEN_FILE)));
        try {
            m_clipWriter->StopStorage("");
        } catch (const CStorageException&) {
        }
        return false;
    }
    return true;
}

bool CPlayStream::StartClips(const ClipParam& param, long dateHint)
{
    ZORP_Guard guard(m_clipMutex);
    if (m_bLiveMode || !m_bPlaying || !m_clipRing)
        return Refuse();
    if (m_bClipping)
        return true;
    m_iClipChannel = param.ChannelLSH;
    m_iClipStream = param.StreamLSH;
    m_strClipGroup = param.GroupName;
    m_strClipCamera = param.StreamName;

    const int analysis = AnalyzeDataGetSafeHandle();
    if (analysis == -1) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 20);
        return false;
    }
    struct Closer {
        int handle;
        ~Closer() { AnalyzeDataClose(handle); }
    } closer{ analysis };
    if (!AnalyzeDataOpenStreamEx(analysis, m_header))
        WriteLog(ERR, __FILE__, __LINE__, "[ov][CPlayStream::StartClips]failed to AnalyzeDataOpenStreamEx");

    std::string date = dateHint != -1 ? StdTimeToSimpDateStr(dateHint) : std::string();

    // The ring from its oldest byte, in chunks, up to the first key frame.
    std::vector<unsigned char> ring(kClipRingSize);
    std::memcpy(ring.data(), m_clipRing.get() + m_clipEnd, kClipRingSize - m_clipEnd);
    std::memcpy(ring.data() + (kClipRingSize - m_clipEnd), m_clipRing.get(), m_clipEnd);
    const unsigned char* tail = nullptr;
    uint32_t tailLength = 0;
    size_t fed = 0;
    bool keyFound = false;
    while (fed < ring.size() && !keyFound) {
        const uint32_t chunk = uint32_t(std::min<size_t>(kAnalysisChunk, ring.size() - fed));
        AnalyzeDataInputData(analysis, ring.data() + fed, chunk);
        fed += chunk;
        PARSEK_PACKET_INFO packet;
        while (AnalyzeDataGetPacketEx(analysis, &packet) == PARSEK_OK) {
            if (packet.type != PARSEK_PACKET_KEY)
                continue;
            keyFound = true;
            if (date.empty() && packet.year != 0) {
                char text[16];
                std::snprintf(text, sizeof text, "%04u%02u%02u", packet.year, packet.month, packet.day);
                date = text;
            }
            unsigned char* rest = nullptr;
            if (AnalyzeDataGetTail(analysis, &rest, &tailLength))
                tail = rest;
            else
                tailLength = 0;
            break;
        }
    }

    if (date.empty()) {
        const time_t shown = GetOSDTime();
        if (shown < 0)
            return Refuse();
        date = StdTimeToSimpDateStr(long(shown));
    }

    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    const std::string folder = std::string(settings ? settings->GetSystemParamData().VideoFile : "") + date + "/";
    MakeFullPathDir(folder.c_str());
    m_strClipName = SafeNamePart(m_strClipGroup) + "_" + SafeNamePart(m_strClipCamera) + "_"
        + std::to_string(long(clock()));
    m_strClipPath = folder + m_strClipName;
    m_tClipCreate = CClock::Now();

    if (!StartClipFile())
        return false;
    try {
        m_clipWriter->InputData(m_header, sizeof m_header);
        m_uiClipSize = sizeof m_header;
        if (keyFound) {
            if (tail && tailLength) {
                m_clipWriter->InputData(tail, tailLength);
                m_uiClipSize += tailLength;
            }
            if (fed < ring.size()) {
                m_clipWriter->InputData(ring.data() + fed, unsigned(ring.size() - fed));
                m_uiClipSize += uint32_t(ring.size() - fed);
            }
        }
    } catch (const CStorageException&) {
        // Nothing of it is a clip yet.
        try {
            m_clipWriter->StopStorage("");
        } catch (const CStorageException&) {
        }
        DeleteClipFile();
        EndClip();
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 17);
        return false;
    }
    m_bClipping = true;
    return true;
}

CPlayStream::FinishResult CPlayStream::FinishClipFile(bool keepUnfinished)
{
    COwnFileJournal& files = COwnFileJournal::Instance();
    // The picture's name waits for the file's times: it is written beside
    // the working file first, into a file of the client's own; where a file
    // of that name is (the user's), none is made.
    const std::string workingPicture = m_strClipPath + COwnFileJournal::kCoverExtension;
    const bool claimed = files.Begin(COwnFileJournal::Kind::Cover, workingPicture, CClock::Now());
    CPlaybackLocal player;
    const bool opened = claimed ? player.StartCoverPicture(m_strClipPath, workingPicture)
                                : player.StartPlay(m_strClipPath, nullptr);
    if (!opened) {
        player.StopPlay();
        files.Remove(workingPicture);
        if (!keepUnfinished)
            DeleteClipFile();
        return FinishResult::NotPlayable;
    }
    const long first = player.FileBegTime;
    const long last = player.FileEndTime;
    const bool pictured = claimed && player.WaitPicture();
    player.StopPlay();
    const std::string named = ClipNameWithTimes(m_strClipPath, first, last);
    if (!pictured) {
        files.Remove(workingPicture);
        WriteLog(ERR, __FILE__, __LINE__, "[ov][CPlayStream::StopClips]snapshot failed, picture: %s%s", named.c_str(),
                 COwnFileJournal::kCoverExtension);
        if (!keepUnfinished) {
            DeleteClipFile();
            return FinishResult::NoCover;
        }
    }
    // Beside files of those names (the user's) it takes the next free one.
    const std::string stem = files.MoveToFreeName(m_strClipPath, named, ".mp4");
    if (stem.empty()) {
        if (!keepUnfinished) {
            DeleteClipFile();
            files.Remove(workingPicture);
        }
        return FinishResult::NotMoved;
    }
    const std::string finalPath = stem + ".mp4";
    const std::string picture = stem + COwnFileJournal::kCoverExtension;
    const bool covered = pictured && files.Move(workingPicture, picture);
    if (pictured && !covered)
        files.Remove(workingPicture);
    const std::string name = stem.substr(stem.find_last_of('/') + 1);
    m_strLastClipFile = finalPath;
    m_struClip = tagClipFileData();
    m_struClip.ChannelLSH = uint32_t(m_iClipChannel);
    m_struClip.StreamLSH = uint32_t(m_iClipStream);
    m_struClip.FileType = tagClipFileData::FileTypeEnum(1);
    m_struClip.CreateTime = m_tClipCreate;
    CopyCut(m_struClip.FileName, name + ".mp4");
    CopyCut(m_struClip.Picture, covered ? name + COwnFileJournal::kCoverExtension : std::string());
    CopyCut(m_struClip.FilePath, finalPath);
    m_struClip.FileStartTime = first;
    m_struClip.FileStopTime = last;
    m_struClip.FileSize = m_uiClipSize;
    // Its observer registers it, and the journal lets go of both with their
    // row.
    NotifyObservers(STATE_CLIP_DONE);
    return covered ? FinishResult::Done : FinishResult::NoCover;
}

void CPlayStream::FailClipWrite()
{
    // What was written stays: finished as far as it can be, else kept under
    // its working name.
    try {
        m_clipWriter->StopStorage("");
    } catch (const CStorageException&) {
    }
    FinishClipFile(true);
    EndClip();
    NotifyObservers(STATE_CLIP_FAILED);
}

void CPlayStream::ClipWrite(const unsigned char* data, unsigned int length)
{
    try {
        m_clipWriter->InputData(data, length);
    } catch (const CStorageException&) {
        FailClipWrite();
        throw;
    }
    m_uiClipSize += length;
}

void CPlayStream::ClipsStream(const unsigned char* data, unsigned int length)
{
    ZORP_Guard guard(m_clipMutex);
    if (!m_bClipping || !data || length == 0)
        return;
    if (m_uiClipSize + length <= CSizeLimits::Bytes(CSizeLimits::CLIP_FILE_SPLIT)) {
        ClipWrite(data, length);
        return;
    }

    // Past the limit: the file ends before the next key frame.
    if (m_iClipAnalysis == -1) {
        m_iClipAnalysis = AnalyzeDataGetSafeHandle();
        if (m_iClipAnalysis == -1) {
            try {
                m_clipWriter->StopStorage("");
            } catch (const CStorageException&) {
            }
            EndClip();
            NotifyObservers(STATE_CLIP_FAILED);
            DeleteClipFile();
            return;
        }
    }
    AnalyzeDataOpenStreamEx(m_iClipAnalysis, m_header);
    AnalyzeDataInputData(m_iClipAnalysis, data, length);
    unsigned char* rest = nullptr;
    uint32_t restLength = 0;
    bool keyFound = false;
    PARSEK_PACKET_INFO packet;
    while (AnalyzeDataGetPacketEx(m_iClipAnalysis, &packet) == PARSEK_OK) {
        if (packet.type == PARSEK_PACKET_KEY && AnalyzeDataGetTail(m_iClipAnalysis, &rest, &restLength)) {
            keyFound = restLength <= length;
            break;
        }
    }
    const unsigned int before = keyFound ? length - restLength : length;
    if (before)
        ClipWrite(data, before);
    if (!keyFound)
        return;

    bool finished = true;
    try {
        m_clipWriter->StopStorage("");
        finished = FinishClipFile(false) == FinishResult::Done;
    } catch (const CStorageException&) {
        finished = false;
    }
    // The next file starts at the working name the finished one had.
    if (!StartClipFile()) {
        EndClip();
        NotifyObservers(STATE_CLIP_FAILED);
        return;
    }
    m_uiClipSize = 0;
    ClipWrite(m_header, sizeof m_header);
    ClipWrite(data + before, restLength);
    CloseClipAnalysis();
    if (!finished)
        throw CStorageException();
}

void CPlayStream::StopClips()
{
    ZORP_Guard guard(m_clipMutex);
    if (m_bLiveMode || !m_bClipping)
        return;
    try {
        m_clipWriter->StopStorage("");
    } catch (const CStorageException&) {
        EndClip();
        NotifyObservers(STATE_CLIP_FAILED);
        DeleteClipFile();
        return;
    }
    const FinishResult result = FinishClipFile(false);
    if (result == FinishResult::NoCover || result == FinishResult::NotMoved)
        NotifyObservers(STATE_CLIP_FAILED);
    EndClip();
}

}  // namespace Zelvio
