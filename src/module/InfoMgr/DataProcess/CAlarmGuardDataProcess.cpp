#include "CAlarmGuardDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

namespace Zelvio {

void CAlarmGuardDataProcess::InsertInto(const tagAlarmGuardData& guard)
{
    CBaseProcess::Execute("INSERT INTO TInfo_AlarmGuard VALUES(?, ?, ?)",
                          {guard.DeviceLSH, guard.NVRLSH, guard.DecoderLSH});
}

void CAlarmGuardDataProcess::Delete(const tagAlarmGuardData& guard)
{
    CBaseProcess::Execute(
        "DELETE FROM TInfo_AlarmGuard WHERE (DeviceLSH = ? AND NVRLSH = ? AND DecoderLSH = ?)",
        {guard.DeviceLSH, guard.NVRLSH, guard.DecoderLSH});
}

void CAlarmGuardDataProcess::Select(std::vector<tagAlarmGuardData>& guards)
{
    guards.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_AlarmGuard", {}, [&](const CSQLite3Recordset& rs) {
        tagAlarmGuardData guard;
        guard.DeviceLSH = static_cast<uint32_t>(rs.GetInt(0));
        guard.NVRLSH = static_cast<uint32_t>(rs.GetInt(1));
        guard.DecoderLSH = static_cast<uint32_t>(rs.GetInt(2));
        guards.push_back(guard);
    });
    if (!done)
        guards.clear();
}

}  // namespace Zelvio
