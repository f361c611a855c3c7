// Cycling ten simulated cameras through a set of play windows.
#include "../InfoMgr/DeviceMgr/DeviceFixture.h"

#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CPreviewStreamCycle.h"
#include "Public/CClock.h"
#include "Public/CTimeLimits.h"

#include <corlink/CorlinkSim.h>

#include <atomic>
#include <condition_variable>
#include <functional>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

constexpr size_t kCameras = 10;

// The starts of the previews, in order: which window shows which camera.
// A start on hold keeps the cycle's thread inside its page change.
class StartLog {
public:
    struct Start {
        size_t window;
        int camera;  // index in the cycle's list; -1 for another camera
        bool operator==(const Start& other) const { return window == other.window && camera == other.camera; }
    };

    class Watch : public CObserver {
    public:
        Watch(StartLog* log, CPreviewStream* preview, size_t window)
            : m_log(log), m_preview(preview), m_window(window)
        {
            RegisterWith(preview);
        }
        ~Watch() override { UnregisterAll(); }
        // On the thread that started the preview, which also bound it.
        void Update() override
        {
            if (m_preview->GetState() == PreviewStates::STATE_PREVIEW_STARTED)
                m_log->Add(m_window, m_preview->GetStream());
        }

    private:
        StartLog* m_log;
        CPreviewStream* m_preview;
        size_t m_window;
    };

    explicit StartLog(const std::vector<CHandle<CStream>>* cameras) : m_cameras(cameras) {}

    void Add(size_t window, const CHandle<CStream>& camera)
    {
        const auto found = std::find(m_cameras->begin(), m_cameras->end(), camera);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_starts.push_back({ window, found == m_cameras->end() ? -1 : int(found - m_cameras->begin()) });
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return !m_hold || window != m_holdWindow; });
    }
    // The next start in that window waits until Release.
    void Hold(size_t window)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = true;
        m_holdWindow = window;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = false;
        m_changed.notify_all();
    }
    bool WaitForCount(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_starts.size() >= count; });
    }
    std::vector<Start> Starts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_starts;
    }
    size_t Count() { return Starts().size(); }

private:
    const std::vector<CHandle<CStream>>* m_cameras;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Start> m_starts;
    bool m_hold = false;
    size_t m_holdWindow = 0;
};

std::ostream& operator<<(std::ostream& out, const StartLog::Start& start)
{
    return out << "w" << start.window << ":c" << start.camera;
}

// A page as the log shows it: window i shows cameras[i].
std::vector<StartLog::Start> Page(std::initializer_list<int> cameras)
{
    std::vector<StartLog::Start> page;
    for (int camera : cameras)
        page.push_back({ page.size(), camera });
    return page;
}

class PreviewCycleTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        std::string error;
        ASSERT_TRUE(CorlinkSim_AddDevice(R"(<device id="wall" type="1" profile="dvr" serial="ZV-T-WALL"
            address="127.0.0.40" port="8000" password="Secret-1" analog="10" firstChannel="1"/>)",
                                         &error))
            << error;
        // The previews' recorders may be the process's first.
        CSingleton<CSystemCfgMgr>::Instance()->InitSystemMgr();
        ASSERT_TRUE(CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->SetVideoFile(RecordFolder().Dir()));
        CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_MANUAL);
        CTimeLimits::Set(CTimeLimits::PREVIEW_CYCLE_PASS, 1);
        CClock::SetNow([this] { return m_now.load(); });
        m_wall = CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP("Wall", "127.0.0.40", 8000, "admin",
                                                                     "Secret-1", "");
        ASSERT_TRUE(m_wall->Login());
        CHandle<CGroup> tour = CSingleton<CGroupMgr>::Instance()->CreateGroup("Tour");
        for (size_t i = 0; i < kCameras; ++i)
            m_cameras.push_back(tour->CreateStream(m_wall->GetChannel(i), static_cast<unsigned long>(-1)));
        for (size_t i = 0; i < 4; ++i) {
            m_previews.push_back(std::make_unique<CPreviewStream>());
            m_windows.push_back(reinterpret_cast<void*>(0x5000 + i));
            m_watches.push_back(std::make_unique<StartLog::Watch>(&m_log, m_previews.back().get(), i));
        }
    }
    void TearDown() override
    {
        m_log.Release();
        m_cycle.reset();
        m_watches.clear();
        m_previews.clear();
        CClock::SetNow(nullptr);
        CTimeLimits::Restore();
        ClearModel();
        CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
        DeviceTest::TearDown();
    }

    std::vector<CPreviewStream*> Previews(size_t count) const
    {
        std::vector<CPreviewStream*> previews;
        for (size_t i = 0; i < count; ++i)
            previews.push_back(m_previews[i].get());
        return previews;
    }
    std::vector<CHandle<CStream>> Cameras(size_t count) const
    {
        return std::vector<CHandle<CStream>>(m_cameras.begin(), m_cameras.begin() + long(count));
    }
    // A running cycle of that many cameras over that many windows.
    void Start(size_t cameras, size_t windows)
    {
        m_cycle = std::make_unique<CPreviewStreamCycle>();
        ASSERT_TRUE(m_cycle->SetParams(std::vector<void*>(m_windows.begin(), m_windows.begin() + long(windows)),
                                       Previews(windows), Cameras(cameras), 20));
        ASSERT_TRUE(m_cycle->StartCycle());
    }
    // The starts since the given count, once that many more came.
    std::vector<StartLog::Start> StartsAfter(size_t from, size_t count)
    {
        EXPECT_TRUE(m_log.WaitForCount(from + count));
        const auto starts = m_log.Starts();
        return std::vector<StartLog::Start>(starts.begin() + long(from), starts.end());
    }
    // Lets time pass once the page change under way is over (it holds the
    // cycle's lock until it has noted its time).
    void Pass(time_t seconds)
    {
        m_cycle->GetAllStreams();
        m_now += seconds;
    }
    bool AnyPreviewing() const
    {
        for (const auto& preview : m_previews)
            if (preview->IsPreviewing())
                return true;
        return false;
    }

    std::atomic<time_t> m_now { 1800000000 };
    CHandle<CDevice> m_wall;
    std::vector<CHandle<CStream>> m_cameras;
    std::vector<void*> m_windows;
    std::vector<std::unique_ptr<CPreviewStream>> m_previews;
    StartLog m_log { &m_cameras };
    std::vector<std::unique_ptr<StartLog::Watch>> m_watches;
    std::unique_ptr<CPreviewStreamCycle> m_cycle;
};

}  // namespace

