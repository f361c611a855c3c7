/*
 * Drives one Rendra port: Play opens it with a stream header, InputStreamData feeds it and Stop
 * closes the stream, while the port itself lasts as long as the object. In playback mode an
 * accepted block goes first to the player, then into the ring that StartClips reads, then to
 * ClipsStream, the last two under the clip lock. Snapshot leaves a request and waits for the
 * display callback, which finds its stream through the port map and writes the picture. Play,
 * Pause and similar calls return false on failure and keep an error code.
 */
#include "CPlayStream.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Private/FrameTime.h"
#include "Private/StorageStream.h"
#include "PreviewEx/CSoundControler.h"
#include "Public/CClock.h"
#include "Public/CSafeMapPointer.h"
#include "Public/CSingleton.h"
#include "Public/CTimeLimits.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <parsek/Parsek.h>
#include <rendra/Rendra.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace Zelvio {

namespace {

// Port number to play stream, for the display callback.
CSafeMapPointer<CPlayStream>& Ports()
{
    static CSafeMapPointer<CPlayStream> ports;
    return ports;
}

// Cuts at 256 bytes, so the last of the 257 is left for the terminator.
void CopyCut(char (&target)[257], const std::string& text)
{
    const size_t length = std::min<size_t>(text.size(), 256);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

}  // namespace

// When no port is to be had, m_iPort stays -1 and the object still exists; Play then refuses with
// code 25.
CPlayStream::CPlayStream() : m_clipWriter(new CStorageStream)
{
    int32_t port = -1;
    if (Rendra4_GetPort(&port)) {
        m_iPort = port;
        Ports().Storage(port, this);
    }
}

CPlayStream::~CPlayStream()
{
    // Stop needs the port, so it comes before the port is given back.
    Stop();
    CloseClipAnalysis();
    UnregisterAll();
    if (m_iPort >= 0) {
        // Out of the map first, so a late callback of the port finds nothing.
        Ports().Remove(m_iPort, this);
        Rendra4_FreePort(m_iPort);
        m_iPort = -1;
    }
}

bool CPlayStream::Refuse()
{
    SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 0);
    return false;
}

bool CPlayStream::Answer(int result)
{
    return result ? true : Failed();
}

// Reads the port's last error, so it has to run before any clean-up call on the port that could
// replace it; Play keeps to this order.
bool CPlayStream::Failed()
{
    SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_PLAYER, Rendra4_GetLastError(m_iPort));
    return false;
}

bool CPlayStream::Play(const unsigned char* header, unsigned int length, void* window, bool dropWhenFull,
                       bool liveMode)
{
    if (m_iPort < 0) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 25);
        return false;
    }
    // A stream that is already playing is restarted: speed, pause, header and ring all go back to
    // their initial state.
    Stop();
    if (!Rendra4_SetStreamOpenMode(m_iPort, liveMode ? RENDRA_STREAM_REALTIME : RENDRA_STREAM_FILE)
        || !Rendra4_SetDisplayCallBack(m_iPort, DisplayCBFun))
        return Failed();
    if (!Rendra4_OpenStream(m_iPort, header, length, kSourceBufferSize))
        return Failed();
    if (!Rendra4_SetDisplayBuf(m_iPort, liveMode ? 5 : 15)) {
        Failed();
        Rendra4_CloseStream(m_iPort);
        return false;
    }
    // The ring is allocated at the first playback and kept for later ones; Stop only zeroes it.
    if (!liveMode && !m_clipRing) {
        ZORP_Guard guard(m_clipMutex);
        m_clipRing.reset(new unsigned char[kClipRingSize]());
    }
    if (!Rendra4_Play(m_iPort, window)) {
        Failed();
        Rendra4_Stop(m_iPort);
        Rendra4_CloseStream(m_iPort);
        return false;
    }
    if (!liveMode) {
        ZORP_Guard guard(m_clipMutex);
        // A header shorter than 40 bytes is not copied, which leaves m_header all zero.
        if (header && length >= sizeof m_header)
            std::memcpy(m_header, header, sizeof m_header);
        if (m_iClipAnalysis != -1)
            AnalyzeDataOpenStreamEx(m_iClipAnalysis, m_header);
    }
    m_hWnd = window;
    m_bDropWhenFull = dropWhenFull;
    m_bLiveMode = liveMode;
    // Set after the rest, because a feeder on another thread is turned away with 1 until this flag
    // is up.
    m_bPlaying = true;
    return true;
}

