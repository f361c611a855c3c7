#pragma once

#include "CErrorMgr.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Zelvio {

// A last error kept as its two halves, the source and the code, and what it
// concerns where the code alone does not say (a path), for the text shown.
class CSimpleErrorCode {
public:
    void SetLastErrorCode(CErrorMgr::ErrorMgrSubModule sub, uint32_t code, std::string detail = std::string()) const
    {
        m_subModule = sub;
        m_code = code;
        m_detail = std::move(detail);
    }
    CErrorMgr::ErrorMgrSubModule GetSubModule() const { return m_subModule; }
    uint32_t GetErrorCode() const { return m_code; }
    const std::string& GetErrorDetail() const { return m_detail; }

protected:
    CSimpleErrorCode() = default;
    ~CSimpleErrorCode() = default;

private:
    mutable CErrorMgr::ErrorMgrSubModule m_subModule = CErrorMgr::SUB_OWN;
    mutable uint32_t m_code = 0;
    mutable std::string m_detail;
};

}  // namespace Zelvio
