// The dynamic channel ability document: whether an IP channel can choose the
// network interface of its camera, and which interface kinds it offers.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

struct chanNICConfig {
    bool valid = false;
    bool NICSelect = false;
    OptElement NICType;

    explicit chanNICConfig(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct DynChannelAbility {
    bool valid = false;
    // Read as unsigned; all bits set until the device names the channel.
    int32_t channelNO = -1;
    Zelvio::chanNICConfig chanNICConfig;

    explicit DynChannelAbility(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio
