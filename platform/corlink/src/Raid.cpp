/*
 * Keeps a simulated device's RAID as disks, arrays and virtual disks, fills the SDK's records from
 * them and serves the RAID calls. A call that works on the model passes through RaidOperation,
 * which finds the login, takes the world's lock, runs a model method answering 0 or an error
 * number, and has a change kept with the device's state. Scanning and unplugging instead play a
 * script of states on the login's delivery thread, and the quick configuration runs as a job. The
 * model takes no lock of its own, so its callers must hold the world's. It counts in whole
 * gigabytes, the records in kilobytes split into two halves.
 */
#include "Raid.h"

#include "Jobs.h"

#include "SdkState.h"
#include "SearchFields.h"
#include "Sessions.h"
#include "World.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

using namespace CorlinkSim;

namespace {

// Stands for "in no array" in a disk's entry.
constexpr uint16_t kNoArray = 0xFFFF;

// 5000 GB are 5242880000 KB, more than 32 bits hold: high becomes 1 and low 947912704.
void SplitSize(uint64_t kilobytes, uint32_t* high, uint32_t* low)
{
    *high = uint32_t(kilobytes >> 32);
    *low = uint32_t(kilobytes & 0xFFFFFFFFu);
}

// Widened before the shift, because 4096 GB already make 2 to the power of 32 kilobytes and would
// come out as 0 in 32 bits.
uint64_t Kilobytes(uint32_t gigabytes)
{
    return uint64_t(gigabytes) << 20;
}

// For plain SDK records with a size member. The count starts at 0 with the rest, and the Fill
// methods use it as the index of the next entry.
template <class List>
void Clear(List* list)
{
    memset(list, 0, sizeof(*list));
    list->size = sizeof(*list);
}

}  // namespace

