#pragma once

#include "CRegExpValidator.h"

// For texts written to a device: bytes always count in the device code page.
class CDeviceRegExpValidator : public CRegExpValidator {
    Q_OBJECT
public:
    explicit CDeviceRegExpValidator(int maxBytes, QObject* parent = nullptr);
};
