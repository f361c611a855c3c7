// The presenter hands every request from any thread to the GUI thread.
#include "CBusinessInterfaceMgr.h"

#include "CErrorInfoMgr.h"
#include "Dialog/CBaseDialog.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CSingleton.h"
#include "Toast/CInformationDlg.h"

#include "UiTestSupport.h"

#include <QThread>

#include <gtest/gtest.h>

#include <vector>

using ZelvioTest::WaitForUi;

namespace {

// One call of the event sink, without its time, which the tests cannot predict.
struct Entry {
    QString text;
    bool flag;
};

// Puts its own presenter in the place of the shared instance and collects what reaches the event
// sink. Tests call through m_presenter on the GUI thread and through m_sInstance from workers;
// both are the same object.
class PresenterTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_presenter = new CBusinessInterfaceMgr(qApp);
        CBusinessInterfaceMgr::m_sInstance = m_presenter;
        // The sink keeps a pointer to this fixture, so it must be removed before the fixture goes;
        // TearDown does that first.
        CBusinessInterfaceMgr::SetEventSink(
            [this](const QString& text, const QDateTime&, bool flag) { m_events.push_back({text, flag}); });
    }
    void TearDown() override
    {
        CBusinessInterfaceMgr::SetEventSink(nullptr);
        // The presenter was given qApp as parent, but a QObject deleted by hand leaves its
        // parent's list, so it is not deleted twice.
        delete m_presenter;
        // Without this a toast would outlive its test, and the check that no toast exists before
        // the event loop runs would fail in the next one.
        delete CInformationDlg::Instance();
    }
    // Answers a null text while there is no toast, so it can be polled before the first one
    // appears.
    static QString Shown() { return CInformationDlg::Instance() ? CInformationDlg::Instance()->FieldPlainText() : QString(); }

    CBusinessInterfaceMgr* m_presenter = nullptr;
    std::vector<Entry> m_events;
};

// Carries nothing but an error code, as a source for ShowLastErrorInfo.
class Failing : public Zelvio::CBaseErrorCode {
public:
    explicit Failing(uint64_t code) { SetLastErrorCode(code); }
};

}  // namespace

TEST_F(PresenterTest, WorkerCallReturnsAtOnceAndTheToastComesWithTheLoop)
{
    QThread* worker = QThread::create([this] {
        CBusinessInterfaceMgr::m_sInstance->ShowInformationAtScreenRightBottom(QStringLiteral("from a worker"),
                                                                               nullptr, false);
    });
    worker->start();
    // The GUI thread is blocked in this wait and serves no events, so a call that waited for it
    // would run into the five seconds.
    ASSERT_TRUE(worker->wait(5000)) << "the call does not wait for the GUI thread";
    delete worker;
    EXPECT_EQ(CInformationDlg::Instance(), nullptr) << "nothing before the event loop runs";
    ASSERT_TRUE(WaitForUi([] { return Shown() == "from a worker"; }));
    EXPECT_TRUE(CInformationDlg::Instance()->isVisible());
}

TEST_F(PresenterTest, OrderOfEachThreadIsKept)
{
    std::vector<QString> served;
    // The presenter is also the context object, so requests from workers are queued to its thread.
    // The vector is therefore filled on the GUI thread alone and needs no lock.
    QObject::connect(m_presenter, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom, m_presenter,
                     [&](QString text, QWidget*, bool) { served.push_back(text); });
    const int count = 50;
    std::vector<QThread*> workers;
    // The letter is captured by value because each worker outlives its turn of the loop.
    for (char name : {'A', 'B', 'C'})
        workers.push_back(QThread::create([name] {
            for (int i = 0; i < count; ++i)
                CBusinessInterfaceMgr::m_sInstance->ShowInformationAtScreenRightBottom(
                    QStringLiteral("%1%2").arg(QChar(name)).arg(i), nullptr, false);
        }));
    // All three are started before any is waited for, so that their requests can mix.
    for (QThread* worker : workers)
        worker->start();
    for (QThread* worker : workers) {
        ASSERT_TRUE(worker->wait(5000));
        delete worker;
    }
    ASSERT_TRUE(WaitForUi([&] { return served.size() == size_t(3 * count); }));
    // Holds the number expected next from each thread. For "B7" the index is 'B' - 'A' = 1 and
    // next[1] must be 7, then becomes 8. Requests of different threads may mix freely, but a lost
    // or swapped one within a thread fails.
    int next[3] = {0, 0, 0};
    for (const QString& text : served) {
        const int thread = text.at(0).unicode() - 'A';
        EXPECT_EQ(text.mid(1).toInt(), next[thread]++) << text.toStdString();
    }
    // The toast's slot and this test's are two queued calls per request, so
    // the threads' posts may interleave between them: the toast ends on the
    // last request of one of the threads, not always the one served last here.
    EXPECT_EQ(Shown().mid(1).toInt(), count - 1) << Shown().toStdString();
}

