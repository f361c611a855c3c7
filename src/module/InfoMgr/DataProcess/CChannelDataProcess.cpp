#include "CChannelDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"
#include "DataProcessText.h"

#include "Public/Utility.h"

#include <algorithm>

namespace Zelvio {

namespace {

void Read(const CSQLite3Recordset& rs, tagChannelData& channel)
{
    channel.LSH = static_cast<uint32_t>(rs.GetInt(0));
    CopyText(channel.Name, rs.GetText(1));
    channel.DeviceLSH = static_cast<uint32_t>(rs.GetInt(2));
    channel.ChannelType = rs.GetInt(3);
    channel.ChannelNo = static_cast<uint32_t>(rs.GetInt(4));
    CopyText(channel.PicturePath, tagChannelData::PICTURE_PATH_SIZE, rs.GetText(5));
    channel.NVRLSH = static_cast<uint32_t>(rs.GetInt(6));
}

unsigned int Count(unsigned int deviceLSH, int type)
{
    unsigned int count = 0;
    CBaseProcess::Query("SELECT COUNT(*) FROM TInfo_Channel WHERE (DeviceLSH = ? AND ChannelType = ?);",
                        {deviceLSH, type},
                        [&](const CSQLite3Recordset& rs) { count = static_cast<unsigned int>(rs.GetInt(0)); });
    return count;
}

}  // namespace

void CChannelDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_Channel;", {});
}

void CChannelDataProcess::DeleteByDeviceLSH(unsigned int deviceLSH)
{
    CBaseProcess::Execute("DELETE FROM TInfo_Channel WHERE (DeviceLSH = ?);", {deviceLSH});
}

void CChannelDataProcess::DeleteByLSH(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_Channel WHERE (LSH = ?);", {lsh});
}

void CChannelDataProcess::Update(const tagChannelData& channel)
{
    CBaseProcess::Execute("UPDATE TInfo_Channel SET Name = ?, DeviceLSH = ?, ChannelType = ?, ChannelNo = ?, "
                          "PicturePath = ?, NVRLSH = ? WHERE LSH = ?;",
                          {channel.Name, channel.DeviceLSH, channel.ChannelType, channel.ChannelNo,
                           channel.PicturePath, channel.NVRLSH, channel.LSH});
}

void CChannelDataProcess::InsertInto(tagChannelData& channel)
{
    CBaseProcess::InsertReturningKey("INSERT INTO TInfo_Channel (Name, DeviceLSH, ChannelType, ChannelNo, "
                                     "PicturePath, NVRLSH) VALUES (?, ?, ?, ?, ?, ?) RETURNING LSH;",
                                     {channel.Name, channel.DeviceLSH, channel.ChannelType, channel.ChannelNo,
                                      channel.PicturePath, channel.NVRLSH},
                                     channel.LSH);
}

void CChannelDataProcess::SelectChannelCount(unsigned int& analog, unsigned int& ip, unsigned int& zero,
                                             unsigned int deviceLSH)
{
    analog = Count(deviceLSH, 0);
    ip = Count(deviceLSH, 1);
    zero = Count(deviceLSH, 2);
}

bool CChannelDataProcess::SelectByLSH(tagChannelData& channel, unsigned int lsh)
{
    bool found = false;
    tagChannelData row;
    CBaseProcess::Query("SELECT * FROM TInfo_Channel WHERE LSH = ?;", {lsh}, [&](const CSQLite3Recordset& rs) {
        if (!found) {
            Read(rs, row);
            found = true;
        }
    });
    if (found) {
        channel = std::move(row);
    } else {
        // What a fixed record of zero bytes reads: every number 0, no texts.
        channel = tagChannelData();
        channel.LSH = channel.DeviceLSH = channel.ChannelNo = channel.NVRLSH = 0;
    }
    return found;
}

void CChannelDataProcess::SelectByDeviceLSH(std::vector<tagChannelData>& channels, unsigned int deviceLSH)
{
    channels.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_Channel WHERE DeviceLSH = ?;", {deviceLSH},
                                    [&](const CSQLite3Recordset& rs) {
                                        tagChannelData channel;
                                        Read(rs, channel);
                                        channels.push_back(channel);
                                    });
    if (!done)
        channels.clear();
}

bool CChannelDataProcess::SelectAll(std::vector<tagChannelData>& channels)
{
    channels.clear();
    // Room for every row first: a large installation's rows would otherwise
    // be copied to fresh memory each time the list grows.
    CBaseProcess::Query("SELECT COUNT(*) FROM TInfo_Channel;", {},
                        [&](const CSQLite3Recordset& rs) { channels.reserve(size_t(rs.GetInt(0))); });
    // A scan in key order costs no sort; walking the device index would seek
    // every row once more.
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_Channel ORDER BY LSH;", {},
                                    [&](const CSQLite3Recordset& rs) {
                                        channels.emplace_back();
                                        Read(rs, channels.back());
                                    });
    if (!done) {
        channels.clear();
        return false;
    }
    const auto byDevice = [](const tagChannelData& a, const tagChannelData& b) { return a.DeviceLSH < b.DeviceLSH; };
    if (!std::is_sorted(channels.begin(), channels.end(), byDevice))
        std::stable_sort(channels.begin(), channels.end(), byDevice);
    return true;
}

}  // namespace Zelvio
