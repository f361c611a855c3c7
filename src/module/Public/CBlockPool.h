#pragma once

#include <cstddef>
#include <mutex>

namespace Zelvio {

// Blocks of one size carved from chunks, for the model's many small objects
// of one class (tens of thousands of channels, cameras and their handle
// links): a block costs a pointer bump or a pop from the free list, with no
// header of its own, where the general heap, which a long-lived process
// leaves fragmented, searches its bins. When the last block of a pool is
// given back the pool returns its chunks, so an unloaded model leaves
// nothing behind. Under the address sanitizer a block is poisoned while it
// lies in its pool, so a use after it was given back is still reported, and
// each block is a heap block of its own, so the leak checker names a pooled
// object never given back with the stack that made it.
class CBlockPool {
public:
    explicit CBlockPool(std::size_t blockSize);
    // Names the blocks still handed out, if any, on the standard error; they
    // stay where they are, since their owners may still use them.
    ~CBlockPool();
    CBlockPool(const CBlockPool&) = delete;
    CBlockPool& operator=(const CBlockPool&) = delete;

    // Throws std::bad_alloc like operator new.
    void* Allocate();
    void Deallocate(void* block) noexcept;

    // Bytes of every pool's chunks that no block in use covers, the process
    // over: memory held that the heap's own count shows as taken.
    static std::size_t FreeBytes();

    // Blocks handed out and not given back.
    std::size_t UsedBlocks() const;

    // The pool of one block size; never destroyed, since a static object of
    // any kind may give its blocks back during the process's exit.
    template <std::size_t Size>
    static CBlockPool& Of()
    {
        static CBlockPool* const pool = new CBlockPool(Size);
        return *pool;
    }

private:
    // A small model wastes at most the untouched rest of one chunk per pool.
    static constexpr std::size_t kBlocksPerChunk = 256;

    struct Chunk {
        Chunk* next;
    };
    struct FreeBlock {
        FreeBlock* next;
    };

    void ReleaseChunks();

    mutable std::mutex m_mutex;
    const std::size_t m_blockSize;
    Chunk* m_chunks = nullptr;
    // The part of the newest chunk never handed out.
    char* m_fresh = nullptr;
    char* m_freshEnd = nullptr;
    FreeBlock* m_free = nullptr;
    // Under the address sanitizer, blocks of the newest chunk not yet made.
    std::size_t m_freshLeft = 0;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
};

}  // namespace Zelvio
