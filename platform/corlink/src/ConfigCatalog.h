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
    AlarmInput,  // per alarm-input number
};

struct BlockSpec {
    uint32_t getCommand;  // the key of the block in the store
    uint32_t setCommand;  // 0: read only
    uint32_t size;
    Scope scope;
    bool sizeWord;  // the first 32 bits hold the block's size
    bool live;  // made from the device's state at each read, never stored
    void (*fill)(const SimDevice& device, int32_t channel, uint8_t* block);
};

// The block read with a get command or written with a set command; null
// when the SDK has no such command.
const BlockSpec* FindByGetCommand(uint32_t command);
const BlockSpec* FindBySetCommand(uint32_t command);

// The get commands a device profile serves; false for an unknown profile.
bool ProfileCommands(const std::string& profile, std::set<uint32_t>* commands);

// The block's defaults for one channel.
std::vector<uint8_t> DefaultBlock(const BlockSpec& layout, const SimDevice& device, int32_t channel);

// Applies a written time block to the device's clock; false for a time
// that is no time.
bool SetClockFromBlock(SimDevice& device, const uint8_t* block);

// Width and height of a picture-size code; false for an unknown code.
bool PictureSizeOf(uint32_t code, int* width, int* height);

// The binary picture capability of a video channel.
void FillPictureAbility(const SimDevice& device, uint8_t* block);

}  // namespace CorlinkSim
