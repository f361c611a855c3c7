#pragma once

#include "CErrorMgr.h"

#include <cstdint>

namespace Zelvio {

// The last-error code that a business object keeps (0 = none). Written by the
// object's own operations and read by the interface once they have returned.
class CBaseErrorCode {
public:
    uint64_t GetLastErrorCode() const { return m_lastError; }

protected:
    CBaseErrorCode() = default;
    ~CBaseErrorCode() = default;

    void SetLastErrorCode(uint64_t code) const { m_lastError = code; }
    void SetLastErrorCode(CErrorMgr::ErrorMgrMainModule main, CErrorMgr::ErrorMgrSubModule sub,
                          uint32_t code) const
    {
        m_lastError = CErrorMgr::CreateErrorCode(main, sub, code);
    }

private:
    mutable uint64_t m_lastError = 0;
};

}  // namespace Zelvio
