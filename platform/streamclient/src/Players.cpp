// The players of the stream-media client: each plays one relayed device
// stream from the relay's own thread.
#include "streamclient/StreamClient.h"

#include "ClientState.h"
#include "RtspUrl.h"

#include <corlink/CorlinkWorld.h>

#include <map>
#include <memory>
#include <mutex>

using namespace StreamClient;

namespace {

struct Player {
    int handle = -1;
    TVXS_DATA_CALLBACK data = nullptr;
    TVXS_MESSAGE_CALLBACK message = nullptr;
    void* user = nullptr;
    bool opened = false;
    RtspUrl url;
    int32_t relay = -1;
};

using PlayerPtr = std::shared_ptr<Player>;

std::mutex g_playersMutex;
std::map<int, PlayerPtr> g_players;
int g_nextPlayer = 0;
thread_local int t_lastError = 0;

int Fail(int error)
{
    t_lastError = error;
    return -1;
}

int Succeed(int result = 0)
{
    t_lastError = 0;
    return result;
}

PlayerPtr Find(int handle)
{
    std::lock_guard<std::mutex> lock(g_playersMutex);
    auto found = g_players.find(handle);
    return found == g_players.end() ? nullptr : found->second;
}

// The player of a call on an initialised library; null with the error set.
PlayerPtr Usable(int handle)
{
    if (!IsInitialised()) {
        Fail(TVXS_ERROR_NOT_INITIALISED);
        return nullptr;
    }
    PlayerPtr player = Find(handle);
    if (!player)
        Fail(TVXS_ERROR_INVALID_HANDLE);
    return player;
}

PlayerPtr Take(int handle)
{
    std::lock_guard<std::mutex> lock(g_playersMutex);
    auto found = g_players.find(handle);
    if (found == g_players.end())
        return nullptr;
    PlayerPtr player = found->second;
    g_players.erase(found);
    return player;
}

void Deliver(int32_t, uint32_t dataType, unsigned char* data, uint32_t length, void* user)
{
    const Player& player = *static_cast<const Player*>(user);
    if (dataType == CORLINK_WORLD_RELAY_LOST) {
        if (player.message)
            player.message(player.handle, TVXS_MESSAGE_CONNECTION_LOST, 0, 0);
        return;
    }
    if (player.data)
        player.data(player.handle, player.user, dataType == CORLINK_WORLD_RELAY_HEADER ? TVXS_DATA_HEADER : TVXS_DATA_STREAM,
                    reinterpret_cast<char*>(data), int(length));
}

int ErrorOfRelay(uint32_t result)
{
    switch (result) {
    case CORLINK_WORLD_RELAY_NO_SERVER:
        return TVXS_ERROR_NO_SERVER;
    case CORLINK_WORLD_RELAY_NO_DEVICE:
        return TVXS_ERROR_NO_DEVICE;
    case CORLINK_WORLD_RELAY_NO_CHANNEL:
        return TVXS_ERROR_NO_CHANNEL;
    case CORLINK_WORLD_RELAY_REFUSED:
        return TVXS_ERROR_REFUSED;
    default:
        return TVXS_ERROR_STATE;
    }
}

// Ends the player's relay; returns when no callback of it can run.
void End(const PlayerPtr& player)
{
    if (player->relay >= 0)
        CorlinkWorld_CloseRelay(player->relay);
    player->relay = -1;
}

}  // namespace

namespace StreamClient {

void EndAllPlayers()
{
    std::map<int, PlayerPtr> players;
    {
        std::lock_guard<std::mutex> lock(g_playersMutex);
        players.swap(g_players);
    }
    for (auto& entry : players)
        End(entry.second);
}

}  // namespace StreamClient

int TVXS_CreatePlayer(int, int, TVXS_DATA_CALLBACK dataCallback, TVXS_MESSAGE_CALLBACK messageCallback, int)
{
    if (!IsInitialised())
        return Fail(TVXS_ERROR_NOT_INITIALISED);
    auto player = std::make_shared<Player>();
    player->data = dataCallback;
    player->message = messageCallback;
    std::lock_guard<std::mutex> lock(g_playersMutex);
    do {
        player->handle = g_nextPlayer;
        g_nextPlayer = g_nextPlayer == INT32_MAX ? 0 : g_nextPlayer + 1;
    } while (g_players.count(player->handle));
    g_players[player->handle] = player;
    return Succeed(player->handle);
}

int TVXS_OpenURL(int handle, const char* url, void* user)
{
    PlayerPtr player = Usable(handle);
    if (!player)
        return -1;
    RtspUrl parsed;
    if (!url || !ParseRtspUrl(url, &parsed))
        return Fail(TVXS_ERROR_BAD_URL);
    if (CorlinkWorld_FindRtspServer(parsed.server.c_str(), parsed.serverPort) != 0)
        return Fail(TVXS_ERROR_NO_SERVER);
    std::lock_guard<std::mutex> lock(g_playersMutex);
    if (player->relay >= 0)
        return Fail(TVXS_ERROR_STATE);
    player->url = parsed;
    player->user = user;
    player->opened = true;
    return Succeed();
}

int TVXS_Play(int handle)
{
    PlayerPtr player = Usable(handle);
    if (!player)
        return -1;
    RtspUrl url;
    {
        std::lock_guard<std::mutex> lock(g_playersMutex);
        if (!player->opened || player->relay >= 0)
            return Fail(TVXS_ERROR_STATE);
        url = player->url;
    }
    const CorlinkWorld_RelayTarget target { url.server.c_str(), url.serverPort, url.device.c_str(), url.devicePort,
                                            url.DeviceChannel(), url.IsZeroChannel() ? 1 : 0, url.streamType,
                                            url.userName.c_str(), url.password.c_str() };
    uint32_t result = 0;
    const int32_t relay = CorlinkWorld_OpenRelay(&target, Deliver, player.get(), &result);
    if (relay < 0)
        return Fail(ErrorOfRelay(result));
    bool kept;
    {
        std::lock_guard<std::mutex> lock(g_playersMutex);
        kept = g_players.count(handle) && player->relay < 0;
        if (kept)
            player->relay = relay;
    }
    if (!kept) {
        // Stopped or played twice meanwhile.
        CorlinkWorld_CloseRelay(relay);
        return Fail(TVXS_ERROR_STATE);
    }
    return Succeed();
}

int TVXS_Stop(int handle)
{
    PlayerPtr player = Take(handle);
    if (!player)
        return Fail(TVXS_ERROR_INVALID_HANDLE);
    End(player);
    return Succeed();
}

int TVXS_Destroy(int handle)
{
    return TVXS_Stop(handle);
}

int TVXS_GetLastError(void)
{
    return t_lastError;
}
