// The alarm list and its tones, the event list, the alarm panel and the
// alarm preview, over simulated recorders with cameras in "Hall".
#include "../BusinessRelated/SmtpTestServer.h"
#include "../MainViewBusiness/LiveViewFixture.h"

#include "AlarmEvent/CAlarmEvent.h"
#include "AlarmEvent/CAlarmInfoEvent.h"
#include "AlarmEvent/CAlarmModel.h"
#include "AlarmEvent/CAlarmPreview.h"
#include "AlarmEvent/CAlarmSoundPlayer.h"
#include "AlarmEvent/CEventModel.h"
#include "ClientConfig/ClientRestoreMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Frame/CViewStoregeManager.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"

#include "Alarm/Core/AlarmCenter.h"
#include "Alarm/Core/AlarmInfo.h"
#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CClock.h"
#include "Public/CTimeLimits.h"
#include "Public/TimeString.h"
#include "SyncTimeMgr/CSyncTimeMgr.h"

#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <deque>
#include <random>
#include <thread>

using namespace ZelvioTest;
using Zelvio::AlarmInfoList;
using Zelvio::AlarmInfoPtr;
using Zelvio::CAlarmInfo;
using Zelvio::CHandle;

namespace {

// Records the tones instead of playing them.
class FakeSound : public CAlarmSoundPlayer {
public:
    void Play(const QString& file) override { played.push_back(file); }
    std::vector<QString> played;
};

// A page frame as the registry sees it: it shows pages and the options.
class FakePageFrame : public QWidget {
    Q_OBJECT
public:
    std::vector<int> shown;
    std::vector<int> options;
public slots:
    void ShowPageByType(int type) { shown.push_back(type); }
    void OnOpenSystem(int index) { options.push_back(index); }
};

// Answers every modal dialog while it lives, noting each text.
class ModalAnswers : public QObject {
public:
    explicit ModalAnswers(bool accept) : m_accept(accept)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this]() {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            QStringList texts;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
            seen << texts.join('|');
            m_accept ? dialog->accept() : dialog->reject();
        });
        m_timer.start();
    }
    QStringList seen;

private:
    bool m_accept;
    QTimer m_timer;
};

AlarmInfoPtr Shared(CAlarmInfo* info)
{
    return AlarmInfoPtr(info, &CAlarmInfo::Destruct);
}

class AlarmPanelTest : public LiveViewTest {
protected:
    void SetUp() override
    {
        LiveViewTest::SetUp();
        Zelvio::CClock::SetNow([this] { return m_now.load(); });
        m_dvr = Device("Lobby", "127.0.0.2");
        ASSERT_TRUE(m_dvr->Login());
        m_entrance = Camera(m_dvr, 0);
        m_yard = Camera(m_dvr, 1);
        CModelManager* registry = CModelManager::Instance();
        if (!registry->GetModel(CModelManager::Event))
            registry->AddModel(CModelManager::Event, new CEventModel);
        Events()->removeRows(0, Events()->rowCount());
        // The shared event model took the presenter's entries: give them back.
        std::vector<QString>* events = &m_events;
        CBusinessInterfaceMgr::SetEventSink(
            [events](const QString& text, const QDateTime&, bool) { events->push_back(text); });
        CAlarmSoundPlayer::SetCurrent(&m_sound);
    }
    void TearDown() override
    {
        m_panel.reset();
        Center()->ClearAlarms();
        QCoreApplication::processEvents();
        EXPECT_EQ(CAlarmInfoEvent::LiveCount(), 0) << "alarm copies left behind";
        CAlarmSoundPlayer::SetCurrent(nullptr);
        CModelManager::Instance()->Clear();
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->Clear();
        ClientRestoreMgr::Instance()->Clear();
        Zelvio::CClock::SetNow(nullptr);
        m_entrance = CHandle<Zelvio::CStream>();
        m_yard = CHandle<Zelvio::CStream>();
        m_dvr = CHandle<Zelvio::CDevice>();
        LiveViewTest::TearDown();
    }

    static Zelvio::CAlarmCenter* Center() { return Zelvio::CSingleton<Zelvio::CAlarmCenter>::Instance(); }
    static CEventModel* Events()
    {
        return static_cast<CEventModel*>(CModelManager::Instance()->GetModel(CModelManager::Event));
    }
    unsigned int DeviceKey() const { return m_dvr->m_struDevice.LSH; }
    unsigned int ChannelKey(const CHandle<Zelvio::CStream>& camera) const { return camera->GetStreamData().ChannelLSH; }

    // Records made at the test's clock.
    AlarmInfoPtr Motion(const CHandle<Zelvio::CStream>& camera, const std::string& detail = "Lobby Entrance")
    {
        return Shared(Zelvio::CMotionDetectionAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, DeviceKey(),
                                                                   ChannelKey(camera), detail));
    }
    AlarmInfoPtr Disk(const std::string& detail = "Lobby HDD1")
    {
        return Shared(Zelvio::CHDDFullAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, DeviceKey(), detail));
    }
    // Raised through the centre, which keeps it active.
    static void Raise(const AlarmInfoPtr& record) { Center()->ProcessAlarm(AlarmInfoList{record}); }

    static bool Rows(QAbstractItemModel* model, int count)
    {
        return WaitForUi([&] { return model->rowCount() == count; });
    }
    static QString Cell(const QAbstractItemModel* model, int row, int column)
    {
        return model->index(row, column).data().toString();
    }

    CAlarmEvent& Panel()
    {
        if (!m_panel) {
            m_panel = std::make_unique<CAlarmEvent>();
            m_panel->resize(1000, CAlarmEvent::kRaisedHeight);
        }
        return *m_panel;
    }
    CTableView* View() { return Panel().findChild<CTableView*>("pAlarmView"); }
    QAbstractItemModel* Shown() { return View()->model(); }
    // The view's row of the alarm with the number, -1 when none shows it.
    int ViewRow(const QString& number, bool raised = true)
    {
        for (int row = 0; row < Shown()->rowCount(); ++row)
            if (Cell(Shown(), row, CAlarmModel::ColId) == number
                && Shown()->index(row, CAlarmModel::ColPreview).data(CAlarmModel::RaisedRole).toBool() == raised)
                return row;
        return -1;
    }
    // What the cell editor does: the text goes in and the view says so.
    void Comment(int viewRow, const QString& text)
    {
        const QModelIndex cell = Shown()->index(viewRow, CAlarmModel::ColNotation);
        ASSERT_TRUE(Shown()->setData(cell, text));
        emit View()->SignalEditingFinished(cell);
    }
    FakePageFrame* MainFrame()
    {
        auto* frame = new FakePageFrame;
        frame->setParent(&m_owner);
        ClientRestoreMgr::Instance()->RecordWnd(0, frame, frame);
        ClientRestoreMgr::Instance()->InsertValue(0, 0, CBaseFrame::FrameType(1));
        return frame;
    }

    std::atomic<time_t> m_now{1798700000};
    CHandle<Zelvio::CDevice> m_dvr;
    CHandle<Zelvio::CStream> m_entrance;
    CHandle<Zelvio::CStream> m_yard;
    FakeSound m_sound;
    std::unique_ptr<CAlarmEvent> m_panel;
    QWidget m_owner;
};

// A row of the list as it is meant to be.
struct ExpectedRow {
    int alarm;  // index in the pool
    bool raised;
    int number;
    int counter;
    QString comment;
};

// The walk down the list as it is meant to be, top row first: a raise takes
// the next number, a finish its listed twin's number and comment, and the
// oldest row goes past the limit.
struct ExpectedList {
    std::deque<ExpectedRow> rows;
    int count = 0;

    void Add(int alarm, bool raised)
    {
        if (rows.size() == size_t(CAlarmModel::kMaxRows))
            rows.pop_back();
        ExpectedRow row {alarm, raised, 0, 0, QString()};
        auto twin = raised ? rows.end() : std::find_if(rows.begin(), rows.end(), [&](const ExpectedRow& listed) {
            return listed.alarm == alarm;
        });
        if (twin != rows.end()) {
            row.number = twin->counter;
            row.comment = twin->comment;
        } else {
            row.number = ++count;
        }
        row.counter = count;
        rows.push_front(row);
    }
};

// A burst's alarms by their index in a pool, each raised or finished.
using Burst = std::vector<std::pair<int, bool>>;

// Hands the burst to the model from another thread, as the alarm centre
// does, and waits until the list holds as many rows as meant, topped by the
// row meant to be on top.
bool SentFromAnotherThread(CAlarmModel& model, const std::vector<AlarmInfoPtr>& pool, const Burst& burst,
                           const ExpectedList& list)
{
    std::thread([&] {
        for (const auto& [alarm, raised] : burst)
            raised ? model.Receive(pool[size_t(alarm)].get()) : model.ReceiveFinishAlarm(pool[size_t(alarm)].get());
    }).join();
    const ExpectedRow& top = list.rows.front();
    const QString number = QString::number(top.number);
    return WaitForUi([&] {
        return model.rowCount() == int(list.rows.size())
            && model.index(0, CAlarmModel::ColId).data().toString() == number
            && model.index(0, CAlarmModel::ColPreview).data(CAlarmModel::NumberRole).toInt() == top.counter;
    }, 30000);
}

}  // namespace

// ------------------------------------------------------------ alarm list

