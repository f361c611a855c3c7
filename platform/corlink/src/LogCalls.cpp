// The search of a device's own log, served from the entries of its world
// file and those tests added, newest first.
#include "corlink/Corlink.h"
#include "corlink/CorlinkSim.h"

#include "SdkState.h"
#include "SearchFields.h"
#include "Searches.h"
#include "World.h"

#include <algorithm>
#include <cstring>

using namespace CorlinkSim;

namespace {

// What one open asks of the log.
struct LogFilter {
    bool byType = false;
    bool byTime = false;
    uint32_t major = 0;
    uint32_t minor = 0;
    time_t from = 0;
    time_t to = 0;
    bool smart = false;

    bool Matches(const SimDevice::LogEntry& entry) const
    {
        const bool isSmart = entry.majorType == CORLINK_LOG_SMART_MAJOR && entry.minorType == CORLINK_LOG_SMART_MINOR;
        if (isSmart != smart)
            return false;
        if (byType && ((major != 0 && entry.majorType != major) || (minor != 0 && entry.minorType != minor)))
            return false;
        return !byTime || (entry.time >= from && entry.time <= to);
    }
};

constexpr size_t kLogBatch = 512;

void WriteRecord(const SimDevice::LogEntry& entry, CORLINK_LOG_V30* record)
{
    ToFields(entry.time, &record->time);
    record->majorType = entry.majorType;
    record->minorType = entry.minorType;
    record->channel = entry.channel;
    const SimDevice::LogTexts& texts = *entry.texts;
    CopyText(texts.localOperator, record->localOperator, sizeof(record->localOperator));
    CopyText(texts.remoteOperator, record->remoteOperator, sizeof(record->remoteOperator));
    CopyText(texts.remoteHost, record->remoteHost, sizeof(record->remoteHost) - 1);
    CopyText(texts.description, record->description, sizeof(record->description));
}

// The device's side of a log search: the first held entries that match,
// newest first, entries of one time in the log's order.
void FillLog(Search& search, const SimDevice& device, size_t held, const LogFilter& filter)
{
    World& world = World::Instance();
    // The world's lock is let go between batches: the client's other calls
    // do not wait for a long log.
    std::vector<std::pair<time_t, size_t>> found;
    for (size_t first = 0; first < held; first += 8 * kLogBatch) {
        if (search.Closed())
            return;
        std::lock_guard<std::mutex> lock(world.Mutex());
        for (size_t i = first; i < std::min(held, first + 8 * kLogBatch) && i < device.logEntries.size(); ++i) {
            if (filter.Matches(device.logEntries[i]))
                found.emplace_back(device.logEntries[i].time, i);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<CORLINK_LOG_V30> batch;
    for (size_t first = 0; first < found.size(); first += kLogBatch) {
        const size_t end = std::min(found.size(), first + kLogBatch);
        batch.assign(end - first, CORLINK_LOG_V30 {});
        {
            std::lock_guard<std::mutex> lock(world.Mutex());
            for (size_t i = first; i < end; ++i)
                WriteRecord(device.logEntries[found[i].second], &batch[i - first]);
        }
        if (!search.Publish(reinterpret_cast<const uint8_t*>(batch.data()), batch.size()))
            return;
    }
}

}  // namespace

int32_t CORLINK_FindDVRLog_V30(int32_t userId, int32_t mode, uint32_t majorType, uint32_t minorType,
                               const CORLINK_TIME* startTime, const CORLINK_TIME* stopTime, int32_t onlySmart)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    LogFilter filter;
    filter.byType = mode == 1 || mode == 3;
    filter.byTime = mode == 2 || mode == 3;
    filter.major = majorType;
    filter.minor = minorType;
    filter.smart = onlySmart == 1;
    if (mode < 0 || mode > 3 || onlySmart < 0 || onlySmart > 1)
        return Fail(17) - 1;
    if (filter.byTime
        && (!startTime || !stopTime || !ToTime(*startTime, &filter.from) || !ToTime(*stopTime, &filter.to)
            || filter.from > filter.to))
        return Fail(17) - 1;
    auto search = std::make_shared<Search>();
    search->kind = SearchKind::Log;
    search->session = session;
    search->entrySize = sizeof(CORLINK_LOG_V30);
    DevicePtr device = session->device;
    size_t held = 0;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        if (uint32_t error = device->CallError(__func__))
            return Fail(error) - 1;
        // What the log holds now; entries only ever join at its end.
        held = device->logEntries.size();
    }
    // The device works through its log while the client reads, in batches,
    // so that neither the caller nor the world waits for a long log.
    search->StartFill([device, held, filter](Search& found) { FillLog(found, *device, held, filter); });
    const int32_t handle = Searches::Instance().Add(search);
    Succeed();
    return handle;
}

int CORLINK_FindNextLog_V30(int32_t logHandle, CORLINK_LOG_V30* entry)
{
    CountCall(__func__);
    return Searches::Instance().Next(logHandle, SearchKind::Log, __func__, entry);
}

int CORLINK_FindLogClose_V30(int32_t logHandle)
{
    CountCall(__func__);
    return Searches::Instance().Close(logHandle, SearchKind::Log);
}

bool CorlinkSim_AddLogEntry(const std::string& id, const CorlinkSim_LogEntry& entry)
{
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    DevicePtr device = World::Instance().FindById(id);
    if (!device || entry.description.size() > CORLINK_LOG_DESCRIPTION)
        return false;
    device->logEntries.push_back(SimDevice::MakeLogEntry(entry));
    return true;
}
