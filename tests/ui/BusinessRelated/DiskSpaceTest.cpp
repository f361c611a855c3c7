// Free space of the volume that will receive a file, and the folders asked for.
#include "DBTestSupport.h"

#include "BusinessRelated/DiskSpace.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"

#include <utilo/Utilo.h>

#include "RoomyDisk.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/statvfs.h>

using namespace ZelvioTest;

namespace {

class DiskSpaceTest : public UiDBTest {
protected:
    void TearDown() override
    {
        // Only one test initialises the manager, but undoing it here also covers the case that an
        // assertion ends that test early.
        Zelvio::CSystemCfgMgr::Instance()->UninitSystemMgr();
        UiDBTest::TearDown();
    }
    // This form has no slash at its end, while m_dir.Dir() has one; the paths below are joined
    // accordingly.
    QString Dir() const { return QString::fromStdString(m_dir.Path().string()); }
};

}  // namespace

TEST_F(DiskSpaceTest, TheLibraryReportsTheVolumeAsTheSystemDoes)
{
    // The fixture's folders report a simulated roomy disk, so this must be ended first or the
    // figures could not match those of statvfs.
    EndSimulatedDisk();
    uint64_t total = 0, free = 0;
    ASSERT_EQ(GetLocalDriveSpace(m_dir.Path().c_str(), &total, &free), 0);
    struct statvfs volume;
    ASSERT_EQ(statvfs(m_dir.Path().c_str(), &volume), 0);
    // Blocks are counted in units of f_frsize: 1,000,000 blocks of 4096 bytes make 4,096,000,000
    // bytes. Widening before the product keeps it from overflowing where the count has 32 bits.
    // The free space may change between two calls, so it is only checked against bounds.
    EXPECT_EQ(total, uint64_t(volume.f_blocks) * volume.f_frsize);
    EXPECT_GT(free, 0u);
    EXPECT_LE(free, total);

    uint64_t untouched = 42;
    EXPECT_EQ(GetLocalDriveSpace("/no/such/volume", &untouched, &untouched), -1);
    EXPECT_EQ(GetLocalDriveSpace(nullptr, &untouched, &untouched), -1);
    EXPECT_EQ(untouched, 42u);
}

// A host short of space must not fail the tests that record, download or
// take pictures: each test's folders report a roomy disk.
TEST_F(DiskSpaceTest, ATestsFoldersLieOnARoomyDiskWhateverTheHostHasLeft)
{
    uint64_t total = 0, free = 0;
    ASSERT_EQ(GetLocalDriveSpace(m_dir.Path().c_str(), &total, &free), 0);
    EXPECT_GE(free, kRoomyDisk);
    EXPECT_EQ(CheckVedioSpace(Dir() + "/video/"), HDSpaceEnough);
}

TEST_F(DiskSpaceTest, TheVolumeIsThatOfTheFolderOrItsNearestExistingAncestor)
{
    QDir(Dir()).mkpath("video");
    EXPECT_EQ(GetHDSpaceVolume(Dir() + "/video"), Dir() + "/video");
    // Only video exists, so the search climbs two levels, past 12 and 2026.
    EXPECT_EQ(GetHDSpaceVolume(Dir() + "/video/2026/12/"), Dir() + "/video");
    // A relative folder lies in the application directory.
    EXPECT_EQ(GetHDSpaceVolume("video/today"), Dir() + "/video");
    EXPECT_EQ(GetHDSpaceVolume(""), QString("/"));
    EXPECT_EQ(GetHDSpaceVolume("/no-such-top-folder/x"), QString("/"));

    unsigned long long total = 0, free = 0;
    // The folder new does not exist; its volume is measured at video, so space can be checked
    // before a folder is created.
    ASSERT_TRUE(GetHDSpace(Dir() + "/video/new", total, free));
    EXPECT_GT(total, 0u);
}

TEST_F(DiskSpaceTest, ChecksCompareTheFreeSpaceWithTheMinimum)
{
    unsigned long long total = 0, free = 0;
    ASSERT_TRUE(GetHDSpace(Dir(), total, free));
    EXPECT_EQ(CheckHDSpace(Dir() + "/later", 0), HDSpaceEnough);
    // A volume can never have more free than its total, so this minimum fails however full the
    // disk is, just as a minimum of 0 is always met.
    EXPECT_EQ(CheckHDSpace(Dir(), total + 1), HDSpaceNotEnough);
    EXPECT_EQ(CheckHDSpace("", 0), HDSpaceEnough);
}

TEST_F(DiskSpaceTest, EmptyFoldersMeanTheConfiguredOnes)
{
    Zelvio::CSystemCfgMgr::Instance()->InitSystemMgr();
    Zelvio::CSystemCfg* config = Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg();
    ASSERT_TRUE(config->SetVideoFile(m_dir.Dir() + "video/"));
    ASSERT_TRUE(config->SetCaptureFile(m_dir.Dir() + "capture/"));
    EXPECT_EQ(GetRecordPath(), Dir() + "/video/");
    EXPECT_EQ(GetSnapshotPicPath(), Dir() + "/capture/");
    // The test only asks that both sides agree, since the configured folders lie on the same
    // volume as Dir().
    EXPECT_EQ(CheckVedioSpace(""), CheckHDSpace(Dir(), kVideoMinFreeSpace));
    EXPECT_EQ(CheckSnapshotSpace(""), CheckHDSpace(Dir(), kPictureMinFreeSpace));

    ASSERT_TRUE(config->SetPicQuality(Zelvio::tagSystemParamData::High));
    EXPECT_TRUE(IsBestPictureQuality());
    ASSERT_TRUE(config->SetPicQuality(Zelvio::tagSystemParamData::Low));
    EXPECT_FALSE(IsBestPictureQuality());
    EXPECT_FALSE(IsShowPlayWndToolsBar());
}
