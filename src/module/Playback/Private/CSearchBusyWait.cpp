#include "CSearchBusyWait.h"

#include "Public/CTimeLimits.h"

#include <zorp/Zorp.h>

#include <algorithm>

namespace Zelvio {

CSearchBusyWait::CSearchBusyWait()
    : m_pause(CTimeLimits::Milliseconds(CTimeLimits::SEARCH_BUSY_PAUSE))
{
    // Counted in asks rather than read from a clock, so that a test with no
    // pause still ends after as many asks as the limits give.
    m_tries = std::max(1u, CTimeLimits::Milliseconds(CTimeLimits::SEARCH_BUSY_WAIT) / std::max(1u, m_pause));
}

bool CSearchBusyWait::Pause()
{
    if (++m_count > m_tries)
        return false;
    if (m_pause)
        ZORP_Sleep(m_pause);
    return true;
}

}  // namespace Zelvio
