// The stand-in's RAID model: the lists made from <raid>, operations that
// the next read shows, refusals, rescan and unplug states on the login's
// delivery thread and the adapter upgrade job.
#include "SimWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Disks are numbered from 0 in the order written: 0 to 2 are the array's members, 3 is the global
// spare, 4 the array's own spare and 5 is free. The array offers 16000 GB, of which the virtual
// disks use 9000 and 1000. The tests' expected numbers follow from these figures, so a change here
// moves them too.
constexpr const char* kWorld = R"(<world domain="zelvio.sim">
  <device id="raid" type="186" profile="dvr" serial="ZV-R-RAID" address="127.0.0.2" port="8000" password="Secret-1"
          analog="1">
    <raid>
      <pd capacity="8000" serial="ZV-PD-SERIAL-NUMBER-THAT-FILLS-FORTY-BYT"/><pd capacity="8000"/>
      <pd capacity="8000"/><pd capacity="2000" spare="global"/><pd capacity="2000"/><pd capacity="2000"/>
      <array name="ExactlySixteen16" level="5" disks="0 1 2" spares="4"/>
      <vd array="0" name="Cameras" capacity="9000"/>
      <vd array="0" name="Archive" capacity="1000" status="5" repairable="yes"/>
    </raid>
  </device>
  <device id="plain" type="186" profile="dvr" serial="ZV-R-PLAIN" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1"/>
</world>)";

// Gathers the states that one scan or unplug run reports. The mutex guards seen, which the
// callback writes and the waiting thread reads. The run is given a plain pointer to the object, so
// it must live until the last state has arrived.
struct States {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<uint32_t> seen;

    static void Callback(int32_t, uint32_t state, void* user)
    {
        auto* self = static_cast<States*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->seen.push_back(state);
        // Notifying while the lock is held keeps the waiting thread inside WaitFor until this call
        // is through, so the object cannot go out of scope under it.
        self->arrived.notify_all();
    }
    // Returns a copy taken under the lock. The count is a minimum: more states come back if more
    // have arrived. After ten seconds it gives what there is, so a missing state fails the
    // caller's comparison instead of hanging the test.
    std::vector<uint32_t> WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        arrived.wait_for(lock, std::chrono::seconds(10), [&] { return seen.size() >= count; });
        return seen;
    }
};

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// High 1 and low 4093640704 give 8388608000, which is 8000 GB in kilobytes.
uint64_t Size(uint32_t high, uint32_t low)
{
    return uint64_t(high) << 32 | low;
}

class SimRaidTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_world = std::make_unique<ZelvioTest::SimWorld>(kWorld, false);
        CORLINK_DEVICEINFO_V30 info {};
        m_user = CORLINK_Login_V30("127.0.0.2", 8000, "admin", "Secret-1", &info);
        m_plain = CORLINK_Login_V30("127.0.0.3", 8000, "admin", "Secret-1", &info);
        ASSERT_GE(m_user, 0);
        ASSERT_GE(m_plain, 0);
    }
    void TearDown() override { m_world.reset(); }

    // Takes one of the list calls and returns its record from the heap, with size set before the
    // call. The check is an EXPECT because ASSERT works only in functions returning void, so after
    // a failed call the caller still gets a list and has to check its count.
    template <class List>
    std::unique_ptr<List> Read(int (*call)(int32_t, List*))
    {
        auto list = std::make_unique<List>();
        list->size = sizeof(List);
        EXPECT_NE(call(m_user, list.get()), 0);
        return list;
    }
    std::unique_ptr<CORLINK_PHY_DISK_LIST> Disks() { return Read(&CORLINK_GetPDList); }
    std::unique_ptr<CORLINK_ARRAY_LIST> Arrays() { return Read(&CORLINK_GetArrayList); }
    std::unique_ptr<CORLINK_VD_LIST> VirtualDisks() { return Read(&CORLINK_GetVDList); }

    std::unique_ptr<ZelvioTest::SimWorld> m_world;
    int32_t m_user = -1;
    int32_t m_plain = -1;
};

