#include "CNVRConfig.h"

#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "Pages/CNVRExceptionPage.h"
#include "Pages/CNVRFilesPage.h"
#include "Pages/CNVRGeneralPage.h"
#include "Pages/CNVRHDDPage.h"
#include "Pages/CNVRLogPage.h"
#include "Pages/CNVRRecordsPage.h"
#include "Pages/CNVRUserPage.h"

namespace {

using State = CNVRConfigState;
using Read = CNVRRecordsPage::Read;

// The 64 schedules, each channel on its own: an NVR answers only for the
// channels it has, so the others stay zero and unread.
Read Schedules()
{
    return { State::kSchedules, [](State& state) {
                const Zelvio::CStreamCfgBusiness business;
                for (int channel = 0; channel < State::kScheduleChannels; ++channel) {
                    const bool read = business.GetRecordParameters(state.userId, channel + 1,
                                                                   &state.schedules.Loaded(size_t(channel)))
                        == 0;
                    state.scheduleUnread[size_t(channel)] = !read;
                    state.schedules.Edited(size_t(channel)) = state.schedules.Loaded(size_t(channel));
                }
                return true;
            } };
}

template <typename... Reads> NVRConfigPageList::value_type Records(int row, Reads... reads)
{
    std::vector<Read> list { reads... };
    return { row, [row, list](const CNVRConfigPage::Context& context) {
                return std::make_unique<CNVRRecordsPage>(context, row, list);
            } };
}

using Device = Zelvio::CDeviceCfgBusiness;

}  // namespace

// Rows 0 to 9: Status, General, Channels, Schedule, Network, User, HDD,
// Exception, Files, Log. Status is the window's own; a page adds its class
// and one line here.
NVRConfigPageList NVRConfigPages()
{
    return {
        MakeConfigPageEntry<CNVRGeneralPage, CNVRConfigPage>(CNVRConfig::kRowGeneral),
        Records(CNVRConfig::kRowChannels),
        Records(CNVRConfig::kRowSchedule, Schedules()),
        Records(CNVRConfig::kRowNetwork, CNVRRecordsPage::ReadOf(State::kNetwork, &State::network, &Device::GetNetParameters),
            CNVRRecordsPage::ReadOf(State::kDDNS, &State::ddns, &Device::GetDDNSParameters),
                CNVRRecordsPage::ReadOf(State::kNTP, &State::ntp, &Device::GetNTPParameters)),
        MakeConfigPageEntry<CNVRUserPage, CNVRConfigPage>(CNVRConfig::kRowUser),
        MakeConfigPageEntry<CNVRHDDPage, CNVRConfigPage>(CNVRConfig::kRowHDD),
        MakeConfigPageEntry<CNVRExceptionPage, CNVRConfigPage>(CNVRConfig::kRowException),
        MakeConfigPageEntry<CNVRFilesPage, CNVRConfigPage>(CNVRConfig::kRowFiles),
        MakeConfigPageEntry<CNVRLogPage, CNVRConfigPage>(CNVRConfig::kRowLog),
    };
}
