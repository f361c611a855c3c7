#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Public/CSingleton.h"

#include <gtest/gtest.h>

#include <functional>

using Zelvio::CDeviceAbilityMgr;

namespace {

const CDeviceAbilityMgr& Mgr()
{
    return *Zelvio::CSingleton<CDeviceAbilityMgr>::Instance();
}

using TypeQuery = bool (CDeviceAbilityMgr::*)(unsigned short) const;

}  // namespace

TEST(DeviceAbilityTest, CodeSetsOverlapWhereTheTablesSaySo)
{
    // 130 is a decoder and a matrix encoder: the decoder side wins.
    EXPECT_TRUE(Mgr().IsDecoderDevice(130));
    EXPECT_TRUE(Mgr().IsMatrixEncDev(130));
    EXPECT_FALSE(Mgr().IsEncodeDevice(130));
    EXPECT_TRUE(Mgr().IsEncodeDevice(101));
    EXPECT_TRUE(Mgr().IsMatrixEncDev(322));
    EXPECT_FALSE(Mgr().IsMatrixEncDev(323));
    EXPECT_FALSE(Mgr().IsEncodeDevice(202));
    EXPECT_FALSE(Mgr().IsEncodeDevice(121));
    EXPECT_FALSE(Mgr().IsEncodeDevice(100));
    EXPECT_FALSE(Mgr().IsSupportLogQuery(27));
    EXPECT_TRUE(Mgr().IsSupportLogQuery(201));
    EXPECT_TRUE(Mgr().IsSupportLogQuery(1));
}

