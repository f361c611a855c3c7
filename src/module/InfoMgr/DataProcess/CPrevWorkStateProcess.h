#pragma once

#include <string>
#include <vector>

namespace Zelvio {

// Tables TState_Module, TState_Stream and TState_Group: the live view's
// state saved at module stop, all rows of module number 1.
class CPrevWorkStateProcess {
public:
    // A database made before the tables existed gets them (empty).
    static void CreateTables();

    // The layout text; false when there is no row.
    static bool SelectPrevState(std::string& param);
    static void InsertPrevState(const std::string& param);
    static void UpdatePrevState(const std::string& param);

    // Camera row keys and their window positions, in stored order.
    static void SelectStreamState(std::vector<unsigned int>& streams, std::vector<int>& windows);
    static void InsertStreamState(const std::vector<unsigned int>& streams, const std::vector<int>& windows);
    static void DeleteStreamState();

    // Group row keys and their values (cycle period, then windows); a stored
    // text without numbers gives an empty list.
    static void SelectGroupState(std::vector<unsigned int>& groups, std::vector<std::vector<int>>& values);
    static void InsertGroupState(const std::vector<unsigned int>& groups, const std::vector<std::vector<int>>& values);
    static void DeleteGroupState();
};

}  // namespace Zelvio
