// One search at a time: a report thread that hears the world's discoverable
// devices and the reports tests queue.
#include "vydr/Vydr.h"
#include "vydr/VydrSim.h"

#include <corlink/CorlinkWorld.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A queued report: a record, or null.
struct Pending {
    bool null = false;
    VYDR_DEVICE_INFO record {};
};

template <size_t N> void Put(char (&field)[N], const char* text, size_t length)
{
    memset(field, 0, N);
    memcpy(field, text, std::min(length, N));
}
template <size_t N> void Put(char (&field)[N], const std::string& text)
{
    Put(field, text.data(), text.size());
}

VYDR_DEVICE_INFO FromWorld(const CorlinkWorld_LanDevice& device, int32_t result)
{
    VYDR_DEVICE_INFO record {};
    Put(record.szHeader, "VYDR", 4);
    Put(record.szSerial, device.serial, strnlen(device.serial, sizeof device.serial));
    Put(record.szMac, device.mac, strnlen(device.mac, sizeof device.mac));
    Put(record.szIpv4, device.address, strnlen(device.address, sizeof device.address));
    Put(record.szMask, device.mask, strnlen(device.mask, sizeof device.mask));
    Put(record.szGateway, device.gateway, strnlen(device.gateway, sizeof device.gateway));
    Put(record.szIpv6, device.ipv6, strnlen(device.ipv6, sizeof device.ipv6));
    Put(record.szIpv6Gateway, device.ipv6Gateway, strnlen(device.ipv6Gateway, sizeof device.ipv6Gateway));
    Put(record.szSoftVersion, device.softVersion, strnlen(device.softVersion, sizeof device.softVersion));
    Put(record.szSecondVersion, device.secondVersion, strnlen(device.secondVersion, sizeof device.secondVersion));
    Put(record.szStartTime, device.startTime, strnlen(device.startTime, sizeof device.startTime));
    Put(record.szTypeText, device.typeText, strnlen(device.typeText, sizeof device.typeText));
    record.uType = device.type;
    record.iPort = device.port;
    record.uWord1 = device.activated;
    record.iResult = result;
    record.byEcho1 = device.echo1;
    record.byEcho2 = device.echo2;
    return record;
}

class Search {
public:
    static Search& Instance()
    {
        static Search search;
        return search;
    }

    int Start(VYDR_DEVICE_CALLBACK callback, void* user)
    {
        std::lock_guard<std::mutex> control(m_controlMutex);
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_failNextStart) {
            m_failNextStart = false;
            return 0;
        }
        if (m_thread.joinable() || !callback)
            return 0;
        m_callback = callback;
        m_user = user;
        m_stop = false;
        m_inquiry = true;  // everything present is reported at once
        m_queue.clear();
        m_thread = std::thread([this] { Run(); });
        m_threadId = m_thread.get_id();
        return 1;
    }

    void Inquire()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_inquiry = true;
        m_wake.notify_all();
    }

    void Stop()
    {
        std::lock_guard<std::mutex> control(m_controlMutex);
        std::thread thread;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_wake.notify_all();
            if (!m_thread.joinable())
                return;
            if (std::this_thread::get_id() == m_threadId) {
                // From the callback: it ends when the callback returns.
                m_thread.detach();
                return;
            }
            thread = std::move(m_thread);
        }
        thread.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.clear();
        m_handled = m_queued;
        m_flushed.notify_all();
    }

    bool Queue(const Pending& pending)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable() || m_stop)
            return false;
        m_queue.push_back(pending);
        ++m_queued;
        m_wake.notify_all();
        return true;
    }

    bool Flush()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_thread.joinable() || m_stop)
            return false;
        const uint64_t target = m_queued;
        m_wake.notify_all();
        return m_flushed.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return m_handled >= target || m_stop; }) && !m_stop;
    }

    void SetInterval(uint32_t ms)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_intervalMs = ms ? ms : 1;
        ++m_intervalChanges;
        m_wake.notify_all();
    }
    void FailNextStart()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failNextStart = true;
    }
    bool IsRunning()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_thread.joinable() && !m_stop;
    }
    uint64_t Delivered()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_delivered;
    }
    void KeepNetParam(const VYDR_NET_PARAM* param)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto* bytes = reinterpret_cast<const uint8_t*>(param);
        m_lastNetParam.assign(bytes, bytes + sizeof(VYDR_NET_PARAM));
    }
    std::vector<uint8_t> LastNetParam()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastNetParam;
    }
    void Reset()
    {
        Stop();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_intervalMs = 15000;
        m_failNextStart = false;
        m_delivered = 0;
        m_lastNetParam.clear();
    }

