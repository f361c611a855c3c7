#include "CPrevWorkStateProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"
#include "StringToArray.h"

#include <algorithm>

namespace Zelvio {

namespace {

// The live view's rows; other modules may keep rows of their own numbers.
const int kModuleNo = 1;

// The template's definitions (schema/ZorIvo.sql), for a file made before it had them.
const char* const kCreateTables =
    "CREATE TABLE IF NOT EXISTS TState_Module ("
    " LSH INTEGER PRIMARY KEY AUTOINCREMENT, ModuleNo INTEGER NOT NULL DEFAULT 0,"
    " Param1 INTEGER NOT NULL DEFAULT 0, Param2 TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS TState_Stream ("
    " LSH INTEGER PRIMARY KEY AUTOINCREMENT, ModuleNo INTEGER NOT NULL DEFAULT 0,"
    " StreamLSH INTEGER NOT NULL DEFAULT -1, Param1 INTEGER NOT NULL DEFAULT 0, Param2 TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS TState_Group ("
    " LSH INTEGER PRIMARY KEY AUTOINCREMENT, ModuleNo INTEGER NOT NULL DEFAULT 0,"
    " GroupLSH INTEGER NOT NULL DEFAULT -1, Param1 INTEGER NOT NULL DEFAULT 0, Param2 TEXT NOT NULL DEFAULT '');";

}  // namespace

void CPrevWorkStateProcess::CreateTables()
{
    CBaseProcess::Execute(kCreateTables);
}

bool CPrevWorkStateProcess::SelectPrevState(std::string& param)
{
    bool found = false;
    CBaseProcess::Query("SELECT Param2 FROM TState_Module WHERE ModuleNo = ? ORDER BY LSH LIMIT 1;", {kModuleNo},
                        [&](const CSQLite3Recordset& rs) {
                            param = rs.GetString(0);
                            found = true;
                        });
    return found;
}

void CPrevWorkStateProcess::InsertPrevState(const std::string& param)
{
    CBaseProcess::Execute("INSERT INTO TState_Module (Param2, ModuleNo) VALUES (?, ?);", {param, kModuleNo});
}

void CPrevWorkStateProcess::UpdatePrevState(const std::string& param)
{
    CBaseProcess::Execute("UPDATE TState_Module SET Param2 = ? WHERE ModuleNo = ?;", {param, kModuleNo});
}

void CPrevWorkStateProcess::SelectStreamState(std::vector<unsigned int>& streams, std::vector<int>& windows)
{
    streams.clear();
    windows.clear();
    CBaseProcess::Query("SELECT StreamLSH, Param1 FROM TState_Stream WHERE ModuleNo = ? ORDER BY LSH;", {kModuleNo},
                        [&](const CSQLite3Recordset& rs) {
                            streams.push_back(static_cast<unsigned int>(rs.GetInt(0)));
                            windows.push_back(rs.GetInt(1));
                        });
}

void CPrevWorkStateProcess::InsertStreamState(const std::vector<unsigned int>& streams,
                                              const std::vector<int>& windows)
{
    const size_t count = std::min(streams.size(), windows.size());
    for (size_t i = 0; i < count; ++i)
        CBaseProcess::Execute("INSERT INTO TState_Stream (StreamLSH, Param1, ModuleNo) VALUES (?, ?, ?);",
                              {streams[i], windows[i], kModuleNo});
}

void CPrevWorkStateProcess::DeleteStreamState()
{
    CBaseProcess::Execute("DELETE FROM TState_Stream WHERE ModuleNo = ?;", {kModuleNo});
}

void CPrevWorkStateProcess::SelectGroupState(std::vector<unsigned int>& groups,
                                             std::vector<std::vector<int>>& values)
{
    groups.clear();
    values.clear();
    CBaseProcess::Query("SELECT GroupLSH, Param2 FROM TState_Group WHERE ModuleNo = ? ORDER BY LSH;", {kModuleNo},
                        [&](const CSQLite3Recordset& rs) {
                            groups.push_back(static_cast<unsigned int>(rs.GetInt(0)));
                            values.emplace_back();
                            StringToWholeNumbers(values.back(), rs.GetString(1), ',');
                        });
}

void CPrevWorkStateProcess::InsertGroupState(const std::vector<unsigned int>& groups,
                                             const std::vector<std::vector<int>>& values)
{
    const size_t count = std::min(groups.size(), values.size());
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        ArrayToString<int>(text, values[i], ',');
        CBaseProcess::Execute("INSERT INTO TState_Group (GroupLSH, Param2, ModuleNo) VALUES (?, ?, ?);",
                              {groups[i], text, kModuleNo});
    }
}

void CPrevWorkStateProcess::DeleteGroupState()
{
    CBaseProcess::Execute("DELETE FROM TState_Group WHERE ModuleNo = ?;", {kModuleNo});
}

}  // namespace Zelvio
