#pragma once

#include "Public/CBaseErrorCode.h"
#include "Public/CBaseThread.h"
#include "Public/CHandle.h"

#include <zorp/Zorp.h>

#include <cstdint>
#include <ctime>
#include <vector>

namespace Zelvio {

class CPreviewStream;
class CStream;

// Shows a list of cameras page by page in a fixed set of play windows: every
// period the windows' previews stop and start again with the next cameras,
// from the start of the list after its end. The operator may step a page
// forward or back at once, or put another camera into a window until the
// next page. Neither the windows nor the previews are owned.
//
// Threads: the page changes run on the cycle's own thread; the interface
// thread calls the operations. The main lock guards the lists, the cursor
// and the last step for a whole page change; the step lock only the steps
// asked for, so a step never waits for a page change.
class CPreviewStreamCycle : public CBaseThread, public CBaseErrorCode {
public:
    CPreviewStreamCycle();
    ~CPreviewStreamCycle() override;
    CPreviewStreamCycle(const CPreviewStreamCycle&) = delete;
    CPreviewStreamCycle& operator=(const CPreviewStreamCycle&) = delete;

    // Only while stopped. The preview of index i draws into window i; the
    // period is in seconds, 20 at least.
    bool SetParams(const std::vector<void*>& windows, const std::vector<CPreviewStream*>& previews,
                   const std::vector<CHandle<CStream>>& cameras, uint32_t period);
    // The first page, from camera 0, comes at the thread's first tick.
    bool StartCycle();
    // Ends the thread, then stops every preview.
    void StopCycle();
    bool NextCycle();
    bool PrevCycle();
    // The camera shows in that window until the next page.
    bool TemporaryPreview(const CHandle<CStream>& camera, void* window);

    bool IsStreamInCycle(const CHandle<CStream>& camera) const;
    std::vector<CHandle<CStream>> GetAllStreams() const;
    // Seconds per page, as last set.
    uint32_t GetCycleTime() const;
    // Change the list while the cycle runs.
    bool InsertStream(const CHandle<CStream>& camera, uint32_t position);
    bool RemoveStream(const CHandle<CStream>& camera);

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    bool Run() override;

private:
    // Shows the page that many pages on from the current one (back when
    // negative). Under the main lock.
    void Cycle(int32_t steps);
    bool AddSteps(int32_t steps);

    std::vector<void*> m_vecWindows;
    std::vector<CPreviewStream*> m_vecPreviews;
    std::vector<CHandle<CStream>> m_vecStreams;
    bool m_bValid = false;
    uint32_t m_uiCursor = 0;
    time_t m_lastStep = -1;
    int32_t m_iSteps = 0;
    uint32_t m_uiPeriod = 20;
    mutable ZORP_Mutex m_mutex;
    ZORP_Mutex m_stepMutex;
};

}  // namespace Zelvio