TEST_F(SimRaidTest, ListsAreMadeFromTheModelHighHalfFirst)
{
    auto disks = Disks();
    ASSERT_EQ(disks->count, 6u);
    // Type 3 is an array's member, 1 a global spare, 2 an array's spare and 0 a free disk. In the
    // next table 0xFFFF stands for no array: spare 4 carries its array's id, the global spare 3
    // does not.
    const uint8_t types[] = { 3, 3, 3, 1, 2, 0 };
    const uint16_t arrays[] = { 0, 0, 0, 0xFFFF, 0, 0xFFFF };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(disks->disk[i].number, i);
        EXPECT_EQ(disks->disk[i].type, types[i]) << i;
        EXPECT_EQ(disks->disk[i].arrayId, arrays[i]) << i;
    }
    // 8000 GB in kilobytes needs the high half.
    EXPECT_EQ(disks->disk[0].capacityHigh, 1u);
    EXPECT_EQ(Size(disks->disk[0].capacityHigh, disks->disk[0].capacityLow), 8000ull << 20);
    EXPECT_EQ(std::string(disks->disk[0].serial, 40), "ZV-PD-SERIAL-NUMBER-THAT-FILLS-FORTY-BYT");
    EXPECT_EQ(std::string(disks->disk[0].arrayName, 16), "ExactlySixteen16");

    auto list = Arrays();
    ASSERT_EQ(list->count, 1u);
    const CORLINK_ARRAY_INFO& array = list->array[0];
    EXPECT_EQ(array.raidType, 5);
    // Level 5 gives one of the three 8000 GB disks to parity, so 16000 remain; less 9000 and 1000
    // for the virtual disks, 6000 are free. The spare adds nothing.
    EXPECT_EQ(Size(array.capacityHigh, array.capacityLow), 16000ull << 20);
    EXPECT_EQ(Size(array.freeHigh, array.freeLow), 6000ull << 20);
    EXPECT_EQ(array.diskCount, 3);
    EXPECT_EQ(array.spareCount, 1);
    EXPECT_EQ(array.spares[0], 4);

    auto vds = VirtualDisks();
    ASSERT_EQ(vds->count, 2u);
    EXPECT_EQ(vds->vd[1].id, 1);
    EXPECT_EQ(vds->vd[1].raidType, 5);
    EXPECT_EQ(vds->vd[1].repairable, 1);
    EXPECT_EQ(vds->vd[1].status, 5);

    CORLINK_ARRAY_SPACE_ALLOC_INFO space {};
    ASSERT_NE(CORLINK_GetArraySpaceAlloc(m_user, 0, &space), 0);
    ASSERT_EQ(space.count, 3);
    EXPECT_EQ(space.slot[0].allocated, 1);
    EXPECT_NE(space.slot[2].allocated, 1);
    EXPECT_EQ(space.slot[2].id, 2);
    EXPECT_EQ(Size(space.slot[2].capacityHigh, space.slot[2].capacityLow), 6000ull << 20);

    CORLINK_RAID_ADAPTER_INFO adapter {};
    adapter.size = sizeof adapter;
    ASSERT_NE(CORLINK_GetDVRConfig(m_user, 1134, -1, &adapter, sizeof adapter, nullptr), 0);
    EXPECT_EQ(adapter.version[3], 45);
    EXPECT_EQ(adapter.autoRebuild, 1);
    EXPECT_EQ(adapter.interfaceCount, 6);
    // The automatic rebuild written reaches the model.
    adapter.autoRebuild = 0;
    // The record just read goes back with one field changed, so the others keep their values. The
    // check reads into a fresh record, or it would see what this buffer already holds.
    ASSERT_NE(CORLINK_SetDVRConfig(m_user, 1135, -1, &adapter, sizeof adapter), 0);
    CORLINK_RAID_ADAPTER_INFO again {};
    again.size = sizeof again;
    ASSERT_NE(CORLINK_GetDVRConfig(m_user, 1134, -1, &again, sizeof again, nullptr), 0);
    EXPECT_EQ(again.autoRebuild, 0);
}

