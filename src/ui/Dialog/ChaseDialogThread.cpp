#include "ChaseDialogThread.h"

#include "ChaseDialog.h"

ChaseDialogThread::ChaseDialogThread(QWidget* parent, const QString& moviePath, const QString& title,
                                     bool showCancel)
    : m_pDialog(std::make_unique<ChaseDialog>(parent, moviePath, title, showCancel))
{
    m_pDialog->setWindowFlags(Qt::SplashScreen);
}

ChaseDialogThread::~ChaseDialogThread() = default;

void ChaseDialogThread::OnImmediatelyStartChase()
{
    // Modal without blocking the sender.
    m_pDialog->open();
}

void ChaseDialogThread::OnImmediatelyStopChase()
{
    if (!m_pDialog)
        return;
    m_pDialog->SetCloseRequest(1);
    m_pDialog->accept();
}
