#include "DeviceFixture.h"

#include "Alarm/Core/CAlarmMgr.h"

#include "InfoMgr/DataProcess/CAlarmGuardDataProcess.h"
#include "InfoMgr/DataProcess/CChannelDataProcess.h"
#include "InfoMgr/DataProcess/CPresetDataProcess.h"
#include "InfoMgr/DeviceMgr/CChanelPicture.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceRemover.h"

#include "Public/CError.h"

#include <cstring>
#include <filesystem>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// The manager is a process-wide singleton: every test leaves it empty.
class DeviceMgrTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_mgr = CSingleton<CDeviceMgr>::Instance();
    }
    void TearDown() override
    {
        m_mgr->UninitDeviceMgr();
        DeviceTest::TearDown();
    }

    uint64_t Own(uint32_t code) const { return Code(CErrorMgr::SUB_OWN, code); }

    CDeviceMgr* m_mgr = nullptr;
};

}  // namespace

TEST_F(DeviceMgrTest, AddingChecksInputsAndUniquenessInEveryMode)
{
    // An empty password is allowed, an empty user is not.
    EXPECT_TRUE(m_mgr->CreateDeviceByIP("First", "10.0.0.5", 8000, "", "pw", "").Empty());
    EXPECT_EQ(m_mgr->GetLastErrorCode(), Own(0x10104));
    CHandle<CDevice> first = m_mgr->CreateDeviceByIP("First", "10.0.0.5", 8000, "admin", "", "");
    ASSERT_FALSE(first.Empty());

    struct Case {
        const char* label;
        const char* name;
        const char* address;
        uint16_t port;
        bool accepted;
    };
    const Case cases[] = {
        { "listed name", "First", "10.0.0.6", 8000, false },
        { "listed address and port", "Second", "10.0.0.5", 8000, false },
        { "same address, other port", "Third", "10.0.0.5", 8001, true },
        { "empty address", "Fourth", "", 8000, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CHandle<CDevice> device = m_mgr->CreateDeviceByCommonDomain(c.name, c.address, c.port, "admin", "pw", "");
        EXPECT_EQ(!device.Empty(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(m_mgr->GetLastErrorCode(), Own(c.address[0] ? 0x10105 : 0x10104));
        }
    }

    EXPECT_TRUE(m_mgr->CreateDeviceByPrivateDomain("Server", "admin", "pw", "127.0.0.60", 7071, "branch",
                                                   LoginType::Type(4), "").Empty());
    EXPECT_EQ(m_mgr->GetLastErrorCode(), Own(0x10104));
    EXPECT_TRUE(m_mgr->CreateDeviceByPrivateDomain("First", "admin", "pw", "127.0.0.60", 7071, "branch",
                                                   LoginType::PRIVATE_DOMAIN, "").Empty());
    EXPECT_EQ(m_mgr->GetLastErrorCode(), Own(0x10106));
    CHandle<CDevice> server = m_mgr->CreateDeviceByPrivateDomain("Server", "admin", "pw", "127.0.0.60", 7071,
                                                                 "branch", LoginType::PRIVATE_DOMAIN_EX, "");
    ASSERT_FALSE(server.Empty());
    EXPECT_EQ(server->m_struDevice.LoginType, LoginType::PRIVATE_DOMAIN_EX);
    EXPECT_EQ(server->m_struDevice.ServerPort, 7071);
    EXPECT_STREQ(server->m_struDevice.Address, "");

    EXPECT_TRUE(m_mgr->CreateDeviceByDeviceID("Kiosk", "", 8000, "admin", "pw", "").Empty());
    EXPECT_EQ(m_mgr->GetLastErrorCode(), Own(0x10104));
    CHandle<CDevice> kiosk = m_mgr->CreateDeviceByDeviceID("Kiosk", "ZV-T-KIOSK", 8100, "admin", "pw", "");
    ASSERT_FALSE(kiosk.Empty());

    // What went to the table, as a fresh load sees it.
    tagDeviceData row = ReadRow(kiosk->m_struDevice.LSH);
    EXPECT_EQ(row.LoginType, LoginType::DEVICE_ID);
    EXPECT_STREQ(row.Address, "ZV-T-KIOSK");
    EXPECT_EQ(row.Port, 8100);
    EXPECT_EQ(row.StarChanNo, 1u);
    EXPECT_EQ(row.DVRType, -1);
    EXPECT_EQ(row.ServerPort, 80);
    EXPECT_EQ(StoredChannelCount(row.LSH), 0u);

    std::vector<CHandle<CDevice>> all;
    m_mgr->GetAllDevices(all);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(all[3], kiosk);
}

TEST_F(DeviceMgrTest, AddingByDeviceIDRefusesAListedNameOrDeviceIDAndStoresNothing)
{
    ASSERT_FALSE(m_mgr->CreateDeviceByDeviceID("Kiosk", "ZV-T-KIOSK", 8000, "admin", "pw", "").Empty());
    ASSERT_FALSE(m_mgr->CreateDeviceByIP("Lobby", "10.0.0.5", 8000, "admin", "pw", "").Empty());

    struct Case {
        const char* label;
        const char* name;
        const char* deviceId;
        uint16_t port;
        bool accepted;
    };
    const Case cases[] = {
        { "listed device ID", "Kiosk2", "ZV-T-KIOSK", 8000, false },
        { "listed device ID, other port", "Kiosk3", "ZV-T-KIOSK", 8100, false },
        { "listed name", "Kiosk", "ZV-T-OTHER", 8000, false },
        { "name of a device added by IP", "Lobby", "ZV-T-OTHER", 8000, false },
        { "new name and device ID", "Gate", "ZV-T-GATE", 8000, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<tagDeviceData> before;
        CDeviceDataProcess::SelectAll(before);
        CHandle<CDevice> device = m_mgr->CreateDeviceByDeviceID(c.name, c.deviceId, c.port, "admin", "pw", "");
        std::vector<tagDeviceData> after;
        CDeviceDataProcess::SelectAll(after);
        EXPECT_EQ(!device.Empty(), c.accepted);
        EXPECT_EQ(after.size(), before.size() + (c.accepted ? 1 : 0));
        if (!c.accepted) {
            EXPECT_EQ(m_mgr->GetLastErrorCode(), Own(0x10106));
        }
    }
}

TEST_F(DeviceMgrTest, LookupsFindTheFirstMatch)
{
    CHandle<CDevice> dvr = m_mgr->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
    CHandle<CDevice> other = m_mgr->CreateDeviceByIP("Branch", "127.0.0.5", 8010, "admin", "Secret-1", "");
    ASSERT_TRUE(dvr->Login());

    EXPECT_EQ(m_mgr->FindDevice(dvr->m_struDevice.LSH), dvr);
    EXPECT_EQ(m_mgr->FindDevice(std::string("Branch")), other);
    EXPECT_TRUE(m_mgr->FindDevice(std::string("Bran")).Empty());
    EXPECT_EQ(m_mgr->FindDevice("127.0.0.5", 8010), other);
    EXPECT_TRUE(m_mgr->FindDevice("127.0.0.5", 8000).Empty());
    EXPECT_TRUE(m_mgr->FindDevice("", 8000).Empty());
    EXPECT_EQ(m_mgr->FindDeviceBySN("ZV-T-DVR"), dvr);
    EXPECT_EQ(m_mgr->FindDeviceByUserID(dvr->m_lUserID), dvr);
    EXPECT_TRUE(m_mgr->FindDeviceByUserID(dvr->m_lUserID + 100).Empty());
    EXPECT_TRUE(m_mgr->IsNameExist("Lobby"));

    CHandle<CChannel> channel = dvr->GetChannel(2);
    EXPECT_EQ(m_mgr->FindDevice(channel), dvr);
    CHandle<CDevice> device;
    CHandle<CChannel> found;
    ASSERT_TRUE(m_mgr->FindDeviceAndChannel(device, found, channel->m_struChannel.LSH));
    EXPECT_EQ(device, dvr);
    EXPECT_EQ(found, channel);
    EXPECT_FALSE(m_mgr->FindDeviceAndChannel(device, found, 999999));
    EXPECT_TRUE(device.Empty());
    EXPECT_TRUE(found.Empty());

    EXPECT_EQ(m_mgr->FindDeviceIndex(other), 1);
    EXPECT_TRUE(m_mgr->GetDevice(2).Empty());
    EXPECT_EQ(m_mgr->GetLastErrorCode(), Own(0x10108));

    // The lookup by serial, asked again and again, follows the device's
    // serial and the list: a device gone, one added, a serial changed.
    EXPECT_EQ(m_mgr->FindDeviceBySN("ZV-T-DVR"), dvr);
    std::strncpy(dvr->m_struDevice.Identifier, "ZV-T-MOVED", sizeof(dvr->m_struDevice.Identifier));
    EXPECT_TRUE(m_mgr->FindDeviceBySN("ZV-T-DVR").Empty());
    EXPECT_EQ(m_mgr->FindDeviceBySN("ZV-T-MOVED"), dvr);
    m_mgr->Delete(dvr);
    EXPECT_TRUE(m_mgr->FindDeviceBySN("ZV-T-MOVED").Empty());
    CHandle<CDevice> again = m_mgr->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
    ASSERT_TRUE(again->Login());
    EXPECT_EQ(m_mgr->FindDeviceBySN("ZV-T-DVR"), again);
    EXPECT_EQ(m_mgr->FindDeviceBySN("ZV-T-DVR"), again);
    m_mgr->Delete(other);
    EXPECT_EQ(m_mgr->FindDeviceBySN("ZV-T-DVR"), again) << "found at its new place";
}

TEST_F(DeviceMgrTest, DeletingTheMiddleDeviceKeepsTheOthersInOrderAndEmptiesItsHandles)
{
    CHandle<CDevice> a = m_mgr->CreateDeviceByIP("A", "127.0.0.9", 8000, "admin", "Secret-1", "");
    CHandle<CDevice> b = m_mgr->CreateDeviceByIP("B", "127.0.0.2", 8000, "admin", "Secret-1", "");
    CHandle<CDevice> c = m_mgr->CreateDeviceByIP("C", "127.0.0.2", 8002, "admin", "Secret-1", "");
    // B is the recorder, online, with channels that are stored.
    ASSERT_TRUE(b->Login());
    const unsigned int lsh = b->m_struDevice.LSH;
    ASSERT_GT(StoredChannelCount(lsh), 0u);
    CHandle<CChannel> channel = b->GetChannel(0);
    CHandle<CDevice> copy = b;
    StateRecorder<CDevice> states(b.CurrentLink().get());

    m_mgr->Delete(copy);

    EXPECT_TRUE(b.Empty());
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(channel.Empty());
    EXPECT_THROW(b->Login(), CHandleException);
    std::vector<CHandle<CDevice>> all;
    m_mgr->GetAllDevices(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], c);
    // Only the device row goes; its logout reached its observers first.
    tagDeviceData row;
    EXPECT_FALSE(CDeviceDataProcess::SelectByLSH(row, lsh));
    EXPECT_GT(StoredChannelCount(lsh), 0u);
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), 0);

    m_mgr->Delete(b);
    EXPECT_EQ(m_mgr->GetLastErrorCode(), Own(0x10108));
    m_mgr->Delete(5);
    EXPECT_EQ(m_mgr->GetLastErrorCode(), Own(0x10108));
    m_mgr->Delete(0);
    m_mgr->GetAllDevices(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], c);
}

