#include "CAlarmModel.h"

#include "CAlarmInfoEvent.h"
#include "CAlarmSoundPlayer.h"
#include "Event/PostEvent.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/CClock.h"
#include "Public/CSingleton.h"
#include "Public/CTimeLimits.h"

#include <QHash>
#include <QIcon>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>

namespace {

const QColor kNewRowColour(255, 0, 0);
const char* const kPreviewIcon = ":/images/MainView/ButtonIcon/StartViewing.png";
const char* const kEmailIcon = ":/images/AlarmEvent/Email.png";
// However dear rows have been, a turn lists a few, so the list moves on.
constexpr int kMinRowsPerTurn = 16;
constexpr double kLeastRowMs = 0.001;

// While a burst keeps coming, the least time from one listing to the next:
// about two frames of the screen.
std::chrono::milliseconds FrameTime()
{
    return std::chrono::milliseconds(Zelvio::CTimeLimits::Milliseconds(Zelvio::CTimeLimits::ALARM_LIST_FRAME));
}

bool SortIndexByRole(const QModelIndex& first, const QModelIndex& second)
{
    return first.data(CAlarmModel::NumberRole).toInt() < second.data(CAlarmModel::NumberRole).toInt();
}

}  // namespace

// Named, not anonymous: the model's own waiting list holds these keys.
namespace AlarmModelKeys {

// What pairs a finished alarm with its raised row: the time column's text
// and the row's keys, with the detail as the list shows it (TwinKey) or, for
// a row not listed yet, as the record's own bytes up to the first zero, the
// bytes the conversion reads (WaitingKey): most rows of a burst are pushed
// out before they are listed, and their detail need not be converted for that.
// A waiting key views the bytes in the row's record, so it is good as long
// as the row holds the record; every alarm of a burst is keyed, and a copy
// of the bytes cost each of them a block of the heap and its release.
template <typename Detail> struct AlarmKey {
    QString timeText;
    int source;
    unsigned int owner;
    unsigned int channel;
    qint64 time;
    int type;
    Detail detail;

    bool operator==(const AlarmKey& other) const
    {
        return timeText == other.timeText && source == other.source && owner == other.owner
            && channel == other.channel && time == other.time && type == other.type && detail == other.detail;
    }
};
using TwinKey = AlarmKey<QString>;

// Its hash is taken once, as the row is planned: the key is looked up when
// it goes in, when its finish looks for it and when its row leaves.
struct WaitingKey : AlarmKey<std::string_view> {
    size_t hash = 0;

    WaitingKey(const QString& timeText, int source, unsigned int owner, unsigned int channel, qint64 time, int type,
               std::string_view detail)
        : AlarmKey<std::string_view> {timeText, source, owner, channel, time, type, detail}
    {
        // The time text is left out: it follows the time but for a finished
        // row's, which the equality still tells apart.
        hash = qHashMulti(qHashBits(detail.data(), detail.size()), source, owner, channel, time, type);
    }
};

size_t qHash(const TwinKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.timeText, key.source, key.owner, key.channel, key.time, key.type, key.detail);
}

size_t qHash(const WaitingKey& key, size_t seed = 0)
{
    return ::qHash(key.hash, seed);
}

TwinKey HeldKey(const QAbstractItemModel* model, int row)
{
    const QModelIndex keys = model->index(row, CAlarmModel::ColPreview);
    return TwinKey {model->index(row, CAlarmModel::ColTime).data().toString(),
                    keys.data(CAlarmModel::SourceRole).toInt(),
                    keys.data(CAlarmModel::OwnerRole).toUInt(),
                    keys.data(CAlarmModel::ChannelRole).toUInt(),
                    keys.data(CAlarmModel::TimeRole).toLongLong(),
                    keys.data(CAlarmModel::TypeRole).toInt(),
                    model->index(row, CAlarmModel::ColDetail).data().toString()};
}

// The same keys from a row's cells before they go in: a turn lists hundreds
// of rows, and reading each key back through the model cost more than the
// row's insertion.
template <typename Cells> TwinKey CellsKey(const Cells& cells)
{
    const auto value = [&cells](int column, int role) {
        const QVariant* held = cells[size_t(column)].Find(role);
        return held ? *held : QVariant();
    };
    return TwinKey {value(CAlarmModel::ColTime, Qt::DisplayRole).toString(),
                    value(CAlarmModel::ColPreview, CAlarmModel::SourceRole).toInt(),
                    value(CAlarmModel::ColPreview, CAlarmModel::OwnerRole).toUInt(),
                    value(CAlarmModel::ColPreview, CAlarmModel::ChannelRole).toUInt(),
                    value(CAlarmModel::ColPreview, CAlarmModel::TimeRole).toLongLong(),
                    value(CAlarmModel::ColPreview, CAlarmModel::TypeRole).toInt(),
                    value(CAlarmModel::ColDetail, Qt::DisplayRole).toString()};
}

}  // namespace AlarmModelKeys

