#include "CPlaybackLocal.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Private/FrameTime.h"
#include "PreviewEx/CSoundControler.h"
#include "Public/CClock.h"
#include "Public/CSafeMapPointer.h"
#include "Public/CSingleton.h"
#include "Public/CTimeLimits.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <rendra/Rendra.h>

#include <ctime>

namespace Zelvio {

namespace {

// Port number to local player, for the display callback.
CSafeMapPointer<CPlaybackLocal>& Ports()
{
    static CSafeMapPointer<CPlaybackLocal> ports;
    return ports;
}

// The file's name without its folder and without the part from its last dot.
std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

}  // namespace

CPlaybackLocal::CPlaybackLocal()
{
    int32_t port = -1;
    if (Rendra4_GetPort(&port)) {
        m_iPort = port;
        Ports().Storage(port, this);
    }
}

CPlaybackLocal::~CPlaybackLocal()
{
    StopPlay();
    UnregisterAll();
    if (m_iPort >= 0) {
        // Out of the map first, so a late callback of the port finds nothing.
        Ports().Remove(m_iPort, this);
        Rendra4_FreePort(m_iPort);
        m_iPort = -1;
    }
}

bool CPlaybackLocal::Refuse(uint32_t code)
{
    SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, code);
    return false;
}

bool CPlaybackLocal::Failed()
{
    SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_PLAYER, Rendra4_GetLastError(m_iPort));
    return false;
}

bool CPlaybackLocal::Answer(int result)
{
    return result ? true : Failed();
}

bool CPlaybackLocal::StartPlay(const std::string& path, void* window)
{
    return Start(path, window, std::string());
}

bool CPlaybackLocal::StartCoverPicture(const std::string& path, const std::string& picture)
{
    if (picture.empty()) {
        StopPlay();
        return Refuse(12);
    }
    return Start(path, nullptr, picture);
}

bool CPlaybackLocal::Start(const std::string& path, void* window, const std::string& picture)
{
    if (m_iPort < 0)
        return Refuse();
    StopPlay();
    if (path.empty())
        return Refuse();
    if (!Rendra4_OpenFile(m_iPort, path.c_str()))
        return Failed();
    // From here a failure closes the file again, so the port is free for the
    // next one.
    auto failAfterOpen = [this] {
        Failed();
        Rendra4_SetDisplayCallBack(m_iPort, nullptr);
        Rendra4_Stop(m_iPort);
        Rendra4_CloseFile(m_iPort);
        DisarmPicture();
        return false;
    };
    if (!Rendra4_SetFileEndCallback(m_iPort, PlayEndCallBack, this))
        return failAfterOpen();
    uint32_t first = RENDRA_NO_TIME, last = RENDRA_NO_TIME, frames = 0;
    if (!Rendra4_GetFileTimeEx(m_iPort, &first, &last, &frames))
        return failAfterOpen();
    FileBegTime = UnpackFrameTime(first);
    FileEndTime = UnpackFrameTime(last);
    FileTotalTime = Rendra4_GetFileTime(m_iPort);
    if (!picture.empty() && !ArmPicture(picture))
        return failAfterOpen();
    // The display callback is in place before the first frame can be shown.
    if (!Rendra4_SetDisplayCallBack(m_iPort, DisplayCBFun) || !Rendra4_Play(m_iPort, window))
        return failAfterOpen();
    // A cover needs its first frame only: stepping, the port decodes no more.
    const bool oneFrame = !picture.empty();
    if (oneFrame && !Rendra4_OneByOne(m_iPort))
        return failAfterOpen();
    m_hWnd = window;
    m_strFilePath = path;
    m_bStepping = oneFrame;
    m_bOpen = true;
    NotifyObservers(STATE_PLAY_START);
    return true;
}

