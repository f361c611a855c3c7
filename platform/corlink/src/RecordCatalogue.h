// The recordings of one channel of a simulated device, generated from its
// schedule on demand: nothing is stored per file, so a catalogue of years
// costs no memory and every read of a span gives the same files.
#pragma once

#include <simstream/Encoder.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace CorlinkSim {

// How a channel records. Files fill slots of `length` seconds that begin at
// anchor + n * length; the catalogue holds the slots that lie wholly inside
// [first, last). What a slot holds depends on n alone, so the files stay
// the same while time passes. A live schedule records on: its last is the
// simulation's present at every look, and the file in progress ends there.
struct RecordSchedule {
    time_t first = 0;
    time_t last = 0;
    bool live = false;
    time_t anchor = 0;
    uint32_t length = 3600;
    uint32_t gapEvery = 0;  // slot n with n % gapEvery == gapEvery - 1 is not recorded; 0: no gaps
    std::vector<uint8_t> types { 0, 1, 2 };  // record type of slot n: types[n % size]
    uint32_t lockEvery = 0;  // slot n with n % lockEvery == 0 is locked; 0: none
    uint32_t tagEvery = 0;  // slot n with n % tagEvery == 0 has a tag in its middle; 0: none
    bool cards = false;  // files carry card numbers (an ATM recorder)
};

struct RecordFile {
    std::string name;
    time_t begin = 0;
    time_t end = 0;  // the stop time: the next slot's begin
    uint32_t size = 0;  // the bytes its playback delivers: the header and every frame
    uint8_t type = 0;
    bool locked = false;
    std::string cardNumber;  // empty unless the schedule has cards
};

// Motion cells are cells of the smart search's area (64 rows of 96 cells),
// within the device's own motion grid, its first 18 rows of 22 cells, which
// is all a client marks: motion elsewhere no search could ever find.
constexpr int kMotionGridRows = 18;
constexpr int kMotionGridColumns = 22;

struct RecordEvent {
    enum Kind { AlarmInput, Motion };
    Kind kind = Motion;
    int32_t alarmInput = -1;  // the input that raised it (AlarmInput)
    time_t begin = 0;
    time_t end = 0;
    // Motion: the rectangle of cells that moved.
    uint8_t row = 0;
    uint8_t column = 0;
    uint8_t rows = 0;
    uint8_t columns = 0;
};

struct RecordTag {
    std::string name;  // at most 40 characters
    time_t time = 0;
    std::array<uint8_t, 64> id {};
};

class RecordCatalogue {
public:
    RecordCatalogue() = default;
    // The channel number names the files; alarm inputs number the inputs
    // that alarm recordings name (0: input 0 only).
    RecordCatalogue(const RecordSchedule& schedule, int32_t channel, uint32_t alarmInputs);

    const RecordSchedule& Schedule() const { return m_schedule; }
    // The camera that recorded the files ("Camera n" of the channel until
    // set): its frames are what a playback of them delivers, so it also
    // gives each file its size.
    void SetCamera(const std::string& name, const std::string& serial, int32_t channel);
    const SimStream::Encoder::Source& Camera() const { return m_camera; }

    // Files that touch [from, to] (both ends included), in time order,
    // at most limit of them.
    void Files(time_t from, time_t to, std::vector<RecordFile>* files, size_t limit = SIZE_MAX) const;
    // Calls visit(file) for each file that touches [from, to], in time
    // order, until it answers false.
    template <typename Visit> void ForEachFile(time_t from, time_t to, Visit visit) const
    {
        int64_t first, last;
        if (!SlotRange(from, to, &first, &last))
            return;
        for (int64_t slot = first; slot <= last; ++slot) {
            if (Recorded(slot) && !visit(FileOf(slot)))
                return;
        }
    }
    // How many files touch [from, to].
    size_t FileCount(time_t from, time_t to) const;
    // Recorded time within [from, to): runs of files that follow each other
    // without a gap, each cut to the range.
    std::vector<std::pair<time_t, time_t>> Spans(time_t from, time_t to) const;
    bool FindFile(const std::string& name, RecordFile* file) const;
    // Events that touch [from, to], in time order, the added ones among them.
    void Events(time_t from, time_t to, std::vector<RecordEvent>* events) const;
    void AddEvent(const RecordEvent& event) { m_addedEvents.push_back(event); }
    // Tags from from to to (both included), in time order, the generated
    // ones with the changes made through the SDK.
    void Tags(time_t from, time_t to, std::vector<RecordTag>* tags) const;

    // Tag changes; an id that names no tag fails.
    RecordTag InsertTag(time_t time, const std::string& name);
    bool RenameTag(const std::array<uint8_t, 64>& id, const std::string& name);
    bool DeleteTag(const std::array<uint8_t, 64>& id);

    // The tag changes made through the SDK, as the simulation's state file
    // keeps them: inserted tags whole, renamed generated ones by id and name,
    // deleted generated ones by id, and how many were ever inserted (the
    // next inserted tag's id follows it).
    struct TagChanges {
        std::vector<RecordTag> inserted;
        std::vector<std::pair<std::array<uint8_t, 64>, std::string>> renamed;
        std::vector<std::array<uint8_t, 64>> deleted;
        uint32_t insertedCount = 0;
        bool Empty() const { return inserted.empty() && renamed.empty() && deleted.empty() && insertedCount == 0; }
    };
    TagChanges Changes() const;
    // Lays kept changes over the generated tags. A rename or deletion of a
    // tag that the schedule does not make (any more) is dropped.
    void Restore(const TagChanges& changes);

private:
    // The slots that lie inside the catalogue and touch [from, to].
    bool SlotRange(time_t from, time_t to, int64_t* firstSlot, int64_t* lastSlot) const;
    bool Recorded(int64_t slot) const;
    RecordFile FileOf(int64_t slot) const;
    time_t SlotBegin(int64_t slot) const { return m_schedule.anchor + time_t(slot) * m_schedule.length; }
    // Where the slot's recording stops: the next slot's begin, or the
    // present for the file a live schedule is recording.
    time_t SlotEnd(int64_t slot) const;
    // The last slot of the catalogue, in progress for a live schedule.
    int64_t LastSlot() const;
    bool Empty() const { return LastSlot() < m_firstSlot; }
    RecordTag TagOf(int64_t slot) const;
    void GeneratedEvents(time_t from, time_t to, std::vector<RecordEvent>* events) const;
    // The generated tag that an id names, deleted or not.
    bool GeneratedTag(const std::array<uint8_t, 64>& id, RecordTag* tag) const;

    RecordSchedule m_schedule;
    int32_t m_channel = 0;
    SimStream::Encoder::Source m_camera;
    uint64_t m_frameBytes = 0;  // of each recorded frame, its packet header included
    uint32_t m_alarmInputs = 0;
    int64_t m_firstSlot = 0;
    int64_t m_lastSlot = -1;  // of a schedule that is not live
    // Tags changed through the SDK, by id: renamed generated ones and
    // inserted ones; deleted generated ones by id.
    struct TagEdit {
        RecordTag tag;
        bool inserted = false;
    };
    std::map<std::array<uint8_t, 64>, TagEdit> m_tagEdits;
    std::set<std::array<uint8_t, 64>> m_tagsDeleted;
    std::vector<RecordEvent> m_addedEvents;
    uint32_t m_insertedTags = 0;
};

// Reads a time of a world file: calendar seconds, or local time as
// "YYYY-MM-DD HH:MM:SS" (or with a T); false for anything else.
bool ParseRecordTime(const std::string& text, time_t* time);

}  // namespace CorlinkSim
