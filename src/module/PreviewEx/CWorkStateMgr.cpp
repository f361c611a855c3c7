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

}  // namespace Zelvio
