#pragma once

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CBaseThread.h"
#include "Public/CHandle.h"

#include <zorp/Zorp.h>

#include <QObject>
#include <QString>

namespace Zelvio {
class CPreviewStream;
}

// Starts and stops the configuration preview off the GUI thread, where a
// start may log a device in and connect a stream for seconds. A mailbox of
// one request, polled every 100 ms: a newer request replaces one not taken
// yet, so only the latest counts. It never touches a widget: everything it
// has to show reaches the GUI thread as a queued signal.
class StreamConfigPreviewThread : public QObject, public Zelvio::CBaseThread {
    Q_OBJECT
public:
    using HStream = Zelvio::CHandle<Zelvio::CStream>;

    // A null preview ignores every request.
    explicit StreamConfigPreviewThread(Zelvio::CPreviewStream* preview);
    ~StreamConfigPreviewThread() override;

    bool InitThread();
    // GUI thread: stops a running preview, then waits for the running pass.
    void UninitThread();
    void ThreadStartPreview(const HStream& camera, void* window);
    void ThreadStopPreview();

signals:
    void SignalPreviewStopped();
    void SingalPreviewStarted();
    void SingalPreviewFailed();
    // The current user may not preview the camera: the text to show.
    void SignalNoPrivilege(QString text);
    // The camera's device stayed off line: its error and its name.
    void SignalLoginFailed(quint64 error, QString device);

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    bool Run() override;

private:
    bool StartCurPreview(const HStream& camera, void* window);
    void StopOldPreview();
    // Tells the window that the preview failed; false. The signals reach the
    // window on the GUI thread, posted from here.
    bool Failed();
    bool IsPending();

    Zelvio::CPreviewStream* const m_pPreview;
    ZORP_Mutex m_requestLock;
    bool m_bPending = false;
    bool m_bStart = false;
    HStream m_camera;
    void* m_pWindow = nullptr;
};
