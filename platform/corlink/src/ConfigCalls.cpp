// The device SDK's configuration calls besides Get/SetDVRConfig: fixed
// records read and written by calls of their own, remote controls, reboot
// and restore. Every one is logged (never its bytes) and can be failed by a
// test through the function's name.
#include "corlink/Corlink.h"
#include "corlink/CorlinkSim.h"

#include "ConfigCatalog.h"
#include "Disks.h"
#include "LiveFeeds.h"
#include "SdkState.h"
#include "Sessions.h"
#include "Wifi.h"
#include "World.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sodium.h>

#include <array>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using namespace CorlinkSim;

namespace {

// The device of a configuration call with the world's lock held, or null
// with the failure set.
template <typename Work> int Serve(const char* function, int32_t userId, Work serve)
{
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    // The lock is held while serve runs, so the work may touch the device and the world freely but
    // must not take this mutex again: it is not recursive.
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    SimDevice& device = *session->device;
    // A failure set for the function comes before the work, so nothing has been read or changed
    // when it is returned.
    if (uint32_t error = device.CallError(function))
        return Fail(error);
    if (uint32_t error = serve(device))
        return Fail(error);
    Succeed();
    return 1;
}

// A served call after which the device reboots: off line, its logins
// broken, for its reboot time.
template <typename Work> int ServeThenReboot(const char* function, int32_t userId, Work serve)
{
    // Filled only when a reboot is due. It is a copy, because it is used after Serve has released
    // the device and the lock.
    std::string id;
    const int served = Serve(function, userId, [&](SimDevice& device) -> uint32_t {
        bool reboot = false;
        if (uint32_t error = serve(device, &reboot))
            return error;
        // A record the call wrote may ask for the restart too.
        reboot = reboot || device.restartAfterWrite;
        // Cleared once it has been taken into account, so one write asks for one restart and a
        // later call does not reboot again.
        device.restartAfterWrite = false;
        if (reboot) {
            id = device.id;
            device.StartReboot();
        }
        return 0;
    });
    // Done after Serve returns and the world's lock is free; inside the work it would run with
    // that lock held.
    if (served && !id.empty())
        CorlinkSim_SetOnline(id, false);
    return served;
}

// Setting the flag before the rights are known does no harm: ServeThenReboot looks at it only when
// the work returned 0.
int RebootCall(const char* function, int32_t userId)
{
    return ServeThenReboot(function, userId, [](SimDevice& device, bool* reboot) {
        *reboot = true;
        return device.RightsError(0);
    });
}

// Counted and logged before the login is looked up, so calls that fail on a bad login show up as
// well. The key picks the layout from the catalogue, and ReadBlock gets both.
int ReadCall(const char* function, int32_t userId, uint32_t key, int32_t channel, void* block, uint32_t size)
{
    CountCall(function);
    LogCall(function, 0, channel, size);
    return Serve(function, userId,
        [&](SimDevice& device) { return ReadBlock(device, FindByKey(key), key, channel, block, size); });
}

// The writing twin of ReadCall, with the same order of counting, logging and serving; the error of
// WriteBlock becomes the call's error.
int WriteCall(
    const char* function, int32_t userId, uint32_t key, int32_t channel, const void* block, uint32_t size)
{
    CountCall(function);
    LogCall(function, 0, channel, size);
    return Serve(function, userId,
        [&](SimDevice& device) { return WriteBlock(device, FindByKey(key), key, channel, block, size); });
}

// One remote control command and the record it takes. A command without a row here is answered
// with 23. A new row needs its own step as well, since RemoteControlStep answers 0 for commands it
// does not know and would report success with nothing done.
struct Control {
    uint32_t command;
    uint32_t length;  // 0: takes no record
    bool sizeWord;  // the record's first word must be its length
};

const Control kControls[] = {
    { CORLINK_REMOTE_DEL_INVALID_DISK, sizeof(CORLINK_INVALID_DISK_PARAM), false },
    { CORLINK_REMOTE_WPS_CONNECT, sizeof(CORLINK_WPS_CONNECT_PARAM), false },
    { CORLINK_REMOTE_UPDATE_PIN, 0, false },
    { CORLINK_REMOTE_ARM, sizeof(CORLINK_REMOTECONTROL_ALARM_PARAM), true },
    { CORLINK_REMOTE_DISARM, sizeof(CORLINK_REMOTECONTROL_ALARM_PARAM), true },
    { CORLINK_REMOTE_STUDY, sizeof(CORLINK_REMOTECONTROL_STUDY_PARAM), true },
    { CORLINK_REMOTE_WIRELESS_STUDY, sizeof(CORLINK_WIRELESS_ALARM_STUDY_PARAM), true },
    { CORLINK_REMOTE_VIDEO_EFFECT, sizeof(CORLINK_VIDEOPARA_V40), false },
};

// What an arm, disarm or learning command does to the device's remote
// controls; 17 for a value out of range.
uint32_t RemoteControlStep(CorlinkSim_RemoteControlState& state, uint32_t command, const uint8_t* record)
{
    // The caller has already matched the record's length with the table and, for the commands
    // handled here, its size word. Each case checks its value before it changes the state, so a
    // refused command leaves the state as it was.
    switch (command) {
    case CORLINK_REMOTE_ARM: {
        // The delay is the 16-bit value at byte 8, copied out because the record may not be
        // aligned. 300 is accepted, 301 is refused.
        uint16_t delay = 0;
        memcpy(&delay, record + 8, sizeof delay);
        if (delay > 300)
            return 17;
        state.armed = true;
        state.armDelay = delay;
        return 0;
    }
    case CORLINK_REMOTE_DISARM:
        // The delay of the last arming stays in armDelay.
        state.armed = false;
        return 0;
    case CORLINK_REMOTE_STUDY:
        ++state.remotesLearnt;
        return 0;
    case CORLINK_REMOTE_WIRELESS_STUDY: {
        const uint8_t detector = record[8];
        if (detector < 1 || detector > 8)
            return 17;
        // The list stays sorted and without duplicates, which the binary search relies on. With 2
        // and 5 learnt, 3 goes between them; learning 5 again changes nothing and still succeeds.
        if (!std::binary_search(state.detectors.begin(), state.detectors.end(), detector))
            state.detectors.insert(std::upper_bound(state.detectors.begin(), state.detectors.end(), detector),
                                   detector);
        return 0;
    }
    default:
        return 0;
    }
}

using Effect = std::array<uint32_t, 4>;
// In the order brightness, contrast, saturation, hue, as in every Effect here. It is what a play
// handle reports until values are set for it.
const Effect kDefaultEffect { 6, 6, 6, 6 };

bool IsPictureValue(uint32_t value)
{
    return value >= 1 && value <= 10;
}

// The largest level whose device value is not above the value.
uint32_t LevelOfDeviceValue(uint32_t value)
{
    // Entry n is the lowest device value of level n + 1. So 0 to 24 give level 1, 100 to 127 give
    // 5, 128 gives 6 and 255 gives 10. The bound on level keeps the index inside the table.
    static const uint32_t kLevels[10] = { 0, 25, 50, 75, 100, 128, 160, 192, 224, 255 };
    uint32_t level = 1;
    while (level < 10 && kLevels[level] <= value)
        ++level;
    return level;
}

// The colour levels are a record of the device's store like any other, so
// the device keeps them across a restart.
Effect ChannelEffect(const SimDevice& device, int32_t channel)
{
    // The catalogue must hold kKeyVideoEffect with a block of at least 16 bytes, for neither is
    // checked here.
    Effect effect;
    const std::vector<uint8_t> block = CurrentBlock(*FindByKey(kKeyVideoEffect), device, channel);
    memcpy(effect.data(), block.data(), sizeof effect);
    return effect;
}

uint32_t StoreEffect(SimDevice& device, int32_t channel, const Effect& effect)
{
    return WriteBlock(device, FindByKey(kKeyVideoEffect), kKeyVideoEffect, channel, effect.data(), sizeof effect);
}

// The channel's picture-effect record reports a value set by remote
// control, where the device has that record.
void ReportInPictureEffect(SimDevice& device, int32_t channel, uint32_t which, uint32_t value)
{
    // A device whose profile does not list the record is passed over without an error, so the
    // remote control still succeeds there.
    const BlockLayout* layout = FindByGetCommand(CORLINK_GET_VIDEO_INPUT_EFFECT);
    const Profile* profile = World::Instance().FindProfile(device.profile);
    if (!layout || !profile || !profile->commands.count(layout->Key()))
        return;
    std::vector<uint8_t> record = CurrentBlock(*layout, device, channel);
    // Treats the values as neighbouring 32-bit fields from brightness on, so which 2 lands 8 bytes
    // past it. The caller has limited which to 0 to 5; a change to the record's field order would
    // break this.
    memcpy(record.data() + offsetof(CORLINK_VIDEO_INPUT_EFFECT, brightness) + sizeof(uint32_t) * which, &value,
           sizeof value);
    // This goes straight into the store instead of through WriteBlock, so the block is marked as
    // kept and the state saved here by hand.
    const std::pair<uint32_t, int32_t> key { layout->Key(), channel };
    device.store[key] = std::move(record);
    device.kept.blocks.insert(key);
    World::Instance().KeepState();
}

// The player side keeps its values per play handle, whatever device plays.
std::mutex g_clientMutex;
// Guarded by g_clientMutex, not by the world's lock. The first get or set for a handle makes its
// entry, and entries stay until ResetClientEffects.
std::map<int32_t, Effect> g_clientEffects;

}  // namespace