TEST_F(PresenterTest, DestroyedParentIsNeverUsed)
{
    auto* window = new QWidget;
    window->show();
    QThread* worker = QThread::create([window] {
        CBusinessInterfaceMgr::m_sInstance->ShowInformationAtScreenRightBottom(QStringLiteral("late"), window, false);
    });
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    delete worker;
    delete window;  // before the queued call is served
    ASSERT_TRUE(WaitForUi([] { return Shown() == "late"; }));
    // The message is still shown after its window is gone; the toast simply has no parent.
    EXPECT_EQ(CInformationDlg::Instance()->parentWidget(), nullptr);
}

TEST_F(PresenterTest, EventEntryKeepsTheFlagAndTheToastNever)
{
    m_presenter->ShowInfoAtRightBottomANDAddEvent(QStringLiteral("Alarm on Gate"), nullptr, true);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].text, "Alarm on Gate");
    EXPECT_TRUE(m_events[0].flag);
    EXPECT_EQ(Shown(), "Alarm on Gate") << "on the GUI thread the toast comes at once";

    // An empty text adds no entry through either call, whatever the flag.
    m_presenter->ShowInfoAtRightBottomANDAddEvent(QString(), nullptr, true);
    m_presenter->ShowEventInformation(QString(), false);
    EXPECT_EQ(m_events.size(), 1u);
    CBusinessInterfaceMgr::SetEventSink(nullptr);
    m_presenter->ShowEventInformation(QStringLiteral("dropped"), false);  // no event list: dropped
    EXPECT_EQ(m_events.size(), 1u);
}

TEST_F(PresenterTest, LastErrorMessageIsTitleTextThenTheErrorText)
{
    // The expected text is fetched from the manager itself, so the test does not depend on its
    // wording.
    const QString error = Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(0, 7);
    ASSERT_FALSE(error.isEmpty());
    EXPECT_EQ(m_presenter->GetLastErrorInfo(0, 7, QString(), QString()), error);
    EXPECT_EQ(m_presenter->GetLastErrorInfo(0, 7, QStringLiteral("Gate"), QStringLiteral("starts preview failed.")),
              "Gate starts preview failed. " + error);

    // The upper 32 bits hold the first number and the lower 32 the second, so this code matches
    // GetErrorInfo(0, 7) above.
    Failing failing((uint64_t(0) << 32) | 7u);
    m_presenter->ShowLastErrorInfo(&failing, QStringLiteral("Gate"), QString(), nullptr);
    ASSERT_EQ(m_events.size(), 1u);
    // With an empty text in the middle only one space stands between title and error.
    EXPECT_EQ(m_events[0].text, "Gate " + error);
    EXPECT_FALSE(m_events[0].flag);
    EXPECT_EQ(Shown(), "Gate " + error);

    // A null pointer is passed over without an entry, while the empty handle below throws; callers
    // have to treat the two differently.
    m_presenter->ShowLastErrorInfo(static_cast<Failing*>(nullptr), QStringLiteral("Gate"), QString(), nullptr);
    EXPECT_EQ(m_events.size(), 1u);
    Zelvio::CHandle<Failing> empty;
    EXPECT_THROW(m_presenter->ShowLastErrorInfo(empty, QStringLiteral("Gate"), QString(), nullptr),
                 Zelvio::CGeneralHandleException<Failing>);
    EXPECT_EQ(m_events.size(), 1u);
}

TEST_F(PresenterTest, MessageBoxFromAWorkerIsShownOnTheGuiThread)
{
    QString title;
    // Registered before the worker starts, so the answer is ready when the box opens.
    ZelvioTest::AnswerNextModal([&](QWidget* modal) {
        title = qobject_cast<CBaseDialog*>(modal)->GetTitle();
        QMetaObject::invokeMethod(modal, "OnCloseBtnClicked");
    });
    QThread* worker = QThread::create([] {
        CBusinessInterfaceMgr::m_sInstance->ShowMessageInfo(QStringLiteral("Title"), QStringLiteral("Text"), nullptr);
    });
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    delete worker;
    // The title is null until the callback has run, which makes it the sign that the box was
    // shown.
    ASSERT_TRUE(WaitForUi([&] { return !title.isNull(); }));
    EXPECT_EQ(title, "Title");
    // Waits for the box to be gone, so that it does not reach into the next test.
    ASSERT_TRUE(WaitForUi([] { return QApplication::activeModalWidget() == nullptr; }));
}
