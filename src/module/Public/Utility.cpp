#include "Utility.h"

#include <zorp/Zorp.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace Zelvio {

namespace {

ZORP_Mutex& ExeDirMutex()
{
    static ZORP_Mutex mutex;
    return mutex;
}

std::string g_exeDir;
std::atomic<bool> g_exeDirKnown{false};

std::string AlarmName(int channel, unsigned number, bool output)
{
    char text[32];
    snprintf(text, sizeof text, output ? "D%d->%d" : "D%d<-%d", channel, int(number));
    return text;
}

std::string LocalRecorderName(const CORLINK_IPALARMOUTINFO& alarm)
{
    if (alarm.ipDeviceId < 1 || alarm.ipDeviceId > 63)
        return std::string();
    return AlarmName(alarm.ipDeviceId, alarm.alarmOut, true);
}

std::string LocalRecorderName(const CORLINK_IPALARMININFO& alarm)
{
    if (alarm.ipDeviceId < 1 || alarm.ipDeviceId > 63)
        return std::string();
    return AlarmName(alarm.ipDeviceId, alarm.alarmIn, false);
}

// Position, counted from 1, of the first digital channel fed by the IP device.
int ChannelOfV40(const CORLINK_IPPARACFG_V40& ipPara, uint8_t ipDeviceId)
{
    for (int i = 0; i < 64; ++i) {
        const CORLINK_STREAM_MODE& mode = ipPara.streamMode[i];
        if (mode.kind != 0)
            continue;
        CORLINK_STREAM_MODE_DIRECT direct;
        memcpy(&direct, mode.data, sizeof direct);
        if (direct.ipDeviceId == ipDeviceId)
            return i + 1;
    }
    return 0;
}

int ChannelOfV31(const CORLINK_IPPARACFG_V31& ipPara, uint8_t ipDeviceId)
{
    for (int i = 0; i < 32; ++i) {
        if (ipPara.ipChannel[i].ipDeviceId == ipDeviceId)
            return i + 1;
    }
    return 0;
}

}  // namespace

const std::string& GetCurExeDir()
{
    if (g_exeDirKnown.load(std::memory_order_acquire))
        return g_exeDir;
    ZORP_Guard guard(ExeDirMutex());
    if (!g_exeDirKnown.load(std::memory_order_relaxed)) {
        char path[260] = {0};
        ZORP_GetCurExePath(path, sizeof path);
        std::string text(path);
        size_t last = text.find_last_of("/\\");
        g_exeDir = last == std::string::npos ? std::string() : text.substr(0, last + 1);
        g_exeDirKnown.store(true, std::memory_order_release);
    }
    return g_exeDir;
}

void SetCurExeDir(const std::string& directory)
{
    ZORP_Guard guard(ExeDirMutex());
    g_exeDir = directory;
    if (!g_exeDir.empty() && g_exeDir.back() != '/')
        g_exeDir += '/';
    g_exeDirKnown.store(!g_exeDir.empty(), std::memory_order_release);
}

void MakeFullPathDir(const char* path)
{
    if (!path)
        return;
    std::string text(path);
    for (size_t i = 0; i < text.size(); ++i) {
        if ((text[i] == '/' || text[i] == '\\') && i > 0)
            ZORP_MakeDir(text.substr(0, i).c_str());
    }
}

bool DeleteDir(const char* path)
{
    if (!path)
        return false;
    ZORP_DIR dir = ZORP_OpenDir(path);
    if (!dir)
        return ZORP_DeleteFile(path) == 0;
    ZORP_FILE_INFO info;
    while (ZORP_FindFileInDir(dir, &info) == 0) {
        if (strcmp(info.name, ".") == 0 || strcmp(info.name, "..") == 0)
            continue;
        std::string child = std::string(path) + "/" + info.name;
        if (!DeleteDir(child.c_str())) {
            ZORP_CloseDir(dir);
            return false;
        }
    }
    ZORP_CloseDir(dir);
    return ZORP_RemoveDir(path) == 0;
}

std::string SafeNamePart(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '/' || c == '\\'; }),
               text.end());
    for (size_t at; (at = text.find("..")) != std::string::npos;)
        text.erase(at, 2);
    return text;
}

std::vector<std::string> GetAddressByName(const std::string& name)
{
    std::vector<std::string> addresses;
    if (name.empty())
        return addresses;
    ZORP_ADDRINFO* list = nullptr;
    if (ZORP_GetAddressInfo(name.c_str(), nullptr, nullptr, &list) != 0)
        return addresses;
    for (ZORP_ADDRINFO* entry = list; entry; entry = entry->next) {
        const unsigned char* a = entry->addr;
        char text[64];
        if (entry->family == ZORP_AF_INET) {
            snprintf(text, sizeof text, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
        } else if (entry->family == ZORP_AF_INET6) {
            snprintf(text, sizeof text,
                     "%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x", a[0], a[1],
                     a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14], a[15]);
        } else {
            continue;
        }
        addresses.push_back(text);
    }
    ZORP_FreeAddressInfo(list);
    return addresses;
}

