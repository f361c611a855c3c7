#include "CWorkStateMgr.h"

namespace Zelvio {

void CWorkStateMgr::InitWorkStateMgr()
{
    m_started = true;
}

void CWorkStateMgr::UninitWorkStateMgr()
{
    m_started = false;
}

}  // namespace Zelvio