namespace CorlinkSim {

// The pointer leads into the vector, so it is good only until an array is added or removed.
const RaidModel::Array* RaidModel::FindArray(uint16_t id) const
{
    auto found = std::find_if(arrays.begin(), arrays.end(), [id](const Array& a) { return a.id == id; });
    return found == arrays.end() ? nullptr : &*found;
}

RaidModel::Array* RaidModel::FindArray(uint16_t id)
{
    // as_const picks the const overload; without it the method would call itself forever. Casting
    // the const away is allowed since this object isn't const here.
    return const_cast<Array*>(std::as_const(*this).FindArray(id));
}

RaidModel::VirtualDisk* RaidModel::FindVirtualDisk(uint16_t id)
{
    return const_cast<VirtualDisk*>(std::as_const(*this).FindVirtualDisk(id));
}

const RaidModel::VirtualDisk* RaidModel::FindVirtualDisk(uint16_t id) const
{
    auto found
        = std::find_if(virtualDisks.begin(), virtualDisks.end(), [id](const VirtualDisk& v) { return v.id == id; });
    return found == virtualDisks.end() ? nullptr : &*found;
}

// Worked out from the member disks at each call, so nothing stored has to be updated when the
// disks of an array change.
uint64_t RaidModel::ArrayCapacity(const Array& array) const
{
    if (array.disks.empty())
        return 0;
    uint64_t smallest = UINT64_MAX;
    uint64_t sum = 0;
    for (uint16_t number : array.disks) {
        // A number beyond the disk list counts as 0 GB, which brings a level that goes by its
        // smallest disk down to no capacity.
        const uint64_t size = number < disks.size() ? Kilobytes(disks[number].capacityGb) : 0;
        smallest = std::min(smallest, size);
        sum += size;
    }
    const uint64_t n = array.disks.size();
    // Levels with redundancy use only as much of a disk as the smallest has. Disks of 1000, 1000
    // and 2000 GB give 4000 GB as RAID0, but 2 * 1000 GB as RAID5.
    switch (array.level) {
    case 1: return sum;  // RAID0
    case 2: return smallest;  // RAID1
    // Multiplied before halving, so an odd number of disks loses nothing: three of 1000 GB give
    // 1500 GB.
    case 3: case 4: return smallest * n / 2;  // RAID10, RAID1E
    // n is unsigned, so n - 2 would wrap to a huge number with fewer than two disks; the guard
    // answers 0 instead.
    case 6: return n > 2 ? smallest * (n - 2) : 0;  // RAID6
    case 7: return n > 2 ? smallest * (n - 2) : 0;  // RAID50 of two legs
    case 8: return sum;  // JBOD
    case 9: return n > 4 ? smallest * (n - 4) : 0;  // RAID60 of two legs
    // Code 5 and any code not listed. The empty list was dealt with above, so n - 1 is at least 0,
    // and a single disk gives no capacity.
    default: return smallest * (n - 1);  // RAID5
    }
}

uint64_t RaidModel::ArrayFree(const Array& array) const
{
    uint64_t used = 0;
    for (const VirtualDisk& vd : virtualDisks) {
        if (vd.array == array.id)
            used += Kilobytes(vd.capacityGb);
    }
    const uint64_t capacity = ArrayCapacity(array);
    // Compared before subtracting: the values are unsigned, and an array smaller than its virtual
    // disks would otherwise show an enormous free space.
    return used >= capacity ? 0 : capacity - used;
}

void RaidModel::FillDisks(CORLINK_PHY_DISK_LIST* list) const
{
    Clear(list);
    for (size_t i = 0; i < disks.size() && i < 16; ++i) {
        CORLINK_PHY_DISK_INFO& entry = list->disk[list->count++];
        const Disk& disk = disks[i];
        // A disk's number is its index in the list, and arrays refer to their members and spares
        // by it. Reordering the list would give arrays other disks.
        entry.number = uint16_t(i);
        entry.status = disk.status;
        CopyText(disk.serial, entry.serial, sizeof entry.serial);
        SplitSize(Kilobytes(disk.capacityGb), &entry.capacityHigh, &entry.capacityLow);
        entry.arrayId = kNoArray;
        // The type for a disk in no array: 1 for a global spare, otherwise 0. The loop below
        // replaces it with 3 for a member or 2 for an array's own spare.
        entry.type = disk.globalSpare ? 1 : 0;
        for (const Array& array : arrays) {
            const bool member = std::count(array.disks.begin(), array.disks.end(), i) != 0;
            const bool spare = std::count(array.spares.begin(), array.spares.end(), i) != 0;
            if (!member && !spare)
                continue;
            entry.type = member ? 3 : 2;
            entry.arrayId = array.id;
            CopyText(array.name, entry.arrayName, sizeof entry.arrayName);
        }
    }
}

void RaidModel::FillArrays(CORLINK_ARRAY_LIST* list) const
{
    Clear(list);
    for (const Array& array : arrays) {
        // The record takes eight arrays here, the same limit CreateArray keeps.
        if (list->count == 8)
            break;
        CORLINK_ARRAY_INFO& entry = list->array[list->count++];
        entry.id = array.id;
        entry.raidType = array.level;
        entry.status = array.status;
        SplitSize(ArrayCapacity(array), &entry.capacityHigh, &entry.capacityLow);
        SplitSize(ArrayFree(array), &entry.freeHigh, &entry.freeLow);
        CopyText(array.name, entry.name, sizeof entry.name);
        // The count is capped before it is used as the length of the copy, so longer lists are cut
        // at 16.
        entry.diskCount = uint8_t(std::min<size_t>(array.disks.size(), 16));
        std::copy_n(array.disks.begin(), entry.diskCount, entry.disks);
        entry.spareCount = uint8_t(std::min<size_t>(array.spares.size(), 16));
        std::copy_n(array.spares.begin(), entry.spareCount, entry.spares);
        entry.bga = array.bga;
        if (array.taskSince) {
            // Progress is derived from the clock, ten percent a second: four seconds after the
            // start it is 40. A clock set back gives 0, not a negative number.
            const time_t progress = std::max<time_t>(0, (Now() - array.taskSince) * 10);
            // From ten seconds on the task reads as finished. Nothing in the model is cleared for
            // that; the start time just lies far enough back.
            entry.bga = progress >= 100 ? CORLINK_BGA_INFO { 0, 0, 0xFFFF }
                                        : CORLINK_BGA_INFO { array.taskActivity, 1, uint16_t(progress) };
        }
    }
}

void RaidModel::FillVirtualDisks(CORLINK_VD_LIST* list) const
{
    Clear(list);
    for (const VirtualDisk& vd : virtualDisks) {
        if (list->count == 128)
            break;
        CORLINK_VD_INFO& entry = list->vd[list->count++];
        entry.id = vd.id;
        entry.status = vd.status;
        const Array* array = FindArray(vd.array);
        // A virtual disk whose array can't be found is still listed, with level 0.
        entry.raidType = array ? array->level : 0;
        entry.arrayId = vd.array;
        entry.repairable = vd.repairable ? 1 : 0;
        CopyText(vd.name, entry.name, sizeof entry.name);
        SplitSize(Kilobytes(vd.capacityGb), &entry.capacityHigh, &entry.capacityLow);
        // The same values FillArrays gives for a finished task: a virtual disk has no background
        // work of its own.
        entry.bga = { 0, 0, 0xFFFF };
    }
}

bool RaidModel::FillSpace(uint16_t arrayId, CORLINK_ARRAY_SPACE_ALLOC_INFO* info) const
{
    memset(info, 0, sizeof(*info));
    const Array* array = FindArray(arrayId);
    if (!array)
        return false;
    for (const VirtualDisk& vd : virtualDisks) {
        // Stops at 127 so that one more slot can follow for the free space.
        if (vd.array != arrayId || info->count == 127)
            continue;
        CORLINK_SPACE_SLOT& slot = info->slot[info->count++];
        slot.id = vd.id;
        slot.allocated = 1;
        SplitSize(Kilobytes(vd.capacityGb), &slot.capacityHigh, &slot.capacityLow);
    }
    // A full array gets no free slot. A 1000 GB array with one 400 GB virtual disk gives an
    // allocated slot of 400 GB and a free one of 600 GB.
    if (const uint64_t free = ArrayFree(*array)) {
        CORLINK_SPACE_SLOT& slot = info->slot[info->count++];
        // The free slot carries the id the next virtual disk must have; CreateVirtualDisk accepts
        // no other. Its allocated flag stays 0.
        slot.id = NextVirtualDiskId();
        SplitSize(free, &slot.capacityHigh, &slot.capacityLow);
    }
    return true;
}

void RaidModel::FillAdapter(CORLINK_RAID_ADAPTER_INFO* adapter) const
{
    Clear(adapter);
    // Without RAID the caller gets a record of zeros with just its size set.
    if (!present)
        return;
    // Copies the whole version, so the record's field must be at least as long as the model's.
    std::copy(version.begin(), version.end(), adapter->version);
    adapter->interfaceCount = uint8_t(disks.size());
    adapter->migration = 1;
    adapter->expansion = 1;
    adapter->interfaceTypes = interfaceTypes;
    // One bit for each level, bit 0 for code 1; CalcSize tests the same mask before it accepts a
    // level.
    adapter->raidTypes = raidTypes;
    adapter->autoRebuild = autoRebuild;
}

uint32_t RaidModel::DeleteArray(uint16_t id)
{
    auto found = std::find_if(arrays.begin(), arrays.end(), [id](const Array& a) { return a.id == id; });
    if (found == arrays.end())
        return 17;
    // Its disks and spares become free with this alone, since IsFree goes by the lists of the
    // arrays that exist.
    arrays.erase(found);
    // The virtual disks must go too: CreateArray hands out freed ids again, and a leftover would
    // turn up in the new array and use its space.
    virtualDisks.erase(std::remove_if(virtualDisks.begin(), virtualDisks.end(),
                                      [id](const VirtualDisk& vd) { return vd.array == id; }),
                       virtualDisks.end());
    return 0;
}

uint32_t RaidModel::DeleteVirtualDisk(uint16_t id)
{
    auto found = std::find_if(virtualDisks.begin(), virtualDisks.end(), [id](const VirtualDisk& v) { return v.id == id; });
    if (found == virtualDisks.end())
        return 17;
    virtualDisks.erase(found);
    return 0;
}

uint32_t RaidModel::RepairVirtualDisk(uint16_t id)
{
    VirtualDisk* found = FindVirtualDisk(id);
    // A repair works once: it clears the mark, so a second one on the same virtual disk answers
    // 17.
    if (!found || !found->repairable)
        return 17;
    found->status = 0;
    found->repairable = false;
    return 0;
}

uint32_t RaidModel::SetSpare(const CORLINK_SPARE_DISK_PARAM& spare)
{
    // Type 0 takes the spare role away, 1 makes a global spare and 2 a spare of one array.
    if (spare.number >= disks.size() || spare.type > 2)
        return 17;
    Disk& disk = disks[spare.number];
    // The array that has the disk as its spare, if there is one; the scan also finds out whether
    // the disk is a member anywhere.
    Array* holder = nullptr;
    bool member = false;
    for (Array& array : arrays) {
        member = member || std::count(array.disks.begin(), array.disks.end(), spare.number) != 0;
        if (std::count(array.spares.begin(), array.spares.end(), spare.number))
            holder = &array;
    }
    // A disk that carries an array stays in it.
    if (member)
        return 17;
    if (spare.type == 0) {
        // Releasing a disk that is no spare is refused, not ignored.
        if (!disk.globalSpare && !holder)
            return 17;
        disk.globalSpare = false;
        if (holder)
            holder->spares.erase(std::remove(holder->spares.begin(), holder->spares.end(), spare.number),
                                 holder->spares.end());
        return 0;
    }
    // A spare can't change its kind directly: it has to be released with type 0 first. This also
    // keeps a disk from being listed twice.
    if (disk.globalSpare || holder)
        return 17;
    if (spare.type == 1) {
        disk.globalSpare = true;
        return 0;
    }
    // Only type 2 reads the array id; for the other types the field is ignored.
    Array* target = FindArray(spare.arrayId);
    if (!target)
        return 17;
    target->spares.push_back(spare.number);
    return 0;
}

bool RaidModel::IsFree(uint16_t number) const
{
    // The range is tested first because the second test uses the number as an index.
    if (number >= disks.size() || disks[number].globalSpare)
        return false;
    for (const Array& array : arrays) {
        if (std::count(array.disks.begin(), array.disks.end(), number)
            || std::count(array.spares.begin(), array.spares.end(), number))
            return false;
    }
    return true;
}

uint32_t RaidModel::Rebuild(const CORLINK_OPERATE_ARRAY_PARAM& record, time_t now)
{
    Array* array = FindArray(record.id);
    // Only the first disk of the record is used, whatever its count says, and it must belong to no
    // array and be no spare.
    if (!array || record.diskCount < 1 || !IsFree(record.disks[0]))
        return 17;
    array->disks.push_back(record.disks[0]);
    // The task is just a code and a start time; FillArrays turns them into progress when asked.
    array->taskActivity = 1;
    array->taskSince = now;
    return 0;
}

uint32_t RaidModel::Migrate(const CORLINK_OPERATE_ARRAY_PARAM& record, time_t now)
{
    Array* array = FindArray(record.id);
    // The members already there and the new ones together may not pass 16, the number FillArrays
    // can report.
    if (!array || record.diskCount < 1 || record.diskCount > 16
        || array->disks.size() + record.diskCount > 16)
        return 17;
    for (uint8_t i = 0; i < record.diskCount; ++i) {
        // Looks for the disk among those before it in the record, so 4, 5, 4 is refused at the
        // third. The checks finish before anything is added, so a refusal leaves the array as it
        // was.
        if (!IsFree(record.disks[i]) || std::count(record.disks, record.disks + i, record.disks[i]))
            return 17;
    }
    // The array keeps its level; the level in the record isn't read here.
    array->disks.insert(array->disks.end(), record.disks, record.disks + record.diskCount);
    array->taskActivity = 32;
    array->taskSince = now;
    return 0;
}

uint32_t RaidModel::CalcSize(const CORLINK_OPERATE_ARRAY_PARAM& record, uint64_t* size) const
{
    // The fewest disks of each level, by its code.
    static const size_t kLeast[] = { 0, 2, 2, 4, 3, 3, 4, 6, 1, 8 };
    const uint8_t level = record.raidType;
    // The range comes first because the level is then used for the shift and as an index. RAID5
    // has code 5, so its bit is 1 << 4 = 16, and it needs at least three disks.
    if (level < 1 || level > 9 || !(raidTypes & (1u << (level - 1))) || record.diskCount > 16
        || record.diskCount < kLeast[level])
        return 17;
    // A scratch array outside the model, so that ArrayCapacity can work on a proposal. The size is
    // written only when the whole proposal holds.
    Array array;
    array.level = level;
    for (uint8_t i = 0; i < record.diskCount; ++i) {
        const uint16_t number = record.disks[i];
        if (!IsFree(number) || std::count(array.disks.begin(), array.disks.end(), number))
            return 17;
        array.disks.push_back(number);
    }
    *size = ArrayCapacity(array);
    return 0;
}

uint32_t RaidModel::CreateArray(const CORLINK_OPERATE_ARRAY_PARAM& record)
{
    uint64_t size = 0;
    // The size isn't needed; the call is made for its checks, so whatever CORLINK_CalcArraySize
    // accepts has disks fit for creating.
    if (uint32_t error = CalcSize(record, &size))
        return error;
    if (arrays.size() >= 8)
        return 17;
    Array array;
    // Counts up from the default id to the first one not in use, so the id of a deleted array can
    // come back.
    while (FindArray(array.id))
        ++array.id;
    array.level = record.raidType;
    // A name that fills the field has no terminator, so the length is bounded by the field.
    array.name.assign(record.name, strnlen(record.name, sizeof record.name));
    array.disks.assign(record.disks, record.disks + record.diskCount);
    arrays.push_back(array);
    return 0;
}

uint32_t RaidModel::QuickRecord(const std::string& name, CORLINK_OPERATE_ARRAY_PARAM* record) const
{
    CORLINK_OPERATE_ARRAY_PARAM quick {};
    // A name as long as the field or longer is cut to fit and then has no terminator; CreateArray
    // reads it with the same bound.
    memcpy(quick.name, name.data(), std::min(name.size(), sizeof quick.name));
    // Takes the free disks in order of their numbers, up to the 16 a record may name.
    for (uint16_t number = 0; number < disks.size() && quick.diskCount < 16; ++number) {
        if (IsFree(number))
            quick.disks[quick.diskCount++] = number;
    }
    uint64_t size = 0;
    // The first level that the adapter offers and the disks suffice for wins. Three free disks
    // give RAID5 and two give RAID1, if both are offered; a single one is left with JBOD, and none
    // at all answers 17.
    for (const uint8_t level : { 5, 2, 1, 8 }) {
        quick.raidType = level;
        if (CalcSize(quick, &size) == 0) {
            *record = quick;
            return 0;
        }
    }
    return 17;
}

// One more than the highest id in use, counted over the virtual disks of all arrays. With 0, 1 and
// 2 present, deleting 1 leaves the next at 3, while deleting 2 makes it 2 again.
uint16_t RaidModel::NextVirtualDiskId() const
{
    uint16_t next = 0;
    for (const VirtualDisk& vd : virtualDisks)
        next = std::max<uint16_t>(next, uint16_t(vd.id + 1));
    return next;
}

uint32_t RaidModel::CreateVirtualDisk(const CORLINK_CREATE_VD_PARAM& record)
{
    const Array* array = FindArray(record.arrayId);
    const uint64_t kilobytes = (uint64_t(record.capacityHigh) << 32) | record.capacityLow;
    // The slot has to be the id FillSpace offered, so a request based on an outdated list is
    // refused. Below 1 GB the size would round to 0.
    if (!array || record.slot != NextVirtualDiskId() || record.initType > 2 || kilobytes < Kilobytes(1)
        || kilobytes > ArrayFree(*array) || virtualDisks.size() >= 128)
        return 17;
    VirtualDisk vd;
    vd.id = record.slot;
    vd.array = record.arrayId;
    vd.name.assign(record.name, strnlen(record.name, sizeof record.name));
    // Rounded down to whole gigabytes: 1572864 KB become 1 GB. Rounding down keeps the disk within
    // the free space just checked.
    vd.capacityGb = uint32_t(kilobytes >> 20);
    virtualDisks.push_back(vd);
    return 0;
}

void RaidModel::Unplug(uint16_t id)
{
    // The array may have been deleted while the script was playing, so an unknown id is passed
    // over.
    if (Array* array = FindArray(id))
        array->status = 2;
}

void RaidModel::AppendTo(pugi::xml_node& parent) const
{
    // Writes a list as "0 1 2", and an empty one as an empty string.
    auto numbers = [](const std::vector<uint16_t>& list) {
        std::string text;
        for (uint16_t number : list)
            text += (text.empty() ? "" : " ") + std::to_string(number);
        return text;
    };
    pugi::xml_node raid = parent.append_child("raid");
    raid.append_attribute("step") = scan.stepMs;
    raid.append_attribute("autoRebuild") = unsigned(autoRebuild);
    for (const Disk& disk : disks) {
        pugi::xml_node pd = raid.append_child("pd");
        pd.append_attribute("capacity") = disk.capacityGb;
        pd.append_attribute("serial") = disk.serial.c_str();
        pd.append_attribute("status") = unsigned(disk.status);
        // Only global spares are marked on the disk; an array's own spares are written with the
        // array.
        if (disk.globalSpare)
            pd.append_attribute("spare") = "global";
    }
    for (const Array& array : arrays) {
        pugi::xml_node node = raid.append_child("array");
        node.append_attribute("id") = unsigned(array.id);
        node.append_attribute("name") = array.name.c_str();
        node.append_attribute("level") = unsigned(array.level);
        node.append_attribute("status") = unsigned(array.status);
        node.append_attribute("disks") = numbers(array.disks).c_str();
        node.append_attribute("spares") = numbers(array.spares).c_str();
        // A rebuild or migration runs on in the device across a restart.
        if (array.taskSince) {
            // The start time is stored, not the progress, so time spent switched off counts as
            // well.
            node.append_attribute("taskSince") = static_cast<long long>(array.taskSince);
            node.append_attribute("taskActivity") = unsigned(array.taskActivity);
        }
    }
    for (const VirtualDisk& vd : virtualDisks) {
        pugi::xml_node node = raid.append_child("vd");
        node.append_attribute("id") = unsigned(vd.id);
        node.append_attribute("array") = unsigned(vd.array);
        node.append_attribute("name") = vd.name.c_str();
        node.append_attribute("capacity") = vd.capacityGb;
        node.append_attribute("status") = unsigned(vd.status);
        node.append_attribute("repairable") = vd.repairable ? "yes" : "no";
    }
}

}  // namespace CorlinkSim

