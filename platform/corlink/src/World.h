// The one registry of simulated devices, NVRs, resolution servers and
// stream-media servers that every stand-in serves from.
#pragma once

#include "Shares.h"
#include "SimDevice.h"

#include <cstdint>
#include <array>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace CorlinkSim {

// A change of some bytes of a configuration block's defaults.
struct BlockEdit {
    uint32_t command = 0;
    bool allChannels = true;
    int32_t channel = 0;
    uint32_t offset = 0;
    std::vector<uint8_t> bytes;
};

struct Profile {
    std::string name;
    std::set<uint32_t> commands;  // get commands served
    std::map<uint32_t, std::string> abilities;  // capability documents by number
    std::map<std::pair<uint32_t, int32_t>, std::string> channelAbilities;  // by number and channel
    std::vector<BlockEdit> edits;
    // entries of the ATM protocol lists so far, by input mode
    std::array<uint32_t, 4> atmProtocolCounts {};
};

struct ResolveServer {
    std::string address;
    std::vector<uint16_t> ports;
    std::vector<std::string> domains;
};

// A stream-media server: its RTSP port (the port attribute), the control port its client library
// connects to, and the limits of its port pool.
struct StreamServer {
    std::string name;
    std::string address;
    uint16_t port = 554;
    uint16_t controlPort = 11119;
    uint16_t poolLower = 10000;
    uint16_t poolUpper = 12000;
    bool online = true;
    uint32_t failError = 0;  // every query and write fails with it when set
    std::vector<std::string> domains;
};

// A share of the world file, put among the world's shares while it is loaded.
struct WorldShare {
    std::string host;
    std::string path;
    Share share;
};

struct Tunnel {
    DevicePtr device;
    uint16_t remotePort = 0;
};

// A RAID as the world file writes it (<raid> of the state file, which keeps
// the arrays the client built); false, the RAID unchanged, for one that is no RAID.
bool ParseRaidText(const std::string& text, RaidModel* raid);

class World {
public:
    static World& Instance();

    // Everything below is read and changed with this held.
    std::mutex& Mutex() { return m_mutex; }

    // Replace the whole world; a malformed text leaves the old one and names
    // the line in error. source prefixes the message (a file name).
    bool Load(const std::string& text, const std::string& source, std::string* error);
    bool AddDevice(const std::string& deviceXml, std::string* error);
    bool RemoveDevice(const std::string& id);
    // A device's new address and port (a network change through the LAN
    // search): from then on logins reach it only there.
    bool MoveDevice(const DevicePtr& device, const std::string& address, uint16_t port);
    void Clear();
    bool IsLoaded() const { return m_loaded; }

    // The state file that keeps what the client writes to the devices
    // (empty: none, as for every world a load makes): setting one lays it
    // over the devices. A change the devices keep is written to it at once.
    bool UseState(const std::string& path, std::string* error);
    void KeepState();

    DevicePtr FindById(const std::string& id) const;
    DevicePtr FindBySerial(const std::string& serial) const;
    // The device that a login to address:port reaches: a tunnel's local end
    // on 127.0.0.1, or a device's address (or simulated name) and port.
    DevicePtr FindByEndpoint(const std::string& address, uint16_t port) const;
    const ResolveServer* FindResolveServer(const std::string& address, uint16_t port) const;
    const Profile* FindProfile(const std::string& name) const;
    const std::vector<DevicePtr>& Devices() const { return m_devices; }
    const std::vector<StreamServer>& StreamServers() const { return m_streamServers; }
    // The server reached at address (or a simulated name) and control port.
    StreamServer* FindStreamServer(const std::string& address, uint16_t controlPort);
    // The server reached at address (or a simulated name) and RTSP port.
    StreamServer* FindRtspServer(const std::string& address, uint16_t rtspPort);
    StreamServer* FindStreamServerByName(const std::string& name);

    // Addresses of a simulated name; false when the name is not the world's.
    bool Resolve(const std::string& name, std::vector<std::string>* addresses) const;

    // Tunnel kit: the local port of a new tunnel (0 when the device gives
    // none) and its status (0-2 usable, 3 and above failed).
    uint32_t OpenTunnel(const std::string& deviceId, uint16_t remotePort, uint16_t* localPort);
    bool CloseTunnel(uint16_t localPort);
    void CloseAllTunnels();
    size_t OpenTunnelCount() const { return m_tunnels.size(); }

private:
    World() = default;
    StreamServer* FindServerAt(const std::string& address, uint16_t port, uint16_t StreamServer::*which);

    // Every change of m_devices goes through these, so that the lookups
    // below always hold exactly the devices of the list.
    void AppendDevice(const DevicePtr& device);
    void EraseDevice(DevicePtr device);  // a copy: the list's own pointer goes first
    void ClearDevices();

    mutable std::mutex m_mutex;
    bool m_loaded = false;
    std::string m_statePath;
    std::string m_domain = "zelvio.sim";
    std::map<std::string, Profile> m_profiles;
    std::vector<DevicePtr> m_devices;
    // Lookups of m_devices. Lists keep the devices in the order of
    // m_devices, so that the earlier device wins where several match.
    std::unordered_map<std::string, DevicePtr> m_devicesById;
    std::unordered_map<std::string, DevicePtr> m_devicesBySerial;
    std::map<std::pair<std::string, uint16_t>, std::vector<DevicePtr>> m_devicesByEndpoint;
    std::unordered_map<std::string, std::vector<DevicePtr>> m_devicesByDomain;  // lower-case name
    std::vector<ResolveServer> m_resolveServers;
    std::vector<StreamServer> m_streamServers;
    std::vector<std::pair<std::string, std::string>> m_hosts;  // name, address
    std::vector<WorldShare> m_shares;
    std::map<uint16_t, Tunnel> m_tunnels;
    uint16_t m_nextTunnelPort = 40000;

    friend class WorldParser;
};

// The world file named by ZELVIO_SIM, else sim/devices.xml beside the
// executable.
std::string DefaultWorldPath();
// The state file of the world that CORLINK_Init loads: the one named by
// ZELVIO_SIM_STATE (set and empty: none), else SimState.xml in the
// application directory, beside the executable.
std::string DefaultStatePath();

}  // namespace CorlinkSim
