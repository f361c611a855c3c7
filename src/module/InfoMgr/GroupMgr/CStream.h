#pragma once

#include "CObservableStream.h"

#include "InfoMgr/DataProcess/CGroupDataProcess.h"
#include "InfoMgr/DataProcess/CStreamDataProcess.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"
#include "Public/CPooledObject.h"
#include "Public/CSlimSharedMutex.h"

#include <shared_mutex>
#include <string>

namespace Zelvio {

class CChannel;
class CGroup;
class CSMS;

// One camera as placed in one group: a channel, its name there, the stream
// type and transport to ask for, and optionally the stream-media server that
// relays it. Its group owns it. It turns the changes of its channel and its
// server into its own states, so views need to observe only the stream.
class CStream : public CObservableStream, public CObserver, public CPooledObject<CStream> {
public:
    // Throws CError(4) when the row names a server that does not exist.
    CStream(const tagStreamData& stream, const CHandle<CChannel>& channel, CGroup* owner);
    ~CStream() override;

    void PreDelete();
    const tagGroupData& GetHostGroupData() const;

    bool SetName(const std::string& name);
    bool SetStreamIndex(const std::string& index);
    void SetStreamType(tagStreamData::StreamTypeEnum type);
    void SetProtocolType(tagStreamData::ProtocolType protocol);
    void SetSMS(const CHandle<CSMS>& sms);
    CHandle<CSMS> GetSMS() const;

    void Update() override;

    // A copy taken under the lock.
    tagStreamData GetStreamData() const;

    tagStreamData m_struStream;
    const CHandle<CChannel> m_hChannel;

private:
    CHandle<CSMS> m_hSMS;
    CGroup* const m_pGroup;
    mutable CSlimSharedMutex m_mutex;
};

}  // namespace Zelvio