namespace {

// A change to the model is kept with the device's state.
void KeepRaid(SimDevice& device)
{
    // The world's lock must be held: both the flag and the stored state belong to what it guards.
    device.kept.raid = true;
    World::Instance().KeepState();
}

// The device of a login that may take the call (its injected refusal
// first); null with the last error set. The world's lock is held.
SimDevice* RaidDevice(const char* call, const SessionPtr& session)
{
    if (!session)
        return nullptr;
    SimDevice& device = *session->device;
    // An injected refusal wins over the rights, and the rights over the missing RAID, so a test
    // gets the error it asked for even on a device without RAID.
    uint32_t refusal = device.CallError(call);
    if (!refusal)
        refusal = device.RightsError(0);
    if (!refusal && !device.raid.present)
        refusal = 23;
    if (refusal) {
        Fail(refusal);
        return nullptr;
    }
    return &device;
}

// An operation on the login's RAID; one that changes it (changes) is kept
// with the device's state.
template <class Operation>
int RaidOperation(const char* call, int32_t userId, uint32_t argument, Operation operation, bool changes = true)
{
    CountCall(call);
    // Counted and logged before the login is looked at, so refused calls show up too.
    LogCall(call, 0, int32_t(argument), 0);
    SessionPtr session = Use(userId);
    // Held until the return, so the check, the change and the keeping of the state form one step
    // for other calls.
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    SimDevice* device = RaidDevice(call, session);
    if (!device)
        return 0;
    // A refused operation returns before KeepRaid, so the stored state isn't written for it.
    if (uint32_t error = operation(device->raid))
        return Fail(error);
    if (changes)
        KeepRaid(*device);
    Succeed();
    return 1;
}

// An operation on the caller's record; 17 without one.
template <class Record, class Operation>
int RecordOperation(const char* call, int32_t userId, const Record* record, uint32_t argument, Operation operation,
                    bool changes = true)
{
    // Such a call is counted but not logged, and the login isn't looked up.
    if (!record) {
        CountCall(call);
        return Fail(17);
    }
    return RaidOperation(
        call, userId, argument, [&](RaidModel& raid) { return operation(raid, *record); }, changes);
}

// by is the login that started the work, or negative for none. Work whose login has ended no
// longer counts; otherwise a logout in the middle of a scan would block the device for good.
bool Running(int32_t by)
{
    return by >= 0 && Sessions::Instance().Find(by) != nullptr;
}

// Reports the script's states on the login's delivery thread, then frees
// the device for the next start.
int StartStateWork(const char* call, int32_t userId, int32_t arrayId, CORLINK_RAID_STATE_CALLBACK callback,
                   void* user)
{
    CountCall(call);
    LogCall(call, 0, arrayId, 0);
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    if (!callback)
        return Fail(17);
    // A negative array id stands for a scan; CORLINK_ScanRaidStart passes -1.
    const bool unplug = arrayId >= 0;
    RaidModel::Script script;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session->device;
        if (uint32_t refusal = device.CallError(call))
            return Fail(refusal);
        RaidModel& raid = device.raid;
        // A reference, so the test and the claim below use the same field. Scan and unplug have
        // separate ones and don't block each other.
        int32_t& by = unplug ? raid.unplugBy : raid.scanBy;
        if (Running(by))
            return Fail(36);
        by = userId;
        // A copy, so a script set by the test afterwards applies to the next start and not to this
        // one.
        script = unplug ? raid.unplug : raid.scan;
        // The work still starts and reports the problem as its only state, instead of failing the
        // call.
        if (!raid.present)
            script.states = { unplug ? 5u : 4u };
        else if (unplug && !raid.FindArray(uint16_t(arrayId)))
            script.states = { 4 };
    }
    DevicePtr device = session->device;
    // Everything is captured by value, since this runs after the call may have returned. The
    // shared pointer keeps the device alive until then.
    const bool posted = session->delivery.Post([=] {
        for (size_t i = 0; i < script.states.size(); ++i) {
            // Waits between states, not before the first, and without holding the world's lock.
            if (i > 0 && script.stepMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(script.stepMs));
            const bool last = i + 1 == script.states.size();
            // The device is freed before the last state is reported, so the callback can start the
            // next scan itself. The lock ends with this block because a callback making an SDK
            // call would otherwise wait for it forever.
            if (last) {
                std::lock_guard<std::mutex> lock(World::Instance().Mutex());
                // Only a script that ends in state 1 unplugs the array; a 1 earlier in the script
                // is just reported.
                if (unplug && script.states[i] == 1) {
                    device->raid.Unplug(uint16_t(arrayId));
                    KeepRaid(*device);
                }
                (unplug ? device->raid.unplugBy : device->raid.scanBy) = -1;
            }
            callback(userId, script.states[i], user);
        }
    });
    if (!posted)
        return Fail(7);
    Succeed();
    return 1;
}

}  // namespace

