#pragma once

#include "CErrorMgr.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Zelvio {

// The last-error code that a business object keeps (0 = none), and what it
// concerns where the code alone does not say (a path), for the text shown.
// Written by the object's own operations and read by the interface once they
// have returned.
class CBaseErrorCode {
public:
    uint64_t GetLastErrorCode() const { return m_lastError; }
    const std::string& GetLastErrorDetail() const { return m_detail; }

protected:
    CBaseErrorCode() = default;
    ~CBaseErrorCode() = default;

    void SetLastErrorCode(uint64_t code) const
    {
        m_lastError = code;
        m_detail.clear();
    }
    // Another object's last error, with what it concerns.
    void SetLastErrorCode(const CBaseErrorCode& from) const
    {
        m_lastError = from.m_lastError;
        m_detail = from.m_detail;
    }
    void SetLastErrorCode(CErrorMgr::ErrorMgrMainModule main, CErrorMgr::ErrorMgrSubModule sub, uint32_t code,
                          std::string detail = std::string()) const
    {
        m_lastError = CErrorMgr::CreateErrorCode(main, sub, code);
        m_detail = std::move(detail);
    }

private:
    mutable uint64_t m_lastError = 0;
    mutable std::string m_detail;
};

}  // namespace Zelvio
