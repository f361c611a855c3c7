// Record-file, PC-recorder, smart and tag searches, and tag changes, served
// from the devices' recording catalogues.
#include "corlink/Corlink.h"
#include "corlink/CorlinkSim.h"

#include "Playbacks.h"
#include "SdkState.h"
#include "SearchFields.h"
#include "Searches.h"
#include "World.h"

#include <algorithm>
#include <cstring>

using namespace CorlinkSim;

namespace {

// What a record-file search asks for.
struct FileFilter {
    // Both defaults let every file through until ReadFilter puts a condition's values in.
    uint32_t type = CORLINK_ANY_RECORD_TYPE;
    uint32_t lock = CORLINK_ANY_LOCK_STATE;
    bool byCard = false;
    std::string card;

    // A file must pass the type, lock and card tests together. A lock of 1 keeps the locked files
    // and 0 the unlocked ones.
    bool Matches(const RecordFile& file) const
    {
        if (type != CORLINK_ANY_RECORD_TYPE && file.type != type)
            return false;
        if (lock != CORLINK_ANY_LOCK_STATE && file.locked != (lock == 1))
            return false;
        // The card is matched as a prefix: "12" finds "12" and "1234" but not "312". An empty card
        // with byCard set matches every file.
        return !byCard || file.cardNumber.compare(0, card.size(), card) == 0;
    }
};

// 0 or the error of a condition's filter fields.
uint32_t ReadFilter(uint32_t type, uint32_t lock, uint32_t useCard, const char* card, size_t width, FileFilter* filter)
{
    // The card goes into the filter before the checks, type and lock only after them, so a filter
    // is fit for use only when 0 comes back.
    filter->byCard = useCard == 1;
    filter->card = filter->byCard ? FieldText(card, width) : std::string();
    // Types 8 and 9 are valid only in a search by card: type 9 passes with useCard 1 and gives
    // error 17 with useCard 0.
    uint32_t types = filter->byCard ? 10 : 8;
    if ((type >= types && type != CORLINK_ANY_RECORD_TYPE) || (lock > 1 && lock != CORLINK_ANY_LOCK_STATE)
        || useCard > 1)
        return 17;
    filter->type = type;
    filter->lock = lock;
    return 0;
}

// entrySize must be the size of the record type that the matching next call hands out, since
// Append reserves and Take copies that many bytes per entry.
SearchPtr NewSearch(SearchKind kind, const SessionPtr& session, uint32_t entrySize)
{
    auto search = std::make_shared<Search>();
    search->kind = kind;
    search->session = session;
    search->entrySize = entrySize;
    return search;
}

// Entry must be the type whose size went into NewSearch. The callers hold the World mutex during
// the walk, because the catalogue belongs to the device. A null catalogue leaves the search empty,
// which the first next call reports as nothing found.
template <typename Entry>
void AddFiles(Search& search, const RecordCatalogue* catalogue, time_t from, time_t to, const FileFilter& filter)
{
    if (!catalogue)
        return;
    catalogue->ForEachFile(from, to, [&](const RecordFile& file) {
        // Returning true goes on to the next file, so files that don't match use up none of the
        // page.
        if (!filter.Matches(file))
            return true;
        // The slot comes zeroed from Append. CopyText relies on that, as it writes no NUL and
        // leaves the rest of the field as it was.
        Entry* entry = reinterpret_cast<Entry*>(search.Append());
        CopyText(file.name, entry->fileName, sizeof(entry->fileName));
        ToFields(file.begin, &entry->startTime);
        ToFields(file.end, &entry->stopTime);
        entry->fileSize = file.size;
        CopyText(file.cardNumber, entry->cardNumber, sizeof(entry->cardNumber));
        entry->locked = file.locked ? 1 : 0;
        entry->fileType = file.type;
        // Ends the walk once the page is full; further matches are left out of this search.
        return search.Count() < CORLINK_SEARCH_PAGE;
    });
}

// Call this with the search complete and the World mutex released. From here on other threads can
// reach the search by its handle. Handle 0 is valid, so callers tell failure by -1 alone.
int32_t Open(const SearchPtr& search)
{
    int32_t handle = Searches::Instance().Add(search);
    Succeed();
    return handle;
}

}  // namespace