private:
    // What one search has reported, by serial. Each report thread has its
    // own: a search stopped from its callback may still be ending while the
    // next one starts.
    struct Heard {
        bool present = false;
        CorlinkWorld_LanDevice last {};
    };
    using HeardMap = std::map<std::string, Heard>;

    void Run()
    {
        HeardMap heard;
        std::unique_lock<std::mutex> lock(m_mutex);
        auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_intervalMs);
        uint64_t interval = m_intervalChanges;
        while (!m_stop) {
            if (!m_inquiry && m_queue.empty()) {
                m_wake.wait_until(lock, next, [&] {
                    return m_stop || m_inquiry || !m_queue.empty() || interval != m_intervalChanges;
                });
                if (m_stop)
                    break;
                if (interval != m_intervalChanges) {
                    interval = m_intervalChanges;
                    next = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_intervalMs);
                    continue;
                }
                if (std::chrono::steady_clock::now() >= next)
                    m_inquiry = true;
            }
            if (m_inquiry) {
                m_inquiry = false;
                next = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_intervalMs);
                lock.unlock();
                ReportWorld(heard);
                lock.lock();
                continue;
            }
            Pending pending = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            Deliver(pending.null ? nullptr : &pending.record);
            lock.lock();
            ++m_handled;
            m_flushed.notify_all();
        }
        m_flushed.notify_all();
    }

    // As a LAN search does, a device is reported once while it stays: a
    // later inquiry reports only the newcomers, the ones gone, and those
    // back again.
    void ReportWorld(HeardMap& heard)
    {
        const uint32_t count = CorlinkWorld_LanDevices(nullptr, 0);
        std::vector<CorlinkWorld_LanDevice> devices(count);
        const uint32_t filled = CorlinkWorld_LanDevices(devices.data(), count);
        devices.resize(std::min(count, filled));
        std::map<std::string, bool> seen;
        for (const CorlinkWorld_LanDevice& device : devices) {
            if (Stopping())
                return;
            const std::string serial(device.serial, strnlen(device.serial, sizeof device.serial));
            seen[serial] = true;
            const auto known = heard.find(serial);
            if (known != heard.end() && known->second.present)
                continue;
            const bool again = known != heard.end();
            heard[serial] = {true, device};
            VYDR_DEVICE_INFO record = FromWorld(device, again ? VYDR_DEVICE_PRESENT_AGAIN : VYDR_DEVICE_PRESENT);
            Deliver(&record);
        }
        for (auto& [serial, known] : heard) {
            if (Stopping())
                return;
            if (!known.present || seen.count(serial))
                continue;
            known.present = false;
            VYDR_DEVICE_INFO record = FromWorld(known.last, VYDR_DEVICE_GONE);
            Deliver(&record);
        }
    }

    bool Stopping()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_stop;
    }

    // The callback sees the library's own record, which is overwritten
    // once it returns, as a real library reuses its buffer.
    void Deliver(const VYDR_DEVICE_INFO* record)
    {
        if (record) {
            m_record = *record;
            m_callback(&m_record, m_user);
            memset(&m_record, 0xa5, sizeof m_record);
        } else {
            m_callback(nullptr, m_user);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_delivered;
    }

    std::mutex m_controlMutex;  // start and stop, one at a time
    std::mutex m_mutex;  // everything below but the record
    std::condition_variable m_wake;
    std::condition_variable m_flushed;
    std::thread m_thread;
    std::thread::id m_threadId;
    VYDR_DEVICE_CALLBACK m_callback = nullptr;
    void* m_user = nullptr;
    bool m_stop = false;
    bool m_inquiry = false;
    bool m_failNextStart = false;
    uint32_t m_intervalMs = 15000;
    uint64_t m_intervalChanges = 0;
    std::deque<Pending> m_queue;
    uint64_t m_queued = 0;
    uint64_t m_handled = 0;
    uint64_t m_delivered = 0;
    std::vector<uint8_t> m_lastNetParam;
    VYDR_DEVICE_INFO m_record {};  // the report thread's alone
};

