/*
 * Exercises the Zorp calls for locks, threads, semaphores, job pools, files, addresses and system
 * counters on the machine the test runs on. The pool tests make timing visible through shared
 * state: Gate holds jobs until the test has looked, and Count tells whether a queued job ran. The
 * file tests work in a TempDir of their own and confirm results by reading the files back or
 * asking the file system. A test that installs a resolver or a system source takes it out again at
 * its end, so that later tests meet the machine itself.
 */
#include <zorp/Zorp.h>

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

using ZelvioTest::TempDir;

TEST(ZorpMutex, IsReentrantAndExcludesOtherThreads)
{
    ZORP_Mutex mutex;
    std::atomic<bool> otherHasIt{false};
    mutex.Lock();
    mutex.Lock();  // a plain mutex would hang here
    // Started while this thread holds the mutex twice, so its Lock can succeed only after both
    // unlocks.
    std::thread other([&] {
        mutex.Lock();
        otherHasIt = true;
        mutex.Unlock();
    });
    mutex.Unlock();
    // Certain whatever the timing: the flag is set under the mutex, which this thread still holds.
    EXPECT_FALSE(otherHasIt.load());  // still held once
    mutex.Unlock();
    other.join();
    EXPECT_TRUE(otherHasIt.load());
}

namespace {
void* RecordId(void* arg)
{
    *static_cast<uint32_t*>(arg) = ZORP_Thread_GetSelfId();
    return nullptr;
}
}  // namespace

TEST(ZorpThread, RunsTheFunctionOnAnotherThreadAndReportsItsId)
{
    uint32_t seen = 0;
    uint32_t reported = 0;
    ZORP_THREAD thread = ZORP_Thread_Create(RecordId, &seen, 65536, 0, 0, &reported);
    ASSERT_NE(thread, ZORP_INVALID_THREAD);
    // seen is a plain variable written by the new thread, so it may be read only after this wait.
    EXPECT_EQ(ZORP_Thread_Wait(thread), 0);
    EXPECT_EQ(seen, reported);
    EXPECT_NE(seen, 0u);
    EXPECT_NE(seen, ZORP_Thread_GetSelfId());
}

TEST(ZorpSemaphore, CountsPostsAcrossThreads)
{
    ZORP_SEM sem = ZORP_SemCreate(1);
    ASSERT_NE(sem, nullptr);
    EXPECT_EQ(ZORP_SemWait(sem), 0);  // the initial count
    std::thread poster([sem] { ZORP_SemPost(sem); });
    // The first wait used up the initial count, so this one returns only through the other
    // thread's post.
    EXPECT_EQ(ZORP_SemWait(sem), 0);
    poster.join();
    ZORP_SemDestroy(sem);
}

TEST(ZorpSemaphore, TimedWaitTakesAPostOrGivesUp)
{
    ZORP_SEM sem = ZORP_SemCreate(0);
    ASSERT_NE(sem, nullptr);
    // Nobody posts yet, so the time has to run out.
    EXPECT_EQ(ZORP_SemTimedWait(sem, 1), -1);
    std::thread poster([sem] { ZORP_SemPost(sem); });
    // The long limit only bounds a failure; the wait ends as soon as the post arrives.
    EXPECT_EQ(ZORP_SemTimedWait(sem, 60000), 0);
    poster.join();
    EXPECT_EQ(ZORP_SemTimedWait(sem, 0), -1);  // the post was taken once
    EXPECT_EQ(ZORP_SemTimedWait(nullptr, 0), -1);
    ZORP_SemDestroy(sem);
}

namespace {

// Jobs that hold a pool thread until the gate opens.
struct Gate {
    // Guards all the fields below, and changed is notified when a job enters, when one finishes
    // and when the gate opens.
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int running = 0;
    // The highest value running has reached, kept because running itself falls again once the gate
    // is open.
    int mostRunning = 0;
    int finished = 0;