namespace CorlinkSim {

void ResetClientEffects()
{
    std::lock_guard<std::mutex> lock(g_clientMutex);
    g_clientEffects.clear();
}

}  // namespace CorlinkSim

// The checks run in a fixed order that decides which error a caller sees: unknown command, missing
// rights, then the record. A caller without rights therefore learns nothing about whether its
// record was good.
int CORLINK_RemoteControl(int32_t userId, uint32_t command, void* record, uint32_t length)
{
    CountCall(__func__);
    LogCall(__func__, command, -1, length);
    return Serve(__func__, userId, [&](SimDevice& device) -> uint32_t {
        const Control* control = nullptr;
        for (const Control& known : kControls) {
            if (known.command == command)
                control = &known;
        }
        if (!control)
            return 23;
        if (uint32_t rights = device.RightsError(command))
            return rights;
        // A command that takes no record refuses any length but 0; the pointer itself is not
        // looked at here.
        if (control->length == 0 && length != 0)
            return 17;
        if (IsWifiControl(command))
            return WifiControlStep(device, command, static_cast<const uint8_t*>(record));
        if (control->length == 0)
            return 0;
        if (!record)
            return 17;
        if (length != control->length)
            return 43;
        // A length that differs from the table gives 43, while a record of the right length whose
        // own size word disagrees gives 17.
        uint32_t word;
        memcpy(&word, record, sizeof(word));
        if (control->sizeWord && word != control->length)
            return 17;
        if (command == CORLINK_REMOTE_VIDEO_EFFECT) {
            CORLINK_VIDEOPARA_V40 para;
            memcpy(&para, record, sizeof(para));
            if (!device.HasVideoChannel(int32_t(para.channel)))
                return 4;
            // Device values 0-255; the colour ones are kept as the level
            // the video-effect calls read, sharpness and noise are taken.
            if (para.which > 5 || para.value > 255)
                return 17;
            // Values 0 to 3 are the colour ones and are stored as levels; 4 and 5 skip this. For
            // which 0 and value 128, the store gets brightness level 6, while the picture-effect
            // record below gets the raw 128.
            if (para.which <= 3) {
                Effect effect = ChannelEffect(device, int32_t(para.channel));
                effect[para.which] = LevelOfDeviceValue(para.value);
                if (uint32_t error = StoreEffect(device, int32_t(para.channel), effect))
                    return error;
            }
            ReportInPictureEffect(device, int32_t(para.channel), para.which, para.value);
        }
        if (command == CORLINK_REMOTE_DEL_INVALID_DISK) {
            RemoveInvalidDisks(device);
            return 0;
        }
        // The video-effect command arrives here too, once its work is done, and gets 0 from the
        // default case.
        return RemoteControlStep(device.remoteControl, command, static_cast<const uint8_t*>(record));
    });
}