using AlarmModelKeys::CellsKey;
using AlarmModelKeys::HeldKey;
using AlarmModelKeys::TwinKey;
using AlarmModelKeys::WaitingKey;

// A row numbered and waiting to be listed; its texts are made from its
// record when it is.
struct CAlarmModel::Row {
    bool raised = true;
    int type = 0;
    int source = 0;
    unsigned int owner = 0;
    unsigned int channel = 0;
    time_t alarmTime = 0;
    QString timeText;  // column 1
    int number = 0;    // column 0
    int counter = 0;   // column 5, NumberRole
    QString comment;
    // What pairs it with a later finish while it waits; it views the
    // record's detail.
    WaitingKey key {QString(), 0, 0, 0, 0, 0, std::string_view()};
    // False for a raised row bound to be pushed out before any finish
    // could look for it: it is counted, its key is never made.
    bool keyed = true;
    // A raised row's key and time text wait until a finish looks for its
    // twin or the row is listed: most rows of a burst go past the limit
    // before either.
    bool keyLater = false;
    // Kept until the row is listed: its texts are made from it then, and a
    // clear numbers it again.
    std::unique_ptr<CAlarmInfoEvent> event;

    // The record's fields; no time text, key or number yet.
    static Row Of(const Zelvio::CAlarmInfo& info, bool raised)
    {
        Row row;
        row.raised = raised;
        row.type = int(info.GetAlarmType());
        row.source = int(info.GetSource());
        row.owner = info.GetDeviceLSH();
        row.channel = info.GetChannelLSH();
        row.alarmTime = info.GetAlarmTime();
        return row;
    }
    // The key from the fields, the time text and the record's detail.
    void MakeKey(const Zelvio::CAlarmInfo& info)
    {
        key = WaitingKey(timeText, source, owner, channel, qint64(alarmTime), type,
                         std::string_view(info.GetDetail().c_str()));
    }
};

// The translated words of a row, looked up once for all rows of a turn.
struct CAlarmModel::Words {
    QString dvr = CAlarmModel::tr("DVR");
    QString nvr = CAlarmModel::tr("NVR");
    QString start = CAlarmModel::tr("Start");
    QString stop = CAlarmModel::tr("Stop");
};

// The alarms between the batch and the list. Each is numbered and paired as
// if it came alone: the list it would meet is the numbered rows not yet
// listed, newest on top, over the rows held, at most kMaxRows, the bottom
// one gone first when full; its twin is the topmost row of that list with
// the same key. Rows are counted from the first alarm ever numbered, so a
// numbered row keeps its place while older ones are listed.
struct CAlarmModel::Waiting {
    struct Batch {
        size_t events = 0;   // taken in one turn
        size_t numbered = 0;
        qint64 firstRow = 0;
    };
    // What a batch does once its rows are in.
    struct Ending {
        qint64 lastRow = 0;
        bool previewable = false;
        QStringList tones;
    };

    // What the last turn took from the batch, emptied.
    CAlarmBatch::Events arrived;
    CAlarmBatch::Events taken;
    // How many of the taken alarms are not raised ones with a record.
    size_t takenOthers = 0;
    std::deque<Batch> batches;  // of the taken alarms, oldest first
    std::deque<Row> numbered;   // oldest first, at most kMaxRows
    qint64 firstRow = 0;        // the count of numbered.front()
    // The newest waiting row of each key, by its count; a row's entry goes
    // when the row leaves, so the keys stay as many as the rows waiting.
    QHash<WaitingKey, qint64> twins;
    std::deque<Ending> endings;
    // The oldest row that may still wait for its key, by its count.
    qint64 keyFrom = 0;
    // A burst shares a few seconds: the last time text made is kept.
    time_t textTime = -1;
    QString text;

