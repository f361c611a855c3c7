#include "Public/CBlockPool.h"
#include "Public/CPooledObject.h"
#include "Public/CPointerList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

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

#if defined(__SANITIZE_ADDRESS__)
namespace {

// Runs this program's disabled test NAME in a child with the leak checker
// on; its exit code and what it wrote.
std::pair<int, std::string> RunLeakChild(const char* name)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {-1, "no pipe"};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(channel[1], 1);
        dup2(channel[1], 2);
        close(channel[0]);
        close(channel[1]);
        setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0", 1);
        const std::string filter = std::string("--gtest_filter=BlockPoolLeakChild.DISABLED_") + name;
        execl("/proc/self/exe", "leak-child", filter.c_str(), "--gtest_also_run_disabled_tests",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, size_t(got));
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

struct LeakProbe : Zelvio::CPooledObject<LeakProbe> {
    char bytes[72];
};

__attribute__((noinline)) void LeakOneProbe()
{
    auto* probe = new LeakProbe;
    std::memset(probe->bytes, 1, sizeof probe->bytes);
}

}  // namespace

// The children: each passes as a test, and only the leak checker at the
// process's end, or the pool's own report, tells what they left.
TEST(BlockPoolLeakChild, DISABLED_LeaksAPooledObject)
{
    LeakOneProbe();
}

TEST(BlockPoolLeakChild, DISABLED_DestroysAPoolWithABlockOut)
{
    auto* pool = new CBlockPool(40);
    void* block = pool->Allocate();
    delete pool;
    ::operator delete(block);  // the block outlives its pool and is freed on the heap here
}

// A pooled object never given back fails the sanitized run with the stack
// that made it, as a heap object would; a pool that goes while a block is
// out says how many.
TEST(BlockPoolLeak, ALeakedPooledObjectFailsTheRunAndAPoolGoingNamesItsBlocksOut)
{
    const auto [leakCode, leakOutput] = RunLeakChild("LeaksAPooledObject");
    EXPECT_NE(leakCode, 0) << leakOutput;
    EXPECT_NE(leakOutput.find("LeakSanitizer: detected memory leaks"), std::string::npos) << leakOutput;
    EXPECT_NE(leakOutput.find("LeakOneProbe"), std::string::npos) << leakOutput;

    const auto [poolCode, poolOutput] = RunLeakChild("DestroysAPoolWithABlockOut");
    EXPECT_EQ(poolCode, 0) << poolOutput;
    EXPECT_NE(poolOutput.find("CBlockPool: 1 block(s) of 40 bytes still handed out as the pool goes"),
              std::string::npos)
        << poolOutput;
}
#endif
