/*
 * Computes one channel's recordings, events and tags from a schedule instead of storing them. Time
 * is cut into numbered slots of equal length, counted from the schedule's anchor. A query turns
 * its time range into slot numbers with SlotRange, skips the gaps with Recorded and derives the
 * rest from the slot number, so a file or tag can be found again from its name or id. Only changes
 * are stored: added events, tag edits, deleted tag ids and the count of inserted tags. For a live
 * schedule the last slot and its end follow Now().
 */
#include "RecordCatalogue.h"

#include "SdkState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace CorlinkSim {

namespace {

// Rounds toward minus infinity, where plain division rounds toward zero. Slots before the anchor
// have negative numbers and need this: -1 / 600 gives slot -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b)
{
    return -FloorDiv(-a, b);
}

// The remainder is never negative, so it can index a list for slots before the anchor too: Mod(-1,
// 4) is 3. b must not be 0.
uint64_t Mod(int64_t a, uint64_t b)
{
    int64_t r = a % int64_t(b);
    return uint64_t(r < 0 ? r + int64_t(b) : r);
}

// Pads with zeros and cuts at 64 bytes. A text of 64 bytes or more leaves no terminating zero, so
// readers must bound the length.
std::array<uint8_t, 64> MakeId(const std::string& text)
{
    std::array<uint8_t, 64> id {};
    memcpy(id.data(), text.data(), std::min(text.size(), id.size()));
    return id;
}

bool HasMotion(uint8_t type)
{
    return type == 1 || type == 3 || type == 4;
}

bool HasAlarm(uint8_t type)
{
    return type == 2 || type == 3 || type == 4;
}

}  // namespace

RecordCatalogue::RecordCatalogue(const RecordSchedule& schedule, int32_t channel, uint32_t alarmInputs)
    : m_schedule(schedule)
    , m_channel(channel)
    , m_alarmInputs(alarmInputs)
{
    // The length is a divisor and the number of types a modulus, so neither may be 0.
    if (m_schedule.length == 0)
        m_schedule.length = 1;
    if (m_schedule.types.empty())
        m_schedule.types.push_back(0);
    SetCamera("Camera " + std::to_string(channel), std::string(), channel);
    int64_t length = m_schedule.length;
    // Only whole slots within first and last are kept. With anchor 0, length 600, first 1000 and
    // last 3000 these are slots 2 to 4, from 1200 to 3000.
    m_firstSlot = CeilDiv(int64_t(m_schedule.first) - m_schedule.anchor, length);
    m_lastSlot = FloorDiv(int64_t(m_schedule.last) - m_schedule.anchor, length) - 1;
}

void RecordCatalogue::SetCamera(const std::string& name, const std::string& serial, int32_t channel)
{
    m_camera = SimStream::Encoder::Source();
    m_camera.cameraName = name;
    m_camera.info.channel = channel;
    m_camera.info.device = serial;
    // A recorded frame's text is the same in every frame of the channel.
    std::vector<uint8_t> frame;
    // The frame is encoded only to learn its size, from which FileOf works out file sizes. A
    // changed camera name can change it, so it is measured again here.
    SimStream::Encoder::Frame(m_camera, 0, &frame);
    m_frameBytes = frame.size();
}

// A live schedule ignores its last time. The second subtracted keeps out a slot that is only just
// beginning: with anchor 0 and length 600, the last slot is 1 at 1200 and 2 at 1201.
int64_t RecordCatalogue::LastSlot() const
{
    if (!m_schedule.live)
        return m_lastSlot;
    // The slot that holds the present's last second.
    return FloorDiv(int64_t(Now()) - 1 - m_schedule.anchor, int64_t(m_schedule.length));
}

time_t RecordCatalogue::SlotEnd(int64_t slot) const
{
    const time_t end = SlotBegin(slot) + time_t(m_schedule.length);
    return m_schedule.live ? std::min(end, Now()) : end;
}

// Both ends are inclusive, so slots that merely touch the range count. With anchor 0 and length
// 600, the range 1200 to 1800 gives slots 1 to 3. The outputs may be unset when it returns false,
// and gaps are still among the slots.
bool RecordCatalogue::SlotRange(time_t from, time_t to, int64_t* firstSlot, int64_t* lastSlot) const
{
    const int64_t lastKept = LastSlot();
    if (lastKept < m_firstSlot || to < from)
        return false;
    int64_t length = m_schedule.length;
    // A slot touches the range when it begins at or before to and ends at or after from.
    *firstSlot = std::max(m_firstSlot, CeilDiv(int64_t(from) - m_schedule.anchor - length, length));
    *lastSlot = std::min(lastKept, FloorDiv(int64_t(to) - m_schedule.anchor, length));
    return *firstSlot <= *lastSlot;
}

