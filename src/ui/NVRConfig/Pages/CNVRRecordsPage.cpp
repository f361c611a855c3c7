#include "CNVRRecordsPage.h"

CNVRRecordsPage::CNVRRecordsPage(const Context& context, int row, std::vector<Read> reads)
    : CNVRConfigPage(context), m_iRow(row), m_reads(std::move(reads))
{
}

void CNVRRecordsPage::FirstSelection()
{
    ReadRecords();
}

bool CNVRRecordsPage::ReadRecords()
{
    bool unread = false;
    for (const Read& step : m_reads) {
        const bool read = step.read(m_state);
        m_state.unread[size_t(step.record)] = !read;
        unread = unread || !read;
    }
    if (unread)
        ShowUnread(m_iRow);
    return !unread;
}

bool CNVRRecordsPage::HasPendingChanges() const
{
    for (const Read& step : m_reads) {
        if (m_state.Differs(step.record))
            return true;
    }
    return false;
}
