#pragma once

// A configuration window with one of its search pages over a device of the
// test's world, the progress the window reports and the table's texts.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "Dialog/ProgressInfo.h"
#include "Public/Table/CTableView.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZelvioTest {

// Seconds of a local time of today, so that the search forms' default span
// holds it.
inline time_t Today(int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate::currentDate(), QTime(hour, minute, second)).toSecsSinceEpoch();
}

template <typename Page, int kRow> class RemoteSearchPageTest : public DeviceConfigTest {
protected:
    void TearDown() override
    {
        m_window.reset();
        DeviceConfigTest::TearDown();
    }

    // A new window over the device (logged in once) with the row read.
    Page& OpenOn(const std::string& id, const char* address)
    {
        if (!m_users.count(id))
            m_users[id] = LogIn(id, address);
        m_window = OpenRow(m_users[id], kRow, &m_page);
        QObject::connect(m_window.get(), &CDeviceConfig::SetProgressChanged, m_window.get(),
                         [this](ProgressInfo info) { m_progress.push_back(info); });
        return *m_page;
    }
    Ui_DeviceWndConfig& Ui() { return m_window->Form(); }

    static QStringList Column(const CTableView* table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table->GetRowCount(); ++row)
            texts << table->GetText(row, column);
        return texts;
    }
    // What the progress showed at each report.
    std::vector<int> Percentages() const
    {
        std::vector<int> percentages;
        for (const ProgressInfo& info : m_progress)
            percentages.push_back(std::min(100, info.iCurrent * 100 / info.iTotal));
        return percentages;
    }

    std::unique_ptr<CDeviceConfig> m_window;
    Page* m_page = nullptr;
    std::vector<ProgressInfo> m_progress;
    std::map<std::string, int> m_users;
};

}  // namespace ZelvioTest