    Waiting()
    {
        // Room made before a burst: a growing table would ask for ever
        // larger blocks in it, each after the burst's many small frees.
        twins.reserve(kMaxRows + 1);
    }
    qint64 EndRow() const { return firstRow + qint64(numbered.size()); }
    // The oldest waiting row goes, numbered.front(), whether listed or
    // pushed out; its key stays when a newer row holds it.
    void Drop()
    {
        const Row& row = numbered.front();
        if (auto twin = row.keyed ? twins.find(row.key) : twins.end(); twin != twins.end() && *twin == firstRow)
            twins.erase(twin);
        numbered.pop_front();
        ++firstRow;
    }
    void Push(Row&& row)
    {
        numbered.push_back(std::move(row));
        // Past the limit before it is listed: it would never show.
        if (numbered.size() > size_t(kMaxRows))
            Drop();
    }
    // Neither a raised alarm with its record nor a count of them.
    static bool IsOther(const CAlarmInfoEvent& event)
    {
        return event.PushedOutCount() == 0 && !event.IsRaisedAlarm();
    }
    void Take(std::unique_ptr<CAlarmInfoEvent> event, bool front)
    {
        if (IsOther(*event))
            ++takenOthers;
        if (front)
            taken.push_front(std::move(event));
        else
            taken.push_back(std::move(event));
    }
    // Keys the rows that wait for their keys, oldest first, so that the
    // newest row of a key holds it as if each had been keyed as it came.
    void KeyWaiting()
    {
        for (qint64 count = std::max(keyFrom, firstRow); count < EndRow(); ++count) {
            Row& row = numbered[size_t(count - firstRow)];
            if (!row.keyLater)
                continue;
            row.keyLater = false;
            row.keyed = true;
            row.timeText = Text(row.alarmTime);
            row.MakeKey(*row.event->GetAlarmInfo());
            if (auto twin = twins.find(row.key); twin != twins.end())
                twins.erase(twin);
            twins.insert(row.key, count);
        }
        keyFrom = EndRow();
    }
    const QString& Text(time_t time)
    {
        if (time != textTime) {
            text = CAlarmModel::TimeText(time);
            textTime = time;
        }
        return text;
    }
};

// The listed rows' keys, so that a finish finds its raised twin among them
// without every turn of a burst reading all thousand rows again. Each row
// has a stamp, larger the newer it is, so the rows' order stays the
// stamps' whatever is removed.
struct CAlarmModel::HeldKeys {
    struct Entry {
        quint64 stamp;
        TwinKey key;
    };
    std::deque<Entry> rows;  // top row first
    // The topmost listed row of each key, by its stamp.
    QHash<TwinKey, quint64> twins;
    quint64 nextStamp = 0;
    // False after a change the keys were not kept through.
    bool known = true;

    HeldKeys() { twins.reserve(kMaxRows + 1); }