std::string GetLOCRECIPAlarmOutName(CORLINK_IPPARACFG_V40*, const CORLINK_IPALARMOUTINFO& alarm)
{
    return LocalRecorderName(alarm);
}

std::string GetLOCRECIPAlarmInName(CORLINK_IPPARACFG_V40*, const CORLINK_IPALARMININFO& alarm)
{
    return LocalRecorderName(alarm);
}

std::string GetIPAlarmOutName(CORLINK_IPPARACFG_V40* ipPara, const CORLINK_IPALARMOUTINFO& alarm)
{
    if (alarm.ipDeviceId == 0 || !ipPara)
        return std::string();
    int channel = ChannelOfV40(*ipPara, alarm.ipDeviceId);
    return channel ? AlarmName(channel, alarm.alarmOut, true) : std::string();
}

std::string GetIPAlarmInName(CORLINK_IPPARACFG_V40* ipPara, const CORLINK_IPALARMININFO& alarm)
{
    if (alarm.ipDeviceId == 0 || !ipPara)
        return std::string();
    int channel = ChannelOfV40(*ipPara, alarm.ipDeviceId);
    return channel ? AlarmName(channel, alarm.alarmIn, false) : std::string();
}

std::string GetIPAlarmOutName(const CORLINK_IPPARACFG_V31& ipPara, const CORLINK_IPALARMOUTINFO& alarm)
{
    if (alarm.ipDeviceId == 0)
        return std::string();
    int channel = ChannelOfV31(ipPara, alarm.ipDeviceId);
    return channel ? AlarmName(channel, alarm.alarmOut, true) : std::string();
}

std::string GetIPAlarmInName(const CORLINK_IPPARACFG_V31& ipPara, const CORLINK_IPALARMININFO& alarm)
{
    if (alarm.ipDeviceId == 0)
        return std::string();
    int channel = ChannelOfV31(ipPara, alarm.ipDeviceId);
    return channel ? AlarmName(channel, alarm.alarmIn, false) : std::string();
}

CORLINK_TIME ToDeviceTime(long t)
{
    CORLINK_TIME fields;
    memset(&fields, 0, sizeof(fields));
    if (t < 0)
        return fields;
    const time_t value = time_t(t);
    struct tm local;
    if (!localtime_r(&value, &local))
        return fields;
    fields.year = uint32_t(local.tm_year + 1900);
    fields.month = uint32_t(local.tm_mon + 1);
    fields.day = uint32_t(local.tm_mday);
    fields.hour = uint32_t(local.tm_hour);
    fields.minute = uint32_t(local.tm_min);
    fields.second = uint32_t(local.tm_sec);
    return fields;
}

CORLINK_TIME LocalClock()
{
    // time() fails as -1, which ToDeviceTime already gives as all zero.
    return ToDeviceTime(long(time(nullptr)));
}

bool IsStrTimeValid(const char* text)
{
    if (!text)
        return false;
    int colons = 0;
    int digits = 0;
    int value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            ++digits;
            if (digits > 2)
                return false;
            value = value * 10 + (*p - '0');
            continue;
        }
        if (*p != ':' || digits < 1 || colons >= 2)
            return false;
        if (colons == 0 && value > 23)
            return false;
        if (colons == 1 && value >= 60)
            return false;
        ++colons;
        digits = 0;
        value = 0;
    }
    return colons == 2 && digits >= 1 && value < 60;
}

bool checkIPStr(char* text, unsigned long* value)
{
    if (value)
        *value = 0;
    if (!text)
        return false;
    if (*text == '\0')
        return true;
    int dots = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '.')
            ++dots;
        else if (!isdigit(static_cast<unsigned char>(*p)) && *p != ' ')
            return false;
    }
    if (dots != 3)
        return false;
    int parts[4];
    if (sscanf(text, "%d.%d.%d.%d", &parts[0], &parts[1], &parts[2], &parts[3]) != 4)
        return false;
    for (int part : parts) {
        if (part < 0 || part >= 256)
            return false;
    }
    if (value)
        *value = (unsigned long)parts[0] << 24 | (unsigned long)parts[1] << 16 | (unsigned long)parts[2] << 8 |
                 (unsigned long)parts[3];
    return true;
}

uint64_t GetProcessPagefileUsage()
{
    return 0;
}

namespace {

// The bytes of text that fit into size - 1, ending on a character boundary.
size_t FittingLength(std::string_view text, size_t size)
{
    size_t length = text.size() < size - 1 ? text.size() : size - 1;
    if (length < text.size()) {
        // Step back over continuation bytes so no sequence is split.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    return length;
}

}  // namespace

void CopyText(char* field, size_t size, std::string_view text)
{
    if (!field || size == 0)
        return;
    const size_t length = FittingLength(text, size);
    // An empty view may hold no buffer at all (a NULL column).
    if (length != 0)
        memcpy(field, text.data(), length);
    memset(field + length, 0, size - length);
}

void CopyText(std::string& field, size_t size, std::string_view text)
{
    if (size == 0) {
        field.clear();
        return;
    }
    field.assign(text.data(), FittingLength(text, size));
}

}  // namespace Zelvio
