#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// A row of TInfo_Group. Sequence is the stored display position, -1 none.
struct tagGroupData {
    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    char GroupIndex[65] = {0};
    int32_t Sequence = -1;
};

// Table TInfo_Group: the camera groups.
class CGroupDataProcess {
public:
    static void DeleteAll();
    static void DeleteByLSH(unsigned int lsh);
    static void UpdateSequence(unsigned int sequence, unsigned int lsh);
    // Name and GroupIndex; the stored position is not touched.
    static void Update(const tagGroupData& group);
    static bool IsGroupIndexExist(const std::string& index);
    static void InsertInto(tagGroupData& group);
    // Sequence is left as it was; every byte zero when no row has the key.
    static bool SelectByLSH(tagGroupData& group, unsigned int lsh);
    // In stored order, then by key; groups without a position come last.
    static void SelectAll(std::vector<tagGroupData>& groups);
};

}  // namespace Zelvio
