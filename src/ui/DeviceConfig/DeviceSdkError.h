#pragma once

#include <QString>

#include <cstdint>

// How the windows read the device SDK's last error of the calling thread.
namespace DeviceSdkError {

// Whether the error says the login lacks the right (2 or 13).
bool IsRightRefused(uint32_t error);
// The operator's sentence for the last error ("Error code is N." and the
// SDK's own text); right after the failing call, on its thread.
QString LastErrorText();

}  // namespace DeviceSdkError
