// Test control of the world and the tunnel entry for the tunnel kit.
#include "corlink/CorlinkSim.h"
#include "corlink/CorlinkWorld.h"

#include "Alarms.h"
#include "ConfigCatalog.h"
#include "FlowTests.h"
#include "Jobs.h"
#include "LiveFeeds.h"
#include "Playbacks.h"
#include "SdkState.h"
#include "Searches.h"
#include "Sessions.h"
#include "Shares.h"
#include "World.h"

#include <cstring>
#include <fstream>
#include <sstream>

using namespace CorlinkSim;

namespace {

// Runs change on the device under the world's lock; false when unknown.
template <typename Change> bool WithDevice(const std::string& id, Change change)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device)
        return false;
    change(*device);
    return true;
}

DevicePtr Find(const std::string& id)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    return world.FindById(id);
}

// The device's logins break, and so do the relays that play its streams.
void BreakDevice(const DevicePtr& device)
{
    Sessions::Instance().Break(device);
    LiveFeeds::Instance().BreakRelays([&](const LiveFeed& feed) { return feed.Device() == device; });
}

// Replaces the world; the logins of the old one break.
bool LoadText(const std::string& text, const std::string& source, std::string* error)
{
    std::vector<DevicePtr> old;
    {
        World& world = World::Instance();
        std::lock_guard<std::mutex> lock(world.Mutex());
        old = world.Devices();
        if (!world.Load(text, source, error))
            return false;
    }
    for (const DevicePtr& device : old)
        BreakDevice(device);
    return true;
}

}  // namespace

bool CorlinkSim_LoadWorld(const std::string& xml, std::string* error)
{
    return LoadText(xml, "", error);
}

bool CorlinkSim_LoadWorldFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, error);
}

void CorlinkSim_Reset()
{
    Sessions::Instance().RemoveAll();
    Alarms::Instance().Reset();
    LiveFeeds::Instance().Reset();
    Playbacks::Instance().Reset();
    Searches::Instance().Reset();
    FlowTests::Instance().Reset();
    Jobs::Instance().Reset();
    World& world = World::Instance();
    {
        std::lock_guard<std::mutex> lock(world.Mutex());
        world.Clear();
    }
    Shares::Instance().Clear();
    ResetCallCounts();
    ResetSettings();
    SetNow(0);
    ResetClientEffects();
}

bool CorlinkSim_AddDevice(const std::string& deviceXml, std::string* error)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    return world.AddDevice(deviceXml, error);
}

bool CorlinkSim_RemoveDevice(const std::string& id)
{
    DevicePtr device = Find(id);
    if (!device)
        return false;
    BreakDevice(device);
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    return world.RemoveDevice(id);
}

bool CorlinkSim_SetOnline(const std::string& id, bool online)
{
    DevicePtr device = Find(id);
    if (!device)
        return false;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        device->online = online;
    }
    if (!online)
        BreakDevice(device);
    return true;
}

bool CorlinkSim_SetRebootTime(const std::string& id, uint32_t milliseconds)
{
    return WithDevice(id, [&](SimDevice& device) { device.rebootTimeMs = milliseconds; });
}

bool CorlinkSim_EndReboot(const std::string& id)
{
    return WithDevice(id, [&](SimDevice& device) {
        if (device.rebooting)
            device.rebooting = false, device.online = true;
    });
}

int CorlinkSim_RebootCount(const std::string& id)
{
    int count = -1;
    WithDevice(id, [&](SimDevice& device) { count = device.reboots; });
    return count;
}

bool CorlinkSim_FailNextLogin(const std::string& id, uint32_t error)
{
    return WithDevice(id, [&](SimDevice& device) { device.failNextLogin = error; });
}

int CorlinkSim_DropConnections(const std::string& id)
{
    DevicePtr device = Find(id);
    return device ? Sessions::Instance().Break(device) : -1;
}

int CorlinkSim_LoginCount(const std::string& id)
{
    DevicePtr device = Find(id);
    return device ? int(Sessions::Instance().CountOf(device)) : -1;
}

