#pragma once

namespace Zelvio {

// The busy answers (1002) of one device search in a row: each is asked again
// after a pause, until the device has stayed busy as long as the limits allow
// (CTimeLimits SEARCH_BUSY_PAUSE and SEARCH_BUSY_WAIT), so that a device that
// never stops searching ends the search instead of holding its caller.
class CSearchBusyWait {
public:
    CSearchBusyWait();

    // Pauses and answers true, or false once the bound is reached.
    bool Pause();
    // An answer other than busy came.
    void Reset() { m_count = 0; }

private:
    unsigned m_count = 0;
    unsigned m_pause = 0;
    unsigned m_tries = 0;
};

}  // namespace Zelvio