int CORLINK_ScanRaidStart(int32_t userId, CORLINK_RAID_STATE_CALLBACK callback, void* user)
{
    return StartStateWork(__func__, userId, -1, callback, user);
}

int CORLINK_RaidPullDiskStart(int32_t userId, uint32_t arrayId, CORLINK_RAID_STATE_CALLBACK callback, void* user)
{
    // Capped before the cast: 0xFFFFFFFF would turn into -1 and start a scan, and 65536 would
    // later be cut to array 0.
    return StartStateWork(__func__, userId, int32_t(std::min<uint32_t>(arrayId, 0xFFFF)), callback, user);
}

int CORLINK_SetSpareDisk(int32_t userId, const CORLINK_SPARE_DISK_PARAM* spare)
{
    // The argument is worked out before RecordOperation tests the pointer, so it needs its own
    // test for null.
    return RecordOperation(__func__, userId, spare, spare ? spare->number : 0,
                           [](RaidModel& raid, const CORLINK_SPARE_DISK_PARAM& r) { return raid.SetSpare(r); });
}

int CORLINK_RebuildArray(int32_t userId, const CORLINK_OPERATE_ARRAY_PARAM* array)
{
    // The start time comes from the same clock FillArrays later measures the progress with.
    return RecordOperation(__func__, userId, array, array ? array->id : 0,
                           [](RaidModel& raid, const CORLINK_OPERATE_ARRAY_PARAM& r) { return raid.Rebuild(r, Now()); });
}

