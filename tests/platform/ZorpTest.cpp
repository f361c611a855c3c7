#include <zorp/Zorp.h>

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

using ZelvioTest::TempDir;

TEST(ZorpMutex, IsReentrantAndExcludesOtherThreads)
{
    ZORP_Mutex mutex;
    std::atomic<bool> otherHasIt{false};
    mutex.Lock();
    mutex.Lock();  // a plain mutex would hang here
    std::thread other([&] {
        mutex.Lock();
        otherHasIt = true;
        mutex.Unlock();
    });
    mutex.Unlock();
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
    EXPECT_EQ(ZORP_SemWait(sem), 0);
    poster.join();
    ZORP_SemDestroy(sem);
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
    EXPECT_EQ(ZORP_FileSeek(file, 0, ZORP_SEEK_END), 5);
    EXPECT_EQ(ZORP_CloseFile(file), 0);

    EXPECT_EQ(ZORP_AccessFile(path.c_str(), ZORP_ACCESS_EXIST), 0);
    EXPECT_EQ(ZORP_AccessFile(dir.File("none").c_str(), ZORP_ACCESS_EXIST), -1);

    std::string copy = dir.File("b.txt");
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
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ZorpFiles, LinksAreNeverFollowed)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "target");
    ZelvioTest::WriteFile(dir.Path() / "target" / "keep", "x");
    std::string link = dir.File("link");
    ASSERT_EQ(symlink((dir.Path() / "target").c_str(), link.c_str()), 0);

    EXPECT_EQ(ZORP_OpenDir(link.c_str()), nullptr);
    ZORP_DIR real = ZORP_OpenDir(dir.Path().c_str());
    ASSERT_NE(real, nullptr);
    ZORP_FILE_INFO info;
    int linkType = -1;
    while (ZORP_FindFileInDir(real, &info) == 0) {
        if (strcmp(info.name, "link") == 0)
            linkType = info.type;
    }
    ZORP_CloseDir(real);
    EXPECT_EQ(linkType, ZORP_FILE_TYPE_LINK);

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
    EXPECT_EQ(ZORP_MakeDir(dir.File("x/y").c_str()), -1);
    EXPECT_EQ(ZORP_RemoveDir(sub.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(sub));
}

TEST(ZorpExePath, NamesTheRunningProgram)
{
    char path[260];
    ASSERT_EQ(ZORP_GetCurExePath(path, sizeof path), 0);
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
        EXPECT_EQ(ZORP_InetPton(c.family, c.text, nullptr), c.expected);
    }
    unsigned char bytes[4];
    ASSERT_EQ(ZORP_InetPton(ZORP_AF_INET, "10.0.0.7", bytes), 1);
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[3], 7);
}

namespace {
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
    ASSERT_EQ(ZORP_GetAddressInfo("camera.test", nullptr, nullptr, &list), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->family, ZORP_AF_INET);
    EXPECT_EQ(list->addr[3], 9);
    EXPECT_EQ(list->next, nullptr);
    ZORP_FreeAddressInfo(list);
    ZORP_SetResolver(nullptr, nullptr);
}
