/*
 * Stores, changes and lists the server rows of TInfo_SMS through CBaseProcess. Values are bound in
 * the order of the "?" marks, and InsertInto has the new row's key written into the caller's
 * record, which Update and Delete later use to find the row.
 */
#include "CSMSDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/Utility.h"

namespace Zelvio {

void CSMSDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_SMS;", {});
}

void CSMSDataProcess::Delete(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_SMS WHERE (LSH = ?);", {lsh});
}

void CSMSDataProcess::Update(const tagSMSData& sms)
{
    CBaseProcess::Execute("UPDATE TInfo_SMS SET Name = ?, Address = ?, Port = ?, Protocol = ? WHERE (LSH = ?);",
                          {sms.Name, sms.Address, sms.Port, sms.Protocol, sms.LSH});
}

void CSMSDataProcess::InsertInto(tagSMSData& sms)
{
    CBaseProcess::InsertReturningKey(
        "INSERT INTO TInfo_SMS (Name, Address, Port, Protocol) VALUES (?, ?, ?, ?) RETURNING LSH;",
        {sms.Name, sms.Address, sms.Port, sms.Protocol}, sms.LSH);
}

void CSMSDataProcess::SelectAll(std::vector<tagSMSData>& out)
{
    out.clear();
    // No ORDER BY, so callers must not rely on the order of the servers.
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_SMS;", {}, [&](const CSQLite3Recordset& rs) {
        tagSMSData sms;
        // Positions follow the table's column order; a stored key of -1 becomes 0xFFFFFFFF again,
        // the value for no key.
        sms.LSH = static_cast<uint32_t>(rs.GetInt(0));
        CopyText(sms.Name, rs.GetText(1));
        CopyText(sms.Address, rs.GetText(2));
        sms.Port = static_cast<uint16_t>(rs.GetInt(3));
        sms.Protocol = static_cast<tagSMSData::ProtocolType>(rs.GetInt(4));
        out.push_back(sms);
    });
    // A query that breaks off midway must not pass for a shorter server list.
    if (!done)
        out.clear();
}

}  // namespace Zelvio