int CORLINK_CalcArraySize(int32_t userId, const CORLINK_OPERATE_ARRAY_PARAM* array, uint64_t* size)
{
    // A missing result is treated like a missing record and takes the same path to 17.
    if (!size)
        array = nullptr;
    // The last argument is false because a calculation changes nothing that would have to be kept.
    return RecordOperation(
        __func__, userId, array, array ? array->raidType : 0,
        [size](RaidModel& raid, const CORLINK_OPERATE_ARRAY_PARAM& r) { return raid.CalcSize(r, size); }, false);
}

int CORLINK_CreateArray(int32_t userId, const CORLINK_OPERATE_ARRAY_PARAM* array)
{
    return RecordOperation(__func__, userId, array, array ? array->raidType : 0,
                           [](RaidModel& raid, const CORLINK_OPERATE_ARRAY_PARAM& r) { return raid.CreateArray(r); });
}

int CORLINK_CreateVD(int32_t userId, const CORLINK_CREATE_VD_PARAM* vd)
{
    return RecordOperation(__func__, userId, vd, vd ? vd->arrayId : 0,
                           [](RaidModel& raid, const CORLINK_CREATE_VD_PARAM& r) { return raid.CreateVirtualDisk(r); });
}

int CORLINK_MigrateArray(int32_t userId, const CORLINK_OPERATE_ARRAY_PARAM* array)
{
    return RecordOperation(__func__, userId, array, array ? array->id : 0,
                           [](RaidModel& raid, const CORLINK_OPERATE_ARRAY_PARAM& r) { return raid.Migrate(r, Now()); });
}

