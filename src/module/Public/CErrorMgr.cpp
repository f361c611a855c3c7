/*
 * Packs module, source and code by shifting.
 */
#include "CErrorMgr.h"

namespace Zelvio {

uint32_t CErrorMgr::CreateModuleCode(ErrorMgrMainModule main, ErrorMgrSubModule sub)
{
    return (uint32_t(main) << 16) + uint32_t(sub);
}

uint64_t CErrorMgr::CreateErrorCode(ErrorMgrMainModule main, ErrorMgrSubModule sub, uint32_t code)
{
    // Modules 4 and 1 with code 7 give 0x0004000100000007.
    return uint64_t(CreateModuleCode(main, sub)) << 32 | code;
}

}  // namespace Zelvio
