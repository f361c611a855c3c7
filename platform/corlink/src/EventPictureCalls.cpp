// Event and picture searches and picture fetches, served from the devices'
// recording catalogues: events as the catalogues make them, pictures taken
// at their begins, and what tests added to both.
#include "corlink/Corlink.h"
#include "corlink/CorlinkSim.h"

#include "SdkState.h"
#include "SearchFields.h"
#include "Searches.h"
#include "TestPicture.h"
#include "World.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

using namespace CorlinkSim;

namespace {

constexpr uint32_t kNoAlarmInput = 0xFFFFFFFFu;
// Room a device keeps for one picture it took; the picture is smaller.
constexpr uint32_t kPictureRoom = 65536;
constexpr int kPictureWidth = 352;
constexpr int kPictureHeight = 288;

int32_t Open(const SearchPtr& search)
{
    int32_t handle = Searches::Instance().Add(search);
    Succeed();
    return handle;
}

// An event as the device lists it: once, with every channel that recorded it.
struct FoundEvent {
    time_t begin = 0;
    time_t end = 0;
    uint32_t alarmInput = kNoAlarmInput;
    uint8_t channels[CORLINK_EVENT_CHANNELS] = {};
};

// The channel indexes an IP alarm input (number 32 and above) records on.
bool LinkedToIpInput(const SimDevice& device, uint32_t number, int index)
{
    if (number < 32 || number - 32 >= device.ipAlarmInputs.size())
        return false;
    const std::vector<uint8_t>& linked = device.ipAlarmInputs[number - 32].linkedChannels;
    return std::find(linked.begin(), linked.end(), uint8_t(index)) != linked.end();
}

// Generated pictures are named by channel, local time and kind, so that a
// fetch finds the event it was taken at again.
std::string PictureName(int32_t channel, time_t time, uint8_t type)
{
    struct tm local {};
    localtime_r(&time, &local);
    char name[64];
    snprintf(name, sizeof(name), "P%02d_%04d%02d%02d%02d%02d%02d_%c", int(channel), local.tm_year + 1900,
             local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
             type == CORLINK_PICTURE_MOTION ? 'M' : 'A');
    return name;
}

uint8_t PictureTypeOf(const RecordEvent& event)
{
    return event.kind == RecordEvent::Motion ? CORLINK_PICTURE_MOTION : CORLINK_PICTURE_ALARM;
}

}  // namespace

int32_t CORLINK_FindFileByEvent(int32_t userId, const CORLINK_SEARCH_EVENT_PARAM* condition)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    time_t from, to;
    if (!condition
        || (condition->majorType != CORLINK_EVENT_MOTION && condition->majorType != CORLINK_EVENT_ALARM_INPUT)
        || !ToSpan(condition->startTime, condition->stopTime, &from, &to))
        return Fail(17) - 1;
    const bool motion = condition->majorType == CORLINK_EVENT_MOTION;
    // Keyed by span and input, so channels that recorded one event share it.
    std::map<std::tuple<time_t, time_t, uint32_t>, FoundEvent> found;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session->device;
        bool selected = false;
        for (int index = 0; index < CORLINK_EVENT_CHANNELS; ++index) {
            const int32_t channel = device.firstChannel + index;
            const RecordCatalogue* catalogue = device.Recordings(channel);
            if (motion && condition->motionChannels[index] != 1)
                continue;
            if (motion && !device.HasVideoChannel(channel))
                return Fail(4) - 1;
            selected = true;
            if (!catalogue)
                continue;
            std::vector<RecordEvent> events;
            catalogue->Events(from, to, &events);
            for (const RecordEvent& event : events) {
                uint32_t input = kNoAlarmInput;
                if (motion) {
                    if (event.kind != RecordEvent::Motion)
                        continue;
                } else {
                    if (event.kind != RecordEvent::AlarmInput)
                        continue;
                    // A device's own input by its number; an IP input on the channels it is linked to.
                    const uint32_t own = uint32_t(event.alarmInput);
                    if (own < CORLINK_EVENT_ALARM_INPUTS && own < 32 && condition->alarmInputs[own] == 1) {
                        input = own;
                    } else {
                        for (uint32_t number = 32; number < CORLINK_EVENT_ALARM_INPUTS; ++number) {
                            if (condition->alarmInputs[number] == 1 && LinkedToIpInput(device, number, index)) {
                                input = number;
                                break;
                            }
                        }
                        if (input == kNoAlarmInput)
                            continue;
                    }
                }
                FoundEvent& entry = found[std::make_tuple(event.begin, event.end, input)];
                entry.begin = event.begin;
                entry.end = event.end;
                entry.alarmInput = input;
                entry.channels[index] = 1;
                if (motion) {
                    const auto links = device.motionRecords.find(uint8_t(index));
                    if (links != device.motionRecords.end()) {
                        for (uint8_t linked : links->second) {
                            if (linked < CORLINK_EVENT_CHANNELS)
                                entry.channels[linked] = 1;
                        }
                    }
                }
            }
        }
        if (motion && !selected)
            return Fail(17) - 1;
    }
    SearchPtr search = std::make_shared<Search>();
    search->kind = SearchKind::Event;
    search->session = session;
    search->entrySize = sizeof(CORLINK_SEARCH_EVENT_RET);
    for (const auto& item : found) {
        const FoundEvent& event = item.second;
        auto* entry = reinterpret_cast<CORLINK_SEARCH_EVENT_RET*>(search->Append());
        entry->majorType = condition->majorType;
        entry->minorType = CORLINK_EVENT_ANY_MINOR;
        ToFields(event.begin, &entry->startTime);
        ToFields(event.end, &entry->stopTime);
        memcpy(entry->channels, event.channels, sizeof(entry->channels));
        entry->alarmInput = event.alarmInput;
        if (search->Count() >= CORLINK_SEARCH_PAGE)
            break;
    }
    return Open(search);
}