int CORLINK_GetDeviceConfig(int32_t userId, uint32_t command, uint32_t count, const void* condition,
                            uint32_t conditionSize, uint32_t* status, void* answer, uint32_t answerSize)
{
    CountCall(__func__);
    LogCall(__func__, command, int32_t(count), answerSize);
    return Serve(__func__, userId, [&](SimDevice& device) -> uint32_t {
        if (command != CORLINK_GET_DEFAULT_VIDEO_EFFECT)
            return 23;
        if (uint32_t rights = device.RightsError(command))
            return rights;
        // All three pointers are needed, and a condition of the wrong size counts as a bad
        // parameter (17), whereas a wrong answer size gives 43.
        if (!condition || !status || !answer || conditionSize != sizeof(CORLINK_DEFAULT_VIDEO_COND))
            return 17;
        if (answerSize != sizeof(CORLINK_VIDEO_EFFECT))
            return 43;
        CORLINK_DEFAULT_VIDEO_COND asked;
        memcpy(&asked, condition, sizeof(asked));
        if (!device.HasVideoChannel(int32_t(asked.channel)))
            return 4;
        CORLINK_VIDEO_EFFECT effect {};
        // The colour values are the same 6 as in kDefaultEffect. Only sharpness and noise
        // reduction depend on the scene: mode 0 gives 5 and 2, any other mode 7 and 4.
        effect.brightness = effect.contrast = effect.saturation = effect.hue = 6;
        effect.sharpness = asked.sceneMode == 0 ? 5 : 7;
        effect.noiseReduction = asked.sceneMode == 0 ? 2 : 4;
        memcpy(answer, &effect, sizeof(effect));
        *status = 0;
        return 0;
    });
}

