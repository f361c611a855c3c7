#include "CGroupDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"
#include "DataProcessText.h"

#include "Public/Utility.h"

namespace Zelvio {

void CGroupDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_Group;", {});
}

void CGroupDataProcess::DeleteByLSH(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_Group WHERE (LSH = ?);", {lsh});
}

void CGroupDataProcess::UpdateSequence(unsigned int sequence, unsigned int lsh)
{
    CBaseProcess::Execute("UPDATE TInfo_Group SET Sequence = ? WHERE LSH = ?;", {sequence, lsh});
}

void CGroupDataProcess::Update(const tagGroupData& group)
{
    CBaseProcess::Execute("UPDATE TInfo_Group SET Name = ?, GroupIndex = ? WHERE (LSH = ?);",
                          {group.Name, group.GroupIndex, group.LSH});
}

bool CGroupDataProcess::IsGroupIndexExist(const std::string& index)
{
    int count = 0;
    CBaseProcess::Query("SELECT COUNT(*) FROM TInfo_Group WHERE (GroupIndex = ?);", {index},
                        [&](const CSQLite3Recordset& rs) { count = rs.GetInt(0); });
    return count != 0;
}

void CGroupDataProcess::InsertInto(tagGroupData& group)
{
    CBaseProcess::InsertReturningKey("INSERT INTO TInfo_Group (Name, GroupIndex) VALUES (?, ?) RETURNING LSH;",
                                     {group.Name, group.GroupIndex}, group.LSH);
}

bool CGroupDataProcess::SelectByLSH(tagGroupData& group, unsigned int lsh)
{
    bool found = false;
    tagGroupData row = group;
    CBaseProcess::Query("SELECT * FROM TInfo_Group WHERE LSH = ?; ", {lsh}, [&](const CSQLite3Recordset& rs) {
        if (!found) {
            row.LSH = static_cast<uint32_t>(rs.GetInt(0));
            CopyText(row.Name, rs.GetText(1));
            CopyText(row.GroupIndex, rs.GetText(2));
            found = true;
        }
    });
    if (found)
        group = row;
    else
        DataProcessText::ZeroRecord(group);
    return found;
}

void CGroupDataProcess::SelectAll(std::vector<tagGroupData>& groups)
{
    groups.clear();
    std::vector<tagGroupData> unplaced;
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_Group ORDER BY Sequence, LSH;", {},
                                    [&](const CSQLite3Recordset& rs) {
                                        tagGroupData group;
                                        group.LSH = static_cast<uint32_t>(rs.GetInt(0));
                                        CopyText(group.Name, rs.GetText(1));
                                        CopyText(group.GroupIndex, rs.GetText(2));
                                        group.Sequence = rs.GetInt(std::string("Sequence"));
                                        (group.Sequence == -1 ? unplaced : groups).push_back(group);
                                    });
    if (!done) {
        groups.clear();
        return;
    }
    groups.insert(groups.end(), unplaced.begin(), unplaced.end());
}

}  // namespace Zelvio
