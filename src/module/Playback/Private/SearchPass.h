#pragma once

#include "CSearchBusyWait.h"

#include "Public/CErrorMgr.h"

#include <corlink/Corlink.h>

#include <atomic>
#include <cstdint>
#include <vector>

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

// One device dialogue: open() asks the device for a search and gives its
// handle (-1 when it refused); the pass runs on it with next(handle), and
// close(handle) ends it however it ends, also when take() throws. A stop
// requested before the open asks the device nothing: a paged search ends
// at the page in progress instead of asking for the next one. False for
// anything but a complete pass, with the code for the caller's last error
// in error.
template <typename Open, typename Next, typename Take, typename Close>
bool RunDeviceSearch(Open&& open, Next&& next, Take&& take, Close&& close, const std::atomic<bool>& stopFind,
    uint64_t& error)
{
    if (stopFind.load()) {
        error = CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 22);
        return false;
    }
    const int32_t handle = open();
    if (handle == -1) {
        error = CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    SearchPassEnd end = SearchPassEnd::Complete;
    try {
        end = RunSearchPass([&] { return next(handle); }, take, stopFind);
    } catch (...) {
        close(handle);
        throw;
    }
    // Read before closing: the close call may overwrite it.
    const uint32_t sdkError = CORLINK_GetLastError();
    close(handle);
    switch (end) {
    case SearchPassEnd::Complete:
        return true;
    case SearchPassEnd::Stopped:
        error = CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 22);
        return false;
    case SearchPassEnd::Busy:
        error = CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 16);
        return false;
    case SearchPassEnd::Failed:
        break;
    }
    error = CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_DEVICE_SDK, sdkError);
    return false;
}

// Pages of a search from `from` to `to`: once(start, page, skipped) asks
// one page from start; a page shorter than pageSize (kept plus skipped
// entries), a full page that kept nothing or does not move the start on,
// or one reaching past `to` ends the search. Pages are appended to all.
template <typename Item, typename Once>
bool RunPagedSearch(std::vector<Item*>& all, long from, long to, unsigned pageSize, Once&& once)
{
    long start = from;
    bool ok = true;
    std::vector<Item*> page;
    for (;;) {
        unsigned skipped = 0;
        ok = once(start, page, skipped);
        all.insert(all.end(), page.begin(), page.end());
        if (!ok || page.size() + skipped < pageSize)
            break;
        if (page.empty() || all.back()->EndTime <= start || all.back()->EndTime > to)
            break;
        start = all.back()->EndTime;
    }
    return ok;
}

}  // namespace Zelvio
