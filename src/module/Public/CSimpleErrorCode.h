#pragma once

#include "CErrorMgr.h"

#include <cstdint>

namespace Zelvio {

// A last error kept as its two halves: the source and the code.
class CSimpleErrorCode {
public:
    void SetLastErrorCode(CErrorMgr::ErrorMgrSubModule sub, uint32_t code) const
    {
        m_subModule = sub;
        m_code = code;
    }
    CErrorMgr::ErrorMgrSubModule GetSubModule() const { return m_subModule; }
    uint32_t GetErrorCode() const { return m_code; }

protected:
    CSimpleErrorCode() = default;
    ~CSimpleErrorCode() = default;

private:
    mutable CErrorMgr::ErrorMgrSubModule m_subModule = CErrorMgr::SUB_OWN;
    mutable uint32_t m_code = 0;
};

}  // namespace Zelvio