// The matches are all gathered in this call, so recordings that change later don't alter what the
// handle delivers. Fail answers 0, hence the "- 1" on each failing return.
int32_t CORLINK_FindFile_V30(int32_t userId, const CORLINK_FILECOND* condition)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    FileFilter filter;
    time_t from, to;
    // The null test has to come first, as the later ones read through condition. ReadFilter gives
    // nonzero for a bad filter, while ToSpan gives false for a bad span.
    if (!condition
        || ReadFilter(condition->fileType, condition->lockState, condition->useCardNumber, condition->cardNumber,
               sizeof(condition->cardNumber), &filter)
        || !ToSpan(condition->startTime, condition->stopTime, &from, &to))
        return Fail(17) - 1;
    SearchPtr search = NewSearch(SearchKind::File, session, sizeof(CORLINK_FINDDATA_V30));
    {
        // Held from the catalogue lookup to the end of the copying, so that the pointer and the
        // files behind it stay valid. It is released before Open takes the lock of Searches.
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session->device;
        if (uint32_t error = device.CallError(__func__))
            return Fail(error) - 1;
        const RecordCatalogue* catalogue = device.Recordings(condition->channel);
        // A video channel without a catalogue is no error and gives an empty search. Error 4 is
        // for a channel that has neither.
        if (!catalogue && !device.HasVideoChannel(condition->channel))
            return Fail(4) - 1;
        AddFiles<CORLINK_FINDDATA_V30>(*search, catalogue, from, to, filter);
    }
    return Open(search);
}

int CORLINK_FindNextFile_V30(int32_t findHandle, CORLINK_FINDDATA_V30* data)
{
    CountCall(__func__);
    return Searches::Instance().Next(findHandle, SearchKind::File, __func__, data);
}

// Takes handles of File and Event searches alike. A handle of another kind fails with 12 and stays
// open.
int CORLINK_FindClose_V30(int32_t findHandle)
{
    CountCall(__func__);
    return Searches::Instance().Close(findHandle, SearchKind::File, SearchKind::Event);
}

int32_t CORLINK_FindFile_LOCREC(int32_t userId, const CORLINK_FIND_FILE_LOCREC* condition)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    FileFilter filter;
    time_t from, to;
    // The size field is compared before the other fields are read, so a record of another layout
    // is refused with 17.
    if (!condition || condition->size != sizeof(CORLINK_FIND_FILE_LOCREC)
        || ReadFilter(condition->fileType, condition->lockState, condition->useCardNumber, condition->cardNumber,
               sizeof(condition->cardNumber), &filter)
        || !ToSpan(condition->startTime, condition->stopTime, &from, &to))
        return Fail(17) - 1;
    SearchPtr search = NewSearch(SearchKind::LocRec, session, sizeof(CORLINK_FINDDATA_LOCREC));
    {
        // The lock spans both the lookup of the held copy and the copying of its files, since the
        // catalogue is used in place.
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        // A recorder that keeps nothing of that device finds nothing.
        const RecordCatalogue* catalogue = session->device->HeldCopy(
            FieldText(condition->deviceAddress, sizeof(condition->deviceAddress)), condition->port,
            FieldText(condition->serialNumber, sizeof(condition->serialNumber)), condition->channel);
        AddFiles<CORLINK_FINDDATA_LOCREC>(*search, catalogue, from, to, filter);
    }
    return Open(search);
}

int CORLINK_FindNextFile_LOCREC(int32_t findHandle, CORLINK_FINDDATA_LOCREC* data)
{
    CountCall(__func__);
    return Searches::Instance().Next(findHandle, SearchKind::LocRec, __func__, data);
}

int CORLINK_FindClose_LOCREC(int32_t findHandle)
{
    CountCall(__func__);
    return Searches::Instance().Close(findHandle, SearchKind::LocRec);
}

