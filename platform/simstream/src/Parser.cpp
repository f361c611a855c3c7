#include "simstream/Parser.h"

#include <cstring>

namespace SimStream {

void Parser::Feed(const uint8_t* data, size_t length)
{
    if (!data || !length)
        return;
    KeepRestOfChunk();
    if (m_offset == m_buffer.size()) {
        // Nothing held back: read the caller's bytes where they are.
        m_buffer.clear();
        m_offset = 0;
        m_chunk = data;
        m_chunkLength = length;
        m_chunkOffset = 0;
        return;
    }
    m_buffer.insert(m_buffer.end(), data, data + length);
}

bool Parser::Next(Packet* packet)
{
    if (m_offset < m_buffer.size()) {
        if (NextIn(m_buffer.data(), m_buffer.size(), &m_offset, packet))
            return true;
        return false;
    }
    if (m_chunkOffset < m_chunkLength) {
        if (NextIn(m_chunk, m_chunkLength, &m_chunkOffset, packet))
            return true;
        KeepRestOfChunk();
    }
    return false;
}

void Parser::Reset()
{
    m_buffer.clear();
    m_offset = 0;
    m_chunk = nullptr;
    m_chunkLength = m_chunkOffset = 0;
}

bool Parser::NextIn(const uint8_t* data, size_t length, size_t* offset, Packet* packet)
{
    size_t at = *offset;
    while (at < length) {
        const ptrdiff_t result = ReadPacket(data + at, length - at, packet);
        if (result > 0) {
            *offset = at + size_t(result);
            return true;
        }
        if (result == kNeedMore)
            break;
        // Lost: look for the next marker.
        const uint8_t* next = static_cast<const uint8_t*>(memchr(data + at + 1, kPacketMarker[0], length - at - 1));
        const size_t found = next ? size_t(next - data) : length;
        m_skipped += found - at;
        at = found;
    }
    *offset = at;
    return false;
}

void Parser::KeepRestOfChunk()
{
    if (m_chunkOffset < m_chunkLength) {
        if (m_offset > 0 && m_offset == m_buffer.size()) {
            m_buffer.clear();
            m_offset = 0;
        }
        m_buffer.insert(m_buffer.end(), m_chunk + m_chunkOffset, m_chunk + m_chunkLength);
    }
    m_chunk = nullptr;
    m_chunkLength = m_chunkOffset = 0;
    if (m_offset > 0 && m_offset * 2 >= m_buffer.size()) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + ptrdiff_t(m_offset));
        m_offset = 0;
    }
}

}  // namespace SimStream
