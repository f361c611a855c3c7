#pragma once

namespace qZelvio {

// Nearest integer with halves upwards (-2.5 gives -2, 2.5 gives 3). The
// toolkit's own rounding sends negative halves away from zero, which moves
// pixels left of the plot one column off.
inline int RoundHalfUp(double v)
{
    if (v >= 0.0)
        return int(v + 0.5);
    return int(v - 1) + int(v - int(v - 1) + 0.5);
}

}  // namespace qZelvio