// The last slot of each group of gapEvery is a gap: with 4, slots 3, 7 and -1. A value of 1 leaves
// nothing recorded, 0 leaves no gaps.
bool RecordCatalogue::Recorded(int64_t slot) const
{
    uint32_t every = m_schedule.gapEvery;
    return every == 0 || Mod(slot, every) != every - 1;
}

RecordFile RecordCatalogue::FileOf(int64_t slot) const
{
    RecordFile file;
    char name[32];
    snprintf(name, sizeof(name), "ch%02d_%010lld", int(m_channel), static_cast<long long>(slot));
    file.name = name;
    file.begin = SlotBegin(slot);
    file.end = SlotEnd(slot);
    // The size grows with the seconds covered, so a live slot's file gets larger from one call to
    // the next. The sum is made in 64 bits and capped, since file.size holds 32.
    const uint64_t size
        = SimStream::kHeaderSize + uint64_t(file.end - file.begin) * SimStream::kFrameRate * m_frameBytes;
    file.size = uint32_t(std::min<uint64_t>(size, UINT32_MAX));
    file.type = m_schedule.types[Mod(slot, m_schedule.types.size())];
    file.locked = m_schedule.lockEvery != 0 && Mod(slot, m_schedule.lockEvery) == 0;
    if (m_schedule.cards) {
        char card[32];
        snprintf(card, sizeof(card), "6200%08llu", static_cast<unsigned long long>(Mod(slot, 100000000)));
        file.cardNumber = card;
    }
    return file;
}

void RecordCatalogue::Files(time_t from, time_t to, std::vector<RecordFile>* files, size_t limit) const
{
    // Without this test a limit of 0 would wrap around at the decrement below and let everything
    // through.
    if (limit == 0)
        return;
    ForEachFile(from, to, [&](RecordFile&& file) {
        files->push_back(std::move(file));
        return --limit > 0;
    });
}

// Counts without walking the slots: all slots in the range less the gaps among them. With gapEvery
// 4, slots 2 to 8 are 7, the gaps up to 8 are 2 and those up to 1 are 0, which leaves 5.
size_t RecordCatalogue::FileCount(time_t from, time_t to) const
{
    int64_t first, last;
    if (!SlotRange(from, to, &first, &last))
        return 0;
    size_t count = size_t(last - first + 1);
    uint32_t every = m_schedule.gapEvery;
    if (every == 0)
        return count;
    // Gaps are the slots with n % every == every - 1.
    auto gapsUpTo = [&](int64_t n) { return FloorDiv(n + 1, every); };  // gaps in slots (-inf, n]
    return count - size_t(gapsUpTo(last) - gapsUpTo(first - 1));
}

// Adjoining files merge into one span, so a new span starts only after a gap. Spans are clipped to
// the range.
std::vector<std::pair<time_t, time_t>> RecordCatalogue::Spans(time_t from, time_t to) const
{
    std::vector<std::pair<time_t, time_t>> spans;
    int64_t first, last;
    if (to <= from || !SlotRange(from, to, &first, &last))
        return spans;
    for (int64_t slot = first; slot <= last; ++slot) {
        if (!Recorded(slot))
            continue;
        time_t begin = std::max(SlotBegin(slot), from);
        time_t end = std::min(SlotEnd(slot), to);
        // SlotRange also gives slots that only touch the range; clipped, they are empty.
        if (begin >= end)
            continue;
        if (!spans.empty() && spans.back().second == begin)
            spans.back().second = end;
        else
            spans.emplace_back(begin, end);
    }
    return spans;
}

bool RecordCatalogue::FindFile(const std::string& name, RecordFile* file) const
{
    int channel = 0;
    long long slot = 0;
    int consumed = 0;
    // The count from %n must equal the name's length, which refuses trailing characters. It is
    // read only after both numbers have matched.
    if (sscanf(name.c_str(), "ch%d_%lld%n", &channel, &slot, &consumed) != 2 || size_t(consumed) != name.size()
        || channel != m_channel || slot < m_firstSlot || slot > LastSlot() || !Recorded(slot))
        return false;
    RecordFile found = FileOf(slot);
    // Comparing with the name FileOf makes refuses other spellings of the same numbers, such as
    // one without the leading zeros.
    if (found.name != name)
        return false;
    *file = found;
    return true;
}

void RecordCatalogue::Events(time_t from, time_t to, std::vector<RecordEvent>* events) const
{
    // Entries the caller already had in the list stay in place; only those from here on are
    // sorted.
    const size_t start = events->size();
    GeneratedEvents(from, to, events);
    bool added = false;
    for (const RecordEvent& event : m_addedEvents) {
        if (event.end >= from && event.begin <= to) {
            events->push_back(event);
            added = true;
        }
    }
    // Generated events already come in order of time, so sorting is needed only when added ones
    // follow them. At equal times the generated ones stay first.
    if (added)
        std::stable_sort(events->begin() + std::ptrdiff_t(start), events->end(),
                         [](const RecordEvent& a, const RecordEvent& b) { return a.begin < b.begin; });
}