TEST_F(SimRaidTest, OperationsChangeWhatTheNextReadShows)
{
    // Spare off: the global one and the array's; a member stays.
    CORLINK_SPARE_DISK_PARAM spare {};
    // Disk 0 is a member and no spare, so it is refused with 17. The record's other fields stay
    // zero, which makes the call take a spare off.
    spare.number = 0;
    EXPECT_EQ(CORLINK_SetSpareDisk(m_user, &spare), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    spare.number = 3;
    EXPECT_NE(CORLINK_SetSpareDisk(m_user, &spare), 0);
    spare.number = 4;
    EXPECT_NE(CORLINK_SetSpareDisk(m_user, &spare), 0);
    EXPECT_EQ(Disks()->disk[3].type, 0);
    EXPECT_EQ(Disks()->disk[4].arrayId, 0xFFFF);
    EXPECT_EQ(Arrays()->array[0].spareCount, 0);

    // Repair mends only a repairable disk.
    EXPECT_EQ(CORLINK_RepairVD(m_user, 0), 0);
    EXPECT_NE(CORLINK_RepairVD(m_user, 1), 0);
    EXPECT_EQ(VirtualDisks()->vd[1].status, 0);
    EXPECT_EQ(VirtualDisks()->vd[1].repairable, 0);

    // Refused per call, nothing changes.
    ASSERT_TRUE(CorlinkSim_FailCall("raid", "CORLINK_DelVD", 13));
    EXPECT_EQ(CORLINK_DelVD(m_user, 0), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 13u);
    EXPECT_EQ(VirtualDisks()->count, 2u);
    ASSERT_TRUE(CorlinkSim_FailCall("raid", "CORLINK_DelVD", 0));
    EXPECT_NE(CORLINK_DelVD(m_user, 0), 0);
    EXPECT_EQ(VirtualDisks()->count, 1u);

    // A deleted array frees its disks and takes its virtual disks along.
    EXPECT_NE(CORLINK_DelArray(m_user, 0), 0);
    EXPECT_EQ(Arrays()->count, 0u);
    EXPECT_EQ(VirtualDisks()->count, 0u);
    auto disks = Disks();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(disks->disk[i].type, 0) << i;
        EXPECT_EQ(disks->disk[i].arrayId, 0xFFFF) << i;
    }
    EXPECT_EQ(CORLINK_DelArray(m_user, 0), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);

    // A device without a RAID adapter supports none of it.
    EXPECT_EQ(CORLINK_DelArray(m_plain, 0), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
    // This call returns a handle, so a refusal is a negative value here and not the 0 of the calls
    // that answer success or failure.
    EXPECT_LT(CORLINK_AdapterUpgrade(m_plain, ZelvioTest::DemoWorldPath().c_str()), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
}

TEST_F(SimRaidTest, RescanAndUnplugReportTheirStatesOnTheDeliveryThread)
{
    ASSERT_TRUE(CorlinkSim_SetRaidStates("raid", "scan", { 3, 2 }, 50));
    States scan;
    ASSERT_NE(CORLINK_ScanRaidStart(m_user, &States::Callback, &scan), 0);
    // A second start while one runs is refused.
    States second;
    // This has to come before the wait below, while the scripted scan still has states to report.
    EXPECT_EQ(CORLINK_ScanRaidStart(m_user, &States::Callback, &second), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 36u);
    EXPECT_EQ(scan.WaitFor(2), (std::vector<uint32_t> { 3, 2 }));
    // Once ended, it may start again.
    States third;
    ASSERT_NE(CORLINK_ScanRaidStart(m_user, &States::Callback, &third), 0);
    EXPECT_EQ(third.WaitFor(2).size(), 2u);

    States missing;
    // The start call succeeds with 5 as well, and the failure is told by the single state 4
    // through the callback. With 0 the states are 3 and then 1.
    ASSERT_NE(CORLINK_RaidPullDiskStart(m_user, 5, &States::Callback, &missing), 0);
    EXPECT_EQ(missing.WaitFor(1), (std::vector<uint32_t> { 4 }));
    States unplug;
    ASSERT_NE(CORLINK_RaidPullDiskStart(m_user, 0, &States::Callback, &unplug), 0);
    EXPECT_EQ(unplug.WaitFor(2), (std::vector<uint32_t> { 3, 1 }));
    EXPECT_EQ(Arrays()->array[0].status, 2);

    States none;
    // Unlike DelArray, which fails with 23 on this device, the scan starts and then reports state
    // 4.
    ASSERT_NE(CORLINK_ScanRaidStart(m_plain, &States::Callback, &none), 0);
    EXPECT_EQ(none.WaitFor(1), (std::vector<uint32_t> { 4 }));
}

TEST_F(SimRaidTest, TheAdapterUpgradeIsAJobOfItsOwnKind)
{
    // Each pair is a state and a progress. The polls ask for the state first and the progress
    // after it, which gives 2 and 10, 2 and 70, then 5; keep that order when adding polls.
    ASSERT_TRUE(CorlinkSim_SetJobScript("raid", CORLINK_SIM_JOB_ADAPTER_UPGRADE, { { 2, 10 }, { 2, 70 }, { 5, 0 } }));
    const int32_t handle = CORLINK_AdapterUpgrade(m_user, ZelvioTest::DemoWorldPath().c_str());
    ASSERT_GE(handle, 0);
    EXPECT_EQ(CORLINK_GetUpgradeState(handle), 2);
    EXPECT_EQ(CORLINK_GetUpgradeProgress(handle), 10);
    EXPECT_EQ(CORLINK_GetUpgradeState(handle), 2);
    EXPECT_EQ(CORLINK_GetUpgradeProgress(handle), 70);
    EXPECT_EQ(CORLINK_GetUpgradeState(handle), 5);
    EXPECT_NE(CORLINK_CloseUpgradeHandle(handle), 0);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

// Builds the record that sizing, creating and migrating share. diskCount is the write position and
// ends as the number of disks: { 0, 5 } gives disks[0] = 0, disks[1] = 5 and diskCount 2. Repeated
// disks go through as they are, so that a test can have them refused.
CORLINK_OPERATE_ARRAY_PARAM Operate(uint8_t level, const std::vector<uint16_t>& disks, uint16_t id = 0)
{
    CORLINK_OPERATE_ARRAY_PARAM record {};
    record.raidType = level;
    record.id = id;
    for (uint16_t disk : disks)
        record.disks[record.diskCount++] = disk;
    return record;
}

TEST_F(SimRaidTest, ArraySizesFollowTheLevelAndTheFreeDisks)
{
    // Disks 1-3 hold 8000 GB, 5 and 6 2000 GB once the array goes; disk 4 stays a global spare.
    ASSERT_NE(CORLINK_DelArray(m_user, 0), 0);
    // The lists count disks from 0, so { 0, 4 } is one disk of 8000 GB and one of 2000 GB. Levels
    // 2, 3 and 6 count each disk as the smallest: 2000 for a pair, 2 x 2000 for four disks at
    // levels 3 and 6. Level 5 gives 2 x 8000, and level 8 adds unequal disks to 10000.
    const struct {
        uint8_t level;
        std::vector<uint16_t> disks;
        uint64_t gigabytes;  // 0: refused with 17
    } cases[] = {
        { 1, { 0, 1 }, 16000 }, { 2, { 0, 4 }, 2000 }, { 3, { 0, 1, 2, 4 }, 4000 }, { 5, { 0, 1, 2 }, 16000 },
        { 6, { 0, 1, 2, 4 }, 4000 }, { 8, { 0, 4 }, 10000 },
        { 5, { 0, 1 }, 0 },  // too few
        { 4, { 0, 1, 2 }, 0 },  // RAID1E: the adapter lacks it
        { 1, { 0, 3 }, 0 },  // a spare
        { 1, { 0, 0 }, 0 },  // twice
    };
    for (const auto& c : cases) {
        const CORLINK_OPERATE_ARRAY_PARAM record = Operate(c.level, c.disks);
        uint64_t size = 0;
        const bool done = CORLINK_CalcArraySize(m_user, &record, &size) != 0;
        EXPECT_EQ(done, c.gigabytes != 0) << int(c.level);
        // The size comes in kilobytes, so a shift by 20 gives gigabytes. After a refusal 0 is
        // compared instead and size is not used.
        EXPECT_EQ(done ? size >> 20 : 0, c.gigabytes) << int(c.level);
        if (!done) {
            EXPECT_EQ(CORLINK_GetLastError(), 17u);
        }
    }
}

TEST_F(SimRaidTest, ACreatedArrayTakesItsDisksAndAVirtualDiskItsFreeSlot)
{
    CORLINK_OPERATE_ARRAY_PARAM record = Operate(2, { 5 });
    EXPECT_EQ(CORLINK_CreateArray(m_user, &record), 0);
    ASSERT_NE(CORLINK_DelArray(m_user, 0), 0);
    record = Operate(2, { 0, 5 });
    memcpy(record.name, "SixteenBytesName", 16);
    ASSERT_NE(CORLINK_CreateArray(m_user, &record), 0);
    auto arrays = Arrays();
    ASSERT_EQ(arrays->count, 1u);
    EXPECT_EQ(arrays->array[0].id, 0);
    EXPECT_EQ(std::string(arrays->array[0].name, 16), "SixteenBytesName");
    EXPECT_EQ(Disks()->disk[5].type, 3);

    CORLINK_ARRAY_SPACE_ALLOC_INFO space {};
    ASSERT_NE(CORLINK_GetArraySpaceAlloc(m_user, 0, &space), 0);
    // With no virtual disk yet the whole array is one free slot. Its 2000 GB are those of the
    // smaller disk, 5, since level 2 counts both disks as the smallest.
    ASSERT_EQ(space.count, 1);
    EXPECT_EQ(space.slot[0].allocated, 0);
    EXPECT_EQ(Size(space.slot[0].capacityHigh, space.slot[0].capacityLow) >> 20, 2000u);
    CORLINK_CREATE_VD_PARAM vd {};
    vd.slot = uint8_t(space.slot[0].id);
    // Up to 4095 GB in kilobytes fit the low half, so capacityHigh can stay zero for both 2001 and
    // 1500.
    vd.capacityLow = 2001u << 20;
    EXPECT_EQ(CORLINK_CreateVD(m_user, &vd), 0);  // beyond the free room
    vd.capacityLow = 1500u << 20;
    ASSERT_NE(CORLINK_CreateVD(m_user, &vd), 0);
    ASSERT_NE(CORLINK_GetArraySpaceAlloc(m_user, 0, &space), 0);
    ASSERT_EQ(space.count, 2);
    EXPECT_EQ(space.slot[0].allocated, 1);
    EXPECT_EQ(Size(space.slot[1].capacityHigh, space.slot[1].capacityLow) >> 20, 500u);

    // A migration takes free disks only and shows as activity 32.
    record = Operate(2, { 1 }, 0);
    // The record names array 0 and disk 1, which is free. The identical second call must fail,
    // which shows that the first one changed the device's state.
    ASSERT_NE(CORLINK_MigrateArray(m_user, &record), 0);
    EXPECT_EQ(CORLINK_MigrateArray(m_user, &record), 0);
    EXPECT_EQ(Arrays()->array[0].bga.activity, 32);
}

// Polls a quick configuration to its end; the last value.
uint32_t RunQuick(int32_t handle)
{
    uint32_t value = 0;
    // Ten polls at most, so a job that stays below 100 ends in a wrong return value and not in an
    // endless loop. The handle is closed below, so callers must not use it afterwards.
    for (int poll = 0; poll < 10 && value < 100; ++poll)
        EXPECT_NE(CORLINK_FastConfigProcess(handle, &value), 0);
    EXPECT_NE(CORLINK_CloseFastConfig(handle), 0);
    return value;
}

TEST_F(SimRaidTest, AQuickConfigurationBuildsTheBestArrayTheFreeDisksAllow)
{
    char name[128] = "Quick";
    int32_t handle = CORLINK_RaidFastConfig(m_plain, name);
    EXPECT_LT(handle, 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
    // One free disk (6): a JBOD, made only when the job reports 100.
    handle = CORLINK_RaidFastConfig(m_user, name);
    ASSERT_GE(handle, 0);
    uint32_t value = 0;
    ASSERT_NE(CORLINK_FastConfigProcess(handle, &value), 0);
    EXPECT_LT(value, 100u);
    EXPECT_EQ(Arrays()->count, 1u);
    EXPECT_EQ(RunQuick(handle), 100u);
    auto arrays = Arrays();
    ASSERT_EQ(arrays->count, 2u);
    EXPECT_EQ(std::string(arrays->array[1].name), "Quick");
    EXPECT_EQ(arrays->array[1].raidType, 8);
    // None free now.
    EXPECT_LT(CORLINK_RaidFastConfig(m_user, name), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    // Five free disks once both arrays go: a RAID5 of all five.
    ASSERT_NE(CORLINK_DelArray(m_user, 0), 0);
    // The quick array is still reached by id 1 after array 0 is gone: ids do not move up when an
    // earlier array is deleted.
    ASSERT_NE(CORLINK_DelArray(m_user, 1), 0);
    handle = CORLINK_RaidFastConfig(m_user, name);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(RunQuick(handle), 100u);
    arrays = Arrays();
    ASSERT_EQ(arrays->count, 1u);
    EXPECT_EQ(arrays->array[0].raidType, 5);
    // Six disks less the global spare, disk 3, make five. Disk 4, once the first array's spare,
    // became free when that array was deleted.
    EXPECT_EQ(arrays->array[0].diskCount, 5);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

TEST_F(SimRaidTest, AWorldFileGetsItsRaidChecked)
{
    std::string error;
    EXPECT_FALSE(CorlinkSim_AddDevice(R"(<device id="x" profile="dvr" serial="ZV-X" address="127.0.0.9">
      <raid><pd/><array name="A" disks="0"/><vd array="3" name="V" capacity="1"/></raid></device>)",
                                      &error));
    EXPECT_NE(error.find("<vd>"), std::string::npos) << error;
    // One disk is given, number 0, so the 4 in the list names a disk that does not exist.
    EXPECT_FALSE(CorlinkSim_AddDevice(R"(<device id="y" profile="dvr" serial="ZV-Y" address="127.0.0.9">
      <raid><pd/><array name="A" disks="0 4"/></raid></device>)",
                                      &error));
    EXPECT_NE(error.find("disk 4"), std::string::npos) << error;
}

}  // namespace
