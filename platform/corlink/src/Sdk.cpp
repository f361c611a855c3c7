// The device SDK calls, served from the simulated world.
#include "corlink/Corlink.h"
#include "corlink/CorlinkSim.h"

#include "Abilities.h"
#include "ConfigCatalog.h"
#include "FlowTests.h"
#include "LiveFeeds.h"
#include "LongConfigs.h"
#include "SdkState.h"
#include "Alarms.h"
#include "Sessions.h"
#include "TestPicture.h"
#include "World.h"

#include <zorp/Zorp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <sys/stat.h>

using namespace CorlinkSim;

namespace {

thread_local uint32_t t_lastError = 0;
// What a failure had to say beyond its number (a world file's line), empty
// for most. A plain array, destroyed with nothing: SDK calls made while the
// thread or the process ends (a singleton's destructor) still find it.
constexpr size_t kErrorTextBytes = 1024;
thread_local char t_lastErrorText[kErrorTextBytes] = {};
std::atomic<int64_t> g_nowOffset { 0 };  // the simulation's present minus the system clock
std::mutex g_initMutex;
std::atomic<bool> g_initialised { false };
std::atomic<uint32_t> g_connectTimeMs { 5000 };
std::mutex g_logMutex;
int g_logLevel = 0;
std::string g_logDirectory;
std::mutex g_countMutex;
std::map<std::string, uint64_t> g_callCounts;
// The last counted calls in the order they came, for tests that read the
// order, each by its name's key in the counts: a device library keeps
// nothing of a call, and a client makes one for each of a million entries
// a log search reads.
std::deque<const std::string*> g_callOrder;
std::vector<std::string> g_libraryCalls;
std::vector<LoggedCall> g_callLog;
std::vector<LoggedAbility> g_abilityLog;
std::atomic<bool> g_failNextInit { false };

void Delay(uint32_t milliseconds)
{
    // The simulated device's answer time, spent on the caller's thread.
    if (milliseconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string CopyArgument(const char* text, uint16_t length)
{
    if (!text || length == 0)
        return std::string();
    return std::string(text, strnlen(text, length));
}

int Resolve(const char* serverAddress, uint16_t serverPort, const char* deviceName, uint16_t nameLength,
    const char* serial, uint16_t serialLength, char* address, uint32_t* port)
{
    if (!IsInitialised())
        return Fail(3);
    if (!serverAddress || !address)
        return Fail(17);
    std::string name = CopyArgument(deviceName, nameLength);
    std::string serialText = CopyArgument(serial, serialLength);
    if (name.empty() && serialText.empty())
        return Fail(17);
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    const ResolveServer* server = world.FindResolveServer(serverAddress, serverPort);
    if (!server)
        return Fail(7);
    for (const DevicePtr& device : world.Devices()) {
        for (const Registration& registration : device->registrations) {
            if (registration.server != server->address)
                continue;
            // A name asks by name only; otherwise the serial asks.
            bool match = !name.empty() ? !registration.name.empty() && registration.name == name
                                       : !registration.serial.empty() && registration.serial == serialText;
            if (match) {
                memset(address, 0, 65);
                memcpy(address, device->address.data(),
                    device->address.size() < 64 ? device->address.size() : 64);
                if (port)
                    *port = device->port;
                Succeed();
                return 1;
            }
        }
    }
    return Fail(29);
}

}  // namespace

namespace CorlinkSim {

SessionPtr Use(int32_t userId)
{
    if (!IsInitialised()) {
        Fail(3);
        return nullptr;
    }
    SessionPtr session = Sessions::Instance().Find(userId);
    if (!session) {
        Fail(47);
        return nullptr;
    }
    uint32_t latency;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        latency = session->device->latencyMs;
    }
    Delay(latency);
    if (session->broken) {
        Fail(7);
        return nullptr;
    }
    return session;
}

bool IsInitialised()
{
    return g_initialised.load();
}

time_t Now()
{
    return time(nullptr) + time_t(g_nowOffset.load());
}

void SetNow(time_t now)
{
    g_nowOffset = now == 0 ? 0 : int64_t(now - time(nullptr));
}

int Fail(uint32_t error)
{
    t_lastError = error;
    t_lastErrorText[0] = '\0';
    return 0;
}

int Fail(uint32_t error, const std::string& text)
{
    Fail(error);
    // Cut, if it must be, before a character, not inside one.
    size_t length = std::min(text.size(), kErrorTextBytes - 1);
    if (length < text.size())
        while (length > 0 && (uint8_t(text[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(t_lastErrorText, text.data(), length);
    t_lastErrorText[length] = '\0';
    return 0;
}

const char* LastErrorText(uint32_t error)
{
    return error == t_lastError && t_lastErrorText[0] != '\0' ? t_lastErrorText : nullptr;
}

void Succeed()
{
    t_lastError = 0;
    t_lastErrorText[0] = '\0';
}

void CountCall(const char* function)
{
    std::lock_guard<std::mutex> lock(g_countMutex);
    const auto counted = g_callCounts.try_emplace(function).first;
    ++counted->second;
    if (g_callOrder.size() == CORLINK_SIM_CALL_ORDER_KEPT)
        g_callOrder.pop_front();
    g_callOrder.push_back(&counted->first);
}

std::vector<std::string> CallOrder()
{
    std::lock_guard<std::mutex> lock(g_countMutex);
    std::vector<std::string> order;
    order.reserve(g_callOrder.size());
    for (const std::string* name : g_callOrder)
        order.push_back(*name);
    return order;
}

uint64_t CallCount(const std::string& function)
{
    std::lock_guard<std::mutex> lock(g_countMutex);
    auto found = g_callCounts.find(function);
    return found == g_callCounts.end() ? 0 : found->second;
}

void ResetCallCounts()
{
    std::lock_guard<std::mutex> lock(g_countMutex);
    g_callCounts.clear();
    g_callOrder.clear();
    g_libraryCalls.clear();
    g_callLog.clear();
    g_abilityLog.clear();
}

void LogCall(const char* function, uint32_t command, int32_t channel, uint32_t size)
{
    std::lock_guard<std::mutex> lock(g_countMutex);
    g_callLog.push_back({ function, command, channel, size });
}

std::vector<LoggedCall> CallLog()
{
    std::lock_guard<std::mutex> lock(g_countMutex);
    return g_callLog;
}

void ClearCallLog()
{
    std::lock_guard<std::mutex> lock(g_countMutex);
    g_callLog.clear();
    g_abilityLog.clear();
}

void LogAbility(uint32_t ability, const void* request, uint32_t requestSize, uint32_t size)
{
    std::string text;
    if (request)
        text.assign(static_cast<const char*>(request), requestSize);
    std::lock_guard<std::mutex> lock(g_countMutex);
    g_abilityLog.push_back({ ability, request != nullptr, std::move(text), size });
}

std::vector<LoggedAbility> AbilityLog()
{
    std::lock_guard<std::mutex> lock(g_countMutex);
    return g_abilityLog;
}

void NoteLibraryCall(const std::string& call)
{
    std::lock_guard<std::mutex> lock(g_countMutex);
    g_libraryCalls.push_back(call);
}

std::vector<std::string> LibraryCalls()
{
    std::lock_guard<std::mutex> lock(g_countMutex);
    return g_libraryCalls;
}

void FailNextInit()
{
    g_failNextInit = true;
}

uint32_t ConnectTime()
{
    return g_connectTimeMs.load();
}

std::string LogDirectory(int* level)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (level)
        *level = g_logLevel;
    return g_logDirectory;
}

void ResetSettings()
{
    g_connectTimeMs = 5000;
    g_failNextInit = false;
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_logLevel = 0;
    g_logDirectory.clear();
}

}  // namespace CorlinkSim

int CORLINK_Init(void)
{
    CountCall(__func__);
    NoteLibraryCall(__func__);
    std::lock_guard<std::mutex> initLock(g_initMutex);
    if (g_failNextInit.exchange(false))
        return Fail(41);
    if (g_initialised)
        return 1;
    World& world = World::Instance();
    bool loaded;
    {
        std::lock_guard<std::mutex> lock(world.Mutex());
        loaded = world.IsLoaded();
    }
    if (!loaded) {
        const std::string path = DefaultWorldPath();
        std::string text;
        struct stat info;
        if (stat(path.c_str(), &info) != 0) {
            ZORP_OutputDebug("corlink: no simulated world at %s, no device answers\n", path.c_str());
            text = "<world/>";
        } else if (!S_ISREG(info.st_mode)) {
            // A pipe or device would keep the start waiting for ever.
            const std::string error = path + ": not a regular file";
            ZORP_OutputDebug("corlink: %s\n", error.c_str());
            return Fail(17, error);
        } else {
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                const std::string error = path + ": cannot be read";
                ZORP_OutputDebug("corlink: %s\n", error.c_str());
                return Fail(17, error);
            }
            std::ostringstream content;
            content << in.rdbuf();
            text = content.str();
        }
        std::string error;
        std::lock_guard<std::mutex> lock(world.Mutex());
        if (!world.Load(text, path, &error)) {
            ZORP_OutputDebug("corlink: %s\n", error.c_str());
            return Fail(17, error);
        }
        // A damaged state is left as it is, for a look, and the world
        // starts as its file says.
        if (!world.UseState(DefaultStatePath(), &error))
            ZORP_OutputDebug("corlink: %s; the devices start as the world file says\n", error.c_str());
    }
    g_initialised = true;
    Succeed();
    return 1;
}

int CORLINK_Cleanup(void)
{
    CountCall(__func__);
    NoteLibraryCall(__func__);
    std::lock_guard<std::mutex> initLock(g_initMutex);
    if (!g_initialised)
        return Fail(3);
    g_initialised = false;
    FlowTests::Instance().StopAll();
    LongConfigs::Instance().CloseAll();
    Sessions::Instance().RemoveAll();
    Sessions::Instance().SetExceptionCallback(nullptr, nullptr);
    Alarms::Instance().SetCallback(nullptr, nullptr);
    Succeed();
    return 1;
}

int CORLINK_SetLogToFile(int level, const char* directory, int)
{
    CountCall(__func__);
    NoteLibraryCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    // The stand-in keeps the setting; its own log lines go to the debug output.
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_logLevel = level;
    g_logDirectory = directory ? directory : "";
    Succeed();
    return 1;
}

int CORLINK_SetConnectTime(uint32_t waitMilliseconds, uint32_t)
{
    CountCall(__func__);
    NoteLibraryCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    if (waitMilliseconds > 0)
        g_connectTimeMs = waitMilliseconds;
    Succeed();
    return 1;
}

int CORLINK_SetExceptionCallBack_V30(uint32_t, void*, CORLINK_EXCEPTION_CALLBACK callback, void* user)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    Sessions::Instance().SetExceptionCallback(callback, user);
    Succeed();
    return 1;
}

int32_t CORLINK_Login_V30(const char* address, uint16_t port, const char* userName, const char* password,
    CORLINK_DEVICEINFO_V30* info)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3) - 1;
    if (!address || !userName || !password)
        return Fail(17) - 1;
    World& world = World::Instance();
    DevicePtr device;
    uint32_t latency = 0;
    {
        std::lock_guard<std::mutex> lock(world.Mutex());
        device = world.FindByEndpoint(address, port);
        if (device)
            latency = device->latencyMs + device->loginLatencyMs;
    }
    if (!device)
        return Fail(7) - 1;
    if (latency >= g_connectTimeMs) {
        Delay(g_connectTimeMs);
        return Fail(7) - 1;
    }
    Delay(latency);
    CORLINK_DEVICEINFO_V30 answer {};
    {
        std::lock_guard<std::mutex> lock(world.Mutex());
        if (!device->IsOnline() || world.FindById(device->id) != device)  // removed meanwhile
            return Fail(7) - 1;
        if (uint32_t forced = device->failNextLogin) {
            device->failNextLogin = 0;
            return Fail(forced) - 1;
        }
        if (!device->ChecksUser(userName, password))
            return Fail(1) - 1;
        memcpy(answer.serialNumber, device->serial.data(), device->serial.size());
        answer.alarmInCount = device->alarmIns;
        answer.alarmOutCount = device->alarmOuts;
        answer.diskCount = device->disks;
        answer.legacyType = uint8_t(device->type);
        answer.analogChannelCount = uint8_t(device->analog.size());
        answer.firstChannel = device->firstChannel;
        answer.audioChannelCount = device->analog.empty() ? 0 : 1;
        answer.ipChannelCount = uint8_t(device->ip.size());
        answer.zeroChannelCount = uint8_t(device->zeroEnabled.size());
        answer.supportFlags = device->supportFlags;
        answer.deviceType = device->type;
        answer.firstDigitalChannel = device->firstIpChannel;
        answer.firstTalkChannel = 1;
    }
    int32_t userId = Sessions::Instance().Add(device);
    if (info)
        *info = answer;
    Succeed();
    return userId;
}

