#pragma once

#include <corlink/Corlink.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zelvio {

// The executable's directory with its trailing "/", read once and cached.
const std::string& GetCurExeDir();
// Replaces the cached directory, or with an empty one forgets it, so the
// next read asks the system again; for tests, before any other thread runs.
void SetCurExeDir(const std::string& directory);

// Creates every directory level named before a "/" or "\" in path.
void MakeFullPathDir(const char* path);
// Deletes a file, or a directory tree depth first. A symbolic link is removed
// itself and never followed.
bool DeleteDir(const char* path);
// A group or camera name as part of a file name: without path separators
// and "..", so the file stays in its folder.
std::string SafeNamePart(std::string text);

// The IPv4 and IPv6 address texts of a host name, in resolver order.
std::vector<std::string> GetAddressByName(const std::string& name);

// Names of the alarm outputs and inputs of IP devices behind a recorder.
std::string GetLOCRECIPAlarmOutName(CORLINK_IPPARACFG_V40* ipPara, const CORLINK_IPALARMOUTINFO& alarm);
std::string GetLOCRECIPAlarmInName(CORLINK_IPPARACFG_V40* ipPara, const CORLINK_IPALARMININFO& alarm);
std::string GetIPAlarmOutName(CORLINK_IPPARACFG_V40* ipPara, const CORLINK_IPALARMOUTINFO& alarm);
std::string GetIPAlarmInName(CORLINK_IPPARACFG_V40* ipPara, const CORLINK_IPALARMININFO& alarm);
std::string GetIPAlarmOutName(const CORLINK_IPPARACFG_V31& ipPara, const CORLINK_IPALARMOUTINFO& alarm);
std::string GetIPAlarmInName(const CORLINK_IPPARACFG_V31& ipPara, const CORLINK_IPALARMININFO& alarm);

// A time as the device SDK's record of local calendar fields; all zero for a
// negative time or one the C library cannot break down.
CORLINK_TIME ToDeviceTime(long t);
// The local time now as the device SDK's time record (all zero when the
// clock cannot be read).
CORLINK_TIME LocalClock();

// True for h:m:s with one or two digits per field, within a day.
bool IsStrTimeValid(const char* text);
// Checks a dotted IPv4 text and gives its value; the empty text is valid (0).
bool checkIPStr(char* text, unsigned long* value);

uint64_t GetProcessPagefileUsage();

// The display name of a device-type code; "Unknown" for codes not in the table.
std::string DVRTypeToString(int type);

// Copies text into a fixed field of `size` bytes, cut at a character boundary
// so that the field stays terminated and holds no broken UTF-8 sequence.
void CopyText(char* field, size_t size, std::string_view text);
template <size_t N>
void CopyText(char (&field)[N], std::string_view text)
{
    CopyText(field, N, text);
}
// The same cut for a text kept as a string: at most size - 1 bytes.
void CopyText(std::string& field, size_t size, std::string_view text);

}  // namespace Zelvio
