// What the client wrote to the simulated devices and a real device would
// keep across a power cycle: passwords, activation, a network change, the
// firmware of an online upgrade, every configuration record written, the
// RAID built, the tags inserted, renamed and deleted in the recordings and
// the PTZ presets set.
// It lives in a state file of the
// simulation's own (the product never reads it), laid over the world file
// at the next load.
#pragma once

#include <string>

namespace CorlinkSim {

class World;

class WorldState {
public:
    // Lays the file over the world's devices; a missing file is an empty
    // state. False, with the devices as they were, for a file that is no
    // state. A device of another serial than the state's keeps nothing.
    static bool Read(const std::string& path, World& world, std::string* error);
    // Writes what every device kept, replacing the file in one step.
    static bool Write(const std::string& path, const World& world);
};

}  // namespace CorlinkSim
