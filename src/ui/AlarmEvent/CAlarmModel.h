#pragma once

#include "CAlarmBatch.h"

#include "Alarm/Core/AlarmCenter.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QModelIndexList>
#include <QTimer>
#include <QVariant>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

// The alarm list: one row at the top for each alarm raised and each alarm
// finished, at most 1000. A finished row takes the number and the comment of
// its raised twin. The listener calls only copy the record into the batch;
// rows change on the GUI thread alone. Each turn there numbers and pairs what
// arrived since the last one, then puts the oldest of the rows waiting into
// the list with one insertion, as many as fit in a few milliseconds, so a
// burst never holds up the interface; the rest follow on the next turns,
// some thirty times a second while a burst past the limit keeps coming. Its
// first rows wait while it keeps coming, at most as long, so a flood lists
// only the rows it leaves. A batch's preview notice and the tone of each
// kind of alarm among it come once, when the last of its rows is in. The
// rows are kept in a store of the model's own, as an item model keeps its
// items: each cell holds its values by role, and the display and edit roles
// are one. An item model finds a cell pushed out at the bottom by searching
// from where the cell was when it went in at the top, so a full list paid
// for a thousand rows with every row it dropped.
class CAlarmModel : public QAbstractTableModel, public Zelvio::CAlarmListener {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 1000;
    // What one turn on the GUI thread may spend on the list. The repaint
    // of the rows it put in follows in the same pass of the event loop, a
    // few milliseconds more for a list on screen.
    static constexpr int kTurnBudgetMs = 4;

    // A notation of any length is shown whole in its tool tip.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Every value the cell holds, by role.
    QMap<int, QVariant> itemData(const QModelIndex& index) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Columns.
    enum Column {
        ColId = 0,
        ColTime = 1,
        ColSource = 2,
        ColDetail = 3,
        ColContent = 4,
        ColPreview = 5,
        ColEmail = 6,
        ColNotation = 7,
        ColumnCount = 8
    };
    // Roles of the items (see the column they belong to). Their numbers
    // count from 32, as the table view reads them (its button cells at 134,
    // its editor's limit at 153), not from Qt::UserRole.
    static constexpr int kRoleBase = 32;
    enum Role {
        FilterKeyRole = kRoleBase + 1,    // column 4: "Filter" and the type in three digits
        ButtonRole = kRoleBase + 102,     // columns 5 and 6: the cell shows a button
        OwnerRole = kRoleBase + 107,      // column 5
        ChannelRole = kRoleBase + 108,    // column 5, -1 for a whole device
        MaxLengthRole = kRoleBase + 121,  // column 7: the editor's limit
        NumberRole = kRoleBase + 200,     // column 5: the row counter after numbering
        TimeRole = kRoleBase + 201,       // column 5: the alarm time in seconds
        SortKeyRole = kRoleBase + 202,    // column 0: number + 1000; column 5: the source
        SourceRole = kRoleBase + 202,
        DetailRole = kRoleBase + 203,     // column 5
        ContentRole = kRoleBase + 204,    // column 5, without "Start" or "Stop"
        RaisedRole = kRoleBase + 208,     // column 5: raised (true) or finished row
        TypeRole = kRoleBase + 300,       // column 5: the alarm type code
    };

    explicit CAlarmModel(QObject* parent = nullptr);
    ~CAlarmModel() override;

    void Receive(const Zelvio::CAlarmInfo* info) override;
    void ReceiveFinishAlarm(const Zelvio::CAlarmInfo* info) override;

    // Also renumbers the alarms still waiting for their rows, from 1.
    bool ClearAlarm();
    void SetOpenVoice(bool open) { m_bVoice = open; }
    bool IsVoiceOpened() const { return m_bVoice; }
    void SetAutoPreview(bool on) { m_bAutoPreview = on; }
    bool IsAutoPreview() const { return m_bAutoPreview; }
    // The column-5 cells of the previewable rows, oldest number first.
    QModelIndexList GetValidPreviewIndexs() const;