TEST_F(DeviceMgrTest, LoadsStoredDevicesInOrderAndStopsWithoutTouchingRows)
{
    StoredDevice("One", LoginType::IP_ADDRESS, "127.0.0.2");
    StoredDevice("Two", LoginType::IP_ADDRESS, "127.0.0.5", 8010);
    m_mgr->InitDeviceMgr();
    std::vector<CHandle<CDevice>> all;
    m_mgr->GetAllDevices(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_STREQ(all[0]->m_struDevice.Name, "One");
    EXPECT_STREQ(all[1]->m_struDevice.Name, "Two");
    ASSERT_TRUE(all[0]->Login());

    m_mgr->UninitDeviceMgr();
    EXPECT_TRUE(all[0].Empty());
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), 0);
    std::vector<tagDeviceData> rows;
    CDeviceDataProcess::SelectAll(rows);
    EXPECT_EQ(rows.size(), 2u);
}

// The list reads every channel and preset at once: each device must still get
// only its own rows, in its own order, and a device whose rows disagree with
// its counts is repaired alone.
TEST_F(DeviceMgrTest, TheLoadGivesEachDeviceItsOwnChannelsAndPresets)
{
    tagDeviceData lobby = StoredDevice("Lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    lobby.RealChanNum = 2;
    lobby.ZeroChanNum = 1;
    CDeviceDataProcess::Update(lobby);
    tagDeviceData yard = StoredDevice("Yard", LoginType::IP_ADDRESS, "127.0.0.5", 8010);
    yard.RealChanNum = 2;
    CDeviceDataProcess::Update(yard);
    StoredDevice("Empty", LoginType::IP_ADDRESS, "127.0.0.7", 8020);

    // Rows of the two devices interleaved, the zero channel's first.
    struct Row {
        const tagDeviceData* device;
        const char* name;
        int type;
        unsigned number;
    };
    const Row rows[] = {
        { &lobby, "ZeroCamera01", 2, 1 },
        { &yard, "Gate", 0, 1 },
        { &lobby, "Camera01", 0, 1 },
        { &lobby, "Camera02", 0, 2 },
    };
    std::vector<tagChannelData> stored;
    for (const Row& r : rows) {
        tagChannelData row;
        CopyText(row.Name, r.name);
        row.DeviceLSH = r.device->LSH;
        row.ChannelType = r.type;
        row.ChannelNo = r.number;
        CChannelDataProcess::InsertInto(row);
        stored.push_back(row);
    }
    auto preset = [](const tagChannelData& channel, int number, const char* name) {
        tagPresetData row;
        CopyText(row.Name, name);
        row.ChannelLSH = channel.LSH;
        row.PresetNo = number;
        CPresetDataProcess::InsertInto(row);
    };
    preset(stored[3], 2, "Door");
    preset(stored[3], 1, "Desk");
    preset(stored[1], 1, "Barrier");

    m_mgr->InitDeviceMgr();
    CHandle<CDevice> loadedLobby = m_mgr->FindDevice("Lobby");
    CHandle<CDevice> loadedYard = m_mgr->FindDevice("Yard");
    CHandle<CDevice> loadedEmpty = m_mgr->FindDevice("Empty");
    ASSERT_FALSE(loadedLobby.Empty());
    ASSERT_FALSE(loadedYard.Empty());
    ASSERT_FALSE(loadedEmpty.Empty());

    std::vector<ChannelView> expected = { { "Camera01", 0, 1 }, { "Camera02", 0, 2 }, { "ZeroCamera01", 2, 1 } };
    EXPECT_EQ(Channels(*loadedLobby.CurrentLink()), expected);
    EXPECT_EQ(loadedLobby->GetChannel(0)->GetPresetName(1), "");
    EXPECT_EQ(loadedLobby->GetChannel(1)->GetPresetName(1), "Desk");
    EXPECT_EQ(loadedLobby->GetChannel(1)->GetPresetName(2), "Door");

    // One row for two counted channels: its rows and counts go, no other's.
    EXPECT_TRUE(Channels(*loadedYard.CurrentLink()).empty());
    EXPECT_EQ(StoredChannelCount(yard.LSH), 0u);
    EXPECT_EQ(ReadRow(yard.LSH).RealChanNum, 0u);
    EXPECT_EQ(StoredChannelCount(lobby.LSH), 3u);

    EXPECT_TRUE(Channels(*loadedEmpty.CurrentLink()).empty());
}

TEST_F(DeviceMgrTest, AChannelRowNamingAMissingNVRIsLeftOutAndKept)
{
    tagDeviceData device = StoredDevice("One", LoginType::IP_ADDRESS, "127.0.0.2");
    device.InputChanNum = 2;
    CDeviceDataProcess::Update(device);
    for (uint32_t nvr : { uint32_t(-1), 999u }) {
        tagChannelData row;
        CopyText(row.Name, "Camera");
        row.DeviceLSH = device.LSH;
        row.ChannelType = 0;
        row.ChannelNo = 1;
        row.NVRLSH = nvr;
        CChannelDataProcess::InsertInto(row);
    }
    // The device loads with its good channel; the broken row stays stored.
    m_mgr->InitDeviceMgr();
    std::vector<CHandle<CDevice>> all;
    m_mgr->GetAllDevices(all);
    ASSERT_EQ(all.size(), 1u);
    std::vector<CHandle<CChannel>> channels;
    all[0]->GetAllChannels(channels);
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->m_struChannel.NVRLSH, uint32_t(-1));
    EXPECT_EQ(StoredChannelCount(device.LSH), 2u);
}

