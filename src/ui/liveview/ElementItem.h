#pragma once

#include <cstdint>
#include <string>

// One cell entry of a play-window layout: a play window (empty name) or a
// filler ("QSpacerItem") at its top-left grid cell with the cells it covers.
struct ElementItem {
    std::string name;
    int32_t id = 0;
    int32_t row = 0;
    int32_t column = 0;
    int32_t rowSpan = 0;
    int32_t columnSpan = 0;
};
