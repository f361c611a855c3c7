#include "ConfigCatalog.h"

#include <corlink/Corlink.h>

#include <cstring>
#include <ctime>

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
    CopyText(cfg->deviceName, sizeof(cfg->deviceName), device.name);
    CopyText(cfg->serialNumber, sizeof(cfg->serialNumber), device.serial);
    cfg->softwareVersion = device.firmware;
    cfg->softwareBuildDate = device.firmwareBuild;
    cfg->alarmInCount = device.alarmIns;
    cfg->alarmOutCount = device.alarmOuts;
    cfg->diskCount = device.disks;
    cfg->legacyType = uint8_t(device.type);
    cfg->channelCount = uint8_t(device.analog.size());
    cfg->firstChannel = device.firstChannel;
    cfg->networkInterfaceCount = 1;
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
        CopyText(cfg->channelName, sizeof(cfg->channelName), state->name);
    cfg->brightness = 128;
    cfg->contrast = 128;
    cfg->saturation = 128;
    cfg->hue = 128;
    cfg->showChannelName = 1;
    cfg->showOsd = 1;
}

void FillAlarmInput(const SimDevice& device, int32_t number, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_ALARMINCFG*>(block);
    if (number >= 32) {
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
        CopyText(
            cfg->disk[i].serverAddress, sizeof(cfg->disk[i].serverAddress) - 1, device.netDisks[i].address);
        cfg->disk[i].port = device.netDisks[i].port;
        CopyText(cfg->disk[i].directory, sizeof(cfg->disk[i].directory) - 1, device.netDisks[i].directory);
    }
}

void FillCompression(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_COMPRESSIONCFG*>(block);
    for (CORLINK_COMPRESSION_INFO* info : { &cfg->mainRecord, &cfg->eventRecord, &cfg->network }) {
        info->streamType = 1;
        info->resolution = device.resolution;
        info->videoBitrate = 4096;
        info->frameRate = 25;
        info->iFrameInterval = 50;
    }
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

void FillUpgrade(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_ONLINE_UPGRADECFG*>(block);
    std::string version
        = "V" + std::to_string(device.firmware >> 16) + "." + std::to_string(device.firmware & 0xFFFF);
    CopyText(cfg->currentVersion, sizeof(cfg->currentVersion) - 1, version);
    if (device.updateAvailable) {
        CopyText(cfg->availableVersion, sizeof(cfg->availableVersion) - 1,
            "V" + std::to_string(device.firmware >> 16) + "."
                + std::to_string((device.firmware & 0xFFFF) + 1));
        cfg->updateFlags[0] = 1;
    }
}

void FillZeroChannel(const SimDevice& device, int32_t channel, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_ZEROCHANCFG*>(block);
    cfg->enabled = device.zeroEnabled[size_t(channel - 1)] ? 1 : 0;
    cfg->frameRate = 25;
    cfg->bitrate = 2048;
}

void FillZeroZoom(const SimDevice&, int32_t, uint8_t* block)
{
    auto* cfg = reinterpret_cast<CORLINK_ZERO_ZOOMCFG*>(block);
    cfg->showComposite = 1;
}

const BlockSpec kBlocks[] = {
    { CORLINK_GET_DEVICECFG, 0, sizeof(CORLINK_DEVICECFG), Scope::Device, true, false, FillDeviceCfg },
    { CORLINK_GET_TIMECFG, CORLINK_SET_TIMECFG, sizeof(CORLINK_TIME), Scope::Device, false, true, FillTime },
    { CORLINK_GET_PICCFG, 0, sizeof(CORLINK_PICCFG), Scope::VideoChannel, true, false, FillPicture },
    { CORLINK_GET_ALARMINCFG, 0, sizeof(CORLINK_ALARMINCFG), Scope::AlarmInput, true, false, FillAlarmInput },
    { CORLINK_GET_NET_DISKCFG, 0, sizeof(CORLINK_NET_DISKCFG), Scope::Device, true, false, FillNetDisks },
    { CORLINK_GET_COMPRESSCFG, 0, sizeof(CORLINK_COMPRESSIONCFG), Scope::VideoChannel, true, false,
        FillCompression },
    { CORLINK_GET_IPALARMINCFG, 0, sizeof(CORLINK_IPALARMINCFG), Scope::Device, true, false,
        FillIpAlarmInputs },
    { CORLINK_GET_IPPARACFG_V40, 0, sizeof(CORLINK_IPPARACFG_V40), Scope::Device, true, false,
        FillIpParameters },
    { CORLINK_GET_ONLINE_UPGRADE, CORLINK_SET_ONLINE_UPGRADE, sizeof(CORLINK_ONLINE_UPGRADECFG),
        Scope::Device, true, false, FillUpgrade },
    { CORLINK_GET_ZEROCHANCFG, 0, sizeof(CORLINK_ZEROCHANCFG), Scope::ZeroChannel, true, false,
        FillZeroChannel },
    { CORLINK_GET_ZERO_ZOOM, CORLINK_SET_ZERO_ZOOM, sizeof(CORLINK_ZERO_ZOOMCFG), Scope::ZeroChannel, true,
        false, FillZeroZoom },
};

}  // namespace

const BlockSpec* FindByGetCommand(uint32_t command)
{
    for (const BlockSpec& layout : kBlocks) {
        if (layout.getCommand == command)
            return &layout;
    }
    return nullptr;
}

const BlockSpec* FindBySetCommand(uint32_t command)
{
    for (const BlockSpec& layout : kBlocks) {
        if (layout.setCommand != 0 && layout.setCommand == command)
            return &layout;
    }
    return nullptr;
}

bool ProfileCommands(const std::string& profile, std::set<uint32_t>* commands)
{
    // A recorder serves everything; an encoder or camera has no IP channels
    // and no zero channel; an NVR has no zero channel.
    std::set<uint32_t> all;
    for (const BlockSpec& layout : kBlocks)
        all.insert(layout.getCommand);
    if (profile == "dvr") {
        *commands = all;
    } else if (profile == "encoder") {
        all.erase(CORLINK_GET_IPPARACFG_V40);
        all.erase(CORLINK_GET_IPALARMINCFG);
        all.erase(CORLINK_GET_ZEROCHANCFG);
        all.erase(CORLINK_GET_ZERO_ZOOM);
        all.erase(CORLINK_GET_NET_DISKCFG);
        *commands = all;
    } else if (profile == "nvr") {
        all.erase(CORLINK_GET_ZEROCHANCFG);
        all.erase(CORLINK_GET_ZERO_ZOOM);
        *commands = all;
    } else {
        return false;
    }
    return true;
}

std::vector<uint8_t> DefaultBlock(const BlockSpec& layout, const SimDevice& device, int32_t channel)
{
    std::vector<uint8_t> block(layout.size, 0);
    layout.fill(device, channel, block.data());
    if (layout.sizeWord)
        memcpy(block.data(), &layout.size, sizeof(uint32_t));
    return block;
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
    device.clockOffset = when - time(nullptr);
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

}  // namespace CorlinkSim
