#include "CDeviceDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"
#include "DataProcessText.h"

#include "Public/Utility.h"

namespace Zelvio {

using namespace DataProcessText;

namespace {

const char* const kTable = "CDeviceDataProcess";

void Read(const CSQLite3Recordset& rs, tagDeviceData& device)
{
    device.LSH = static_cast<uint32_t>(rs.GetInt(0));
    CopyText(device.Name, rs.GetText(1));
    CopyText(device.Address, rs.GetText(2));
    CopyText(device.UserName, rs.GetText(3));
    CopyText(device.UserPwd, PlainPassword(rs.GetString(4), kTable));
    device.Port = static_cast<uint16_t>(rs.GetInt(5));
    CopyText(device.Identifier, rs.GetText(6));
    CopyText(device.IPServerAddr, rs.GetText(7));
    CopyText(device.MulticastAddr, rs.GetText(8));
    device.LoginType = rs.GetInt(9);
    device.InputChanNum = static_cast<uint32_t>(rs.GetInt(10));
    device.InputIpChanNum = static_cast<uint32_t>(rs.GetInt(11));
    device.RealChanNum = static_cast<uint32_t>(rs.GetInt(12));
    device.RealIpChanNum = static_cast<uint32_t>(rs.GetInt(13));
    device.ZeroChanNum = static_cast<uint32_t>(rs.GetInt(14));
    device.StarChanNo = static_cast<uint32_t>(rs.GetInt(15));
    device.DVRType = rs.GetInt(16);
    CopyText(device.IDForLoginIPServer, rs.GetText(17));
    device.ServerPort = static_cast<uint16_t>(rs.GetInt(18));
}

// The eighteen stored columns after LSH, in table order.
CSQLite3Params Values(const tagDeviceData& device)
{
    return {device.Name,
            device.Address,
            device.UserName,
            StoredPassword(device.UserPwd, kTable),
            device.Port,
            device.Identifier,
            device.IPServerAddr,
            device.MulticastAddr,
            device.LoginType,
            device.InputChanNum,
            device.InputIpChanNum,
            device.RealChanNum,
            device.RealIpChanNum,
            device.ZeroChanNum,
            device.StarChanNo,
            device.DVRType,
            device.IDForLoginIPServer,
            device.ServerPort};
}

bool AnyRowKey(const std::string& sql, const CSQLite3Params& params)
{
    bool found = false;
    CBaseProcess::Query(sql, params, [&](const CSQLite3Recordset& rs) {
        if (!found && rs.GetInt(0) != 0)
            found = true;
    });
    return found;
}

}  // namespace

void CDeviceDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_Device;", {});
}

void CDeviceDataProcess::DeleteByLSH(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_Device WHERE (LSH = ?);", {lsh});
}

void CDeviceDataProcess::Update(const tagDeviceData& device)
{
    CSQLite3Params params = Values(device);
    params.emplace_back(device.LSH);
    CBaseProcess::Execute("UPDATE TInfo_Device SET Name = ?, Address = ?, UserName = ?, UserPwd = ?, Port = ?, "
                          "Identifier = ?, IPServerAddr = ?, MulticastAddr = ?, LoginType = ?, InputChanNum = ?, "
                          "InputIpChanNum = ?, RealChanNum = ?, RealIpChanNum = ?, ZeroChanNum = ?, StarChanNo = ?, "
                          "DVRType = ?, IDForLoginIPServer = ?, ServerPort = ? WHERE (LSH = ?);",
                          params);
}

void CDeviceDataProcess::InsertInto(tagDeviceData& device)
{
    CBaseProcess::InsertReturningKey(
        "INSERT INTO TInfo_Device (Name, Address, UserName, UserPwd, Port, Identifier, IPServerAddr, MulticastAddr, "
        "LoginType, InputChanNum, InputIpChanNum, RealChanNum, RealIpChanNum, ZeroChanNum, StarChanNo, DVRType, "
        "IDForLoginIPServer, ServerPort) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING LSH;",
        Values(device), device.LSH);
}

bool CDeviceDataProcess::IsIdentifierExistWithoutLSH(const std::string& identifier, unsigned int lsh)
{
    return AnyRowKey("SELECT LSH FROM TInfo_Device WHERE (Identifier = ? AND LSH != ?);", {identifier, lsh});
}

bool CDeviceDataProcess::IsAddressPortExistWithoutLSH(const std::string& address, unsigned short port,
                                                      unsigned int lsh)
{
    return AnyRowKey("SELECT LSH FROM TInfo_Device WHERE (Address = ? AND Port = ? AND LSH != ?);",
                     {address, port, lsh});
}

bool CDeviceDataProcess::IsNameExistWithoutLSH(const std::string& name, unsigned int lsh)
{
    return AnyRowKey("SELECT LSH FROM TInfo_Device WHERE (Name = ? AND LSH != ?);", {name, lsh});
}

bool CDeviceDataProcess::SelectLSHByAddressPort(unsigned int& lsh, const std::string& address, unsigned short port)
{
    bool found = false;
    unsigned int key = static_cast<unsigned int>(-1);
    CBaseProcess::Query("SELECT LSH FROM TInfo_Device WHERE (Address = ? AND Port = ?);", {address, port},
                        [&](const CSQLite3Recordset& rs) {
                            if (!found) {
                                key = static_cast<unsigned int>(rs.GetInt(0));
                                found = true;
                            }
                        });
    lsh = found ? key : static_cast<unsigned int>(-1);
    return found;
}

bool CDeviceDataProcess::SelectByLSH(tagDeviceData& device, unsigned int lsh)
{
    bool found = false;
    tagDeviceData row;
    CBaseProcess::Query("SELECT * FROM TInfo_Device WHERE (LSH = ?);", {lsh}, [&](const CSQLite3Recordset& rs) {
        if (!found) {
            Read(rs, row);
            found = true;
        }
    });
    if (found)
        device = row;
    else
        ZeroRecord(device);
    return found;
}

void CDeviceDataProcess::SelectAll(std::vector<tagDeviceData>& devices)
{
    devices.clear();
    // Room for every row first, so that the rows are not copied as it grows.
    CBaseProcess::Query("SELECT COUNT(*) FROM TInfo_Device;", {},
                        [&](const CSQLite3Recordset& rs) { devices.reserve(size_t(rs.GetInt(0))); });
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_Device;", {}, [&](const CSQLite3Recordset& rs) {
        devices.emplace_back();
        Read(rs, devices.back());
    });
    if (!done)
        devices.clear();
}

}  // namespace Zelvio
