// Custom events and queued event objects crossing from worker threads.
#include "DBTestSupport.h"

#include "Event/CCustomEvent.h"
#include "Event/CDeviceEvent.h"
#include "Event/CErrorEvent.h"
#include "Event/CGroupEvent.h"
#include "Event/CPlaybackRemoteEvent.h"
#include "Event/CStreamDownloaderEvent.h"
#include "Event/CStreamEvent.h"
#include "Event/CStreamPlayerEvent.h"
#include "Event/EventTypes.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Playback/CPlaybackRemote.h"

#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "Public/CObserver.h"

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace ZelvioTest;
using qZelvio::CCustomEvent;
using qZelvio::CDeviceEvent;

namespace {

// Keeps what its custom events carried and the thread they arrived on.
class EventSink : public QObject {
public:
    struct Seen {
        int type;
        QVariant action;
        QVariant code;
        bool onGuiThread;
    };
    // Filled by customEvent on the sink's own thread and read by the test on that same thread, so
    // it needs no lock.
    std::vector<Seen> seen;

protected:
    void customEvent(QEvent* event) override
    {
        // The cast is unchecked and holds because the test posts nothing but CCustomEvent objects
        // to this sink.
        auto* custom = static_cast<CCustomEvent*>(event);
        seen.push_back({int(event->type()), custom->GetData(33), custom->GetData(36),
                        QThread::currentThread() == qApp->thread()});
    }
};

// Emits the device's state change from the notifying thread, as the models do.
class DeviceEmitter : public QObject, public Zelvio::CObserver {
    Q_OBJECT
public:
    explicit DeviceEmitter(const Zelvio::CHandle<Zelvio::CDevice>& device) : m_device(device) {}
    // Runs on whichever thread calls NotifyObservers. The event is built here, inside the
    // notification, because the device shows its state only for that time.
    void Update() override
    {
        CDeviceEvent event(m_device);
        // For a receiver on another thread Qt queues a copy of the argument. The local event is
        // gone by the time the slot runs, so the copy has to carry the state itself.
        emit SignalDeviceEvent(event);
    }

signals:
    void SignalDeviceEvent(const qZelvio::CDeviceEvent& event);

private:
    Zelvio::CHandle<Zelvio::CDevice> m_device;
};

// Emits every kind of event object; the tests emit from the notifying thread.
class ObjectEmitter : public QObject {
    Q_OBJECT
signals:
    void SignalGroupEvent(const qZelvio::CGroupEvent& event);
    void SignalStreamEvent(const qZelvio::CStreamEvent& event);
    void SignalStreamPlayerEvent(const qZelvio::CStreamPlayerEvent& event);
    void SignalStreamDownloaderEvent(const qZelvio::CStreamDownloaderEvent& event);
    void SignalPlaybackRemoteEvent(const qZelvio::CPlaybackRemoteEvent& event);
};

// Runs its function inside every notification it observes.
class OnUpdate : public Zelvio::CObserver {
public:
    // The action runs on the notifying thread, and whatever it captures must stay alive until the
    // observer is unregistered.
    explicit OnUpdate(std::function<void()> action) : m_action(std::move(action)) {}
    void Update() override { m_action(); }

private:
    std::function<void()> m_action;
};

// Turns a clip into comparable text: LSH 7 with the name a.mp4 becomes "clip 7 a.mp4".
std::string Clip(const Zelvio::tagClipFileData& clip)
{
    std::ostringstream out;
    out << "clip " << int(clip.LSH) << " " << clip.FileName;
    return out.str();
}

}  // namespace

