#pragma once

#include <QString>

#include <cstddef>
#include <string>

namespace qZelvio {

// The tag name field of the device's label record, terminator included.
constexpr size_t kTagNameField = 40;

// The name in the business layer's 8-bit text, cut to fit the field with
// its terminator: whole characters only, so the device never gets half of
// a multi-byte one.
std::string TagNameToDevice(const QString& name, size_t field = kTagNameField);

}  // namespace qZelvio
