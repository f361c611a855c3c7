// One player port: a stream fed by blocks or a recording file, and the
// thread that decodes it while it plays. Every operation answers an error
// number of Rendra.h, RENDRA_NOERROR on success.
#pragma once

#include "FramePainter.h"
#include "Packet.h"
#include "StreamDecoder.h"
#include "rendra/Rendra.h"

#include <QImage>
#include <QRect>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Rendra {

class Port {
public:
    explicit Port(int number);
    ~Port();
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    uint32_t SetStreamOpenMode(uint32_t mode);
    uint32_t OpenStream(const unsigned char* header, uint32_t size, uint32_t bufferSize);
    uint32_t CloseStream();
    uint32_t InputData(const unsigned char* data, uint32_t size);
    uint32_t SourceRemain();
    uint32_t ResetSource();
    uint32_t SetDisplayBuf(uint32_t frames);

    uint32_t OpenFile(const char* path);
    uint32_t CloseFile();
    uint32_t SetFileEndCallback(RENDRA_FILE_END_CALLBACK callback, void* user);
    uint32_t FileTimes(uint32_t* first, uint32_t* last, uint32_t* frames, uint32_t* seconds);
    uint32_t PlayPos(float& position);
    uint32_t SetPlayPos(float position);

    uint32_t Play(void* window);
    uint32_t Stop();
    uint32_t Pause(bool pause);
    uint32_t OneByOne();
    uint32_t ChangeSpeed(int step);
    uint32_t ThrowB(uint32_t count);
    uint32_t PictureSize(int32_t& width, int32_t& height);
    uint32_t SetRegion(uint32_t region, const RENDRA_RECT* rect, bool enable);
    uint32_t RegisterDrawFun(RENDRA_DRAW_FUN function, int user);
    uint32_t SetDisplayCallBack(RENDRA_DISPLAY_CALLBACK callback);
    uint32_t SpecialData(uint32_t& packedTime);
    uint32_t PlayedTime(uint32_t& seconds);
    bool IsOpen();

    // The clock moved or the sound changed hands.
    void Wake();
    uint32_t AudioFrames();
    uint32_t ShownFrames();
    uint32_t SkippedFrames();
    uint32_t ThrownB();
    bool Region(RENDRA_RECT& rect);
    void FailNextPlay(uint32_t error);
    uint32_t DisplayBuf();
    int SpeedStep();

    // Stops and closes everything; after it no callback of the port runs.
    void Shutdown();

    int Number() const { return m_number; }

private:
    enum class Source { None, Stream, File };

    // Something was opened: nothing queued, nothing shown yet.
    void Begin(Source source, int width, int height);
    uint32_t Close(Source source);
    uint32_t StopLocked(std::unique_lock<std::mutex>& lock);
    void CloseLocked(std::unique_lock<std::mutex>& lock);
    void ClearQueue();
    void Reanchor();
    bool OnDecodeThread() const;

    void Run();
    // Parses more of the source into the queue; false when nothing is left.
    bool Refill(std::unique_lock<std::mutex>& lock);
    void Append(std::deque<Packet>& packets);
    void DropFront();
    // The milliseconds until the next frame is due; 0 when it is due.
    int64_t DueIn(const Packet& frame);
    void Show(Packet& frame, std::unique_lock<std::mutex>& lock);

    const int m_number;
    std::mutex m_mutex;
    std::condition_variable m_wake;

    // What is open.
    Source m_source = Source::None;
    uint32_t m_openMode = RENDRA_STREAM_REALTIME;
    int m_width = 0;
    int m_height = 0;
    uint32_t m_capacity = 0;
    std::vector<uint8_t> m_raw;  // stream bytes not yet parsed
    std::deque<Packet> m_queue;  // parsed, not yet shown
    size_t m_queuedBytes = 0;
    size_t m_queuedVideo = 0;
    size_t m_heldBytes = 0;       // in the decoder, part of a packet
    uint32_t m_generation = 0;    // grows at each reset or seek
    StreamDecoder m_decoder;      // used by the decode thread only while it runs
    bool m_resetDecoder = false;

    // The file.
    std::FILE* m_file = nullptr;
    bool m_fileEnd = false;       // everything read
    bool m_endReported = false;
    long m_seekTo = -1;
    struct KeyEntry {
        int32_t stamp;
        long offset;
    };
    std::vector<KeyEntry> m_keys;
    uint32_t m_fileFirstTime = RENDRA_NO_TIME;
    uint32_t m_fileLastTime = RENDRA_NO_TIME;
    int32_t m_fileFirstStamp = 0;
    int32_t m_fileLastStamp = 0;
    uint32_t m_fileFrames = 0;
    RENDRA_FILE_END_CALLBACK m_fileEndCallback = nullptr;
    void* m_fileEndUser = nullptr;

    // Playing.
    std::thread m_thread;
    bool m_quit = false;
    bool m_playing = false;
    void* m_window = nullptr;
    bool m_paused = false;
    bool m_stepping = false;
    uint32_t m_steps = 0;
    int m_speed = 0;
    uint32_t m_displayBuf = 15;
    uint32_t m_throwB = 0;
    uint32_t m_bRun = 0;
    bool m_needKey = true;
    bool m_anchored = false;
    int64_t m_anchorClock = 0;
    int32_t m_anchorStamp = 0;
    bool m_hasRegion = false;
    QRect m_region;
    RENDRA_DRAW_FUN m_drawFun = nullptr;
    int m_drawUser = 0;
    RENDRA_DISPLAY_CALLBACK m_displayCallback = nullptr;
    uint32_t m_failNextPlay = RENDRA_NOERROR;

    // The last shown frame.
    bool m_shownAny = false;
    uint32_t m_shownTime = RENDRA_NO_TIME;
    int32_t m_shownStamp = 0;
    int32_t m_firstStamp = 0;
    uint32_t m_shown = 0;
    uint32_t m_skipped = 0;
    uint32_t m_audio = 0;

    // Owned by the decode thread.
    std::vector<uint8_t> m_parsing;    // the bytes taken from m_raw for one parse
    std::vector<uint8_t> m_fileChunk;  // one read of a file
    FramePainter m_painter;
    QImage m_picture;
    bool m_paintedOver = false;
};

}  // namespace Rendra