// Finds the motion events in the span that touch a marked cell of the condition's area.
// Sensitivity has to be 1 to 3, otherwise the call fails with 17.
int32_t CORLINK_SmartSearch(int32_t userId, const CORLINK_SMART_SEARCH_PARAM* condition)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    time_t from, to;
    if (!condition || condition->sensitivity < 1 || condition->sensitivity > 3
        || !ToSpan(condition->startTime, condition->stopTime, &from, &to))
        return Fail(17) - 1;
    SearchPtr search = NewSearch(SearchKind::Smart, session, sizeof(CORLINK_SMART_SEARCH_RET));
    // Events are copied out under the World lock, so the cell tests below run without holding up
    // other calls.
    std::vector<RecordEvent> events;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session->device;
        const RecordCatalogue* catalogue = device.Recordings(condition->channel);
        if (!catalogue && !device.HasVideoChannel(condition->channel))
            return Fail(4) - 1;
        if (catalogue)
            catalogue->Events(from, to, &events);
    }
    for (const RecordEvent& event : events) {
        if (event.kind != RecordEvent::Motion)
            continue;
        bool inside = false;
        // An event covers a block of cells, and one marked cell within it is enough. With row 2
        // and rows 3, rows 2, 3 and 4 are looked at; the first marked cell ends both loops.
        for (int row = event.row; row < event.row + event.rows && !inside; ++row) {
            for (int column = event.column; column < event.column + event.columns && !inside; ++column)
                inside = condition->motionArea[row][column] != 0;
        }
        if (!inside)
            continue;
        auto* hit = reinterpret_cast<CORLINK_SMART_SEARCH_RET*>(search->Append());
        ToFields(event.begin, &hit->startTime);
        ToFields(event.end, &hit->stopTime);
        // Tested after the append, so the search holds at most CORLINK_SEARCH_PAGE hits.
        if (search->Count() >= CORLINK_SEARCH_PAGE)
            break;
    }
    return Open(search);
}

int CORLINK_SearchNextInfo(int32_t findHandle, CORLINK_SMART_SEARCH_RET* hit)
{
    CountCall(__func__);
    return Searches::Instance().Next(findHandle, SearchKind::Smart, __func__, hit);
}

int CORLINK_StopSearch(int32_t findHandle)
{
    CountCall(__func__);
    return Searches::Instance().Close(findHandle, SearchKind::Smart);
}

// Works like the smart search: tags are copied under the World lock, then filtered and turned into
// entries without it.
int32_t CORLINK_FindRecordLabel(int32_t userId, const CORLINK_FIND_LABEL* condition)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    time_t from, to;
    if (!condition || condition->size != sizeof(CORLINK_FIND_LABEL)
        || !ToSpan(condition->startTime, condition->stopTime, &from, &to))
        return Fail(17) - 1;
    std::string filter = FieldText(condition->labelName, sizeof(condition->labelName));
    SearchPtr search = NewSearch(SearchKind::Label, session, sizeof(CORLINK_FINDLABEL_DATA));
    std::vector<RecordTag> tags;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session->device;
        const RecordCatalogue* catalogue = device.Recordings(condition->channel);
        if (!catalogue && !device.HasVideoChannel(condition->channel))
            return Fail(4) - 1;
        if (catalogue)
            catalogue->Tags(from, to, &tags);
    }
    for (const RecordTag& tag : tags) {
        // The name is a case-sensitive part of the tag's name: "gate" finds "north gate" but not
        // "Gate 2". An empty name takes every tag in the span.
        if (!filter.empty() && tag.name.find(filter) == std::string::npos)
            continue;
        auto* entry = reinterpret_cast<CORLINK_FINDLABEL_DATA*>(search->Append());
        CopyText(tag.name, entry->labelName, sizeof(entry->labelName));
        ToFields(tag.time, &entry->time);
        // The ID is raw bytes, not text, so it is copied at full width with any zero bytes in it.
        // The rename and delete calls find the tag by these same bytes.
        memcpy(entry->labelId.id, tag.id.data(), sizeof(entry->labelId.id));
        if (search->Count() >= CORLINK_SEARCH_PAGE)
            break;
    }
    return Open(search);
}

int CORLINK_FindNextLabel(int32_t findHandle, CORLINK_FINDLABEL_DATA* label)
{
    CountCall(__func__);
    return Searches::Instance().Next(findHandle, SearchKind::Label, __func__, label);
}

int CORLINK_StopFindLabel(int32_t findHandle)
{
    CountCall(__func__);
    return Searches::Instance().Close(findHandle, SearchKind::Label);
}

