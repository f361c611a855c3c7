/*
 * Fills a business database with a fixed, repeatable tree in one pass over the devices, then adds
 * the group rows. Row numbers are assigned here rather than read back, so channels point to their
 * device, and streams to their channel and group, by plain arithmetic. No tables are created here.
 */
#pragma once

// A business database of 1,000 recorders of 16 channels whose 16,000
// cameras stand spread evenly over 50 groups, for the benchmarks of the
// group trees; the offscreen application those need.
#include "WidgetBenchApp.h"
#include "BenchSupport.h"

#include <QApplication>

#include <string>

namespace ZelvioBench {

constexpr int kDevices = 1000;
constexpr int kChannelsPerDevice = 16;
constexpr int kGroups = 50;

// Every channel of every device shown once, spread evenly over the groups.
inline void GenerateGroupTree(const std::string& path)
{
    // One transaction spans all the inserts, so SQLite does not commit each of the tens of
    // thousands of rows separately.
    RawDB db(path);
    db.Exec("BEGIN;");
    sqlite3_stmt* device = db.Prepare("INSERT INTO TInfo_Device (LSH, Name, Address, UserName, UserPwd, Port, "
                                      "LoginType, RealChanNum, StarChanNo, DVRType) "
                                      "VALUES (?, ?, ?, 'admin', '', 8000, 0, ?, 1, 1);");
    sqlite3_stmt* channel = db.Prepare("INSERT INTO TInfo_Channel (LSH, Name, DeviceLSH, ChannelType, ChannelNo, "
                                       "NVRLSH) VALUES (?, ?, ?, 0, ?, -1);");
    sqlite3_stmt* stream = db.Prepare("INSERT INTO TInfo_Stream (Name, GroupLSH, ChannelLSH, StreamType, SMSLSH, "
                                      "Sequence) VALUES (?, ?, ?, 1, -1, ?);");
    // 16,000 / 50 = 320. The division must leave no remainder, or the last cameras would get a
    // group number above kGroups, which has no row.
    const int perGroup = kDevices * kChannelsPerDevice / kGroups;
    int channelLSH = 0;
    for (int d = 1; d <= kDevices; ++d) {
        const std::string name = "Device " + std::to_string(d);
        // Splitting the number keeps the last part within 255: device 1000 gets 10.0.3.232.
        const std::string address = "10.0." + std::to_string(d / 256) + "." + std::to_string(d % 256);
        sqlite3_bind_int(device, 1, d);
        sqlite3_bind_text(device, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(device, 3, address.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(device, 4, kChannelsPerDevice);
        db.Step(device);
        for (int c = 1; c <= kChannelsPerDevice; ++c) {
            ++channelLSH;
            const std::string camera = name + " camera " + std::to_string(c);
            sqlite3_bind_int(channel, 1, channelLSH);
            sqlite3_bind_text(channel, 2, camera.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(channel, 3, d);
            sqlite3_bind_int(channel, 4, c);
            db.Step(channel);
            // Counts from zero across all devices: channel 321 has index 320, so it opens group 2
            // at sequence 0, while channel 16,000 closes group 50 at sequence 319.
            const int index = channelLSH - 1;
            sqlite3_bind_text(stream, 1, camera.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stream, 2, index / perGroup + 1);
            sqlite3_bind_int(stream, 3, channelLSH);
            sqlite3_bind_int(stream, 4, index % perGroup);
            db.Step(stream);
        }
    }
    sqlite3_finalize(device);
    sqlite3_finalize(channel);
    sqlite3_finalize(stream);
    sqlite3_stmt* group = db.Prepare("INSERT INTO TInfo_Group (LSH, Name, Sequence) VALUES (?, ?, ?);");
    // The numbers 1 to kGroups must match the GroupLSH values already written to the streams.
    for (int g = 1; g <= kGroups; ++g) {
        const std::string name = "Site " + std::to_string(g);
        sqlite3_bind_int(group, 1, g);
        sqlite3_bind_text(group, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(group, 3, g - 1);
        db.Step(group);
    }
    sqlite3_finalize(group);
    db.Exec("COMMIT;");
}

}  // namespace ZelvioBench
