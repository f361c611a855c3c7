#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// The tunnel kit's record of one tunnel (run time only, never stored).
struct tagTunnelInfo {
    uint32_t RemotePort = 0;
    uint32_t LocalPort = 0;
    uint32_t Status = 0;
    uint32_t Serial = 0;
};

// A row of TInfo_Device; the four last fields are run-time data of a login
// by device ID. UserPwd is the plain password (encrypted in the table).
struct tagDeviceData {
    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    char Address[65] = {0};
    char UserName[65] = {0};
    char UserPwd[65] = {0};
    uint16_t Port = 8000;
    char Identifier[257] = {0};
    char IPServerAddr[65] = {0};
    char MulticastAddr[41] = {0};
    int32_t LoginType = 0;
    uint32_t InputChanNum = 0;
    uint32_t InputIpChanNum = 0;
    uint32_t RealChanNum = 0;
    uint32_t RealIpChanNum = 0;
    uint32_t ZeroChanNum = 0;
    uint32_t StarChanNo = 1;
    int32_t DVRType = -1;
    char IDForLoginIPServer[257] = {0};
    uint16_t ServerPort = 80;
    uint16_t RtspPort = 0;
    uint16_t RtspLocalPort = 0;
    tagTunnelInfo TunnelInfo;
    tagTunnelInfo RtspTunnelInfo;
};

// Table TInfo_Device: the stored devices.
class CDeviceDataProcess {
public:
    static void DeleteAll();
    static void DeleteByLSH(unsigned int lsh);
    static void Update(const tagDeviceData& device);
    // The new row's key goes into device.LSH (-1 when the insert failed).
    static void InsertInto(tagDeviceData& device);
    // Whether another row (not lsh) has this serial, address and port, name.
    static bool IsIdentifierExistWithoutLSH(const std::string& identifier, unsigned int lsh);
    static bool IsAddressPortExistWithoutLSH(const std::string& address, unsigned short port, unsigned int lsh);
    static bool IsNameExistWithoutLSH(const std::string& name, unsigned int lsh);
    static bool SelectLSHByAddressPort(unsigned int& lsh, const std::string& address, unsigned short port);
    // False with every byte of device zero when no row has the key.
    static bool SelectByLSH(tagDeviceData& device, unsigned int lsh);
    static void SelectAll(std::vector<tagDeviceData>& devices);
};

}  // namespace Zelvio