void CPlayStream::Stop()
{
    if (!m_bPlaying)
        return;
    // The order matters: CloseSound does nothing once m_bPlaying is false, so the sound goes
    // first. The flag then falls before the port's stream is closed, which ends a waiting feeder's
    // loop at its next check.
    StopClips();
    if (m_bSound)
        CloseSound();
    m_bPlaying = false;
    Rendra4_Stop(m_iPort);
    if (!Rendra4_CloseStream(m_iPort))
        WriteLog(ERR, __FILE__, __LINE__, "[ov][CPlayStream::Stop]failed to Rendra4_CloseStream, error code: %d",
                 int(Rendra4_GetLastError(m_iPort)));
    m_bPaused = false;
    m_bStepping = false;
    m_iSpeed = 0;
    m_hWnd = nullptr;
    m_uiBFrame = 0;
    // StartClips scans the whole ring, filled or not, so bytes of this recording left in it could
    // end up in a clip of the next one.
    ZORP_Guard guard(m_clipMutex);
    std::memset(m_header, 0, sizeof m_header);
    if (m_clipRing)
        std::memset(m_clipRing.get(), 0, kClipRingSize);
    m_clipEnd = 0;
}

int CPlayStream::InputStreamData(const unsigned char* data, unsigned int length)
{
    if (!m_bPlaying)
        return 1;
    // Without dropping, this holds the feeding thread until the player has room; that wait is what
    // paces the reading of a recording. A block that is refused for good returns here and reaches
    // neither the ring nor a clip.
    while (m_bPlaying) {
        if (Rendra4_InputData(m_iPort, data, length))
            break;
        // A block larger than the player's whole buffer would wait for ever.
        if (m_bDropWhenFull || Rendra4_GetLastError(m_iPort) == RENDRA_ERR_BLOCK_TOO_BIG)
            return 2;
        ZORP_Sleep(CTimeLimits::Milliseconds(CTimeLimits::PLAY_INPUT_RETRY));
    }
    ZORP_Guard guard(m_clipMutex);
    if (!m_clipRing || !data)
        return 0;
    // The ring holds the latest 2 MiB of input, the oldest byte at m_clipEnd;
    // of a larger block only its last 2 MiB stay. Written in place, so a block
    // costs its own size, not the ring's.
    const size_t kept = std::min<size_t>(length, kClipRingSize);
    // With m_clipEnd 100 bytes before the ring's end and a block of 300, tail is 100: 100 bytes
    // fill the end, 200 go to the start and m_clipEnd becomes 200.
    const unsigned char* from = data + (length - kept);
    const size_t tail = std::min(kept, kClipRingSize - m_clipEnd);
    std::memcpy(m_clipRing.get() + m_clipEnd, from, tail);
    std::memcpy(m_clipRing.get(), from + tail, kept - tail);
    m_clipEnd = (m_clipEnd + kept) % kClipRingSize;
    // The clip gets the whole block, not just the part the ring kept. ClipsStream takes the clip
    // lock again on this thread, and its CStorageException passes through to the feeder after the
    // player and the ring have taken the block.
    ClipsStream(data, length);
    return 0;
}

// The caller's header must have at least 40 readable bytes; null compares as unequal.
bool CPlayStream::IsEqualToStreamHead(const unsigned char* header) const
{
    ZORP_Guard guard(m_clipMutex);
    return header && std::memcmp(header, m_header, sizeof m_header) == 0;
}

bool CPlayStream::Pause(bool pause)
{
    if (!m_bPlaying)
        return Refuse();
    if (m_bPaused == pause)
        return true;
    if (!Rendra4_Pause(m_iPort, pause ? 1 : 0))
        return Failed();
    m_bPaused = pause;
    return true;
}