TEST(CustomEventTest, ValuesFollowTheSetRulesAndCopiesShareThem)
{
    CCustomEvent event(qZelvio::EventKeyboard);
    // A key that was not set yields an invalid QVariant, not a default number.
    EXPECT_FALSE(event.GetData(33).isValid());
    event.SetData(QVariant(3021u), 33);
    event.SetData(QVariant(QString("code")), 36);
    EXPECT_EQ(event.GetData(33).toUInt(), 3021u);

    CCustomEvent copy(event);
    EXPECT_EQ(int(copy.type()), qZelvio::EventKeyboard);
    EXPECT_EQ(copy.GetData(36).toString(), QString("code"));
    // Changing the copy leaves the original as it was.
    copy.SetData(QVariant(), 33);
    // Storing an invalid value makes the key read as unset again, in the copy alone.
    EXPECT_FALSE(copy.GetData(33).isValid());
    EXPECT_EQ(event.GetData(33).toUInt(), 3021u);

    // An equal value of another type replaces.
    event.SetData(QVariant(3021), 33);
    // QVariant compares 3021u and 3021 as equal, so a setter that skipped equal values would keep
    // the unsigned one. Checking the type shows that the new value was stored.
    EXPECT_EQ(event.GetData(33).metaType(), QMetaType::fromType<int>());

    // 1000 is QEvent::User, the first number Qt leaves to applications.
    EXPECT_EQ(int(CCustomEvent().type()), 1000);
}

TEST(CustomEventTest, EventPostedFromAWorkerArrivesOnTheGuiThread)
{
    EventSink sink;
    std::thread worker([&sink] {
        // postEvent takes ownership and Qt deletes the event after delivery, so it must come from
        // the heap and the worker must not touch it after posting.
        auto* event = new CCustomEvent(qZelvio::EventKeyboard);
        event->SetData(QVariant(5000u), 33);
        // An empty string is still a valid QVariant. The isValid check further down tells this
        // apart from a key that was never set.
        event->SetData(QVariant(QString()), 36);
        QCoreApplication::postEvent(&sink, event);
    });
    worker.join();
    // After the join the event is already queued, but it is delivered only when this thread
    // processes its events, which the wait does.
    ASSERT_TRUE(WaitForUi([&] { return !sink.seen.empty(); }));
    // The number is written out so that a change of the EventKeyboard value is noticed here.
    EXPECT_EQ(sink.seen[0].type, 1106);
    EXPECT_EQ(sink.seen[0].action.toUInt(), 5000u);
    EXPECT_TRUE(sink.seen[0].code.isValid());
    EXPECT_TRUE(sink.seen[0].onGuiThread);
}

TEST(CustomEventTest, AnEventListEntryPostedFromAWorkerKeepsItsTimeTextAndFlag)
{
    struct Seen {
        QDateTime time;
        QString text;
        bool flag;
        bool onGuiThread;
    };
    std::vector<Seen> seen;
    class Model : public QObject {
    public:
        explicit Model(std::vector<Seen>& seen) : m_seen(seen) {}

    protected:
        void customEvent(QEvent* event) override
        {
            // Event types are the sole guide to the object's class, so anything but EventObject is
            // left alone before the unchecked cast.
            if (event->type() != QEvent::Type(qZelvio::EventObject))
                return;
            auto* entry = static_cast<qZelvio::CErrorEvent*>(event);
            // The fields are copied out because Qt deletes the posted event once this handler has
            // returned.
            m_seen.push_back(
                {entry->GetTime(), entry->GetText(), entry->GetFlag(), QThread::currentThread() == qApp->thread()});
        }

    private:
        std::vector<Seen>& m_seen;
    } model(seen);
    const QDateTime when(QDate(2026, 12, 16), QTime(8, 30));
    std::thread worker([&] {
        QCoreApplication::postEvent(&model, new qZelvio::CErrorEvent(when, QStringLiteral("Login failed."), true));
    });
    worker.join();
    ASSERT_TRUE(WaitForUi([&] { return !seen.empty(); }));
    EXPECT_EQ(seen[0].time, when);
    EXPECT_EQ(seen[0].text, QString("Login failed."));
    EXPECT_TRUE(seen[0].flag);
    EXPECT_TRUE(seen[0].onGuiThread);
}

class DeviceEventTest : public UiDBTest {};