int CORLINK_GetVideoEffect(int32_t userId, int32_t channel, uint32_t* brightness, uint32_t* contrast,
                           uint32_t* saturation, uint32_t* hue)
{
    CountCall(__func__);
    LogCall(__func__, 0, channel, 16);
    // The outputs are written only after every check has passed, so a failed call leaves the
    // caller's four values untouched.
    return Serve(__func__, userId, [&](SimDevice& device) -> uint32_t {
        if (!brightness || !contrast || !saturation || !hue)
            return 17;
        if (!device.HasVideoChannel(channel))
            return 4;
        const Effect effect = ChannelEffect(device, channel);
        *brightness = effect[0];
        *contrast = effect[1];
        *saturation = effect[2];
        *hue = effect[3];
        return 0;
    });
}

int CORLINK_SetVideoEffect(int32_t userId, int32_t channel, uint32_t brightness, uint32_t contrast,
                           uint32_t saturation, uint32_t hue)
{
    CountCall(__func__);
    LogCall(__func__, 0, channel, 16);
    return Serve(__func__, userId, [&](SimDevice& device) -> uint32_t {
        if (!device.HasVideoChannel(channel))
            return 4;
        // All four values are checked before any is stored, so one bad value keeps the old set
        // whole. The channel comes first: a bad channel with a bad value gives 4.
        for (uint32_t value : { brightness, contrast, saturation, hue }) {
            if (!IsPictureValue(value))
                return 17;
        }
        return StoreEffect(device, channel, { brightness, contrast, saturation, hue });
    });
}

int CORLINK_ClientGetVideoEffect(int32_t handle, uint32_t* brightness, uint32_t* contrast, uint32_t* saturation,
                                 uint32_t* hue)
{
    // No login is involved: the values belong to the play handle, and the world's lock is not
    // taken. Negative handles fail with 12.
    CountCall(__func__);
    if (handle < 0)
        return Fail(12);
    if (!brightness || !contrast || !saturation || !hue)
        return Fail(17);
    std::lock_guard<std::mutex> lock(g_clientMutex);
    // emplace adds the defaults only when the handle has no entry yet, so a first get answers 6,
    // 6, 6, 6 and later ones what was set. The reference is read while the lock is held.
    const Effect& effect = g_clientEffects.emplace(handle, kDefaultEffect).first->second;
    *brightness = effect[0];
    *contrast = effect[1];
    *saturation = effect[2];
    *hue = effect[3];
    Succeed();
    return 1;
}

int CORLINK_ClientSetVideoEffect(int32_t handle, uint32_t brightness, uint32_t contrast, uint32_t saturation,
                                 uint32_t hue)
{
    CountCall(__func__);
    if (handle < 0)
        return Fail(12);
    for (uint32_t value : { brightness, contrast, saturation, hue }) {
        if (!IsPictureValue(value))
            return Fail(17);
    }
    // Taken only after the values have been checked; the new set replaces all four values at once.
    std::lock_guard<std::mutex> lock(g_clientMutex);
    g_clientEffects[handle] = { brightness, contrast, saturation, hue };
    Succeed();
    return 1;
}

// Like the short calls below, this only picks a key and a channel; -1 stands where the call names
// no channel. sizeof does not evaluate its operand, so a null pointer is not read here and reaches
// ReadBlock as null.
int CORLINK_GetPTZProtocol(int32_t userId, CORLINK_PTZCFG* protocols)
{
    return ReadCall(__func__, userId, kKeyPtzProtocol, -1, protocols, sizeof(*protocols));
}

