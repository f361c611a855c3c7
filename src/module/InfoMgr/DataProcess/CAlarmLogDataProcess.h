#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace Zelvio {

// A row of TLog_Alarm, the local alarm log. Keys of -1 mean none; an alarm
// that concerns no channel has ChannelLSH -1. (The type enumeration shares its
// name with a field, so it carries the suffix Enum.)
struct tagALarmLog {
    // The alarm's kind as the alarm centre numbers it; -1 any in searches.
    enum LogTypeEnum : int32_t {
        AllTypes = -1,
        AlarmIn = 0,
        DiskFull = 1,
        VideoLoss = 2,
        MotionDetection = 3,
        DiskUnformatted = 4,
        DiskError = 5,
        VideoTampering = 6,
        VideoStandardMismatch = 7,
        IllegalAccess = 8,
        VideoSignalError = 9,
        RecordError = 10,
        RAIDError = 12,
        ResolutionMismatch = 13,
    };

    uint32_t LSH = static_cast<uint32_t>(-1);
    uint32_t DeviceLSH = static_cast<uint32_t>(-1);
    uint32_t ChannelLSH = static_cast<uint32_t>(-1);
    uint32_t NVRLSH = static_cast<uint32_t>(-1);
    uint32_t DecoderLSH = static_cast<uint32_t>(-1);
    time_t HappenTime = 0;
    LogTypeEnum LogType = AllTypes;
    char Content[257] = {0};
    char Details[257] = {0};
    uint32_t CurrentUserLSH = static_cast<uint32_t>(-1);
    char Comment[257] = {0};
};

// Table TLog_Alarm. Searches bound HappenTime on both sides (both included).
// Should the result outgrow memory, a search logs it and keeps the rows read
// so far.
class CAlarmLogDataProcess {
public:
    // The record's LSH is not used and the new key is not read back.
    static void InsertInto(const tagALarmLog& log);
    // Sets the comment of every row equal to the eight other values.
    static void Update(const std::string& comment, unsigned int deviceLSH, unsigned int channelLSH, unsigned int nvrLSH,
                       unsigned int decoderLSH, long happenTime, tagALarmLog::LogTypeEnum type,
                       const std::string& details, unsigned int userLSH);
    static void DeleteAll();
    // Removes the rows strictly older than time.
    static void DeleteBefor(long time);
    // Rows of the type (-1 any), the users (an empty list matches none) and
    // the devices, of the channels or of no channel; an empty device or
    // channel list runs nothing and gives nothing. At most limit rows.
    static void Select(std::vector<tagALarmLog>& out, tagALarmLog::LogTypeEnum type, std::vector<unsigned int> users,
                       const std::vector<unsigned int>& devices, std::vector<unsigned int> channels, long begin,
                       long end, unsigned int limit);
    // Appends the decoder alarms of the users; only for the types -1 and 8,
    // other types leave out as it was.
    static void SelectDecoderLog(std::vector<tagALarmLog>& out, tagALarmLog::LogTypeEnum type,
                                 std::vector<unsigned int> users, long begin, long end);
};

}  // namespace Zelvio