TEST_F(DeviceEventTest, EventFromANotifyingWorkerCarriesTheStateOfThatNotification)
{
    Zelvio::tagDeviceData row;
    Zelvio::CopyText(row.Name, "Gate");
    Zelvio::CopyText(row.Address, "127.0.0.2");
    row.Port = 8000;
    Zelvio::CDeviceDataProcess::InsertInto(row);
    auto device = std::make_unique<Zelvio::CDevice>(row);
    // The unique_ptr owns the device and the handle refers to it, so the handle has to be unlinked
    // before the device is deleted.
    Zelvio::CRelinkableHandle<Zelvio::CDevice> handle(device.get(), false);

    DeviceEmitter emitter(handle);
    emitter.RegisterWith(device.get());
    struct Received {
        uint32_t state;
        bool sameDevice;
        bool onGuiThread;
    };
    std::vector<Received> received;
    QObject receiver;
    // The receiver lives on the GUI thread and serves as the connection's context. An emission
    // from the worker is therefore queued, and the lambda runs on the GUI thread.
    QObject::connect(&emitter, &DeviceEmitter::SignalDeviceEvent, &receiver,
                     [&](const CDeviceEvent& event) {
                         received.push_back({event.GetState(), event.GetDevice() == handle,
                                             QThread::currentThread() == qApp->thread()});
                     });

    // Both notifications finish before the GUI thread handles either event, because it is waiting
    // in join. An event that asked the device for its state on arrival would find STATE_NONE
    // twice.
    std::thread worker([&] {
        device->NotifyObservers(Zelvio::CObservableDevice::STATE_LOGIN);
        device->NotifyObservers(Zelvio::CObservableDevice::STATE_REFRESHED);
    });
    worker.join();
    // The notifications are over: the device shows no state any more.
    EXPECT_EQ(device->GetState(), Zelvio::CObservableDevice::STATE_NONE);
    ASSERT_TRUE(WaitForUi([&] { return received.size() == 2; }));
    // The states arrive in the order they were sent, 1 for the login and 6 for the refresh.
    EXPECT_EQ(received[0].state, 1u);
    EXPECT_EQ(received[1].state, 6u);
    EXPECT_TRUE(received[0].sameDevice);
    EXPECT_TRUE(received[0].onGuiThread);

    // The emitter is unregistered while the device still exists, since the call needs it.
    emitter.UnregisterWith(device.get());
    // A copy kept past the device's deletion holds an empty handle.
    CDeviceEvent kept(handle);
    // Unlinking reaches the copy inside the kept event too, so it turns empty and does not point
    // to a deleted device.
    handle.LinkTo(nullptr, false);
    device.reset();
    EXPECT_TRUE(kept.GetDevice().Empty());
    // A device event cannot be built from an empty handle. The stream event differs: the next test
    // builds one from an empty handle and gets the defaults.
    EXPECT_THROW(CDeviceEvent{kept.GetDevice()}, Zelvio::CHandleException);
}

class EventObjectTest : public UiDBTest {};