int CORLINK_Logout_V30(int32_t userId)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    if (!Sessions::Instance().Remove(userId))
        return Fail(47);
    Succeed();
    return 1;
}

uint32_t CORLINK_GetLastError(void)
{
    return t_lastError;
}

int CORLINK_GetDVRIPByResolveSvr(const char* serverAddress, uint16_t serverPort, const char* deviceName,
    uint16_t nameLength, const char* serial, uint16_t serialLength, char* address)
{
    CountCall(__func__);
    return Resolve(serverAddress, serverPort, deviceName, nameLength, serial, serialLength, address, nullptr);
}

int CORLINK_GetDVRIPByResolveSvr_EX(const char* serverAddress, uint16_t serverPort, const char* deviceName,
    uint16_t nameLength, const char* serial, uint16_t serialLength, char* address, uint32_t* port)
{
    CountCall(__func__);
    return Resolve(serverAddress, serverPort, deviceName, nameLength, serial, serialLength, address, port);
}

int CORLINK_GetDVRConfig(
    int32_t userId, uint32_t command, int32_t channel, void* block, uint32_t size, uint32_t* returned)
{
    CountCall(__func__);
    LogCall(__func__, command, channel, size);
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    const SimDevice& device = *session->device;
    if (uint32_t error = device.CallError(__func__))
        return Fail(error);
    if (uint32_t error = ReadBlock(device, FindByGetCommand(command), command, channel, block, size))
        return Fail(error);
    if (returned)
        *returned = size;
    Succeed();
    return 1;
}

