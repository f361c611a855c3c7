// Direct reads of the simulated recordings for tests and benchmarks.
#include "corlink/CorlinkSim.h"

#include "World.h"

#include <cstring>

using namespace CorlinkSim;

namespace {

// Runs read on the channel's catalogue under the world's lock; false when
// the device or its recordings are unknown.
template <typename Read> bool WithRecordings(const std::string& id, int32_t channel, Read read)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device)
        return false;
    RecordCatalogue* catalogue = device->Recordings(channel);
    if (!catalogue)
        return false;
    read(*catalogue);
    return true;
}

}  // namespace

bool CorlinkSim_RecordFiles(const std::string& id, int32_t channel, time_t from, time_t to,
    std::vector<CorlinkSim_RecordFile>* files)
{
    return WithRecordings(id, channel, [&](const RecordCatalogue& catalogue) {
        files->reserve(files->size() + catalogue.FileCount(from, to));
        catalogue.ForEachFile(from, to, [&](RecordFile&& file) {
            CorlinkSim_RecordFile out;
            out.name = std::move(file.name);
            out.begin = file.begin;
            out.end = file.end;
            out.size = file.size;
            out.type = file.type;
            out.locked = file.locked;
            out.cardNumber = std::move(file.cardNumber);
            files->push_back(std::move(out));
            return true;
        });
    });
}

int64_t CorlinkSim_RecordFileCount(const std::string& id, int32_t channel, time_t from, time_t to)
{
    int64_t count = -1;
    WithRecordings(id, channel, [&](const RecordCatalogue& catalogue) { count = int64_t(catalogue.FileCount(from, to)); });
    return count;
}

bool CorlinkSim_RecordedSpans(const std::string& id, int32_t channel, time_t from, time_t to,
    std::vector<std::pair<time_t, time_t>>* spans)
{
    return WithRecordings(id, channel, [&](const RecordCatalogue& catalogue) {
        std::vector<std::pair<time_t, time_t>> found = catalogue.Spans(from, to);
        spans->insert(spans->end(), found.begin(), found.end());
    });
}

bool CorlinkSim_RecordEvents(const std::string& id, int32_t channel, time_t from, time_t to,
    std::vector<CorlinkSim_RecordEvent>* events)
{
    return WithRecordings(id, channel, [&](const RecordCatalogue& catalogue) {
        std::vector<RecordEvent> found;
        catalogue.Events(from, to, &found);
        for (const RecordEvent& event : found) {
            CorlinkSim_RecordEvent out;
            out.kind = event.kind == RecordEvent::Motion ? CORLINK_SIM_EVENT_MOTION : CORLINK_SIM_EVENT_ALARM_INPUT;
            out.alarmInput = event.alarmInput;
            out.begin = event.begin;
            out.end = event.end;
            out.row = event.row;
            out.column = event.column;
            out.rows = event.rows;
            out.columns = event.columns;
            events->push_back(out);
        }
    });
}

bool CorlinkSim_RecordTags(const std::string& id, int32_t channel, time_t from, time_t to,
    std::vector<CorlinkSim_RecordTag>* tags)
{
    return WithRecordings(id, channel, [&](const RecordCatalogue& catalogue) {
        std::vector<RecordTag> found;
        catalogue.Tags(from, to, &found);
        for (const RecordTag& tag : found) {
            CorlinkSim_RecordTag out;
            out.name = tag.name;
            out.time = tag.time;
            memcpy(out.id, tag.id.data(), sizeof(out.id));
            tags->push_back(out);
        }
    });
}
