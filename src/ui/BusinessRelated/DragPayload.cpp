#include "DragPayload.h"

#include <QtEndian>

namespace {

int ReadInt(const QByteArray& array, int offset)
{
    return qFromLittleEndian<qint32>(array.constData() + offset);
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
    char bytes[sizeof(qint32)];
    qToLittleEndian<qint32>(value, bytes);
    array.append(bytes, sizeof bytes);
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