TEST_F(AlarmPanelTest, AtAThousandRowsTheBottomRowGoesFirst)
{
    CAlarmModel model;
    std::vector<AlarmInfoPtr> records;
    for (int i = 1; i <= 1001; ++i)
        records.push_back(Motion(m_entrance, "camera " + std::to_string(i)));
    // Posted from another thread, as the centre does.
    std::thread([&] {
        for (int i = 0; i < 1000; ++i)
            model.Receive(records[size_t(i)].get());
    }).join();
    ASSERT_TRUE(Rows(&model, 1000));
    ASSERT_TRUE(WaitForUi([&] { return Cell(&model, 0, CAlarmModel::ColId) == "1000"; }));
    EXPECT_EQ(Cell(&model, 999, CAlarmModel::ColDetail), "camera 1");

    model.Receive(records[1000].get());
    ASSERT_TRUE(WaitForUi([&] { return Cell(&model, 0, CAlarmModel::ColId) == "1001"; }));
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(Cell(&model, 999, CAlarmModel::ColDetail), "camera 2");

    // The alarm of the bottom row finishes: that row goes first, so the
    // finished row gets a new number and no comment.
    model.setData(model.index(999, CAlarmModel::ColNotation), "seen");
    model.ReceiveFinishAlarm(records[1].get());
    ASSERT_TRUE(WaitForUi([&] { return Cell(&model, 0, CAlarmModel::ColId) == "1002"; }));
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(Cell(&model, 0, CAlarmModel::ColNotation), "");
    EXPECT_EQ(Cell(&model, 999, CAlarmModel::ColDetail), "camera 3");
}

// A random run of raises, finishes and comments, one alarm at a time and in
// bursts of random size from the centre's thread, against the list as it
// is meant to be: one row at the top per alarm, the bottom row gone first at
// a thousand, a finish taking the number and comment of the topmost row of
// its alarm still listed once the bottom row is gone, and every cell with
// the values, roles and flags a row is made with.
TEST_F(AlarmPanelTest, ARandomRunListsWhatTheListIsMeantToShow)
{
    std::vector<AlarmInfoPtr> pool;
    for (int i = 0; i < 40; ++i)
        pool.push_back(i % 8 == 5 ? Disk("disk " + std::to_string(i))
                                  : Motion(i % 2 ? m_yard : m_entrance, "alarm " + std::to_string(i)));
    ExpectedList list;
    std::deque<ExpectedRow>& expected = list.rows;  // top row first
    const auto expect = [&list](int alarm, bool raised) { list.Add(alarm, raised); };

    CAlarmModel alone;
    CAlarmModel bursts;
    std::mt19937 random(127);
    int step = 0;
    while (step < 2600) {
        const int size = std::uniform_int_distribution<int>(1, 300)(random);
        Burst burst;
        for (int i = 0; i < size; ++i, ++step) {
            const int alarm = std::uniform_int_distribution<int>(0, int(pool.size()) - 1)(random);
            burst.emplace_back(alarm, random() % 3 != 0);
        }
        for (const auto& [alarm, raised] : burst) {
            raised ? alone.Receive(pool[size_t(alarm)].get()) : alone.ReceiveFinishAlarm(pool[size_t(alarm)].get());
            QCoreApplication::processEvents();
            expect(alarm, raised);
        }
        ASSERT_TRUE(SentFromAnotherThread(bursts, pool, burst, list));
        // A few comments, on the same rows of both lists.
        for (int i = 0; i < 3; ++i) {
            const int row = std::uniform_int_distribution<int>(0, int(expected.size()) - 1)(random);
            const QString text = QStringLiteral("note %1").arg(step + i);
            for (CAlarmModel* model : {&alone, &bursts})
                ASSERT_TRUE(model->setData(model->index(row, CAlarmModel::ColNotation), text));
            expected[size_t(row)].comment = text;
        }
    }

    const QString time = CAlarmModel::TimeText(m_now.load());
    const QVariant red = QColor(255, 0, 0);
    for (CAlarmModel* model : {&alone, &bursts}) {
        ASSERT_EQ(model->rowCount(), CAlarmModel::kMaxRows);
        for (int row = 0; row < model->rowCount(); ++row) {
            const ExpectedRow& want = expected[size_t(row)];
            const CAlarmInfo& record = *pool[size_t(want.alarm)];
            const bool disk = record.GetChannelLSH() == CAlarmInfo::s_uNPOS;
            const QString content = qZelvio::ConvertToUnicode(record.GetContent());
            using Roles = QMap<int, QVariant>;
            auto cell = [&](const QString& text, Roles more) {
                more.insert(Qt::DisplayRole, text);
                more.insert(Qt::ForegroundRole, red);
                return more;
            };
            Roles preview {{CAlarmModel::NumberRole, want.counter},
                           {CAlarmModel::TimeRole, qint64(record.GetAlarmTime())},
                           {CAlarmModel::SourceRole, int(CAlarmInfo::SOURCE_DEVICE)},
                           {CAlarmModel::DetailRole, qZelvio::ConvertToUnicode(record.GetDetail().c_str())},
                           {CAlarmModel::ContentRole, content},
                           {CAlarmModel::TypeRole, int(record.GetAlarmType())},
                           {CAlarmModel::OwnerRole, record.GetDeviceLSH()},
                           {CAlarmModel::ChannelRole, record.GetChannelLSH()},
                           {CAlarmModel::RaisedRole, want.raised}};
            Roles email;
            if (want.raised && !disk)
                preview.insert(CAlarmModel::ButtonRole, true);
            if (want.raised)
                email.insert(CAlarmModel::ButtonRole, true);
            const std::vector<Roles> cells {
                cell(QString::number(want.number), {{CAlarmModel::SortKeyRole, want.number + 1000}}),
                cell(time, {}),
                cell(QStringLiteral("DVR"), {}),
                cell(qZelvio::ConvertToUnicode(record.GetDetail().c_str()), {}),
                cell(content + (want.raised ? " Start" : " Stop"),
                     {{CAlarmModel::FilterKeyRole,
                       QStringLiteral("Filter%1").arg(int(record.GetAlarmType()), 3, 10, QLatin1Char('0'))}}),
                cell(QString(), preview),
                cell(QString(), email),
                cell(want.comment, {{CAlarmModel::MaxLengthRole, 64}}),
            };
            for (int column = 0; column < CAlarmModel::ColumnCount; ++column) {
                const QModelIndex index = model->index(row, column);
                Roles held = model->itemData(index);
                held.remove(Qt::DecorationRole);  // icons compare by cache key only
                const bool icon = (column == CAlarmModel::ColPreview && want.raised && !disk)
                    || (column == CAlarmModel::ColEmail && want.raised);
                ASSERT_EQ(index.data(Qt::DecorationRole).isValid(), icon) << "row " << row << " column " << column;
                Roles roles = cells[size_t(column)];
                for (auto it = roles.begin(); it != roles.end(); ++it)
                    ASSERT_EQ(held.value(it.key()), it.value())
                        << "row " << row << " column " << column << " role " << it.key();
                for (auto it = held.begin(); it != held.end(); ++it)
                    ASSERT_TRUE(roles.contains(it.key()))
                        << "row " << row << " column " << column << " extra role " << it.key();
                const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled
                    | Qt::ItemIsDropEnabled | (column == CAlarmModel::ColNotation ? Qt::ItemIsEditable : Qt::NoItemFlags);
                ASSERT_EQ(model->flags(index), flags) << "row " << row << " column " << column;
                ASSERT_EQ(index.data(Qt::EditRole), index.data()) << "row " << row << " column " << column;
            }
            ASSERT_EQ(model->index(row, CAlarmModel::ColNotation).data(Qt::ToolTipRole).toString(), want.comment);
        }
    }
}

// Bursts larger than the list, so most of their rows are pushed out before
// they are listed, with finishes whose raised twin is still waiting, already
// pushed out, or listed with a comment; against the walk down the list as
// it is meant to be.
// Bursts of distinct alarms, many more than the list holds: the keys that
// pair a finish with its waiting row go with their rows, so a long-running
// client does not hold one for every alarm since the last clear.
TEST_F(AlarmPanelTest, TheKeysOfWaitingRowsGoWithTheirRows)
{
    CAlarmModel model;
    for (int round = 0; round < 3; ++round) {
        std::vector<AlarmInfoPtr> burst;
        for (int i = 0; i < 2000; ++i)
            burst.push_back(
                Motion(i % 2 ? m_yard : m_entrance, "burst " + std::to_string(round) + "." + std::to_string(i)));
        std::thread([&] {
            for (const AlarmInfoPtr& alarm : burst)
                model.Receive(alarm.get());
        }).join();
        const QString last = qZelvio::ConvertToUnicode(burst.back()->GetDetail().c_str());
        ASSERT_TRUE(WaitForUi([&] {
            return model.rowCount() == CAlarmModel::kMaxRows && Cell(&model, 0, CAlarmModel::ColDetail) == last;
        }, 30000));
        EXPECT_LE(model.WaitingKeyCount(), size_t(CAlarmModel::kMaxRows) + 1) << "round " << round;
    }
}

