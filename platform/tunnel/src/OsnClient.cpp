#include "tunnel/OsnClient.h"

#include <corlink/CorlinkWorld.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

std::mutex g_mutex;
bool g_started = false;
// Local port to the kit's copy of the device ID.
std::map<uint32_t, std::unique_ptr<std::string>> g_tunnels;

}  // namespace

int fnOsnClient_startup(const char* configDirectory)
{
    CorlinkWorld_NoteLibraryCall((std::string(__func__) + " " + (configDirectory ? configDirectory : "")).c_str());
    std::lock_guard<std::mutex> lock(g_mutex);
    g_started = true;
    return 0;
}

void fnOsnClient_shutdown(void)
{
    CorlinkWorld_NoteLibraryCall(__func__);
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const auto& tunnel : g_tunnels)
        CorlinkWorld_CloseTunnel(uint16_t(tunnel.first));
    g_tunnels.clear();
    g_started = false;
}

int fnOsnClient_createTunnel(const char* deviceId, uint32_t remotePort, uint32_t, OSN_TUNNEL_INFO* info)
{
    if (!info)
        return OSN_TUNNEL_FAILED;
    memset(info, 0, sizeof(*info));
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_started || !deviceId || remotePort == 0 || remotePort > 65535) {
        info->status = OSN_TUNNEL_FAILED;
        return OSN_TUNNEL_FAILED;
    }
    uint16_t localPort = 0;
    uint32_t status = CorlinkWorld_OpenTunnel(deviceId, uint16_t(remotePort), &localPort);
    info->status = status;
    if (status >= OSN_TUNNEL_FAILED)
        return int(status);
    info->remotePort = remotePort;
    info->localPort = localPort;
    if (localPort != 0) {
        auto copy = std::make_unique<std::string>(deviceId);
        info->deviceId = copy->c_str();
        g_tunnels[localPort] = std::move(copy);
    }
    return int(status);
}

int fnOsnClient_destroyTunnel(OSN_TUNNEL_INFO* info)
{
    if (!info || info->remotePort == 0)
        return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_tunnels.find(info->localPort);
    if (found != g_tunnels.end()) {
        CorlinkWorld_CloseTunnel(uint16_t(info->localPort));
        g_tunnels.erase(found);
    }
    info->localPort = 0;
    info->deviceId = nullptr;
    return 0;
}
