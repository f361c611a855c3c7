// The wait and progress dialogs in front of a worker thread.
#include "Dialog/CProgress.h"
#include "Dialog/ChaseDialog.h"
#include "Dialog/ChaseDialogThread.h"
#include "Public/CBaseProcessThread.h"

#include "UiTestSupport.h"

#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

using ZelvioTest::AnswerNextModal;
using ZelvioTest::WaitForUi;

namespace {

const QString kMovie = QStringLiteral(":/images/Loading.gif");

// A worker that reports from its own thread, as the callers' workers do.
class Worker : public QThread {
    Q_OBJECT
public:
    // Set by the test's thread and read by the worker in its loop, hence atomic.
    std::atomic<bool> release{false};
    // A plain int is enough because the tests read it after wait() has returned, when the thread
    // no longer writes to it.
    int result = 0;

signals:
    void Finished();
    void Failed();

protected:
    void run() override
    {
        while (!release)
            QThread::msleep(1);
        // Stored before the signal goes out, so the value is already there when a receiver reacts
        // to it.
        result = 42;
        emit Finished();
    }
};

// A database job as the start-up and the main menu run behind the wait dialog.
class Job : public CBaseProcessThread {
public:
    // True from the start, so a job runs straight through unless a test clears the flag before
    // starting it.
    std::atomic<bool> release{true};

protected:
    bool Process() override
    {
        while (!release)
            QThread::msleep(1);
        // The message is set before the result. The test reads both after the thread has ended.
        m_strMessage = QStringLiteral("done");
        return m_bResult = true;
    }
};

// Delivers the job's stop while the wait dialog is being shown, as a window
// system that handles events during show() does.
class StopWhileShowing : public QObject {
public:
    explicit StopWhileShowing(Job& job) : m_job(job) {}

protected:
    // Installed on the application, the filter sees the events of all objects and acts only when a
    // ChaseDialog is about to be shown.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<ChaseDialog*>(watched)) {
            // Waiting for the thread ensures that its stop is already posted. Sending the posted
            // events then delivers it inside show(), before the dialog has begun to wait.
            m_job.wait(5000);
            QCoreApplication::sendPostedEvents();
        }
        // The event is passed on, so the dialog is still shown normally.
        return false;
    }

private:
    Job& m_job;
};

}  // namespace

TEST(WaitDialogTest, RunBehindEndsWhetherTheJobStopsBeforeOrAfterTheDialogWaits)
{
    // Runs both orders: first the stop arrives while the dialog is being shown, then while it is
    // already waiting. RunBehind has to return in either case.
    for (const bool duringShow : {true, false}) {
        SCOPED_TRACE(duringShow ? "stop handled while showing" : "stop while waiting");
        Job job;
        StopWhileShowing filter(job);
        if (duringShow) {
            qApp->installEventFilter(&filter);
        } else {
            // The job is held back until the dialog is up as a modal one, so its stop cannot come
            // early.
            job.release = false;
            AnswerNextModal<ChaseDialog>([&job](QWidget*) { job.release = true; });
        }
        // A dialog that never ends is closed from outside, and the case fails.
        bool rescued = false;
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&rescued]() {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<ChaseDialog*>(widget)) {
                    rescued = true;
                    // Hiding is what ends exec(), and hiding a dialog that is already hidden has
                    // no effect. A dialog that lost its stop may be in that state, so it is shown
                    // before it is rejected.
                    dialog->show();
                    dialog->reject();
                }
            }
        });
        rescue.start(10000);
        ChaseDialog::RunBehind(job, kMovie, QStringLiteral("Database is being upgraded."));
        // Removed at once so that the filter does not act on dialogs shown later.
        qApp->removeEventFilter(&filter);
        // Lets the job finish even if the handler that should have released it never ran, so the
        // wait below can succeed.
        job.release = true;
        ASSERT_TRUE(job.wait(5000));
        EXPECT_FALSE(rescued);
        EXPECT_TRUE(job.GetResult());
        EXPECT_EQ(job.GetMessage(), QStringLiteral("done"));
    }
}

