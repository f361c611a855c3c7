#pragma once

#include "CBasePreview.h"
#include "CPTZCtrlImpl.h"

#include "Public/CHandle.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace Zelvio {

class CStream;

// The live preview of a camera of a group: its parameters come from the
// camera, its channel, its device and its stream-media server; it follows
// the camera (its device logging out and in, its deletion) and answers the
// PTZ target's questions. Its thread only watches a device reached through
// a relayed tunnel, whose preview ends itself after the relay limit.
class CPreviewStream : public CBasePreview, public CPTZCtrlImpl, public QThread {
public:
    enum ConnectType { CONNECT_DIRECT = 0, CONNECT_P2P = 1, CONNECT_RELAY = 2 };

    // Shows the relay notice to the operator; the interface installs it, as
    // this layer shows nothing itself. Called on the preview's thread.
    using RelayNotice = std::function<void()>;
    static void SetRelayNotice(RelayNotice notice);

    CPreviewStream();
    ~CPreviewStream() override;

    // Binds the preview to a camera (spelled so).
    void SetParem(const CHandle<CStream>& camera);
    CHandle<CStream> GetStream() const { return m_hStream; }
    // Waits for a previous relay watch to end, starts, and starts the watch.
    bool StartPreviewEx(void* window);
    int GetConnectType() const { return m_iConnectType.load(); }

    void Update() override;
    bool GetRealStreamParam(RealStreamParam& param) const override;
    int GetUserID() const override;
    int GetChannelNo() const override;
    bool GetSnapshotParam(PreviewSnapshotParam& param) const override;
    bool GetRecordParam(PreviewRecordParam& param) const override;
    bool BeforPreview() override;
    void AfterPreview() override {}

protected:
    void run() override;

private:
    // Ends the relay watch and waits for its thread.
    void EndWatch();
    // Leaves the shared stream and joins it again with fresh parameters.
    void Rejoin();

    std::atomic<int> m_iConnectType{CONNECT_DIRECT};
    CHandle<CStream> m_hStream;
    std::atomic<bool> m_bStop{false};
    std::mutex m_stopMutex;
    std::condition_variable m_stopCondition;
};

}  // namespace Zelvio