// Runs five kinds of event through the same path: a worker notifies, the observer emits inside the
// notification, the worker then changes the source, and the GUI thread receives the queued copy.
// The text of each slot shows which values the event took with it.
TEST_F(EventObjectTest, EachKindArrivesOnTheGuiThreadWithTheStateOfItsNotification)
{
    using namespace Zelvio;
    Zelvio::tagGroupData groupRow;
    CopyText(groupRow.Name, "Hall");
    auto group = std::make_unique<CGroup>(groupRow);
    CRelinkableHandle<CGroup> groupHandle(group.get(), false);
    Zelvio::tagStreamData streamRow;
    CopyText(streamRow.Name, "Door");
    auto stream = std::make_unique<CStream>(streamRow, CHandle<CChannel>(), group.get());
    CRelinkableHandle<CStream> streamHandle(stream.get(), false);

    CStreamPlayer player;
    CStreamDownloader downloader;
    CPlaybackRemote remote;
    Zelvio::tagClipFileData clip;
    clip.LSH = 7;
    CopyText(clip.FileName, "a.mp4");
    // The same clip variable is refilled further down, yet the results still show 7 and a.mp4
    // here, so the setter must keep a copy of its own.
    downloader.SetLastClipFile(clip);
    downloader.SetIndexes(2, 1);
    remote.SetStream(streamHandle);
    remote.GetDownloader().SetLastClipFile(clip);
    remote.GetDownloader().SetIndexes(3, 2);
    // One of three parts gives 33 percent, the last number in the expected text of the remote
    // case.
    remote.GetDownloader().SetProgress(1, 3);
    clip.LSH = 9;
    CopyText(clip.FileName, "cut.mp4");
    remote.GetPlayer().SetLastClipFile(clip);

    // What each slot saw, and whether it ran on the GUI thread.
    ObjectEmitter emitter;
    QObject receiver;
    std::vector<std::string> seen;
    // A slot on the wrong thread adds " (worker)" to its text, so the comparison of the strings
    // checks the thread as well.
    auto keep = [&](const std::string& text) {
        seen.push_back(text + (QThread::currentThread() == qApp->thread() ? "" : " (worker)"));
    };
    // The question mark stands for a handle that no longer matches, so a lost or changed source
    // shows up in the compared text.
    QObject::connect(&emitter, &ObjectEmitter::SignalGroupEvent, &receiver, [&](const qZelvio::CGroupEvent& e) {
        keep("group " + std::to_string(e.GetState()) + (e.GetGroup() == groupHandle ? " Hall" : " ?"));
    });
    QObject::connect(&emitter, &ObjectEmitter::SignalStreamEvent, &receiver, [&](const qZelvio::CStreamEvent& e) {
        keep("stream " + std::to_string(e.GetState()) + (e.GetStream() == streamHandle ? " Door" : " ?"));
    });
    QObject::connect(&emitter, &ObjectEmitter::SignalStreamPlayerEvent, &receiver,
                     [&](const qZelvio::CStreamPlayerEvent& e) {
                         keep("player " + std::to_string(e.GetState()) + " " + std::to_string(e.GetValue()));
                     });
    QObject::connect(&emitter, &ObjectEmitter::SignalStreamDownloaderEvent, &receiver,
                     [&](const qZelvio::CStreamDownloaderEvent& e) {
                         keep("downloader " + std::to_string(e.GetState()) + " " + Clip(e.GetClipFile()) + " " +
                              std::to_string(e.GetCurrentIndex()) + " " + std::to_string(e.GetLastIndex()));
                     });
    QObject::connect(&emitter, &ObjectEmitter::SignalPlaybackRemoteEvent, &receiver,
                     [&](const qZelvio::CPlaybackRemoteEvent& e) {
                         keep("remote " + std::to_string(e.GetState()) + " " + std::to_string(int(e.GetValue())) +
                              " " + Clip(e.GetDownloadClip()) + " " + Clip(e.GetPlayerClip()) + " " +
                              std::to_string(e.GetCurrentIndex()) + " " + std::to_string(e.GetLastIndex()) +
                              (e.GetStream() == streamHandle ? " Door " : " ? ") + std::to_string(e.GetGroupKey()) +
                              " " + std::to_string(e.GetCameraKey()) + " " + std::to_string(e.GetTotalProgress()));
                     });

    // One row for each kind of event. The functions capture the objects above by reference, so
    // they have to be used before those are released at the end of the test.
    struct Case {
        const char* kind;
        CObservable* observable;
        std::function<void()> send;    // inside the notification
        std::function<void()> notify;  // on the worker
        std::function<void()> after;   // changes once the event is on its way
        std::string expected;
    };
    // The remote row reads in order: state 24, value 7 from the notification, download clip,
    // player clip, indexes 3 and 2, the stream, keys 11 and 12, progress 33. Its last function
    // raises the progress to 3 of 3, so 100 in the text would mean the event had read the remote
    // late. The downloader row does the same with its indexes, where 2 and 1 must survive the
    // change to -1 and 2.
    const Case cases[] = {
        {"group", group.get(), [&] { emit emitter.SignalGroupEvent(qZelvio::CGroupEvent(groupHandle)); },
         [&] { group->NotifyObservers(CObserableGroup::STATE_NAME_CHANGED); }, [] {}, "group 3 Hall"},
        {"stream", stream.get(), [&] { emit emitter.SignalStreamEvent(qZelvio::CStreamEvent(streamHandle)); },
         [&] { stream->NotifyObservers(CObservableStream::STATE_NAME_CHANGED); }, [] {}, "stream 4 Door"},
        {"player", &player, [&] { emit emitter.SignalStreamPlayerEvent(qZelvio::CStreamPlayerEvent(&player, 5)); },
         [&] { player.NotifyObservers(CObservableStreamPlayer::StateClipFileDone); }, [] {}, "player 16 5"},
        {"downloader", &downloader,
         [&] { emit emitter.SignalStreamDownloaderEvent(qZelvio::CStreamDownloaderEvent(&downloader)); },
         [&] { downloader.NotifyObservers(CObservableStreamDownloader::StateFileDone); },
         [&] { downloader.SetIndexes(-1, 2); }, "downloader 6 clip 7 a.mp4 2 1"},
        {"remote", &remote,
         [&] { emit emitter.SignalPlaybackRemoteEvent(qZelvio::CPlaybackRemoteEvent(&remote, 11, 12)); },
         [&] { remote.NotifyObservers(CObservablePlaybackRemote::StateDownloadException, 7u, nullptr); },
         [&] { remote.GetDownloader().SetProgress(3, 3); }, "remote 24 7 clip 7 a.mp4 clip 9 cut.mp4 3 2 Door 11 12 33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        seen.clear();
        // The observer exists for one round of the loop. It is registered before the worker starts
        // and unregistered after the join, so no notification can meet it half set up or
        // destroyed.
        OnUpdate observer(c.send);
        observer.RegisterWith(c.observable);
        std::thread worker([&] {
            c.notify();
            // The change comes after the emission and before the GUI thread leaves join, so it
            // takes effect before any slot runs. The order does not depend on timing.
            c.after();
        });
        worker.join();
        observer.UnregisterWith(c.observable);
        ASSERT_TRUE(WaitForUi([&] { return !seen.empty(); }));
        // Comparing the whole list also fails if the slot ran more than once.
        EXPECT_EQ(seen, std::vector<std::string>{c.expected});
    }

    // Built outside a notification, or from nothing: state 0 and the
    // defaults of the empty event.
    EXPECT_EQ(qZelvio::CGroupEvent(groupHandle).GetState(), 0u);
    // An empty handle is accepted here and yields an event with no stream, without an exception.
    qZelvio::CStreamEvent fromEmpty{CHandle<CStream>()};
    EXPECT_EQ(fromEmpty.GetState(), 0u);
    EXPECT_TRUE(fromEmpty.GetStream().Empty());
    const qZelvio::CPlaybackRemoteEvent empty(nullptr, 11, 12);
    EXPECT_EQ(empty.GetState(), 0u);
    // With no remote the given keys 11 and 12 are not kept. The group key has the default, -1 as
    // an unsigned number, which is 4294967295.
    EXPECT_EQ(empty.GetGroupKey(), uint32_t(-1));
    EXPECT_EQ(empty.GetTotalProgress(), -1);
    EXPECT_EQ(int(empty.GetDownloadClip().LSH), -1);
    EXPECT_EQ(qZelvio::CStreamPlayerEvent().GetValue(), uint32_t(-1));
    EXPECT_EQ(qZelvio::CStreamDownloaderEvent().GetLastIndex(), -1);

    // Handles are emptied before their objects are deleted, including the one the remote holds.
    // The stream goes before the group because it was built with a plain pointer to it.
    streamHandle.LinkTo(nullptr, false);
    remote.SetStream(CHandle<CStream>());
    stream.reset();
    groupHandle.LinkTo(nullptr, false);
    group.reset();
}

TEST(StreamDownloaderTest, TotalProgressIsRoundedAndOnlyAFinishedDownloadShowsAHundred)
{
    struct Case {
        uint64_t downloaded, total;
        int percent;
    };
    // Values are rounded to the nearest whole: 1 of 3 gives 33 and 2 of 3 gives 67. 999 of 1000
    // would round to 100 but is held at 99 until everything has arrived. 1200 of 1000 is capped at
    // 100, and a total of 0 gives 0 without a division.
    const Case cases[] = {
        {0, 0, 0}, {0, 500, 0}, {1, 3, 33}, {2, 3, 67}, {994, 1000, 99}, {999, 1000, 99}, {1000, 1000, 100},
        {1200, 1000, 100},
    };
    // One downloader serves all rows, so each SetProgress has to replace the earlier numbers
    // completely, even when the new ones are smaller.
    Zelvio::CStreamDownloader downloader;
    for (const Case& c : cases) {
        downloader.SetProgress(c.downloaded, c.total);
        EXPECT_EQ(downloader.GetTotalDownloadPos(), c.percent) << c.downloaded << " of " << c.total;
    }
}

#include "EventTest.moc"
