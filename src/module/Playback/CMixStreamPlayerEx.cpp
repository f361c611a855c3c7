#include "CMixStreamPlayerEx.h"

#include "CNVRContinuousFile.h"
#include "Private/CallbackOwners.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Public/CSingleton.h"
#include "Public/CTimeLimits.h"
#include "Public/TimeString.h"

namespace Zelvio {

bool CMixStreamPlayerEx::SetPlaybackFiles(const std::vector<CPlaybackFile*>& deviceFiles,
                                          const std::vector<CPlaybackFile*>& recorderFiles)
{
    ZORP_Guard lock(m_playerMutex);
    if (IsPlayback()) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_NEED_STOP);
        return false;
    }
    m_files = deviceFiles;
    m_recorderFiles = recorderFiles;
    return true;
}

bool CMixStreamPlayerEx::IsPlayback() const
{
    return m_iCurIndex != -1 || m_iRecorderIndex != -1;
}

bool CMixStreamPlayerEx::StartPlayback(long time)
{
    if (!m_bEnabled) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_NOT_ENABLED);
        return false;
    }
    if (time < 0) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_INVALID_PARAM);
        return false;
    }
    StopPlayback(false);
    ZORP_Guard lock(m_playerMutex);
    ReadBFrameLevel();
    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    m_bRecorderFirst = settings && settings->GetSystemParamData().PlaybackPriority == tagSystemParamData::PriorityOn;
    m_iCurIndex = 0;
    m_iRecorderIndex = 0;
    if (!LocateFileAndPlay(time)) {
        StopSequence();
        return false;
    }
    BeginThread();
    NotifyUnlocked(StatePlayStart);
    return true;
}

void CMixStreamPlayerEx::ClearIndexes()
{
    m_iCurIndex = -1;
    m_iRecorderIndex = -1;
}

CPlaybackFile* CMixStreamPlayerEx::GetCurPlayFile() const
{
    ZORP_Guard lock(m_playerMutex);
    return IsPlayback() ? m_curFile.get() : nullptr;
}

bool CMixStreamPlayerEx::LocateFileAndPlay(long time)
{
    struct Candidate {
        int* index;
        const std::vector<CPlaybackFile*>* files;
        bool found = false;
        bool exact = false;
        long position = -1;
    };
    Candidate device{&m_iCurIndex, &m_files};
    Candidate recorder{&m_iRecorderIndex, &m_recorderFiles};
    for (Candidate* list : {&device, &recorder}) {
        if (*list->index == -1)
            continue;  // finished: not searched again
        std::pair<unsigned long, long> at;
        if (CPlaybackFile::FindFileAndPos(at, *list->files, time)) {
            *list->index = int(at.first);
            list->found = true;
            list->exact = at.second == time;
            list->position = at.second;
        } else {
            *list->index = -1;
        }
    }
    if (!device.found && !recorder.found) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_NO_FILE);
        return false;
    }
    bool useRecorder;
    if (!device.found || !recorder.found)
        useRecorder = recorder.found;
    else if (device.exact != recorder.exact)
        useRecorder = recorder.exact;
    else if (!device.exact && device.position != recorder.position)
        useRecorder = recorder.position < device.position;
    else
        useRecorder = m_bRecorderFirst;

    const Candidate& chosen = useRecorder ? recorder : device;
    m_curFile.reset((*chosen.files)[size_t(*chosen.index)]->Duplicate(chosen.position, -1));
    if (!GetStreamAndPlayFile(m_curFile))
        return false;
    if (useRecorder)
        ZLOG(DBG, "[ov][CMixStreamPlayerEx::LocateFileAndPlay]Play a NVR video file successfully. [%s, %s]",
             StdTimeToString(m_curFile->BegTime).c_str(), StdTimeToString(m_curFile->EndTime).c_str());
    else
        ZLOG(DBG, "[ov][CMixStreamPlayerEx::LocateFileAndPlay]Play a Non-NVR video file successfully. [%s, %s]",
             StdTimeToString(m_curFile->BegTime).c_str(), StdTimeToString(m_curFile->EndTime).c_str());
    return true;
}

bool CMixStreamPlayerEx::LoginFor(const CPlaybackFile& file, int* login, unsigned int* channel,
                                  bool* viaPCRecorder) const
{
    *viaPCRecorder = false;
    if (file.GetFileType() != CPlaybackFile::NVRContinuous)
        return CStreamPlayer::LoginFor(file, login, channel, viaPCRecorder);
    const auto* mix = dynamic_cast<const CMixStreamPlayerParam*>(m_param.get());
    *login = mix ? mix->RecorderUserID : -1;
    *channel = mix ? mix->RecorderChannelNo : 0;
    const auto* recorderFile = dynamic_cast<const CNVRContinuousFile*>(&file);
    if (mix && mix->IsPCRecorder && recorderFile && recorderFile->IsPCRecorderFile) {
        *viaPCRecorder = true;
        *channel = m_param->ChannelNo;
    }
    if (*login == -1) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_NVR_OFFLINE);
        return false;
    }
    return true;
}

bool CMixStreamPlayerEx::SetPlaybackTime(long time)
{
    m_playerMutex.Lock();
    if (!IsPlayback()) {
        m_playerMutex.Unlock();
        return StartPlayback(time);
    }
    if (time == -1) {
        m_playerMutex.Unlock();
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_INVALID_PARAM);
        return false;
    }
    m_iCurIndex = 0;
    m_iRecorderIndex = 0;
    if (LocateFileAndPlay(time)) {
        m_playerMutex.Unlock();
        NotifyObservers(StatePlayJump);
        return true;
    }
    const bool nothingLeft = !IsPlayback();
    m_playerMutex.Unlock();
    EndPlayThread();
    {
        ZORP_Guard lock(m_playerMutex);
        StopSequence();
    }
    if (nothingLeft) {
        NotifyObservers(StatePlayStop);
    } else {
        ZLOG(ERR, "[ov][CMixStreamPlayerEx::SetPlaybackTime] StatePlayException after failed to LocateFileAndPlay");
        NotifyObservers(StatePlayException);
    }
    return false;
}

bool CMixStreamPlayerEx::Run()
{
    m_playerMutex.Lock();
    if (!IsPlayback()) {
        m_playerMutex.Unlock();
        return false;
    }
    const int position = m_stream.GetStreamPos();
    if (position == 100 && m_player.GetSourceBufferRemain() == 0) {
        if (LocateFileAndPlay(m_curFile->EndTime + 1)) {
            m_playerMutex.Unlock();
            NotifyObservers(StatePlayJump);
            return true;
        }
        const bool nothingLeft = !IsPlayback();
        StopSequence();
        m_playerMutex.Unlock();
        if (nothingLeft) {
            NotifyObservers(StatePlayEnd);
        } else {
            ZLOG(ERR, "[ov][CMixStreamPlayerEx::Run] StatePlayException after failed to LocateFileAndPlay");
            NotifyObservers(StatePlayException);
        }
        return false;
    }
    if (m_stream.GetStreamPos() == 200) {
        const int handle = m_stream.GetStreamHandle();
        StopSequence();
        m_playerMutex.Unlock();
        ZLOG(ERR, "[ov][CStreamPlayer::Run] StatePlayException after m_stream.GetStreamPos() == 200. StreamHandle = "
                  "[%d]",
             handle);
        NotifyObservers(StatePlayException);
        return false;
    }
    m_playerMutex.Unlock();
    return !WaitForStop(CTimeLimits::Milliseconds(CTimeLimits::PLAYBACK_PASS));
}

}  // namespace Zelvio