TEST(WaitDialogTest, WithoutCancelOnlyARequestEndsIt)
{
    ChaseDialog dialog(nullptr, kMovie, QStringLiteral("Please wait..."), false);
    EXPECT_EQ(dialog.size(), QSize(280, 190));
    dialog.open();
    // The number is checked first because the loop over the buttons would pass without testing
    // anything if none were found.
    EXPECT_EQ(dialog.findChildren<QPushButton*>().count(), 6);
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Select)})
        QTest::keyClick(&dialog, Qt::Key(key));
    EXPECT_TRUE(dialog.isVisible());
    // This request takes effect within the call: the dialog is hidden on the next line, with no
    // event processed in between. SetStopChase, used in the next test, waits for a periodic check
    // instead.
    dialog.OnImmediatelyStopChase();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(WaitDialogTest, TheLastRequestBeforeTheCheckWins)
{
    struct Case {
        bool acceptFirst;
        int expected;
    };
    // Accept then reject must end as rejected, reject then accept as accepted: the later request
    // replaces the earlier one.
    for (const Case& c : {Case{true, QDialog::Rejected}, Case{false, QDialog::Accepted}}) {
        ChaseDialog dialog(nullptr, kMovie, QStringLiteral("Please wait..."), true);
        QSignalSpy cancelled(&dialog, &ChaseDialog::SignalCancel);
        dialog.open();
        if (c.acceptFirst) {
            dialog.SetStopChase();
            dialog.OnSlotRejectChase();
        } else {
            dialog.OnSlotRejectChase();
            dialog.SetStopChase();
        }
        // Both requests have been made, yet neither closes the dialog by itself. They are only
        // noted until the check comes round.
        EXPECT_TRUE(dialog.isVisible()) << "waits for the check";
        ASSERT_TRUE(WaitForUi([&] { return !dialog.isVisible(); }, 2000));
        EXPECT_EQ(dialog.result(), c.expected);
        // The cancel signal follows the final outcome, so a reject that was replaced by an accept
        // emits nothing.
        EXPECT_EQ(cancelled.count(), c.expected == QDialog::Rejected ? 1 : 0);
        // -1 stands for no request pending; closing has used up the last one.
        EXPECT_EQ(dialog.CloseRequest(), -1);
    }
}

TEST(WaitDialogTest, CancelEmitsOnceAndEndsWithZero)
{
    ChaseDialog dialog(nullptr, kMovie, QStringLiteral("Please wait..."), true);
    QSignalSpy cancelled(&dialog, &ChaseDialog::SignalCancel);
    AnswerNextModal([](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Return);  // does not end a wait
        modal->findChild<QPushButton*>(QStringLiteral("m_pCancelBtn"))->click();
    });
    // Zero is QDialog::Rejected, the value a caller gets for a cancelled wait.
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_EQ(cancelled.count(), 1);
}

TEST(WaitDialogTest, WorkerThatFinishesBeforeExecStillClosesIt)
{
    ChaseDialog dialog(nullptr, kMovie, QStringLiteral("Please wait..."), false);
    Worker worker;
    // The signal is emitted on the worker's thread while the dialog lives on the test's, so Qt
    // queues the call and runs it in the dialog's event loop.
    QObject::connect(&worker, &Worker::Finished, &dialog, &ChaseDialog::OnImmediatelyStopChase);
    worker.release = true;
    worker.start();
    // The finished signal is queued to the dialog's own loop.
    ASSERT_TRUE(worker.wait(5000));
    // The stop has been waiting in the queue since before exec(), and the loop must take it up as
    // its own end instead of losing it.
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(worker.result, 42);
}

TEST(WaitDialogTest, CallerReadsTheResultAfterTheWorkerStopped)
{
    ChaseDialog dialog(nullptr, kMovie, QStringLiteral("Please wait..."), false);
    Worker worker;
    QObject::connect(&worker, &Worker::Finished, &dialog, &ChaseDialog::SetStopChase);
    worker.start();
    // The worker is released once the dialog is modal, so here the stop arrives during the wait,
    // unlike in the test above.
    AnswerNextModal([&](QWidget*) { worker.release = true; });
    EXPECT_EQ(dialog.exec(), 1);
    // The dialog may close while the worker is still on its way out of run(), so the thread is
    // joined before its result is read.
    ASSERT_TRUE(worker.wait(5000));
    EXPECT_EQ(worker.result, 42);
}

// A dialog kept for the next wait: what the last worker asked after the
// dialog had closed, queued or given, does not end the next wait, and the
// picture moves only while it is shown.
TEST(WaitDialogTest, AKeptDialogWaitsAgainFromAClearStart)
{
    QWidget owner;
    // A fixed owner geometry gives the dialog a definite place to be centred on.
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    ChaseDialog dialog(&owner, kMovie, QStringLiteral("Search..."), true);
    auto* movie = dialog.findChild<QMovie*>();
    ASSERT_NE(movie, nullptr);
    // Queued before exec() so that it runs inside the loop and ends the first wait.
    QMetaObject::invokeMethod(&dialog, &ChaseDialog::OnImmediatelyStopChase, Qt::QueuedConnection);
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(movie->state(), QMovie::NotRunning);
    const QPoint centred = dialog.pos();

    // The last worker's stop arrives late, and the user had dragged the dialog.
    QMetaObject::invokeMethod(&dialog, &ChaseDialog::OnImmediatelyStopChase, Qt::QueuedConnection);
    // Together with the queued call above, this leaves two kinds of leftovers: a posted event and
    // a noted request. ReadyForNextWait has to drop both.
    dialog.SetStopChase();
    dialog.move(centred + QPoint(150, 120));
    dialog.ReadyForNextWait();
    // This covers only the noted request. Whether the queued stop is gone too shows in the next
    // exec(), which it would end early.
    EXPECT_EQ(dialog.CloseRequest(), -1);

    bool waiting = false;
    QMovie::MovieState shownMovie = QMovie::NotRunning;
    QPoint shownAt;
    // The timer polls until the dialog is the active modal widget, records its state and then
    // rejects it. If a late stop ends the wait first, the flag stays false and the test can tell.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != &dialog)
            return;
        answer.stop();
        waiting = true;
        shownMovie = movie->state();
        shownAt = dialog.pos();
        dialog.reject();
    });
    answer.start();
    const int result = dialog.exec();
    // Stopped again in case the dialog ended before the timer saw it, when it would still be
    // running.
    answer.stop();
    EXPECT_TRUE(waiting) << "the late stop ended the next wait";
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(shownMovie, QMovie::Running);
    // The dialog had been moved by (150, 120), so being back at the first position means it was
    // centred anew.
    EXPECT_EQ(shownAt, centred);
    EXPECT_EQ(movie->state(), QMovie::NotRunning);
}