namespace {

// Runs change on each catalogue of the device until one takes it.
template <typename Change> bool ChangeTag(SimDevice& device, Change change)
{
    // The device's own recordings come before the copies it holds for others, and the first
    // catalogue that takes the change ends the search. An ID present in two catalogues is
    // therefore changed in one only. The caller must hold the World mutex.
    for (auto& entry : device.recordings) {
        if (change(entry.second))
            return true;
    }
    for (HeldRecordings& copy : device.held) {
        if (change(copy.catalogue))
            return true;
    }
    return false;
}

std::array<uint8_t, 64> IdOf(const CORLINK_LABEL_IDENTIFY& identify)
{
    std::array<uint8_t, 64> id;
    memcpy(id.data(), identify.id, id.size());
    return id;
}

}  // namespace

int CORLINK_ModifyRecordLabel(int32_t userId, const CORLINK_MODIFY_LABEL* label)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    // Asked before the arguments are looked at, so an error from here wins over the 17 for a null
    // label.
    if (const uint32_t error = Playbacks::Instance().TakeLabelFailure(session->device->id))
        return Fail(error);
    if (!label)
        return Fail(17);
    std::array<uint8_t, 64> id = IdOf(label->labelId);
    std::string name = FieldText(label->labelName, sizeof(label->labelName));
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    // False means that no catalogue knew the ID; the call then fails before anything is marked as
    // kept.
    if (!ChangeTag(*session->device, [&](RecordCatalogue& catalogue) { return catalogue.RenameTag(id, name); }))
        return Fail(17);
    // Marked before KeepState runs and under the same lock, so that the call sees the tags as
    // changed.
    session->device->kept.tags = true;
    World::Instance().KeepState();
    Succeed();
    return 1;
}

int CORLINK_DelRecordLabel(int32_t userId, const CORLINK_DEL_LABEL_PARAM* labels)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    if (const uint32_t error = Playbacks::Instance().TakeLabelFailure(session->device->id))
        return Fail(error);
    // One call deletes 1 to 25 tags; a count of 0 or 26 fails with 17 before any tag is touched.
    if (!labels || labels->size != sizeof(CORLINK_DEL_LABEL_PARAM) || labels->mode != 1 || labels->count < 1
        || labels->count > 25)
        return Fail(17);
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    bool all = true;
    for (uint16_t i = 0; i < labels->count; ++i) {
        std::array<uint8_t, 64> id = IdOf(labels->labelId[i]);
        // ChangeTag stands left of the && so that it runs for every ID, even after a miss. With
        // three IDs of which the second is unknown, the first and third are deleted and the call
        // still answers 17.
        all = ChangeTag(*session->device, [&](RecordCatalogue& catalogue) { return catalogue.DeleteTag(id); }) && all;
    }
    // What was deleted stays deleted, whether all were there or not.
    session->device->kept.tags = true;
    World::Instance().KeepState();
    if (!all)
        return Fail(17);
    Succeed();
    return 1;
}

// The World lock is dropped before Searches takes its own, so the two are not nested here. False
// means no device has that ID.
bool CorlinkSim_SetSearchBusy(const std::string& id, uint32_t answers)
{
    DevicePtr device;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        device = World::Instance().FindById(id);
    }
    if (!device)
        return false;
    Searches::Instance().SetBusy(device, answers);
    return true;
}

// An empty hook removes the one set before.
bool CorlinkSim_SetSearchHook(const std::string& id, CorlinkSim_SearchHook hook)
{
    DevicePtr device;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        device = World::Instance().FindById(id);
    }
    if (!device)
        return false;
    Searches::Instance().SetHook(device, std::move(hook));
    return true;
}

int CorlinkSim_OpenSearchCount()
{
    return int(Searches::Instance().OpenCount());
}

// On an unknown handle or a null hold it returns false and writes nothing.
bool CorlinkSim_GetSearchHold(int32_t handle, CorlinkSim_SearchHold* hold)
{
    const SearchPtr search = Searches::Instance().Find(handle);
    if (!search || !hold)
        return false;
    *hold = search->Hold();
    return true;
}

int CorlinkSim_SearchThreadCount()
{
    return Search::FillerCount();
}