TEST_F(AlarmPanelTest, BurstsPastAThousandPairFinishesAsAWalkDownTheListWould)
{
    std::vector<AlarmInfoPtr> pool;
    for (int i = 0; i < 1500; ++i)
        pool.push_back(Motion(i % 2 ? m_yard : m_entrance, "alarm " + std::to_string(i)));
    ExpectedList list;
    std::deque<ExpectedRow>& expected = list.rows;  // top row first
    const auto expect = [&list](int alarm, bool raised) { list.Add(alarm, raised); };

    CAlarmModel model;
    std::mt19937 random(4099);
    for (int round = 0; round < 8; ++round) {
        const int size = std::uniform_int_distribution<int>(900, 2500)(random);
        // Finishes mostly of alarms raised lately, so that many find a twin.
        Burst burst;
        for (int i = 0; i < size; ++i) {
            const bool raised = random() % 3 != 0;
            const int spread = raised ? int(pool.size()) : 60;
            int alarm = std::uniform_int_distribution<int>(0, spread - 1)(random);
            if (!raised && !burst.empty())
                alarm = burst[size_t(std::uniform_int_distribution<int>(
                                         std::max(0, int(burst.size()) - 1200), int(burst.size()) - 1)(random))]
                            .first;
            burst.emplace_back(alarm, raised);
            expect(alarm, raised);
        }
        ASSERT_TRUE(SentFromAnotherThread(model, pool, burst, list));
        for (int row = 0; row < model.rowCount(); ++row) {
            const ExpectedRow& want = expected[size_t(row)];
            const QString detail = qZelvio::ConvertToUnicode(pool[size_t(want.alarm)]->GetDetail().c_str());
            ASSERT_EQ(Cell(&model, row, CAlarmModel::ColId), QString::number(want.number)) << "round " << round
                                                                                           << " row " << row;
            ASSERT_EQ(model.index(row, CAlarmModel::ColPreview).data(CAlarmModel::NumberRole).toInt(), want.counter)
                << "round " << round << " row " << row;
            ASSERT_EQ(Cell(&model, row, CAlarmModel::ColDetail), detail) << "round " << round << " row " << row;
            ASSERT_EQ(model.index(row, CAlarmModel::ColPreview).data(CAlarmModel::DetailRole).toString(), detail)
                << "round " << round << " row " << row;
            ASSERT_EQ(Cell(&model, row, CAlarmModel::ColNotation), want.comment) << "round " << round << " row " << row;
        }
        for (int i = 0; i < 40; ++i) {
            const int row = std::uniform_int_distribution<int>(0, int(expected.size()) - 1)(random);
            const QString text = QStringLiteral("note %1.%2").arg(round).arg(i);
            ASSERT_TRUE(model.setData(model.index(row, CAlarmModel::ColNotation), text));
            expected[size_t(row)].comment = text;
        }
    }
}

// Runs of raises longer than the list, before, after and between finishes:
// the raises a run pushes out before the list takes them still count, and
// a finish pairs with a raise of its run or of the one before exactly as
// the walk down the list would.
TEST_F(AlarmPanelTest, RunsOfRaisesPastTheLimitCountAndPairAsAWalkDownTheListWould)
{
    std::vector<AlarmInfoPtr> pool;
    for (int i = 0; i < 3000; ++i)
        pool.push_back(i % 7 == 3 ? Disk("disk " + std::to_string(i))
                                  : Motion(i % 2 ? m_yard : m_entrance, "alarm " + std::to_string(i)));
    const auto raises = [](int from, int count) {
        Burst run;
        for (int i = 0; i < count; ++i)
            run.emplace_back((from + i) % 3000, true);
        return run;
    };
    const auto finishes = [](std::initializer_list<int> alarms) {
        Burst run;
        for (int alarm : alarms)
            run.emplace_back(alarm, false);
        return run;
    };
    const auto join = [](std::initializer_list<Burst> runs) {
        Burst burst;
        for (const Burst& run : runs)
            burst.insert(burst.end(), run.begin(), run.end());
        return burst;
    };
    const std::vector<std::pair<const char*, Burst>> bursts {
        {"a run alone", raises(0, 2600)},
        // Of the run before: listed near its top, near its bottom, and
        // pushed out before it was listed.
        {"finishes of the run before", finishes({2599, 2550, 1700, 1601, 900, 10})},
        {"a run, then finishes in and out of its last thousand",
         join({raises(100, 1800), finishes({1890, 1500, 1000, 400, 150})})},
        {"finishes, then a run", join({finishes({1899, 1880, 5}), raises(2000, 2300)})},
        {"a run ending in a finish of its own near alarm", join({raises(500, 1500), finishes({1990})})},
        {"runs around a finish", join({raises(0, 1200), finishes({1150}), raises(1200, 1100)})},
    };
    const QString time = CAlarmModel::TimeText(m_now.load());
    ExpectedList list;
    CAlarmModel model;
    int round = 0;
    for (const auto& [name, burst] : bursts) {
        for (const auto& [alarm, raised] : burst)
            list.Add(alarm, raised);
        ASSERT_TRUE(SentFromAnotherThread(model, pool, burst, list)) << name;
        ASSERT_EQ(model.rowCount(), CAlarmModel::kMaxRows) << name;
        for (int row = 0; row < model.rowCount(); ++row) {
            const ExpectedRow& want = list.rows[size_t(row)];
            const CAlarmInfo& record = *pool[size_t(want.alarm)];
            ASSERT_EQ(Cell(&model, row, CAlarmModel::ColId), QString::number(want.number)) << name << " row " << row;
            ASSERT_EQ(model.index(row, CAlarmModel::ColPreview).data(CAlarmModel::NumberRole).toInt(), want.counter)
                << name << " row " << row;
            ASSERT_EQ(Cell(&model, row, CAlarmModel::ColDetail), qZelvio::ConvertToUnicode(record.GetDetail().c_str()))
                << name << " row " << row;
            ASSERT_EQ(model.index(row, CAlarmModel::ColPreview).data(CAlarmModel::RaisedRole).toBool(), want.raised)
                << name << " row " << row;
            ASSERT_EQ(Cell(&model, row, CAlarmModel::ColNotation), want.comment) << name << " row " << row;
            // The row's own keys, which pair its finish.
            const QModelIndex keys = model.index(row, CAlarmModel::ColPreview);
            ASSERT_EQ(Cell(&model, row, CAlarmModel::ColTime), time) << name << " row " << row;
            ASSERT_EQ(keys.data(CAlarmModel::TimeRole).toLongLong(), qint64(record.GetAlarmTime()))
                << name << " row " << row;
            ASSERT_EQ(keys.data(CAlarmModel::OwnerRole).toUInt(), record.GetDeviceLSH()) << name << " row " << row;
            ASSERT_EQ(keys.data(CAlarmModel::ChannelRole).toUInt(), record.GetChannelLSH()) << name << " row " << row;
            ASSERT_EQ(keys.data(CAlarmModel::TypeRole).toInt(), int(record.GetAlarmType())) << name << " row " << row;
        }
        // Comments for the finishes of the next bursts to carry.
        for (int row : {0, 3, 40, 600, 999}) {
            const QString text = QStringLiteral("seen %1.%2").arg(round).arg(row);
            ASSERT_TRUE(model.setData(model.index(row, CAlarmModel::ColNotation), text));
            list.rows[size_t(row)].comment = text;
        }
        ++round;
    }
}