int CorlinkSim_OpenTunnelCount()
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    return int(world.OpenTunnelCount());
}

bool CorlinkSim_SetChannelCounts(const std::string& id, unsigned analog, unsigned ip, unsigned zero)
{
    if (analog > 64 || ip > 64 || zero > 16)
        return false;
    return WithDevice(id, [&](SimDevice& device) {
        for (size_t i = device.analog.size(); i < analog; ++i)
            device.analog.push_back({ "Camera " + std::to_string(i + 1), true });
        device.analog.resize(analog);
        for (size_t i = device.ip.size(); i < ip; ++i)
            device.ip.push_back({ "IPCamera " + std::to_string(i + 1), true });
        device.ip.resize(ip);
        device.zeroEnabled.resize(zero, true);
        device.store.erase({ CORLINK_GET_DEVICECFG, 0 });
        device.store.erase({ CORLINK_GET_DEVICECFG_V40, 0 });
        device.store.erase({ CORLINK_GET_IPPARACFG_V40, 0 });
    });
}

bool CorlinkSim_SetChannelOnline(const std::string& id, bool ip, unsigned index, bool online)
{
    bool inRange = false;
    bool known = WithDevice(id, [&](SimDevice& device) {
        std::vector<ChannelState>& run = ip ? device.ip : device.analog;
        if (index < 1 || index > run.size())
            return;
        inRange = true;
        run[index - 1].online = online;
        device.store.erase({ CORLINK_GET_IPPARACFG_V40, 0 });
    });
    return known && inRange;
}

bool CorlinkSim_GetConfig(
    const std::string& id, uint32_t command, int32_t channel, void* block, uint32_t size)
{
    bool ok = false;
    WithDevice(id, [&](SimDevice& device) {
        const BlockLayout* layout = FindByKey(command);
        if (!layout || !block || size != layout->size)
            return;
        memcpy(block, CurrentBlock(*layout, device, channel).data(), size);
        ok = true;
    });
    return ok;
}

bool CorlinkSim_SetConfig(
    const std::string& id, uint32_t command, int32_t channel, const void* block, uint32_t size)
{
    bool ok = false;
    WithDevice(id, [&](SimDevice& device) {
        const BlockLayout* layout = FindByKey(command);
        if (!layout || layout->live || !block || size != layout->size)
            return;
        const auto* bytes = static_cast<const uint8_t*>(block);
        device.store[{ layout->Key(), layout->scope == Scope::Device ? 0 : channel }].assign(bytes, bytes + size);
        RefreshBurntIn(device);
        ok = true;
    });
    return ok;
}

bool CorlinkSim_GetClock(const std::string& id, time_t* clock)
{
    return clock && WithDevice(id, [&](SimDevice& device) { *clock = device.Clock(); });
}

bool CorlinkSim_SetClock(const std::string& id, time_t clock)
{
    return WithDevice(id, [&](SimDevice& device) { device.clockOffset = clock - Now(); });
}

bool CorlinkSim_SetRightsError(const std::string& id, uint32_t command, uint32_t error)
{
    return CorlinkSim_FailCommand(id, command, error);
}

bool CorlinkSim_FailCommand(const std::string& id, uint32_t command, uint32_t error, int32_t channel)
{
    return WithDevice(id, [&](SimDevice& device) {
        if (channel != CORLINK_SIM_ANY) {
            if (error)
                device.channelErrors[{ command, channel }] = error;
            else
                device.channelErrors.erase({ command, channel });
        } else if (error) {
            device.rightsErrors[command] = error;
        } else {
            device.rightsErrors.erase(command);
        }
    });
}

bool CorlinkSim_FailCall(const std::string& id, const std::string& function, uint32_t error)
{
    return WithDevice(id, [&](SimDevice& device) {
        if (error)
            device.callErrors[function] = error;
        else
            device.callErrors.erase(function);
    });
}

