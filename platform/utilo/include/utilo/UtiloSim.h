// Test control of the common utility library; the product never includes it.
#pragma once

#include "utilo/Utilo.h"

#include <cstdint>

extern "C" {

// Every path at or below the folder reports this much free space (the
// total stays the volume's, or the free space when that is larger). The
// deepest folder set wins.
UTILO_API void UtiloSim_SetFreeSpace(const char* folder, uint64_t freeBytes);
// Paths at or below the folder cannot be examined: GetLocalDriveSpace
// answers -1.
UTILO_API void UtiloSim_SetUnreadable(const char* folder);
// Back to the volumes' own figures.
UTILO_API void UtiloSim_Reset(void);

}  // extern "C"