TEST_F(PreviewCycleTest, PagesFollowThePeriodAndTheSteps)
{
    // 'T' lets one period and a second pass, 'N' and 'P' step.
    const struct {
        const char* name;
        size_t cameras, windows;
        const char* actions;
        std::vector<std::vector<StartLog::Start>> pages;  // the first page, then one per action
    } cases[] = {
        { "ten over four by the period", 10, 4, "TTTT",
          { Page({ 0, 1, 2, 3 }), Page({ 4, 5, 6, 7 }), Page({ 8, 9, 0, 1 }), Page({ 2, 3, 4, 5 }),
            Page({ 6, 7, 8, 9 }) } },
        { "ten over four stepped", 10, 4, "NPPN",
          { Page({ 0, 1, 2, 3 }), Page({ 4, 5, 6, 7 }), Page({ 0, 1, 2, 3 }), Page({ 6, 7, 8, 9 }),
            Page({ 0, 1, 2, 3 }) } },
        { "five over four back", 5, 4, "TP",
          { Page({ 0, 1, 2, 3 }), Page({ 4, 0, 1, 2 }), Page({ 0, 1, 2, 3 }) } },
        { "five over four, the previous page of 2 3 4 0", 5, 4, "TTTP",
          { Page({ 0, 1, 2, 3 }), Page({ 4, 0, 1, 2 }), Page({ 3, 4, 0, 1 }), Page({ 2, 3, 4, 0 }),
            Page({ 3, 4, 0, 1 }) } },
        { "two over four: windows 2 and 3 stay empty", 2, 4, "NP",
          { Page({ 0, 1 }), Page({ 0, 1 }), Page({ 0, 1 }) } },
        { "four over four: a step redraws the same page", 4, 4, "N",
          { Page({ 0, 1, 2, 3 }), Page({ 0, 1, 2, 3 }) } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        size_t seen = m_log.Count();
        Start(test.cameras, test.windows);
        EXPECT_EQ(StartsAfter(seen, test.pages[0].size()), test.pages[0]);
        for (size_t step = 1; step < test.pages.size(); ++step) {
            SCOPED_TRACE(step);
            seen = m_log.Count();
            switch (test.actions[step - 1]) {
            case 'T':
                Pass(21);
                break;
            case 'N':
                ASSERT_TRUE(m_cycle->NextCycle());
                break;
            default:
                ASSERT_TRUE(m_cycle->PrevCycle());
            }
            EXPECT_EQ(StartsAfter(seen, test.pages[step].size()), test.pages[step]);
        }
        m_cycle->StopCycle();
        EXPECT_FALSE(AnyPreviewing());
    }
}

TEST_F(PreviewCycleTest, StepsAskedForDuringAPageChangeAreTakenTogether)
{
    Start(kCameras, 4);
    ASSERT_TRUE(m_log.WaitForCount(4));
    // The cycle's thread stops inside the next page, at its last window.
    m_log.Hold(3);
    ASSERT_TRUE(m_cycle->NextCycle());
    ASSERT_TRUE(m_log.WaitForCount(8));
    EXPECT_TRUE(m_cycle->NextCycle());  // never waits for the page change
    EXPECT_TRUE(m_cycle->NextCycle());
    m_log.Release();
    EXPECT_EQ(StartsAfter(8, 4), Page({ 2, 3, 4, 5 }));  // 8, 9, 0, 1 skipped

    // A period that has not quite passed leaves the page; one past it steps.
    Pass(20);
    ASSERT_TRUE(m_cycle->PrevCycle());
    EXPECT_EQ(StartsAfter(12, 4), Page({ 8, 9, 0, 1 }));
    Pass(21);
    EXPECT_EQ(StartsAfter(16, 4), Page({ 2, 3, 4, 5 }));
}

TEST_F(PreviewCycleTest, ACameraPutIntoAWindowStaysUntilTheNextPage)
{
    CHandle<CGroup> other = CSingleton<CGroupMgr>::Instance()->CreateGroup("Other");
    CHandle<CStream> guest = other->CreateStream(m_wall->GetChannel(9), static_cast<unsigned long>(-1));
    EXPECT_FALSE(CPreviewStreamCycle().TemporaryPreview(guest, m_windows[0]));  // not running
    Start(kCameras, 3);
    ASSERT_TRUE(m_log.WaitForCount(3));

    EXPECT_FALSE(m_cycle->TemporaryPreview(guest, m_windows[3]));  // not one of the cycle's windows
    EXPECT_FALSE(m_cycle->TemporaryPreview(CHandle<CStream>(), m_windows[1]));
    EXPECT_EQ(m_log.Count(), 3u);
    EXPECT_FALSE(m_cycle->IsStreamInCycle(guest));
    ASSERT_TRUE(m_cycle->TemporaryPreview(guest, m_windows[1]));
    EXPECT_EQ(m_log.Starts().back(), (StartLog::Start { 1, -1 }));
    EXPECT_TRUE(m_previews[0]->IsPreviewing());
    EXPECT_TRUE(m_previews[2]->IsPreviewing());

    // Taking the window's page camera out of the list leaves the guest.
    ASSERT_TRUE(m_cycle->RemoveStream(m_cameras[1]));
    EXPECT_TRUE(m_previews[1]->IsPreviewing());

    Pass(21);
    EXPECT_EQ(StartsAfter(4, 3), Page({ 3, 4, 5 }));
}

TEST_F(PreviewCycleTest, SetParamsRefusesWhatCannotCycle)
{
    const std::vector<void*> windows(m_windows.begin(), m_windows.begin() + 2);
    const struct {
        const char* name;
        std::vector<void*> windows;
        std::vector<CPreviewStream*> previews;
        std::vector<CHandle<CStream>> cameras;
        uint32_t period;
        bool accepted;
    } cases[] = {
        { "no windows", {}, {}, Cameras(3), 20, false },
        { "fewer previews than windows", windows, Previews(1), Cameras(3), 20, false },
        { "more previews than windows", windows, Previews(3), Cameras(3), 20, false },
        { "a missing preview", windows, { m_previews[0].get(), nullptr }, Cameras(3), 20, false },
        { "no cameras", windows, Previews(2), {}, 20, false },
        { "period 19", windows, Previews(2), Cameras(3), 19, false },
        { "period 20", windows, Previews(2), Cameras(3), 20, true },
        { "period 300", windows, Previews(2), Cameras(3), 300, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CPreviewStreamCycle cycle;
        if (!test.accepted) {
            // A refusal also takes back an earlier configuration.
            ASSERT_TRUE(cycle.SetParams(windows, Previews(2), Cameras(2), 20));
        }
        EXPECT_EQ(cycle.SetParams(test.windows, test.previews, test.cameras, test.period), test.accepted);
        EXPECT_EQ(cycle.StartCycle(), test.accepted);
        EXPECT_EQ(cycle.GetAllStreams().size(), test.accepted ? 3u : 2u);
        cycle.StopCycle();
    }

    CPreviewStreamCycle idle;
    EXPECT_FALSE(idle.StartCycle());
    EXPECT_FALSE(idle.NextCycle());
    EXPECT_FALSE(idle.PrevCycle());
    EXPECT_FALSE(idle.InsertStream(m_cameras[0], 0));
    EXPECT_FALSE(idle.RemoveStream(m_cameras[0]));

    // While running the configuration stays.
    const size_t seen = m_log.Count();
    Start(kCameras, 4);
    EXPECT_FALSE(m_cycle->SetParams(windows, Previews(2), Cameras(3), 20));
    EXPECT_EQ(m_cycle->GetAllStreams().size(), kCameras);
    EXPECT_EQ(StartsAfter(seen, 4), Page({ 0, 1, 2, 3 }));
}

TEST_F(PreviewCycleTest, TheListChangesWhileTheCycleRuns)
{
    Start(5, 2);
    EXPECT_EQ(StartsAfter(0, 2), Page({ 0, 1 }));
    CHandle<CGroup> other = CSingleton<CGroupMgr>::Instance()->CreateGroup("Other");
    CHandle<CStream> extra = other->CreateStream(m_wall->GetChannel(9), static_cast<unsigned long>(-1));
    // In front of the last camera shown: the list is 0, extra, 1, 2, 3, 4.
    ASSERT_TRUE(m_cycle->InsertStream(extra, 1));
    EXPECT_TRUE(m_cycle->IsStreamInCycle(extra));
    EXPECT_EQ(m_cycle->GetAllStreams().at(1), extra);
    // A camera on the page leaves its window empty until the next page, even
    // where the insertion moved it.
    ASSERT_TRUE(m_cycle->RemoveStream(m_cameras[1]));
    EXPECT_TRUE(m_previews[0]->IsPreviewing());
    EXPECT_FALSE(m_previews[1]->IsPreviewing());
    EXPECT_TRUE(m_cycle->RemoveStream(m_cameras[1]));  // not in the list any more
    Pass(21);
    EXPECT_EQ(StartsAfter(2, 2), Page({ 2, 3 }));
    ASSERT_TRUE(m_cycle->RemoveStream(m_cameras[3]));  // the cursor's own camera
    EXPECT_FALSE(m_previews[1]->IsPreviewing());
    Pass(21);
    EXPECT_EQ(StartsAfter(4, 2), Page({ 4, 0 }));
    // At the end: 0, extra, 2 and 4 left; inserting beyond the end puts it in
    // front of the last.
    ASSERT_TRUE(m_cycle->InsertStream(m_cameras[7], 99));
    EXPECT_EQ(m_cycle->GetAllStreams().at(3), m_cameras[7]);

    // The last camera gone, the cycle ends.
    for (const CHandle<CStream>& camera : m_cycle->GetAllStreams())
        ASSERT_TRUE(m_cycle->RemoveStream(camera));
    EXPECT_TRUE(m_cycle->GetAllStreams().empty());
    EXPECT_FALSE(m_cycle->NextCycle());
    EXPECT_FALSE(AnyPreviewing());
}
