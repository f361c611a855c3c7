#include "ConfigCatalog.h"

#include "DeviceText.h"
#include "LiveFeeds.h"
#include "SdkState.h"
#include "SearchFields.h"
#include "Wifi.h"
#include "World.h"

#include <corlink/Corlink.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>

namespace CorlinkSim {

namespace {

void CopyText(char* target, size_t room, const std::string& text)
{
    // Device texts fill their field and need not be terminated.
    memcpy(target, text.data(), text.size() < room ? text.size() : room);
}

const ChannelState* VideoChannel(const SimDevice& device, int32_t channel)
{
    int32_t analog = channel - device.firstChannel;
    if (analog >= 0 && analog < int32_t(device.analog.size()))
        return &device.analog[analog];
    int32_t ip = channel - device.firstIpChannel;
    if (ip >= 0 && ip < int32_t(device.ip.size()))
        return &device.ip[ip];
    return nullptr;
}

void FillDeviceCfg(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_DEVICECFG*>(block);
    CopyText(cfg->deviceName, sizeof(cfg->deviceName), Utf8ToDeviceText(device.name));
    CopyText(cfg->serialNumber, sizeof(cfg->serialNumber), device.serial);
    cfg->recorderId = device.number;
    cfg->softwareVersion = device.firmware;
    cfg->softwareBuildDate = device.firmwareBuild;
    cfg->dspVersion = device.dspVersion;
    cfg->dspBuildDate = device.dspBuild;
    cfg->panelVersion = device.panelVersion;
    cfg->hardwareVersion = device.hardwareVersion;
    cfg->alarmInCount = device.alarmIns;
    cfg->alarmOutCount = device.alarmOuts;
    cfg->diskCount = device.disks;
    cfg->legacyType = uint8_t(device.type);
    // Analog channels only; an NVR's are all IP channels, counted below.
    cfg->channelCount = uint8_t(device.analog.size());
    cfg->firstChannel = device.firstChannel;
    cfg->networkInterfaceCount = 1;
    cfg->ipChannelCount = uint8_t(device.ip.size());
}

void FillDeviceCfgV40(const SimDevice& device, int32_t channel, uint8_t* block)
{
    FillDeviceCfg(device, channel, block);
    auto* cfg = reinterpret_cast<CORLINK_DEVICECFG_V40*>(block);
    cfg->zeroChannelCount = uint8_t(device.zeroEnabled.size());
    cfg->supportFlags = device.supportFlags;
    cfg->deviceType = device.type;
    cfg->ipcPlug = device.ipcPlug;
    CopyText(cfg->typeName, sizeof(cfg->typeName), device.typeName);
    if (device.updateAvailable)
        cfg->updateFlags[0] = 1;
}

void FillTime(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* t = reinterpret_cast<CORLINK_TIME*>(block);
    time_t now = device.Clock();
    struct tm local { };
    if (!localtime_r(&now, &local))
        return;
    t->year = uint32_t(local.tm_year + 1900);
    t->month = uint32_t(local.tm_mon + 1);
    t->day = uint32_t(local.tm_mday);
    t->hour = uint32_t(local.tm_hour);
    t->minute = uint32_t(local.tm_min);
    t->second = uint32_t(local.tm_sec);
}

void FillPicture(const SimDevice& device, int32_t channel, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_PICCFG*>(block);
    if (const ChannelState* state = VideoChannel(device, channel))
        CopyText(cfg->channelName, sizeof(cfg->channelName), Utf8ToDeviceText(state->name));
    cfg->brightness = 128;
    cfg->contrast = 128;
    cfg->saturation = 128;
    cfg->hue = 128;
    cfg->showChannelName = 1;
    // The date at the top left and the name at the top right, apart, as a
    // camera leaves the factory; the user may move either.
    cfg->nameX = 372;
    cfg->nameY = 16;
    cfg->showOsd = 1;
    cfg->osdX = 16;
    cfg->osdY = 16;
    // Transparent, not flashing: a camera has one of its attributes set.
    cfg->osdAttribute = 2;
}

void FillAlarmInput(const SimDevice& device, int32_t number, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_ALARMINCFG*>(block);
    if (number >= 32) {
        // Entries a test put into the IP table need not be the world's.
        if (size_t(number - 32) >= device.ipAlarmInputs.size())
            return;
        const IpAlarmInput& input = device.ipAlarmInputs[size_t(number - 32)];
        CopyText(cfg->name, sizeof(cfg->name), input.name);
        for (uint8_t index : input.linkedChannels) {
            if (index < sizeof(cfg->recordChannel))
                cfg->recordChannel[index] = 1;
        }
    } else {
        CopyText(cfg->name, sizeof(cfg->name), "AlarmIn " + std::to_string(number + 1));
    }
}

void FillNetDisks(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_NET_DISKCFG*>(block);
    for (size_t i = 0; i < device.netDisks.size() && i < 16; ++i) {
        CORLINK_SINGLE_NET_DISK_INFO& disk = cfg->disk[i];
        disk.type = 0;
        CopyText(disk.ipAddress, sizeof(disk.ipAddress) - 1, device.netDisks[i].address);
        CopyText(disk.path, sizeof(disk.path) - 1, device.netDisks[i].directory);
    }
}

void FillCompression(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_COMPRESSIONCFG*>(block);
    for (CORLINK_COMPRESSION_INFO* info : { &cfg->mainRecord, &cfg->eventRecord, &cfg->network }) {
        info->streamType = 1;
        info->resolution = device.resolution;
        info->videoBitrate = 26;  // 4096 kbit/s in the devices' rate table
        info->frameRate = 25;
        info->iFrameInterval = 50;
    }
    // The sub stream a recorder sends over the network: CIF at 512 kbit/s.
    cfg->network.resolution = 1;
    cfg->network.videoBitrate = 15;
}

// Image parameters as a camera leaves the factory, a little apart per channel
// so that a copy to the wrong channel shows.
void FillCameraParameters(const SimDevice&, int32_t channel, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_CAMERAPARAMCFG*>(block);
    const bool first = channel <= 1;
    cfg->brightnessLevel = uint8_t(40 + 10 * std::min(channel, 5));
    cfg->contrastLevel = 50;
    cfg->sharpnessLevel = first ? 50 : 5;
    cfg->saturationLevel = uint8_t(45 + 5 * std::min(channel, 5));
    cfg->hueLevel = 50;
    cfg->gainLevel = uint8_t(30 + 10 * std::min(channel, 5));
    cfg->whiteBalanceMode = 1;
    cfg->whiteBalanceRGain = 128;
    cfg->whiteBalanceBGain = uint8_t(120 + std::min(channel, 100));
    cfg->autoApertureLevel = 50;
    cfg->exposureTime = first ? 20000 : 33333;
    cfg->gammaCorrectionEnabled = 1;
    cfg->gammaCorrectionLevel = 50;
    cfg->wdrMode = first ? 0 : 1;
    cfg->wdrLevel1 = first ? 1 : 60;
    cfg->wdrLevel2 = 50;
    cfg->wdrContrastLevel = 50;
    cfg->dayNightFilterType = first ? 2 : 0;
    cfg->dayToNightFilterLevel = first ? 1 : 3;
    cfg->nightToDayFilterLevel = 1;
    cfg->dayNightFilterTime = first ? 10 : 3;
    cfg->backlightLevel = first ? 50 : 1;
    cfg->noiseReductionMode = 1;
    cfg->noiseReductionLevel = first ? 50 : 1;
    cfg->noiseReductionSpatialLevel = 50;
    cfg->noiseReductionTemporalLevel = 50;
    cfg->localOutput = first ? 1 : 20;
}

void FillIpAlarmInputs(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_IPALARMINCFG*>(block);
    for (size_t i = 0; i < device.ipAlarmInputs.size() && i < 128; ++i) {
        cfg->input[i].ipDeviceId = device.ipAlarmInputs[i].ipDeviceId;
        cfg->input[i].alarmIn = device.ipAlarmInputs[i].input;
    }
}

void FillIpParameters(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_IPPARACFG_V40*>(block);
    cfg->groupCount = 1;
    cfg->analogChannelCount = uint32_t(device.analog.size());
    cfg->digitalChannelCount = uint32_t(device.ip.size());
    cfg->firstDigitalChannel = device.firstIpChannel;
    for (size_t i = 0; i < device.analog.size() && i < 64; ++i)
        cfg->analogEnable[i] = device.analog[i].online ? 1 : 0;
    for (size_t j = 0; j < device.ip.size() && j < 64; ++j) {
        CORLINK_IPDEVINFO& camera = cfg->ipDevice[j];
        camera.inUse = 1;
        CopyText(camera.userName, sizeof(camera.userName) - 1, "admin");
        CopyText(camera.address, sizeof(camera.address) - 1, "127.0.1." + std::to_string(j + 1));
        camera.port = 8000;
        CORLINK_STREAM_MODE& mode = cfg->streamMode[j];
        mode.kind = 0;
        CORLINK_STREAM_MODE_DIRECT direct {};
        direct.enabled = device.ip[j].online ? 1 : 0;
        direct.ipDeviceId = uint8_t(j + 1);
        direct.channel = 1;
        memcpy(mode.data, &direct, sizeof(direct));
    }
    // A recorder's IP channel that records another device's channel names
    // that device, so that a client finds which channel records a camera.
    for (const HeldRecordings& copy : device.held) {
        const int64_t j = int64_t(copy.channel) - device.firstIpChannel;
        if (copy.channel == 0 || j < 0 || j >= int64_t(device.ip.size()) || j >= 64)
            continue;
        CORLINK_IPDEVINFO& camera = cfg->ipDevice[j];
        memset(camera.address, 0, sizeof(camera.address));
        CopyText(camera.address, sizeof(camera.address), copy.sourceAddress);
        camera.port = copy.sourcePort;
        auto* direct = reinterpret_cast<CORLINK_STREAM_MODE_DIRECT*>(cfg->streamMode[j].data);
        direct->channel = uint8_t(copy.sourceChannel);
    }
}

void FillIpcProtocols(const SimDevice&, int32_t, uint8_t* block)
{
    // The maker's own protocol is type 0, the one every camera of the world
    // speaks unless a test says otherwise.
    auto* list = reinterpret_cast<CORLINK_IPC_PROTO_LIST*>(block);
    const char* names[] = { "TVX", "STD-STREAM", "RTSP-PULL" };
    for (const char* name : names) {
        CORLINK_IPC_PROTO_ENTRY& entry = list->protocol[list->count];
        entry.type = list->count;
        CopyText(entry.name, sizeof(entry.name), name);
        ++list->count;
    }
}

void FillRtsp(const SimDevice& device, int32_t, uint8_t* block)
{
    reinterpret_cast<CORLINK_RTSPCFG*>(block)->rtspPort = device.rtspPort;
}

// Whether a port is someone else's: another device of the world listens on
// it or maps it through its router.
bool PortTakenElsewhere(const SimDevice& device, uint16_t port)
{
    const BlockLayout* nat = FindByGetCommand(CORLINK_GET_NAT_CFG);
    for (const DevicePtr& other : World::Instance().Devices()) {
        if (other.get() == &device)
            continue;
        if (other->port == port || other->rtspPort == port)
            return true;
        CORLINK_NAT_CFG cfg {};
        memcpy(&cfg, CurrentBlock(*nat, *other, -1).data(), sizeof cfg);
        for (const CORLINK_NAT_PORT& entry : cfg.port) {
            if (cfg.enabled && entry.enabled && entry.port == port)
                return true;
        }
    }
    return false;
}

// The router's answer to the device's mappings: a state where the
// configuration maps a port, valid while no one else has that port.
void FillNatState(const SimDevice& device, int32_t, uint8_t* block)
{
    CORLINK_NAT_CFG cfg {};
    memcpy(&cfg, CurrentBlock(*FindByGetCommand(CORLINK_GET_NAT_CFG), device, -1).data(), sizeof cfg);
    auto* state = reinterpret_cast<CORLINK_UPNP_NAT_STATE*>(block);
    for (size_t i = 0; i < std::size(cfg.port); ++i) {
        const CORLINK_NAT_PORT& entry = cfg.port[i];
        if (!cfg.enabled || !entry.enabled)
            continue;
        CORLINK_UPNP_PORT_STATE& row = state->state[i];
        row.enabled = 1;
        row.port = entry.port;
        row.externalPort = entry.port;
        row.status = PortTakenElsewhere(device, entry.port) ? 2 : 3;
        CopyText(row.externalIp, sizeof row.externalIp - 1, device.address);
    }
}

void FillPtzProtocols(const SimDevice&, int32_t channel, uint8_t* block)
{
    // The device list has every protocol; a channel's list names the channel.
    auto* cfg = reinterpret_cast<CORLINK_PTZCFG*>(block);
    const char* names[] = { "PELCO-D", "PELCO-P", "CORLINK-PTZ" };
    for (const char* name : names) {
        CORLINK_PTZ_PROTOCOL& entry = cfg->protocol[cfg->count];
        entry.type = cfg->count + 1;
        CopyText(entry.name, sizeof(entry.name), name);
        ++cfg->count;
    }
    if (channel > 0) {
        CORLINK_PTZ_PROTOCOL& own = cfg->protocol[cfg->count++];
        own.type = 100 + uint32_t(channel);
        CopyText(own.name, sizeof(own.name), "CH" + std::to_string(channel));
    }
}

void FillZeroChannel(const SimDevice& device, int32_t channel, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_ZEROCHANCFG*>(block);
    cfg->enabled = device.zeroEnabled[size_t(channel - 1)] ? 1 : 0;
    cfg->frameRate = 0;  // every frame
    cfg->bitrate = 23;  // 2048 kbit/s
}

// Every port at 9600 baud, 8 data bits, no parity, as a control panel port.
void FillSerialPorts(const SimDevice&, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_RS232CFG_V30*>(block);
    for (CORLINK_SINGLE_RS232& port : cfg->port) {
        port.baudRate = 9;
        port.dataBits = 3;
        port.workMode = 1;
    }
}

void FillZeroZoom(const SimDevice&, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_ZERO_ZOOMCFG*>(block);
    cfg->showComposite = 1;
}

void FillDisks(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_HDCFG*>(block);
    for (size_t i = 0; i < device.diskSpaces.size() && i < 33; ++i) {
        const SimDevice::DiskSpace& space = device.diskSpaces[i];
        if (space.removed)
            continue;
        CORLINK_SINGLE_HD& disk = cfg->disk[cfg->diskCount];
        disk.number = uint32_t(i);
        disk.capacity = space.capacity;
        disk.freeSpace = space.freeSpace;
        disk.status = space.status;
        disk.attribute = space.attribute;
        disk.group = space.group;
        ++cfg->diskCount;
    }
}

// One group entry per group the disks name, in ascending order; the first
// records every channel, as a recorder fresh from the factory does.
void FillDiskGroups(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_HDGROUP_CFG*>(block);
    std::set<uint32_t> groups;
    for (size_t i = 0; i < device.diskSpaces.size() && i < 33; ++i) {
        if (!device.diskSpaces[i].removed && device.diskSpaces[i].group >= 1 && device.diskSpaces[i].group <= 16)
            groups.insert(device.diskSpaces[i].group);
    }
    for (uint32_t number : groups)
        cfg->group[cfg->groupCount++].number = number;
    if (groups.empty())
        return;
    for (int32_t channel = 1; channel <= 64; ++channel) {
        if (device.HasVideoChannel(channel))
            cfg->group[0].channel[channel - 1] = 1;
    }
}

// The RAID lists and the adapter come from the device's RAID model.
template <class Record, void (RaidModel::*fill)(Record*) const>
void FillFromRaid(const SimDevice& device, int32_t, uint8_t* block)
{
    auto record = std::make_unique<Record>();
    (device.raid.*fill)(record.get());
    memcpy(block, record.get(), sizeof(Record));
}

void FillRaidSpace(const SimDevice& device, int32_t arrayId, uint8_t* block)
{
    CORLINK_ARRAY_SPACE_ALLOC_INFO info;
    device.raid.FillSpace(uint16_t(arrayId), &info);
    memcpy(block, &info, sizeof info);
}

uint32_t ApplyRaidAdapter(SimDevice& device, int32_t, const uint8_t* block)
{
    device.raid.autoRebuild = block[offsetof(CORLINK_RAID_ADAPTER_INFO, autoRebuild)];
    return 0;
}

// The card's MAC from the device's LAN search data, or one made from its
// address; the second card's is one above.
void FillMac(const SimDevice& device, int card, uint8_t* mac)
{
    unsigned bytes[6] = { 0x02, 0x5a, 0x56, 0, 0, 0 };
    if (sscanf(device.mac.c_str(), "%x:%x:%x:%x:%x:%x", &bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4],
               &bytes[5])
        != 6) {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (sscanf(device.address.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d) == 4) {
            bytes[3] = b;
            bytes[4] = c;
            bytes[5] = d;
        }
    }
    for (int i = 0; i < 6; ++i)
        mac[i] = uint8_t(bytes[i]);
    mac[5] = uint8_t(mac[5] + card);
}

std::string Gateway(const SimDevice& device)
{
    if (!device.lan.gateway.empty())
        return device.lan.gateway;
    const size_t dot = device.address.rfind('.');
    return dot == std::string::npos ? std::string() : device.address.substr(0, dot) + ".254";
}

// Card 1 as the device is reached: its address and port, its LAN data.
void FillNetwork(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_NETCFG_V30*>(block);
    CopyText(cfg->address.ipv4, sizeof cfg->address.ipv4, device.address);
    CopyText(cfg->mask.ipv4, sizeof cfg->mask.ipv4, device.lan.mask);
    CopyText(cfg->gateway.ipv4, sizeof cfg->gateway.ipv4, Gateway(device));
    CopyText(cfg->multicast.ipv4, sizeof cfg->multicast.ipv4, "0.0.0.0");
    CopyText(cfg->multicast.ipv6, sizeof cfg->multicast.ipv6, "::");
    cfg->nicType = 5;
    cfg->devicePort = device.port;
    cfg->httpPort = 80;
    cfg->mtu = 1500;
    FillMac(device, 0, cfg->mac);
}

void FillInterfaces(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_NETCFG_MULTI*>(block);
    cfg->interfaceCount = device.netInterfaces;
    cfg->devicePort = device.port;
    cfg->httpPort = 80;
    CopyText(cfg->multicast.ipv4, sizeof cfg->multicast.ipv4, "0.0.0.0");
    for (int card = 0; card < 2 && card < device.netInterfaces; ++card) {
        CORLINK_NET_INTERFACE& entry = cfg->interface[card];
        // The second card waits for an address of its own.
        CopyText(entry.address.ipv4, sizeof entry.address.ipv4, card == 0 ? device.address : "0.0.0.0");
        CopyText(entry.mask.ipv4, sizeof entry.mask.ipv4, device.lan.mask);
        CopyText(entry.gateway.ipv4, sizeof entry.gateway.ipv4, card == 0 ? Gateway(device) : "0.0.0.0");
        entry.nicType = 5;
        entry.mtu = 1500;
        FillMac(device, card, entry.mac);
    }
}

void FillBonding(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_NETWORK_BONDING*>(block);
    cfg->enabled = device.bonding ? 1 : 0;
    if (!device.bonding)
        return;
    cfg->used = 1;
    cfg->modeValid = 1;
    CopyText(cfg->address.ipv4, sizeof cfg->address.ipv4, device.address);
    CopyText(cfg->mask.ipv4, sizeof cfg->mask.ipv4, device.lan.mask);
    CopyText(cfg->gateway.ipv4, sizeof cfg->gateway.ipv4, Gateway(device));
    cfg->devicePort = device.port;
    cfg->mtu = 1500;
    FillMac(device, 0, cfg->mac);
}

// The user list (command 1006): 32 entries after the size word, from the
// device's users in their order.
void FillUsers(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* list = reinterpret_cast<CORLINK_USER_V30*>(block);
    for (size_t i = 0; i < device.users.size() && i < CORLINK_MAX_USERNUM_V30; ++i) {
        const auto& user = device.users[i];
        CORLINK_USER_INFO_V30& entry = list->user[i];
        memcpy(entry.userName, user.first.data(), std::min(user.first.size(), sizeof entry.userName - 1));
        CopyText(entry.password, sizeof entry.password, user.second);
        auto traits = device.userTraits.find(user.first);
        const SimDevice::UserTraits plain;
        const SimDevice::UserTraits& own = traits == device.userTraits.end() ? plain : traits->second;
        memcpy(entry.localRight, own.localRights.data(), sizeof entry.localRight);
        memcpy(entry.remoteRight, own.remoteRights.data(), sizeof entry.remoteRight);
        CopyText(entry.ipv4, sizeof entry.ipv4, own.ip.empty() ? std::string("0.0.0.0") : own.ip);
        memcpy(entry.mac, own.mac.data(), sizeof entry.mac);
        entry.level = own.level;
    }
}

// A written user list is the device's accounts from then on: logins check
// its names and passwords.
uint32_t ApplyUsers(SimDevice& device, int32_t, const uint8_t* block)
{
    CORLINK_USER_V30 list;
    memcpy(&list, block, sizeof list);
    std::vector<std::pair<std::string, std::string>> users;
    std::map<std::string, SimDevice::UserTraits> traits;
    for (const CORLINK_USER_INFO_V30& entry : list.user) {
        std::string name = FieldText(entry.userName, sizeof entry.userName);
        if (name.empty())
            continue;
        users.emplace_back(name, FieldText(entry.password, sizeof entry.password));
        SimDevice::UserTraits& own = traits[name];
        memcpy(own.localRights.data(), entry.localRight, sizeof entry.localRight);
        memcpy(own.remoteRights.data(), entry.remoteRight, sizeof entry.remoteRight);
        own.ip = FieldText(entry.ipv4, sizeof entry.ipv4);
        if (own.ip == "0.0.0.0")
            own.ip.clear();
        memcpy(own.mac.data(), entry.mac, sizeof entry.mac);
        own.level = entry.level;
    }
    // A device never drops its last account.
    if (users.empty())
        return 17;
    device.users = std::move(users);
    device.userTraits = std::move(traits);
    device.kept.users = true;
    return 0;
}

// The device parameters of 100 are the first bytes of those of 1100: a
// write of one shows in the other.
void MirrorDeviceCfg(SimDevice& device, uint32_t otherKey, const uint8_t* block)
{
    const BlockLayout* other = FindByKey(otherKey);
    const Profile* profile = World::Instance().FindProfile(device.profile);
    if (!other || !profile || !profile->commands.count(otherKey))
        return;
    std::vector<uint8_t> bytes = CurrentBlock(*other, device, 0);
    memcpy(bytes.data() + sizeof(uint32_t), block + sizeof(uint32_t), sizeof(CORLINK_DEVICECFG) - sizeof(uint32_t));
    const std::pair<uint32_t, int32_t> key { otherKey, 0 };
    device.store[key] = std::move(bytes);
    device.kept.blocks.insert(key);
}

uint32_t ApplyDeviceCfg(SimDevice& device, int32_t, const uint8_t* block)
{
    MirrorDeviceCfg(device, CORLINK_GET_DEVICECFG_V40, block);
    return 0;
}

// The last update flag set to 1 asks for the offered firmware.
uint32_t ApplyDeviceCfgV40(SimDevice& device, int32_t, const uint8_t* block)
{
    MirrorDeviceCfg(device, CORLINK_GET_DEVICECFG, block);
    if (block[offsetof(CORLINK_DEVICECFG_V40, updateFlags) + 3] == 1 && device.updateAvailable)
        device.TakeOnlineUpgrade();
    return 0;
}

// A kept block still tells the firmware the device runs now.
void OwnDeviceCfg(const SimDevice& device, uint8_t* block)
{
    reinterpret_cast<CORLINK_DEVICECFG*>(block)->softwareVersion = device.firmware;
}

// The update flags say only whether the device offers an update, whatever
// was written into them.
void OwnDeviceCfgV40(const SimDevice& device, uint8_t* block)
{
    OwnDeviceCfg(device, block);
    auto* cfg = reinterpret_cast<CORLINK_DEVICECFG_V40*>(block);
    memset(cfg->updateFlags, 0, sizeof cfg->updateFlags);
    cfg->updateFlags[0] = device.updateAvailable ? 1 : 0;
}

uint32_t ApplyTime(SimDevice& device, int32_t, const uint8_t* block)
{
    return SetClockFromBlock(device, block) ? 0 : 17;
}

// The name and date burnt into the running streams follow the record.
uint32_t ApplyPicture(SimDevice& device, int32_t channel, const uint8_t* block)
{
    BurntInOf(device, channel)->Set(OsdLineOf(std::vector<uint8_t>(block, block + sizeof(CORLINK_PICCFG))));
    return 0;
}

// Every colour value at the middle level.
void FillVideoEffect(const SimDevice&, int32_t, uint8_t* block)
{
    const uint32_t middle[4] = { 6, 6, 6, 6 };
    memcpy(block, middle, sizeof middle);
}

// Levels 1 to 10 only; the channel's live pictures follow the brightness.
uint32_t ApplyVideoEffect(SimDevice& device, int32_t channel, const uint8_t* block)
{
    uint32_t values[4];
    memcpy(values, block, sizeof values);
    for (uint32_t value : values) {
        if (value < 1 || value > 10)
            return 17;
    }
    BrightnessOf(device, channel)->store(values[0]);
    return 0;
}

constexpr SizeWord kNone = SizeWord::None;
constexpr SizeWord kFilled = SizeWord::Filled;
constexpr SizeWord kReadChecked = SizeWord::ReadChecked;
constexpr SizeWord kWriteChecked = SizeWord::WriteChecked;

const BlockLayout kBlocks[] = {
    // device, time and status
    { 100, 101, sizeof(CORLINK_DEVICECFG), Scope::Device, kFilled, false, FillDeviceCfg, ApplyDeviceCfg,
        OwnDeviceCfg },
    { 1100, 1101, sizeof(CORLINK_DEVICECFG_V40), Scope::Device, kFilled, false, FillDeviceCfgV40,
        ApplyDeviceCfgV40, OwnDeviceCfgV40 },
    { 118, 119, sizeof(CORLINK_TIME), Scope::Device, kNone, true, FillTime, ApplyTime },
    { 128, 129, sizeof(CORLINK_ZONEANDDST), Scope::Device, kFilled, false, nullptr },
    { 155649, 155650, sizeof(CORLINK_MENU_OUTPUT_MODE), Scope::Device, kFilled, false, nullptr },
    { 1028, 0, sizeof(CORLINK_VIDEOOUT_V30), Scope::Device, kFilled, false, nullptr },
    { 6009, 0, sizeof(NET_DEVICE_NET_USING_INFO), Scope::Device, kFilled, false, nullptr },
    // network and its services
    { 1000, 1001, sizeof(CORLINK_NETCFG_V30), Scope::Device, kFilled, false, FillNetwork },
    { 1161, 1162, sizeof(CORLINK_NETCFG_MULTI), Scope::Device, kFilled, false, FillInterfaces },
    { 1254, 1255, sizeof(CORLINK_NETWORK_BONDING), Scope::Device, kFilled, false, FillBonding },
    { 1010, 1011, sizeof(CORLINK_DDNSPARA_V30), Scope::Device, kNone, false, nullptr },
    { 224, 225, sizeof(CORLINK_NTPPARA), Scope::Device, kNone, false, nullptr },
    { 1012, 1013, sizeof(CORLINK_EMAILCFG_V30), Scope::Device, kWriteChecked, false, nullptr },
    { 134, 135, sizeof(CORLINK_FTPCFG), Scope::Device, kFilled, false, nullptr },
    { 6103, 6104, sizeof(CORLINK_FTPCFG), Scope::Device, kFilled, false, nullptr },
    { 6111, 6112, sizeof(CORLINK_NAT_CFG), Scope::Device, kFilled, false, nullptr },
    { 1114, 1115, sizeof(CORLINK_SNMPCFG_V30), Scope::Device, kFilled, false, nullptr },
    { 6114, 6115, sizeof(CORLINK_POE_CFG), Scope::Device, kNone, false, nullptr },
    { 307, 306, sizeof(CORLINK_WIFI_CFG), Scope::Device, kWriteChecked, false, nullptr },
    { 309, 308, sizeof(CORLINK_WIFI_WORKMODE), Scope::Device, kWriteChecked, false, nullptr },
    { 305, 0, sizeof(CORLINK_AP_INFO_LIST), Scope::Device, kFilled, true, FillAccessPoints },
    { 3218, 3219, sizeof(CORLINK_WPS_PARAM), Scope::Device, kFilled, false, nullptr },
    { 3221, 0, sizeof(CORLINK_PIN_PARAM), Scope::Device, kFilled, false, FillDevicePin },
    { kKeyRtsp, kKeyRtsp, sizeof(CORLINK_RTSPCFG), Scope::Device, kFilled, false, FillRtsp },
    { kKeyUpnpNatState, 0, sizeof(CORLINK_UPNP_NAT_STATE), Scope::Device, kNone, true, FillNatState },
    // users, exceptions, serial port
    { 1006, 1007, sizeof(CORLINK_USER_V30), Scope::Device, kFilled, false, FillUsers, ApplyUsers },
    { 1034, 1035, sizeof(CORLINK_EXCEPTION_V30), Scope::Device, kFilled, false, nullptr },
    { 1036, 1037, sizeof(CORLINK_RS232CFG_V30), Scope::Device, kFilled, false, FillSerialPorts },
    // storage and RAID
    { 1054, 1055, sizeof(CORLINK_HDCFG), Scope::Device, kFilled, false, FillDisks },
    { 1056, 1057, sizeof(CORLINK_HDGROUP_CFG), Scope::Device, kFilled, false, FillDiskGroups },
    { 230, 231, sizeof(CORLINK_NFSCFG), Scope::Device, kFilled, false, nullptr },
    { 1038, 1039, sizeof(CORLINK_NET_DISKCFG), Scope::Device, kFilled, false, FillNetDisks },
    { 6109, 6110, sizeof(CORLINK_DRAWFRAME_DISK_QUOTA_CFG), Scope::Device, kFilled, false, nullptr },
    { 6120, 6121, sizeof(CORLINK_ESATA_MINISAS_USAGE), Scope::Device, kFilled, false, nullptr },
    { 6001, 6002, sizeof(CORLINK_DISK_RAID_INFO), Scope::Device, kReadChecked, false, nullptr },
    { 1134, 1135, sizeof(CORLINK_RAID_ADAPTER_INFO), Scope::Device, kReadChecked, false,
        FillFromRaid<CORLINK_RAID_ADAPTER_INFO, &RaidModel::FillAdapter>, ApplyRaidAdapter },
    { kKeyArrayList, 0, sizeof(CORLINK_ARRAY_LIST), Scope::Device, kReadChecked, true,
        FillFromRaid<CORLINK_ARRAY_LIST, &RaidModel::FillArrays> },
    { kKeyVdList, 0, sizeof(CORLINK_VD_LIST), Scope::Device, kReadChecked, true,
        FillFromRaid<CORLINK_VD_LIST, &RaidModel::FillVirtualDisks> },
    { kKeyPdList, 0, sizeof(CORLINK_PHY_DISK_LIST), Scope::Device, kReadChecked, true,
        FillFromRaid<CORLINK_PHY_DISK_LIST, &RaidModel::FillDisks> },
    { kKeyArraySpace, 0, sizeof(CORLINK_ARRAY_SPACE_ALLOC_INFO), Scope::Array, kNone, true, FillRaidSpace },
    // IP channels, IP cameras, zero channel
    { 1062, 1063, sizeof(CORLINK_IPPARACFG_V40), Scope::Device, kFilled, false, FillIpParameters },
    { 1060, 1061, sizeof(CORLINK_IPPARACFG_V31), Scope::Device, kFilled, false, nullptr },
    { 0, 6012, sizeof(CORLINK_IPC_NETCFG), Scope::VideoChannel, kFilled, false, nullptr },
    { 0, 6008, sizeof(CORLINK_IPC_PASSWD), Scope::VideoChannel, kFilled, false, nullptr },
    { 6005, 6006, sizeof(CORLINK_SYNCHRONOUS_IPC), Scope::Device, kFilled, false, nullptr },
    { kKeyIpcProtoList, 0, sizeof(CORLINK_IPC_PROTO_LIST), Scope::Device, kFilled, false, FillIpcProtocols },
    { 6116, 6117, sizeof(CORLINK_CUSTOM_PROTOCAL), Scope::CustomProtocol, kFilled, false, nullptr },
    { 1102, 1103, sizeof(CORLINK_ZEROCHANCFG), Scope::ZeroChannel, kFilled, false, FillZeroChannel },
    { 1107, 1106, sizeof(CORLINK_ZERO_ZOOMCFG), Scope::ZeroChannel, kFilled, false, FillZeroZoom },
    { 1104, 1105, sizeof(CORLINK_PREVIEWCFG_V30), Scope::Device, kFilled, false, nullptr },
    // alarms and holidays
    { 1050, 0, sizeof(CORLINK_IPALARMINCFG), Scope::Device, kFilled, false, FillIpAlarmInputs },
    { 1052, 0, sizeof(CORLINK_IPALARMOUTCFG), Scope::Device, kFilled, false, nullptr },
    { 1024, 1025, sizeof(CORLINK_ALARMINCFG_V30), Scope::AlarmInput, kFilled, false, FillAlarmInput },
    { 1248, 1249, sizeof(CORLINK_HOLIDAY_HANDLE), Scope::AlarmInput, kFilled, false, nullptr },
    { 1026, 1027, sizeof(CORLINK_ALARMOUTCFG_V30), Scope::AlarmOutput, kFilled, false, nullptr },
    { 1250, 1251, sizeof(CORLINK_HOLIDAY_HANDLE), Scope::AlarmOutput, kFilled, false, nullptr },
    { 3209, 3210, sizeof(NET_IPC_AUX_ALARMCFG), Scope::VideoChannel, kFilled, false, nullptr },
    { 1240, 1241, sizeof(CORLINK_HOLIDAY_PARAM_CFG), Scope::Device, kFilled, false, nullptr },
    { kKeyPtzProtocol, 0, sizeof(CORLINK_PTZCFG), Scope::Device, kFilled, false, FillPtzProtocols },
    { kKeyPtzProtocolEx, 0, sizeof(CORLINK_PTZCFG), Scope::VideoChannel, kFilled, false, FillPtzProtocols },
    // ATM and scaling
    { kKeyAtmProtocol, 0, sizeof(CORLINK_ATM_PROTOCOL), Scope::Device, kFilled, false, nullptr },
    { kKeyAtmFrameFormat, kKeyAtmFrameFormat, sizeof(CORLINK_ATM_FRAMEFORMAT_V30), Scope::Device, kFilled, false,
        nullptr },
    { kKeyScale, kKeyScale, sizeof(CORLINK_SCALECFG), Scope::Device, kFilled, false, nullptr },
    // per camera
    { 1002, 1003, sizeof(CORLINK_PICCFG), Scope::VideoChannel, kFilled, false, FillPicture, ApplyPicture },
    { 1040, 1041, sizeof(CORLINK_COMPRESSIONCFG_V30), Scope::VideoChannel, kFilled, false, FillCompression },
    { 6118, 6119, sizeof(CORLINK_STREAM_CABAC), Scope::VideoChannel, kWriteChecked, false, nullptr },
    { 1058, 1059, sizeof(CORLINK_COMPRESSION_AUDIO), Scope::VideoChannel, kNone, false, nullptr },
    { 3201, 3202, sizeof(CORLINK_AUDIO_INPUT_PARAM), Scope::VideoChannel, kNone, false, nullptr },
    { 1030, 1031, sizeof(CORLINK_SHOWSTRING_V30), Scope::VideoChannel, kFilled, false, nullptr },
    { 1286, 1287, sizeof(CORLINK_VIDEO_INPUT_EFFECT), Scope::VideoChannel, kFilled, false, nullptr },
    { kKeyVideoEffect, kKeyVideoEffect, sizeof(uint32_t) * 4, Scope::VideoChannel, kNone, false, FillVideoEffect,
        ApplyVideoEffect },
    { 1067, 1068, sizeof(CORLINK_CAMERAPARAMCFG), Scope::VideoChannel, kReadChecked, false, FillCameraParameters },
    { 1004, 1005, sizeof(CORLINK_RECORD_V30), Scope::VideoChannel, kWriteChecked, false, nullptr },
    { 1252, 1253, sizeof(CORLINK_HOLIDAY_RECORD), Scope::VideoChannel, kWriteChecked, false, nullptr },
    { 1280, 1281, sizeof(CORLINK_JPEG_CAPTURE_CFG), Scope::VideoChannel, kWriteChecked, false, nullptr },
    { 1282, 1283, sizeof(CORLINK_SCHED_CAPTURECFG), Scope::VideoChannel, kWriteChecked, false, nullptr },
    { 1278, 1279, sizeof(CORLINK_DISK_QUOTA_CFG), Scope::VideoChannel, kFilled, false, nullptr },
    { 1042, 1043, sizeof(CORLINK_DECODERCFG_V30), Scope::VideoChannel, kFilled, false, nullptr },
    { 6124, 6125, sizeof(CORLINK_POE_CHANNEL_ADD_MODE), Scope::VideoChannel, kFilled, false, nullptr },
    { 6201, 0, sizeof(CORLINK_ACCESS_CAMERA_INFO), Scope::VideoChannel, kReadChecked, false, nullptr },
    { 1242, 1243, sizeof(CORLINK_HOLIDAY_HANDLE), Scope::VideoChannel, kWriteChecked, false, nullptr },
    { 1244, 1245, sizeof(CORLINK_HOLIDAY_HANDLE), Scope::VideoChannel, kWriteChecked, false, nullptr },
    { 1246, 1247, sizeof(CORLINK_HOLIDAY_HANDLE), Scope::VideoChannel, kWriteChecked, false, nullptr },
};

bool IsCallKey(uint32_t key)
{
    return key >= kKeyRtsp && key <= kKeyVideoEffect;
}

}  // namespace

