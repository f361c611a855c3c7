// Custom events and queued event objects crossing from worker threads.
#include "DBTestSupport.h"

#include "Event/CCustomEvent.h"
#include "Event/CDeviceEvent.h"
#include "Event/EventTypes.h"

#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "Public/CObserver.h"

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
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
    std::vector<Seen> seen;

protected:
    void customEvent(QEvent* event) override
    {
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
    void Update() override
    {
        CDeviceEvent event(m_device);
        emit SignalDeviceEvent(event);
    }

signals:
    void SignalDeviceEvent(const qZelvio::CDeviceEvent& event);

private:
    Zelvio::CHandle<Zelvio::CDevice> m_device;
};

}  // namespace

TEST(CustomEventTest, ValuesFollowTheSetRulesAndCopiesShareThem)
{
    CCustomEvent event(qZelvio::EventKeyboard);
    EXPECT_FALSE(event.GetData(33).isValid());
    event.SetData(QVariant(3021u), 33);
    event.SetData(QVariant(QString("code")), 36);
    EXPECT_EQ(event.GetData(33).toUInt(), 3021u);

    CCustomEvent copy(event);
    EXPECT_EQ(int(copy.type()), qZelvio::EventKeyboard);
    EXPECT_EQ(copy.GetData(36).toString(), QString("code"));
    // Changing the copy leaves the original as it was.
    copy.SetData(QVariant(), 33);
    EXPECT_FALSE(copy.GetData(33).isValid());
    EXPECT_EQ(event.GetData(33).toUInt(), 3021u);

    // An equal value of another type replaces.
    event.SetData(QVariant(3021), 33);
    EXPECT_EQ(event.GetData(33).metaType(), QMetaType::fromType<int>());

    EXPECT_EQ(int(CCustomEvent().type()), 1000);
}

TEST(CustomEventTest, EventPostedFromAWorkerArrivesOnTheGuiThread)
{
    EventSink sink;
    std::thread worker([&sink] {
        auto* event = new CCustomEvent(qZelvio::EventKeyboard);
        event->SetData(QVariant(5000u), 33);
        event->SetData(QVariant(QString()), 36);
        QCoreApplication::postEvent(&sink, event);
    });
    worker.join();
    ASSERT_TRUE(WaitForUi([&] { return !sink.seen.empty(); }));
    EXPECT_EQ(sink.seen[0].type, 1106);
    EXPECT_EQ(sink.seen[0].action.toUInt(), 5000u);
    EXPECT_TRUE(sink.seen[0].code.isValid());
    EXPECT_TRUE(sink.seen[0].onGuiThread);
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
    QObject::connect(&emitter, &DeviceEmitter::SignalDeviceEvent, &receiver,
                     [&](const CDeviceEvent& event) {
                         received.push_back({event.GetState(), event.GetDevice() == handle,
                                             QThread::currentThread() == qApp->thread()});
                     });

    std::thread worker([&] {
        device->NotifyObservers(Zelvio::CObservableDevice::STATE_LOGIN);
        device->NotifyObservers(Zelvio::CObservableDevice::STATE_REFRESHED);
    });
    worker.join();
    // The notifications are over: the device shows no state any more.
    EXPECT_EQ(device->GetState(), Zelvio::CObservableDevice::STATE_NONE);
    ASSERT_TRUE(WaitForUi([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0].state, 1u);
    EXPECT_EQ(received[1].state, 6u);
    EXPECT_TRUE(received[0].sameDevice);
    EXPECT_TRUE(received[0].onGuiThread);

    emitter.UnregisterWith(device.get());
    // A copy kept past the device's deletion holds an empty handle.
    CDeviceEvent kept(handle);
    handle.LinkTo(nullptr, false);
    device.reset();
    EXPECT_TRUE(kept.GetDevice().Empty());
    EXPECT_THROW(CDeviceEvent{kept.GetDevice()}, Zelvio::CHandleException);
}

#include "EventTest.moc"