int CORLINK_GetPTZProtocol_Ex(int32_t userId, int32_t channel, CORLINK_PTZCFG* protocols)
{
    return ReadCall(__func__, userId, kKeyPtzProtocolEx, channel, protocols, sizeof(*protocols));
}

int CORLINK_GetRtspConfig(int32_t userId, uint32_t command, void* block, uint32_t size)
{
    // Refused before ReadCall, which does the counting on the normal path. Counting here as well
    // keeps it at one count per call whichever way it goes.
    if (command != 0) {
        CountCall(__func__);
        return Fail(17);
    }
    return ReadCall(__func__, userId, kKeyRtsp, -1, block, size);
}

int CORLINK_SetRtspConfig(int32_t userId, uint32_t command, const void* block, uint32_t size)
{
    // Counted by hand for the same reason as in CORLINK_GetRtspConfig, since WriteCall is not
    // reached.
    if (command != 0) {
        CountCall(__func__);
        return Fail(17);
    }
    return WriteCall(__func__, userId, kKeyRtsp, -1, block, size);
}

int CORLINK_GetIPCProtoList(int32_t userId, CORLINK_IPC_PROTO_LIST* list)
{
    return ReadCall(__func__, userId, kKeyIpcProtoList, -1, list, sizeof(*list));
}

int CORLINK_GetArrayList(int32_t userId, CORLINK_ARRAY_LIST* list)
{
    return ReadCall(__func__, userId, kKeyArrayList, -1, list, sizeof(*list));
}

int CORLINK_GetVDList(int32_t userId, CORLINK_VD_LIST* list)
{
    return ReadCall(__func__, userId, kKeyVdList, -1, list, sizeof(*list));
}

int CORLINK_GetPDList(int32_t userId, CORLINK_PHY_DISK_LIST* list)
{
    return ReadCall(__func__, userId, kKeyPdList, -1, list, sizeof(*list));
}

int CORLINK_GetArraySpaceAlloc(int32_t userId, uint32_t arrayId, CORLINK_ARRAY_SPACE_ALLOC_INFO* info)
{
    // The array's id travels as the channel. Ids above 0x7FFFFFFF do not fit a signed channel and
    // all become -1, so 0x80000000 cannot turn into some other negative number.
    int32_t channel = arrayId > 0x7FFFFFFFu ? -1 : int32_t(arrayId);
    return ReadCall(__func__, userId, kKeyArraySpace, channel, info, sizeof(*info));
}

int CORLINK_GetUpnpNatState(int32_t userId, CORLINK_UPNP_NAT_STATE* state)
{
    return ReadCall(__func__, userId, kKeyUpnpNatState, -1, state, sizeof(*state));
}

int CORLINK_GetAtmProtocol(int32_t userId, CORLINK_ATM_PROTOCOL* protocols)
{
    return ReadCall(__func__, userId, kKeyAtmProtocol, -1, protocols, sizeof(*protocols));
}

int CORLINK_GetAtmFrameFormat_V30(int32_t userId, int32_t atmId, CORLINK_ATM_FRAMEFORMAT_V30* format)
{
    return ReadCall(__func__, userId, kKeyAtmFrameFormat, atmId, format, sizeof(*format));
}

int CORLINK_SetAtmFrameFormat_V30(int32_t userId, int32_t atmId, const CORLINK_ATM_FRAMEFORMAT_V30* format)
{
    return WriteCall(__func__, userId, kKeyAtmFrameFormat, atmId, format, sizeof(*format));
}

int CORLINK_GetScaleCFG_V30(int32_t userId, CORLINK_SCALECFG* scale)
{
    return ReadCall(__func__, userId, kKeyScale, -1, scale, sizeof(*scale));
}

int CORLINK_SetScaleCFG_V30(int32_t userId, const CORLINK_SCALECFG* scale)
{
    return WriteCall(__func__, userId, kKeyScale, -1, scale, sizeof(*scale));
}

// Counted and logged here because RebootCall does neither. The login is broken once this has
// succeeded.
int CORLINK_RebootDVR(int32_t userId)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, 0);
    return RebootCall(__func__, userId);
}