const BlockLayout* FindByGetCommand(uint32_t command)
{
    if (command == 0 || IsCallKey(command))
        return nullptr;
    for (const BlockLayout& layout : kBlocks) {
        if (layout.getCommand == command)
            return &layout;
    }
    return nullptr;
}

const BlockLayout* FindBySetCommand(uint32_t command)
{
    if (command == 0 || IsCallKey(command))
        return nullptr;
    for (const BlockLayout& layout : kBlocks) {
        if (layout.setCommand == command)
            return &layout;
    }
    return nullptr;
}

const BlockLayout* FindByKey(uint32_t key)
{
    for (const BlockLayout& layout : kBlocks) {
        if (layout.Key() == key)
            return &layout;
    }
    return nullptr;
}

bool ProfileCommands(const std::string& profile, std::set<uint32_t>* commands)
{
    // A recorder serves everything; an encoder or camera has no IP channels,
    // no zero channel, no network disks and no arrays; an NVR has no zero
    // channel.
    std::set<uint32_t> all;
    for (const BlockLayout& layout : kBlocks)
        all.insert(layout.Key());
    const uint32_t zeroChannel[] = { 1102, 1107, 1104 };
    const uint32_t recorderOnly[] = { 1062, 1060, 1050, 1052, 1038, 6012, 6008, 6005, 6116, 6001, 1134,
        kKeyIpcProtoList, kKeyArrayList, kKeyVdList, kKeyPdList, kKeyArraySpace };
    if (profile == "dvr") {
        *commands = all;
    } else if (profile == "encoder") {
        for (uint32_t key : zeroChannel)
            all.erase(key);
        for (uint32_t key : recorderOnly)
            all.erase(key);
        *commands = all;
    } else if (profile == "nvr") {
        for (uint32_t key : zeroChannel)
            all.erase(key);
        *commands = all;
    } else {
        return false;
    }
    return true;
}