// A burst that keeps coming while the list, full already, takes its rows:
// what is listed in the end is what the same alarms one at a time would
// have left, numbers, pairs and comments alike.
TEST_F(AlarmPanelTest, ABurstStillComingOverAFullListEndsAsItsAlarmsOneAtATimeWould)
{
    std::vector<AlarmInfoPtr> pool;
    for (int i = 0; i < 2000; ++i)
        pool.push_back(Motion(i % 2 ? m_yard : m_entrance, "alarm " + std::to_string(i)));
    ExpectedList list;
    CAlarmModel model;
    Burst first;
    for (int i = 0; i < CAlarmModel::kMaxRows; ++i) {
        first.emplace_back(i, true);
        list.Add(i, true);
    }
    ASSERT_TRUE(SentFromAnotherThread(model, pool, first, list));
    for (int row : {0, 10, 500})
        ASSERT_TRUE(model.setData(model.index(row, CAlarmModel::ColNotation), QStringLiteral("seen %1").arg(row)));
    for (int row : {0, 10, 500})
        list.rows[size_t(row)].comment = QStringLiteral("seen %1").arg(row);

    // Raises of new alarms and finishes of recent ones, listed or waiting,
    // sent in small pieces while the GUI thread takes its turns.
    std::mt19937 random(811);
    Burst burst;
    for (int i = 0; i < 3000; ++i) {
        const bool raised = random() % 4 != 0;
        const int alarm = raised ? std::uniform_int_distribution<int>(0, int(pool.size()) - 1)(random)
                                 : list.rows[size_t(std::uniform_int_distribution<int>(0, 40)(random))].alarm;
        burst.emplace_back(alarm, raised);
        list.Add(alarm, raised);
    }
    std::atomic<bool> sent {false};
    std::thread sender([&] {
        for (size_t i = 0; i < burst.size(); ++i) {
            const auto& [alarm, raised] = burst[i];
            raised ? model.Receive(pool[size_t(alarm)].get()) : model.ReceiveFinishAlarm(pool[size_t(alarm)].get());
            if (i % 50 == 49)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sent = true;
    });
    const ExpectedRow& top = list.rows.front();
    const bool listed = WaitForUi([&] {
        return sent && model.index(0, CAlarmModel::ColId).data().toString() == QString::number(top.number)
            && model.index(0, CAlarmModel::ColPreview).data(CAlarmModel::NumberRole).toInt() == top.counter;
    }, 60000);
    sender.join();
    ASSERT_TRUE(listed);
    ASSERT_EQ(model.rowCount(), CAlarmModel::kMaxRows);
    for (int row = 0; row < model.rowCount(); ++row) {
        const ExpectedRow& want = list.rows[size_t(row)];
        ASSERT_EQ(Cell(&model, row, CAlarmModel::ColId), QString::number(want.number)) << "row " << row;
        ASSERT_EQ(model.index(row, CAlarmModel::ColPreview).data(CAlarmModel::NumberRole).toInt(), want.counter)
            << "row " << row;
        ASSERT_EQ(Cell(&model, row, CAlarmModel::ColDetail),
                  qZelvio::ConvertToUnicode(pool[size_t(want.alarm)]->GetDetail().c_str()))
            << "row " << row;
        ASSERT_EQ(Cell(&model, row, CAlarmModel::ColContent).endsWith(want.raised ? "Start" : "Stop"), true)
            << "row " << row;
        ASSERT_EQ(Cell(&model, row, CAlarmModel::ColNotation), want.comment) << "row " << row;
    }
}

// An alarm raised twice in a burst, its older row pushed out before the
// finish comes: the finish takes the newer row's number. Details longer than
// a string keeps in itself, so a key left viewing the older row's record
// reads freed memory.
TEST_F(AlarmPanelTest, AFinishFindsTheNewerRaiseOfItsAlarmAfterTheOlderRowWentPastTheLimit)
{
    std::vector<AlarmInfoPtr> pool;
    for (int i = 0; i <= 1100; ++i)
        pool.push_back(Motion(m_entrance, "the entrance camera's alarm number " + std::to_string(i)));
    ExpectedList list;
    Burst burst;
    const auto add = [&](int alarm, bool raised) {
        burst.emplace_back(alarm, raised);
        list.Add(alarm, raised);
    };
    add(0, true);
    for (int i = 1; i <= 500; ++i)
        add(i, true);
    add(0, true);
    for (int i = 501; i <= 1100; ++i)
        add(i, true);
    add(0, false);

    CAlarmModel model;
    ASSERT_TRUE(SentFromAnotherThread(model, pool, burst, list));
    EXPECT_EQ(Cell(&model, 0, CAlarmModel::ColId), QString::number(list.rows.front().number));
    EXPECT_EQ(Cell(&model, 0, CAlarmModel::ColId), "502") << "the newer raise's number";
    EXPECT_TRUE(Cell(&model, 0, CAlarmModel::ColContent).endsWith("Stop"));
    EXPECT_EQ(model.rowCount(), CAlarmModel::kMaxRows);
}

TEST_F(AlarmPanelTest, ARaiseAndItsFinishShareANumberAndSoundAsTheirKind)
{
    CAlarmModel model;
    model.SetOpenVoice(true);
    model.SetAutoPreview(true);
    QSignalSpy updates(&model, &CAlarmModel::SignalUpdateAlarm);
    QSignalSpy autoPreviews(&model, &CAlarmModel::SignalOutoPreview);
    const time_t raisedAt = m_now;
    const AlarmInfoPtr motion = Motion(m_entrance);
    const AlarmInfoPtr disk = Disk();
    const AlarmInfoPtr resolution = Shared(Zelvio::CResolutionNotMatchAlarmInfo::Construct(
        CAlarmInfo::SOURCE_DEVICE, DeviceKey(), ChannelKey(m_yard), "Lobby Yard"));
    // One at a time, each its own batch with its own tone.
    model.Receive(motion.get());
    ASSERT_TRUE(Rows(&model, 1));
    model.Receive(disk.get());
    ASSERT_TRUE(Rows(&model, 2));
    model.Receive(resolution.get());
    ASSERT_TRUE(Rows(&model, 3));
    m_now += 25;
    model.ReceiveFinishAlarm(motion.get());
    ASSERT_TRUE(Rows(&model, 4));
    model.ReceiveFinishAlarm(resolution.get());
    ASSERT_TRUE(Rows(&model, 5));

    const QString content = qZelvio::ConvertToUnicode(motion->GetContent());
    // Model rows, newest first: resolution stop, motion stop, resolution
    // start, disk start, motion start.
    EXPECT_EQ(Cell(&model, 1, CAlarmModel::ColId), "1");
    EXPECT_EQ(Cell(&model, 1, CAlarmModel::ColContent), content + " Stop");
    EXPECT_EQ(Cell(&model, 1, CAlarmModel::ColTime), CAlarmModel::TimeText(raisedAt + 25));
    EXPECT_EQ(Cell(&model, 4, CAlarmModel::ColId), "1");
    EXPECT_EQ(Cell(&model, 4, CAlarmModel::ColContent), content + " Start");
    EXPECT_EQ(Cell(&model, 4, CAlarmModel::ColTime), CAlarmModel::TimeText(raisedAt));
    EXPECT_EQ(Cell(&model, 4, CAlarmModel::ColSource), "DVR");
    EXPECT_EQ(Cell(&model, 0, CAlarmModel::ColId), "3");
    EXPECT_EQ(model.index(4, CAlarmModel::ColContent).data(CAlarmModel::FilterKeyRole).toString(), "Filter003");
    EXPECT_EQ(model.index(4, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_TRUE(model.index(4, CAlarmModel::ColNotation).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(model.index(4, CAlarmModel::ColDetail).flags() & Qt::ItemIsEditable);

    struct Buttons {
        int row;
        bool preview;
        bool email;
    };
    // Finished rows have none; the disk alarm (whole device) only e-mail.
    for (const Buttons& b : {Buttons{0, false, false}, Buttons{1, false, false}, Buttons{2, true, true},
                             Buttons{3, false, true}, Buttons{4, true, true}}) {
        EXPECT_EQ(model.index(b.row, CAlarmModel::ColPreview).data(CAlarmModel::ButtonRole).toBool(), b.preview)
            << b.row;
        EXPECT_EQ(model.index(b.row, CAlarmModel::ColEmail).data(CAlarmModel::ButtonRole).toBool(), b.email) << b.row;
    }
    // Only the two previewable raises told the panel and the preview.
    EXPECT_EQ(updates.count(), 2);
    EXPECT_EQ(autoPreviews.count(), 2);
    const QModelIndexList previewable = model.GetValidPreviewIndexs();
    ASSERT_EQ(previewable.size(), 2);
    EXPECT_EQ(previewable[0].data(CAlarmModel::NumberRole).toInt(), 1);
    EXPECT_EQ(previewable[1].data(CAlarmModel::NumberRole).toInt(), 3);

    // Motion at start and stop, the disk as a device fault, type 13 never.
    const QString dir = QString::fromStdString(m_dir.Dir());
    EXPECT_EQ(m_sound.played, (std::vector<QString>{dir + "Sound/Motion.wav", dir + "Sound/DeviceAbnormal.wav",
                                                    dir + "Sound/Motion.wav"}));

    // Sound off plays nothing.
    m_sound.played.clear();
    model.SetOpenVoice(false);
    model.Receive(Motion(m_yard).get());
    model.Receive(Disk("Lobby HDD2").get());
    ASSERT_TRUE(Rows(&model, 7));
    EXPECT_TRUE(m_sound.played.empty());
}

TEST_F(AlarmPanelTest, ABurstGoesInOverAFewTurnsAndListsAsAlarmsOneAtATimeWould)
{
    // The same alarms reach a model one at a time and the panel's model in
    // two bursts: the rows must come out the same.
    CAlarmModel alone;
    CAlarmModel* burst = Panel().GetAlarmModel();
    burst->SetOpenVoice(true);
    burst->SetAutoPreview(true);
    struct Step {
        AlarmInfoPtr record;
        bool raised;
    };
    std::vector<Step> before;
    std::vector<Step> during;
    std::vector<AlarmInfoPtr> held;
    for (int i = 0; i < 300; ++i) {
        held.push_back(Motion(m_entrance, "held " + std::to_string(i)));
        before.push_back({held.back(), true});
    }
    std::vector<AlarmInfoPtr> fresh;
    const AlarmInfoPtr twice = Motion(m_yard, "twice");
    for (int i = 0; i < 800; ++i) {
        fresh.push_back(i % 7 == 3 ? Disk("disk " + std::to_string(i)) : Motion(m_yard, "new " + std::to_string(i)));
        during.push_back({fresh.back(), true});
        // Finishes of rows held before, some by then pushed off the bottom;
        // of rows of the same burst; of the same alarm raised twice; and of
        // one never listed.
        if (i % 5 == 0)
            during.push_back({held[size_t(i * 3 % 300)], false});
        if (i % 9 == 8)
            during.push_back({fresh[size_t(i / 2)], false});
        if (i == 400 || i == 410)
            during.push_back({twice, true});
        if (i == 420)
            during.push_back({twice, false});
    }
    during.push_back({Motion(m_yard, "never raised"), false});
    // The newest alarm has no tone of its own; the burst sounds each kind's
    // tone once, newest first.
    during.push_back({Shared(Zelvio::CResolutionNotMatchAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, DeviceKey(),
                                                                             ChannelKey(m_yard), "Lobby Yard")),
                      true});

    auto deliver = [](CAlarmModel* model, const Step& step) {
        if (step.raised)
            model->Receive(step.record.get());
        else
            model->ReceiveFinishAlarm(step.record.get());
    };
    // Posted on this thread, so each turn is taken before the next alarm.
    auto oneAtATime = [&](const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            deliver(&alone, step);
            QCoreApplication::processEvents();
        }
    };
    oneAtATime(before);
    ASSERT_EQ(alone.rowCount(), 300);
    // From the centre's thread, all before the GUI thread's next turn.
    std::thread([&] {
        for (const Step& step : before)
            deliver(burst, step);
    }).join();
    ASSERT_TRUE(Rows(burst, 300));
    for (CAlarmModel* model : {&alone, burst})
        for (int row : {0, 150, 299})
            model->setData(model->index(row, CAlarmModel::ColNotation), QStringLiteral("seen %1").arg(row));

    QSignalSpy inserted(burst, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(burst, &QAbstractItemModel::rowsRemoved);
    QSignalSpy updates(burst, &CAlarmModel::SignalUpdateAlarm);
    QSignalSpy previews(burst, &CAlarmModel::SignalOutoPreview);
    int mostRows = 0;
    const QMetaObject::Connection watch = QObject::connect(burst, &QAbstractItemModel::rowsInserted, burst, [&] {
        mostRows = std::max(mostRows, burst->rowCount());
    });
    m_sound.played.clear();
    m_now += 30;
    std::thread([&] {
        for (const Step& step : during)
            deliver(burst, step);
    }).join();
    // The burst's notice comes once its last row is in; a sanitized build on
    // a busy machine takes many short turns for a thousand rows.
    ASSERT_TRUE(WaitForUi([&] { return updates.count() > 0; }, 60000));
    QObject::disconnect(watch);
    EXPECT_GT(inserted.count(), 1) << "a thousand rows take more than one turn";
    EXPECT_GE(inserted.count(), removed.count()) << "at most one removal a turn";
    EXPECT_LE(mostRows, CAlarmModel::kMaxRows);
    QCoreApplication::processEvents();
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(previews.count(), 1);
    const QString dir = QString::fromStdString(m_dir.Dir());
    EXPECT_EQ(m_sound.played, (std::vector<QString>{dir + "Sound/Motion.wav", dir + "Sound/DeviceAbnormal.wav"}));

    oneAtATime(during);
    ASSERT_EQ(burst->rowCount(), CAlarmModel::kMaxRows);
    ASSERT_EQ(alone.rowCount(), CAlarmModel::kMaxRows);
    int paired = 0;
    for (int row = 0; row < CAlarmModel::kMaxRows; ++row) {
        for (int column = 0; column < CAlarmModel::ColumnCount; ++column)
            ASSERT_EQ(Cell(burst, row, column), Cell(&alone, row, column)) << "row " << row << " column " << column;
        for (int role : {int(CAlarmModel::NumberRole), int(CAlarmModel::RaisedRole), int(CAlarmModel::ButtonRole)})
            ASSERT_EQ(burst->index(row, CAlarmModel::ColPreview).data(role),
                      alone.index(row, CAlarmModel::ColPreview).data(role))
                << "row " << row << " role " << role;
        ASSERT_EQ(burst->index(row, 0).data(CAlarmModel::SortKeyRole), alone.index(row, 0).data(CAlarmModel::SortKeyRole));
        if (!burst->index(row, CAlarmModel::ColPreview).data(CAlarmModel::RaisedRole).toBool()
            && Cell(burst, row, CAlarmModel::ColId).toInt() <= 300)
            ++paired;
    }
    EXPECT_GT(paired, 0) << "some finishes found their raised rows held before the burst";
    // The panel's sorted view shows them all, newest first.
    ASSERT_EQ(Shown()->rowCount(), CAlarmModel::kMaxRows);
    EXPECT_EQ(Cell(Shown(), 0, CAlarmModel::ColId), Cell(burst, 0, CAlarmModel::ColId));
}

TEST_F(AlarmPanelTest, ABurstLargerThanATurnListsEveryAlarmInOrderAndAClearRenumbersWhatWaits)
{
    std::vector<AlarmInfoPtr> records;
    for (int i = 1; i <= 3000; ++i)
        records.push_back(Motion(m_entrance, "camera " + std::to_string(i)));
    // After every turn the list is whole: numbers from the top down without
    // a gap, each row on the alarm after the one below it.
    struct Watched {
        int turns = 0;
        bool whole = true;
        int firstBottom = 0;
    };
    const auto watch = [](CAlarmModel& model, Watched& seen) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [&model, &seen] {
            ++seen.turns;
            const auto camera = [&model](int row) { return Cell(&model, row, CAlarmModel::ColDetail).mid(7).toInt(); };
            const int top = Cell(&model, 0, CAlarmModel::ColId).toInt();
            if (seen.turns == 1)
                seen.firstBottom = camera(model.rowCount() - 1);
            for (int row = 0; row < model.rowCount(); ++row)
                seen.whole = seen.whole && Cell(&model, row, CAlarmModel::ColId).toInt() == top - row
                          && camera(row) == camera(0) - row;
        });
    };
    const auto burst = [&records](CAlarmModel& model) {
        std::thread([&] {
            for (const AlarmInfoPtr& record : records)
                model.Receive(record.get());
        }).join();
    };

    CAlarmModel model;
    QSignalSpy updates(&model, &CAlarmModel::SignalUpdateAlarm);
    Watched seen;
    watch(model, seen);
    burst(model);
    ASSERT_TRUE(WaitForUi([&] { return updates.count() == 1; }));
    EXPECT_GT(seen.turns, 1);
    EXPECT_TRUE(seen.whole);
    // The alarms the burst pushes past the limit are numbered, never built.
    EXPECT_EQ(seen.firstBottom, 2001);
    ASSERT_EQ(model.rowCount(), CAlarmModel::kMaxRows);
    EXPECT_EQ(Cell(&model, 0, CAlarmModel::ColId), "3000");
    EXPECT_EQ(Cell(&model, 999, CAlarmModel::ColId), "2001");
    EXPECT_EQ(Cell(&model, 999, CAlarmModel::ColDetail), "camera 2001");

    // A clear after the first turn of a burst: what waits is numbered again
    // from 1 and still listed, newest on top.
    CAlarmModel cleared;
    QSignalSpy clearedUpdates(&cleared, &CAlarmModel::SignalUpdateAlarm);
    Watched clearedSeen;
    watch(cleared, clearedSeen);
    burst(cleared);
    // One turn a pass of the loop; the first ones may only number, or wait
    // for the burst to stop.
    QElapsedTimer waited;
    waited.start();
    while (clearedSeen.turns == 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents();
    ASSERT_EQ(clearedSeen.turns, 1);
    const int listed = cleared.rowCount();
    ASSERT_LT(listed, CAlarmModel::kMaxRows);
    EXPECT_TRUE(cleared.ClearAlarm());
    ASSERT_TRUE(WaitForUi([&] { return clearedUpdates.count() == 1; }));
    EXPECT_EQ(cleared.rowCount(), CAlarmModel::kMaxRows - listed);
    EXPECT_EQ(Cell(&cleared, 0, CAlarmModel::ColId), QString::number(CAlarmModel::kMaxRows - listed));
    EXPECT_EQ(Cell(&cleared, 0, CAlarmModel::ColDetail), "camera 3000");
    EXPECT_EQ(Cell(&cleared, cleared.rowCount() - 1, CAlarmModel::ColId), "1");
    EXPECT_TRUE(clearedSeen.whole);
}

// A burst's first rows wait while it keeps coming, at most a frame: a flood
// lists only the rows it leaves, a burst that goes on is listed after a
// frame, and a few alarms go in at once. Both waits are stretched here so
// that the test's own pace cannot decide.
TEST_F(AlarmPanelTest, ABurstsFirstRowsWaitWhileItKeepsComingAtMostAFrame)
{
    using Zelvio::CTimeLimits;
    std::vector<AlarmInfoPtr> pool;
    for (int i = 1; i <= 3000; ++i)
        pool.push_back(Motion(m_entrance, "camera " + std::to_string(i)));
    const auto turns = [] {
        for (int pass = 0; pass < 10; ++pass)
            QCoreApplication::processEvents();
    };

    // A flood past the limit in pieces, the GUI thread turning between
    // them: nothing is listed before it stops, then its last thousand only.
    CTimeLimits::Set(CTimeLimits::ALARM_LIST_QUIET, 1000);
    CTimeLimits::Set(CTimeLimits::ALARM_LIST_FRAME, 60000);
    {
        CAlarmModel model;
        int listed = 0;
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [&listed](const QModelIndex&, int first, int last) { listed += last - first + 1; });
        for (int piece = 0; piece < 30; ++piece) {
            for (int i = piece * 100; i < piece * 100 + 100; ++i)
                model.Receive(pool[size_t(i)].get());
            turns();
        }
        EXPECT_EQ(model.rowCount(), 0) << "a flood still coming is listed";
        ASSERT_TRUE(WaitForUi([&] { return Cell(&model, 0, CAlarmModel::ColId) == "3000"; }));
        EXPECT_EQ(listed, CAlarmModel::kMaxRows) << "rows were listed only to be pushed out";
        EXPECT_EQ(Cell(&model, CAlarmModel::kMaxRows - 1, CAlarmModel::ColDetail), "camera 2001");
    }

    // A burst that never stops is listed once a frame has passed.
    CTimeLimits::Set(CTimeLimits::ALARM_LIST_QUIET, 60000);
    CTimeLimits::Set(CTimeLimits::ALARM_LIST_FRAME, 300);
    {
        CAlarmModel model;
        QElapsedTimer sending;
        sending.start();
        for (size_t i = 0; model.rowCount() == 0 && sending.elapsed() < 10000; ++i) {
            for (size_t alarm = 0; alarm < 20; ++alarm)
                model.Receive(pool[(i * 20 + alarm) % pool.size()].get());
            turns();
            QThread::msleep(5);
        }
        ASSERT_GT(model.rowCount(), 0) << "a burst that keeps coming was never listed";
        EXPECT_GE(sending.elapsed(), 300) << "listed before a frame had passed";
    }

    // A few alarms are no flood: they go in at once.
    CTimeLimits::Set(CTimeLimits::ALARM_LIST_FRAME, 60000);
    {
        CAlarmModel model;
        for (size_t i = 0; i < 10; ++i)
            model.Receive(pool[i].get());
        EXPECT_TRUE(Rows(&model, 10));
    }
}

TEST_F(AlarmPanelTest, AFinishTakesTheUpperTwinsCommentAndClearingRestartsTheNumbers)
{
    CAlarmModel model;
    const AlarmInfoPtr motion = Motion(m_entrance);
    // The same alarm twice in one second: two raised rows that both match.
    model.Receive(motion.get());
    model.Receive(motion.get());
    ASSERT_TRUE(Rows(&model, 2));
    model.setData(model.index(0, CAlarmModel::ColNotation), "upper");
    model.setData(model.index(1, CAlarmModel::ColNotation), "lower");
    model.ReceiveFinishAlarm(motion.get());
    ASSERT_TRUE(Rows(&model, 3));
    EXPECT_EQ(Cell(&model, 0, CAlarmModel::ColId), "2");
    EXPECT_EQ(Cell(&model, 0, CAlarmModel::ColNotation), "upper");
    EXPECT_EQ(model.index(0, 0).data(CAlarmModel::SortKeyRole).toInt(), 1002);

    // With the rows above it gone, the lower twin is the topmost one.
    ASSERT_TRUE(model.removeRows(0, 2));
    model.ReceiveFinishAlarm(motion.get());
    ASSERT_TRUE(Rows(&model, 2));
    EXPECT_EQ(Cell(&model, 0, CAlarmModel::ColId), "1");
    EXPECT_EQ(Cell(&model, 0, CAlarmModel::ColNotation), "lower");

    EXPECT_TRUE(model.ClearAlarm());
    EXPECT_EQ(model.rowCount(), 0);
    model.Receive(Disk().get());
    ASSERT_TRUE(Rows(&model, 1));
    EXPECT_EQ(Cell(&model, 0, CAlarmModel::ColId), "1");
}

TEST_F(AlarmPanelTest, ARegisteredModelStartsWithTheActiveAlarmsAndQueuedCopiesGoWithIt)
{
    Raise(Motion(m_entrance));
    Raise(Disk());
    {
        CAlarmModel model;
        ASSERT_TRUE(Rows(&model, 2));
        // Posted but never handled: the copies go with the model.
        model.Receive(Motion(m_yard).get());
        EXPECT_EQ(CAlarmInfoEvent::LiveCount(), 1);
    }
    EXPECT_EQ(CAlarmInfoEvent::LiveCount(), 0);
    Center()->ClearAlarms();
}

// ------------------------------------------------------------ event list

TEST_F(AlarmPanelTest, TheEventListKeepsTheNewestThousandOnOneLineEach)
{
    CEventModel events;
    std::thread([&] {
        for (int i = 1; i <= 1001; ++i)
            events.OnAddEvent(QString("message %1").arg(i), QDateTime::currentDateTime(), false);
    }).join();
    ASSERT_TRUE(WaitForUi([&] { return Cell(&events, 0, 1) == "message 1001"; }));
    EXPECT_EQ(events.rowCount(), 1000);
    EXPECT_EQ(Cell(&events, 999, 1), "message 2");

    const QString text = QStringLiteral("Device  Lobby\r\nwent\toff line.  ");
    const QDateTime when(QDate(2026, 12, 16), QTime(8, 30, 5));
    events.OnAddEvent(text, when, true);
    ASSERT_TRUE(WaitForUi([&] { return Cell(&events, 0, 1) == "Device Lobby went off line."; }));
    EXPECT_EQ(events.index(0, 1).data(Qt::ToolTipRole).toString(), text);
    EXPECT_EQ(Cell(&events, 0, 0), "2026-12-16 08:30:05");
    EXPECT_TRUE(events.index(0, 1).data(CEventModel::kDeviceRole).toBool());
    EXPECT_EQ(events.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(events.headerData(1, Qt::Horizontal).toString(), "Description");
}

TEST_F(AlarmPanelTest, SynchronisationResultsAndFailedArmingsBecomeEvents)
{
    // Only this test's model observes the synchronisation.
    CModelManager::Instance()->Clear();
    CHandle<Zelvio::CDevice> door = Device("Door", "127.0.0.3");
    ASSERT_TRUE(door->Login());
    Device("Offline", "127.0.0.21");
    ASSERT_TRUE(Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg()->SetSyncTime("03:00:00"));
    auto events = std::make_unique<CEventModel>();
    ASSERT_TRUE(Zelvio::CSingleton<Zelvio::CSyncTimeMgr>::Instance()->CheckTime(LocalTime(2031, 3, 4, 3, 0, 1)));
    ASSERT_TRUE(Rows(events.get(), 3));
    QStringList texts;
    for (int row = 0; row < 3; ++row)
        texts << Cell(events.get(), row, 1);
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Device Door synchronize time Successful.", "Device Lobby synchronize time Successful.",
                                  "Device Offline synchronize time failed."}));
    EXPECT_EQ(SQL("SELECT COUNT(*) || ':' || group_concat(DISTINCT Content) FROM TLog_Operation WHERE LogType = 500"),
              "2:Synchronize Time");

    // A refused alarm channel: a row that is not about a device.
    ASSERT_TRUE(CorlinkSim_RefuseAlarmChannel("dvr", 29));
    Zelvio::CAlarmMgr::Instance()->OnGuard(m_dvr);
    ASSERT_TRUE(Rows(events.get(), 4));
    EXPECT_EQ(Cell(events.get(), 0, 1), "Failed to setup alarm, device name: Lobby, error code: 29.");
    EXPECT_FALSE(events->index(0, 1).data(CEventModel::kDeviceRole).toBool());

    // Once the model is gone a failed arming reaches nothing.
    events.reset();
    EXPECT_FALSE(Zelvio::CAlarmMgr::Instance()->FindGuard(m_dvr)->OnGuard());
    QCoreApplication::processEvents();
    CorlinkSim_RefuseAlarmChannel("dvr", 0);
    Zelvio::CAlarmMgr::Instance()->DelGuard(m_dvr);
}