bool CPlayStream::Frame()
{
    if (!m_bPlaying)
        return Refuse();
    if (!Rendra4_OneByOne(m_iPort))
        return Failed();
    // Stepping takes the place of the pause and lasts until Normal or Stop; Snapshot refuses
    // meanwhile.
    m_bPaused = false;
    m_bStepping = true;
    return true;
}

bool CPlayStream::SpeedStep(bool faster)
{
    if (!m_bPlaying || (faster ? m_iSpeed >= kMaxSpeed : m_iSpeed <= -kMaxSpeed))
        return Refuse();
    if (!(faster ? Rendra4_Fast(m_iPort) : Rendra4_Slow(m_iPort)))
        return Failed();
    // With m_uiBFrame 0, reaching speed 1 throws one B frame and speed 3 throws two; slowing to 2
    // goes back to one and to 0 back to none. An owner's count of 2 or more is left alone.
    // m_uiBFrame itself stays the owner's number and is not changed here.
    m_iSpeed += faster ? 1 : -1;
    // Fast play throws B frames unless the owner throws some already.
    if (faster && m_iSpeed == 1 && m_uiBFrame == 0)
        Rendra4_ThrowBFrameNum(m_iPort, 1);
    else if (faster && m_iSpeed == 3 && m_uiBFrame <= 1)
        Rendra4_ThrowBFrameNum(m_iPort, 2);
    else if (!faster && m_iSpeed == 0 && m_uiBFrame == 0)
        Rendra4_ThrowBFrameNum(m_iPort, 0);
    else if (!faster && m_iSpeed == 2 && m_uiBFrame <= 1)
        Rendra4_ThrowBFrameNum(m_iPort, 1);
    m_bPaused = false;
    return true;
}

bool CPlayStream::Fast()
{
    return SpeedStep(true);
}

bool CPlayStream::Slow()
{
    return SpeedStep(false);
}

// From 1 to -2 the answer is -3; if the step from 0 fails, it is -2, the part still to go. As both
// are nonzero, m_iSpeed tells whether the target was reached.
int CPlayStream::SetSpeedTo(int target)
{
    if (target < -kMaxSpeed || target > kMaxSpeed || !m_bPlaying)
        return 0;
    const int start = m_iSpeed;
    while (m_iSpeed != target) {
        if (!SpeedStep(target > m_iSpeed))
            return target - m_iSpeed;
    }
    return target - start;
}

bool CPlayStream::Normal()
{
    if (!m_bPlaying)
        return Refuse();
    Pause(false);
    // Going back step by step through Slow also takes back the B frames that SpeedStep had thrown.
    // A refused step ends the loop, so a failing player cannot hold it here.
    while (m_iSpeed > 0 && Slow()) {
    }
    while (m_iSpeed < 0 && Fast()) {
    }
    m_bStepping = false;
    return Answer(Rendra4_Play(m_iPort, m_hWnd));
}

bool CPlayStream::SetDisplayRegion(float left, float top, float right, float bottom)
{
    if (!m_bPlaying)
        return Refuse();
    // The edges are fractions of the picture. An empty or inverted region passes no rectangle at
    // all, which drops an earlier one.
    if (left - right >= 0 || top - bottom >= 0)
        return Answer(Rendra4_SetDisplayRegion(m_iPort, 0, nullptr, nullptr, 1));
    int32_t width = 0, height = 0;
    if (!Rendra4_GetPictureSize(m_iPort, &width, &height))
        return Failed();
    // Adding 0.5 rounds to the nearest pixel: at a width of 704, 0.3 gives 211 and 0.7 gives 493.
    const RENDRA_RECT rect = { int32_t(left * float(width) + 0.5f), int32_t(top * float(height) + 0.5f),
                               int32_t(right * float(width) + 0.5f), int32_t(bottom * float(height) + 0.5f) };
    return Answer(Rendra4_SetDisplayRegion(m_iPort, 0, &rect, nullptr, 1));
}

bool CPlayStream::RegisterDrawFun(void (*function)(int, void*, int), int user)
{
    if (!m_bPlaying)
        return Refuse();
    return Answer(Rendra4_RegisterDrawFun(m_iPort, function, user));
}

