#pragma once

#include "CDeviceConfigPage.h"

#include <functional>
#include <memory>
#include <vector>

// One row of the configuration window with logic, and how its page is made.
struct DeviceConfigPageEntry {
    int row;
    std::function<std::unique_ptr<CDeviceConfigPage>(const CDeviceConfigPage::Context&)> make;
};
using DeviceConfigPageList = std::vector<DeviceConfigPageEntry>;

// The pages the client's configuration window has; a row without one stays
// hidden.
DeviceConfigPageList DeviceConfigPages();

template <typename Page> DeviceConfigPageEntry MakeDeviceConfigPageEntry(int row)
{
    return { row, [](const CDeviceConfigPage::Context& context) { return std::make_unique<Page>(context); } };
}