// ----------------------------------------------------------------- panel

TEST_F(AlarmPanelTest, TheTypeBoxesFilterRaisedAndFinishedRows)
{
    CAlarmEvent& panel = Panel();
    CAlarmModel* model = panel.GetAlarmModel();
    const AlarmInfoPtr motion = Motion(m_entrance);
    Raise(motion);
    Raise(Shared(Zelvio::CSignalLossAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, DeviceKey(), ChannelKey(m_yard),
                                                         "Lobby Yard")));
    Raise(Shared(Zelvio::CSemaphoreAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, DeviceKey(), ChannelKey(m_yard),
                                                        "Lobby Yard A1")));
    Raise(Disk());
    model->ReceiveFinishAlarm(motion.get());
    ASSERT_TRUE(Rows(model, 5));
    EXPECT_EQ(Shown()->rowCount(), 5);
    // Sorted by number, newest on top.
    EXPECT_EQ(Cell(Shown(), 0, CAlarmModel::ColId), "4");

    QList<QCheckBox*> boxes;
    for (const char* name : {"pMotionChBox", "pVideoChBox", "pInputChBox", "pDeviceChBox"})
        boxes << panel.findChild<QCheckBox*>(name);
    for (QCheckBox* box : boxes)
        box->setChecked(false);
    EXPECT_EQ(Shown()->rowCount(), 0);
    boxes[0]->setChecked(true);
    ASSERT_EQ(Shown()->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(Shown()->index(row, CAlarmModel::ColContent).data(CAlarmModel::FilterKeyRole).toString(),
                  "Filter003");
    struct Box {
        int box;
        int rows;
    };
    for (const Box& b : {Box{1, 3}, Box{2, 4}, Box{3, 5}}) {
        boxes[b.box]->setChecked(true);
        EXPECT_EQ(Shown()->rowCount(), b.rows) << b.box;
    }
}

