/*
 * Plays a list of recordings as one sequence. Starting or relocating picks a file, opens its
 * remote stream and waits for the first header; from then on the stream's callback feeds the play
 * stream, while a worker thread watches the position and moves on to the next file. The current
 * index doubles as the playing state, -1 meaning idle. Parameters must be accepted before a start,
 * and the file list set while idle. The player lock covers control calls and worker passes, a
 * second, briefly held lock covers the first-data semaphore and the last clip and snapshot rows,
 * and observers hear of each change through state notices.
 */
#include "CStreamPlayer.h"

#include "CDVREventFile.h"
#include "Private/CallbackOwners.h"
#include "Private/StorageStream.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Public/CSingleton.h"
#include "Public/CTimeLimits.h"

namespace Zelvio {

namespace {

// Wraps a file of the list in a shared pointer whose deleter does nothing, so that dropping
// m_curFile never deletes an object the list still points to.
std::shared_ptr<CPlaybackFile> Borrowed(CPlaybackFile* file)
{
    return std::shared_ptr<CPlaybackFile>(file, [](CPlaybackFile*) {});
}

}  // namespace

CStreamPlayer::CStreamPlayer(bool registerFiles) : m_bRegisterFiles(registerFiles)
{
    // The stream callback gets this number instead of a pointer. It is registered before the
    // callback is set, so the first call can already find the player.
    m_uUser = CallbackOwners<CStreamPlayer>::Add(this);
    m_stream.SetCallBack(PlayBackStream, m_uUser);
    RegisterWith(&m_player);
}

// StopPlayback returns at once when no file is playing, so the thread and both streams are ended
// again here for a sequence that stopped by itself. Virtual calls made from here run this class's
// versions, even when a derived player is being destroyed.
CStreamPlayer::~CStreamPlayer()
{
    StopPlayback(true);
    EndPlayThread();
    m_bEnabled = false;
    // A thread that ended by itself has left a stream that may still call.
    m_player.m_bDropWhenFull = true;
    m_player.Stop();
    m_stream.Stop();
    UnregisterWith(&m_player);
    // The number goes after the stream has stopped; a call that still came later would find no
    // player and return.
    CallbackOwners<CStreamPlayer>::Remove(m_uUser);
    DestroySemaphore();
}

// Ownership passes on success alone: after false the caller still holds the record and the earlier
// parameters stay in force. A channel LSH is demanded just when files are registered, since their
// rows are stored under it.
bool CStreamPlayer::SetParams(CStreamPlayerParam* param)
{
    ZORP_Guard lock(m_playerMutex);
    if (IsPlayback()) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_NEED_STOP);
        return false;
    }
    if (!param || !param->WindowHandle || param->ChannelNo == unsigned(-1)
        || (m_bRegisterFiles && param->ChannelLSH == unsigned(-1))) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_INVALID_PARAM);
        return false;
    }
    m_param.reset(param);
    m_clipParam.ChannelLSH = int32_t(param->ChannelLSH);
    m_clipParam.StreamLSH = int32_t(param->StreamLSH);
    m_clipParam.GroupName = param->GroupName;
    m_clipParam.StreamName = param->StreamName;
    // Snapshots take the same channel, stream and names as clips.
    m_snapshotParam = m_clipParam;
    m_bEnabled = true;
    return true;
}

bool CStreamPlayer::SetPlaybackFiles(const std::vector<CPlaybackFile*>& files)
{
    ZORP_Guard lock(m_playerMutex);
    if (IsPlayback()) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_NEED_STOP);
        return false;
    }
    // This copies pointers, not files, so the caller must keep the objects alive for as long as
    // the list is in use here.
    m_files = files;
    return true;
}

void CStreamPlayer::ReadBFrameLevel()
{
    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (!settings)
        return;
    // Values outside 0 to 2 are ignored and the level in use stays; a setting of 3, for example,
    // leaves a level of 1 at 1. StartDecoder applies the level to each decoder it starts.
    const int performance = int(settings->GetSystemParamData().PlayPerformance);
    if (performance >= 0 && performance <= 2)
        m_uBFrame = unsigned(performance);
}

