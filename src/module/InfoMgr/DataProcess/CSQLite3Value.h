#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// One value bound to a statement parameter. Keys and counts are unsigned in
// the records but stored as signed 32-bit numbers, so a key of -1 (none)
// stays -1 in the table; 64-bit sizes are stored as signed 64-bit numbers.
class CSQLite3Value {
public:
    enum Kind { Null, Integer, Real, Text, Blob };

    CSQLite3Value() : m_kind(Null) {}
    CSQLite3Value(bool value) : m_kind(Integer), m_integer(value ? 1 : 0) {}
    CSQLite3Value(int value) : m_kind(Integer), m_integer(value) {}
    CSQLite3Value(unsigned int value) : m_kind(Integer), m_integer(static_cast<int32_t>(value)) {}
    CSQLite3Value(long value) : m_kind(Integer), m_integer(value) {}
    CSQLite3Value(long long value) : m_kind(Integer), m_integer(value) {}
    CSQLite3Value(unsigned long value) : m_kind(Integer), m_integer(static_cast<int64_t>(value)) {}
    CSQLite3Value(unsigned long long value) : m_kind(Integer), m_integer(static_cast<int64_t>(value)) {}
    CSQLite3Value(double value) : m_kind(Real), m_real(value) {}
    CSQLite3Value(const char* value) : m_kind(Text), m_text(value ? value : "") {}
    CSQLite3Value(std::string value) : m_kind(Text), m_text(std::move(value)) {}

    // Bytes bound as a blob, so that they keep their kind in the table.
    static CSQLite3Value MakeBlob(std::string bytes)
    {
        CSQLite3Value value(std::move(bytes));
        value.m_kind = Blob;
        return value;
    }

    Kind GetKind() const { return m_kind; }
    int64_t GetInteger() const { return m_integer; }
    double GetReal() const { return m_real; }
    const std::string& GetText() const { return m_text; }

private:
    Kind m_kind;
    int64_t m_integer = 0;
    double m_real = 0;
    std::string m_text;
};

// The values of a statement's parameters, in the order of its "?" marks.
using CSQLite3Params = std::vector<CSQLite3Value>;

}  // namespace Zelvio
