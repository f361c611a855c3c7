#pragma once

// A change of a channel's PTZ state that every panel bound to the channel
// hears about (CPTZMgr::UpdateState); 2 is not used.
enum CChannelPTZState {
    PTZState3DPosition = 0,  // index -1
    PTZStateAutoTurn = 1,    // index -1
    PTZStateLight = 3,       // index -1
    PTZStateWiper = 4,       // index -1
    PTZStatePresetName = 5,  // index: the preset number
};
