/*
 * Gathers stream deliveries from two callback signatures into one list that a test can wait on and
 * read back. Sdk and Relayed both end in Add, which runs on the delivering thread and copies the
 * bytes under the mutex, while the test thread waits with WaitForCount and then reads with At,
 * Header or PacketAt. The recorder travels as the user pointer, so it has to outlive the
 * deliveries. While hold is set, a delivery stays in Add until Release.
 */
#pragma once

#include "TestSupport.h"

#include <simstream/SimStream.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

// Records the blocks a live handle or a relayed player delivers; can hold
// the delivering thread inside a call, and notes calls after its owner
// closed the stream.
struct StreamRecorder {
    struct Block {
        int type;
        std::vector<uint8_t> bytes;
    };

    std::mutex mutex;
    std::condition_variable released;
    std::vector<Block> blocks;
    bool hold = false;
    std::atomic<int> running { 0 };
    std::atomic<int> calls { 0 };
    std::atomic<bool> closed { false };
    std::atomic<int> late { 0 };
    size_t keep = 5000;  // blocks kept; later ones are only counted

    void Add(int type, const void* data, size_t length)
    {
        // Raised before the lock is taken, so a delivery waiting for the mutex or held at the end
        // of Add counts as running too.
        ++running;
        ++calls;
        if (closed)
            ++late;
        std::unique_lock<std::mutex> lock(mutex);
        if (blocks.size() < keep) {
            const auto* bytes = static_cast<const uint8_t*>(data);
            blocks.push_back({ type, std::vector<uint8_t>(bytes, bytes + length) });
        }
        // The wait gives up the mutex, so Count and At still answer during a hold, and the held
        // block is already in the list.
        released.wait(lock, [this] { return !hold; });
        --running;
    }

    static void Sdk(int, unsigned int type, unsigned char* data, unsigned int length, void* user)
    {
        static_cast<StreamRecorder*>(user)->Add(int(type), data, length);
    }

    static int Relayed(int, void* user, int type, char* data, int length)
    {
        static_cast<StreamRecorder*>(user)->Add(type, data, size_t(length));
        return 0;
    }

    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return blocks.size();
    }
    bool WaitForCount(size_t count)
    {
        return ZelvioTest::WaitFor([&] { return Count() >= count; });
    }
    Block At(size_t index)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return blocks.at(index);
    }
    SimStream::StreamInfo Header(size_t index)
    {
        SimStream::StreamInfo info;
        Block block = At(index);
        // Stays 0 for a block that is not exactly as long as a header.
        info.version = 0;
        if (block.bytes.size() == SimStream::kHeaderSize)
            SimStream::ReadHeader(block.bytes.data(), block.bytes.size(), &info);
        return info;
    }
    // The packet of a data block; type 0 when it is none.
    SimStream::Packet PacketAt(size_t index)
    {
        std::lock_guard<std::mutex> lock(mutex);
        SimStream::Packet packet;
        packet.type = SimStream::PacketType(0);
        const Block& block = blocks.at(index);
        if (SimStream::ReadPacket(block.bytes.data(), block.bytes.size(), &packet) != ptrdiff_t(block.bytes.size()))
            packet.type = SimStream::PacketType(0);
        // The mutex that guards the bytes is released on return, so no pointer to them is handed
        // out.
        packet.payload = nullptr;
        return packet;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        hold = false;
        released.notify_all();
    }
};