    static void* Job(void* arg)
    {
        auto* gate = static_cast<Gate*>(arg);
        std::unique_lock<std::mutex> lock(gate->mutex);
        // The job counts itself before the comparison: with two already inside, running becomes 3
        // and so does the maximum.
        gate->mostRunning = std::max(gate->mostRunning, ++gate->running);
        gate->changed.notify_all();
        // Waiting gives up the mutex, which lets further jobs enter and be counted while this one
        // is held.
        gate->changed.wait(lock, [gate] { return gate->open; });
        --gate->running;
        ++gate->finished;
        gate->changed.notify_all();
        return nullptr;
    }
    // Calls the condition with the mutex held, so it may read the fields directly but must not
    // lock the mutex itself. Gives false after ten seconds.
    template <class Condition>
    bool WaitUntil(Condition condition)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), condition);
    }
    // The gate does not close again, so jobs that start later pass straight through.
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// The counter is atomic because jobs on several pool threads may raise it at once.
void* Count(void* arg)
{
    ++*static_cast<std::atomic<int>*>(arg);
    return nullptr;
}

}  // namespace

TEST(ZorpThreadPool, RunsEveryJobWithAtMostItsThreadsAtOnce)
{
    ZORP_THREADPOOL pool = ZORP_ThreadPool_CreateEx(1, 3, 524288);
    ASSERT_NE(pool, nullptr);
    Gate gate;
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(ZORP_ThreadPool_WorkEx(pool, Gate::Job, &gate, 1), 0);
    // Of the seven jobs three get in and stay, and four remain queued. No job leaves before Open,
    // so the count holds at 3 if the pool keeps to its limit.
    ASSERT_TRUE(gate.WaitUntil([&] { return gate.running == 3; }));
    gate.Open();
    ASSERT_TRUE(gate.WaitUntil([&] { return gate.finished == 7; }));
    // Checked at the end, so it also covers the four jobs that ran after the gate was opened.
    EXPECT_EQ(gate.mostRunning, 3);
    EXPECT_EQ(ZORP_ThreadPool_Destroy(pool), 0);

    // A first count above the second gives no pool, and neither do two zeros.
    EXPECT_EQ(ZORP_ThreadPool_CreateEx(2, 1, 0), nullptr);
    EXPECT_EQ(ZORP_ThreadPool_CreateEx(0, 0, 0), nullptr);
    EXPECT_EQ(ZORP_ThreadPool_WorkEx(nullptr, Count, nullptr, 1), -1);
}

TEST(ZorpThreadPool, DestroyWaitsForTheRunningJobAndDropsTheQueuedOnes)
{
    ZORP_THREADPOOL pool = ZORP_ThreadPool_CreateEx(1, 1, 0);
    ASSERT_NE(pool, nullptr);
    Gate gate;
    std::atomic<int> queuedRan{0};
    ASSERT_EQ(ZORP_ThreadPool_WorkEx(pool, Gate::Job, &gate, 1), 0);
    // The pool's single thread must be inside the gate before Count is queued; otherwise Count
    // might run first and spoil the check at the end.
    ASSERT_TRUE(gate.WaitUntil([&] { return gate.running == 1; }));
    ASSERT_EQ(ZORP_ThreadPool_WorkEx(pool, Count, &queuedRan, 1), 0);

    std::atomic<bool> destroyed{false};
    // Starts at a value the gate's count cannot have. Only the destroying thread writes it, and it
    // is read after the join.
    int finishedWhenDestroyed = -1;
    std::thread destroyer([&] {
        ZORP_ThreadPool_Destroy(pool);
        finishedWhenDestroyed = gate.finished;
        destroyed = true;
    });
    // Once the pool refuses work it is being destroyed; what this loop
    // managed to queue before is dropped as well.
    while (ZORP_ThreadPool_WorkEx(pool, Count, &queuedRan, 1) == 0) {
        std::this_thread::yield();
    }
    // The job is still held by the gate, so a Destroy that had returned by now would not have
    // waited for it.
    EXPECT_FALSE(destroyed.load());
    gate.Open();
    destroyer.join();
    // Already 1 when Destroy returned, so the running job was let finish first.
    EXPECT_EQ(finishedWhenDestroyed, 1);
    EXPECT_EQ(queuedRan.load(), 0);
}

namespace {
// Runs as a job of the pool it tries to destroy, and passes the result out through the pair's
// second member.
void* DestroyOwnPool(void* arg)
{
    auto* args = static_cast<std::pair<ZORP_THREADPOOL, std::atomic<int>>*>(arg);
    args->second = ZORP_ThreadPool_Destroy(args->first);
    return nullptr;
}
}  // namespace