int CORLINK_SetDVRConfig(int32_t userId, uint32_t command, int32_t channel, const void* block, uint32_t size)
{
    CountCall(__func__);
    LogCall(__func__, command, channel, size);
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    std::string restarting;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session->device;
        if (uint32_t error = device.CallError(__func__))
            return Fail(error);
        if (uint32_t error = WriteBlock(device, FindBySetCommand(command), command, channel, block, size))
            return Fail(error);
        if (device.restartAfterWrite) {
            device.restartAfterWrite = false;
            device.StartReboot();
            restarting = device.id;
        }
    }
    // Its logins break once the world's lock is free, as a reboot's do.
    if (!restarting.empty())
        CorlinkSim_SetOnline(restarting, false);
    Succeed();
    return 1;
}

int CORLINK_GetDVRWorkState_V30(int32_t userId, CORLINK_WORKSTATE_V30* state)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, sizeof(CORLINK_WORKSTATE_V30));
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    if (!state)
        return Fail(17);
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    const SimDevice& device = *session->device;
    if (uint32_t error = device.CallError(__func__))
        return Fail(error);
    if (uint32_t rights = device.RightsError(0))
        return Fail(rights);
    memset(state, 0, sizeof(*state));
    for (size_t i = 0; i < device.diskSpaces.size() && i < 33; ++i) {
        if (device.diskSpaces[i].removed)
            continue;
        state->disk[i].volume = device.diskSpaces[i].capacity;
        state->disk[i].freeSpace = device.diskSpaces[i].freeSpace;
    }
    // Entries follow channel numbers from the first channel, as the IP
    // channels do on a recorder whose IP channels follow its analog ones.
    for (int index = 0; index < 64; ++index) {
        int32_t number = device.firstChannel + index;
        CORLINK_CHANNELSTATE_V30& channel = state->channel[index];
        channel.channelNumber = uint32_t(number);
        if (!device.HasVideoChannel(number)) {
            channel.signalLost = 1;
            continue;
        }
        int32_t ip = number - device.firstIpChannel;
        bool online = ip >= 0 && ip < int32_t(device.ip.size())
            ? device.ip[size_t(ip)].online
            : device.analog[size_t(number - device.firstChannel)].online;
        channel.signalLost = online ? 0 : 1;
        channel.recording = online && device.disks > 0 ? 1 : 0;
        channel.bitrate = online ? 4096 * 1024 : 0;
        auto set = device.workStates.find(number);
        if (set != device.workStates.end()) {
            channel.recording = set->second.recording;
            channel.signalLost = set->second.signalLost;
            channel.hardwareFault = set->second.hardwareFault;
            channel.bitrate = set->second.bitrate;
            channel.linkCount = set->second.linkCount;
            channel.ipLinkCount = set->second.ipLinkCount;
        }
    }
    Succeed();
    return 1;
}

