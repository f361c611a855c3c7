#pragma once

#include <cstdint>
#include <vector>

namespace Zelvio {

// A row of TInfo_Emap: the map of one group.
struct tagEmapData {
    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    uint32_t GroupLSH = static_cast<uint32_t>(-1);
    char MapFilePath[257] = {0};
    int32_t ViewXPos = 0;
    int32_t ViewYPos = 0;
    bool IsLockScale = false;
    double Scale = 1.0;
};

// Table TInfo_Emap: the electronic maps.
class CEmapDataProcess {
public:
    static void DeleteAll();
    static void Delete(unsigned int lsh);
    static void Update(const tagEmapData& map);
    static void InsertInto(tagEmapData& map);
    static void SelectAll(std::vector<tagEmapData>& maps);
};

}  // namespace Zelvio