// Must be called with the player lock held, and it is held again on return. Observers can thus
// call methods that take the lock from within the notice.
void CStreamPlayer::NotifyUnlocked(StateType state)
{
    CUnlockedScope<ZORP_Mutex> unlocked(m_playerMutex);
    NotifyObservers(state);
}

bool CStreamPlayer::StartPlayback(long time)
{
    if (!m_bEnabled) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_NOT_ENABLED);
        return false;
    }
    if (time < 0) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_INVALID_PARAM);
        return false;
    }
    // Comes before the lock is taken: Run needs the same lock for each pass, so its thread must
    // not be ended while the lock is held here.
    StopPlayback(false);
    ZORP_Guard lock(m_playerMutex);
    ReadBFrameLevel();
    if (!LocateFileAndPlay(time)) {
        // A failed start may leave a stream open or an index set; this brings the player back to
        // idle before false is returned.
        StopSequence();
        return false;
    }
    // The thread starts after the index is set, because Run ends at once when it finds no file
    // playing.
    BeginThread();
    NotifyUnlocked(StatePlayStart);
    return true;
}

// Starts with a given file of the list instead of searching for one by time. The index must lie
// within the list: with three files, 0 to 2 are accepted.
bool CStreamPlayer::StartPlayback(int index, long time)
{
    if (!m_bEnabled) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_NOT_ENABLED);
        return false;
    }
    if (time < 0 || index < 0 || size_t(index) >= m_files.size()) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_INVALID_PARAM);
        return false;
    }
    StopPlayback(false);
    ZORP_Guard lock(m_playerMutex);
    ReadBFrameLevel();
    const CPlaybackFile* element = m_files[size_t(index)];
    // A copy is played because the stream's begin time may be changed below, which must not alter
    // the file in the list.
    std::shared_ptr<CPlaybackFile> copy(element->Duplicate(element->BegTime, -1));
    // An event's stream starts at the time asked for, not before the event.
    if (auto* event = dynamic_cast<CDVREventFile*>(copy.get()))
        event->StreamBegTime = time;
    m_curFile = copy;
    if (!GetStreamAndPlayFile(m_curFile)) {
        StopSequence();
        return false;
    }
    m_iCurIndex = index;
    BeginThread();
    NotifyUnlocked(StatePlayStart);
    return true;
}

// Called with the player lock held. Clips are stopped first, while the play stream is still
// running, and the index is cleared last, after which IsPlayback is false and a remaining worker
// pass ends.
void CStreamPlayer::StopSequence()
{
    if (m_bClipping) {
        m_player.StopClips();
        m_bClipping = false;
        NotifyObservers(StateClipStop);
    }
    // Set before the stops, since stopping the stream waits for its callback, which may itself be
    // waiting for room in the buffer.
    m_player.m_bDropWhenFull = true;
    m_player.Stop();
    m_stream.Stop();
    m_iSpeed = 0;
    ClearIndexes();
}

// An observer notified from Run may stop the player on the play thread itself. A thread can't wait
// for its own end, so in that case nothing is done here and Run ends when it next finds the index
// cleared.
void CStreamPlayer::EndPlayThread()
{
    if (GetThreadId() != ZORP_Thread_GetSelfId())
        EndThread();
}

// Does nothing and raises no notice when idle. The thread is ended before the lock is taken, as
// Run may be waiting for that lock. The exception flag changes just the final notice, not the way
// things are stopped.
void CStreamPlayer::StopPlayback(bool exception)
{
    if (!IsPlayback())
        return;
    EndPlayThread();
    {
        ZORP_Guard lock(m_playerMutex);
        for (float& edge : m_region)
            edge = 0;
        StopSequence();
    }
    if (!exception) {
        NotifyObservers(StatePlayStop);
        return;
    }
    ZLOG(ERR, "[ov][CStreamPlayer::StopPlayback] StatePlayException after failed to CStreamPlayer::StopPlayback "
              "with bException = true");
    NotifyObservers(StatePlayException);
}

// Any index other than -1 counts as playing, so whatever clears the index also tells Run to end.
bool CStreamPlayer::IsPlayback() const
{
    return m_iCurIndex != -1;
}

