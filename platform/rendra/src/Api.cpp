// The C calls: a pool of ports, their last errors, the one sound and JPEG
// pictures of shown frames.
#include "Clock.h"
#include "Port.h"
#include "Shared.h"
#include "rendra/Rendra.h"
#include "rendra/RendraSim.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace Rendra {
namespace {

struct Slot {
    std::shared_ptr<Port> port;
    std::atomic<uint32_t> lastError{ RENDRA_NOERROR };
    uint16_t volume = 0xFFFF;
};

std::mutex g_poolLock;
std::array<Slot, RENDRA_MAX_PORTS> g_slots;
std::atomic<uint32_t> g_poolError{ RENDRA_NOERROR };
std::atomic<int> g_soundPort{ -1 };
// The error the next Rendra4_PlaySound fails with, 0 for none.
std::atomic<uint32_t> g_failNextSound{0};
std::atomic<bool> g_failNextPicture{false};
thread_local const CallbackFrame* t_callbackFrame = nullptr;

bool ValidNumber(int32_t number)
{
    return number >= 0 && number < RENDRA_MAX_PORTS;
}

std::shared_ptr<Port> Find(int32_t number)
{
    if (!ValidNumber(number))
        return nullptr;
    std::lock_guard<std::mutex> guard(g_poolLock);
    return g_slots[size_t(number)].port;
}

int Answer(int32_t number, uint32_t error)
{
    if (ValidNumber(number))
        g_slots[size_t(number)].lastError = error;
    return error == RENDRA_NOERROR ? 1 : 0;
}

// Runs an operation of a port and keeps its result as the port's last error.
template <typename Operation>
int Call(int32_t number, Operation operation)
{
    std::shared_ptr<Port> port = Find(number);
    if (!port)
        return Answer(number, RENDRA_ERR_PORT);
    return Answer(number, operation(*port));
}

}  // namespace

int SoundPort()
{
    return g_soundPort.load();
}

void SetCallbackFrame(const CallbackFrame* frame)
{
    t_callbackFrame = frame;
}

const CallbackFrame* GetCallbackFrame()
{
    return t_callbackFrame;
}

}  // namespace Rendra

using namespace Rendra;