    static QString TimeText(time_t time);
    // The keys held to pair a finish with its waiting raised row: never more
    // than the rows waiting, however many alarms came since the last clear.
    size_t WaitingKeyCount() const;

signals:
    void SignalUpdateAlarm();
    void SignalOutoPreview();

protected:
    // A posted alarm event goes into the list as a batch of one.
    void customEvent(QEvent* event) override;

private:
    struct Row;
    struct Words;
    struct Waiting;
    struct HeldKeys;
    // One cell: its values by role, and whether the user may edit it.
    struct Cell {
        std::vector<std::pair<int, QVariant>> values;
        bool editable = false;

        const QVariant* Find(int role) const;
        void Set(int role, const QVariant& value);
        // A value of a role the cell does not hold yet.
        void Add(int role, QVariant value);
    };
    using Cells = std::array<Cell, ColumnCount>;

    void Post(std::unique_ptr<CAlarmInfoEvent> event);
    // The GUI thread's turn: the batch behind what waits, then a share of
    // the waiting alarms numbered and a share of the numbered ones listed.
    void TakeBatch();
    void Turn();
    // While a burst keeps coming, its first rows not listed yet and its
    // first take less than a frame ago: how long they wait for it yet, in
    // milliseconds. Zero once it stopped, its rows listed or a frame passed.
    int FirstRowsWaitMs(std::chrono::steady_clock::time_point now);
    // Numbers and pairs waiting alarms, oldest first, until the deadline;
    // false when some are left.
    template <typename Deadline> bool NumberWaiting(Deadline overdue);
    // How many numbered rows one turn can list in the time left.
    int RowsThatFit(double milliseconds) const;
    // Lists up to count of the oldest numbered rows; how many it listed.
    int InsertNumbered(int count);
    // The listed rows' keys, read again from the rows when a change left
    // them unknown.
    const HeldKeys& Held();
    // Each batch whose rows are all in (or gone past the limit) tells its
    // preview notice and sounds its tones.
    void EndListedBatches();
    // A row's keys and time text from its record; no number yet.
    Row Plan(const Zelvio::CAlarmInfo& info, bool raised) const;
    // The cells of a row about to be listed, their texts converted from its
    // record only now: most rows of a large burst never reach the list.
    Cells MakeCells(const Row& row, const Words& words) const;
    const Cell* CellAt(const QModelIndex& index) const;
    // "Filter" and the type in three digits, made once for each type.
    const QVariant& FilterKey(int type) const;
    // The absolute tone file for the alarm type; empty when it has none.
    QString ToneFile(int type) const;

    bool m_bVoice = false;
    int m_iRowCount = 0;
    bool m_bAutoPreview = false;
    // Raised alarms pushed past the limit before the list could take them
    // reach the GUI thread as a count.
    CAlarmBatch m_batch {size_t(kMaxRows)};
    // Alarms taken from the batch, not yet listed, in arrival order.
    std::unique_ptr<Waiting> m_waiting;
    // The listed rows' pairing keys, kept as rows come and go.
    std::unique_ptr<HeldKeys> m_held;
    // The turns after the first of a burst: a timer, so the timers and
    // events of the rest of the interface come between them.
    QTimer m_nextTurn;
    // The last turn took alarms from the batch: a burst is coming.
    bool m_bArriving = false;
    std::chrono::steady_clock::time_point m_lastListing;
    // Until when the first rows of the burst being taken may wait for the
    // rest of it; the epoch once they are listed.
    std::chrono::steady_clock::time_point m_firstListingDue;
    // What putting one row in and pushing one out cost in the last turn
    // that did so with enough rows to tell, in milliseconds, and the most
    // rows a turn has listed. The first guesses are near what a row costs
    // once the list is set up (some 10 to 15 us to put in, 2 to 5 to push
    // out): a higher guess makes a first burst of a thousand, or the first
    // rows that push a full list's out, take more turns, each laid out and
    // painted, before its last row shows.
    double m_dInsertMs = 0.015;
    double m_dRemoveMs = 0.005;
    int m_iRowsListed = 128;
    // Loaded once and shared by every row's buttons.
    const QIcon m_previewIcon;
    const QIcon m_emailIcon;
    const QVariant m_newRowColour;
    mutable QHash<int, QVariant> m_filterKeys;
    // The listed rows, top row first.
    std::deque<Cells> m_rows;
    std::array<Cell, ColumnCount> m_headers;
};