bool CPlayStream::SetDisplayBuf(unsigned int count)
{
    if (!m_bPlaying)
        return Refuse();
    return Answer(Rendra4_SetDisplayBuf(m_iPort, count));
}

bool CPlayStream::ThrowBFrame(unsigned int count)
{
    if (!m_bPlaying)
        return Refuse();
    if (!Rendra4_ThrowBFrameNum(m_iPort, count))
        return Failed();
    // Kept only once the player has accepted it, since SpeedStep decides by this count.
    m_uiBFrame = count;
    return true;
}

void CPlayStream::ClearBuf()
{
    if (m_bPlaying)
        Rendra4_ResetSourceBuffer(m_iPort);
}

unsigned int CPlayStream::GetSourceBufferRemain() const
{
    return m_bPlaying ? Rendra4_GetSourceBufferRemain(m_iPort) : 0;
}

unsigned int CPlayStream::GetPlayedTime() const
{
    return m_bPlaying ? Rendra4_GetPlayedTime(m_iPort) : 0;
}

time_t CPlayStream::GetOSDTime() const
{
    if (!m_bPlaying)
        return -1;
    return time_t(UnpackFrameTime(Rendra4_GetSpecialData(m_iPort)));
}

bool CPlayStream::OpenSound()
{
    if (!m_bPlaying)
        return Refuse();
    if (m_bSound)
        return true;
    CSoundControler* sound = CSingleton<CSoundControler>::Instance();
    if (!sound->OpenSound(m_iPort, this)) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::ErrorMgrSubModule(sound->m_uiLastErrorSource),
                         sound->m_uiLastErrorCode);
        return false;
    }
    NotifyObservers(STATE_SOUND_TAKEN);
    m_bSound = true;
    return true;
}

bool CPlayStream::CloseSound()
{
    if (!m_bPlaying || !m_bSound)
        return false;
    // m_bSound is not cleared here: Update does that when the controller reports the sound closed,
    // and tells the observers.
    return CSingleton<CSoundControler>::Instance()->CloseSound(this);
}

bool CPlayStream::SetVolume(unsigned short volume)
{
    if (!m_bPlaying || !m_bSound)
        return Refuse();
    CSingleton<CSoundControler>::Instance()->SetVolume(volume, this);
    NotifyObservers(STATE_VOLUME);
    return true;
}

unsigned short CPlayStream::GetVolume() const
{
    return CSingleton<CSoundControler>::Instance()->GetVolume();
}

// The exchange clears the flag and tests it in one step, so one loss is announced once even if
// notifications overlap.
void CPlayStream::Update()
{
    // Only the sound controller is observed; 3 tells its owner it lost the sound.
    if (CSingleton<CSoundControler>::Instance()->GetState() == CSoundControler::STATE_SOUND_CLOSED
        && m_bSound.exchange(false))
        NotifyObservers(STATE_SOUND_LOST);
}