bool CPlaybackLocal::StartStreamCover(const unsigned char* header, uint32_t size, const std::string& picture)
{
    if (m_iPort < 0)
        return Refuse();
    StopPlay();
    if (!header || picture.empty())
        return Refuse();
    // The first key frame of a download comes within its first blocks; what
    // comes after it is not taken once the buffer is full. At the pace of
    // its stamps, as a file plays, so a fast stream skips no frame before
    // the first is shown.
    constexpr uint32_t kCoverBuffer = 4u << 20;
    if (!Rendra4_SetStreamOpenMode(m_iPort, RENDRA_STREAM_FILE)
        || !Rendra4_OpenStream(m_iPort, header, size, kCoverBuffer))
        return Failed();
    if (!ArmPicture(picture) || !Rendra4_SetDisplayCallBack(m_iPort, DisplayCBFun) || !Rendra4_Play(m_iPort, nullptr)
        || !Rendra4_OneByOne(m_iPort)) {
        Failed();
        Rendra4_SetDisplayCallBack(m_iPort, nullptr);
        Rendra4_Stop(m_iPort);
        Rendra4_CloseStream(m_iPort);
        DisarmPicture();
        return false;
    }
    m_hWnd = nullptr;
    m_strFilePath.clear();
    m_bStepping = true;
    m_bStream = true;
    m_bOpen = true;
    NotifyObservers(STATE_PLAY_START);
    return true;
}

bool CPlaybackLocal::InputCoverData(const unsigned char* data, uint32_t size)
{
    if (!m_bOpen || !m_bStream)
        return false;
    {
        ZORP_Guard guard(m_snapshotMutex);
        if (!m_bSnapshotPending)
            return false;
    }
    return Rendra4_InputData(m_iPort, data, size) != 0;
}

bool CPlaybackLocal::WaitPicture()
{
    return AwaitPicture();
}

void CPlaybackLocal::StopPlay()
{
    ZORP_Guard guard(m_stopMutex);
    if (!m_bOpen)
        return;
    if (m_bSoundOpen)
        CSingleton<CSoundControler>::Instance()->CloseSound(this);
    Rendra4_SetDisplayCallBack(m_iPort, nullptr);
    Rendra4_Stop(m_iPort);
    if (m_bStream)
        Rendra4_CloseStream(m_iPort);
    else
        Rendra4_CloseFile(m_iPort);
    DisarmPicture();
    m_hWnd = nullptr;
    m_bStream = false;
    m_bOpen = false;
    m_bPaused = false;
    m_bStepping = false;
    SpeedStep = 0;
    m_uiBFrame = 0;
    NotifyObservers(STATE_PLAY_STOP);
}

bool CPlaybackLocal::Pause(bool pause)
{
    if (!m_bOpen)
        return Refuse();
    if (m_bPaused == pause)
        return true;
    const int result = Rendra4_Pause(m_iPort, pause ? 1 : 0);
    m_bPaused = pause;
    if (!result)
        return Failed();
    NotifyObservers(pause ? STATE_PAUSE : STATE_RESUME);
    return true;
}

bool CPlaybackLocal::Frame()
{
    if (!m_bOpen)
        return Refuse();
    if (!Rendra4_OneByOne(m_iPort))
        return Failed();
    m_bPaused = false;
    m_bStepping = true;
    NotifyObservers(STATE_FRAME);
    return true;
}

bool CPlaybackLocal::Fast()
{
    if (!m_bOpen || SpeedStep >= kMaxSpeedStep)
        return Refuse();
    if (!Rendra4_Fast(m_iPort))
        return Failed();
    ++SpeedStep;
    // Fast play drops B frames unless the owner drops some already.
    if (SpeedStep == 1 && m_uiBFrame == 0)
        Rendra4_ThrowBFrameNum(m_iPort, 1);
    else if (SpeedStep == kMaxSpeedStep && m_uiBFrame <= 1)
        Rendra4_ThrowBFrameNum(m_iPort, 2);
    NotifyObservers(STATE_FAST);
    return true;
}

bool CPlaybackLocal::Slow()
{
    if (!m_bOpen || SpeedStep <= -kMaxSpeedStep)
        return Refuse();
    if (!Rendra4_Slow(m_iPort))
        return Failed();
    --SpeedStep;
    if (SpeedStep == 0 && m_uiBFrame == 0)
        Rendra4_ThrowBFrameNum(m_iPort, 0);
    else if (SpeedStep == kMaxSpeedStep - 1 && m_uiBFrame <= 1)
        Rendra4_ThrowBFrameNum(m_iPort, 1);
    NotifyObservers(STATE_SLOW);
    return true;
}

bool CPlaybackLocal::Normal()
{
    if (!m_bOpen)
        return Refuse();
    Pause(false);
    // A step that fails ends the stepping: the next one would fail alike.
    while (SpeedStep > 0 && Slow()) {
    }
    while (SpeedStep < 0 && Fast()) {
    }
    m_bStepping = false;
    const int played = Rendra4_Play(m_iPort, m_hWnd);
    if (!played)
        Failed();
    NotifyObservers(STATE_NORMAL);
    return played != 0;
}