int CORLINK_RestoreConfig(int32_t userId)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, 0);
    return Serve(__func__, userId, [&](SimDevice& device) -> uint32_t {
        if (uint32_t rights = device.RightsError(0))
            return rights;
        // The whole store goes back to the factory's, and no block is marked as kept any more.
        // RefreshBurntIn follows the change of the store, and KeepState comes last so that it sees
        // the emptied list. The device stays on line, as this goes through Serve and not
        // ServeThenReboot.
        device.store = device.factoryStore;
        device.kept.blocks.clear();
        for (auto& level : device.brightnessLevels)
            level.second->store(0);
        RefreshBurntIn(device);
        World::Instance().KeepState();
        return 0;
    });
}

// The configuration file: "ZVCF", version, device type, serial (48 bytes),
// block count, then each block as key, channel, size and bytes, and last an
// FNV-1a sum of everything before it. Blocks made live are left out; the
// blocks holding passwords (accounts and IP cameras) are sealed under a key
// of the device's own, so the file never carries a password in clear and
// only a device of that type and serial opens them.
namespace {

constexpr char kFileMagic[4] = { 'Z', 'V', 'C', 'F' };
// ParseConfigFile takes this number and no other, so a change to the layout of the file needs a
// new one.
constexpr uint32_t kFileVersion = 1;
// A shorter serial is filled up with zeros, a longer one is cut.
constexpr size_t kSerialBytes = 48;

// Writer and parser both ask this, and it decides the size a block must have in the file. Adding
// or dropping a key makes existing files that hold such a block fail to load.
bool HoldsPasswords(uint32_t key)
{
    return key == 1006 || key == 1060 || key == 1062;  // accounts and IP cameras
}

// What sealing adds to a block: 24 bytes of nonce and 16 of tag, 40 in all.
constexpr size_t kSealBytes = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;

// Hashes a fixed text, the device's type and its serial into a key, so the same device gets the
// same key each time and nothing has to be stored. Should any of the three change, blocks sealed
// before no longer open.
std::array<uint8_t, crypto_secretbox_KEYBYTES> SealKey(const SimDevice& device)
{
    static const char kFirmwareSecret[] = "ZVCF sealed blocks of a simulated device";
    // A static local is initialised once even when threads meet here, and before the first use of
    // the library below.
    static const bool ready = sodium_init() >= 0;  // safe to call again; only fails without entropy
    (void)ready;
    std::array<uint8_t, crypto_secretbox_KEYBYTES> key {};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, key.size());
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(kFirmwareSecret), sizeof kFirmwareSecret);
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(&device.type), sizeof device.type);
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(device.serial.data()), device.serial.size());
    crypto_generichash_final(&state, key.data(), key.size());
    return key;
}

// Nonce, then the sealed bytes with their tag.
std::vector<uint8_t> Seal(const SimDevice& device, const std::vector<uint8_t>& plain)
{
    const auto key = SealKey(device);
    std::vector<uint8_t> sealed(plain.size() + kSealBytes);
    // A new nonce for each sealing, so saving the same settings twice gives different bytes. It is
    // stored in front because opening needs it; a block of 100 bytes becomes 140.
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), sealed.data(),
                          key.data());
    return sealed;
}

// False for bytes not sealed by this device (or changed since).
bool Unseal(const SimDevice& device, const std::vector<uint8_t>& sealed, std::vector<uint8_t>* plain)
{
    // Without this, the unsigned subtraction below would wrap to a huge size.
    if (sealed.size() < kSealBytes)
        return false;
    const auto key = SealKey(device);
    plain->assign(sealed.size() - kSealBytes, 0);
    // The tag is checked as part of opening, so a wrong key and changed bytes both end in false.
    return crypto_secretbox_open_easy(plain->data(), sealed.data() + crypto_secretbox_NONCEBYTES,
                                      sealed.size() - crypto_secretbox_NONCEBYTES, sealed.data(), key.data())
        == 0;
}

uint32_t FileSum(const std::vector<uint8_t>& bytes, size_t length)
{
    // Starts at the FNV offset basis, which is also the sum of no bytes. The multiplication is
    // meant to wrap at 32 bits.
    uint32_t sum = 2166136261u;
    for (size_t i = 0; i < length; ++i)
        sum = (sum ^ bytes[i]) * 16777619u;
    return sum;
}