    // The row holding the stamp, or -1 when it is gone.
    int RowOf(quint64 stamp) const
    {
        const auto at = std::lower_bound(rows.begin(), rows.end(), stamp,
                                         [](const Entry& entry, quint64 value) { return entry.stamp > value; });
        return at != rows.end() && at->stamp == stamp ? int(at - rows.begin()) : -1;
    }
    // The rows put in at the top, keyOf(row) the key of each, oldest first
    // so the topmost of a key is the one kept.
    template <typename KeyOf> void AddTop(int count, KeyOf keyOf)
    {
        std::deque<Entry> added;
        for (int r = count - 1; r >= 0; --r) {
            added.push_front({nextStamp++, keyOf(r)});
            twins.insert(added.front().key, added.front().stamp);
        }
        rows.insert(rows.begin(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    }
    void Remove(int row, int count)
    {
        // A row taken from the middle may hide an older one of its key below.
        if (row + count < int(rows.size()))
            known = false;
        for (int r = row; r < row + count; ++r) {
            if (auto twin = twins.find(rows[size_t(r)].key); twin != twins.end() && *twin == rows[size_t(r)].stamp)
                twins.erase(twin);
        }
        rows.erase(rows.begin() + row, rows.begin() + row + count);
    }
};

CAlarmModel::CAlarmModel(QObject* parent)
    : QAbstractTableModel(parent), Zelvio::CAlarmListener(s_uNPOS, s_uNPOS), m_waiting(std::make_unique<Waiting>()),
      m_held(std::make_unique<HeldKeys>()),
      m_previewIcon(QString::fromLatin1(kPreviewIcon)), m_emailIcon(QString::fromLatin1(kEmailIcon)),
      m_newRowColour(kNewRowColour)
{
    const QStringList headers = {tr("ID"),          tr("Alarm Time"), tr("Alarm Source"), tr("Alarm Detail"),
                                 tr("Alarm Content"), tr("Preview"),   tr("Send Email"),   tr("Alarm Notation")};
    for (int column = 0; column < ColumnCount; ++column) {
        m_headers[size_t(column)].Set(Qt::DisplayRole, headers.at(column));
        m_headers[size_t(column)].Set(Qt::TextAlignmentRole, int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    m_nextTurn.setSingleShot(true);
    m_nextTurn.setInterval(0);
    connect(&m_nextTurn, &QTimer::timeout, this, &CAlarmModel::TakeBatch);
    // The centre replays the active alarms at once; they arrive as a batch.
    Zelvio::CAlarmMgr::Instance()->RegisterListener(this);
}

size_t CAlarmModel::WaitingKeyCount() const
{
    return size_t(m_waiting->twins.size());
}

CAlarmModel::~CAlarmModel()
{
    // Once this returns no listener call runs on the model; a batch still
    // waiting goes with the object and releases its copies.
    Zelvio::CAlarmMgr::Instance()->UnregisterListener(this);
}

void CAlarmModel::Receive(const Zelvio::CAlarmInfo* info)
{
    if (info)
        Post(std::make_unique<CAlarmInfoEvent>(CAlarmInfoEvent::kRaised, info->Duplicate()));
}

void CAlarmModel::ReceiveFinishAlarm(const Zelvio::CAlarmInfo* info)
{
    if (info)
        Post(std::make_unique<CAlarmInfoEvent>(CAlarmInfoEvent::kFinished, info->Duplicate()));
}

void CAlarmModel::Post(std::unique_ptr<CAlarmInfoEvent> event)
{
    // A lone alarm goes in at once; while a burst is being listed, the next
    // turn takes it with the rest. Called on the alarm centre's thread.
    if (!m_batch.Add(std::move(event)))
        return;
    qZelvio::PostToGuiThread([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_nextTurn.isActive())
                    TakeBatch();
            },
            Qt::QueuedConnection);
    });
}

void CAlarmModel::TakeBatch()
{
    using Clock = std::chrono::steady_clock;
    // While a burst's first rows wait for the rest of it, the batch keeps
    // its newest alarms: they are taken once it stops.
    if (const int wait = FirstRowsWaitMs(Clock::now()); wait > 0) {
        m_nextTurn.start(wait);
        return;
    }
    CAlarmBatch::Events& events = m_waiting->arrived;
    const bool idle = m_waiting->taken.empty() && m_waiting->numbered.empty();
    m_batch.Take(events);
    m_bArriving = !events.empty();
    if (!events.empty()) {
        if (idle)
            m_firstListingDue = Clock::now() + FrameTime();
        m_waiting->batches.push_back({events.size(), 0, 0});
        for (auto& event : events)
            m_waiting->Take(std::move(event), false);
    }
    Turn();
}

void CAlarmModel::Turn()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::milliseconds(kTurnBudgetMs);
    // Rows are listed once all that was taken is numbered: a row that a
    // later alarm of the burst would push past the limit is never built.
    int pauseMs = 0;
    if (NumberWaiting([end] { return Clock::now() >= end; }) && !m_waiting->numbered.empty()) {
        // While a burst past the limit keeps coming, its rows go in some
        // thirty times a second: no one reads a flooding list faster, each
        // listing costs the view a layout and a repaint (about half of what
        // the burst costs the GUI thread), and the rest of the burst pushes
        // most of them out again. For the same reason its first rows wait
        // while it keeps coming, at most a frame, though the list has room:
        // a flood would push them out before anyone could read them. A few
        // rows, a lone alarm's always, go in at once.
        const Clock::time_point due = m_lastListing + FrameTime();
        const size_t waiting = m_waiting->numbered.size();
        const bool flood = m_bArriving && waiting >= size_t(kMinRowsPerTurn);
        if (const int wait = flood ? FirstRowsWaitMs(start) : 0; wait > 0) {
            pauseMs = wait;
        } else if (flood && size_t(rowCount()) + waiting > size_t(kMaxRows) && start < due) {
            pauseMs = int(std::chrono::ceil<std::chrono::milliseconds>(due - start).count());
        } else {
            const double left = std::chrono::duration<double, std::milli>(end - Clock::now()).count();
            if (InsertNumbered(RowsThatFit(left)) > 0) {
                m_lastListing = start;
                m_firstListingDue = Clock::time_point();
            }
        }
    }
    EndListedBatches();
    if (!m_waiting->taken.empty() || !m_waiting->numbered.empty())
        m_nextTurn.start(pauseMs);
}

int CAlarmModel::FirstRowsWaitMs(std::chrono::steady_clock::time_point now)
{
    // Most turns hold no first rows: they ask the batch nothing.
    if (now >= m_firstListingDue)
        return 0;
    const auto quiet = std::chrono::milliseconds(
        Zelvio::CTimeLimits::Milliseconds(Zelvio::CTimeLimits::ALARM_LIST_QUIET));
    const auto until = std::min(m_firstListingDue, m_batch.LastAdded() + quiet);
    return now < until ? int(std::chrono::ceil<std::chrono::milliseconds>(until - now).count()) : 0;
}

