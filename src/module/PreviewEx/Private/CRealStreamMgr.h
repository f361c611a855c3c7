#pragma once

#include "PreviewEx/RealStreamParam.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <memory>
#include <vector>

namespace Zelvio {

class CRealStream;

// The shared live streams of the process: one per distinct parameter set,
// counted by its users and deleted when the last one gives it back.
// CSingleton<CRealStreamMgr>::Instance() is the one instance.
class CRealStreamMgr : public CBaseErrorCode {
public:
    CRealStreamMgr();
    ~CRealStreamMgr();
    CRealStreamMgr(const CRealStreamMgr&) = delete;
    CRealStreamMgr& operator=(const CRealStreamMgr&) = delete;

    // The stream of the first entry with equal parameters, one user more;
    // otherwise a new stream with one user. Never null.
    CRealStream* CreateRealStream(const RealStreamParam& param);
    // One user less; at none the stream is deleted (which ends its worker and
    // its connection) and the pointer set to null. False for a stream this
    // manager does not hold, leaving the pointer as it is.
    bool DestroyRealStream(CRealStream*& stream);
    // Whether a stream is relayed by the server with this row key.
    bool IsSMSWork(unsigned int smsRowKey) const;

    // Shared streams that exist now.
    size_t GetStreamCount() const;

private:
    struct Entry {
        RealStreamParam param;
        std::unique_ptr<CRealStream> stream;
        int32_t users = 0;
    };

    std::vector<Entry> m_entries;  // in creation order
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
