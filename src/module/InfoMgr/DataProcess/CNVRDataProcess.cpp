#include "CNVRDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"
#include "DataProcessText.h"

#include "Public/Utility.h"

namespace Zelvio {

using namespace DataProcessText;

namespace {

const char* const kTable = "CNVRDataProcess";

CSQLite3Params Values(const tagNVRData& nvr)
{
    return {nvr.Name,         nvr.Address,      nvr.UserName,  StoredPassword(nvr.UserPwd, kTable),
            nvr.Port,         nvr.Identifier,   nvr.IPServerAddr, nvr.LoginType,
            nvr.IDForLoginIPServer};
}

}  // namespace

void CNVRDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_NVR;", {});
}

void CNVRDataProcess::Delete(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_NVR WHERE (LSH = ?);", {lsh});
}

void CNVRDataProcess::Update(const tagNVRData& nvr)
{
    CSQLite3Params params = Values(nvr);
    params.emplace_back(nvr.LSH);
    CBaseProcess::Execute("UPDATE TInfo_NVR SET Name = ?, Address = ?, UserName = ?, UserPwd = ?, Port = ?, "
                          "Identifier = ?, IPServerAddr = ?, LoginType = ?, IDForLoginIPServer = ? WHERE (LSH = ?);",
                          params);
}

bool CNVRDataProcess::IsIdentifierExistWithoutLSH(const std::string& identifier, unsigned int lsh)
{
    bool found = false;
    CBaseProcess::Query("SELECT LSH FROM TInfo_NVR WHERE (Identifier = ? AND LSH != ?);", {identifier, lsh},
                        [&](const CSQLite3Recordset& rs) {
                            if (!found && rs.GetInt(0) != 0)
                                found = true;
                        });
    return found;
}

void CNVRDataProcess::InsertInto(tagNVRData& nvr)
{
    CBaseProcess::InsertReturningKey("INSERT INTO TInfo_NVR (Name, Address, UserName, UserPwd, Port, Identifier, "
                                     "IPServerAddr, LoginType, IDForLoginIPServer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                     "RETURNING LSH;",
                                     Values(nvr), nvr.LSH);
}

void CNVRDataProcess::SelectAll(std::vector<tagNVRData>& out)
{
    out.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_NVR;", {}, [&](const CSQLite3Recordset& rs) {
        tagNVRData nvr;
        nvr.LSH = static_cast<uint32_t>(rs.GetInt(0));
        CopyText(nvr.Name, rs.GetText(1));
        CopyText(nvr.Address, rs.GetText(2));
        CopyText(nvr.UserName, rs.GetText(3));
        CopyText(nvr.UserPwd, PlainPassword(rs.GetString(4), kTable));
        nvr.Port = static_cast<uint16_t>(rs.GetInt(5));
        CopyText(nvr.Identifier, rs.GetText(6));
        CopyText(nvr.IPServerAddr, rs.GetText(7));
        nvr.LoginType = rs.GetInt(8);
        CopyText(nvr.IDForLoginIPServer, rs.GetText(9));
        out.push_back(nvr);
    });
    if (!done)
        out.clear();
}

}  // namespace Zelvio
