#include "CBlockPool.h"

#include <atomic>
#include <new>

// Under the address sanitizer a block is poisoned while it lies in its pool,
// so a use after it went back is reported as it would be on the heap.
#if defined(__SANITIZE_ADDRESS__)
#define ZELVIO_POOL_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELVIO_POOL_POISONED 1
#endif
#endif
#ifdef ZELVIO_POOL_POISONED
#include <sanitizer/asan_interface.h>
#define POOL_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define POOL_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define POOL_POISON(address, size) ((void)(address), (void)(size))
#define POOL_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace Zelvio {

namespace {

std::atomic<std::size_t> g_freeBytes{0};

// Blocks stay 8-aligned one after the other in a chunk.
std::size_t Rounded(std::size_t size)
{
    const std::size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + 7) / 8 * 8;
}

}  // namespace

CBlockPool::CBlockPool(std::size_t blockSize) : m_blockSize(Rounded(blockSize)) {}

void* CBlockPool::Allocate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    void* block;
    if (m_free) {
        block = m_free;
        POOL_UNPOISON(block, m_blockSize);
        m_free = m_free->next;
    } else {
        if (m_fresh == m_freshEnd) {
            // The header keeps the blocks 8-aligned; they are not touched
            // before they are handed out.
            auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + kBlocksPerChunk * m_blockSize));
            chunk->next = m_chunks;
            m_chunks = chunk;
            m_fresh = reinterpret_cast<char*>(chunk + 1);
            m_freshEnd = m_fresh + kBlocksPerChunk * m_blockSize;
            POOL_POISON(m_fresh, kBlocksPerChunk * m_blockSize);
            m_capacity += kBlocksPerChunk;
            g_freeBytes += kBlocksPerChunk * m_blockSize;
        }
        block = m_fresh;
        POOL_UNPOISON(block, m_blockSize);
        m_fresh += m_blockSize;
    }
    ++m_used;
    g_freeBytes -= m_blockSize;
    return block;
}

void CBlockPool::Deallocate(void* block) noexcept
{
    if (!block)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = m_free;
    POOL_POISON(freed, m_blockSize);
    m_free = freed;
    g_freeBytes += m_blockSize;
    if (--m_used == 0)
        ReleaseChunks();
}

void CBlockPool::ReleaseChunks()
{
    while (m_chunks) {
        Chunk* next = m_chunks->next;
        POOL_UNPOISON(m_chunks + 1, kBlocksPerChunk * m_blockSize);
        ::operator delete(m_chunks);
        m_chunks = next;
    }
    g_freeBytes -= m_capacity * m_blockSize;
    m_capacity = 0;
    m_fresh = m_freshEnd = nullptr;
    m_free = nullptr;
}

std::size_t CBlockPool::FreeBytes()
{
    return g_freeBytes.load();
}

}  // namespace Zelvio