// Queues the change report of a device the world changed.
void ReportChanged(const CorlinkWorld_LanDevice& device)
{
    Pending pending;
    pending.record = FromWorld(device, VYDR_DEVICE_CHANGED);
    Search::Instance().Queue(pending);
}

}  // namespace

int VYDR_Start_V30(VYDR_DEVICE_CALLBACK callback, int, void* user)
{
    CorlinkWorld_NoteLibraryCall("VYDR_Start_V30");
    return Search::Instance().Start(callback, user);
}

int VYDR_SendInquiry(void)
{
    Search::Instance().Inquire();
    return 1;
}

int VYDR_Stop(void)
{
    CorlinkWorld_NoteLibraryCall("VYDR_Stop");
    Search::Instance().Stop();
    return 1;
}

int VYDR_ModifyDeviceNetParam(const char* mac, const char* password, const VYDR_NET_PARAM* param)
{
    if (!mac || !password || !param)
        return 0;
    Search::Instance().KeepNetParam(param);
    char address[sizeof param->szIpv4 + 1] = {};
    char mask[sizeof param->szMask + 1] = {};
    memcpy(address, param->szIpv4, sizeof param->szIpv4);
    memcpy(mask, param->szMask, sizeof param->szMask);
    CorlinkWorld_LanDevice changed {};
    if (CorlinkWorld_SetLanNetwork(mac, password, address, mask, param->uPort, param->byEcho1, param->byEcho2,
                                   &changed)
        != 0)
        return 0;
    ReportChanged(changed);
    return 1;
}

int VYDR_ResetDefaultPasswd(const char* serial, const char* code)
{
    if (!serial || !code)
        return 0;
    return CorlinkWorld_RestoreLanPassword(serial, code) == 0 ? 1 : 0;
}

bool VydrSim_Send(const VydrSim_Report& report)
{
    Pending pending;
    VYDR_DEVICE_INFO& r = pending.record;
    Put(r.szHeader, "VYDR", 4);
    Put(r.szSerial, report.serial);
    Put(r.szMac, report.mac);
    Put(r.szIpv4, report.address);
    Put(r.szMask, report.mask);
    Put(r.szGateway, report.gateway);
    Put(r.szIpv6, report.ipv6);
    Put(r.szIpv6Gateway, report.ipv6Gateway);
    Put(r.szSoftVersion, report.softVersion);
    Put(r.szSecondVersion, report.secondVersion);
    Put(r.szStartTime, report.startTime);
    Put(r.szTypeText, report.typeText);
    r.uType = report.type;
    r.iPort = report.port;
    r.iResult = report.result;
    r.byEcho1 = report.echo1;
    r.byEcho2 = report.echo2;
    return Search::Instance().Queue(pending);
}

bool VydrSim_SendRaw(const std::vector<uint8_t>& bytes)
{
    Pending pending;
    memcpy(&pending.record, bytes.data(), std::min(bytes.size(), sizeof pending.record));
    return Search::Instance().Queue(pending);
}

bool VydrSim_SendNull()
{
    Pending pending;
    pending.null = true;
    return Search::Instance().Queue(pending);
}

bool VydrSim_Flush()
{
    return Search::Instance().Flush();
}

void VydrSim_SetInterval(uint32_t milliseconds)
{
    Search::Instance().SetInterval(milliseconds);
}

void VydrSim_FailNextStart()
{
    Search::Instance().FailNextStart();
}

bool VydrSim_IsRunning()
{
    return Search::Instance().IsRunning();
}

uint64_t VydrSim_Delivered()
{
    return Search::Instance().Delivered();
}

std::vector<uint8_t> VydrSim_LastNetParam()
{
    return Search::Instance().LastNetParam();
}

void VydrSim_Reset()
{
    Search::Instance().Reset();
}