std::vector<CorlinkSim_Call> CorlinkSim_CallLog()
{
    std::vector<CorlinkSim_Call> calls;
    for (const LoggedCall& call : CallLog())
        calls.push_back({ call.function, call.command, call.channel, call.size });
    return calls;
}

void CorlinkSim_ClearCallLog()
{
    ClearCallLog();
}

bool CorlinkSim_FailAbility(const std::string& id, uint32_t ability, uint32_t error)
{
    return WithDevice(id, [&](SimDevice& device) {
        if (error)
            device.abilityErrors[ability] = error;
        else
            device.abilityErrors.erase(ability);
    });
}

bool CorlinkSim_SetAbilityBufferNeed(const std::string& id, uint32_t ability, uint32_t bytes)
{
    return WithDevice(id, [&](SimDevice& device) {
        if (bytes)
            device.abilityBufferNeeds[ability] = bytes;
        else
            device.abilityBufferNeeds.erase(ability);
    });
}

bool CorlinkSim_SetAbilityDocument(const std::string& id, uint32_t ability, const std::string& document,
                                   int32_t channel)
{
    return WithDevice(id, [&](SimDevice& device) {
        if (channel == CORLINK_SIM_ANY)
            device.abilities[ability] = document;
        else
            device.channelAbilities[{ ability, channel }] = document;
    });
}

bool CorlinkSim_SetAbilityLists(const std::string& id, uint32_t ability, const CorlinkSim_AbilityLists* lists)
{
    return WithDevice(id, [&](SimDevice& device) {
        if (lists)
            device.abilityLists[ability] = *lists;
        else
            device.abilityLists.erase(ability);
    });
}

std::vector<CorlinkSim_AbilityCall> CorlinkSim_AbilityLog()
{
    std::vector<CorlinkSim_AbilityCall> calls;
    for (const LoggedAbility& call : AbilityLog())
        calls.push_back({ call.ability, call.request, call.text, call.size });
    return calls;
}

bool CorlinkSim_SetLatency(const std::string& id, uint32_t milliseconds)
{
    return WithDevice(id, [&](SimDevice& device) { device.latencyMs = milliseconds; });
}

bool CorlinkSim_SetLoginLatency(const std::string& id, uint32_t milliseconds)
{
    return WithDevice(id, [&](SimDevice& device) { device.loginLatencyMs = milliseconds; });
}

uint64_t CorlinkSim_CallCount(const std::string& function)
{
    return CallCount(function);
}

void CorlinkSim_SetNow(time_t now)
{
    SetNow(now);
}

bool CorlinkSim_UseStateFile(const std::string& path, std::string* error)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    return world.UseState(path, error);
}

void CorlinkSim_ResetCallCounts()
{
    ResetCallCounts();
    ResetSettings();
}

std::vector<std::string> CorlinkSim_LibraryCalls()
{
    return LibraryCalls();
}

void CorlinkSim_FailNextInit()
{
    FailNextInit();
}

uint32_t CorlinkSim_ConnectTime()
{
    return ConnectTime();
}

std::string CorlinkSim_LogDirectory(int* level)
{
    return LogDirectory(level);
}

void CorlinkWorld_NoteLibraryCall(const char* call)
{
    if (call)
        NoteLibraryCall(call);
}

uint32_t CorlinkWorld_OpenTunnel(const char* deviceId, uint16_t remotePort, uint16_t* localPort)
{
    uint16_t port = 0;
    uint32_t status = 3;
    if (deviceId) {
        World& world = World::Instance();
        std::lock_guard<std::mutex> lock(world.Mutex());
        status = world.OpenTunnel(deviceId, remotePort, &port);
    }
    if (localPort)
        *localPort = port;
    return status;
}

int CorlinkWorld_CloseTunnel(uint16_t localPort)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    return world.CloseTunnel(localPort) ? 1 : 0;
}

namespace {

template <typename Change> bool WithStreamServer(const std::string& name, Change change)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    StreamServer* server = world.FindStreamServerByName(name);
    if (!server)
        return false;
    change(*server);
    return true;
}

}  // namespace