namespace {

// The binary ability lists: 1024 and 1026 take the 4-byte channel number,
// 1025 the compression limit request.
int AnswerAbilityLists(const SimDevice& device, uint32_t ability, const void* input, uint32_t inputSize,
                       void* output, uint32_t outputSize)
{
    if (ability == CORLINK_ABILITY_PICTURE && !device.pictureAbility)
        return Fail(23);
    const bool limit = ability == CORLINK_ABILITY_COMPRESSION_LIMIT;
    CORLINK_COMPRESSION_LIMIT request {};
    int32_t channel = -1;
    if (limit) {
        if (!input || inputSize != sizeof(request))
            return Fail(17);
        memcpy(&request, input, sizeof(request));
        if (request.size != sizeof(request) || request.stream < 1 || request.stream > 3)
            return Fail(17);
        channel = int32_t(request.channel);
    } else {
        if (!input || inputSize != sizeof(uint32_t))
            return Fail(17);
        memcpy(&channel, input, sizeof(channel));
    }
    if (!device.HasVideoChannel(channel))
        return Fail(4);
    if (outputSize < sizeof(CORLINK_COMPRESSIONCFG_ABILITY))
        return Fail(43);
    auto* block = static_cast<uint8_t*>(output);
    memset(block, 0, sizeof(CORLINK_COMPRESSIONCFG_ABILITY));
    auto given = device.abilityLists.find(ability);
    if (given != device.abilityLists.end()) {
        FillAbilityLists(given->second, block);
    } else if (ability == CORLINK_ABILITY_PICTURE) {
        FillPictureAbility(device, block);
    } else if (limit) {
        const CORLINK_COMPRESSIONCFG& compression = request.compression;
        const CORLINK_COMPRESSION_INFO& stream = request.stream == 2 ? compression.network
            : request.stream == 3                                   ? compression.eventRecord
                                                                    : compression.mainRecord;
        FillCompressionLimit(device, request.stream, stream.resolution, block);
    } else {
        FillCompressionAbility(device, block);
    }
    Succeed();
    return 1;
}

}  // namespace

