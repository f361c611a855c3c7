#include "CUpdateZudUdiThread.h"

#include "DBProcess.h"

CUpdateZudUdiThread::~CUpdateZudUdiThread()
{
    wait();
}

bool CUpdateZudUdiThread::Process()
{
    QString text;
    m_bResult = ZorIvoProcess::UpdateDB(text);
    m_strMessage = m_bResult ? QString() : text;
    return m_bResult;
}
