#include "ChaseDialog.h"

#include "Public/CBaseProcessThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QTimer>

ChaseDialog::ChaseDialog(QWidget* parent, const QString& moviePath, const QString& title, bool showCancel)
    : CBaseDialog(parent, showCancel, false, showCancel, false, true)
{
    SetTitle(title);
    auto* layout = new QGridLayout(GetSetUpUiWidget());
    m_pMovieLabel = new QLabel(GetSetUpUiWidget());
    m_pMovieLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pMovieLabel, 0, 0);
    m_pMovie = new QMovie(moviePath, QByteArray(), this);
    m_pMovieLabel->setMovie(m_pMovie);
    m_pMovie->start();
    connect(this, &QDialog::rejected, this, &ChaseDialog::SignalCancel);
    setFixedSize(280, 190);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pCheckTimer = new QTimer(this);
    connect(m_pCheckTimer, &QTimer::timeout, this, &ChaseDialog::UpdateInfo);
    m_pCheckTimer->start(kCheckIntervalMs);
}

ChaseDialog::~ChaseDialog()
{
    m_pCheckTimer->stop();
}

void ChaseDialog::RunBehind(CBaseProcessThread& thread, const QString& moviePath, const QString& title,
                            QWidget* parent)
{
    ChaseDialog dialog(parent, moviePath, title, false);
    dialog.setWindowFlags((dialog.windowFlags() & ~Qt::WindowType_Mask) | Qt::SplashScreen);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Not exec(): showing the dialog may already deliver the worker's stop,
    // and a dialog closed before its own loop runs would leave that loop
    // waiting for ever. This loop is entered only while the dialog is open.
    QEventLoop loop;
    bool finished = false;
    connect(&dialog, &QDialog::finished, &loop, [&finished, &loop]() {
        finished = true;
        loop.quit();
    });
    connect(&thread, &CBaseProcessThread::SignalStopThread, &dialog, &ChaseDialog::OnImmediatelyStopChase);
    thread.start(QThread::InheritPriority);
    dialog.show();
    if (!finished)
        loop.exec(QEventLoop::DialogExec);
}

void ChaseDialog::ReadyForNextWait()
{
    // A stop the last worker queued after the dialog had closed.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    m_iCloseRequest = -1;
    setAttribute(Qt::WA_Moved, false);
}

void ChaseDialog::showEvent(QShowEvent* event)
{
    CBaseDialog::showEvent(event);
    m_pMovie->start();
}

void ChaseDialog::hideEvent(QHideEvent* event)
{
    m_pMovie->stop();
    CBaseDialog::hideEvent(event);
}

void ChaseDialog::OnImmediatelyStopChase()
{
    m_iCloseRequest = 1;
    accept();
}

void ChaseDialog::SetStopChase()
{
    m_iCloseRequest = 1;
}

void ChaseDialog::OnSlotRejectChase()
{
    m_iCloseRequest = 0;
}

void ChaseDialog::OnImmediatelyStartChase()
{
    exec();
}

void ChaseDialog::UpdateInfo()
{
    const int request = m_iCloseRequest;
    m_iCloseRequest = -1;
    if (request == 0)
        reject();
    else if (request == 1)
        accept();
}

void ChaseDialog::OnConfirmKey()
{
    // Nothing to confirm while the wait lasts.
}