// A tip as the tool tip shows it: rich text when it looks like some.
QString TipAsShown(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

TEST_F(AlarmPanelTest, ACommentsTipShowsWhatWasTypedAsTyped)
{
    CAlarmEvent& panel = Panel();
    CAlarmModel* model = panel.GetAlarmModel();
    model->Receive(Motion(m_entrance).get());
    ASSERT_TRUE(Rows(model, 1));
    for (const QString& typed : {QStringLiteral("it's the cleaner"), QStringLiteral("<b>fox</b> & \"cub\""),
                                 QStringLiteral("<img src=\"/etc/x.png\">gate"), QStringLiteral("a < b > c é")}) {
        Comment(0, typed);
        const QModelIndex cell = Shown()->index(0, CAlarmModel::ColNotation);
        EXPECT_EQ(cell.data().toString(), typed);
        EXPECT_EQ(TipAsShown(cell.data(Qt::ToolTipRole).toString()), typed);
    }
}

TEST_F(AlarmPanelTest, CommentsFollowTheAlarmIntoItsFinishAndTheAlarmLog)
{
    ASSERT_TRUE(Zelvio::CLocalLogMgr::Instance()->InitLocalLogMgr());
    Zelvio::CAlarmAppLog log;
    Zelvio::CAlarmMgr::Instance()->RegisterListener(&log);
    CAlarmEvent& panel = Panel();
    CAlarmModel* model = panel.GetAlarmModel();

    // An active alarm's comment reaches its finish row.
    const AlarmInfoPtr gate = Motion(m_entrance, "Lobby's gate");
    Raise(gate);
    ASSERT_TRUE(Rows(model, 1));
    Comment(ViewRow("1"), "it's the cleaner");
    model->ReceiveFinishAlarm(gate.get());
    ASSERT_TRUE(Rows(model, 2));
    EXPECT_EQ(Cell(Shown(), ViewRow("1", false), CAlarmModel::ColNotation), "it's the cleaner");

    // Also across a clear, which finishes every active alarm anew.
    m_now += 5;
    const AlarmInfoPtr yard = Motion(m_yard, "Lobby Yard");
    Raise(yard);
    ASSERT_TRUE(Rows(model, 3));
    Comment(ViewRow("2"), "a fox");
    {
        ModalAnswers yes(true);
        panel.OnClear();
        EXPECT_EQ(yes.seen, QStringList{"Are you sure you want to clear alarm information?"});
    }
    // Both alarms finish, numbered from 1 again; the yard keeps its comment.
    ASSERT_TRUE(Rows(model, 2));
    QStringList finished;
    for (int row = 0; row < 2; ++row)
        finished << Cell(model, row, CAlarmModel::ColDetail) + "=" + Cell(model, row, CAlarmModel::ColNotation);
    finished.sort();
    EXPECT_EQ(finished, (QStringList{"Lobby Yard=a fox", "Lobby's gate="}));

    // Editing a finished row changes its raised twin and drops what was kept.
    ModalAnswers yes(true);
    panel.OnClear();
    ASSERT_TRUE(WaitForUi([&] { return model->rowCount() == 0; }));
    m_now += 5;
    const AlarmInfoPtr door = Motion(m_entrance, "Lobby door");
    Raise(door);
    ASSERT_TRUE(Rows(model, 1));
    Comment(ViewRow("1"), "first");
    model->ReceiveFinishAlarm(door.get());
    ASSERT_TRUE(Rows(model, 2));
    Comment(ViewRow("1", false), "second");
    EXPECT_EQ(Cell(Shown(), ViewRow("1", true), CAlarmModel::ColNotation), "second");
    panel.OnClear();
    ASSERT_TRUE(WaitForUi([&] { return model->rowCount() == 1; }));
    EXPECT_EQ(Cell(model, 0, CAlarmModel::ColNotation), "") << "no stale comment";

    // The alarm log rows carry the last comment of each, bound as written.
    Zelvio::CAlarmMgr::Instance()->UnregisterListener(&log);
    ASSERT_TRUE(WaitForUi([] { return Zelvio::CLocalLogMgr::Instance()->PendingCount() == 0; }));
    Zelvio::CLocalLogMgr::Instance()->UninitLocalLogMgr();
    EXPECT_EQ(SQL("SELECT group_concat(Details || '=' || Comment, ',') FROM (SELECT * FROM TLog_Alarm ORDER BY LSH)"),
              "Lobby's gate=it's the cleaner,Lobby Yard=a fox,Lobby door=second");
}

TEST_F(AlarmPanelTest, EmailAsksForSettingsSendsTheRowOrRefuses)
{
    SmtpTestServer server;
    FakePageFrame* frame = MainFrame();
    CAlarmEvent& panel = Panel();
    CAlarmModel* model = panel.GetAlarmModel();
    Raise(Motion(m_entrance));
    ASSERT_TRUE(Rows(model, 1));
    const QModelIndex email = Shown()->index(0, CAlarmModel::ColEmail);

    // Untouched settings: asked, and on confirmation the e-mail options open.
    for (bool confirm : {false, true}) {
        ModalAnswers answers(confirm);
        panel.OnClickAction(email);
        EXPECT_EQ(answers.seen, QStringList{"Do you want to configure email?"});
    }
    EXPECT_EQ(frame->options, std::vector<int>{3});
    EXPECT_EQ(server.Sessions(), 0);

    Zelvio::CEmailCfg* settings = Zelvio::CSystemCfgMgr::Instance()->GetEmailCfg();
    settings->SetSMTPAddr("127.0.0.1");
    settings->SetSMTPPort(server.Port());
    settings->SetEmailFrom("client@zelvio.test");
    settings->SetEmailTo("guard@zelvio.test");
    panel.OnClickAction(email);
    ASSERT_TRUE(MailSendsEnded(30000));
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].data.find("Subject: Alarm"), std::string::npos) << mails[0].data;
    QString body;
    for (int column = 0; column < CAlarmModel::ColumnCount; ++column)
        body += Cell(Shown(), 0, column) + "  ";
    std::string data = mails[0].data;
    data.erase(std::remove(data.begin(), data.end(), '\r'), data.end());
    data.erase(std::remove(data.begin(), data.end(), '\n'), data.end());
    EXPECT_NE(data.find(body.toUtf8().toBase64().toStdString()), std::string::npos) << body.toStdString();

    // An operator without right 200.
    ASSERT_NE(Zelvio::CUserMgr::Instance()->RegisterUser("guard", "Guard-Pass-1", Zelvio::tagUserData::Operator),
              nullptr);
    ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("guard", "Guard-Pass-1"));
    m_events.clear();
    panel.OnClickAction(email);
    EXPECT_EQ(m_events, std::vector<QString>{"No email privilege."});
    EXPECT_EQ(server.Mails().size(), 1u);
}