// Jumps to a time within the running sequence, or starts playback when idle. The worker thread
// keeps running through a successful jump; after a failed one it is ended and both streams are
// stopped.
bool CStreamPlayer::SetPlaybackTime(long time)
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
    if (LocateFileAndPlay(time)) {
        m_playerMutex.Unlock();
        NotifyObservers(StatePlayJump);
        return true;
    }
    // Read before StopSequence clears the index. It is already -1 when no file was found for the
    // time or the first data never came, which is reported as a stop; it still names the old file
    // when, say, the login was missing, which is reported as an exception.
    const bool nothingLeft = !IsPlayback();
    // Released before the thread is ended, because Run may be waiting for this lock.
    m_playerMutex.Unlock();
    EndPlayThread();
    {
        ZORP_Guard lock(m_playerMutex);
        StopSequence();
    }
    if (nothingLeft) {
        NotifyObservers(StatePlayStop);
    } else {
        ZLOG(ERR, "[ov][CStreamPlayer::SetPlaybackTime] StatePlayException after failed to LocateFileAndPlay and "
                  "there is file left.");
        NotifyObservers(StatePlayException);
    }
    return false;
}

// Returns the entry of the list, not the copy that may be playing, so its times are those of the
// whole recording. Null when idle.
CPlaybackFile* CStreamPlayer::GetCurPlayFile() const
{
    ZORP_Guard lock(m_playerMutex);
    if (m_iCurIndex < 0 || size_t(m_iCurIndex) >= m_files.size())
        return nullptr;
    return m_files[size_t(m_iCurIndex)];
}

// The search gives a list index and the time to begin at, and a copy starting at that time is
// streamed. If no file is found the index becomes -1; if the stream can't be started it is left as
// it was, which SetPlaybackTime relies on to tell the two cases apart.
bool CStreamPlayer::LocateFileAndPlay(long time)
{
    std::pair<unsigned long, long> found;
    if (!CPlaybackFile::FindFileAndPos(found, m_files, time)) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_NO_FILE);
        m_iCurIndex = -1;
        return false;
    }
    m_curFile.reset(m_files[found.first]->Duplicate(found.second, -1));
    if (!GetStreamAndPlayFile(m_curFile))
        return false;
    m_iCurIndex = int(found.first);
    return true;
}

// This version uses one login and channel for all files and never asks for a PC recorder; an
// override can choose by file. The file's type decides here just which offline error is set.
bool CStreamPlayer::LoginFor(const CPlaybackFile& file, int* login, unsigned int* channel, bool* viaPCRecorder) const
{
    *login = m_param->DeviceUserID;
    *channel = m_param->ChannelNo;
    *viaPCRecorder = false;
    if (*login == -1) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN,
                         file.GetFileType() == CPlaybackFile::NVRContinuous ? ERROR_NVR_OFFLINE : ERROR_DVR_OFFLINE);
        return false;
    }
    return true;
}

void CStreamPlayer::DestroySemaphore()
{
    ZORP_Guard lock(m_semMutex);
    if (m_firstData) {
        ZORP_SemDestroy(m_firstData);
        m_firstData = nullptr;
    }
}

// While the semaphore exists, GetStreamAndPlayFile is waiting for a file's first header. InputData
// uses this to tell that header from one in the middle of a file.
bool CStreamPlayer::HasSemaphore()
{
    ZORP_Guard lock(m_semMutex);
    return m_firstData != nullptr;
}

