/*
 * Moves recording periods between tagRecordingTimeData and the rows of TCfg_RecordingTime, with
 * all SQL run through CBaseProcess. Writes turn begin and end into time-of-day text, and
 * SelectByScheduleLSH turns them back through GetTime, so the date of a time_t does not survive a
 * round trip. The update and the deletes find their rows by key; InsertInto alone takes m_mutex.
 */
#include "CRecordingTimeDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/TimeString.h"

namespace Zelvio {

ZORP_Mutex CRecordingTimeDataProcess::m_mutex;

void CRecordingTimeDataProcess::DeleteByScheduleLSH(unsigned int dayLSH)
{
    CBaseProcess::Execute("DELETE FROM TCfg_RecordingTime WHERE (RecordScheduleLSH = ?);", {dayLSH});
}

void CRecordingTimeDataProcess::Delete(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TCfg_RecordingTime WHERE (LSH = ?);", {lsh});
}

void CRecordingTimeDataProcess::Update(const tagRecordingTimeData& period)
{
    CBaseProcess::Execute("UPDATE TCfg_RecordingTime SET BeginTime = ?, EndTime = ?, RecordType = ?, "
                          "RecordScheduleLSH = ? WHERE LSH = ?;",
                          {StdTimeToStringTime(period.BeginTime), StdTimeToStringTime(period.EndTime), period.RecordType,
                           period.RecordScheduleLSH, period.LSH});
}

bool CRecordingTimeDataProcess::InsertInto(tagRecordingTimeData& period)
{
    // Held until the return, so it covers both the insert and the writing of the new key into
    // period.LSH.
    ZORP_Guard guard(m_mutex);
    return CBaseProcess::InsertReturningKey("INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, "
                                            "RecordScheduleLSH) VALUES (?, ?, ?, ?) RETURNING LSH;",
                                            {StdTimeToStringTime(period.BeginTime),
                                             StdTimeToStringTime(period.EndTime), period.RecordType,
                                             period.RecordScheduleLSH},
                                            period.LSH);
}

void CRecordingTimeDataProcess::SelectByScheduleLSH(std::vector<tagRecordingTimeData>& out, unsigned int dayLSH)
{
    out.clear();
    // BeginTime is sorted as text, which gives time order because the fields are zero-padded:
    // "08:00:00" comes before "17:30:00".
    bool done = CBaseProcess::Query(
        "SELECT * FROM TCfg_RecordingTime WHERE RecordScheduleLSH = ? ORDER BY BeginTime;", {dayLSH},
        [&](const CSQLite3Recordset& rs) {
            tagRecordingTimeData row;
            // Columns are read by position from SELECT *, so the table's column order must stay
            // LSH, BeginTime, EndTime, RecordType, RecordScheduleLSH.
            row.LSH = static_cast<uint32_t>(rs.GetInt(0));
            row.BeginTime = rs.GetTime(1);
            row.EndTime = rs.GetTime(2);
            row.RecordType = static_cast<tagRecordingTimeData::RecordTypeEnum>(rs.GetInt(3));
            row.RecordScheduleLSH = static_cast<uint32_t>(rs.GetInt(4));
            out.push_back(row);
        });
    // Rows gathered before a failure are dropped, so the caller gets the whole day or nothing.
    if (!done)
        out.clear();
}

}  // namespace Zelvio
