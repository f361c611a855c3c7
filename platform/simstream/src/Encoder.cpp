#include "simstream/Encoder.h"

namespace SimStream {

Encoder::Encoder(const Source& source)
    : m_source(source)
{
    RebuildPayload();
}

void Encoder::NewSession(uint32_t session, uint16_t width, uint16_t height)
{
    m_source.info.session = session;
    if (width && height) {
        m_source.info.width = width;
        m_source.info.height = height;
    }
    // A player that starts on the new header needs a picture at once.
    m_keyRequested = true;
}

void Encoder::SetPtzState(const std::string& state)
{
    m_source.ptzState = state;
    RebuildPayload();
}

void Encoder::SetPtzPosition(const std::string& position)
{
    m_source.ptzPosition = position;
    RebuildPayload();
}

void Encoder::SetBrightness(uint32_t level)
{
    m_source.brightness = level;
    RebuildPayload();
}

void Encoder::SetOsd(const std::string& osd)
{
    m_source.osd = osd;
    RebuildPayload();
}

void Encoder::RebuildPayload()
{
    m_payload = FramePayload(m_source.cameraName, m_source.info.channel, m_source.info.streamType,
                             m_source.ptzState, m_source.osd, m_source.brightness, m_source.ptzPosition);
}

uint32_t Encoder::OsdTimeOf(uint32_t n)
{
    // One local-time conversion a second of stream, not one a frame.
    const time_t second = m_source.start + time_t(n / kFrameRate);
    if (second != m_osdSecond) {
        m_osdSecond = second;
        m_osdPacked = PackOsdTime(second);
    }
    return m_osdPacked;
}

PacketType Encoder::NextFrame(std::vector<uint8_t>* out)
{
    const uint32_t n = m_next++;
    const bool key = n == 0 || m_keyRequested || n - m_lastKey >= kKeyInterval;
    if (key) {
        m_lastKey = n;
        m_keyRequested = false;
    }
    const PacketType type = key ? PacketType::Key : PacketType::P;
    out->resize(kPacketHeaderSize + m_payload.size());
    WritePacket(type, OsdTimeOf(n), n * kFrameMilliseconds, n, m_payload.data(), uint16_t(m_payload.size()),
                out->data());
    return type;
}

PacketType Encoder::RecordedFrame(uint32_t n, std::vector<uint8_t>* out)
{
    const PacketType type = n % kKeyInterval == 0 ? PacketType::Key : PacketType::P;
    out->resize(kPacketHeaderSize + m_payload.size());
    WritePacket(type, OsdTimeOf(n), n * kFrameMilliseconds, n, m_payload.data(), uint16_t(m_payload.size()),
                out->data());
    return type;
}

PacketType Encoder::Frame(const Source& source, uint32_t n, std::vector<uint8_t>* out)
{
    const std::string payload = FramePayload(source.cameraName, source.info.channel, source.info.streamType,
                                             source.ptzState, source.osd, source.brightness, source.ptzPosition);
    const PacketType type = n % kKeyInterval == 0 ? PacketType::Key : PacketType::P;
    out->resize(kPacketHeaderSize + payload.size());
    WritePacket(type, PackOsdTime(source.start + time_t(n / kFrameRate)), n * kFrameMilliseconds, n,
                payload.data(), uint16_t(payload.size()), out->data());
    return type;
}

}  // namespace SimStream