int32_t CORLINK_RaidFastConfig(int32_t userId, const char* name)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, 0);
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    if (!name) {
        // This call returns a handle, so failure is -1 here, not 0 as in the calls around it.
        Fail(17);
        return -1;
    }
    const std::string arrayName(name, strnlen(name, 128));
    CORLINK_OPERATE_ARRAY_PARAM record {};
    // The first function decides whether the job may start, and the record it fills is thrown
    // away. The second does the work and holds its own copy of the name, as the caller's may be
    // gone by then.
    return StartJob(__func__, *session, CORLINK_SIM_JOB_QUICK_RAID,
        [&](SimDevice& device) { return device.raid.present ? device.raid.QuickRecord(arrayName, &record) : 23u; },
        [arrayName](SimDevice& device) {
            // The disks may have changed while the job ran.
            CORLINK_OPERATE_ARRAY_PARAM quick {};
            // Chosen anew from the disks free at this point. If none suit any more, no array is
            // made and nothing is kept.
            if (device.raid.QuickRecord(arrayName, &quick) == 0 && device.raid.CreateArray(quick) == 0)
                KeepRaid(device);
        });
}

int CORLINK_FastConfigProcess(int32_t handle, uint32_t* value)
{
    return JobStateInto(__func__, handle, CORLINK_SIM_JOB_QUICK_RAID, value);
}