int CPlaybackLocal::GetPlayPos() const
{
    if (!m_bOpen)
        return 0;
    const int percent = int(Rendra4_GetPlayPos(m_iPort) * 100.0f);
    return percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

bool CPlaybackLocal::SetPlayPos(int percent)
{
    if (!m_bOpen)
        return Refuse();
    if (!Rendra4_SetPlayPos(m_iPort, float(percent) / 100.0f))
        return false;
    // Show the frame at the new place when the picture stands still.
    if (m_bPaused || m_bStepping)
        Rendra4_OneByOne(m_iPort);
    return true;
}

unsigned int CPlaybackLocal::GetPlayedTime() const
{
    return m_bOpen ? Rendra4_GetPlayedTime(m_iPort) : 0;
}

long CPlaybackLocal::GetOSDTime() const
{
    return m_bOpen ? UnpackFrameTime(Rendra4_GetSpecialData(m_iPort)) : -1;
}

bool CPlaybackLocal::OpenSound()
{
    if (!m_bOpen)
        return Refuse();
    if (m_bSoundOpen)
        return true;
    if (!CSingleton<CSoundControler>::Instance()->OpenSound(m_iPort, this))
        return Failed();
    NotifyObservers(STATE_SOUND_OPEN);
    m_bSoundOpen = true;
    return true;
}

void CPlaybackLocal::CloseSound()
{
    // The flag is cleared by Update: the controller tells its owner.
    if (m_bOpen && m_bSoundOpen)
        CSingleton<CSoundControler>::Instance()->CloseSound(this);
}

bool CPlaybackLocal::SetVolume(unsigned short volume)
{
    if (!m_bOpen || !m_bSoundOpen)
        return Refuse();
    CSingleton<CSoundControler>::Instance()->SetVolume(volume, this);
    NotifyObservers(STATE_VOLUME);
    return true;
}

unsigned short CPlaybackLocal::GetVolume() const
{
    return CSingleton<CSoundControler>::Instance()->GetVolume();
}

void CPlaybackLocal::Update()
{
    // Only the sound controller is observed; 3 tells its owner it lost the sound.
    if (CSingleton<CSoundControler>::Instance()->GetState() == CSoundControler::STATE_SOUND_CLOSED
        && m_bSoundOpen.exchange(false))
        NotifyObservers(STATE_SOUND_LOST);
}

bool CPlaybackLocal::ThrowBFrame(unsigned int count)
{
    if (!m_bOpen)
        return Refuse();
    if (!Rendra4_ThrowBFrameNum(m_iPort, count))
        return Failed();
    m_uiBFrame = count;
    return true;
}

bool CPlaybackLocal::SetDisplayRegion(float left, float top, float right, float bottom)
{
    if (!m_bOpen)
        return Refuse();
    if (left - right >= 0 || top - bottom >= 0)
        return Answer(Rendra4_SetDisplayRegion(m_iPort, 0, nullptr, nullptr, 1));
    int32_t width = 0, height = 0;
    if (!Rendra4_GetPictureSize(m_iPort, &width, &height))
        return Failed();
    const RENDRA_RECT box = { int32_t(left * float(width) + 0.5f), int32_t(top * float(height) + 0.5f),
                              int32_t(right * float(width) + 0.5f), int32_t(bottom * float(height) + 0.5f) };
    return Answer(Rendra4_SetDisplayRegion(m_iPort, 0, &box, nullptr, 1));
}

bool CPlaybackLocal::RegisterDrawFun(void (*function)(int, void*, int), int user)
{
    if (!m_bOpen)
        return Refuse();
    return Answer(Rendra4_RegisterDrawFun(m_iPort, function, user));
}

bool CPlaybackLocal::Snapshot(const std::string& path)
{
    if (!m_bOpen || m_bPaused || m_bStepping)
        return Refuse(12);
    std::string target = path;
    if (target.empty()) {
        const long shown = GetOSDTime();
        const std::string timeText = shown >= 0 ? StdTimeToSimpStr(shown) : std::string();
        const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
        const std::string capture = settings ? settings->GetSystemParamData().CaptureFile : "";
        const std::string folder = capture + StdTimeToSimpDateStr(long(CClock::Now())) + "/";
        target = folder + BaseName(m_strFilePath) + "_" + timeText + "_" + std::to_string(long(clock())) + ".jpg";
        if (!CFileMgr::SnapshotPathFits(target)) {
            WriteLog(ERR, __FILE__, __LINE__, "[CPlaybackLocal::Snapshot]path too long for the snapshot record: %s",
                     target.c_str());
            SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, CFileMgr::ERROR_SNAPSHOT_PATH);
            return false;
        }
        MakeFullPathDir(folder.c_str());
        // Into a file of the client's own, never over one that is there.
        COwnFileJournal& files = COwnFileJournal::Instance();
        if (!files.Begin(COwnFileJournal::Kind::Snapshot, target, CClock::Now())) {
            SetLastErrorCode(
                CFileMgr::BeginFailure(CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 12)));
            return false;
        }
        // Its entry ends with the row its caller writes.
        const bool made = ArmPicture(target) && AwaitPicture();
        if (!made)
            files.Remove(target);
        return made;
    }

    // A picture the caller named (and made its own).
    if (!ArmPicture(target))
        return false;
    return AwaitPicture();
}

