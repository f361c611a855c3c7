// Network-disk shares mapped to letter folders of the share root: one folder
// per share from Z down, counted users, failures that leave nothing behind,
// and folders removed again at the end.
#include "Playback/Private/NetworkDriveMapper.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"

#include "SimWorld.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace Zelvio;
using ZelvioTest::TempDir;

namespace {

class NetworkDriveMapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CorlinkSim_Reset();
        g_struStrResource.strAppDir = m_app.Dir();
        ASSERT_TRUE(CSingleton<CSecretStore>::Instance()->SetKeyFile(m_app.File("Zelvio.key")));
        ASSERT_TRUE(AddShare("nas1", "rec"));
    }
    void TearDown() override { CorlinkSim_Reset(); }

    bool AddShare(const std::string& host, const std::string& path, const std::string& account = "nas_guet")
    {
        return CorlinkSim_AddShare(host, path, m_share.Dir(), account, account);
    }
    std::string Root() const { return m_app.Dir() + "Share/"; }
    bool Exists(const std::string& letter) const { return std::filesystem::exists(Root() + letter); }
    static int Users(const CNetworkDriveMapper& mapper, const std::string& share)
    {
        CNetworkDriveMapper::MapDriveInfo info;
        return mapper.GetDriveInfo(share, info) ? info.iUseCount : -1;
    }

    TempDir m_app;
    TempDir m_share;
};

TEST_F(NetworkDriveMapperTest, MapsEachShareOnceFromZDownAndReleasesUnusedOnesOnTheNextMapping)
{
    CNetworkDriveMapper mapper;
    EXPECT_EQ(mapper.CreateNetworkDrive("nas1/rec"), Root() + "Z/");
    EXPECT_EQ(mapper.CreateNetworkDrive("nas1/rec"), Root() + "Z/");
    EXPECT_EQ(Users(mapper, "nas1/rec"), 2);
    ASSERT_TRUE(AddShare("nas2", "rec"));
    EXPECT_EQ(mapper.CreateNetworkDrive("nas2/rec"), Root() + "Y/");
    EXPECT_EQ(CorlinkSim_MappedShareCount(), 2);

    // Given back by both users, the share stays mapped until a new mapping.
    mapper.DeleteNetworkDrive("nas1/rec");
    mapper.DeleteNetworkDrive("nas1/rec");
    EXPECT_EQ(Users(mapper, "nas1/rec"), 0);
    EXPECT_TRUE(Exists("Z"));

    // A share without "/" is host and path at once.
    ASSERT_TRUE(AddShare("nas3", "nas3"));
    EXPECT_EQ(mapper.CreateNetworkDrive("nas3"), Root() + "X/");
    EXPECT_EQ(Users(mapper, "nas1/rec"), -1);
    EXPECT_FALSE(Exists("Z"));
    EXPECT_EQ(CorlinkSim_MappedShareCount(), 2);

    // A released share maps again where there is room.
    EXPECT_EQ(mapper.CreateNetworkDrive("nas1/rec"), Root() + "Z/");
    EXPECT_EQ(Users(mapper, "nas2/rec"), 1);
}

TEST_F(NetworkDriveMapperTest, AFailedMappingGivesNoFolderAndLeavesNoneBehind)
{
    const struct {
        const char* name;
        const char* share;
        std::function<void()> arrange;
    } cases[] = {
        { "no such share", "nas9/rec", [] {} },
        { "no such path", "nas1/other", [] {} },
        { "account refused", "nas4/rec", [this] { AddShare("nas4", "rec", "someone"); } },
        { "share broken", "nas1/rec", [] { CorlinkSim_BreakShare("nas1", "rec", true); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        CNetworkDriveMapper mapper;
        EXPECT_EQ(mapper.CreateNetworkDrive(c.share), "");
        EXPECT_EQ(Users(mapper, c.share), -1);
        EXPECT_FALSE(Exists("Z"));
        EXPECT_EQ(CorlinkSim_MappedShareCount(), 0);
    }
}

TEST_F(NetworkDriveMapperTest, TakenFoldersAreSkippedAndTheLetterAIsNeverUsed)
{
    CNetworkDriveMapper mapper;
    std::filesystem::create_directories(Root() + "Z");  // a drive answers there
    EXPECT_EQ(mapper.CreateNetworkDrive("nas1/rec"), Root() + "Y/");
    mapper.Clear();

    for (char letter = 'B'; letter <= 'Z'; ++letter)
        std::filesystem::create_directories(Root() + letter);
    EXPECT_EQ(mapper.CreateNetworkDrive("nas1/rec"), "");
    EXPECT_FALSE(Exists("A"));
    EXPECT_EQ(CorlinkSim_MappedShareCount(), 0);
}

TEST_F(NetworkDriveMapperTest, ClearRemovesTheFoldersSoTheNextRunStartsAtZAgain)
{
    ASSERT_TRUE(AddShare("nas2", "rec"));
    {
        CNetworkDriveMapper first;
        ASSERT_EQ(first.CreateNetworkDrive("nas1/rec"), Root() + "Z/");
        ASSERT_EQ(first.CreateNetworkDrive("nas2/rec"), Root() + "Y/");
    }  // its destructor clears
    EXPECT_FALSE(Exists("Z"));
    EXPECT_FALSE(Exists("Y"));
    EXPECT_EQ(CorlinkSim_MappedShareCount(), 0);

    CNetworkDriveMapper next;
    EXPECT_EQ(next.CreateNetworkDrive("nas2/rec"), Root() + "Z/");
}

TEST_F(NetworkDriveMapperTest, AccountAndShareRootAreSettingsWithTheirDefaults)
{
    ASSERT_TRUE(AddShare("nas5", "rec", "site-account"));
    CNetworkDriveMapper mapper;
    EXPECT_EQ(mapper.GetShareRoot(), Root());
    EXPECT_EQ(mapper.CreateNetworkDrive("nas5/rec"), "");  // the default account is refused there

    ASSERT_TRUE(mapper.SetAccount("site-account"));
    EXPECT_EQ(mapper.CreateNetworkDrive("nas5/rec"), Root() + "Z/");
    EXPECT_EQ(mapper.CreateNetworkDrive("nas1/rec"), "");

    ASSERT_TRUE(mapper.SetAccount(""));
    mapper.SetShareRoot(m_app.Dir() + "mounts");
    EXPECT_EQ(mapper.CreateNetworkDrive("nas1/rec"), m_app.Dir() + "mounts/Z/");
}

}  // namespace