TEST(ZorpThreadPool, AJobCannotDestroyItsOwnPool)
{
    ZORP_THREADPOOL pool = ZORP_ThreadPool_CreateEx(1, 1, 0);
    ASSERT_NE(pool, nullptr);
    // The 1 stands for no result yet: Destroy is expected to give -1 here, so any other value
    // tells the waiting test that the job has stored its answer.
    std::pair<ZORP_THREADPOOL, std::atomic<int>> args(pool, 1);
    ASSERT_EQ(ZORP_ThreadPool_WorkEx(pool, DestroyOwnPool, &args, 1), 0);
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return args.second.load() != 1; }));
    EXPECT_EQ(args.second.load(), -1);
    // The refused attempt has left the pool intact, and a thread outside it can still destroy it.
    EXPECT_EQ(ZORP_ThreadPool_Destroy(pool), 0);
}

TEST(ZorpFiles, WriteSeekCopyAndAccess)
{
    TempDir dir;
    std::string path = dir.File("a.txt");
    ZORP_FILE file = ZORP_OpenFile(path.c_str(), ZORP_FILE_WRITE | ZORP_FILE_CREATE | ZORP_FILE_TRUNCATE,
                                   ZORP_FILE_ATTR_NORMAL);
    ASSERT_NE(file, ZORP_INVALID_FILE);
    unsigned written = 0;
    EXPECT_EQ(ZORP_WriteFile(file, "hello", 5, &written), 0);
    EXPECT_EQ(written, 5u);
    // The seek returns the new position, which at the end of the file equals its length.
    EXPECT_EQ(ZORP_FileSeek(file, 0, ZORP_SEEK_END), 5);
    EXPECT_EQ(ZORP_CloseFile(file), 0);

    EXPECT_EQ(ZORP_AccessFile(path.c_str(), ZORP_ACCESS_EXIST), 0);
    EXPECT_EQ(ZORP_AccessFile(dir.File("none").c_str(), ZORP_ACCESS_EXIST), -1);

    std::string copy = dir.File("b.txt");
    // The last argument decides about an existing target: 1 refuses it, 0 overwrites it.
    EXPECT_EQ(ZORP_CopyFile(path.c_str(), copy.c_str(), 1), 0);
    EXPECT_EQ(ZelvioTest::ReadFile(copy), "hello");
    EXPECT_EQ(ZORP_CopyFile(path.c_str(), copy.c_str(), 1), -1);  // target exists
    EXPECT_EQ(ZORP_CopyFile(path.c_str(), copy.c_str(), 0), 0);
    EXPECT_EQ(ZORP_CopyFile(dir.File("none").c_str(), copy.c_str(), 0), -1);

    std::string secret = dir.File("secret");
    file = ZORP_OpenFile(secret.c_str(), ZORP_FILE_WRITE | ZORP_FILE_CREATE, ZORP_FILE_ATTR_PRIVATE);
    ZORP_CloseFile(file);
    struct stat info;
    ASSERT_EQ(stat(secret.c_str(), &info), 0);
    // The mask removes the file type bits; what remains is reading and writing for the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ZorpFiles, AnExclusiveCreateMakesOnlyANewFileAndNeverFollowsALink)
{
    TempDir dir;
    const std::string there = dir.File("there.mp4");
    ZelvioTest::WriteFile(there, "the user's");
    const std::string outside = dir.File("outside.jpg");
    ZelvioTest::WriteFile(outside, "elsewhere");
    const std::string link = dir.File("link.mp4");
    ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
    // A link to nothing is the telling case: a create that followed it would make the missing file
    // at the other end.
    const std::string dangling = dir.File("dangling.mp4");
    ASSERT_EQ(symlink(dir.File("nothing").c_str(), dangling.c_str()), 0);
    const unsigned flags = ZORP_FILE_CREATE | ZORP_FILE_WRITE | ZORP_FILE_EXCLUSIVE;
    for (const std::string& path : {there, link, dangling}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ZORP_OpenFile(path.c_str(), flags, ZORP_FILE_ATTR_NORMAL), ZORP_INVALID_FILE);
        // The dangling link counts as existing too, since its own name is taken.
        EXPECT_EQ(ZORP_GetLastError(), EEXIST);
    }
    EXPECT_EQ(ZelvioTest::ReadFile(there), "the user's");
    EXPECT_EQ(ZelvioTest::ReadFile(outside), "elsewhere");
    EXPECT_FALSE(std::filesystem::exists(dir.File("nothing")));

    ZORP_FILE file = ZORP_OpenFile(dir.File("new.mp4").c_str(), flags, ZORP_FILE_ATTR_NORMAL);
    ASSERT_NE(file, ZORP_INVALID_FILE);
    // The count of bytes written is optional, and null leaves it out.
    EXPECT_EQ(ZORP_WriteFile(file, "new", 3, nullptr), 0);
    ZORP_CloseFile(file);
    EXPECT_EQ(ZelvioTest::ReadFile(dir.File("new.mp4")), "new");
}

