#include "CNVRConfig.h"

#include "Pages/CNVRChannelPage.h"
#include "Pages/CNVRExceptionPage.h"
#include "Pages/CNVRFilesPage.h"
#include "Pages/CNVRGeneralPage.h"
#include "Pages/CNVRHDDPage.h"
#include "Pages/CNVRLogPage.h"
#include "Pages/CNVRNetworkPage.h"
#include "Pages/CNVRSchedulePage.h"
#include "Pages/CNVRUserPage.h"

// Rows 0 to 9: Status, General, Channels, Schedule, Network, User, HDD,
// Exception, Files, Log. Status is the window's own; a page adds its class
// and one line here.
NVRConfigPageList NVRConfigPages()
{
    return {
        MakeConfigPageEntry<CNVRGeneralPage, CNVRConfigPage>(CNVRConfig::kRowGeneral),
        MakeConfigPageEntry<CNVRChannelPage, CNVRConfigPage>(CNVRConfig::kRowChannels),
        MakeConfigPageEntry<CNVRSchedulePage, CNVRConfigPage>(CNVRConfig::kRowSchedule),
        MakeConfigPageEntry<CNVRNetworkPage, CNVRConfigPage>(CNVRConfig::kRowNetwork),
        MakeConfigPageEntry<CNVRUserPage, CNVRConfigPage>(CNVRConfig::kRowUser),
        MakeConfigPageEntry<CNVRHDDPage, CNVRConfigPage>(CNVRConfig::kRowHDD),
        MakeConfigPageEntry<CNVRExceptionPage, CNVRConfigPage>(CNVRConfig::kRowException),
        MakeConfigPageEntry<CNVRFilesPage, CNVRConfigPage>(CNVRConfig::kRowFiles),
        MakeConfigPageEntry<CNVRLogPage, CNVRConfigPage>(CNVRConfig::kRowLog),
    };
}
