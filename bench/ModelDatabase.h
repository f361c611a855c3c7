#pragma once

// The generated user database that the model load and the client's start
// are measured on.

#include "BenchSupport.h"

#include <cstdint>
#include <string>

namespace ZelvioBench {

inline constexpr int kChannelsPerDevice = 16;
inline constexpr int kGroups = 50;
inline constexpr int kNVRs = 20;

// The tables the start path reads, presets included (one look-up per channel).
inline const char* const kTables[] = {"TInfo_NVR", "TInfo_Device", "TInfo_Channel", "TInfo_Preset", "TInfo_Group",
                                      "TInfo_Stream"};

// A user's database: every device with 16 analog channels, every fourth
// channel recorded by one of the NVRs, every channel shown once in one of the
// groups. Written through a connection of its own in one transaction.
inline void GenerateModelDatabase(const std::string& path, int devices)
{
    Zelvio::CSecretStore* secrets = Zelvio::CSingleton<Zelvio::CSecretStore>::Instance();
    RawDB db(path);
    db.Exec("BEGIN;");

    sqlite3_stmt* nvr = db.Prepare("INSERT INTO TInfo_NVR (LSH, Name, Address, UserName, UserPwd, Port) "
                                   "VALUES (?, ?, ?, 'admin', ?, 8000);");
    for (int n = 1; n <= kNVRs; ++n) {
        std::string name = "Recorder " + std::to_string(n);
        std::string address = "10.200.0." + std::to_string(n);
        std::string password = secrets->Encrypt("Nvr-secret-" + std::to_string(n));
        sqlite3_bind_int(nvr, 1, n);
        sqlite3_bind_text(nvr, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(nvr, 3, address.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(nvr, 4, password.c_str(), -1, SQLITE_TRANSIENT);
        db.Step(nvr);
    }
    sqlite3_finalize(nvr);

    sqlite3_stmt* device = db.Prepare(
        "INSERT INTO TInfo_Device (LSH, Name, Address, UserName, UserPwd, Port, Identifier, LoginType, "
        "RealChanNum, StarChanNo, DVRType) VALUES (?, ?, ?, 'admin', ?, 8000, ?, 0, ?, 1, 1);");
    sqlite3_stmt* channel = db.Prepare("INSERT INTO TInfo_Channel (LSH, Name, DeviceLSH, ChannelType, ChannelNo, "
                                       "NVRLSH) VALUES (?, ?, ?, 0, ?, ?);");
    sqlite3_stmt* stream = db.Prepare("INSERT INTO TInfo_Stream (Name, GroupLSH, ChannelLSH, StreamType, SMSLSH, "
                                      "Sequence) VALUES (?, ?, ?, 1, -1, ?);");
    const int channels = devices * kChannelsPerDevice;
    const int perGroup = (channels + kGroups - 1) / kGroups;
    int channelLSH = 0;
    for (int d = 1; d <= devices; ++d) {
        std::string name = "Device " + std::to_string(d);
        std::string address = "10." + std::to_string(d / 65536) + "." + std::to_string(d / 256 % 256) + "."
            + std::to_string(d % 256);
        std::string password = secrets->Encrypt("Device-secret-" + std::to_string(d));
        std::string serial = "ZV-BENCH-" + std::to_string(d);
        sqlite3_bind_int(device, 1, d);
        sqlite3_bind_text(device, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(device, 3, address.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(device, 4, password.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(device, 5, serial.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(device, 6, kChannelsPerDevice);
        db.Step(device);
        for (int c = 1; c <= kChannelsPerDevice; ++c) {
            ++channelLSH;
            std::string channelName = name + " camera " + std::to_string(c);
            sqlite3_bind_int(channel, 1, channelLSH);
            sqlite3_bind_text(channel, 2, channelName.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(channel, 3, d);
            sqlite3_bind_int(channel, 4, c);
            sqlite3_bind_int(channel, 5, c % 4 == 0 ? (d + c) % kNVRs + 1 : -1);
            db.Step(channel);

            const int index = channelLSH - 1;
            sqlite3_bind_text(stream, 1, channelName.c_str(), -1, SQLITE_TRANSIENT);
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
    for (int g = 1; g <= kGroups; ++g) {
        std::string name = "Site " + std::to_string(g);
        sqlite3_bind_int(group, 1, g);
        sqlite3_bind_text(group, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(group, 3, g - 1);
        db.Step(group);
    }
    sqlite3_finalize(group);
    db.Exec("COMMIT;");
}

// Every column of every row, as its stored type; the sum keeps the reads.
inline int64_t ReadAll(RawDB& db)
{
    int64_t sum = 0;
    for (const char* table : kTables) {
        std::string sql = std::string("SELECT * FROM ") + table + ";";
        sqlite3_stmt* stmt = db.Prepare(sql.c_str());
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(stmt, i);
                    break;
                case SQLITE_FLOAT:
                    sum += int64_t(sqlite3_column_double(stmt, i));
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    sum += sqlite3_column_text(stmt, i)[0] + sqlite3_column_bytes(stmt, i);
                    break;
                }
            }
        }
        sqlite3_finalize(stmt);
    }
    return sum;
}

}  // namespace ZelvioBench
