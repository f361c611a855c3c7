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

    // A read of one record through a business call into the loaded copy,
    // which the edited one then equals.
    template <typename Config, typename Business, typename Device>
    static Read ReadOf(CNVRConfigState::Record which, Config CNVRConfigState::*member,
                       int (Business::*fill)(int, Device*) const)
    {
        return { which, [member, fill](CNVRConfigState& state) {
                    Config& record = state.*member;
                    if ((Business().*fill)(state.userId, &record.Loaded()) != 0)
                        return false;
                    record.CopyLoadedToEdited();
                    return true;
                } };
    }

    void FirstSelection() override;
    bool HasPendingChanges() const override;

protected:
    // The reads; true when every record came. A refused one marks the page.
    bool ReadRecords();

private:
    const int m_iRow;
    const std::vector<Read> m_reads;
};
