/*
 * Runs Process() on the worker thread, then signals the end.
 */
#include "CBaseProcessThread.h"

CBaseProcessThread::~CBaseProcessThread()
{
    wait();
}

void CBaseProcessThread::run()
{
    Process();
    emit SignalStopThread();
}
