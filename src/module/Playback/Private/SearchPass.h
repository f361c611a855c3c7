#pragma once

#include "CSearchBusyWait.h"

#include <corlink/Corlink.h>

#include <atomic>

namespace Zelvio {

// How one device dialogue of a search ended.
enum class SearchPassEnd {
    Complete,  // any answer other than an entry, busy or a failure
    Stopped,  // StopFind was set
    Failed,  // 1004, or -1 from the next call
    Busy,  // the device stayed busy past the limits
};

// Asks next() until the search ends, handing each entry to take(). StopFind
// is tested before every ask.
template <typename Next, typename Take>
SearchPassEnd RunSearchPass(Next&& next, Take&& take, const std::atomic<bool>& stopFind)
{
    CSearchBusyWait busy;
    for (;;) {
        if (stopFind.load())
            return SearchPassEnd::Stopped;
        int answer = next();
        switch (answer) {
        case CORLINK_FILE_SUCCESS:
            busy.Reset();
            take();
            break;
        case CORLINK_ISFINDING:
            if (!busy.Pause())
                return SearchPassEnd::Busy;
            break;
        case CORLINK_FILE_EXCEPTION:
        case -1:  // the SDK refused the call itself
            return SearchPassEnd::Failed;
        default:
            return SearchPassEnd::Complete;
        }
    }
}

}  // namespace Zelvio