int CORLINK_FindNextEvent(int32_t findHandle, CORLINK_SEARCH_EVENT_RET* event)
{
    CountCall(__func__);
    return Searches::Instance().Next(findHandle, SearchKind::Event, __func__, event);
}

int32_t CORLINK_FindPicture(int32_t userId, const CORLINK_FIND_PICTURE_PARAM* condition)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    time_t from, to;
    if (!condition || condition->size != sizeof(CORLINK_FIND_PICTURE_PARAM) || condition->useCardNumber > 1
        || !ToSpan(condition->startTime, condition->stopTime, &from, &to))
        return Fail(17) - 1;
    const uint8_t type = condition->pictureType;
    const std::string card = condition->useCardNumber == 1
        ? std::string(condition->cardNumber, strnlen(condition->cardNumber, sizeof(condition->cardNumber)))
        : std::string();
    struct Found {
        std::string name;
        time_t time;
        uint32_t size;
        uint8_t type;
        std::string card;
    };
    std::vector<Found> pictures;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session->device;
        if (uint32_t error = device.CallError(__func__))
            return Fail(error) - 1;
        const RecordCatalogue* catalogue = device.Recordings(condition->channel);
        if (!catalogue && !device.HasVideoChannel(condition->channel))
            return Fail(4) - 1;
        if (catalogue && card.empty()) {
            std::vector<RecordEvent> events;
            catalogue->Events(from, to, &events);
            for (const RecordEvent& event : events) {
                const uint8_t kind = PictureTypeOf(event);
                if (event.begin < from || (type != CORLINK_PICTURE_ANY && type != kind))
                    continue;
                pictures.push_back({PictureName(condition->channel, event.begin, kind), event.begin, kPictureRoom,
                                    kind, std::string()});
            }
        }
        for (const SimDevice::KeptPicture& kept : device.keptPictures) {
            if (kept.channel != condition->channel || kept.time < from || kept.time > to
                || (type != CORLINK_PICTURE_ANY && type != kept.type)
                || kept.cardNumber.compare(0, card.size(), card) != 0)
                continue;
            pictures.push_back({kept.name, kept.time, kept.size, kept.type, kept.cardNumber});
        }
    }
    std::stable_sort(pictures.begin(), pictures.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
    SearchPtr search = std::make_shared<Search>();
    search->kind = SearchKind::Picture;
    search->session = session;
    search->entrySize = sizeof(CORLINK_FIND_PICTURE);
    for (const Found& picture : pictures) {
        auto* entry = reinterpret_cast<CORLINK_FIND_PICTURE*>(search->Append());
        CopyText(picture.name, entry->fileName, sizeof(entry->fileName));
        ToFields(picture.time, &entry->time);
        entry->fileSize = picture.size;
        CopyText(picture.card, entry->cardNumber, sizeof(entry->cardNumber));
        entry->pictureType = picture.type;
        if (search->Count() >= CORLINK_SEARCH_PAGE)
            break;
    }
    return Open(search);
}

