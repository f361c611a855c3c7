#include "DragPayload.h"

#include <cstdint>

namespace {

int ReadInt(const QByteArray& array, int offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | uint8_t(array[offset + i]);
    return int32_t(value);
}

}  // namespace

void ConvertIntToArray(int first, int second, QByteArray& array)
{
    array.clear();
    ConvertIntToArray(first, array);
    ConvertIntToArray(second, array);
}

void ConvertIntToArray(int value, QByteArray& array)
{
    const uint32_t bits = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        array.append(char((bits >> (8 * i)) & 0xFF));
}

void ConvertArrayToInt(QByteArray& array, int& first, int& second)
{
    first = -1;
    second = -1;
    if (array.size() >= 4)
        first = ReadInt(array, 0);
    if (array.size() >= 8)
        second = ReadInt(array, 4);
}

void ConvertArrayToInt(QByteArray& array, int& value)
{
    if (array.size() == 4)
        value = ReadInt(array, 0);
}
