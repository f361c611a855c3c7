#include "StreamDecoder.h"

#include <simstream/Parser.h>
#include <simstream/SimStream.h>

#include <QStringList>

#include <cstring>
#include <string>

namespace Rendra {

static_assert(StreamDecoder::kHeaderSize == SimStream::kHeaderSize, "one header size");

struct StreamDecoder::Impl {
    SimStream::Parser parser;
    int width = 0;
    int height = 0;
    // The texts of the last payload: most frames repeat it.
    std::string payload;
    QString camera;
    int channel = 0;
    bool subStream = false;
    QString ptz;
    QString position;
    QString osd;
    int brightness = 0;

    void ReadPayload(const uint8_t* data, size_t length)
    {
        if (payload.size() == length && std::memcmp(payload.data(), data, length) == 0)
            return;
        payload.assign(reinterpret_cast<const char*>(data), length);
        // Lines: camera name, "CH n", "main" or "sub", PTZ state, OSD, "PIC n",
        // "POS position".
        const QStringList lines = QString::fromUtf8(payload.data(), int(payload.size())).split(QLatin1Char('\n'));
        camera = lines.value(0);
        channel = lines.value(1).mid(3).toInt();
        subStream = lines.value(2) == QLatin1String("sub");
        ptz = lines.value(3);
        osd = lines.value(4);
        const QString picture = lines.value(5);
        brightness = picture.startsWith(QLatin1String("PIC ")) ? picture.mid(4).toInt() : 0;
        const QString pointed = lines.value(6);
        position = pointed.startsWith(QLatin1String("POS ")) ? pointed.mid(4) : QString();
    }
};

StreamDecoder::StreamDecoder() : m_impl(std::make_unique<Impl>()) {}

StreamDecoder::~StreamDecoder() = default;

bool StreamDecoder::CheckHeader(const uint8_t* header, uint32_t size, int& width, int& height)
{
    SimStream::StreamInfo info;
    if (!SimStream::ReadHeader(header, size, &info))
        return false;
    width = info.width;
    height = info.height;
    return true;
}

void StreamDecoder::SetPictureSize(int width, int height)
{
    m_impl->width = width;
    m_impl->height = height;
}

void StreamDecoder::Feed(const uint8_t* data, size_t size, std::deque<Packet>& out)
{
    Impl& impl = *m_impl;
    impl.parser.Feed(data, size);
    SimStream::Packet read;
    while (impl.parser.Next(&read)) {
        Packet packet;
        switch (read.type) {
        case SimStream::PacketType::Key:
            packet.kind = PacketKind::Key;
            break;
        case SimStream::PacketType::P:
            packet.kind = PacketKind::P;
            break;
        case SimStream::PacketType::B:
            packet.kind = PacketKind::B;
            break;
        case SimStream::PacketType::Audio:
            packet.kind = PacketKind::Audio;
            break;
        case SimStream::PacketType::Info:
            packet.kind = PacketKind::Info;
            break;
        }
        packet.packedTime = read.osdTime;
        packet.stamp = int32_t(read.stamp);
        packet.sequence = read.sequence;
        packet.bytes = uint32_t(SimStream::kPacketHeaderSize + read.payloadLength);
        if (packet.IsVideo()) {
            impl.ReadPayload(read.payload, read.payloadLength);
            packet.camera = impl.camera;
            packet.channel = impl.channel;
            packet.subStream = impl.subStream;
            packet.ptz = impl.ptz;
            packet.position = impl.position;
            packet.osd = impl.osd;
            packet.brightness = impl.brightness;
            packet.width = impl.width;
            packet.height = impl.height;
        }
        out.push_back(std::move(packet));
    }
}

size_t StreamDecoder::Held() const
{
    return m_impl->parser.Buffered();
}

void StreamDecoder::Reset()
{
    m_impl->parser.Reset();
}

}  // namespace Rendra