// Blocks its caller until the display callback has delivered a frame or the wait runs out, so it
// must not be called from that callback.
bool CPlayStream::Snapshot(const SnapshotParam& param)
{
    const time_t osdTime = GetOSDTime();
    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    // Paused or stepping play brings no steady flow of frames, so the wait below could run out for
    // nothing.
    if (!m_bPlaying || m_bPaused || m_bStepping || osdTime < 0 || !settings) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 12);
        return false;
    }
    const std::string folder = std::string(settings->GetSystemParamData().CaptureFile)
        + StdTimeToSimpDateStr(long(osdTime)) + "/";
    // The on-screen time counts whole seconds; clock() helps to tell apart pictures taken within
    // the same one.
    const std::string name = SafeNamePart(param.GroupName) + "_" + SafeNamePart(param.StreamName) + "_"
        + StdTimeToSimpStr(long(osdTime)) + "_" + std::to_string(long(clock())) + ".jpg";
    if (!CFileMgr::SnapshotPathFits(folder + name)) {
        WriteLog(ERR, __FILE__, __LINE__, "[CPlayStream::Snapshot]path too long for the snapshot record: %s%s",
                 folder.c_str(), name.c_str());
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, CFileMgr::ERROR_SNAPSHOT_PATH);
        return false;
    }
    MakeFullPathDir(folder.c_str());
    // The player writes into a file of the client's own, never over one
    // that is there.
    COwnFileJournal& files = COwnFileJournal::Instance();
    if (!files.Begin(COwnFileJournal::Kind::Snapshot, folder + name, CClock::Now())) {
        WriteLog(ERR, __FILE__, __LINE__, "[CPlayStream::Snapshot]the picture cannot be made: %s%s", folder.c_str(),
                 name.c_str());
        SetLastErrorCode(
            CFileMgr::BeginFailure(CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 12)));
        return false;
    }

    ZORP_SEM sem = ZORP_SemCreate(0);
    if (!sem) {
        WriteLog(ERR, __FILE__, __LINE__, "[CPlayStream::Snapshot]failed to allocate a system resource");
        files.Remove(folder + name);
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 12);
        return false;
    }
    {
        // Path, semaphore and flag change under one lock, so the callback sees the whole request
        // or none of it.
        ZORP_Guard guard(m_snapshotMutex);
        m_snapshotPath = folder + name;
        m_snapshotSem = sem;
        m_bSnapshotDone = false;
        m_bSnapshotPending = true;
    }
    const bool signalled = ZORP_SemTimedWait(sem, CTimeLimits::Milliseconds(CTimeLimits::SNAPSHOT_WAIT)) == 0;
    bool done;
    std::string path;
    {
        // A frame that comes now finds nothing pending and leaves the
        // semaphore alone.
        ZORP_Guard guard(m_snapshotMutex);
        m_bSnapshotPending = false;
        m_snapshotSem = nullptr;
        done = m_bSnapshotDone;
        path = m_snapshotPath;
    }
    ZORP_SemDestroy(sem);

    // A picture finished between the timeout and the lock above still counts: signalled is false,
    // but done is true.
    if (!signalled && !done) {
        WriteLog(ERR, __FILE__, __LINE__, "[CPlayStream::Snapshot]no display callback came in time");
        files.Remove(path);
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 12);
        return false;
    }
    // The callback came but the JPEG conversion failed, so the error kept is the player's.
    if (!done) {
        files.Remove(path);
        return Failed();
    }
    // Its entry ends with the row its caller writes.
    struct stat info;
    m_struSnapshot = tagSnapshotFileData();
    m_struSnapshot.ChannelLSH = uint32_t(param.ChannelLSH);
    m_struSnapshot.StreamLSH = uint32_t(param.StreamLSH);
    m_struSnapshot.CreateTime = time(nullptr);
    CopyCut(m_struSnapshot.FileName, name);
    CopyCut(m_struSnapshot.FilePath, path);
    // A file whose size cannot be read is recorded with size 0, and the snapshot still succeeds.
    m_struSnapshot.FileSize = stat(path.c_str(), &info) == 0 ? int32_t(info.st_size) : 0;
    return true;
}

void CPlayStream::SnapshotInCallback(char* buffer, int size, int width, int height, int type)
{
    // The lock is held through the conversion, so a Snapshot that has just timed out waits for the
    // result instead of removing a file being written. Clearing the flag makes one request take
    // one frame.
    ZORP_Guard guard(m_snapshotMutex);
    if (!m_bSnapshotPending || !m_snapshotSem)
        return;
    m_bSnapshotDone = Rendra4_ConvertToJpegFile(buffer, size, width, height, type, m_snapshotPath.data()) != 0;
    m_bSnapshotPending = false;
    ZORP_SemPost(m_snapshotSem);
}

// The player hands back only a port number, hence the map; a frame for a port that is no longer in
// it is ignored.
void CPlayStream::DisplayCBFun(int port, char* buffer, int size, int width, int height, int, int type, int)
{
    Ports().Find(port, [&](CPlayStream* stream) { stream->SnapshotInCallback(buffer, size, width, height, type); });
}

}  // namespace Zelvio
