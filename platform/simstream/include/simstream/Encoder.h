// Makes the frames of one simulated stream: a key frame every kKeyInterval
// frames and at once after a key-frame request, P frames between.
#pragma once

#include <simstream/SimStream.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace SimStream {

class Encoder {
public:
    struct Source {
        StreamInfo info;
        std::string cameraName;
        std::string ptzState = "PTZ pan 0 tilt 0 zoom 1";
        // Where a moved head points, "pan 12 tilt -3 zoom 1.5"; empty at
        // its home or for a camera without a head.
        std::string ptzPosition;
        // What the device burns in: "OSD nameX nameY dateX dateY name", in
        // the 704 x 576 grid, -1 for one not shown; empty for none.
        std::string osd;
        uint32_t brightness = 0;  // level 1 to 10 of the picture; 0 as made
        time_t start = 0;  // device clock (local calendar second) of frame 0
    };

    explicit Encoder(const Source& source);

    const StreamInfo& Info() const { return m_source.info; }
    void Header(uint8_t (&header)[kHeaderSize]) const { WriteHeader(m_source.info, header); }
    // A new session (and optionally another picture size); frames go on.
    void NewSession(uint32_t session, uint16_t width = 0, uint16_t height = 0);
    void SetPtzState(const std::string& state);
    void SetPtzPosition(const std::string& position);
    void SetBrightness(uint32_t level);
    void SetOsd(const std::string& osd);

    // The frame after the last one made is a key frame.
    void RequestKeyFrame() { m_keyRequested = true; }
    // Writes the next frame into out (resized to the packet) and returns its
    // type. Frame n has sequence n, stamp n * 40 ms and the on-screen time
    // of start + n / 25 s.
    PacketType NextFrame(std::vector<uint8_t>* out);
    uint32_t FramesMade() const { return m_next; }

    // Frame n of a stream without key-frame requests (recordings made from
    // a schedule): the same bytes NextFrame gives for n.
    static PacketType Frame(const Source& source, uint32_t n, std::vector<uint8_t>* out);
    // The same as Frame for this encoder's source, keeping its payload and
    // the last second's on-screen time: a recording played back makes
    // thousands of frames a second.
    PacketType RecordedFrame(uint32_t n, std::vector<uint8_t>* out);

private:
    void RebuildPayload();
    uint32_t OsdTimeOf(uint32_t n);

    Source m_source;
    std::string m_payload;
    uint32_t m_next = 0;
    uint32_t m_lastKey = 0;
    bool m_keyRequested = false;
    time_t m_osdSecond = -1;
    uint32_t m_osdPacked = kNoOsdTime;
};

}  // namespace SimStream
