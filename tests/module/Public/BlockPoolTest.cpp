#include "Public/CBlockPool.h"
#include "Public/CPooledObject.h"
#include "Public/CPointerList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using Zelvio::CBlockPool;
using Zelvio::CPointerList;

// Past one chunk, blocks stay distinct, aligned and whole; freed blocks are
// handed out again, and the free bytes the pools report come back to where
// they were once the last block is given back (the chunks are returned).
TEST(BlockPool, BlocksAreDistinctReusedAndTheChunksGoWithTheLastBlock)
{
    CBlockPool pool(44);
    const std::size_t baseline = CBlockPool::FreeBytes();
    std::vector<char*> blocks;
    for (int i = 0; i < 700; ++i) {
        auto* block = static_cast<char*>(pool.Allocate());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
        std::memset(block, i & 0xFF, 44);
        blocks.push_back(block);
    }
    EXPECT_EQ(std::set<char*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(blocks[i][43], char(i & 0xFF)) << "block " << i << " was overwritten";
    EXPECT_GT(CBlockPool::FreeBytes(), baseline);

    char* freed = blocks[300];
    pool.Deallocate(freed);
    EXPECT_EQ(pool.Allocate(), freed);

    for (char* block : blocks)
        pool.Deallocate(block);
    EXPECT_EQ(CBlockPool::FreeBytes(), baseline);
    // A pool emptied once serves again.
    void* again = pool.Allocate();
    EXPECT_NE(again, nullptr);
    pool.Deallocate(again);
    EXPECT_EQ(CBlockPool::FreeBytes(), baseline);
}

// The one-word list against a vector: entries kept in order through the
// switch to the heap and back, whichever entry goes.
TEST(PointerList, KeepsOrderThroughGrowthAndRemoval)
{
    int items[4];
    struct Case {
        int count;
        std::vector<int> removals;  // positions in the list as it stands
    };
    const Case cases[] = {
        {1, {0}}, {2, {0}}, {2, {1}}, {3, {1, 0}}, {3, {2, 1, 0}}, {4, {0, 2}}, {4, {3, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        CPointerList<int> list;
        std::vector<int*> model;
        for (int i = 0; i < c.count; ++i) {
            list.push_back(&items[i]);
            model.push_back(&items[i]);
        }
        for (int position : c.removals) {
            list.erase(list.begin() + position);
            model.erase(model.begin() + position);
            ASSERT_TRUE(std::equal(list.begin(), list.end(), model.begin(), model.end()))
                << c.count << " entries, removing at " << position;
            EXPECT_EQ(list.empty(), model.empty());
        }
        list.clear();
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(list.begin(), list.end());
    }
}

// The model's pooled classes take their blocks from the pools in this tree
// too, so the allocation the client ships is the one the tests run.
TEST(BlockPool, PooledObjectsComeFromThePools)
{
    struct Probe : Zelvio::CPooledObject<Probe> {
        char bytes[56];
    };
    const std::size_t before = CBlockPool::FreeBytes();
    auto* probe = new Probe;
    EXPECT_NE(CBlockPool::FreeBytes(), before);
    delete probe;
    EXPECT_EQ(CBlockPool::FreeBytes(), before);
}

#if defined(__SANITIZE_ADDRESS__)
// A block given back is poisoned: touching it is reported as on the heap.
TEST(BlockPoolDeathTest, AUseOfAReturnedBlockIsReported)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CBlockPool pool(32);
            auto* kept = static_cast<volatile char*>(pool.Allocate());
            auto* block = static_cast<volatile char*>(pool.Allocate());
            pool.Deallocate(const_cast<char*>(block));
            block[8] = 1;
            pool.Deallocate(const_cast<char*>(kept));
        },
        "use-after-poison");
}
#endif
