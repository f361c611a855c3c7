#pragma once

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CBaseProcessThread.h"
#include "Public/CHandle.h"

// Logs one device in off the GUI thread and, once it is in, asks whether a
// firmware update waits; SignalStopThread() ends the wait dialog in front.
// It only calls the device, which guards its own state.
class CAddDvrLoginThread : public CBaseProcessThread {
    Q_OBJECT
public:
    explicit CAddDvrLoginThread(const Zelvio::CHandle<Zelvio::CDevice>& device);
    ~CAddDvrLoginThread() override;

    // Runs the login behind a wait dialog and returns its result once the
    // thread has ended.
    static bool LoginBehindWait(const Zelvio::CHandle<Zelvio::CDevice>& device, QWidget* parent);

protected:
    bool Process() override;

private:
    Zelvio::CHandle<Zelvio::CDevice> m_hDevice;
};
