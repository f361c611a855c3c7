#include "CRecordScheduleDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

namespace Zelvio {

ZORP_Mutex CRecordScheduleDataProcess::m_mutex;

void CRecordScheduleDataProcess::DeleteByTemplateNo(unsigned int no)
{
    CBaseProcess::Execute("DELETE FROM TCfg_RecordSchedule WHERE (TemplateNo = ?);", {no});
}

void CRecordScheduleDataProcess::Update(tagRecordScheduleData& day)
{
    CBaseProcess::Execute("UPDATE TCfg_RecordSchedule SET DayOfWeek = ?, TemplateNo = ? WHERE LSH = ?;",
                          {day.DayOfWeek, day.TemplateNo, day.LSH});
}

void CRecordScheduleDataProcess::InsertInto(tagRecordScheduleData& day)
{
    ZORP_Guard guard(m_mutex);
    CBaseProcess::InsertReturningKey(
        "INSERT INTO TCfg_RecordSchedule (DayOfWeek, TemplateNo) VALUES (?, ?) RETURNING LSH;",
        {day.DayOfWeek, day.TemplateNo}, day.LSH);
}

void CRecordScheduleDataProcess::SelectByTemplateNo(std::vector<tagRecordScheduleData>& out, unsigned int no)
{
    out.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TCfg_RecordSchedule WHERE TemplateNo = ? ORDER BY DayOfWeek;",
                                    {no}, [&](const CSQLite3Recordset& rs) {
                                        tagRecordScheduleData row;
                                        row.LSH = static_cast<uint32_t>(rs.GetInt(0));
                                        row.DayOfWeek = static_cast<tagRecordScheduleData::Week>(rs.GetInt(1));
                                        row.TemplateNo = rs.GetInt(2);
                                        out.push_back(row);
                                    });
    if (!done)
        out.clear();
}

}  // namespace Zelvio