std::vector<uint8_t> DefaultBlock(const BlockLayout& layout, const SimDevice& device, int32_t channel)
{
    std::vector<uint8_t> block(layout.size, 0);
    if (layout.fill)
        layout.fill(device, channel, block.data());
    if (layout.sizeWord != SizeWord::None)
        memcpy(block.data(), &layout.size, sizeof(uint32_t));
    return block;
}

std::vector<uint8_t> CurrentBlock(const BlockLayout& layout, const SimDevice& device, int32_t channel)
{
    int32_t key = layout.scope == Scope::Device ? 0 : channel;
    auto stored = device.store.find({ layout.Key(), key });
    if (layout.live || stored == device.store.end())
        return DefaultBlock(layout, device, key);
    std::vector<uint8_t> block = stored->second;
    if (layout.own)
        layout.own(device, block.data());
    return block;
}

namespace {

// Local alarm inputs or outputs from the device parameters (at most 32),
// and whether entry k of the IP table (first byte non-zero) is present.
bool AlarmExists(const SimDevice& device, int32_t number, size_t countOffset, uint32_t tableCommand, int32_t ipEntries)
{
    if (number < 0)
        return false;
    if (number < 32) {
        const BlockLayout* cfg = FindByKey(CORLINK_GET_DEVICECFG);
        uint8_t local = CurrentBlock(*cfg, device, 0)[countOffset];
        return number < (local < 32 ? local : 32);
    }
    if (number >= 32 + ipEntries)
        return false;
    const BlockLayout* table = FindByKey(tableCommand);
    const Profile* profile = World::Instance().FindProfile(device.profile);
    if (!profile || !profile->commands.count(tableCommand))
        return false;
    return CurrentBlock(*table, device, 0)[4 + 20 * size_t(number - 32)] != 0;
}

uint32_t CheckBlock(const SimDevice& device, const BlockLayout* layout, uint32_t command, int32_t channel,
    uint32_t size, const void* block)
{
    const Profile* profile = World::Instance().FindProfile(device.profile);
    if (!layout || !profile || !profile->commands.count(layout->Key()))
        return 23;
    if (uint32_t rights = device.CommandError(command, channel))
        return rights;
    if (!block)
        return 17;
    if (size != layout->size)
        return 43;
    if (!ChannelExists(device, layout->scope, channel))
        return 4;
    return 0;
}

uint32_t SizeWordOf(const void* block)
{
    uint32_t word;
    memcpy(&word, block, sizeof(word));
    return word;
}

}  // namespace

