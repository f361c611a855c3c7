#include "DeviceConfigPages.h"

#include "Pages/CDeviceFilesPage.h"
#include "Pages/CDeviceGeneralPage.h"
#include "Pages/CDeviceHDDPage.h"
#include "Pages/CDeviceHolidayPage.h"
#include "Pages/CDeviceLogPage.h"
#include "Pages/CDeviceNetworkPage.h"
#include "Pages/CDeviceResourcePage.h"
#include "Pages/CDeviceUserPage.h"

// Rows 0 to 14: Status, General, Channels, Network, Alarm, User, HDD,
// Exception, Files, Log, Holiday, Other, ZeroChannel, Resource User, ATM.
// The Status row is the window's own and always shown; a page adds its class
// and one line here.
DeviceConfigPageList DeviceConfigPages()
{
    return {
        MakeDeviceConfigPageEntry<CDeviceGeneralPage>(1),
        MakeDeviceConfigPageEntry<CDeviceNetworkPage>(3),
        MakeDeviceConfigPageEntry<CDeviceUserPage>(5),
        MakeDeviceConfigPageEntry<CDeviceHDDPage>(6),
        MakeDeviceConfigPageEntry<CDeviceFilesPage>(8),
        MakeDeviceConfigPageEntry<CDeviceLogPage>(9),
        MakeDeviceConfigPageEntry<CDeviceHolidayPage>(10),
        MakeDeviceConfigPageEntry<CDeviceResourcePage>(13),
    };
}
