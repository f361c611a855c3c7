#include "CWorkStateMgr.h"

#include "CWorkState.h"

namespace Zelvio {

bool CWorkStateMgr::IsStreamWork(unsigned int streamLSH) const
{
    return CSingleton<CWorkState>::Instance()->IsStreamWork(streamLSH);
}

bool CWorkStateMgr::IsGroupWork(unsigned int groupLSH) const
{
    return CSingleton<CWorkState>::Instance()->IsGroupWork(groupLSH);
}

void CWorkStateMgr::InitWorkStateMgr()
{
    m_started = true;
}

void CWorkStateMgr::UninitWorkStateMgr()
{
    m_started = false;
}

}  // namespace Zelvio