TEST(ZorpFiles, ACopyOntoItsOwnSourceIsRefusedAndLeavesItWhole)
{
    TempDir dir;
    const std::string source = dir.File("a.jpg");
    ZelvioTest::WriteFile(source, "picture");
    const std::string sameByLink = dir.File("b.jpg");
    // A hard link is the same file under a second name, so comparing the two paths would not
    // reveal it.
    ASSERT_EQ(link(source.c_str(), sameByLink.c_str()), 0);
    const std::string sameByPath = dir.Dir() + "./a.jpg";

    for (const std::string& target : {source, sameByLink, sameByPath}) {
        SCOPED_TRACE(target);
        // The 0 permits overwriting, so the refusal comes from both names leading to one file.
        // Emptying the target before copying would destroy the source here.
        EXPECT_EQ(ZORP_CopyFile(source.c_str(), target.c_str(), 0), -1);
        EXPECT_EQ(ZelvioTest::ReadFile(source), "picture");
    }

    // An overwrite replaces the target only once the copy is complete, and
    // leaves no temporary file behind.
    const std::string other = dir.File("c.jpg");
    // Longer than the new text, so a target that was overwritten without being cut would show the
    // old tail.
    ZelvioTest::WriteFile(other, "older and longer");
    EXPECT_EQ(ZORP_CopyFile(source.c_str(), other.c_str(), 0), 0);
    EXPECT_EQ(ZelvioTest::ReadFile(other), "picture");
    EXPECT_EQ(ZORP_CopyFile(source.c_str(), other.c_str(), 1), -1);
    EXPECT_EQ(ZelvioTest::ReadFile(other), "picture");
    int entries = 0;
    if (DIR* folder = opendir(dir.Dir().c_str())) {
        // Names that begin with a dot are left out, which covers the directory's entries for
        // itself and its parent. That leaves a.jpg, b.jpg and c.jpg.
        while (dirent* entry = readdir(folder))
            entries += entry->d_name[0] != '.';
        closedir(folder);
    }
    EXPECT_EQ(entries, 3);
}

TEST(ZorpFiles, LinksAreNeverFollowed)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "target");
    ZelvioTest::WriteFile(dir.Path() / "target" / "keep", "x");
    std::string link = dir.File("link");
    ASSERT_EQ(symlink((dir.Path() / "target").c_str(), link.c_str()), 0);

    // Refused although the link leads to a real directory.
    EXPECT_EQ(ZORP_OpenDir(link.c_str()), nullptr);
    ZORP_DIR real = ZORP_OpenDir(dir.Path().c_str());
    ASSERT_NE(real, nullptr);
    ZORP_FILE_INFO info;
    // Stays -1 if the listing does not contain the link, so the comparison below fails in that
    // case as well.
    int linkType = -1;
    while (ZORP_FindFileInDir(real, &info) == 0) {
        if (strcmp(info.name, "link") == 0)
            linkType = info.type;
    }
    ZORP_CloseDir(real);
    EXPECT_EQ(linkType, ZORP_FILE_TYPE_LINK);

    // Removes the link itself; the directory it points to keeps its content.
    EXPECT_EQ(ZORP_DeleteFile(link.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "target" / "keep"));
    EXPECT_EQ(ZORP_DeleteFile((dir.Path() / "target").c_str()), -1);  // a directory is no file
}