// Writes the value's bytes in the machine's own order and without padding; FileReader takes them
// back the same way. The type must be one whose bytes can simply be copied.
template <typename Value> void Put(std::vector<uint8_t>& out, Value value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// Reads fixed-size values off a file's bytes; false once it runs out.
class FileReader {
public:
    // Keeps a reference, so the vector must outlive the reader and keep its size. end may lie
    // before the vector's end, which is how the closing sum is kept out of reach.
    explicit FileReader(const std::vector<uint8_t>& bytes, size_t end) : m_bytes(bytes), m_end(end) {}
    template <typename Value> bool Take(Value* value)
    {
        return Take(value, sizeof *value);
    }
    bool Take(void* out, size_t length)
    {
        // m_at never passes m_end, so the subtraction cannot wrap, while adding length to m_at
        // could overflow. A failed take leaves the position where it was.
        if (m_end - m_at < length)
            return false;
        memcpy(out, m_bytes.data() + m_at, length);
        m_at += length;
        return true;
    }
    bool AtEnd() const { return m_at == m_end; }

private:
    const std::vector<uint8_t>& m_bytes;
    const size_t m_end;
    size_t m_at = 0;
};

std::vector<uint8_t> ConfigFileBytes(const SimDevice& device)
{
    // Sorted by key and then channel, so the blocks come out in the same order each time.
    std::map<std::pair<uint32_t, int32_t>, std::vector<uint8_t>> blocks;
    const Profile* profile = World::Instance().FindProfile(device.profile);
    // First the device-wide blocks of the profile that can be both read and set, with their
    // current value even if nobody ever wrote them.
    for (uint32_t key : profile ? profile->commands : std::set<uint32_t>()) {
        const BlockLayout* layout = FindByKey(key);
        if (layout && layout->scope == Scope::Device && !layout->live && layout->getCommand && layout->setCommand)
            blocks[{ key, 0 }] = CurrentBlock(*layout, device, 0);
    }
    // Then everything stored, including blocks per channel; a stored block replaces the one found
    // above. Blocks without a set command are left out, as ParseConfigFile would refuse the whole
    // file for one.
    for (const auto& stored : device.store) {
        const BlockLayout* layout = FindByKey(stored.first.first);
        if (layout && !layout->live && layout->setCommand)
            blocks[stored.first] = stored.second;
    }
    std::vector<uint8_t> out(kFileMagic, kFileMagic + sizeof kFileMagic);
    Put(out, kFileVersion);
    Put(out, device.type);
    std::array<char, kSerialBytes> serial {};
    memcpy(serial.data(), device.serial.data(), std::min(device.serial.size(), kSerialBytes));
    out.insert(out.end(), serial.begin(), serial.end());
    Put(out, uint32_t(blocks.size()));
    for (const auto& block : blocks) {
        const std::vector<uint8_t> bytes = HoldsPasswords(block.first.first) ? Seal(device, block.second)
                                                                             : block.second;
        Put(out, block.first.first);
        Put(out, block.first.second);
        // The size as written, so 40 more than the layout's for a sealed block; ParseConfigFile
        // expects exactly that.
        Put(out, uint32_t(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    // The sum is worked out before Put adds its four bytes, so it does not cover itself.
    Put(out, FileSum(out, out.size()));
    return out;
}

// One block ready for WriteBlock: its bytes are plain, already unsealed where the file had them
// sealed. The layout belongs to the catalogue and is not owned.
struct FileBlock {
    const BlockLayout* layout;
    int32_t channel;
    std::vector<uint8_t> bytes;
};

// The blocks of a file the device may take; false (nothing to apply) for
// any other file.
bool ParseConfigFile(const SimDevice& device, const std::vector<uint8_t>& bytes, std::vector<FileBlock>* blocks)
{
    // The sum is checked before any field is read, so a cut or damaged file fails at once. When
    // the result is false, blocks may already hold some entries, which the caller must not apply.
    uint32_t sum = 0;
    if (bytes.size() < sizeof sum)
        return false;
    const size_t body = bytes.size() - sizeof sum;
    memcpy(&sum, bytes.data() + body, sizeof sum);
    if (sum != FileSum(bytes, body))
        return false;
    FileReader in(bytes, body);
    char magic[4];
    uint32_t version = 0, count = 0;
    uint16_t type = 0;
    std::array<char, kSerialBytes> serial;
    // The header is 4 + 4 + 2 + 48 + 4 = 62 bytes. The type must match, but the serial is only
    // read past: a file from another unit of the same type fails when a sealed block does not
    // open.
    if (!in.Take(magic, sizeof magic) || memcmp(magic, kFileMagic, sizeof magic) != 0 || !in.Take(&version)
        || version != kFileVersion || !in.Take(&type) || type != device.type || !in.Take(serial.data(), kSerialBytes)
        || !in.Take(&count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t key = 0, size = 0;
        int32_t channel = 0;
        if (!in.Take(&key) || !in.Take(&channel) || !in.Take(&size))
            return false;
        const BlockLayout* layout = FindByKey(key);
        const bool sealed = HoldsPasswords(key);
        // The size must equal the layout's before a buffer is made from it, so a wild number in
        // the file cannot ask for a huge allocation.
        if (!layout || layout->live || !layout->setCommand || size != layout->size + (sealed ? kSealBytes : 0)
            || !ChannelExists(device, layout->scope, channel))
            return false;
        FileBlock block { layout, channel, std::vector<uint8_t>(size) };
        if (!in.Take(block.bytes.data(), size))
            return false;
        if (sealed) {
            std::vector<uint8_t> plain;
            if (!Unseal(device, block.bytes, &plain))
                return false;
            // From here the block has the layout's own size again, as for one that was never
            // sealed.
            block.bytes.swap(plain);
        }
        blocks->push_back(std::move(block));
    }
    // Bytes left between the last block and the sum also make the file invalid.
    return in.AtEnd();
}

// A configuration file is far smaller than this; a device refuses more.
constexpr off_t kMaxConfigFileBytes = 16 * 1024 * 1024;

// Only a regular file within the bound is read: a FIFO would block the open
// and a device like /dev/zero would never end.
std::vector<uint8_t> ReadLocalFile(const char* path, bool* readable)
{
    *readable = false;
    std::vector<uint8_t> bytes;
    // O_NONBLOCK lets the open of a FIFO return instead of waiting for a writer, and O_NOCTTY
    // keeps a terminal from becoming the process's own. The type is then checked on the open
    // descriptor, so what is checked is also what is read.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return bytes;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kMaxConfigFileBytes) {
        // One byte more than the file holds tells a file still growing.
        bytes.resize(size_t(std::min(status.st_size, kMaxConfigFileBytes)) + 1);
        size_t got = 0;
        ssize_t n = 0;
        // read may return less than asked, so it repeats until the end of the file (0), an error
        // (below 0) or a full buffer.
        while (got < bytes.size() && (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0)
            got += size_t(n);
        *readable = n >= 0 && got <= size_t(kMaxConfigFileBytes);
        // A file that could not be read whole yields no bytes, never a part of them.
        bytes.resize(*readable ? got : 0);
    }
    ::close(fd);
    return bytes;
}

}  // namespace

int CORLINK_GetConfigFile(int32_t userId, const char* path)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, 0);
    if (!path || !*path)
        return Fail(17);
    return Serve(__func__, userId, [&](SimDevice& device) -> uint32_t {
        if (uint32_t rights = device.RightsError(0))
            return rights;
        // The bytes are made before the file is opened, and opening it empties it. A call refused
        // for rights or by the device therefore leaves an existing file as it was.
        const std::vector<uint8_t> bytes = ConfigFileBytes(device);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out)
            return 34;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closed before the stream is tested, because the last buffered bytes are written only
        // then and a full disk may not show earlier. A file that cannot be opened gives 34, one
        // that cannot be written 77.
        out.close();
        return out ? 0 : 77;
    });
}

int CORLINK_SetConfigFile(int32_t userId, const char* path)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, 0);
    if (!path || !*path)
        return Fail(17);
    bool readable = false;
    // Read before the login is looked up and outside the world's lock, so a slow disk does not
    // hold up other calls. An unreadable file therefore gives 35 even for a bad login.
    const std::vector<uint8_t> bytes = ReadLocalFile(path, &readable);
    if (!readable)
        return Fail(35);
    return ServeThenReboot(__func__, userId, [&](SimDevice& device, bool* reboot) -> uint32_t {
        if (uint32_t rights = device.RightsError(0))
            return rights;
        // The whole file is parsed before the first block is written, so a file that is invalid
        // anywhere changes nothing on the device.
        std::vector<FileBlock> blocks;
        if (!ParseConfigFile(device, bytes, &blocks))
            return 17;
        for (const FileBlock& block : blocks) {
            if (uint32_t error = WriteBlock(
                    device, block.layout, block.layout->setCommand, block.channel, block.bytes.data(),
                    uint32_t(block.bytes.size())))
                return error;
        }
        *reboot = device.importReboots;
        return 0;
    });
}