bool CorlinkSim_SetStreamServerOnline(const std::string& name, bool online)
{
    if (!WithStreamServer(name, [&](StreamServer& server) { server.online = online; }))
        return false;
    if (!online)
        LiveFeeds::Instance().BreakRelays([&](const LiveFeed& feed) { return feed.Server() == name; });
    return true;
}

bool CorlinkSim_SetStreamServerError(const std::string& name, uint32_t error)
{
    return WithStreamServer(name, [&](StreamServer& server) { server.failError = error; });
}

bool CorlinkSim_GetStreamServerPorts(
    const std::string& name, uint16_t* rtspPort, uint16_t* controlPort, uint16_t* poolLower, uint16_t* poolUpper)
{
    return WithStreamServer(name, [&](StreamServer& server) {
        if (rtspPort)
            *rtspPort = server.port;
        if (controlPort)
            *controlPort = server.controlPort;
        if (poolLower)
            *poolLower = server.poolLower;
        if (poolUpper)
            *poolUpper = server.poolUpper;
    });
}

uint32_t CorlinkWorld_QueryStreamServer(const char* address, uint16_t controlPort,
                                        CorlinkWorld_StreamServerPorts* ports)
{
    if (!address)
        return CORLINK_WORLD_SMS_UNREACHABLE;
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    const StreamServer* server = world.FindStreamServer(address, controlPort);
    if (!server || !server->online)
        return CORLINK_WORLD_SMS_UNREACHABLE;
    if (!ports)
        return 0;
    if (server->failError)
        return server->failError;
    ports->rtspPort = server->port;
    ports->controlPort = server->controlPort;
    ports->poolLower = server->poolLower;
    ports->poolUpper = server->poolUpper;
    return 0;
}

uint32_t CorlinkWorld_ConfigureStreamServer(const char* address, uint16_t controlPort,
                                            const CorlinkWorld_StreamServerPorts* ports)
{
    if (!address || !ports)
        return CORLINK_WORLD_SMS_UNREACHABLE;
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    StreamServer* server = world.FindStreamServer(address, controlPort);
    if (!server || !server->online)
        return CORLINK_WORLD_SMS_UNREACHABLE;
    if (server->failError)
        return server->failError;
    // What the server itself cannot work with; the client's own stricter
    // rules are the dialog's.
    if (ports->rtspPort == 0 || ports->controlPort == 0 || ports->rtspPort == ports->controlPort
        || ports->poolLower >= ports->poolUpper)
        return CORLINK_WORLD_SMS_BAD_PORTS;
    server->port = ports->rtspPort;
    server->controlPort = ports->controlPort;
    server->poolLower = ports->poolLower;
    server->poolUpper = ports->poolUpper;
    return 0;
}

std::vector<std::string> CorlinkSim_CallOrder()
{
    return CallOrder();
}

bool CorlinkSim_SetChannelWorkState(const std::string& id, int32_t channelNumber, const CorlinkSim_WorkState& state)
{
    return WithDevice(id, [&](SimDevice& device) { device.workStates[channelNumber] = state; });
}

bool CorlinkSim_SetFlowRates(const std::string& id, int32_t interfaceIndex, uint32_t sendRate, uint32_t receiveRate)
{
    return WithDevice(id, [&](SimDevice& device) { device.flowRates[interfaceIndex] = { sendRate, receiveRate }; });
}

void CorlinkSim_SetFlowTestPeriod(uint32_t milliseconds)
{
    FlowTests::Instance().SetPeriod(milliseconds);
}

bool CorlinkSim_GetRemoteControlState(const std::string& id, CorlinkSim_RemoteControlState* state)
{
    return WithDevice(id, [&](SimDevice& device) { *state = device.remoteControl; });
}

int CorlinkSim_FlowTestCount()
{
    return int(FlowTests::Instance().Count());
}

std::vector<int32_t> CorlinkSim_FlowTestInterfaces(const std::string& id)
{
    DevicePtr device = Find(id);
    return device ? FlowTests::Instance().Interfaces(device) : std::vector<int32_t>();
}
