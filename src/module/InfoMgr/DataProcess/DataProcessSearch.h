#pragma once

// Pieces of the search statements of the log tables (internal to DataProcess).

#include "CSQLite3Value.h"

#include <string>
#include <vector>

namespace Zelvio {
namespace DataProcessSearch {

// " AND column IN (?, ...)" with one bound value per key; an empty list
// matches no row.
inline void AppendKeyList(std::string& sql, CSQLite3Params& params, const char* column,
                          const std::vector<unsigned int>& keys)
{
    if (keys.empty()) {
        sql += " AND (1 = 0)";
        return;
    }
    sql += " AND ";
    sql += column;
    sql += " IN (";
    for (size_t i = 0; i < keys.size(); ++i) {
        sql += i ? ", ?" : "?";
        params.emplace_back(keys[i]);
    }
    sql += ")";
}

}  // namespace DataProcessSearch
}  // namespace Zelvio