void CAlarmModel::customEvent(QEvent* event)
{
    const int type = int(event->type());
    if (type != CAlarmInfoEvent::kRaised && type != CAlarmInfoEvent::kFinished) {
        QAbstractTableModel::customEvent(event);
        return;
    }
    // Handled in place as a batch of one; the event stays Qt's to delete.
    const Zelvio::CAlarmInfo* info = static_cast<CAlarmInfoEvent*>(event)->GetAlarmInfo();
    if (!info)
        return;
    m_waiting->batches.push_back({1, 0, 0});
    m_waiting->Take(std::make_unique<CAlarmInfoEvent>(type, info->Duplicate()), false);
    Turn();
}

QString CAlarmModel::TimeText(time_t time)
{
    return qZelvio::LocalDateTimeText(qint64(time));
}

CAlarmModel::Row CAlarmModel::Plan(const Zelvio::CAlarmInfo& info, bool raised) const
{
    Row row = Row::Of(info, raised);
    row.timeText = m_waiting->Text(raised ? row.alarmTime : Zelvio::CClock::Now());
    row.MakeKey(info);
    return row;
}

template <typename Deadline> bool CAlarmModel::NumberWaiting(Deadline overdue)
{
    Waiting& waiting = *m_waiting;
    const int held = rowCount();
    for (int done = 0; !waiting.taken.empty(); ++done) {
        if (done % 32 == 31 && overdue())
            return false;
        std::unique_ptr<CAlarmInfoEvent> event = std::move(waiting.taken.front());
        waiting.taken.pop_front();
        Waiting::Batch& batch = waiting.batches.front();
        if (batch.numbered++ == 0)
            batch.firstRow = waiting.EndRow();
        const Zelvio::CAlarmInfo* info = event->GetAlarmInfo();
        const bool raised = event->type() == QEvent::Type(CAlarmInfoEvent::kRaised);
        if (Waiting::IsOther(*event))
            --waiting.takenOthers;
        if (const int pushedOut = event->PushedOutCount(); pushedOut > 0) {
            // Raised alarms a full list of raised ones follows: they and
            // every row waiting before them go past the limit unlisted.
            m_iRowCount += pushedOut;
            while (!waiting.numbered.empty())
                waiting.Drop();
            waiting.firstRow += pushedOut;
        }
        if (info && raised) {
            // When raised alarms alone follow, at least a full list of them,
            // this one goes past the limit before the list takes any and no
            // finish meets it on the way: it is never keyed. Otherwise its
            // key waits until a finish looks for its twin or it is listed.
            Row row = Row::Of(*info, true);
            row.keyed = false;
            row.keyLater = waiting.takenOthers > 0 || waiting.taken.size() < size_t(kMaxRows);
            row.number = row.counter = ++m_iRowCount;
            row.event = std::move(event);
            waiting.Push(std::move(row));
        } else if (info) {
            waiting.KeyWaiting();
            Row row = Plan(*info, raised);
            const int made = int(waiting.numbered.size());
            int shownNew = std::min(made, kMaxRows);
            int shownHeld = std::min(held, kMaxRows - shownNew);
            if (shownNew + shownHeld == kMaxRows) {
                if (shownHeld > 0)
                    --shownHeld;
                else
                    --shownNew;
            }
            ++m_iRowCount;
            row.number = m_iRowCount;
            if (!raised) {
                WaitingKey key = row.key;
                key.timeText = waiting.Text(row.alarmTime);
                bool found = false;
                if (auto twin = waiting.twins.constFind(key);
                    twin != waiting.twins.constEnd() && *twin >= waiting.EndRow() - shownNew) {
                    const Row& upper = waiting.numbered[size_t(*twin - waiting.firstRow)];
                    row.comment = upper.comment;
                    row.number = upper.counter;
                    found = true;
                } else {
                    const HeldKeys& listed = Held();
                    const TwinKey heldKey {key.timeText, key.source, key.owner, key.channel, key.time, key.type,
                                           qZelvio::ConvertToUnicode(key.detail.data())};
                    if (auto heldTwin = listed.twins.constFind(heldKey); heldTwin != listed.twins.constEnd()) {
                        const int twinRow = listed.RowOf(*heldTwin);
                        if (twinRow >= 0 && twinRow < shownHeld) {
                            row.comment = index(twinRow, ColNotation).data().toString();
                            row.number = index(twinRow, ColPreview).data(NumberRole).toInt();
                            found = true;
                        }
                    }
                }
                if (found)
                    --m_iRowCount;
            }
            row.counter = m_iRowCount;
            // A key kept views the record of the row it came with, which
            // may leave first: the newer row's key takes its place.
            if (auto twin = waiting.twins.find(row.key); twin != waiting.twins.end())
                waiting.twins.erase(twin);
            waiting.twins.insert(row.key, waiting.EndRow());
            row.event = std::move(event);
            waiting.Push(std::move(row));
        }
        if (batch.numbered < batch.events)
            continue;
        // The batch is numbered: its preview notice and tones are those of
        // its newest rows that the list takes, told once they are in.
        Waiting::Ending ending;
        ending.lastRow = waiting.EndRow() - 1;
        for (qint64 r = waiting.EndRow() - 1; r >= std::max(batch.firstRow, waiting.firstRow); --r) {
            const Row& row = waiting.numbered[size_t(r - waiting.firstRow)];
            ending.previewable = ending.previewable || (row.raised && row.channel != s_uNPOS);
            if (m_bVoice) {
                const QString tone = ToneFile(row.type);
                if (!tone.isEmpty() && !ending.tones.contains(tone))
                    ending.tones << tone;
            }
        }
        if (ending.lastRow >= batch.firstRow)
            waiting.endings.push_back(std::move(ending));
        waiting.batches.pop_front();
    }
    return true;
}