// Opens the file's stream and blocks until its header has come through the callback and the
// decoder was tried, or until the time limit passes. Callers hold the player lock throughout, so
// the callback must never take it. The index is left for the caller to set on success.
bool CStreamPlayer::GetStreamAndPlayFile(const std::shared_ptr<CPlaybackFile>& file)
{
    // A callback waiting for room in the decoder's buffer lets go at once.
    m_player.m_bDropWhenFull = true;
    m_player.ClearBuf();
    DestroySemaphore();
    ZORP_SEM sem = ZORP_SemCreate(0);
    if (!sem) {
        ZLOG(ERR, "[ov]CStreamPlayer::GetStreamAndPlayFile, signal is less than the amount of resources");
        return false;
    }
    {
        ZORP_Guard lock(m_semMutex);
        // Stored before the stream is started, as the header may arrive on another thread before
        // StartByTime returns.
        m_firstData = sem;
    }
    int login = -1;
    unsigned int channel = 0;
    bool viaPCRecorder = false;
    if (!LoginFor(*file, &login, &channel, &viaPCRecorder)) {
        DestroySemaphore();
        return false;
    }
    bool started;
    if (viaPCRecorder) {
        NVRParamEx recorder;
        if (const auto* ex = dynamic_cast<const CMixStreamPlayerParamEx*>(m_param.get())) {
            recorder.iPort = ex->DevicePort;
            recorder.strDevAddr = ex->DeviceAddress;
            recorder.strSerialNo = ex->DeviceSerialNo;
        }
        started = m_stream.StartByTime(file, login, channel, recorder);
    } else {
        started = m_stream.StartByTime(file, login, channel);
    }
    if (!started) {
        DestroySemaphore();
        SetLastErrorCode(m_stream);
        ZLOG(ERR, "[ov][CStreamPlayer::GetStreamAndPlayFile]m_stream.StartByTime failed, UserID; %d, ChannelNo: %d.",
             login, int(channel));
        return false;
    }
    const unsigned wait = CTimeLimits::Milliseconds(CTimeLimits::PLAYBACK_HEADER_WAIT);
    // The wait uses the local handle and holds no semaphore lock, because the callback needs that
    // lock to post. Zero means the header came; any other result counts as a timeout.
    const bool came = ZORP_SemTimedWait(sem, wait) == 0;
    DestroySemaphore();
    if (!came) {
        m_player.m_bDropWhenFull = true;
        m_stream.Stop();
        m_player.Stop();
        ZLOG(ERR,
             "[ov][CStreamPlayer::GetStreamAndPlayFile]get stream timeout, max resonse time: %d, UserID; %d, "
             "ChannelNo: %d.",
             int(wait), login, int(channel));
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_GET_STREAM);
        ClearIndexes();
        NotifyObservers(StateGetStreamTimeout);
        return false;
    }
    // The callback posts even when the decoder could not be started, so the arrival of data
    // doesn't prove that anything plays; this flag does.
    if (!m_player.m_bPlaying) {
        ZLOG(ERR,
             "[ov][CStreamPlayer::GetStreamAndPlayFile]m_player.Play falied, max resonse time: %d, UserID; %d, "
             "ChannelNo: %d.",
             int(wait), login, int(channel));
        SetLastErrorCode(m_player);
        return false;
    }
    return true;
}

// Entered from the stream, with the user number standing for the player. Data of other types than
// header and stream is ignored, and a storage exception is caught here so that it doesn't travel
// into the calling library.
void CStreamPlayer::PlayBackStream(int, unsigned int type, unsigned char* data, unsigned int length,
                                   unsigned int user)
{
    CStreamPlayer* self = CallbackOwners<CStreamPlayer>::Find(user);
    if (!self)
        return;
    try {
        if (type == CORLINK_DATA_HEADER)
            self->InputData(data, length, true);
        else if (type == CORLINK_DATA_STREAM)
            self->InputData(data, length, false);
    } catch (const CStorageException&) {
        // The clip ended with what it had; the block is not shown.
    }
}

// Starts the decoder for a new header and carries over what the viewer had set: sound, speed,
// running clips, the draw function and the frame level. This way a change of file within a
// sequence doesn't reset them.
void CStreamPlayer::StartDecoder(const unsigned char* header, unsigned int length)
{
    // These three are read before Play, which begins a new decoding run, and are applied again
    // once it has succeeded.
    const int speed = m_player.m_iSpeed;
    const bool clipping = m_bClipping;
    const bool sound = m_player.IsSoundOpen();
    if (!m_player.Play(header, length, m_param ? m_param->WindowHandle : nullptr, false, false))
        return;
    if (m_fnDraw)
        m_player.RegisterDrawFun(m_fnDraw, m_iDrawUser);
    // The new clip is given the current file's begin time, or -1 when there is no current file.
    if (clipping)
        m_player.StartClips(m_clipParam, m_curFile ? m_curFile->BegTime : -1);
    if (sound)
        m_player.OpenSound();
    if (speed)
        m_player.SetSpeedTo(speed);
    m_player.ThrowBFrame(m_uBFrame);
}

