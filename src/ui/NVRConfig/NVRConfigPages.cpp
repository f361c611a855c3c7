#include "CNVRConfig.h"

#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Pages/CNVRChannelPage.h"
#include "Pages/CNVRExceptionPage.h"
#include "Pages/CNVRGeneralPage.h"
#include "Pages/CNVRRecordsPage.h"
#include "Pages/CNVRSchedulePage.h"
#include "Pages/CNVRUserPage.h"

namespace {

using State = CNVRConfigState;
using Read = CNVRRecordsPage::Read;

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
        MakeConfigPageEntry<CNVRChannelPage, CNVRConfigPage>(CNVRConfig::kRowChannels),
        MakeConfigPageEntry<CNVRSchedulePage, CNVRConfigPage>(CNVRConfig::kRowSchedule),
        Records(CNVRConfig::kRowNetwork, CNVRRecordsPage::ReadOf(State::kNetwork, &State::network, &Device::GetNetParameters),
            CNVRRecordsPage::ReadOf(State::kDDNS, &State::ddns, &Device::GetDDNSParameters),
                CNVRRecordsPage::ReadOf(State::kNTP, &State::ntp, &Device::GetNTPParameters)),
        MakeConfigPageEntry<CNVRUserPage, CNVRConfigPage>(CNVRConfig::kRowUser),
        Records(CNVRConfig::kRowHDD, CNVRRecordsPage::ReadOf(State::kDisks, &State::disks, &Device::GetHDParameters),
                CNVRRecordsPage::ReadOf(State::kDiskGroups, &State::diskGroups, &Device::GetHDGroupParameters)),
        MakeConfigPageEntry<CNVRExceptionPage, CNVRConfigPage>(CNVRConfig::kRowException),
        Records(CNVRConfig::kRowFiles),
        Records(CNVRConfig::kRowLog),
    };
}
