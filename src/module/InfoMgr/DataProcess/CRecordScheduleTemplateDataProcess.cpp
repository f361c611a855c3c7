#include "CRecordScheduleTemplateDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/Utility.h"

namespace Zelvio {

bool CRecordScheduleTemplateDataProcess::Update(const std::string& name, unsigned int no)
{
    return CBaseProcess::Execute("UPDATE TCfg_RecordScheduleTemplate SET Name = ? WHERE No = ?;", {name, no});
}

void CRecordScheduleTemplateDataProcess::SelectAll(std::vector<tagRecordScheduleTemplate>& out)
{
    out.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TCfg_RecordScheduleTemplate ORDER BY No;", {},
                                    [&](const CSQLite3Recordset& rs) {
                                        tagRecordScheduleTemplate row;
                                        row.No = rs.GetInt(0);
                                        CopyText(row.Name, rs.GetText(1));
                                        out.push_back(row);
                                    });
    if (!done)
        out.clear();
}

}  // namespace Zelvio