TEST(WaitDialogTest, OwnerOpensWithoutBlockingAndCloses)
{
    ChaseDialogThread owner(nullptr, kMovie, QStringLiteral("Please wait..."), false);
    owner.OnImmediatelyStartChase();
    EXPECT_TRUE(owner.Dialog()->isVisible());
    // The dialog is modal, yet the start call has returned with it open: it blocks input to other
    // windows but not the caller.
    EXPECT_TRUE(owner.Dialog()->isModal());
    owner.OnImmediatelyStopChase();
    EXPECT_FALSE(owner.Dialog()->isVisible());
    EXPECT_EQ(owner.Dialog()->result(), QDialog::Accepted);
}

TEST(ProgressDialogTest, ProgressIsAPercentageClampedToTheBar)
{
    // The expected value is current * 100 / total without its fraction, kept within 0 to 100: 1 of
    // 3 gives 33, and 7 of 5 would give 140 but is capped. The flag tells whether that report
    // alone closes the dialog.
    struct Case {
        int current, total, expected;
        bool accepts;
    };
    const Case cases[] = {
        {50, 0, 0, false},            // no total: ignored
        {1, 3, 33, false},
        {7, 5, 100, true},            // more than all: capped and done
        {100, 100, 100, true},
        {-5, 10, 0, false},           // a negative report stays at 0
        {2000000000, 1, 100, true},   // a huge ratio cannot overflow
    };
    for (const Case& c : cases) {
        CProgress dialog;
        QSignalSpy cancelled(&dialog, &CProgress::SignalCancel);
        dialog.open();
        dialog.OnProgressChanged(c.current, c.total);
        EXPECT_EQ(dialog.BarValue(), c.expected) << c.current << "/" << c.total;
        EXPECT_EQ(!dialog.isVisible(), c.accepts) << c.current << "/" << c.total;
        EXPECT_EQ(cancelled.count(), 0);
        // Cases that did not finish by themselves are completed with 3 of 3 through the overload
        // taking a ProgressInfo, so all of them end as accepted.
        if (dialog.isVisible())
            dialog.OnProgressChanged(ProgressInfo{3, 3});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST(ProgressDialogTest, CancelEmitsOnceAndEscapeDoesNotCancel)
{
    CProgress dialog;
    QSignalSpy cancelled(&dialog, &CProgress::SignalCancel);
    AnswerNextModal([](QWidget* modal) {
        // Had Escape cancelled, the dialog would be gone before the click, and the cancel signal
        // would not come from the button.
        QTest::keyClick(modal, Qt::Key_Escape);
        modal->findChild<QPushButton*>(QStringLiteral("m_pCancelBtn"))->click();
    });
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(dialog.size(), QSize(374, 184));
    EXPECT_EQ(dialog.GetTitle(), "Progress");
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"))->isHidden());
}

TEST(ProgressDialogTest, ProgressFromAWorkerThreadEndsTheDialog)
{
    CProgress dialog;
    // The worker never touches the dialog directly. It posts ten reports, from 10 to 100 percent,
    // which the dialog's own loop handles in order, and the last one closes it.
    QThread* worker = QThread::create([&dialog] {
        for (int i = 1; i <= 10; ++i)
            QMetaObject::invokeMethod(&dialog, "OnProgressChanged", Qt::QueuedConnection,
                                      Q_ARG(ProgressInfo, (ProgressInfo{i, 10})));
    });
    // The worker starts once the dialog is modal, so the reports arrive while exec() is running.
    AnswerNextModal([worker](QWidget*) { worker->start(); });
    EXPECT_EQ(dialog.exec(), 1);
    // A QThread must have finished before it is deleted, and the dialog can close while the worker
    // is still returning from its loop.
    worker->wait();
    delete worker;
    EXPECT_EQ(dialog.BarValue(), 100);
}

#include "WaitProgressTest.moc"
