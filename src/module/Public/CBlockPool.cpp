#include "CBlockPool.h"

#include <atomic>
#include <cstdio>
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
// Blocks come one by one from the heap there, so that the leak checker sees
// each as the allocation it is; the chunks are only counted.
#define ZELVIO_POOL_BLOCKS_ON_HEAP 1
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
#ifdef ZELVIO_POOL_BLOCKS_ON_HEAP
        if (m_freshLeft == 0) {
            m_freshLeft = kBlocksPerChunk;
            m_capacity += kBlocksPerChunk;
            g_freeBytes += kBlocksPerChunk * m_blockSize;
        }
        block = ::operator new(m_blockSize);
        --m_freshLeft;
#else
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
#endif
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
#ifdef ZELVIO_POOL_BLOCKS_ON_HEAP
    while (m_free) {
        POOL_UNPOISON(m_free, m_blockSize);
        FreeBlock* next = m_free->next;
        ::operator delete(m_free);
        m_free = next;
    }
    m_freshLeft = 0;
#else
    while (m_chunks) {
        Chunk* next = m_chunks->next;
        POOL_UNPOISON(m_chunks + 1, kBlocksPerChunk * m_blockSize);
        ::operator delete(m_chunks);
        m_chunks = next;
    }
#endif
    g_freeBytes -= m_capacity * m_blockSize;
    m_capacity = 0;
    m_fresh = m_freshEnd = nullptr;
    m_free = nullptr;
}

CBlockPool::~CBlockPool()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_used == 0)
        return;
    std::fprintf(stderr, "CBlockPool: %zu block(s) of %zu bytes still handed out as the pool goes\n", m_used,
                 m_blockSize);
#ifdef ZELVIO_POOL_BLOCKS_ON_HEAP
    // Only the blocks given back are the pool's to free.
    g_freeBytes -= (m_capacity - m_used) * m_blockSize;
    while (m_free) {
        POOL_UNPOISON(m_free, m_blockSize);
        FreeBlock* next = m_free->next;
        ::operator delete(m_free);
        m_free = next;
    }
#endif
}

std::size_t CBlockPool::UsedBlocks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_used;
}

std::size_t CBlockPool::FreeBytes()
{
    return g_freeBytes.load();
}

}  // namespace Zelvio
