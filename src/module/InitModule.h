#pragma once

#include <cstdint>

namespace Zelvio {

// Brings the business layer up: the closed libraries it talks through, the
// device SDK's log folder, the error-handler registry and every manager in
// the order their loading needs. Runs once per process: a second call does
// nothing. Throws std::logic_error when a library cannot start (nesting the
// library's own text when it has one) and lets a manager's failure pass
// unchanged.
void InitModule(int sdkLogLevel);
// Stops the managers in the reverse order and finishes the libraries, as
// far as the start got, also when it was cut short. The module cannot be
// started again in the same process.
void UninitModule();
// The device SDK's connect time-out for a network-performance setting (0
// high, 1 middle, 2 low); 0 for any other value, so the SDK keeps its own.
uint32_t ConnectTimeout(int performance);

}  // namespace Zelvio