std::string CPlaybackLocal::GetSnapshotPath()
{
    ZORP_Guard guard(m_snapshotMutex);
    return m_snapshotPath;
}

bool CPlaybackLocal::ArmPicture(const std::string& path)
{
    ZORP_SEM sem = ZORP_SemCreate(0);
    if (!sem) {
        WriteLog(ERR, __FILE__, __LINE__, "[CPlaybackLocal::Snapshot]failed to allocate a system resource");
        return false;
    }
    ZORP_SEM old = nullptr;
    {
        ZORP_Guard guard(m_snapshotMutex);
        if (!m_bSnapshotAwaited)
            old = m_snapshotSem;
        m_snapshotPath = path;
        m_snapshotSem = sem;
        m_bSnapshotDone = false;
        m_bSnapshotPending = true;
    }
    if (old)
        ZORP_SemDestroy(old);
    return true;
}

bool CPlaybackLocal::AwaitPicture()
{
    ZORP_SEM sem;
    {
        ZORP_Guard guard(m_snapshotMutex);
        sem = m_snapshotSem;
        if (!sem || m_bSnapshotAwaited)
            return Refuse(12);
        m_bSnapshotAwaited = true;
    }
    ZORP_SemTimedWait(sem, CTimeLimits::Milliseconds(CTimeLimits::SNAPSHOT_WAIT));
    bool done;
    {
        // A frame that comes now finds nothing pending and leaves the
        // semaphore alone.
        ZORP_Guard guard(m_snapshotMutex);
        m_bSnapshotAwaited = false;
        if (m_snapshotSem == sem) {
            m_snapshotSem = nullptr;
            m_bSnapshotPending = false;
        }
        done = m_bSnapshotDone;
    }
    ZORP_SemDestroy(sem);
    if (!done)
        return Failed();
    return true;
}

void CPlaybackLocal::DisarmPicture()
{
    ZORP_SEM sem = nullptr;
    {
        ZORP_Guard guard(m_snapshotMutex);
        m_bSnapshotPending = false;
        // A waiter destroys its own semaphore; waking it ends its wait.
        if (m_bSnapshotAwaited) {
            if (m_snapshotSem)
                ZORP_SemPost(m_snapshotSem);
            return;
        }
        sem = m_snapshotSem;
        m_snapshotSem = nullptr;
    }
    if (sem)
        ZORP_SemDestroy(sem);
}

void CPlaybackLocal::SnapshotInCallback(char* buffer, int size, int width, int height, int type)
{
    ZORP_Guard guard(m_snapshotMutex);
    if (!m_bSnapshotPending || !m_snapshotSem)
        return;
    m_bSnapshotDone = Rendra4_ConvertToJpegFile(buffer, size, width, height, type, m_snapshotPath.data()) != 0;
    m_bSnapshotPending = false;
    ZORP_SemPost(m_snapshotSem);
}

void CPlaybackLocal::PlayEndCallBack(int, void* user)
{
    // StopPlay waits for the player's thread, so the object outlives this call.
    if (user)
        static_cast<CPlaybackLocal*>(user)->NotifyObservers(STATE_FILE_END);
}

void CPlaybackLocal::DisplayCBFun(int port, char* buffer, int size, int width, int height, int, int type, int)
{
    Ports().Find(port, [&](CPlaybackLocal* player) { player->SnapshotInCallback(buffer, size, width, height, type); });
}

}  // namespace Zelvio
