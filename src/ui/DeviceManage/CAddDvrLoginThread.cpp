#include "CAddDvrLoginThread.h"

#include "Dialog/ChaseDialog.h"

CAddDvrLoginThread::CAddDvrLoginThread(const Zelvio::CHandle<Zelvio::CDevice>& device) : m_hDevice(device) {}

CAddDvrLoginThread::~CAddDvrLoginThread()
{
    wait();
}

bool CAddDvrLoginThread::LoginBehindWait(const Zelvio::CHandle<Zelvio::CDevice>& device, QWidget* parent)
{
    CAddDvrLoginThread thread(device);
    // The wait dialog connects to the thread before starting it and enters
    // its loop only while it is still open, so an early finish is not lost.
    ChaseDialog::RunBehind(thread, QStringLiteral(":/images/Loading.gif"), tr("Please wait..."), parent);
    thread.wait();
    return thread.GetResult();
}

bool CAddDvrLoginThread::Process()
{
    m_bResult = false;
    try {
        m_bResult = m_hDevice->Login();
        if (m_bResult)
            m_hDevice->IsNeedUpdate();
    } catch (const Zelvio::CHandleException&) {
        m_bResult = false;
    }
    return m_bResult;
}
