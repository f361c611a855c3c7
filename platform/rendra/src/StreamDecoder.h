// The player's view of the simulated stream codec: checks a stream header
// and turns byte blocks, cut anywhere, into packets.
#pragma once

#include "Packet.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

namespace Rendra {

class StreamDecoder {
public:
    StreamDecoder();
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    // The picture size of a valid header; false for anything else.
    static bool CheckHeader(const uint8_t* header, uint32_t size, int& width, int& height);
    static constexpr uint32_t kHeaderSize = 40;

    // Sets the picture size of the stream's video packets.
    void SetPictureSize(int width, int height);
    // Appends the packets completed by this block.
    void Feed(const uint8_t* data, size_t size, std::deque<Packet>& out);
    // Bytes of an incomplete packet held back.
    size_t Held() const;
    // Forgets what is held; the next packet is found by resynchronising.
    void Reset();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Rendra
