#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// A row of TInfo_NVR. UserPwd is the plain password (encrypted in the table).
struct tagNVRData {
    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    char Address[65] = {0};
    char UserName[65] = {0};
    char UserPwd[65] = {0};
    uint16_t Port = 8000;
    char Identifier[257] = {0};
    char IPServerAddr[65] = {0};
    int32_t LoginType = 0;
    char IDForLoginIPServer[257] = {0};
};

// Table TInfo_NVR.
class CNVRDataProcess {
public:
    static void DeleteAll();
    static void Delete(unsigned int lsh);
    static void Update(const tagNVRData& nvr);
    // Whether another NVR (not lsh) has this serial number.
    static bool IsIdentifierExistWithoutLSH(const std::string& identifier, unsigned int lsh);
    static void InsertInto(tagNVRData& nvr);
    static void SelectAll(std::vector<tagNVRData>& out);
};

}  // namespace Zelvio
