#include "LongConfigs.h"

#include "ConfigCatalog.h"
#include "SdkState.h"
#include "Sessions.h"
#include "World.h"

#include <corlink/Corlink.h>

#include <cstring>

namespace CorlinkSim {

LongConfigs& LongConfigs::Instance()
{
    static LongConfigs configs;
    return configs;
}

int32_t LongConfigs::Start(std::function<void()> work)
{
    auto thread = std::make_unique<DeliveryThread>();
    thread->Post(std::move(work));
    std::lock_guard<std::mutex> lock(m_mutex);
    const int32_t handle = m_next++;
    m_threads[handle] = std::move(thread);
    return handle;
}

bool LongConfigs::Close(int32_t handle)
{
    std::unique_ptr<DeliveryThread> thread;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_threads.find(handle);
        if (found == m_threads.end())
            return false;
        thread = std::move(found->second);
        m_threads.erase(found);
    }
    thread->Stop();
    return true;
}

void LongConfigs::CloseAll()
{
    std::map<int32_t, std::unique_ptr<DeliveryThread>> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        threads.swap(m_threads);
    }
    for (auto& entry : threads)
        entry.second->Stop();
}

}  // namespace CorlinkSim

using namespace CorlinkSim;

int32_t CORLINK_SetAccessCameraInfo(int32_t userId, int32_t channel, const CORLINK_ACCESS_CAMERA_INFO* record,
                                    CORLINK_LONGCFG_CALLBACK callback, void* user)
{
    CountCall(__func__);
    LogCall(__func__, 0, channel, sizeof(CORLINK_ACCESS_CAMERA_INFO));
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    if (!record || !callback) {
        Fail(17);
        return -1;
    }
    uint32_t error = 0;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session->device;
        error = device.CallError(__func__);
        const BlockLayout* layout = FindByKey(CORLINK_GET_ACCESS_CAMERA_INFO);
        if (!error && layout) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(record);
            device.store[{ layout->Key(), channel }].assign(bytes, bytes + sizeof *record);
        }
    }
    // In progress, then the end: 1 written, 2 failed.
    const int32_t handle = LongConfigs::Instance().Start([callback, user, error] {
        callback(0, 3, user);
        callback(0, error ? 2 : 1, user);
    });
    Succeed();
    return handle;
}

int CORLINK_CloseLongCfgHandle(int32_t handle)
{
    CountCall(__func__);
    if (!LongConfigs::Instance().Close(handle))
        return Fail(12);
    Succeed();
    return 1;
}