TEST(ZorpDirectories, MakeOneLevelAndRemove)
{
    TempDir dir;
    std::string sub = dir.File("sub");
    EXPECT_EQ(ZORP_MakeDir(sub.c_str()), 0);
    EXPECT_EQ(ZORP_MakeDir(sub.c_str()), 0);  // exists already
    // The parent x does not exist, and only the last level of a path is made.
    EXPECT_EQ(ZORP_MakeDir(dir.File("x/y").c_str()), -1);
    EXPECT_EQ(ZORP_RemoveDir(sub.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(sub));
}

TEST(ZorpExePath, NamesTheRunningProgram)
{
    char path[260];
    ASSERT_EQ(ZORP_GetCurExePath(path, sizeof path), 0);
    // Holds as long as the program these tests are built into has test_platform in its path.
    EXPECT_NE(std::string(path).find("test_platform"), std::string::npos);
}

TEST(ZorpAddresses, NumericTexts)
{
    const struct {
        int family;
        const char* text;
        int expected;
    } cases[] = {
        {ZORP_AF_INET, "192.168.1.1", 1}, {ZORP_AF_INET, "256.1.1.1", 0}, {ZORP_AF_INET, "host", 0},
        {ZORP_AF_INET6, "::1", 1},         {ZORP_AF_INET6, "1.2.3.4", 0},   {ZORP_AF_INET, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // With a null destination the call only judges the text.
        EXPECT_EQ(ZORP_InetPton(c.family, c.text, nullptr), c.expected);
    }
    unsigned char bytes[4];
    ASSERT_EQ(ZORP_InetPton(ZORP_AF_INET, "10.0.0.7", bytes), 1);
    // The bytes stand in the order of the text: first number first.
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[3], 7);
}

namespace {
// Answers a single name and gives -1 for others. The entry is made with ZORP_AllocAddressInfo
// because the caller releases it with ZORP_FreeAddressInfo.
int FixedResolver(const char* name, ZORP_ADDRINFO** list, void*)
{
    if (strcmp(name, "camera.test") != 0)
        return -1;
    const unsigned char v4[4] = {127, 0, 0, 9};
    *list = ZORP_AllocAddressInfo(ZORP_AF_INET, v4);
    return 0;
}
}  // namespace

TEST(ZorpAddresses, AnInstalledResolverAnswersFirst)
{
    ZORP_SetResolver(FixedResolver, nullptr);
    ZORP_ADDRINFO* list = nullptr;
    // Names under .test are reserved and not found in public DNS, so this address can only come
    // from the installed resolver.
    ASSERT_EQ(ZORP_GetAddressInfo("camera.test", nullptr, nullptr, &list), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->family, ZORP_AF_INET);
    EXPECT_EQ(list->addr[3], 9);
    EXPECT_EQ(list->next, nullptr);
    ZORP_FreeAddressInfo(list);
    ZORP_SetResolver(nullptr, nullptr);
}

TEST(ZorpFile, RenameReplacesInOneStepAndAnOpenFileCanBeMeasuredAndCut)
{
    TempDir dir;
    const std::string work = dir.File("work"), final = dir.File("final");
    ZelvioTest::WriteFile(final, "older");
    ZORP_FILE file = ZORP_OpenFile(work.c_str(), ZORP_FILE_CREATE | ZORP_FILE_READ | ZORP_FILE_WRITE | ZORP_FILE_APPEND,
                                   ZORP_FILE_ATTR_NORMAL);
    ASSERT_NE(file, ZORP_INVALID_FILE);
    ASSERT_EQ(ZORP_WriteFile(file, "0123456789", 10, nullptr), 0);
    ZORP_FILE_STAT stat{};
    ASSERT_EQ(ZORP_FileStat(file, &stat), 0);
    EXPECT_EQ(stat.size, 10u);
    // Cut to 4 bytes the file holds 0123, and the x makes it 0123x. The append flag matters: a
    // write at the old position 10 would leave a gap of zero bytes.
    ASSERT_EQ(ZORP_TruncateFile(file, 4), 0);
    // Appending goes on at the new end.
    ASSERT_EQ(ZORP_WriteFile(file, "x", 1, nullptr), 0);
    ZORP_CloseFile(file);
    EXPECT_EQ(ZORP_FileStat(ZORP_INVALID_FILE, &stat), -1);

    ASSERT_EQ(ZORP_RenameFile(work.c_str(), final.c_str()), 0);
    EXPECT_EQ(ZelvioTest::ReadFile(final), "0123x");
    EXPECT_EQ(ZORP_AccessFile(work.c_str(), ZORP_ACCESS_EXIST), -1);
    // work has moved away, so a second rename finds no source; it has to fail without touching the
    // target.
    EXPECT_EQ(ZORP_RenameFile(work.c_str(), final.c_str()), -1);
    EXPECT_EQ(ZORP_GetLastError(), ENOENT);
    EXPECT_EQ(ZelvioTest::ReadFile(final), "0123x");
}

TEST(ZorpSystemCounters, ThisComputersProcessorsAdaptersAndTickReadAsTheirRecordsSay)
{
    const int processors = ZORP_GetCPUNumber();
    ASSERT_GT(processors, 0);
    std::vector<ZORP_CPU_PERFORMANCE> records(static_cast<size_t>(processors));
    // One byte short of a single record is refused.
    EXPECT_NE(ZORP_GetCPUPerformance(records.data(), sizeof(ZORP_CPU_PERFORMANCE) - 1), 0);
    // The size is given in bytes and covers one record for each processor.
    ASSERT_EQ(ZORP_GetCPUPerformance(records.data(), uint32_t(records.size() * sizeof records[0])), 0);
    for (const ZORP_CPU_PERFORMANCE& cpu : records) {
        // The time that is no load is a part of the whole.
        const uint64_t whole = cpu.counter[1] + cpu.counter[2] + cpu.counter[3] + cpu.counter[4];
        EXPECT_LE(cpu.counter[0], whole);
        // The first counter repeats the last one, which is itself a term of the sum above.
        EXPECT_EQ(cpu.counter[0], cpu.counter[4]);
    }

    ZORP_ADAPTER_INFO* adapters = nullptr;
    ASSERT_EQ(ZORP_GetAdapterInfo(&adapters), 0);
    uint32_t last = 0;
    for (const ZORP_ADAPTER_INFO* adapter = adapters; adapter; adapter = adapter->next) {
        // Ids must rise strictly from above 0 along the list, which also rules out duplicates.
        EXPECT_GT(adapter->id, last) << adapter->name;
        last = adapter->id;
        ZORP_NETFLOW_DATA flow{};
        // The id selects the adapter and is set by the caller; the call fills in the name compared
        // below.
        flow.adapterId = adapter->id;
        EXPECT_EQ(ZORP_GetNetWorkFlowData(&flow), 0) << adapter->name;
        EXPECT_STREQ(flow.name, adapter->name);
    }
    ZORP_FreeAdapterInfo(adapters);
    ZORP_NETFLOW_DATA unknown{};
    unknown.adapterId = 0x7FFFFFF0u;
    EXPECT_NE(ZORP_GetNetWorkFlowData(&unknown), 0);

    const uint32_t before = ZORP_GetTimeTick();
    // Waits for a different value, not a larger one, as a 32-bit tick can wrap round to 0.
    EXPECT_TRUE(ZelvioTest::WaitFor([&] { return ZORP_GetTimeTick() != before; }));
    EXPECT_EQ(ZORP_Init(), 0);
    EXPECT_EQ(ZORP_Fini(), 0);
}

TEST(ZorpSystemCounters, AnInstalledSourceAnswersAndTheMachineComesBack)
{
    ZORP_SYSTEM_SOURCE source{};
    // These lambdas capture nothing, so they convert to plain function pointers; their state comes
    // in through the context argument.
    source.cpuNumber = [](void*) { return 64; };
    source.timeTick = [](void* context) { return *static_cast<uint32_t*>(context); };
    uint32_t tick = 12345;
    // The source keeps using the address of tick as its context, so tick has to live until the
    // source is taken out again.
    ZORP_SetSystemSource(&source, &tick);
    EXPECT_EQ(ZORP_GetCPUNumber(), 64);
    EXPECT_EQ(ZORP_GetTimeTick(), 12345u);
    // What the source leaves out still comes from the machine.
    ZORP_ADAPTER_INFO* adapters = nullptr;
    EXPECT_EQ(ZORP_GetAdapterInfo(&adapters), 0);
    ZORP_FreeAdapterInfo(adapters);
    ZORP_SetSystemSource(nullptr, nullptr);
    // Compared with the system's own count of online processors, which shows that the fixed 64 is
    // gone, unless the machine happens to have as many.
    EXPECT_EQ(ZORP_GetCPUNumber(), int(sysconf(_SC_NPROCESSORS_ONLN)));
}