extern "C" {

RENDRA_API int Rendra4_GetPort(int32_t* port)
{
    if (!port) {
        g_poolError = RENDRA_ERR_PARAMETER;
        return 0;
    }
    std::lock_guard<std::mutex> guard(g_poolLock);
    for (size_t i = 0; i < g_slots.size(); ++i) {
        if (!g_slots[i].port) {
            g_slots[i].port = std::make_shared<Port>(int(i));
            g_slots[i].lastError = RENDRA_NOERROR;
            g_slots[i].volume = 0xFFFF;
            *port = int32_t(i);
            return 1;
        }
    }
    g_poolError = RENDRA_ERR_PORT;
    return 0;
}

RENDRA_API int Rendra4_FreePort(int32_t number)
{
    std::shared_ptr<Port> port;
    if (ValidNumber(number)) {
        std::lock_guard<std::mutex> guard(g_poolLock);
        port.swap(g_slots[size_t(number)].port);
    }
    if (!port)
        return Answer(number, RENDRA_ERR_PORT);
    int expected = number;
    g_soundPort.compare_exchange_strong(expected, -1);
    port->Shutdown();
    return 1;
}

RENDRA_API uint32_t Rendra4_GetLastError(int32_t number)
{
    if (number == -1)
        return g_poolError.load();
    if (!ValidNumber(number))
        return RENDRA_ERR_PORT;
    return g_slots[size_t(number)].lastError.load();
}

RENDRA_API int Rendra4_SetStreamOpenMode(int32_t port, uint32_t mode)
{
    return Call(port, [&](Port& p) { return p.SetStreamOpenMode(mode); });
}

RENDRA_API int Rendra4_OpenStream(int32_t port, const unsigned char* header, uint32_t headerSize,
                                  uint32_t bufferSize)
{
    return Call(port, [&](Port& p) { return p.OpenStream(header, headerSize, bufferSize); });
}

RENDRA_API int Rendra4_CloseStream(int32_t port)
{
    return Call(port, [&](Port& p) { return p.CloseStream(); });
}

RENDRA_API int Rendra4_InputData(int32_t port, const unsigned char* data, uint32_t size)
{
    return Call(port, [&](Port& p) { return p.InputData(data, size); });
}

RENDRA_API uint32_t Rendra4_GetSourceBufferRemain(int32_t number)
{
    std::shared_ptr<Port> port = Find(number);
    return port ? port->SourceRemain() : 0;
}

RENDRA_API int Rendra4_ResetSourceBuffer(int32_t port)
{
    return Call(port, [&](Port& p) { return p.ResetSource(); });
}

RENDRA_API int Rendra4_SetDisplayBuf(int32_t port, uint32_t frames)
{
    return Call(port, [&](Port& p) { return p.SetDisplayBuf(frames); });
}

RENDRA_API int Rendra4_OpenFile(int32_t port, const char* path)
{
    return Call(port, [&](Port& p) { return p.OpenFile(path); });
}

RENDRA_API int Rendra4_CloseFile(int32_t port)
{
    return Call(port, [&](Port& p) { return p.CloseFile(); });
}

RENDRA_API int Rendra4_SetFileEndCallback(int32_t port, RENDRA_FILE_END_CALLBACK callback, void* user)
{
    return Call(port, [&](Port& p) { return p.SetFileEndCallback(callback, user); });
}

RENDRA_API uint32_t Rendra4_GetFileTime(int32_t port)
{
    uint32_t seconds = 0;
    Call(port, [&](Port& p) { return p.FileTimes(nullptr, nullptr, nullptr, &seconds); });
    return seconds;
}

RENDRA_API int Rendra4_GetFileTimeEx(int32_t port, uint32_t* firstTime, uint32_t* lastTime, uint32_t* frames)
{
    return Call(port, [&](Port& p) { return p.FileTimes(firstTime, lastTime, frames, nullptr); });
}

RENDRA_API float Rendra4_GetPlayPos(int32_t port)
{
    float position = 0;
    Call(port, [&](Port& p) { return p.PlayPos(position); });
    return position;
}

RENDRA_API int Rendra4_SetPlayPos(int32_t port, float position)
{
    return Call(port, [&](Port& p) { return p.SetPlayPos(position); });
}

RENDRA_API int Rendra4_Play(int32_t port, void* window)
{
    return Call(port, [&](Port& p) { return p.Play(window); });
}

RENDRA_API int Rendra4_Stop(int32_t port)
{
    return Call(port, [&](Port& p) { return p.Stop(); });
}

RENDRA_API int Rendra4_Pause(int32_t port, uint32_t pause)
{
    return Call(port, [&](Port& p) { return p.Pause(pause != 0); });
}

RENDRA_API int Rendra4_OneByOne(int32_t port)
{
    return Call(port, [&](Port& p) { return p.OneByOne(); });
}

RENDRA_API int Rendra4_Fast(int32_t port)
{
    return Call(port, [&](Port& p) { return p.ChangeSpeed(1); });
}

RENDRA_API int Rendra4_Slow(int32_t port)
{
    return Call(port, [&](Port& p) { return p.ChangeSpeed(-1); });
}

RENDRA_API int Rendra4_ThrowBFrameNum(int32_t port, uint32_t count)
{
    return Call(port, [&](Port& p) { return p.ThrowB(count); });
}

RENDRA_API int Rendra4_GetPictureSize(int32_t port, int32_t* width, int32_t* height)
{
    if (!width || !height)
        return Answer(port, RENDRA_ERR_PARAMETER);
    return Call(port, [&](Port& p) { return p.PictureSize(*width, *height); });
}

RENDRA_API int Rendra4_SetDisplayRegion(int32_t port, uint32_t region, const RENDRA_RECT* rect, void*, int enable)
{
    return Call(port, [&](Port& p) { return p.SetRegion(region, rect, enable != 0); });
}

RENDRA_API int Rendra4_RegisterDrawFun(int32_t port, RENDRA_DRAW_FUN function, int user)
{
    return Call(port, [&](Port& p) { return p.RegisterDrawFun(function, user); });
}

RENDRA_API int Rendra4_SetDisplayCallBack(int32_t port, RENDRA_DISPLAY_CALLBACK callback)
{
    return Call(port, [&](Port& p) { return p.SetDisplayCallBack(callback); });
}

RENDRA_API int Rendra4_ConvertToJpegFile(char* buffer, int size, int width, int height, int type, char* path)
{
    const CallbackFrame* frame = GetCallbackFrame();
    const bool ours = frame && frame->buffer == buffer;
    const int32_t port = ours ? frame->port : -1;
    auto fail = [&](uint32_t error) {
        if (port >= 0)
            return Answer(port, error);
        g_poolError = error;
        return 0;
    };
    if (!buffer || !path || !*path || width <= 0 || height <= 0 || type != RENDRA_FRAME_RGB32
        || int64_t(size) < int64_t(width) * height * 4)
        return fail(RENDRA_ERR_PARAMETER);
    const QImage picture(reinterpret_cast<const uchar*>(buffer), width, height, width * 4, QImage::Format_RGB32);
    const QString target = QFile::decodeName(path);
    QImageWriter writer(target, "jpeg");
    writer.setQuality(90);
    if (ours)
        writer.setText(QStringLiteral("Description"), frame->description);
    if (g_failNextPicture.exchange(false) || !writer.write(picture)) {
        QFile::remove(target);  // no half-written picture stays behind
        return fail(RENDRA_ERR_WRITE);
    }
    return port >= 0 ? Answer(port, RENDRA_NOERROR) : 1;
}

RENDRA_API uint32_t Rendra4_GetSpecialData(int32_t port)
{
    uint32_t packed = RENDRA_NO_TIME;
    Call(port, [&](Port& p) { return p.SpecialData(packed); });
    return packed;
}

RENDRA_API uint32_t Rendra4_GetPlayedTime(int32_t port)
{
    uint32_t seconds = 0;
    Call(port, [&](Port& p) { return p.PlayedTime(seconds); });
    return seconds;
}

RENDRA_API int Rendra4_PlaySound(int32_t number)
{
    std::shared_ptr<Port> port = Find(number);
    if (!port)
        return Answer(number, RENDRA_ERR_PORT);
    if (!port->IsOpen())
        return Answer(number, RENDRA_ERR_ORDER);
    if (const uint32_t error = g_failNextSound.exchange(0))
        return Answer(number, error);
    // No audio device is needed: the port's audio frames count as played.
    g_soundPort = number;
    return Answer(number, RENDRA_NOERROR);
}

RENDRA_API int Rendra4_StopSound(void)
{
    g_soundPort = -1;
    return 1;
}

RENDRA_API int Rendra4_SetVolume(int32_t number, uint16_t volume)
{
    if (!Find(number))
        return Answer(number, RENDRA_ERR_PORT);
    std::lock_guard<std::mutex> guard(g_poolLock);
    g_slots[size_t(number)].volume = volume;
    return Answer(number, RENDRA_NOERROR);
}

RENDRA_API uint16_t Rendra4_GetVolume(int32_t number)
{
    if (!Find(number))
        return 0;
    std::lock_guard<std::mutex> guard(g_poolLock);
    return g_slots[size_t(number)].volume;
}

// ------------------------------------------------------------ test control

namespace {

// A port waiting for the manual clock sleeps until woken: every change of the
// clock wakes them all.
void WakeAllPorts()
{
    std::array<std::shared_ptr<Port>, RENDRA_MAX_PORTS> ports;
    {
        std::lock_guard<std::mutex> guard(g_poolLock);
        for (size_t i = 0; i < g_slots.size(); ++i)
            ports[i] = g_slots[i].port;
    }
    for (const std::shared_ptr<Port>& port : ports)
        if (port)
            port->Wake();
}

}  // namespace

RENDRA_API void RendraSim_SetClock(int kind)
{
    SetClockKind(kind);
    WakeAllPorts();
}

RENDRA_API void RendraSim_AdvanceClock(uint32_t milliseconds)
{
    AdvanceClock(milliseconds);
    WakeAllPorts();
}

RENDRA_API int32_t RendraSim_SoundPort(void)
{
    return g_soundPort.load();
}

RENDRA_API uint32_t RendraSim_AudioFrames(int32_t number)
{
    std::shared_ptr<Port> port = Find(number);
    return port ? port->AudioFrames() : 0;
}

RENDRA_API uint32_t RendraSim_ShownFrames(int32_t number)
{
    std::shared_ptr<Port> port = Find(number);
    return port ? port->ShownFrames() : 0;
}

RENDRA_API uint32_t RendraSim_SkippedFrames(int32_t number)
{
    std::shared_ptr<Port> port = Find(number);
    return port ? port->SkippedFrames() : 0;
}

RENDRA_API uint32_t RendraSim_ThrownBFrames(int32_t number)
{
    std::shared_ptr<Port> port = Find(number);
    return port ? port->ThrownB() : 0;
}

RENDRA_API int RendraSim_DisplayRegion(int32_t number, RENDRA_RECT* rect)
{
    std::shared_ptr<Port> port = Find(number);
    RENDRA_RECT shown = {};
    if (!port || !port->Region(shown))
        return 0;
    if (rect)
        *rect = shown;
    return 1;
}

RENDRA_API void RendraSim_FailNextPlay(int32_t number, uint32_t error)
{
    if (std::shared_ptr<Port> port = Find(number))
        port->FailNextPlay(error);
}

RENDRA_API void RendraSim_FailNextSound(uint32_t error)
{
    g_failNextSound = error;
}

RENDRA_API void RendraSim_FailNextPicture(void)
{
    g_failNextPicture = true;
}

RENDRA_API uint32_t RendraSim_DisplayBuf(int32_t number)
{
    std::shared_ptr<Port> port = Find(number);
    return port ? port->DisplayBuf() : 0;
}

RENDRA_API int RendraSim_SpeedStep(int32_t number)
{
    std::shared_ptr<Port> port = Find(number);
    return port ? port->SpeedStep() : 0;
}

}  // extern "C"
