/*
 * Fills the windows with pages of cameras on a thread of its own. Run collects the steps asked
 * for, or sees that the period is over, and Cycle works out the page's first camera and restarts
 * the previews. The cursor links one page to the next: it is the index of the last camera shown,
 * and edits of the list shift it. StartCycle works only after SetParams has succeeded, and where
 * both locks are needed the main one comes first.
 */
#include "CPreviewStreamCycle.h"

#include "CPreviewStream.h"

#include "Log/LogService.h"
#include "Public/CClock.h"
#include "Public/CTimeLimits.h"

#include <algorithm>

namespace Zelvio {

namespace {

constexpr uint32_t kShortestPeriod = 20;
// The log names the cycle by this source.
constexpr const char* kLogSource = "src/module/PreviewEx/PreviewStreamCycle";

}  // namespace

CPreviewStreamCycle::CPreviewStreamCycle() = default;

CPreviewStreamCycle::~CPreviewStreamCycle()
{
    StopCycle();
}

bool CPreviewStreamCycle::SetParams(const std::vector<void*>& windows, const std::vector<CPreviewStream*>& previews,
                                    const std::vector<CHandle<CStream>>& cameras, uint32_t period)
{
    if (IsRunning())
        return false;
    ZORP_Guard guard(m_mutex);
    // A missing preview would be called by the thread on every page.
    const bool missingPreview = std::find(previews.begin(), previews.end(), nullptr) != previews.end();
    if (windows.empty() || previews.size() != windows.size() || missingPreview || cameras.empty()
        || period < kShortestPeriod) {
        // A refused call also bars StartCycle, even if an earlier call had set good lists.
        m_bValid = false;
        return false;
    }
    m_vecWindows = windows;
    m_vecPreviews = previews;
    m_vecStreams = cameras;
    m_uiPeriod = period;
    m_bValid = true;
    return true;
}

bool CPreviewStreamCycle::StartCycle()
{
    {
        ZORP_Guard guard(m_mutex);
        if (!m_bValid)
            return false;
        // One step before camera 0: with 10 cameras the cursor is 9, and the first page begins at
        // (9 + 1) % 10 = 0.
        m_uiCursor = uint32_t(m_vecStreams.size() - 1);
        m_lastStep = -1;
        ZORP_Guard steps(m_stepMutex);
        m_iSteps = 0;
    }
    BeginThread();
    return IsRunning();
}

void CPreviewStreamCycle::StopCycle()
{
    if (!IsRunning())
        return;
    EndThread();  // without the main lock: the last page change may hold it
    ZORP_Guard guard(m_mutex);
    for (CPreviewStream* preview : m_vecPreviews)
        preview->StopPreview();
}

bool CPreviewStreamCycle::AddSteps(int32_t steps)
{
    if (!IsRunning())
        return false;
    ZORP_Guard guard(m_stepMutex);
    // Steps add up until the next pass: three forward make one jump of three pages, one forward
    // and one back cancel out.
    m_iSteps += steps;
    return true;
}

bool CPreviewStreamCycle::NextCycle()
{
    return AddSteps(1);
}

bool CPreviewStreamCycle::PrevCycle()
{
    return AddSteps(-1);
}

bool CPreviewStreamCycle::TemporaryPreview(const CHandle<CStream>& camera, void* window)
{
    if (!IsRunning() || camera.Empty())
        return false;
    ZORP_Guard guard(m_mutex);
    const auto found = std::find(m_vecWindows.begin(), m_vecWindows.end(), window);
    if (found == m_vecWindows.end())
        return false;
    CPreviewStream* preview = m_vecPreviews[size_t(found - m_vecWindows.begin())];
    // The cursor and the page time stay as they are, so this neither delays nor shifts the next
    // page.
    preview->StopPreview();
    preview->SetParem(camera);
    preview->StartPreview(window);
    return true;
}

bool CPreviewStreamCycle::IsStreamInCycle(const CHandle<CStream>& camera) const
{
    ZORP_Guard guard(m_mutex);
    return std::find(m_vecStreams.begin(), m_vecStreams.end(), camera) != m_vecStreams.end();
}

std::vector<CHandle<CStream>> CPreviewStreamCycle::GetAllStreams() const
{
    ZORP_Guard guard(m_mutex);
    return m_vecStreams;
}

uint32_t CPreviewStreamCycle::GetCycleTime() const
{
    ZORP_Guard guard(m_mutex);
    return m_uiPeriod;
}

bool CPreviewStreamCycle::InsertStream(const CHandle<CStream>& camera, uint32_t position)
{
    if (!IsRunning())
        return false;
    ZORP_Guard guard(m_mutex);
    const uint32_t last = m_vecStreams.empty() ? 0 : uint32_t(m_vecStreams.size() - 1);
    // A position past the end is cut to the last index: with 5 cameras, 9 becomes 4 and the new
    // one goes in front of the last.
    position = std::min(position, last);
    m_vecStreams.insert(m_vecStreams.begin() + position, camera);
    if (m_uiCursor > position)
        ++m_uiCursor;
    return true;
}

bool CPreviewStreamCycle::RemoveStream(const CHandle<CStream>& camera)
{
    if (!IsRunning())
        return false;
    bool emptied = false;
    {
        ZORP_Guard guard(m_mutex);
        const auto found = std::find(m_vecStreams.begin(), m_vecStreams.end(), camera);
        if (found == m_vecStreams.end())
            return true;
        const size_t index = size_t(found - m_vecStreams.begin());
        // The windows that show it, as bound: after an insertion or a camera
        // put into a window, the page's positions no longer tell.
        for (CPreviewStream* preview : m_vecPreviews)
            if (preview->GetStream() == camera)
                preview->StopPreview();
        m_vecStreams.erase(found);
        // The cameras behind the gap move down and the cursor with them; if its own camera went,
        // it falls back to the one before. From 0 it wraps to the new last index, and max keeps an
        // emptied list from underflowing.
        if (m_uiCursor >= index)
            m_uiCursor = m_uiCursor == 0 ? uint32_t(std::max<size_t>(m_vecStreams.size(), 1) - 1) : m_uiCursor - 1;
        emptied = m_vecStreams.empty();
    }
    if (emptied)
        EndThread();
    return true;
}

bool CPreviewStreamCycle::InitInstance()
{
    WriteLog(INF, kLogSource, __LINE__, "[ov][CPreviewStreamCycle::InitInstance]Begin Thread");
    return true;
}

void CPreviewStreamCycle::ExitInstance()
{
    WriteLog(INF, kLogSource, __LINE__, "[ov][CPreviewStreamCycle::ExitInstance]End Thread");
}

bool CPreviewStreamCycle::Run()
{
    {
        ZORP_Guard guard(m_mutex);
        if (!m_vecStreams.empty()) {
            int32_t steps = 0;
            {
                ZORP_Guard stepGuard(m_stepMutex);
                // The swap leaves 0 behind, so a step asked for during the page change counts in
                // the next pass.
                std::swap(steps, m_iSteps);
            }
            // Steps go before the clock. The clock turns pages only if there are more cameras than
            // windows; otherwise one page holds them all and a restart would just interrupt them.
            if (steps != 0)
                Cycle(steps);
            else if (m_lastStep == -1
                     || (CClock::Now() - m_lastStep > time_t(m_uiPeriod)
                         && m_vecWindows.size() < m_vecStreams.size()))
                Cycle(1);
        }
    }
    WaitForStop(CTimeLimits::Milliseconds(CTimeLimits::PREVIEW_CYCLE_PASS));
    return true;
}

void CPreviewStreamCycle::Cycle(int32_t steps)
{
    // The page's time is when it began: whoever sees its first picture must
    // find the period already counting, or a clock read after the starts
    // would swallow time that passed meanwhile.
    m_lastStep = CClock::Now();
    for (CPreviewStream* preview : m_vecPreviews)
        preview->StopPreview();
    const int64_t count = int64_t(m_vecStreams.size());
    // Capped so that no list entry shows twice: 6 windows and 4 cameras leave the last two
    // previews stopped.
    const int64_t shown = std::min<int64_t>(int64_t(m_vecWindows.size()), count);
    // Step 1 begins right after the cursor, and each further step moves by a page. With 10
    // cameras, 4 windows and 0 to 3 shown, the cursor is 3: step 1 gives 4, step -1 gives (4 - 8)
    // % 10 = -4, which becomes 6.
    int64_t first = (int64_t(m_uiCursor) + 1 + shown * (int64_t(steps) - 1)) % count;
    if (first < 0)
        first += count;
    for (int64_t i = 0; i < shown; ++i) {
        const size_t index = size_t((first + i) % count);
        m_vecPreviews[size_t(i)]->SetParem(m_vecStreams[index]);
        m_vecPreviews[size_t(i)]->StartPreview(m_vecWindows[size_t(i)]);
        m_uiCursor = uint32_t(index);
    }
}

}  // namespace Zelvio