TEST_F(AlarmPanelTest, TheListAreaOpensClosesHidesByItselfAndMaximises)
{
    // The pointer stays away, so only the events the test sends count.
    QCursor::setPos(QPoint(1270, 1010));
    CAlarmEvent& panel = Panel();
    panel.move(0, 0);
    QSignalSpy raised(&panel, &CAlarmEvent::Raise);
    QSignalSpy toTab(&panel, &CAlarmEvent::ShowAlarmToTab);
    QSignalSpy maxSize(&panel, &CAlarmEvent::ShowMaxSize);
    panel.show();
    EXPECT_FALSE(panel.IsRaise());
    EXPECT_EQ(panel.height(), CAlarmEvent::kStripHeight);
    panel.on_btnShowHideContent_clicked();
    EXPECT_TRUE(panel.IsRaise());
    EXPECT_EQ(panel.height(), CAlarmEvent::kRaisedHeight);
    EXPECT_TRUE(View()->isVisible());
    panel.SetRaise(false);
    EXPECT_FALSE(View()->isVisible());
    ASSERT_EQ(raised.count(), 2);
    EXPECT_EQ(raised[1][0].toBool(), false);

    // Auto hide: opens on enter, closes a second after leaving.
    auto* lock = panel.findChild<QPushButton*>("m_pLockBtn");
    lock->click();
    EXPECT_TRUE(panel.IsAutoHide());
    EXPECT_EQ(lock->toolTip(), "Lock");
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&panel, &enter);
    EXPECT_TRUE(panel.IsRaise());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    QTimer* hide = nullptr;
    for (QTimer* timer : panel.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->isActive())
            hide = timer;
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->interval(), 1000);
    EXPECT_TRUE(panel.IsRaise());
    ASSERT_TRUE(WaitForUi([&] { return !panel.IsRaise(); }, 5000));

    // Maximised: shown as page 15, it stays open whatever the pointer does.
    panel.on_btnMaxsize_clicked();
    EXPECT_EQ(panel.GetTabState(), 1);
    EXPECT_FALSE(panel.IsAutoHide());
    ASSERT_EQ(toTab.count(), 1);
    EXPECT_EQ(toTab[0][0].toInt(), 15);
    EXPECT_EQ(maxSize.count(), 1);
    lock->click();
    EXPECT_FALSE(panel.IsAutoHide());
    QApplication::sendEvent(&panel, &enter);
    QApplication::sendEvent(&panel, &leave);
    for (QTimer* timer : panel.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(View()->isVisible());
    panel.OnMaxsizeState();
    EXPECT_EQ(maxSize.count(), 2);
    EXPECT_EQ(toTab.count(), 1);

    panel.OnCloseTab();
    EXPECT_EQ(panel.GetTabState(), 0);
    EXPECT_FALSE(panel.IsRaise());
    EXPECT_EQ(raised.last()[0].toBool(), false);
    EXPECT_EQ(lock->toolTip(), "Auto Hide");
    EXPECT_TRUE(panel.findChild<QPushButton*>("btnMaxsize")->isVisible());
}

