#include "streamclient/StreamClient.h"

#include "ClientState.h"

#include <corlink/CorlinkWorld.h>

#include <map>
#include <mutex>
#include <string>

namespace {

struct Connection {
    std::string address;
    uint16_t controlPort = 0;
};

std::mutex g_stateMutex;
bool g_initialised = false;
MF_CLIENT g_nextClient = 1;
std::map<MF_CLIENT, Connection> g_connections;

// The server's answer turned into this library's error number.
int ErrorOf(uint32_t result)
{
    switch (result) {
    case CORLINK_WORLD_SMS_UNREACHABLE:
        return MF_ERROR_CONNECTION_LOST;
    case CORLINK_WORLD_SMS_BAD_PORTS:
        return MF_ERROR_BAD_PARAMETER;
    default:
        return int(result);
    }
}

bool FindConnection(MF_CLIENT client, Connection* connection, int* error)
{
    std::lock_guard<std::mutex> lock(g_stateMutex);
    if (!g_initialised) {
        *error = MF_ERROR_NOT_INITIALISED;
        return false;
    }
    auto found = g_connections.find(client);
    if (found == g_connections.end()) {
        *error = MF_ERROR_INVALID_HANDLE;
        return false;
    }
    *connection = found->second;
    return true;
}

}  // namespace

namespace StreamClient {

bool IsInitialised()
{
    std::lock_guard<std::mutex> lock(g_stateMutex);
    return g_initialised;
}

}  // namespace StreamClient

int InitStreamClientLib(void)
{
    CorlinkWorld_NoteLibraryCall(__func__);
    std::lock_guard<std::mutex> lock(g_stateMutex);
    g_initialised = true;
    return 0;
}

int FiniStreamClientLib(void)
{
    CorlinkWorld_NoteLibraryCall(__func__);
    StreamClient::EndAllPlayers();
    std::lock_guard<std::mutex> lock(g_stateMutex);
    g_connections.clear();
    g_initialised = false;
    return 0;
}

MF_CLIENT MF_ClientInit(const char* address, uint16_t port)
{
    if (!address)
        return 0;
    {
        std::lock_guard<std::mutex> lock(g_stateMutex);
        if (!g_initialised)
            return 0;
    }
    if (CorlinkWorld_QueryStreamServer(address, port, nullptr) != 0)
        return 0;
    std::lock_guard<std::mutex> lock(g_stateMutex);
    if (!g_initialised)
        return 0;
    MF_CLIENT client = g_nextClient++;
    if (g_nextClient == 0)
        g_nextClient = 1;
    g_connections[client] = Connection { address, port };
    return client;
}

int MF_StateQuery(MF_CLIENT client, int*, int*, uint16_t* poolLower, uint16_t* poolUpper, uint16_t* listenPort,
                  int* error)
{
    int number = 0;
    Connection connection;
    if (FindConnection(client, &connection, &number)) {
        CorlinkWorld_StreamServerPorts ports {};
        const uint32_t result = CorlinkWorld_QueryStreamServer(connection.address.c_str(), connection.controlPort,
                                                               &ports);
        if (result == 0) {
            if (poolLower)
                *poolLower = ports.poolLower;
            if (poolUpper)
                *poolUpper = ports.poolUpper;
            if (listenPort)
                *listenPort = ports.rtspPort;
            return 0;
        }
        number = ErrorOf(result);
    }
    if (error)
        *error = number;
    return -1;
}

int MF_ClientRemoteConfig(MF_CLIENT client, uint16_t listenPort, uint16_t privatePort, uint16_t poolUpper,
                          uint16_t poolLower, int* error)
{
    int number = 0;
    Connection connection;
    if (FindConnection(client, &connection, &number)) {
        // The world checks the server is reachable, on line and not refusing.
        const CorlinkWorld_StreamServerPorts ports { listenPort, privatePort, poolLower, poolUpper };
        const uint32_t result
            = CorlinkWorld_ConfigureStreamServer(connection.address.c_str(), connection.controlPort, &ports);
        if (result == 0) {
            // The server now listens for control on the new port.
            std::lock_guard<std::mutex> lock(g_stateMutex);
            auto found = g_connections.find(client);
            if (found != g_connections.end())
                found->second.controlPort = privatePort;
            return 0;
        }
        number = ErrorOf(result);
    }
    if (error)
        *error = number;
    return -1;
}

void MF_ClientDestroy(MF_CLIENT client)
{
    std::lock_guard<std::mutex> lock(g_stateMutex);
    g_connections.erase(client);
}
