// The clips of a play stream: what is played back written into local files,
// starting at a key frame of the recent input, split past a size limit, each
// finished file named by its time span with a cover picture beside it.
#include "CPlayStream.h"

#include "CPlaybackLocal.h"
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
    ZORP_DeleteFile(m_strClipPath.c_str());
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

    if (!m_clipWriter->StartStorage(m_strClipPath)) {
        SetLastErrorCode(m_clipWriter->GetLastErrorCode());
        return false;
    }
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
    // The picture's name waits for the file's times: it is written beside
    // the working file first.
    const std::string workingPicture = m_strClipPath + ".jpg";
    CPlaybackLocal player;
    if (!player.StartCoverPicture(m_strClipPath, workingPicture)) {
        player.StopPlay();
        if (!keepUnfinished)
            DeleteClipFile();
        return FinishResult::NotPlayable;
    }
    const std::string name = ClipNameWithTimes(m_strClipName, player.FileBegTime, player.FileEndTime);
    const std::string workingPath = m_strClipPath;
    const std::string path = ClipNameWithTimes(m_strClipPath, player.FileBegTime, player.FileEndTime);
    const std::string picture = path + ".jpg";
    const bool covered = player.WaitPicture() && ZORP_RenameFile(workingPicture.c_str(), picture.c_str()) == 0;
    player.StopPlay();
    if (!covered)
        ZORP_DeleteFile(workingPicture.c_str());
    if (!covered) {
        WriteLog(ERR, __FILE__, __LINE__, "[ov][CPlayStream::StopClips]snapshot failed, picture: %s",
                 picture.c_str());
        if (!keepUnfinished) {
            DeleteClipFile();
            return FinishResult::NoCover;
        }
    }
    const std::string finalPath = path + ".mp4";
    ZORP_DeleteFile(finalPath.c_str());
    if (ZORP_RenameFile(workingPath.c_str(), finalPath.c_str()) != 0) {
        if (!keepUnfinished) {
            DeleteClipFile();
            ZORP_DeleteFile(picture.c_str());
        }
        return FinishResult::NotMoved;
    }
    m_strLastClipFile = finalPath;
    m_struClip = tagClipFileData();
    m_struClip.ChannelLSH = uint32_t(m_iClipChannel);
    m_struClip.StreamLSH = uint32_t(m_iClipStream);
    m_struClip.FileType = tagClipFileData::FileTypeEnum(1);
    m_struClip.CreateTime = m_tClipCreate;
    CopyCut(m_struClip.FileName, name + ".mp4");
    CopyCut(m_struClip.Picture, covered ? name + ".jpg" : std::string());
    CopyCut(m_struClip.FilePath, finalPath);
    m_struClip.FileStartTime = player.FileBegTime;
    m_struClip.FileStopTime = player.FileEndTime;
    m_struClip.FileSize = m_uiClipSize;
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
    if (!m_clipWriter->StartStorage(m_strClipPath)) {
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