int CAlarmModel::RowsThatFit(double milliseconds) const
{
    const int room = std::max(0, kMaxRows - rowCount());
    int count;
    if (room * m_dInsertMs >= milliseconds)
        count = int(milliseconds / m_dInsertMs);
    else
        count = room + int((milliseconds - room * m_dInsertMs) / (m_dInsertMs + m_dRemoveMs));
    // The costs are those measured on at most m_iRowsListed rows: a turn
    // lists at most twice as many.
    return std::clamp(std::min(count, 2 * m_iRowsListed), kMinRowsPerTurn, kMaxRows);
}

int CAlarmModel::InsertNumbered(int count)
{
    using Clock = std::chrono::steady_clock;
    Waiting& waiting = *m_waiting;
    const int fresh = std::min(count, int(waiting.numbered.size()));
    if (fresh <= 0)
        return 0;
    const Clock::time_point start = Clock::now();
    const int held = rowCount();
    const int keep = std::min(held, kMaxRows - fresh);
    if (keep < held)
        removeRows(keep, held - keep);
    const Clock::time_point removed = Clock::now();

    // Newest on top, with one insertion.
    std::vector<Cells> made;
    made.reserve(size_t(fresh));
    const Words words;
    for (int i = fresh - 1; i >= 0; --i) {
        Row& row = waiting.numbered[size_t(i)];
        if (row.keyLater)
            row.timeText = waiting.Text(row.alarmTime);
        made.push_back(MakeCells(row, words));
    }
    for (int i = 0; i < fresh; ++i)
        waiting.Drop();
    beginInsertRows(QModelIndex(), 0, fresh - 1);
    m_rows.insert(m_rows.begin(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    if (m_held->known)
        m_held->AddTop(fresh, [this](int r) { return CellsKey(m_rows[size_t(r)]); });
    endInsertRows();

    // A row pushed out and one put in cost apart: each is timed. A turn of
    // a few rows times what any insertion costs (the proxy's and the view's
    // answer, the first rows' set-up), not its rows: were it to set the
    // pace, a burst after a lone alarm would start again from a few rows a
    // turn, each turn laid out and painted.
    const auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    if (fresh >= kMinRowsPerTurn) {
        m_dInsertMs = std::max(kLeastRowMs, ms(removed, Clock::now()) / fresh);
        m_iRowsListed = std::max(m_iRowsListed, fresh);
    }
    if (held - keep >= kMinRowsPerTurn)
        m_dRemoveMs = std::max(kLeastRowMs, ms(start, removed) / (held - keep));
    return fresh;
}

void CAlarmModel::EndListedBatches()
{
    Waiting& waiting = *m_waiting;
    while (!waiting.endings.empty() && waiting.endings.front().lastRow < waiting.firstRow) {
        const Waiting::Ending ending = std::move(waiting.endings.front());
        waiting.endings.pop_front();
        if (ending.previewable) {
            emit SignalUpdateAlarm();
            if (m_bAutoPreview)
                emit SignalOutoPreview();
        }
        if (CAlarmSoundPlayer* player = ending.tones.isEmpty() ? nullptr : CAlarmSoundPlayer::Current()) {
            for (const QString& tone : ending.tones)
                player->Play(tone);
        }
    }
}

CAlarmModel::Cells CAlarmModel::MakeCells(const Row& row, const Words& words) const
{
    QString sourceText;
    if (row.source == Zelvio::CAlarmInfo::SOURCE_DEVICE)
        sourceText = words.dvr;
    else if (row.source == Zelvio::CAlarmInfo::SOURCE_NVR)
        sourceText = words.nvr;
    const bool previewless = !row.raised || row.channel == s_uNPOS;
    const Zelvio::CAlarmInfo& info = *row.event->GetAlarmInfo();
    const QString detail = qZelvio::ConvertToUnicode(info.GetDetail().c_str());
    const QString content = qZelvio::ConvertToUnicode(info.GetContent());

    // Each cell's room is made once for the values it takes here; the
    // values of a new cell are all different roles, so none is looked for.
    Cells cells;
    const int roomOf[ColumnCount] = {3, 2, 2, 2, 3, 13, 4, 3};
    QString texts[ColumnCount] = {QString::number(row.number),
                                  row.timeText,
                                  sourceText,
                                  detail,
                                  content + ' ' + (row.raised ? words.start : words.stop),
                                  QString(),
                                  QString(),
                                  row.comment};
    for (int column = 0; column < ColumnCount; ++column) {
        Cell& cell = cells[size_t(column)];
        cell.values.reserve(size_t(roomOf[column]));
        cell.Add(Qt::DisplayRole, std::move(texts[column]));
        cell.Add(Qt::ForegroundRole, m_newRowColour);
    }
    cells[ColId].Add(SortKeyRole, row.number + 1000);
    cells[ColContent].Add(FilterKeyRole, FilterKey(row.type));
    Cell& preview = cells[ColPreview];
    preview.Add(NumberRole, row.counter);
    preview.Add(TimeRole, qint64(row.alarmTime));
    preview.Add(SourceRole, row.source);
    preview.Add(DetailRole, detail);
    preview.Add(ContentRole, content);
    preview.Add(TypeRole, row.type);
    preview.Add(OwnerRole, row.owner);
    preview.Add(ChannelRole, row.channel);
    preview.Add(RaisedRole, row.raised);
    if (!previewless) {
        preview.Add(ButtonRole, true);
        preview.Add(Qt::DecorationRole, m_previewIcon);
    }
    if (row.raised) {
        cells[ColEmail].Add(ButtonRole, true);
        cells[ColEmail].Add(Qt::DecorationRole, m_emailIcon);
    }
    Cell& notation = cells[ColNotation];
    notation.editable = true;
    notation.Add(MaxLengthRole, 64);
    return cells;
}

const QVariant& CAlarmModel::FilterKey(int type) const
{
    auto found = m_filterKeys.constFind(type);
    if (found == m_filterKeys.constEnd())
        found = m_filterKeys.insert(type, QStringLiteral("Filter%1").arg(type, 3, 10, QLatin1Char('0')));
    return *found;
}

QString CAlarmModel::ToneFile(int type) const
{
    const Zelvio::CSystemCfg* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (!settings)
        return QString();
    const Zelvio::tagSystemParamData& data = settings->GetSystemParamData();
    const char* file = nullptr;
    switch (type) {
    case Zelvio::AlarmType::Semaphore:
        file = data.AlarmInputSoundFile;
        break;
    case Zelvio::AlarmType::SignalLoss:
    case Zelvio::AlarmType::MaskAlarm:
    case Zelvio::AlarmType::VidoSignalExcepted:
        file = data.VideoAbnormalSoundFile;
        break;
    case Zelvio::AlarmType::MotionDetection:
        file = data.MotionSoundFile;
        break;
    case Zelvio::AlarmType::HDDFull:
    case Zelvio::AlarmType::HDDNotFormatted:
    case Zelvio::AlarmType::HDDReadAndWriteFailed:
    case Zelvio::AlarmType::VideoStandardNotMatch:
    case Zelvio::AlarmType::IllegalAccess:
    case Zelvio::AlarmType::RecordExcepted:
    case Zelvio::AlarmType::RaidExcepted:
        file = data.DeviceAbnormalSoundFile;
        break;
    default:
        return QString();
    }
    const QString path = qZelvio::ConvertToUnicode(file);
    // An empty setting would name the application folder itself.
    if (path.isEmpty())
        return QString();
    return qZelvio::GetTargetPathFile(path);
}

bool CAlarmModel::ClearAlarm()
{
    const bool removed = removeRows(0, rowCount());
    m_iRowCount = 0;
    // The alarms numbered but not listed go back in front of the others, to
    // be numbered on the empty list as one batch with the one they began.
    Waiting& waiting = *m_waiting;
    if (!waiting.numbered.empty()) {
        const size_t back = waiting.numbered.size();
        for (auto row = waiting.numbered.rbegin(); row != waiting.numbered.rend(); ++row)
            waiting.Take(std::move(row->event), true);
        waiting.firstRow = waiting.EndRow();
        waiting.numbered.clear();
        if (!waiting.batches.empty() && waiting.batches.front().numbered > 0) {
            waiting.batches.front().events += back - waiting.batches.front().numbered;
            waiting.batches.front().numbered = 0;
        } else {
            waiting.batches.push_front({back, 0, 0});
        }
    }
    waiting.twins.clear();
    waiting.twins.reserve(kMaxRows + 1);
    waiting.endings.clear();
    return removed;
}

QModelIndexList CAlarmModel::GetValidPreviewIndexs() const
{
    if (rowCount() == 0)
        return QModelIndexList();
    QModelIndexList hits = match(index(0, ColPreview), ButtonRole, true, -1, Qt::MatchExactly);
    std::sort(hits.begin(), hits.end(), SortIndexByRole);
    return hits;
}

const QVariant* CAlarmModel::Cell::Find(int role) const
{
    role = role == Qt::EditRole ? Qt::DisplayRole : role;
    for (const auto& value : values) {
        if (value.first == role)
            return &value.second;
    }
    return nullptr;
}

void CAlarmModel::Cell::Add(int role, QVariant value)
{
    values.emplace_back(role, std::move(value));
}

void CAlarmModel::Cell::Set(int role, const QVariant& value)
{
    role = role == Qt::EditRole ? Qt::DisplayRole : role;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it->first != role)
            continue;
        if (value.isValid())
            it->second = value;
        else
            values.erase(it);
        return;
    }
    if (value.isValid())
        values.emplace_back(role, value);
}