bool ChannelExists(const SimDevice& device, Scope scope, int32_t channel)
{
    switch (scope) {
    case Scope::Device:
        return true;
    case Scope::VideoChannel:
        return device.HasVideoChannel(channel);
    case Scope::ZeroChannel:
        return device.IsZeroChannel(channel);
    case Scope::AlarmInput:
        return AlarmExists(device, channel, offsetof(CORLINK_DEVICECFG, alarmInCount), CORLINK_GET_IPALARMINCFG, 128);
    case Scope::AlarmOutput:
        return AlarmExists(device, channel, offsetof(CORLINK_DEVICECFG, alarmOutCount), CORLINK_GET_IPALARMOUTCFG, 64);
    case Scope::CustomProtocol:
        return channel >= 1 && channel <= 16;
    case Scope::Array:
        return channel >= 0 && channel <= 15;
    }
    return false;
}

uint32_t ReadBlock(const SimDevice& device, const BlockLayout* layout, uint32_t command, int32_t channel,
    void* block, uint32_t size)
{
    if (uint32_t error = CheckBlock(device, layout, command, channel, size, block))
        return error;
    if (layout->sizeWord == SizeWord::ReadChecked && SizeWordOf(block) != layout->size)
        return 17;
    memcpy(block, CurrentBlock(*layout, device, channel).data(), size);
    if (layout->sizeWord != SizeWord::None)
        memcpy(block, &layout->size, sizeof(uint32_t));
    return 0;
}

