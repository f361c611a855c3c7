#pragma once

#include <QByteArray>

// The payload of internal drag and drop: two record ids as signed 32-bit
// integers, least significant byte first, so trees, play windows and tab
// bars read each other's drags whatever the host's byte order.

// Sets the array to the 8 bytes of the two values.
void ConvertIntToArray(int first, int second, QByteArray& array);
// Appends the 4 bytes of one value.
void ConvertIntToArray(int value, QByteArray& array);
// Both -1 unless present: the first needs 4 bytes, the second 8.
void ConvertArrayToInt(QByteArray& array, int& first, int& second);
// Only an array of exactly 4 bytes is read; otherwise the value is left.
void ConvertArrayToInt(QByteArray& array, int& value);