void RecordCatalogue::GeneratedEvents(time_t from, time_t to, std::vector<RecordEvent>* events) const
{
    int64_t first, last;
    if (!SlotRange(from, to, &first, &last))
        return;
    uint32_t length = m_schedule.length;
    for (int64_t slot = first; slot <= last; ++slot) {
        if (!Recorded(slot))
            continue;
        uint8_t type = m_schedule.types[Mod(slot, m_schedule.types.size())];
        if (!HasMotion(type) && !HasAlarm(type))
            continue;
        RecordEvent event;
        // An event starts a sixth into the slot and lasts a sixtieth of it, at least one second:
        // with a length of 600, from second 100 to second 110.
        event.begin = SlotBegin(slot) + length / 6;
        event.end = event.begin + std::max<uint32_t>(1, length / 60);
        // A live file holds what it recorded so far.
        if (event.end < from || event.begin > to || event.end > SlotEnd(slot))
            continue;
        // Types 3 and 4 give two events at the same time. The alarm goes first, before the motion
        // fields are filled in the shared event.
        if (HasAlarm(type)) {
            event.kind = RecordEvent::AlarmInput;
            event.alarmInput = int32_t(m_alarmInputs ? Mod(slot, m_alarmInputs) : 0);
            events->push_back(event);
        }
        if (HasMotion(type)) {
            event.kind = RecordEvent::Motion;
            event.alarmInput = -1;
            // The moduli keep the area of 3 rows by 5 columns inside the grid: the row is at most
            // kMotionGridRows - 4. The multipliers move it from slot to slot.
            event.row = uint8_t(Mod(slot * 7, kMotionGridRows - 3));
            event.column = uint8_t(Mod(slot * 11, kMotionGridColumns - 5));
            event.rows = 3;
            event.columns = 5;
            events->push_back(event);
        }
    }
}

// The id depends only on channel and slot, so it is the same at every call. Edits and deletions
// are keyed by it.
RecordTag RecordCatalogue::TagOf(int64_t slot) const
{
    RecordTag tag;
    tag.time = SlotBegin(slot) + m_schedule.length / 2;
    tag.name = "Tag " + std::to_string(slot);
    tag.id = MakeId("ZVT-" + std::to_string(m_channel) + "-" + std::to_string(slot));
    return tag;
}

void RecordCatalogue::Tags(time_t from, time_t to, std::vector<RecordTag>* tags) const
{
    size_t start = tags->size();
    int64_t first, last;
    if (m_schedule.tagEvery != 0 && SlotRange(from, to, &first, &last)) {
        // The first slot with n % tagEvery == 0 at or after first.
        int64_t every = m_schedule.tagEvery;
        // Steps to the first multiple of tagEvery: from first 5 with 4, Mod(-5, 4) is 3, which
        // gives slot 8.
        for (int64_t slot = first + int64_t(Mod(-first, uint64_t(every))); slot <= last; slot += every) {
            if (!Recorded(slot))
                continue;
            RecordTag tag = TagOf(slot);
            // In a live slot the tag appears only once recording has passed the slot's middle.
            if (tag.time < from || tag.time > to || tag.time >= SlotEnd(slot) || m_tagsDeleted.count(tag.id))
                continue;
            auto edit = m_tagEdits.find(tag.id);
            tags->push_back(edit == m_tagEdits.end() ? tag : edit->second.tag);
        }
    }
    // Renamed tags were already given in the loop above, in place of their generated form; only
    // inserted ones are left to add.
    for (const auto& edit : m_tagEdits) {
        if (edit.second.inserted && edit.second.tag.time >= from && edit.second.tag.time <= to)
            tags->push_back(edit.second.tag);
    }
    std::stable_sort(tags->begin() + long(start), tags->end(),
        [](const RecordTag& a, const RecordTag& b) { return a.time < b.time; });
}

RecordTag RecordCatalogue::InsertTag(time_t time, const std::string& name)
{
    TagEdit edit;
    edit.inserted = true;
    edit.tag.time = time;
    edit.tag.name = name.substr(0, 40);
    // The prefix differs from that of generated ids, so GeneratedTag never takes an inserted tag
    // for its own. The running count keeps ids apart for tags inserted at the same time.
    edit.tag.id = MakeId("ZVI-" + std::to_string(m_channel) + "-" + std::to_string(++m_insertedTags) + "-"
        + std::to_string(static_cast<long long>(time)));
    m_tagEdits[edit.tag.id] = edit;
    return edit.tag;
}