uint32_t WriteBlock(
    SimDevice& device, const BlockLayout* layout, uint32_t command, int32_t channel, const void* block, uint32_t size)
{
    if (uint32_t error = CheckBlock(device, layout, command, channel, size, block))
        return error;
    if (layout->sizeWord == SizeWord::WriteChecked && SizeWordOf(block) != layout->size)
        return 17;
    const auto* bytes = static_cast<const uint8_t*>(block);
    if (layout->apply) {
        if (uint32_t error = layout->apply(device, channel, bytes))
            return error;
    }
    if (layout->live)
        return 0;
    const std::pair<uint32_t, int32_t> key { layout->Key(), layout->scope == Scope::Device ? 0 : channel };
    std::vector<uint8_t>& stored = device.store[key];
    stored.assign(bytes, bytes + size);
    if (layout->sizeWord != SizeWord::None)
        memcpy(stored.data(), &layout->size, sizeof(uint32_t));
    // The device keeps it, as a real one does across a restart.
    device.kept.blocks.insert(key);
    World::Instance().KeepState();
    return 0;
}

bool SetClockFromBlock(SimDevice& device, const uint8_t* block)
{
    CORLINK_TIME t;
    memcpy(&t, block, sizeof(t));
    if (t.year < 1970 || t.year > 2037 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31
        || t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    struct tm local { };
    local.tm_year = int(t.year) - 1900;
    local.tm_mon = int(t.month) - 1;
    local.tm_mday = int(t.day);
    local.tm_hour = int(t.hour);
    local.tm_min = int(t.minute);
    local.tm_sec = int(t.second);
    local.tm_isdst = -1;
    time_t when = mktime(&local);
    if (when == time_t(-1))
        return false;
    device.clockOffset = when - Now();
    return true;
}

namespace {

const struct {
    uint32_t code;
    int width, height;
} kPictureSizes[] = { { 0, 352, 288 }, { 1, 176, 144 }, { 2, 720, 576 }, { 3, 1600, 1200 }, { 4, 800, 600 },
    { 5, 1280, 720 }, { 6, 640, 480 }, { 7, 1280, 960 }, { 8, 1600, 900 }, { 9, 1920, 1080 },
    { 10, 2560, 1920 }, { 11, 1600, 304 }, { 12, 2048, 1536 }, { 13, 2448, 2048 }, { 14, 2448, 1200 },
    { 15, 2448, 800 }, { 16, 1024, 768 }, { 17, 1280, 1024 }, { 18, 960, 576 }, { 19, 1920, 1080 } };

}  // namespace

bool PictureSizeOf(uint32_t code, int* width, int* height)
{
    for (const auto& size : kPictureSizes) {
        if (size.code == code) {
            *width = size.width;
            *height = size.height;
            return true;
        }
    }
    return false;
}

void FillPictureAbility(const SimDevice& device, uint8_t* block)
{
    auto* ability = reinterpret_cast<CORLINK_PIC_ABILITY*>(block);
    ability->size = sizeof(CORLINK_PIC_ABILITY);
    // A sub-stream entry first, so that readers must pick the JPEG entry by type.
    ability->entryCount = 2;
    CORLINK_PIC_ABILITY_ENTRY& sub = ability->entry[0];
    sub.type = 2;
    sub.sizeCount = 1;
    sub.size[0].sizeCode = 1;
    CORLINK_PIC_ABILITY_ENTRY& jpeg = ability->entry[1];
    jpeg.type = 1;
    for (uint32_t code : device.jpegSizes) {
        if (jpeg.sizeCount >= 256)
            break;
        CORLINK_PIC_SIZE_ITEM& item = jpeg.size[jpeg.sizeCount++];
        item.sizeCode = code;
        int width = 0, height = 0;
        if (PictureSizeOf(code, &width, &height)) {
            item.width = uint32_t(width);
            item.height = uint32_t(height);
            std::string name = std::to_string(width) + "*" + std::to_string(height);
            memcpy(item.name, name.data(), name.size());
        }
    }
}

void FillCompressionAbility(const SimDevice& device, uint8_t* block)
{
    auto* ability = reinterpret_cast<CORLINK_COMPRESSIONCFG_ABILITY*>(block);
    ability->size = sizeof(CORLINK_COMPRESSIONCFG_ABILITY);
    struct Resolution {
        uint32_t code;
        const char* name;
    };
    const Resolution main[] = { { device.resolution, "MAIN" }, { 27, "HD1080I" }, { 16, "VGA" } };
    const Resolution sub[] = { { 1, "CIF" }, { 2, "QCIF" } };
    const uint32_t bitrates[] = { 19, 20, 21, 22, 23 };
    auto add = [&](uint32_t type) -> CORLINK_PIC_ABILITY_ENTRY& {
        CORLINK_PIC_ABILITY_ENTRY& entry = ability->entry[ability->entryCount++];
        entry.type = type;
        return entry;
    };
    for (uint32_t type : { 1u, 3u }) {
        CORLINK_PIC_ABILITY_ENTRY& entry = add(type);
        for (const Resolution& resolution : main) {
            CORLINK_PIC_SIZE_ITEM& item = entry.size[entry.sizeCount++];
            item.sizeCode = resolution.code;
            CopyText(item.name, sizeof(item.name), resolution.name);
        }
    }
    CORLINK_PIC_ABILITY_ENTRY& subEntry = add(2);
    for (const Resolution& resolution : sub) {
        CORLINK_PIC_SIZE_ITEM& item = subEntry.size[subEntry.sizeCount++];
        item.sizeCode = resolution.code;
        CopyText(item.name, sizeof(item.name), resolution.name);
    }
    CORLINK_PIC_ABILITY_ENTRY& rates = add(6);
    for (uint32_t code : bitrates) {
        CORLINK_PIC_SIZE_ITEM& item = rates.size[rates.sizeCount++];
        item.sizeCode = code;
        CopyText(item.name, sizeof(item.name), std::to_string(code));
    }
}

void FillCompressionLimit(const SimDevice& device, uint8_t stream, uint8_t resolution, uint8_t* block)
{
    FillCompressionAbility(device, block);
    auto* ability = reinterpret_cast<CORLINK_COMPRESSIONCFG_ABILITY*>(block);
    struct Rate {
        int32_t code;
        const char* name;
    };
    // Full frame for the main stream below 1080 lines; the sub and event
    // streams stop at 15 frames.
    const Rate rates[] = { { 0, "Full Frame" }, { 13, "20" }, { 14, "15" }, { 10, "10" }, { 5, "1" } };
    const bool full = stream == 1 && resolution != 27 && resolution != 19;
    CORLINK_PIC_ABILITY_ENTRY& entry = ability->entry[ability->entryCount++];
    entry.type = 4;
    for (const Rate& rate : rates) {
        if ((rate.code == 0 && !full) || (rate.code == 13 && stream != 1))
            continue;
        CORLINK_PIC_SIZE_ITEM& item = entry.size[entry.sizeCount++];
        item.sizeCode = uint32_t(rate.code);
        CopyText(item.name, sizeof(item.name), rate.name);
    }
}

void FillAbilityLists(const CorlinkSim_AbilityLists& lists, uint8_t* block)
{
    auto* ability = reinterpret_cast<CORLINK_COMPRESSIONCFG_ABILITY*>(block);
    ability->size = sizeof(CORLINK_COMPRESSIONCFG_ABILITY);
    ability->entryCount = lists.listCount;
    const size_t room = sizeof ability->entry / sizeof ability->entry[0];
    for (size_t index = 0; index < lists.lists.size() && index < room; ++index) {
        const CorlinkSim_AbilityList& given = lists.lists[index];
        CORLINK_PIC_ABILITY_ENTRY& entry = ability->entry[index];
        entry.type = given.type;
        entry.sizeCount = given.nodeCount;
        const size_t nodes = sizeof entry.size / sizeof entry.size[0];
        for (size_t at = 0; at < given.nodes.size() && at < nodes; ++at) {
            entry.size[at].sizeCode = uint32_t(given.nodes[at].value);
            memcpy(entry.size[at].name, given.nodes[at].description.data(),
                   std::min(given.nodes[at].description.size(), sizeof entry.size[at].name));
        }
    }
}

}  // namespace CorlinkSim
