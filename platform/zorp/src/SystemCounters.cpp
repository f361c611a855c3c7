// Processor, adapter and clock counters of this computer, read from /proc
// and /sys, or from the source a test installs in their place.
#include "zorp/Zorp.h"

#include <net/if.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::atomic<int> g_users{0};

// The installed source, copied whole under a lock so a reader never sees
// half of one source and half of another.
std::mutex g_sourceMutex;
ZORP_SYSTEM_SOURCE g_source{};
void* g_sourceContext = nullptr;

ZORP_SYSTEM_SOURCE Source(void** context)
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    *context = g_sourceContext;
    return g_source;
}

bool ReadText(const std::string& path, std::string* text)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::ostringstream all;
    all << file.rdbuf();
    *text = all.str();
    return true;
}

bool ReadNumber(const std::string& path, long long* value)
{
    std::string text;
    if (!ReadText(path, &text))
        return false;
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno != 0)
        return false;
    *value = number;
    return true;
}

int MachineCPUNumber()
{
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? int(online) : 0;
}

int MachineCPUPerformance(ZORP_CPU_PERFORMANCE* records, uint32_t length)
{
    const size_t room = length / sizeof(ZORP_CPU_PERFORMANCE);
    if (!records || room == 0)
        return -1;
    std::string text;
    if (!ReadText("/proc/stat", &text))
        return -1;
    std::memset(records, 0, room * sizeof(ZORP_CPU_PERFORMANCE));
    std::istringstream lines(text);
    bool any = false;
    for (std::string line; std::getline(lines, line);) {
        // "cpuN user nice system idle iowait irq softirq steal guest guest_nice"
        unsigned index = 0;
        unsigned long long v[10] = {};
        const int got = std::sscanf(line.c_str(), "cpu%u %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu", &index,
                                    &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9]);
        if (got < 5 || index >= room)
            continue;
        uint64_t* counter = records[index].counter;
        const uint64_t idle = v[3] + v[4];
        counter[0] = idle;
        counter[1] = v[0] + v[1];
        counter[2] = v[2];
        counter[3] = v[5] + v[6] + v[7];
        counter[4] = idle;
        counter[5] = v[8];
        counter[6] = v[9];
        any = true;
    }
    return any ? 0 : -1;
}

int MachineAdapterInfo(ZORP_ADAPTER_INFO** list)
{
    DIR* dir = opendir("/sys/class/net");
    if (!dir)
        return -1;
    std::vector<std::pair<uint32_t, std::string>> adapters;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string base = "/sys/class/net/" + name + "/";
        long long index = 0, type = 0;
        // Type 772 is the loopback device, no adapter of this computer.
        if (!ReadNumber(base + "ifindex", &index) || index <= 0 || (ReadNumber(base + "type", &type) && type == 772))
            continue;
        adapters.emplace_back(uint32_t(index), name);
    }
    closedir(dir);
    std::sort(adapters.begin(), adapters.end());
    ZORP_ADAPTER_INFO* head = nullptr;
    for (auto it = adapters.rbegin(); it != adapters.rend(); ++it) {
        ZORP_ADAPTER_INFO* entry = ZORP_AllocAdapterInfo(it->first, it->second.c_str());
        if (!entry) {
            ZORP_FreeAdapterInfo(head);
            return -1;
        }
        entry->next = head;
        head = entry;
    }
    *list = head;
    return 0;
}

int MachineNetWorkFlowData(ZORP_NETFLOW_DATA* data)
{
    char name[IF_NAMESIZE] = {};
    if (!if_indextoname(data->adapterId, name))
        return -1;
    const std::string base = std::string("/sys/class/net/") + name + "/";
    long long received = 0, sent = 0;
    if (!ReadNumber(base + "statistics/rx_bytes", &received) || !ReadNumber(base + "statistics/tx_bytes", &sent))
        return -1;
    // Megabits a second; -1 or unreadable while the link is down or for a
    // virtual device.
    long long megabits = 0;
    uint32_t speed = 0;
    if (ReadNumber(base + "speed", &megabits) && megabits > 0)
        speed = uint32_t(std::min<long long>(megabits * 1000000LL, 0xFFFFFFFFLL));
    std::snprintf(data->name, sizeof data->name, "%s", name);
    data->speed = speed;
    data->receivedOctets = uint32_t(uint64_t(received));
    data->sentOctets = uint32_t(uint64_t(sent));
    return 0;
}

uint32_t MachineTimeTick()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return uint32_t(uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

}  // namespace

int ZORP_Init(void)
{
    ++g_users;
    return 0;
}

int ZORP_Fini(void)
{
    int users = g_users.load();
    while (users > 0 && !g_users.compare_exchange_weak(users, users - 1)) {
    }
    return users > 0 ? 0 : -1;
}

int ZORP_GetCPUNumber(void)
{
    void* context = nullptr;
    const ZORP_SYSTEM_SOURCE source = Source(&context);
    return source.cpuNumber ? source.cpuNumber(context) : MachineCPUNumber();
}

int ZORP_GetCPUPerformance(ZORP_CPU_PERFORMANCE* records, uint32_t length)
{
    void* context = nullptr;
    const ZORP_SYSTEM_SOURCE source = Source(&context);
    return source.cpuPerformance ? source.cpuPerformance(records, length, context)
                                 : MachineCPUPerformance(records, length);
}

int ZORP_GetAdapterInfo(ZORP_ADAPTER_INFO** list)
{
    if (!list)
        return -1;
    *list = nullptr;
    void* context = nullptr;
    const ZORP_SYSTEM_SOURCE source = Source(&context);
    return source.adapterInfo ? source.adapterInfo(list, context) : MachineAdapterInfo(list);
}

void ZORP_FreeAdapterInfo(ZORP_ADAPTER_INFO* list)
{
    while (list) {
        ZORP_ADAPTER_INFO* next = list->next;
        delete list;
        list = next;
    }
}

ZORP_ADAPTER_INFO* ZORP_AllocAdapterInfo(uint32_t id, const char* name)
{
    auto* entry = new (std::nothrow) ZORP_ADAPTER_INFO{};
    if (!entry)
        return nullptr;
    entry->id = id;
    if (name)
        std::snprintf(entry->name, sizeof entry->name, "%s", name);
    return entry;
}

int ZORP_GetNetWorkFlowData(ZORP_NETFLOW_DATA* data)
{
    if (!data)
        return -1;
    void* context = nullptr;
    const ZORP_SYSTEM_SOURCE source = Source(&context);
    return source.netWorkFlowData ? source.netWorkFlowData(data, context) : MachineNetWorkFlowData(data);
}

uint32_t ZORP_GetTimeTick(void)
{
    void* context = nullptr;
    const ZORP_SYSTEM_SOURCE source = Source(&context);
    return source.timeTick ? source.timeTick(context) : MachineTimeTick();
}

void ZORP_SetSystemSource(const ZORP_SYSTEM_SOURCE* source, void* context)
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_source = source ? *source : ZORP_SYSTEM_SOURCE{};
    g_sourceContext = source ? context : nullptr;
}
