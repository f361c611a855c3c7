#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// A row of TCfg_RecordScheduleTemplate: one of the weekly recording
// schedule templates, numbered 1 to 66.
struct tagRecordScheduleTemplate {
    int32_t No = 0;
    char Name[65] = {0};
};

// Table TCfg_RecordScheduleTemplate. The rows ship with the template
// database; the client only renames them.
class CRecordScheduleTemplateDataProcess {
public:
    // False when the row could not be written.
    static bool Update(const std::string& name, unsigned int no);
    // Every template in ascending No.
    static void SelectAll(std::vector<tagRecordScheduleTemplate>& out);
};

}  // namespace Zelvio
