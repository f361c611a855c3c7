#include "CNVRConfig.h"

#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Pages/CNVRChannelPage.h"
#include "Pages/CNVRExceptionPage.h"
#include "Pages/CNVRFilesPage.h"
#include "Pages/CNVRGeneralPage.h"
#include "Pages/CNVRHDDPage.h"
#include "Pages/CNVRLogPage.h"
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
        MakeConfigPageEntry<CNVRHDDPage, CNVRConfigPage>(CNVRConfig::kRowHDD),
        MakeConfigPageEntry<CNVRExceptionPage, CNVRConfigPage>(CNVRConfig::kRowException),
        MakeConfigPageEntry<CNVRFilesPage, CNVRConfigPage>(CNVRConfig::kRowFiles),
        MakeConfigPageEntry<CNVRLogPage, CNVRConfigPage>(CNVRConfig::kRowLog),
    };
}