TEST_F(AlarmPanelTest, ClearingAsksOnlyWhenThereIsSomethingAndEventsOpenTheDevicePage)
{
    FakePageFrame* frame = MainFrame();
    CAlarmEvent& panel = Panel();
    {
        ModalAnswers answers(true);
        panel.OnClear();
        panel.findChild<QToolButton*>("m_pBtnEvents")->click();
        EXPECT_FALSE(panel.IsAlarmListShown());
        panel.OnClear();
        QCoreApplication::processEvents();
        EXPECT_TRUE(answers.seen.isEmpty()) << answers.seen.join(',').toStdString();
    }
    Events()->OnAddEvent("Lobby is off line.", QDateTime::currentDateTime(), true);
    Events()->OnAddEvent("Export done.", QDateTime::currentDateTime(), false);
    ASSERT_TRUE(Rows(Shown(), 2));
    auto* label = panel.findChild<QLabel*>("m_pInformationLabel");
    EXPECT_EQ(label->text(), "Export done.");
    const int device = Cell(Shown(), 0, 1) == "Export done." ? 1 : 0;
    panel.OnDoubleClicked(Shown()->index(1 - device, 1));
    EXPECT_TRUE(frame->shown.empty());
    panel.OnDoubleClicked(Shown()->index(device, 1));
    EXPECT_EQ(frame->shown, std::vector<int>{9});

    // Selected once, a row turns black.
    View()->selectionModel()->select(Shown()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(Shown()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    EXPECT_EQ(Shown()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    {
        ModalAnswers answers(true);
        panel.OnClear();
        EXPECT_EQ(answers.seen, QStringList{"Are you sure you want to clear event information?"});
    }
    EXPECT_EQ(Events()->rowCount(), 0);
    EXPECT_EQ(label->text(), "");

    // An alarm row's double click opens nothing.
    panel.findChild<QToolButton*>("m_pBtnAlarm")->click();
    Raise(Disk());
    ASSERT_TRUE(Rows(Shown(), 1));
    panel.OnDoubleClicked(Shown()->index(0, 1));
    EXPECT_EQ(frame->shown, std::vector<int>{9});
}

TEST_F(AlarmPanelTest, ScreenshotsOfTheAlarmAndEventLists)
{
    CAlarmEvent& panel = Panel();
    CAlarmModel* model = panel.GetAlarmModel();
    panel.show();
    panel.SetRaise(true);
    panel.OnVoiceBtnClicked();
    panel.OnAutoPreviewBtnClicked();
    const AlarmInfoPtr motion = Motion(m_entrance);
    Raise(Disk());
    Raise(motion);
    m_now += 12;
    model->ReceiveFinishAlarm(motion.get());
    ASSERT_TRUE(Rows(model, 3));
    Comment(ViewRow("2"), "Checked by the guard");
    ASSERT_TRUE(WaitForUi([] { return CAlarmInfoEvent::LiveCount() == 0; }));
    Keep(ZelvioTest::Grab(panel), "al-panel.png");

    Events()->OnAddEvent("Device Lobby synchronize time Successful.", QDateTime::currentDateTime(), false);
    Events()->OnAddEvent("Failed to setup alarm, device name: Door, error code: 7.", QDateTime::currentDateTime(),
                         false);
    panel.OnEventBtnClicked();
    ASSERT_TRUE(Rows(Shown(), 2));
    // The strip lays itself out anew for the longer message before it is
    // painted, as the event loop does; grabbed before, it showed the message
    // cut in the width of the one before.
    ZelvioTest::SettleLayouts();
    const auto* latest = panel.findChild<QLabel*>("m_pInformationLabel");
    EXPECT_GE(latest->contentsRect().width(), latest->sizeHint().width()) << latest->text().toStdString();
    Keep(ZelvioTest::Grab(panel), "al-events.png");
    if (CAlarmPreview* preview = panel.FindPreview())
        preview->close();
}

// A click on a row's Preview button as the mouse gives it opens the preview
// of that alarm; the columns show their headers and times whole.
TEST_F(AlarmPanelTest, APreviewClickOpensTheAlarmAndTheColumnsFit)
{
    CAlarmEvent& panel = Panel();
    panel.show();
    panel.OnAlarmbtnClicked();
    m_now += 1;
    panel.GetAlarmModel()->Receive(Disk().get());
    m_now += 1;
    panel.GetAlarmModel()->Receive(Motion(m_yard).get());
    ASSERT_TRUE(Rows(Shown(), 2));
    QCoreApplication::processEvents();

    CTableView* view = View();
    const QModelIndex preview = Shown()->index(ViewRow("2"), CAlarmModel::ColPreview);
    const QPoint button = view->visualRect(preview).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, button);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, button);
    ASSERT_TRUE(WaitForUi([&] { return panel.FindPreview() != nullptr; }, 2000)) << "the Preview button did nothing";
    EXPECT_EQ(panel.FindPreview()->GetAlarmId(), 2u);
    EXPECT_TRUE(panel.FindPreview()->isVisible());
    panel.FindPreview()->close();

    // Every column as wide as its header and its cells need; the last one
    // takes the room that is left.
    const QAbstractItemView* cells = view;
    for (int column = 0; column < Shown()->columnCount(); ++column)
        EXPECT_GE(view->columnWidth(column), cells->sizeHintForColumn(column)) << "column " << column;
    const int right = view->header()->sectionViewportPosition(CAlarmModel::ColNotation)
                      + view->columnWidth(CAlarmModel::ColNotation);
    EXPECT_GE(right, view->viewport()->width() - 1) << "the right of the table stays empty";
    ExpectTextsFit(panel);
}

// --------------------------------------------------------------- preview

TEST_F(AlarmPanelTest, ThePreviewStepsBetweenPreviewableAlarmsAndLogsItsVideo)
{
    CAlarmEvent& panel = Panel();
    CAlarmModel* model = panel.GetAlarmModel();
    // Alarms 3, 5 and 8 show a camera; the others are disk alarms.
    const std::vector<int> cameras = {0, 0, 1, 0, 2, 0, 0, 1};
    for (size_t i = 0; i < cameras.size(); ++i) {
        m_now += 1;
        const std::string detail = "alarm " + std::to_string(i + 1);
        model->Receive((cameras[i] == 0 ? Disk(detail) : Motion(cameras[i] == 1 ? m_entrance : m_yard, detail)).get());
    }
    ASSERT_TRUE(Rows(model, 8));
    panel.OnClickAction(Shown()->index(ViewRow("5"), CAlarmModel::ColPreview));
    CAlarmPreview* preview = panel.FindPreview();
    ASSERT_NE(preview, nullptr);
    auto* previous = preview->findChild<QPushButton*>("m_pPreBtn");
    auto* next = preview->findChild<QPushButton*>("m_pNextBtn");
    EXPECT_EQ(preview->GetAlarmId(), 5u);
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(preview->findChild<QLabel*>("m_pInfoLable")->text(), "alarm 5");
    EXPECT_TRUE(preview->GetPreview()->GetStream() == m_yard);
    EXPECT_EQ(Logs(200), "1");
    next->click();
    EXPECT_EQ(preview->GetAlarmId(), 8u);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(preview->GetPreview()->GetStream() == m_entrance);
    EXPECT_EQ(Logs(201), "1");
    EXPECT_EQ(Logs(200), "2");
    previous->click();
    EXPECT_EQ(preview->GetAlarmId(), 5u);
    EXPECT_TRUE(next->isEnabled());

    // Another row's Preview switches the open dialog.
    panel.OnClickAction(Shown()->index(ViewRow("3"), CAlarmModel::ColPreview));
    EXPECT_EQ(panel.findChildren<CAlarmPreview*>().size(), 1);
    EXPECT_EQ(preview->GetAlarmId(), 3u);
    EXPECT_FALSE(previous->isEnabled());

    // Live frames in the picture. The stream connects on a thread of its
    // own: device time sent before its play handle is open reaches no one,
    // and at the manual pace no later frame would come.
    preview->show();
    const auto entrance = int32_t(m_entrance->m_hChannel->m_struChannel.ChannelNo);
    ASSERT_TRUE(WaitForUi([&] { return CorlinkSim_LiveHandleCount("dvr", entrance) == 1; }));
    CorlinkSim_AdvanceStreamTime("dvr", 400);
    ASSERT_TRUE(WaitForUi([&] { return preview->HasPicture() && preview->GetPreview()->IsPreviewing(); }));
    QCoreApplication::processEvents();
    Keep(ZelvioTest::Grab(*preview), "al-preview.png");

    // Closing writes one stop log.
    const std::string stops = Logs(201);
    preview->close();
    ASSERT_TRUE(WaitForUi([&] { return panel.FindPreview() == nullptr; }));
    EXPECT_EQ(std::stoi(Logs(201)), std::stoi(stops) + 1);

    // One previewable alarm: both steps off.
    model->ClearAlarm();
    model->Receive(Motion(m_entrance).get());
    ASSERT_TRUE(Rows(model, 1));
    auto* single = new CAlarmPreview(1, model, &panel);
    EXPECT_FALSE(single->findChild<QPushButton*>("m_pPreBtn")->isEnabled());
    EXPECT_FALSE(single->findChild<QPushButton*>("m_pNextBtn")->isEnabled());
    // A new alarm while the highest is shown only enables "Next".
    model->Receive(Motion(m_yard, "later").get());
    ASSERT_TRUE(Rows(model, 2));
    EXPECT_TRUE(single->findChild<QPushButton*>("m_pNextBtn")->isEnabled());
    EXPECT_EQ(single->GetAlarmId(), 1u);
    EXPECT_TRUE(single->GetPreview()->GetStream() == m_entrance);
    single->close();
}

TEST_F(AlarmPanelTest, AnAlarmWhoseCameraLeftTheGroupShowsItsOwnTextsAndNoVideo)
{
    CAlarmEvent& panel = Panel();
    CAlarmModel* model = panel.GetAlarmModel();
    m_now += 1;
    model->Receive(Motion(m_entrance, "entrance door").get());
    m_now += 1;
    model->Receive(Motion(m_yard, "yard fence").get());
    ASSERT_TRUE(Rows(model, 2));
    m_group->Delete(m_yard);
    m_yard = CHandle<Zelvio::CStream>();

    panel.OnClickAction(Shown()->index(ViewRow("1"), CAlarmModel::ColPreview));
    CAlarmPreview* preview = panel.FindPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->GetPreview()->IsPreviewing());
    const std::string stops = Logs(201);
    preview->findChild<QPushButton*>("m_pNextBtn")->click();
    EXPECT_EQ(preview->GetAlarmId(), 2u);
    // Not the entrance's video under the yard's alarm, nor the entrance's texts.
    EXPECT_FALSE(preview->GetPreview()->IsPreviewing());
    EXPECT_FALSE(preview->HasPicture());
    EXPECT_EQ(preview->findChild<QLabel*>("m_pInfoLable")->text(), "yard fence");
    EXPECT_EQ(std::stoi(Logs(201)), std::stoi(stops) + 1);
    // Back to a camera still there: its video again.
    preview->findChild<QPushButton*>("m_pPreBtn")->click();
    EXPECT_TRUE(preview->GetPreview()->IsPreviewing());
    EXPECT_EQ(preview->findChild<QLabel*>("m_pInfoLable")->text(), "entrance door");
    preview->close();
}

TEST_F(AlarmPanelTest, WithoutThePreviewRightThePictureStaysEmpty)
{
    Zelvio::CUser* guard = Zelvio::CUserMgr::Instance()->RegisterUser("guard", "Guard-Pass-1",
                                                                      Zelvio::tagUserData::Operator);
    ASSERT_NE(guard, nullptr);
    ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("guard", "Guard-Pass-1"));
    CAlarmEvent& panel = Panel();
    CAlarmModel* model = panel.GetAlarmModel();
    model->Receive(Motion(m_entrance).get());
    ASSERT_TRUE(Rows(model, 1));
    m_events.clear();
    panel.OnClickAction(Shown()->index(0, CAlarmModel::ColPreview));
    CAlarmPreview* preview = panel.FindPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->GetPreview()->GetStream().Empty());
    EXPECT_FALSE(preview->GetPreview()->IsPreviewing());
    const QString name = qZelvio::ConvertToUnicode(m_entrance->GetStreamData().Name);
    EXPECT_EQ(m_events, std::vector<QString>{name + " No preview privilege."});
    preview->close();
    EXPECT_EQ(Logs(200), "0");
    EXPECT_EQ(Logs(201), "0");
}

#include "AlarmPanelTest.moc"
