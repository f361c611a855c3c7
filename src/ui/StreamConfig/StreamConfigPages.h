#pragma once

#include "CStreamConfigPage.h"

#include <functional>
#include <memory>
#include <vector>

// One of the camera configuration page's pages (1 to 9) with logic, and how
// it is made.
struct StreamConfigPageEntry {
    int number;
    std::function<std::unique_ptr<CStreamConfigPage>(const CStreamConfigPage::Context&)> make;
};
using StreamConfigPageList = std::vector<StreamConfigPageEntry>;

// The pages the client's camera configuration page has; a page without an
// entry reads, shows and writes nothing.
StreamConfigPageList StreamConfigPages();

template <typename Page> StreamConfigPageEntry MakeStreamConfigPageEntry(int number)
{
    return { number,
             [](const CStreamConfigPage::Context& context) { return std::make_unique<Page>(context); } };
}