TEST(DeviceAbilityTest, TypeTablesHoldTheirRangeEnds)
{
    struct Case {
        const char* name;
        TypeQuery query;
        unsigned short type;
        bool expected;
    };
    const Case cases[] = {
        { "DownloadTag", &CDeviceAbilityMgr::IsSupportDownloadTag, 184, false },
        { "DownloadTag", &CDeviceAbilityMgr::IsSupportDownloadTag, 185, true },
        { "DownloadTag", &CDeviceAbilityMgr::IsSupportDownloadTag, 191, true },
        { "DownloadTag", &CDeviceAbilityMgr::IsSupportDownloadTag, 192, false },
        { "DownloadTag", &CDeviceAbilityMgr::IsSupportDownloadTag, 2200, false },
        { "DownloadTag", &CDeviceAbilityMgr::IsSupportDownloadTag, 2201, true },
        { "DownloadTag", &CDeviceAbilityMgr::IsSupportDownloadTag, 2205, true },
        { "DownloadTag", &CDeviceAbilityMgr::IsSupportDownloadTag, 2206, false },
        { "DownloadTag", &CDeviceAbilityMgr::IsSupportDownloadTag, 2006, false },
        { "DownloadTag", &CDeviceAbilityMgr::IsSupportDownloadTag, 2007, true },
        { "ZK7700", &CDeviceAbilityMgr::IsDeviceTypeZK7700, 66, false },
        { "ZK7700", &CDeviceAbilityMgr::IsDeviceTypeZK7700, 67, true },
        { "ZK7700", &CDeviceAbilityMgr::IsDeviceTypeZK7700, 89, false },
        { "RebootAfterDDNS", &CDeviceAbilityMgr::IsNeedRebootAfterModifyDDNS, 89, true },
        { "RebootAfterDDNS", &CDeviceAbilityMgr::IsNeedRebootAfterModifyDDNS, 90, false },
        { "ChannelConfig", &CDeviceAbilityMgr::IsSupportChannelConfig, 2301, true },
        { "ChannelConfig", &CDeviceAbilityMgr::IsSupportChannelConfig, 98, false },
        { "ChannelRight", &CDeviceAbilityMgr::IsSupportDVRRemoteUserRightToChannel, 2006, true },
        { "ChannelRight", &CDeviceAbilityMgr::IsSupportDVRRemoteUserRightToChannel, 119, false },
        { "IPDevice", &CDeviceAbilityMgr::IsIPDevice, 37, false },
        { "IPDevice", &CDeviceAbilityMgr::IsIPDevice, 44, true },
        { "WIFI", &CDeviceAbilityMgr::IsSupportWIFISettings, 120, true },
        { "SecondFtp", &CDeviceAbilityMgr::IsSupportSecondFtpSettings, 190, false },
        { "SNMP", &CDeviceAbilityMgr::IsSupportSNMPSettings, 185, false },
        { "Quota", &CDeviceAbilityMgr::IsSupportQuotaSettings, 2205, false },
        { "IPV6", &CDeviceAbilityMgr::IsSupportIPV6Settings, 185, false },
        { "MultiNetwork", &CDeviceAbilityMgr::IsSupportMulitNetworkSettings, 2203, false },
        { "SnapshotCfg", &CDeviceAbilityMgr::IsSupportSnapshotCfg, 198, false },
        { "Synchronous", &CDeviceAbilityMgr::IsSupportSynchronous, 2203, false },
        { "ChannelRefresh", &CDeviceAbilityMgr::IsSupportChannelRefresh, 2201, false },
        { "CustomPro", &CDeviceAbilityMgr::IsSupportCustomPro, 199, false },
        { "RebootAfterImport", &CDeviceAbilityMgr::IsNeedRebootAfterImportCfg, 2204, false },
        { "RebootAfterFormat", &CDeviceAbilityMgr::IsNeedRebootAfterFormat, 200, true },
        { "ATM", &CDeviceAbilityMgr::IsATMDevice, 2, true },
        { "ATM", &CDeviceAbilityMgr::IsATMDevice, 3, false },
        { "ATMConfig", &CDeviceAbilityMgr::IsSupportATMConfig, 119, true },
        { "SetAccessCamera", &CDeviceAbilityMgr::IsSupportSetAccessCameraInfo, 204, false },
        { "SnapResolution", &CDeviceAbilityMgr::IsSupportSnapResolutionTmp, 31, false },
        { "SnapResolution", &CDeviceAbilityMgr::IsSupportSnapResolutionTmp, 32, true },
        { "Motion", &CDeviceAbilityMgr::IsSupportMotion, 65535, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ((Mgr().*c.query)(c.type), c.expected) << c.name << " " << c.type;
}

TEST(DeviceAbilityTest, BitsVersionsLogTypesAndRights)
{
    EXPECT_TRUE(Mgr().IsSupportRHConfig(32));
    EXPECT_FALSE(Mgr().IsSupportRHConfig(31));
    EXPECT_TRUE(Mgr().IsSupportSNMPV30(1));
    EXPECT_TRUE(Mgr().IsSupportRemoteBackup(2));
    EXPECT_TRUE(Mgr().IsSupportRtpOverRtsp(0x80));
    EXPECT_FALSE(Mgr().IsSupportRtpOverRtsp(0x7F));

    EXPECT_EQ(Mgr().GetVersionNum(0x00FFFFFF), 2);
    EXPECT_EQ(Mgr().GetVersionNum(0x01000000), 3);

    // m is the major of a two-part version and the minor of a three-part one.
    const unsigned v3_2 = 0x03020000, v2_2_two = 0x00020002, v2_2 = 0x02020000, v3_1 = 0x03010000;
    EXPECT_TRUE(Mgr().IsSupportIPSAN(v3_2, 71));
    EXPECT_FALSE(Mgr().IsSupportIPSAN(v2_2, 71));
    EXPECT_FALSE(Mgr().IsSupportIPSAN(v3_1, 65));
    EXPECT_TRUE(Mgr().IsSupportIPSAN(v2_2_two, 65));
    EXPECT_TRUE(Mgr().IsSupportIPSAN(0, 2205));
    EXPECT_FALSE(Mgr().IsSupportIPSAN(0x00030000, 71));  // version 3.0 written with two numbers has no top byte
    EXPECT_FALSE(Mgr().IsSupportEventCompressionConfig(0x00000000, 65, 0));
    EXPECT_TRUE(Mgr().IsSupportEventCompressionConfig(0x00010000, 65, 4));
    EXPECT_TRUE(Mgr().IsSupportEventCompressionConfig(0x00020000, 65, 3));
    EXPECT_FALSE(Mgr().IsSupportEventCompressionConfig(0x00020000, 65, 4));
    EXPECT_FALSE(Mgr().IsSupportEventCompressionConfig(0x00010000, 71, 0));

    EXPECT_FALSE(Mgr().IsSupportMainLogType(201, 1));
    EXPECT_TRUE(Mgr().IsSupportMainLogType(300, 1));
    EXPECT_TRUE(Mgr().IsSupportMainLogType(202, 4));
    EXPECT_FALSE(Mgr().IsSupportMainLogType(200, 4));

    EXPECT_FALSE(Mgr().IsSupportRemoteRightToChannel(202, 7));
    EXPECT_TRUE(Mgr().IsSupportRemoteRightToChannel(1, 7));
    EXPECT_FALSE(Mgr().IsSupportRemoteRightToChannel(1, 0));
    EXPECT_TRUE(Mgr().IsSupportRemoteRightToChannel(65, 1));
    EXPECT_FALSE(Mgr().IsSupportRemoteRightToChannel(27, 2));
    EXPECT_TRUE(Mgr().IsSupportRemoteRightToChannel(200, 0));
    EXPECT_TRUE(Mgr().IsSupportLocalRightToChannel(65, 8));
    EXPECT_FALSE(Mgr().IsSupportLocalRightToChannel(1, 8));
    EXPECT_FALSE(Mgr().IsSupportLocalRightToChannel(200, 2));
    EXPECT_FALSE(Mgr().IsSupportRemoteRigth(200, 9));
    EXPECT_TRUE(Mgr().IsSupportRemoteRigth(200, 8));
    EXPECT_FALSE(Mgr().IsSupportRemoteRigth(201, 12));
    EXPECT_TRUE(Mgr().IsSupportRemoteRigth(201, 11));
    EXPECT_FALSE(Mgr().IsSupportRemoteRigth(202, 0));
    EXPECT_FALSE(Mgr().IsSupportRemoteRigth(27, 4));
    EXPECT_TRUE(Mgr().IsSupportRemoteRigth(27, 3));
    EXPECT_TRUE(Mgr().IsSupportRemoteRigth(1, 12));
    EXPECT_FALSE(Mgr().IsSupportLocalRight(202, 3));
    EXPECT_TRUE(Mgr().IsSupportLocalRight(1, 3));
}
