#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// The steps a configuration window asks of one of its rows with logic: the
// first-selection read and show, once; then, on a save, the checks, the
// widgets into the edited copies and the writes of what changed. The device
// and the NVR windows share these; each page also derives from QObject
// through its window's page base.
class ConfigPageSteps {
public:
    virtual ~ConfigPageSteps() = default;

    // The row's read and show step; the window runs it once.
    virtual void FirstSelection() = 0;
    // The widgets into the edited copies.
    virtual void Store() {}
    // Each item whose edited copy differs from its loaded copy to the device.
    virtual void Save() {}
    // Whether Save would write anything, under the conditions Save uses.
    virtual bool HasPendingChanges() const { return false; }
    // The page's fields before a save; false stops the save at the field.
    virtual bool Check() { return true; }
    // Ends the page's own threads and timers; on return none of them runs.
    virtual void Stop() {}
};

// One row of a window with logic, and how its page is made from the
// window's context.
template <class Page> struct ConfigPageEntry {
    int row;
    std::function<std::unique_ptr<Page>(const typename Page::Context&)> make;
};
template <class Page> using ConfigPageList = std::vector<ConfigPageEntry<Page>>;

template <class Page, class Base> ConfigPageEntry<Base> MakeConfigPageEntry(int row)
{
    return { row, [](const typename Base::Context& context) { return std::make_unique<Page>(context); } };
}

// A window's pages by row, each read at its first selection. Row 0 is the
// window's own and never has a page.
template <class Page, int Rows> class ConfigPageRows {
public:
    ConfigPageRows() { m_unread.fill(true); }

    void Make(ConfigPageList<Page> entries, const typename Page::Context& context)
    {
        for (ConfigPageEntry<Page>& entry : entries) {
            if (entry.row > 0 && entry.row < Rows && entry.make)
                m_pages[size_t(entry.row)] = entry.make(context);
        }
    }
    Page* PageOf(int row) const { return row >= 0 && row < Rows ? m_pages[size_t(row)].get() : nullptr; }
    bool IsRead(int row) const { return row > 0 && row < Rows && !m_unread[size_t(row)]; }
    // The row's first selection, once. The flag is cleared first, so a page
    // whose step selects its own row reads once.
    void RunFirstSelection(int row)
    {
        Page* page = PageOf(row);
        if (!page || IsRead(row))
            return;
        m_unread[size_t(row)] = false;
        page->FirstSelection();
    }
    // Runs step on each read page of the rows, in their order; false when a
    // step says to stop.
    template <typename Step> bool ForRead(std::initializer_list<int> rows, Step step) const
    {
        for (int row : rows) {
            if (Page* page = PageOf(row); page && IsRead(row) && !step(*page))
                return false;
        }
        return true;
    }
    void StopAll()
    {
        for (const auto& page : m_pages) {
            if (page)
                page->Stop();
        }
    }

private:
    std::array<std::unique_ptr<Page>, Rows> m_pages;
    std::array<bool, Rows> m_unread {};
};
