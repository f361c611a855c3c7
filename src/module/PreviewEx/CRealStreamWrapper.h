#pragma once

#include "CObservableCRealStream.h"
#include "RealStreamParam.h"

#include "Public/CObserver.h"

#include <zorp/Zorp.h>

#include <atomic>

namespace Zelvio {

class CRealStream;
class CRealStreamImpl;

// One consumer's link to the shared live stream it takes: joins and leaves
// it through the stream manager and passes the stream's connection states
// on as its own (1 connected; 2 failed, with source and code). A consumer
// holds one wrapper, takes at most one stream through it at a time and
// leaves before it joins again or goes.
class CRealStreamWrapper : public CObservableCRealStream, public CObserver {
public:
    CRealStreamWrapper();
    // Does not leave: the consumer leaves first.
    ~CRealStreamWrapper() override;
    CRealStreamWrapper(const CRealStreamWrapper&) = delete;
    CRealStreamWrapper& operator=(const CRealStreamWrapper&) = delete;

    // taken: the consumer was added. When it was not (a full stream, a
    // consumer already there, an unknown mode), no stream is kept.
    void StartTakeStream(bool& taken, CRealStreamImpl* consumer, const RealStreamParam& param);
    // Returns when no delivery to the consumer runs any more.
    void StopTakeStream(CRealStreamImpl* consumer);

    // The joined stream's connection handle; -1 when not connected or idle.
    int GetStreamHandle() const;
    // The joined stream's cached header; unchanged without a stream.
    void GetHeader(unsigned char (&header)[40]) const;
    bool MakeKeyFrame() const;
    // The joined stream's last error; code 1 from source 0 when idle.
    unsigned int GetLastErrorCode() const;
    CErrorMgr::ErrorMgrSubModule GetSubModule() const;

    // The joined stream notified; runs on its thread, without this lock.
    void Update() override;

private:
    // Leaves the stream (when a consumer is given) and gives it back to the manager.
    void Release(CRealStream* stream, CRealStreamImpl* consumer);

    std::atomic<CRealStream*> m_pRealStream{nullptr};
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