void CStreamPlayer::InputData(const unsigned char* data, unsigned int length, bool header)
{
    if (!header) {
        // A result of 2 means the buffer was full and the block was skipped; this is logged and
        // playing goes on with the next block.
        if (m_player.InputStreamData(data, length) == 2)
            ZLOG(ERR, "[OVT][CStreamPlayer::InputData]Skip input stream into rendra to playback, due to the rendra "
                      "buffer is full.");
        return;
    }
    if (HasSemaphore()) {
        // The decoder is started before the semaphore is posted, so the waiter reads a settled
        // playing flag as soon as it wakes.
        StartDecoder(data, length);
        ZORP_Guard lock(m_semMutex);
        // Checked again under the lock, because the waiter may have timed out and destroyed the
        // semaphore while the decoder was starting.
        if (m_firstData)
            ZORP_SemPost(m_firstData);
        return;
    }
    // A header in the middle of a file: the same one is ignored.
    if (!m_player.IsEqualToStreamHead(data))
        StartDecoder(data, length);
}

// One pass of the play thread; true asks for another pass and false ends the thread. It moves to
// the next file, ends the sequence, or waits a little. On its own thread it uses StopSequence
// rather than StopPlayback, and it releases the lock before each of its own notices.
bool CStreamPlayer::Run()
{
    m_playerMutex.Lock();
    if (!IsPlayback()) {
        m_playerMutex.Unlock();
        return false;
    }
    const int position = m_stream.GetStreamPos();
    // Position 100 alone isn't enough, because data may still lie undecoded in the source buffer;
    // moving on then would cut off the end of the file.
    if (position == 100 && m_player.GetSourceBufferRemain() == 0) {
        // With three files and index 2, next is 3, which is past the list, so the sequence ends
        // with StatePlayEnd.
        const int next = m_iCurIndex + 1;
        if (size_t(next) >= m_files.size()) {
            StopSequence();
            m_playerMutex.Unlock();
            NotifyObservers(StatePlayEnd);
            return false;
        }
        // The next file is played whole, so the list's own object is used without a copy.
        m_curFile = Borrowed(m_files[size_t(next)]);
        if (GetStreamAndPlayFile(m_curFile)) {
            m_iCurIndex = next;
            m_playerMutex.Unlock();
            NotifyObservers(StatePlayJump);
            return true;
        }
        StopSequence();
        m_playerMutex.Unlock();
        ZLOG(ERR,
             "[ov][CStreamPlayer::Run] StatePlayException after get stream timeout, max resonse time: %d, UserID; "
             "%d, ChannelNo: %d.",
             int(CTimeLimits::Milliseconds(CTimeLimits::PLAYBACK_HEADER_WAIT)), m_param->DeviceUserID,
             int(m_param->ChannelNo));
        NotifyObservers(StatePlayException);
        return false;
    }
    if (m_stream.GetStreamPos() == 200) {
        // Read for the log before StopSequence stops the stream it belongs to.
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
    // The wait sets the pace of the passes and is cut short by a request to stop, which makes it
    // return true and so ends the thread.
    return !WaitForStop(CTimeLimits::Milliseconds(CTimeLimits::PLAYBACK_PASS));
}

bool CStreamPlayer::InitInstance()
{
    ZLOG(INF, "[ov][CStreamPlayer::InitInstance]The play thread starts.");
    return true;
}

void CStreamPlayer::ExitInstance()
{
    ZLOG(INF, "[ov][CStreamPlayer::ExitInstance]The play thread ends.");
}

// Returns the largest unsigned value when idle, whereas GetPlayedTime returns 0.
unsigned int CStreamPlayer::GetOSDTime() const
{
    ZORP_Guard lock(m_playerMutex);
    if (!IsPlayback())
        return unsigned(-1);
    return unsigned(m_player.GetOSDTime());
}

int CStreamPlayer::GetStreamHandle() const
{
    ZORP_Guard lock(m_playerMutex);
    return IsPlayback() ? m_stream.GetStreamHandle() : -1;
}

int CStreamPlayer::GetSpeed() const
{
    ZORP_Guard lock(m_playerMutex);
    return m_iSpeed;
}

unsigned int CStreamPlayer::GetPlayedTime() const
{
    ZORP_Guard lock(m_playerMutex);
    return IsPlayback() ? m_player.GetPlayedTime() : 0;
}

// The play stream returns the steps it moved: positive for faster, negative for slower, and 0 is
// taken as failure with its error copied. The notice follows the direction of the change, not the
// sign of the requested speed. The target is remembered, not the number of steps.
int CStreamPlayer::SetSpeedTo(int speed)
{
    m_playerMutex.Lock();
    const int steps = m_player.SetSpeedTo(speed);
    if (steps != 0)
        m_iSpeed = speed;
    else
        SetLastErrorCode(m_player);
    m_playerMutex.Unlock();
    if (steps > 0)
        NotifyObservers(StatePlayFast);
    else if (steps < 0)
        NotifyObservers(StatePlaySlow);
    return steps;
}

bool CStreamPlayer::Fast()
{
    return StepSpeed(true);
}

bool CStreamPlayer::Slow()
{
    return StepSpeed(false);
}

// The new speed is read back from the play stream, which keeps the count of steps. As in the other
// controls, the notice is raised after the lock is released.
bool CStreamPlayer::StepSpeed(bool faster)
{
    m_playerMutex.Lock();
    const bool done = faster ? m_player.Fast() : m_player.Slow();
    if (done)
        m_iSpeed = m_player.m_iSpeed;
    else
        SetLastErrorCode(m_player);
    m_playerMutex.Unlock();
    if (done)
        NotifyObservers(faster ? StatePlayFast : StatePlaySlow);
    return done;
}

bool CStreamPlayer::Normal()
{
    m_playerMutex.Lock();
    const bool done = m_player.Normal();
    if (done)
        m_iSpeed = 0;
    else
        SetLastErrorCode(m_player);
    m_playerMutex.Unlock();
    if (done)
        NotifyObservers(StatePlayNormal);
    return done;
}

bool CStreamPlayer::Frame()
{
    m_playerMutex.Lock();
    const bool done = m_player.Frame();
    if (!done)
        SetLastErrorCode(m_player);
    m_playerMutex.Unlock();
    if (done)
        NotifyObservers(StatePlayFrame);
    return done;
}

bool CStreamPlayer::Pause(bool pause)
{
    m_playerMutex.Lock();
    // Compared before Pause changes the flag, so pausing a paused player can succeed without
    // raising a second notice.
    const bool changes = m_player.m_bPaused != pause;
    const bool done = m_player.Pause(pause);
    if (!done)
        SetLastErrorCode(m_player);
    m_playerMutex.Unlock();
    if (done && changes)
        NotifyObservers(pause ? StatePlayPause : StatePlayResume);
    return done;
}

bool CStreamPlayer::SetDisplayRegion(float left, float top, float right, float bottom)
{
    ZORP_Guard lock(m_playerMutex);
    if (m_player.SetDisplayRegion(left, top, right, bottom)) {
        m_region[0] = left;
        m_region[1] = top;
        m_region[2] = right;
        m_region[3] = bottom;
        return true;
    }
    // A refused region clears the remembered one to zeros instead of keeping the previous values.
    for (float& edge : m_region)
        edge = 0;
    SetLastErrorCode(m_player);
    return false;
}

bool CStreamPlayer::RefreshPlay()
{
    ZORP_Guard lock(m_playerMutex);
    if (m_player.RefreshPlay())
        return true;
    SetLastErrorCode(m_player);
    return false;
}

void CStreamPlayer::RegisterDrawFun(void (*function)(int port, void* drawContext, int user), int user)
{
    ZORP_Guard lock(m_playerMutex);
    if (function == m_fnDraw && user == m_iDrawUser)
        return;
    // Kept here as well as passed on, because StartDecoder must register the function again for
    // each decoder it starts.
    m_fnDraw = function;
    m_iDrawUser = user;
    m_player.RegisterDrawFun(function, user);
}

// Succeeds without a second notice when clips are already running. The flag outlives the current
// file: StartDecoder starts a new clip for each later header while it is set.
bool CStreamPlayer::StartClips()
{
    m_playerMutex.Lock();
    if (m_bClipping) {
        m_playerMutex.Unlock();
        return true;
    }
    const bool started = m_player.StartClips(m_clipParam, m_curFile ? m_curFile->BegTime : -1);
    if (started)
        m_bClipping = true;
    else
        SetLastErrorCode(m_player);
    m_playerMutex.Unlock();
    if (started)
        NotifyObservers(StateClipStart);
    return started;
}

bool CStreamPlayer::IsClips() const
{
    ZORP_Guard lock(m_playerMutex);
    return m_bClipping;
}

void CStreamPlayer::StopClips()
{
    m_playerMutex.Lock();
    if (!m_bClipping) {
        m_playerMutex.Unlock();
        return;
    }
    m_player.StopClips();
    m_bClipping = false;
    m_playerMutex.Unlock();
    NotifyObservers(StateClipStop);
}

bool CStreamPlayer::Snapshot()
{
    // The picture is made first and described in the play stream's own record. With registration
    // on, the row returned by the file manager replaces that record as the last snapshot;
    // otherwise the record is kept as it is.
    if (!m_player.Snapshot(m_snapshotParam)) {
        SetLastErrorCode(m_player);
        return false;
    }
    const tagSnapshotFileData& shot = m_player.m_struSnapshot;
    tagSnapshotFileData record = shot;
    if (m_bRegisterFiles)
        record = CSingleton<CFileMgr>::Instance()->AddSnapshotFile(shot.ChannelLSH, shot.StreamLSH,
                                                                   long(shot.CreateTime), shot.FileName,
                                                                   shot.FilePath, unsigned(shot.FileSize));
    ZORP_Guard lock(m_semMutex);
    m_lastSnapshot = record;
    return true;
}

// A running sequence ends with the exception notice. Afterwards starts are refused until SetParams
// accepts a new record.
void CStreamPlayer::Disable()
{
    StopPlayback(true);
    m_bEnabled = false;
}

tagClipFileData CStreamPlayer::GetLastClipFile() const
{
    // The cast is needed because this mutex isn't declared mutable. The row is copied out under
    // the lock, as Update may replace it from another thread.
    ZORP_Guard lock(const_cast<ZORP_Mutex&>(m_semMutex));
    return m_lastClip;
}

tagSnapshotFileData CStreamPlayer::GetLastSnapshotFile() const
{
    ZORP_Guard lock(const_cast<ZORP_Mutex&>(m_semMutex));
    return m_lastSnapshot;
}

void CStreamPlayer::SetLastClipFile(const tagClipFileData& clip)
{
    ZORP_Guard lock(m_semMutex);
    m_lastClip = clip;
}

void CStreamPlayer::Update()
{
    // On the play stream's notifying thread, which may be the library's:
    // the player lock is not taken here, a stop under it waits for that
    // thread.
    switch (m_player.GetState()) {
    case CPlayStream::STATE_CLIP_DONE: {
        const tagClipFileData& clip = m_player.m_struClip;
        tagClipFileData record = clip;
        if (m_bRegisterFiles)
            record = CSingleton<CFileMgr>::Instance()->AddClipFile(
                clip.ChannelLSH, clip.StreamLSH, clip.FileType, long(clip.CreateTime), clip.FileName, clip.Picture,
                clip.FilePath, long(clip.FileStartTime), long(clip.FileStopTime), clip.FileSize);
        {
            // The row is stored before the notice is raised, so an observer that calls
            // GetLastClipFile gets this clip and not the one before.
            ZORP_Guard lock(m_semMutex);
            m_lastClip = record;
        }
        NotifyObservers(StateClipFileDone);
        break;
    }
    case CPlayStream::STATE_CLIP_FAILED:
        // Cleared so that the next decoder doesn't start clips again and a later stop doesn't
        // raise StateClipStop a second time.
        m_bClipping = false;
        NotifyObservers(StateClipFail);
        NotifyObservers(StateClipStop);
        break;
    case CPlayStream::STATE_SOUND_TAKEN:
        NotifyObservers(StateSoundOpen);
        break;
    case CPlayStream::STATE_SOUND_LOST:
        NotifyObservers(StateSoundClose);
        break;
    case CPlayStream::STATE_VOLUME:
        NotifyObservers(StateVolumeChange);
        break;
    default:
        break;
    }
}

}  // namespace Zelvio