const CAlarmModel::Cell* CAlarmModel::CellAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= int(m_rows.size())
        || index.column() >= ColumnCount)
        return nullptr;
    return &m_rows[size_t(index.row())][size_t(index.column())];
}

QVariant CAlarmModel::data(const QModelIndex& index, int role) const
{
    const Cell* cell = CellAt(index);
    if (!cell)
        return QVariant();
    if (role == Qt::ToolTipRole && index.column() == ColNotation) {
        // Typed text: a tip would take what looks like tags for markup.
        const QVariant* typed = cell->Find(Qt::DisplayRole);
        const QString text = typed ? typed->toString() : QString();
        if (!Qt::mightBeRichText(text))
            return typed ? *typed : QVariant();
        return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
    }
    const QVariant* value = cell->Find(role);
    return value ? *value : QVariant();
}

bool CAlarmModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Cell* cell = const_cast<Cell*>(CellAt(index));
    if (!cell)
        return false;
    const QVariant* held = cell->Find(role);
    // The same value again changes nothing and tells nobody.
    if (held && value.isValid() && held->userType() == value.userType() && *held == value)
        return true;
    if (!held && !value.isValid())
        return true;
    cell->Set(role, value);
    // The pairing keys are read from these cells.
    if (index.column() == ColTime || index.column() == ColDetail || index.column() == ColPreview)
        m_held->known = false;
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    emit dataChanged(index, index, text ? QList<int>{Qt::DisplayRole, Qt::EditRole} : QList<int>{role});
    return true;
}

QMap<int, QVariant> CAlarmModel::itemData(const QModelIndex& index) const
{
    QMap<int, QVariant> values;
    if (const Cell* cell = CellAt(index)) {
        for (const auto& value : cell->values)
            values.insert(value.first, value.second);
    }
    return values;
}

Qt::ItemFlags CAlarmModel::flags(const QModelIndex& index) const
{
    const Cell* cell = CellAt(index);
    if (!cell)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (cell->editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

int CAlarmModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CAlarmModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CAlarmModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < ColumnCount) {
        if (const QVariant* value = m_headers[size_t(section)].Find(role))
            return *value;
        if (role != Qt::DisplayRole)
            return QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool CAlarmModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return false;
    m_headers[size_t(section)].Set(role, value);
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool CAlarmModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1 || row < 0 || row + count > rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    if (m_held->known)
        m_held->Remove(row, count);
    endRemoveRows();
    return true;
}

const CAlarmModel::HeldKeys& CAlarmModel::Held()
{
    HeldKeys& held = *m_held;
    if (!held.known) {
        held.rows.clear();
        held.twins.clear();
        held.AddTop(rowCount(), [this](int r) { return HeldKey(this, r); });
        held.known = true;
    }
    return held;
}
