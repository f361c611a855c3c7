// The configuration blocks a simulated device can serve: their commands,
// sizes, which channels they exist for and how their defaults are made.
#pragma once

#include "SimDevice.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace CorlinkSim {

enum class Scope {
    Device,  // one block; the channel argument is not looked at
    VideoChannel,  // per analog or IP channel number
    ZeroChannel,  // per zero-channel number
    AlarmInput,  // 0-31 local inputs, 32-159 the IP alarm-input table's entries
    AlarmOutput,  // 0-31 local outputs, 32-95 the IP alarm-output table's entries
    CustomProtocol,  // protocol slots 1-16
    Array,  // array ids 0-15
};

enum class SizeWord {
    None,  // the block has none
    Filled,  // the device fills it on a read
    ReadChecked,  // filled, and a read whose buffer does not carry it is refused
    WriteChecked,  // filled, and a write that does not carry it is refused
};

struct BlockLayout {
    uint32_t getCommand;  // 0: write only
    uint32_t setCommand;  // 0: read only
    uint32_t size;
    Scope scope;
    SizeWord sizeWord;
    bool live;  // made from the device's state at each read, never stored
    void (*fill)(const SimDevice& device, int32_t channel, uint8_t* block);  // null: zeros
    // Carries a write into the rest of the device (its clock, its accounts,
    // a block that shares bytes with this one) before the block is kept; an
    // error refuses the write. Null: the block is only kept.
    uint32_t (*apply)(SimDevice& device, int32_t channel, const uint8_t* block) = nullptr;
    // Lays what the device owns rather than keeps as written (its firmware
    // version, the update it offers) over the block at every read. Null:
    // the block is read as kept.
    void (*own)(const SimDevice& device, uint8_t* block) = nullptr;
    // The block's key in the store and in profiles.
    uint32_t Key() const { return getCommand ? getCommand : setCommand; }
};

// Keys of the blocks that calls of their own serve rather than a command
// number; Get/SetDVRConfig do not reach them.
enum : uint32_t {
    kKeyRtsp = 0x7E000001u,
    kKeyIpcProtoList,
    kKeyArrayList,
    kKeyVdList,
    kKeyPdList,
    kKeyArraySpace,
    kKeyUpnpNatState,
    kKeyAtmProtocol,
    kKeyAtmFrameFormat,
    kKeyScale,
    kKeyPtzProtocol,
    kKeyPtzProtocolEx,
    kKeyVideoEffect,  // brightness, contrast, saturation and hue, levels 1-10
};

// The block read with a get command or written with a set command; null
// when the SDK has no such command (the keys of calls are none).
const BlockLayout* FindByGetCommand(uint32_t command);
const BlockLayout* FindBySetCommand(uint32_t command);
// The block of a store key, commands and call keys alike.
const BlockLayout* FindByKey(uint32_t key);

// Whether the block exists for this channel on the device.
bool ChannelExists(const SimDevice& device, Scope scope, int32_t channel);

// The block as the device holds it now: stored, or its defaults.
std::vector<uint8_t> CurrentBlock(const BlockLayout& layout, const SimDevice& device, int32_t channel);

// Reads or writes a block for the SDK's configuration calls; the error
// number (0 on success). command is the number the caller used (rights
// injections go by it).
uint32_t ReadBlock(const SimDevice& device, const BlockLayout* layout, uint32_t command, int32_t channel,
    void* block, uint32_t size);
uint32_t WriteBlock(
    SimDevice& device, const BlockLayout* layout, uint32_t command, int32_t channel, const void* block, uint32_t size);

// The get commands a device profile serves; false for an unknown profile.
bool ProfileCommands(const std::string& profile, std::set<uint32_t>* commands);

// The block's defaults for one channel.
std::vector<uint8_t> DefaultBlock(const BlockLayout& layout, const SimDevice& device, int32_t channel);

// Applies a written time block to the device's clock; false for a time
// that is no time.
bool SetClockFromBlock(SimDevice& device, const uint8_t* block);

// Width and height of a picture-size code; false for an unknown code.
bool PictureSizeOf(uint32_t code, int* width, int* height);

// The binary picture capability of a video channel.
void FillPictureAbility(const SimDevice& device, uint8_t* block);
// The binary compression capability of a video channel.
void FillCompressionAbility(const SimDevice& device, uint8_t* block);
// What a stream may use at a compression (ability 1025): the compression
// lists and the frame rates of the stream and its resolution.
void FillCompressionLimit(const SimDevice& device, uint8_t stream, uint8_t resolution, uint8_t* block);
// An override of a binary ability answer, counts as given.
void FillAbilityLists(const CorlinkSim_AbilityLists& lists, uint8_t* block);

}  // namespace CorlinkSim
