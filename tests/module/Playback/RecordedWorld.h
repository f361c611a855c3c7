// A device and an NVR that keep the same recordings of one camera (files of
// a minute, every third minute missing), logged in, with the client settings
// loaded, a player clock that does not pace and short worker passes.
#pragma once

#include "../SimWorldFixture.h"
#include "StateLog.h"

#include "Playback/CDVRContinuousFile.h"
#include "Playback/CNVRContinuousFile.h"
#include "Public/CObserver.h"

#include <rendra/RendraSim.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ZelvioTest {

// Gives playback tests a simulated set of recordings to work on. SetUp runs the base fixture,
// changes the clock and the pass limit, then logs in to two devices and an NVR and leaves the
// handles in members. Tests build file records with Files, name moments with At and choose the
// playback source with SetPriority. World and At share one time base, 10:00 of the same day, so a
// change to one needs the same change to the other. The records belong to the fixture and die with
// it.
class RecordedWorld : public SimWorldTest {
public:
    RecordedWorld() : SimWorldTest(false) {}

    void SetUp() override
    {
        SimWorldTest::SetUp();
        RendraSim_SetClock(RENDRA_CLOCK_UNPACED);
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::PLAYBACK_PASS, 2);
        CORLINK_DEVICEINFO_V30 info{};
        m_dvr = CORLINK_Login_V30("127.0.0.50", 8000, "admin", "pw", &info);
        m_nvr = CORLINK_Login_V30("127.0.0.51", 8000, "admin", "pw", &info);
        // A failed ASSERT leaves SetUp at once and the test body is not run, so no test works with
        // a handle of -1.
        ASSERT_GE(m_dvr, 0);
        m_long = CORLINK_Login_V30("127.0.0.52", 8000, "admin", "pw", &info);
        ASSERT_GE(m_nvr, 0);
        ASSERT_GE(m_long, 0);
    }
    void TearDown() override
    {
        // The clock is a setting of the whole simulator, not of this fixture; left unpaced it
        // would carry over into later tests.
        RendraSim_SetClock(RENDRA_CLOCK_REAL);
        SimWorldTest::TearDown();
    }

    std::string World() const override
    {
        // Addresses and passwords must match the logins in SetUp, and the ids are the names Files
        // looks up. Thirty slots less ten gaps give "dvr" 20 files; "long" has six files and no
        // gap.
        return R"(<world>
  <device id="dvr" serial="ZV-SP-1" address="127.0.0.50" password="pw" analog="1">
    <channel kind="analog" index="1" name="Gate"/>
    <recordings channels="1" start="2026-03-01 10:00:00" end="2026-03-01 10:30:00" length="60" gapEvery="3"/>
  </device>
  <device id="long" serial="ZV-SP-3" address="127.0.0.52" password="pw" analog="1">
    <recordings channels="1" start="2026-03-01 10:00:00" end="2026-03-01 11:00:00" length="600"/>
  </device>
  <nvr id="nvr" serial="ZV-SP-2" address="127.0.0.51" password="pw" ip="4" firstChannel="1" firstIpChannel="1">
    <holds device="dvr" channel="1" as="1"/>
  </nvr>
</world>)";
    }

    void SetPriority(bool recorderFirst)
    {
        Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg()->SetPlaybackPriority(
            recorderFirst ? Zelvio::tagSystemParamData::PriorityOn : Zelvio::tagSystemParamData::PriorityOff);
    }

    // The catalogue's files from `from` to `to` as found records of the
    // device (or of the NVR), owned by the fixture.
    std::vector<Zelvio::CPlaybackFile*> Files(bool recorder, time_t from, time_t to, const char* device = "dvr")
    {
        std::vector<CorlinkSim_RecordFile> found;
        EXPECT_TRUE(CorlinkSim_RecordFiles(device, 1, from, to, &found));
        std::vector<Zelvio::CPlaybackFile*> files;
        for (const CorlinkSim_RecordFile& file : found) {
            // Files that merely touch the span are left out: for 10:01 to 10:02, one ending at
            // 10:01:00 or beginning at 10:02:00 is skipped.
            if (file.end <= from || file.begin >= to)
                continue;
            // The flag picks the record class alone; names, sizes and times come from the
            // catalogue of `device` either way.
            if (recorder)
                m_owned.emplace_back(new Zelvio::CNVRContinuousFile(file.name, file.size, long(file.begin),
                                                                    long(file.end), 0, false, false));
            else
                m_owned.emplace_back(new Zelvio::CDVRContinuousFile(file.name, file.size, long(file.begin),
                                                                    long(file.end), 0, false));
            // The plain pointer stays good when m_owned grows, as the vector moves its unique_ptrs
            // and not the records.
            files.push_back(m_owned.back().get());
        }
        return files;
    }

    // At(2, 30) is m_ten + 150, which is 10:02:30.
    time_t At(int minute, int second = 0) const { return m_ten + minute * 60 + second; }

    std::vector<std::unique_ptr<Zelvio::CPlaybackFile>> m_owned;
    int32_t m_dvr = -1;
    int32_t m_nvr = -1;
    int32_t m_long = -1;  // files of ten minutes
    const time_t m_ten = LocalTime(2026, 3, 1, 10, 0, 0);
};

}  // namespace ZelvioTest
