// Turns stream data in chunks of any size into whole packets, and finds the
// next packet boundary after a cut (a file's tail, an overwritten ring).
#pragma once

#include <simstream/SimStream.h>

#include <cstdint>
#include <vector>

namespace SimStream {

class Parser {
public:
    // The chunk must stay valid until Next answers false: whole packets in
    // it are read in place; only a packet split across chunks is copied.
    void Feed(const uint8_t* data, size_t length);
    // The next whole packet; its payload stays valid until the next Feed or
    // Next. False when more data is needed.
    bool Next(Packet* packet);
    // Forgets what is buffered (a seek).
    void Reset();

    // Bytes passed over because no valid packet started there.
    uint64_t SkippedBytes() const { return m_skipped; }
    size_t Buffered() const { return m_buffer.size() - m_offset + (m_chunkLength - m_chunkOffset); }

private:
    bool NextIn(const uint8_t* data, size_t length, size_t* offset, Packet* packet);
    void KeepRestOfChunk();

    std::vector<uint8_t> m_buffer;  // a packet split across chunks, and what follows it
    size_t m_offset = 0;
    const uint8_t* m_chunk = nullptr;
    size_t m_chunkLength = 0;
    size_t m_chunkOffset = 0;
    uint64_t m_skipped = 0;
};

}  // namespace SimStream
