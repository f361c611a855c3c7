#pragma once

#include "CDeviceConfigPage.h"

// One row of the configuration window with logic, and how its page is made.
using DeviceConfigPageEntry = ConfigPageEntry<CDeviceConfigPage>;
using DeviceConfigPageList = ConfigPageList<CDeviceConfigPage>;

// The pages the client's configuration window has; a row without one stays
// hidden.
DeviceConfigPageList DeviceConfigPages();

template <typename Page> DeviceConfigPageEntry MakeDeviceConfigPageEntry(int row)
{
    return MakeConfigPageEntry<Page, CDeviceConfigPage>(row);
}