int CORLINK_CloseFastConfig(int32_t handle)
{
    return JobClose(__func__, handle, CORLINK_SIM_JOB_QUICK_RAID);
}

int CORLINK_DelArray(int32_t userId, uint32_t arrayId)
{
    return RaidOperation(__func__, userId, arrayId, [arrayId](RaidModel& raid) {
        // Tested before the cast: 65536 would become 0 and delete the wrong array. The two calls
        // on virtual disks below guard their ids in the same way.
        return arrayId > 0xFFFF ? 17u : raid.DeleteArray(uint16_t(arrayId));
    });
}

int CORLINK_DelVD(int32_t userId, uint32_t vdId)
{
    return RaidOperation(__func__, userId, vdId, [vdId](RaidModel& raid) {
        return vdId > 0xFFFF ? 17u : raid.DeleteVirtualDisk(uint16_t(vdId));
    });
}

int CORLINK_RepairVD(int32_t userId, uint32_t vdId)
{
    return RaidOperation(__func__, userId, vdId, [vdId](RaidModel& raid) {
        return vdId > 0xFFFF ? 17u : raid.RepairVirtualDisk(uint16_t(vdId));
    });
}

bool CorlinkSim_SetRaidStates(const std::string& id, const std::string& work, const std::vector<uint32_t>& states,
                              uint32_t stepMs)
{
    // Other names are refused before the world is locked, so below, anything but "scan" means
    // "unplug".
    if (work != "scan" && work != "unplug")
        return false;
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device)
        return false;
    RaidModel::Script& script = work == "scan" ? device->raid.scan : device->raid.unplug;
    // An empty list brings back the default script. It can't be stored as it is: the device is
    // freed at the last state, and a script without states would never get there.
    script.states = states.empty() ? RaidModel::Script().states : states;
    script.stepMs = stepMs;
    return true;
}