bool RecordCatalogue::GeneratedTag(const std::array<uint8_t, 64>& id, RecordTag* tag) const
{
    // A generated tag's id names its channel and slot.
    std::string text(reinterpret_cast<const char*>(id.data()), strnlen(reinterpret_cast<const char*>(id.data()), id.size()));
    int channel = 0;
    long long slot = 0;
    int consumed = 0;
    // tagEvery is tested first because Mod below would divide by it.
    if (m_schedule.tagEvery == 0 || sscanf(text.c_str(), "ZVT-%d-%lld%n", &channel, &slot, &consumed) != 2
        || size_t(consumed) != text.size() || channel != m_channel || slot < m_firstSlot
        || slot > LastSlot() || !Recorded(slot) || Mod(slot, m_schedule.tagEvery) != 0)
        return false;
    *tag = TagOf(slot);
    // The whole id must match, so other spellings of the numbers and stray bytes after the text
    // fail. The tag is already written by then, so callers must go by the result.
    return tag->id == id;
}

// Edits are looked up first, which covers inserted tags and those renamed before. Otherwise a
// generated tag that isn't deleted gets its first edit. Names are cut to 40 bytes.
bool RecordCatalogue::RenameTag(const std::array<uint8_t, 64>& id, const std::string& name)
{
    auto edit = m_tagEdits.find(id);
    if (edit != m_tagEdits.end()) {
        edit->second.tag.name = name.substr(0, 40);
        return true;
    }
    TagEdit renamed;
    if (m_tagsDeleted.count(id) || !GeneratedTag(id, &renamed.tag))
        return false;
    renamed.tag.name = name.substr(0, 40);
    m_tagEdits[id] = renamed;
    return true;
}

bool RecordCatalogue::DeleteTag(const std::array<uint8_t, 64>& id)
{
    auto edit = m_tagEdits.find(id);
    if (edit != m_tagEdits.end()) {
        // The flag is read before the erase, which invalidates the iterator.
        bool inserted = edit->second.inserted;
        m_tagEdits.erase(edit);
        // A renamed tag must also be marked deleted, or Tags would show it again under its
        // generated name. An inserted tag is gone with its edit.
        if (!inserted)
            m_tagsDeleted.insert(id);
        return true;
    }
    RecordTag tag;
    if (m_tagsDeleted.count(id) || !GeneratedTag(id, &tag))
        return false;
    m_tagsDeleted.insert(id);
    return true;
}

RecordCatalogue::TagChanges RecordCatalogue::Changes() const
{
    TagChanges changes;
    for (const auto& edit : m_tagEdits) {
        if (edit.second.inserted)
            changes.inserted.push_back(edit.second.tag);
        else
            changes.renamed.emplace_back(edit.first, edit.second.tag.name);
    }
    changes.deleted.assign(m_tagsDeleted.begin(), m_tagsDeleted.end());
    changes.insertedCount = m_insertedTags;
    return changes;
}

// Merges into the present state without clearing it. Renames and deletions whose ids match no tag
// here are passed over.
void RecordCatalogue::Restore(const TagChanges& changes)
{
    for (const RecordTag& tag : changes.inserted) {
        TagEdit edit;
        edit.inserted = true;
        edit.tag = tag;
        edit.tag.name = tag.name.substr(0, 40);
        m_tagEdits[tag.id] = edit;
    }
    for (const auto& rename : changes.renamed)
        RenameTag(rename.first, rename.second);
    for (const auto& id : changes.deleted)
        DeleteTag(id);
    // The count never goes back, so InsertTag doesn't reuse numbers already given out.
    m_insertedTags = std::max(m_insertedTags, changes.insertedCount);
}

// Takes either seconds since the epoch, in digits alone, or a local date and time separated by a
// space or T. Digits alone are never read as a date, so 20240101 is a count of seconds.
bool ParseRecordTime(const std::string& text, time_t* time)
{
    if (text.empty())
        return false;
    if (text.find_first_not_of("0123456789") == std::string::npos) {
        // Twelve digits always fit, so stoll can't throw for its range.
        if (text.size() > 12)
            return false;
        *time = time_t(std::stoll(text));
        return true;
    }
    struct tm fields {};
    int consumed = 0;
    char separator = 0;
    if (sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
            &separator, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &consumed)
            != 7
        || size_t(consumed) != text.size() || (separator != ' ' && separator != 'T'))
        return false;
    if (fields.tm_mon < 1 || fields.tm_mon > 12 || fields.tm_mday < 1 || fields.tm_mday > 31 || fields.tm_hour > 23
        || fields.tm_min > 59 || fields.tm_sec > 60 || fields.tm_year < 1970)
        return false;
    // struct tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2. The -1
    // below lets mktime work out whether daylight saving applies.
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    fields.tm_isdst = -1;
    *time = mktime(&fields);
    return *time != time_t(-1);
}

}  // namespace CorlinkSim
