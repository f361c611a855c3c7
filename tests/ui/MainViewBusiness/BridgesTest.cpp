// The bridges that carry a preview's and the voice talk's states to the GUI
// thread with the camera's row key.
#include "LiveViewFixture.h"

#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "MainViewBusiness/CSoundTalkMgr.h"
#include "MainViewBusiness/CVoiceTalkFrame.h"

#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CStreamVoiceIntercom.h"

#include <QThread>
#include <QWidget>

#include <thread>
#include <utility>

using namespace ZelvioTest;
using Zelvio::CHandle;
using Zelvio::CObservablePreview;
using Zelvio::CObservableStreamVoiceIntercom;
using Zelvio::CStream;

namespace {

// A frame showing a camera, as the play frames do.
class Frame : public QWidget, public CVoiceTalkFrame {
public:
    // Members are initialised in the order they are declared, so m_camera is already set when talk
    // receives the frame.
    explicit Frame(CHandle<CStream> camera = CHandle<CStream>()) : m_camera(std::move(camera)), talk(this) {}
    CHandle<CStream> GetHStream() const override { return m_camera; }
    // Keeps the calls in order, with the state as a plain number, so that a test can compare the
    // whole history and notice a call too many.
    void SetVoiceTalkState(CObservableStreamVoiceIntercom::StateType state, unsigned int streamLsh) override
    {
        states.emplace_back(int(state), streamLsh);
    }

    CHandle<CStream> m_camera;
    CSoundTalkMgr talk;
    std::vector<std::pair<int, unsigned int>> states;
};

// The one intercom of the process. The talk managers of all frames work on it, which is why a talk
// started through one frame is seen by another.
Zelvio::CStreamVoiceIntercom* Talk()
{
    return Zelvio::CSingleton<Zelvio::CStreamVoiceIntercom>::Instance();
}

class BridgesTest : public LiveViewTest {};

}  // namespace

// Each case feeds a list of states to a preview and compares what the bridge lets through. The
// bridge remembers a loss: further failures are held back until a reconnection or a stop ends it,
// and a reconnection with no loss before it is not passed on.
TEST_F(BridgesTest, APreviewReportsEachLossOnceAndAReconnectionOnlyAfterOne)
{
    CHandle<Zelvio::CDevice> dvr = Device("Lobby", "127.0.0.2");
    ASSERT_TRUE(dvr->Login());
    CHandle<CStream> camera = Camera(dvr);
    using S = CObservablePreview;
    struct Case {
        std::vector<S::StateType> notified;
        std::vector<int> forwarded;
    };
    // In the second case the first failure gives 8, the repeat nothing, the first connection 7 and
    // the next nothing. In the third the stop (2) ends the loss, so the following failure is news
    // again. In the last, neither the start nor the record, disk and sound states end it: the
    // second failure stays silent and the connection still gives 7.
    const Case cases[] = {
        {{S::STATE_STREAM_CONNECTED}, {}},
        {{S::STATE_STREAM_FAILED, S::STATE_STREAM_FAILED, S::STATE_STREAM_CONNECTED, S::STATE_STREAM_CONNECTED},
         {8, 7}},
        {{S::STATE_STREAM_FAILED, S::STATE_PREVIEW_STOPPED, S::STATE_STREAM_FAILED}, {8, 2, 8}},
        {{S::STATE_STREAM_FAILED, S::STATE_PREVIEW_STARTED, S::STATE_RECORD_STARTED, S::STATE_RECORD_STOPPED,
          S::STATE_RECORD_FILE_DONE, S::STATE_DISK_FULL, S::STATE_SOUND_TAKEN, S::STATE_SOUND_LOST,
          S::STATE_STREAM_FAILED, S::STATE_STREAM_CONNECTED},
         {8, 1, 3, 4, 5, 6, 9, 10, 7}},
    };
    for (const Case& c : cases) {
        // A new bridge for each case, or a loss left open by one would hide the first failure of
        // the next.
        CPreviewStreamMgr bridge;
        std::vector<int> forwarded;
        // Connected without a receiver object, the lambda runs inside NotifyObservers, so the list
        // is complete as soon as the loop ends.
        QObject::connect(&bridge, &CPreviewStreamMgr::UpdatePlayStateSig,
                         [&](S::StateType state, unsigned int key) {
                             EXPECT_EQ(key, Key(camera));
                             forwarded.push_back(int(state));
                         });
        bridge.GetPreviewStream()->SetParem(camera);
        for (S::StateType state : c.notified)
            bridge.GetPreviewStream()->NotifyObservers(state);
        EXPECT_EQ(forwarded, c.forwarded) << "after " << c.notified.size() << " notifications";
    }

    // Without a camera nothing can be said.
    CPreviewStreamMgr bridge;
    int heard = 0;
    QObject::connect(&bridge, &CPreviewStreamMgr::UpdatePlayStateSig, [&] { ++heard; });
    // A start is passed on when a camera is set, as the last case above shows, so the silence here
    // comes from the missing camera.
    bridge.GetPreviewStream()->NotifyObservers(S::STATE_PREVIEW_STARTED);
    EXPECT_EQ(heard, 0);
}

