#pragma once

#include "NVRConfig/CNVRConfigPage.h"
#include "NVRConfig/CNVRConfigState.h"

#include <functional>
#include <vector>

// A row whose first selection reads the NVR's records for its page; a
// record the NVR refuses is marked unread and the page says so and stays
// disabled. The rows' own shows and saves build on it.
class CNVRRecordsPage : public CNVRConfigPage {
    Q_OBJECT
public:
    // One read of the row: the record it fills, and the read itself (true
    // on success), into the record's loaded copy.
    struct Read {
        CNVRConfigState::Record record;
        std::function<bool(CNVRConfigState&)> read;
    };

    CNVRRecordsPage(const Context& context, int row, std::vector<Read> reads);

    void FirstSelection() override;
    bool HasPendingChanges() const override;

private:
    const int m_iRow;
    const std::vector<Read> m_reads;
};