int CORLINK_FindNextPicture(int32_t findHandle, CORLINK_FIND_PICTURE* picture)
{
    CountCall(__func__);
    return Searches::Instance().Next(findHandle, SearchKind::Picture, __func__, picture);
}

int CORLINK_CloseFindPicture(int32_t findHandle)
{
    CountCall(__func__);
    return Searches::Instance().Close(findHandle, SearchKind::Picture);
}

int CORLINK_GetPicture_V30(int32_t userId, const char* fileName, char* buffer, uint32_t size, uint32_t* returned)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    if (returned)
        *returned = 0;
    if (!fileName || !buffer || !returned)
        return Fail(17);
    const std::string name(fileName, strnlen(fileName, 64));
    std::string deviceText, pictureText;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session->device;
        bool known = false;
        for (const SimDevice::KeptPicture& kept : device.keptPictures) {
            if (kept.name == name && kept.fetchRefused)
                return Fail(23);
            known = known || kept.name == name;
        }
        int channel = 0;
        int year, month, day, hour, minute, second;
        char kind = 0;
        if (!known
            && sscanf(name.c_str(), "P%d_%4d%2d%2d%2d%2d%2d_%c", &channel, &year, &month, &day, &hour, &minute,
                      &second, &kind) == 8) {
            CORLINK_TIME fields{uint32_t(year), uint32_t(month), uint32_t(day), uint32_t(hour), uint32_t(minute),
                                uint32_t(second)};
            time_t at;
            const RecordCatalogue* catalogue = device.Recordings(channel);
            if (catalogue && ToTime(fields, &at)) {
                std::vector<RecordEvent> events;
                catalogue->Events(at, at, &events);
                for (const RecordEvent& event : events)
                    known = known || (event.begin == at && PictureName(channel, at, PictureTypeOf(event)) == name);
            }
        }
        if (!known)
            return Fail(33);
        deviceText = device.name + " " + device.serial;
        pictureText = name;
    }
    std::vector<unsigned char> jpeg;
    if (!RenderTestPicture(kPictureWidth, kPictureHeight, 1, deviceText, pictureText, &jpeg))
        return Fail(41);
    if (jpeg.size() > size)
        return Fail(43);
    memcpy(buffer, jpeg.data(), jpeg.size());
    *returned = uint32_t(jpeg.size());
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        ++session->device->picturesGiven;
    }
    Succeed();
    return 1;
}

bool CorlinkSim_AddRecordEvent(const std::string& id, int32_t channel, const CorlinkSim_RecordEvent& event)
{
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    DevicePtr device = World::Instance().FindById(id);
    RecordCatalogue* catalogue = device ? device->Recordings(channel) : nullptr;
    if (!catalogue || event.end < event.begin)
        return false;
    RecordEvent added;
    added.kind = event.kind == CORLINK_SIM_EVENT_MOTION ? RecordEvent::Motion : RecordEvent::AlarmInput;
    added.alarmInput = event.alarmInput;
    added.begin = event.begin;
    added.end = event.end;
    added.row = event.row;
    added.column = event.column;
    added.rows = event.rows;
    added.columns = event.columns;
    catalogue->AddEvent(added);
    return true;
}

bool CorlinkSim_AddPicture(const std::string& id, const CorlinkSim_Picture& picture)
{
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    DevicePtr device = World::Instance().FindById(id);
    if (!device || picture.name.empty() || picture.name.size() > 64)
        return false;
    device->keptPictures.push_back(
        {picture.channel, picture.name, picture.time, picture.size, picture.type, picture.cardNumber,
         picture.fetchRefused});
    return true;
}

int64_t CorlinkSim_PicturesGiven(const std::string& id)
{
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    DevicePtr device = World::Instance().FindById(id);
    return device ? device->picturesGiven : -1;
}
