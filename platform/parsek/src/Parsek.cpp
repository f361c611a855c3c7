#include "parsek/Parsek.h"

#include <simstream/Parser.h>
#include <simstream/SimStream.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Analysis {
    SimStream::Parser parser;
    // The parser reads the last input in place: it is kept here until the
    // next input, when the parser has taken what it still needs of it.
    std::vector<unsigned char> input;
    uint64_t given = 0;  // bytes given since the stream was opened
    bool current = false;
    SimStream::Packet packet;
    SimStream::StreamInfo info;
    bool haveHeader = false;
};

std::mutex g_mutex;
std::unique_ptr<Analysis> g_handles[PARSEK_MAX_HANDLES];

// The handle's analysis; each handle is used by one thread at a time, so
// only the table needs the lock.
Analysis* Find(int handle)
{
    if (handle < 0 || handle >= PARSEK_MAX_HANDLES)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_handles[handle].get();
}

uint32_t TypeOf(SimStream::PacketType type)
{
    switch (type) {
    case SimStream::PacketType::Key:
        return PARSEK_PACKET_KEY;
    case SimStream::PacketType::P:
        return PARSEK_PACKET_P;
    case SimStream::PacketType::B:
        return PARSEK_PACKET_B;
    case SimStream::PacketType::Audio:
        return PARSEK_PACKET_AUDIO;
    case SimStream::PacketType::Info:
        break;
    }
    return PARSEK_PACKET_PRIVATE;
}

}  // namespace

int AnalyzeDataGetSafeHandle(void)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (int i = 0; i < PARSEK_MAX_HANDLES; ++i) {
        if (!g_handles[i]) {
            g_handles[i].reset(new (std::nothrow) Analysis);
            return g_handles[i] ? i : -1;
        }
    }
    return -1;
}

int AnalyzeDataOpenStreamEx(int handle, const unsigned char* header)
{
    Analysis* analysis = Find(handle);
    if (!analysis)
        return 0;
    analysis->parser.Reset();
    analysis->input.clear();
    analysis->given = 0;
    analysis->current = false;
    analysis->haveHeader = header && SimStream::ReadHeader(header, SimStream::kHeaderSize, &analysis->info);
    return analysis->haveHeader ? 1 : 0;
}

int AnalyzeDataInputData(int handle, const unsigned char* data, uint32_t length)
{
    Analysis* analysis = Find(handle);
    if (!analysis || (!data && length))
        return 0;
    if (!length)
        return 1;
    std::vector<unsigned char> copy(data, data + length);
    // Feed keeps the unread rest of the previous input before that one goes.
    analysis->parser.Feed(copy.data(), copy.size());
    analysis->input.swap(copy);
    analysis->given += length;
    analysis->current = false;
    return 1;
}

int AnalyzeDataGetPacketEx(int handle, PARSEK_PACKET_INFO* packet)
{
    Analysis* analysis = Find(handle);
    if (!analysis || !packet)
        return PARSEK_BAD_HANDLE;
    if (!analysis->parser.Next(&analysis->packet)) {
        analysis->current = false;
        return PARSEK_NEED_MORE;
    }
    analysis->current = true;
    const SimStream::Packet& found = analysis->packet;
    const uint32_t size = uint32_t(SimStream::kPacketHeaderSize + found.payloadLength);
    std::memset(packet, 0, sizeof *packet);
    packet->type = TypeOf(found.type);
    packet->timeStamp = found.stamp;
    packet->sequence = found.sequence;
    if (found.osdTime != SimStream::kNoOsdTime) {
        packet->year = (found.osdTime >> 26) + 2000;
        packet->month = (found.osdTime >> 22) & 0xF;
        packet->day = (found.osdTime >> 17) & 0x1F;
        packet->hour = (found.osdTime >> 12) & 0x1F;
        packet->minute = (found.osdTime >> 6) & 0x3F;
        packet->second = found.osdTime & 0x3F;
    }
    packet->length = size;
    packet->offset = analysis->given - analysis->parser.Buffered() - size;
    packet->data = found.payload - SimStream::kPacketHeaderSize;
    return PARSEK_OK;
}

int AnalyzeDataGetTail(int handle, unsigned char** tail, uint32_t* length)
{
    Analysis* analysis = Find(handle);
    if (!analysis || !tail || !length || !analysis->current)
        return 0;
    // The parser reads from one piece of memory at a time: the packet it
    // answered and everything not yet read lie together in it.
    const SimStream::Packet& packet = analysis->packet;
    *tail = const_cast<unsigned char*>(packet.payload - SimStream::kPacketHeaderSize);
    *length = uint32_t(SimStream::kPacketHeaderSize + packet.payloadLength + analysis->parser.Buffered());
    return 1;
}

int AnalyzeDataClose(int handle)
{
    if (handle < 0 || handle >= PARSEK_MAX_HANDLES)
        return 0;
    std::unique_ptr<Analysis> gone;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        gone.swap(g_handles[handle]);
    }
    return gone ? 1 : 0;
}