TEST_F(BridgesTest, AStateFromAnEngineThreadArrivesOnTheGuiThread)
{
    CHandle<Zelvio::CDevice> dvr = Device("Lobby", "127.0.0.2");
    ASSERT_TRUE(dvr->Login());
    CHandle<CStream> camera = Camera(dvr);
    CPreviewStreamMgr bridge;
    bridge.GetPreviewStream()->SetParem(camera);
    QObject window;
    std::vector<std::pair<int, unsigned int>> received;
    QThread* slotThread = nullptr;
    // The window as receiver and the queued connection make the slot run on the window's thread.
    // The received list therefore needs no lock, though the signal is emitted on another thread.
    QObject::connect(&bridge, &CPreviewStreamMgr::UpdatePlayStateSig, &window,
                     [&](CObservablePreview::StateType state, unsigned int key) {
                         slotThread = QThread::currentThread();
                         received.emplace_back(int(state), key);
                     },
                     Qt::QueuedConnection);
    std::thread engine([&] { bridge.GetPreviewStream()->NotifyObservers(CObservablePreview::STATE_STREAM_FAILED); });
    engine.join();
    // The thread has ended and the signal is out, but the call waits in this thread's event queue
    // until WaitForUi lets events run. A direct call would already have filled the list.
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(WaitForUi([&] { return !received.empty(); }));
    EXPECT_EQ(slotThread, window.thread());
    EXPECT_EQ(received, (std::vector<std::pair<int, unsigned int>>{{8, Key(camera)}}));
}

TEST_F(BridgesTest, ATalkStateReachesTheFramesThatShowItsCamera)
{
    CHandle<Zelvio::CDevice> dvr = Device("Lobby", "127.0.0.2");
    CHandle<Zelvio::CDevice> door = Device("Door", "127.0.0.3");
    ASSERT_TRUE(dvr->Login());
    ASSERT_TRUE(door->Login());
    CHandle<CStream> front = Camera(dvr);
    CHandle<CStream> gate = Camera(door);
    // Two frames on one camera, one on another device's camera and one with none, each with a talk
    // manager of its own.
    Frame first(front), second(front), other(gate), empty;

    // Started on the GUI thread, the news reaches the slots at once.
    ASSERT_TRUE(first.talk.StartVoiceTalk(front));
    // The first frame started the talk, yet the second one's manager knows of it.
    EXPECT_TRUE(second.talk.IsVoiceTalk(front));
    EXPECT_FALSE(other.talk.IsVoiceTalk(gate));
    EXPECT_FALSE(other.talk.IsVoiceTalk(CHandle<CStream>()));
    // State 1 is a started talk and 2 a stopped one, sent with the key of the camera concerned.
    const std::vector<std::pair<int, unsigned int>> started{{1, Key(front)}};
    EXPECT_EQ(first.states, started);
    EXPECT_EQ(second.states, started);
    EXPECT_TRUE(other.states.empty());
    EXPECT_TRUE(empty.states.empty());

    // Another device's camera: the running talk stops first.
    ASSERT_TRUE(other.talk.StartVoiceTalk(gate));
    EXPECT_EQ(first.states.back(), std::make_pair(2, Key(front)));
    // The stop of the front camera's talk came before this start but carried the other key, so
    // this frame must have seen its own start and nothing else.
    EXPECT_EQ(other.states, (std::vector<std::pair<int, unsigned int>>{{1, Key(gate)}}));
    // Only the running camera's talk is stopped.
    first.talk.StopVoiceTalk(front);
    EXPECT_TRUE(Talk()->IsVoice(gate));
    other.talk.StopVoiceTalk(gate);
    EXPECT_EQ(other.states.back(), std::make_pair(2, Key(gate)));
    EXPECT_TRUE(m_events.empty());

    // A notification whose camera is gone carries all bits set: nobody reacts.
    ClearModel();
    // Emptied so that the checks at the end see what the last notification brings and not the
    // earlier talks.
    first.states.clear();
    other.states.clear();
    // Starts at 0, so the value with all bits set can come only from the signal: it was sent, and
    // the frames ignored it.
    unsigned int carried = 0;
    QObject::connect(&first.talk, &CSoundTalkMgr::SignalUpdateTalkState,
                     [&](CObservableStreamVoiceIntercom::StateType, unsigned int key) { carried = key; });
    Talk()->NotifyObservers(CObservableStreamVoiceIntercom::STATE_STOPPED);
    EXPECT_EQ(carried, static_cast<unsigned int>(-1));
    EXPECT_TRUE(first.states.empty());
    EXPECT_TRUE(other.states.empty());
}

TEST_F(BridgesTest, AFailedTalkStartSaysWhyOnce)
{
    CHandle<Zelvio::CDevice> dvr = Device("Lobby", "127.0.0.2");
    ASSERT_TRUE(dvr->Login());
    CHandle<CStream> front = Camera(dvr);
    Frame frame(front);
    // No camera is a quiet refusal: false, without a message.
    EXPECT_FALSE(frame.talk.StartVoiceTalk(CHandle<CStream>()));
    EXPECT_TRUE(m_events.empty());

    // Makes the device refuse the next talk, so the failure comes from the device and not from a
    // check made beforehand.
    ASSERT_TRUE(CorlinkSim_FailNextVoice("dvr", 31));
    EXPECT_FALSE(frame.talk.StartVoiceTalk(front));
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Start voice talking failed. Error code is ")) << m_events[0].toStdString();
    // A talk that never started sends no state, so a frame has nothing to take back.
    EXPECT_TRUE(frame.states.empty());
}