int CORLINK_GetDeviceAbility(int32_t userId, uint32_t ability, const void* input, uint32_t inputSize,
    void* output, uint32_t outputSize)
{
    CountCall(__func__);
    LogCall(__func__, ability, -1, outputSize);
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    LogAbility(ability, input, inputSize, outputSize);
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    const SimDevice& device = *session->device;
    if (uint32_t error = device.CallError(__func__))
        return Fail(error);
    if (!output)
        return Fail(17);
    auto refused = device.abilityErrors.find(ability);
    if (refused != device.abilityErrors.end())
        return Fail(refused->second);
    if (ability >= CORLINK_ABILITY_COMPRESSION && ability <= CORLINK_ABILITY_PICTURE)
        return AnswerAbilityLists(device, ability, input, inputSize, output, outputSize);
    int32_t channel = -1;
    if (uint32_t error = CheckAbilityRequest(ability, input, inputSize, &channel))
        return Fail(error);
    const std::string* document
        = FindAbilityDocument(device, World::Instance().FindProfile(device.profile), ability, channel);
    if (!document)
        return Fail(23);
    auto need = device.abilityBufferNeeds.find(ability);
    if (need != device.abilityBufferNeeds.end() && outputSize < need->second)
        return Fail(43);
    // An answer that fills the buffer exactly carries no terminator.
    if (document->size() > outputSize)
        return Fail(43);
    memcpy(output, document->data(), document->size());
    if (document->size() < outputSize)
        static_cast<char*>(output)[document->size()] = '\0';
    Succeed();
    return 1;
}

int CORLINK_CaptureJPEGPicture(int32_t userId, int32_t channel, CORLINK_JPEGPARA* para, const char* path)
{
    CountCall(__func__);
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    if (!para || !path || !*path)
        return Fail(17);
    std::string deviceText, channelText;
    int width = 0, height = 0;
    SimStream::Encoder::Source picture;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session->device;
        if (device.jpegRefused)
            return Fail(23);
        if (!device.HasVideoChannel(channel))
            return Fail(4);
        bool supported = false;
        for (uint32_t code : device.jpegSizes)
            supported = supported || code == para->sizeCode;
        if (!supported || !PictureSizeOf(para->sizeCode, &width, &height)) {
            para->sizeCode = 0xFFFF;
            return Fail(23);
        }
        deviceText = device.name + " " + device.serial;
        channelText = "Channel " + std::to_string(channel);
        picture = PictureSource(device, channel);
    }
    // The picture the channel's stream shows now, not a chart of its own.
    if (!WriteStreamPicture(path, width, height, para->quality, picture, deviceText, channelText))
        return Fail(34);
    Succeed();
    return 1;
}
