#pragma once

#include <cstdint>
#include <vector>

namespace Zelvio {

// A row of TInfo_SMS: a stream-media server.
struct tagSMSData {
    // The transport used with the server; 0 for every new server.
    enum ProtocolType : int32_t { Protocol0 = 0 };

    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    char Address[65] = {0};
    uint16_t Port = 554;
    ProtocolType Protocol = Protocol0;
};

// Table TInfo_SMS.
class CSMSDataProcess {
public:
    static void DeleteAll();
    static void Delete(unsigned int lsh);
    static void Update(const tagSMSData& sms);
    static void InsertInto(tagSMSData& sms);
    static void SelectAll(std::vector<tagSMSData>& out);
};

}  // namespace Zelvio