TEST_F(DeviceMgrTest, WholeListPasses)
{
    CHandle<CDevice> online = m_mgr->CreateDeviceByIP("Online", "127.0.0.2", 8000, "admin", "Secret-1", "");
    CHandle<CDevice> offline = m_mgr->CreateDeviceByIP("Offline", "127.0.0.99", 8000, "admin", "Secret-1", "");
    CHandle<CDevice> matrix = m_mgr->CreateDeviceByIP("Matrix", "127.0.0.98", 8000, "admin", "Secret-1", "");
    matrix->m_struDevice.DVRType = 101;

    EXPECT_FALSE(m_mgr->LoginAll());
    EXPECT_EQ(m_mgr->GetLastErrorCode(), Own(0x10103));
    EXPECT_TRUE(online->m_bOnline);

    std::vector<tagDeviceData> succeeded, failed;
    EXPECT_FALSE(m_mgr->CheckTimeAll(succeeded, failed));
    ASSERT_EQ(succeeded.size(), 1u);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_STREQ(succeeded[0].Name, "Online");
    EXPECT_STREQ(failed[0].Name, "Offline");

    m_mgr->LogoutAll();
    EXPECT_FALSE(online->m_bOnline);
}

TEST_F(DeviceMgrTest, RemovingADeviceDisarmsItDropsItsPicturesAndDeletesItWithItsChannelRows)
{
    CHandle<CDevice> dvr = m_mgr->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
    CHandle<CDevice> kept = m_mgr->CreateDeviceByIP("Branch", "127.0.0.5", 8010, "admin", "Secret-1", "");
    ASSERT_TRUE(dvr->Login());
    const unsigned int lsh = dvr->m_struDevice.LSH;
    // The removed device is armed; the kept one only has its stored row.
    ASSERT_FALSE(CAlarmMgr::Instance()->OnGuard(dvr).Empty());
    tagAlarmGuardData stored;
    stored.DeviceLSH = kept->m_struDevice.LSH;
    CAlarmGuardDataProcess::InsertInto(stored);
    const std::string picture = CChanelPicture::GetPicturePath(dvr->GetChannel(0), true);
    ASSERT_TRUE(std::filesystem::exists(picture));
    // A preset of the removed device's first channel; a channel row and a
    // preset of the kept one.
    std::vector<tagChannelData> channels;
    CChannelDataProcess::SelectByDeviceLSH(channels, lsh);
    ASSERT_FALSE(channels.empty());
    tagPresetData preset;
    preset.ChannelLSH = channels[0].LSH;
    preset.PresetNo = 1;
    CPresetDataProcess::InsertInto(preset);
    tagChannelData keptChannel;
    keptChannel.DeviceLSH = kept->m_struDevice.LSH;
    keptChannel.ChannelNo = 1;
    CChannelDataProcess::InsertInto(keptChannel);
    tagPresetData keptPreset;
    keptPreset.ChannelLSH = keptChannel.LSH;
    keptPreset.PresetNo = 2;
    CPresetDataProcess::InsertInto(keptPreset);

    EXPECT_TRUE(CDeviceRemover::RemoveDevice(dvr));

    EXPECT_TRUE(dvr.Empty());
    EXPECT_FALSE(CAlarmMgr::Instance()->IsOnGuard(dvr));
    EXPECT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 0);
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_FALSE(std::filesystem::exists(CChanelPicture::PictureDir() + std::to_string(lsh)));
    std::vector<tagAlarmGuardData> guards;
    CAlarmGuardDataProcess::Select(guards);
    ASSERT_EQ(guards.size(), 1u);
    EXPECT_EQ(guards[0].DeviceLSH, kept->m_struDevice.LSH);
    EXPECT_EQ(guards[0].NVRLSH, uint32_t(-1));
    std::vector<CHandle<CDevice>> all;
    m_mgr->GetAllDevices(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], kept);
    channels.clear();
    CChannelDataProcess::SelectAll(channels);
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].LSH, keptChannel.LSH);
    CPresetDataProcess::PresetsByChannel presets;
    ASSERT_TRUE(CPresetDataProcess::SelectAllByChannel(presets));
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets.begin()->first, keptChannel.LSH);

    EXPECT_FALSE(CDeviceRemover::RemoveDevice(dvr));
}
