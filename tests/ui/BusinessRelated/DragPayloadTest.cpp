/*
 * Checks how ints are packed into a QByteArray and read back, four bytes each with the lowest byte
 * first. Packing two values replaces the array's contents, while packing one appends to it.
 */
#include "BusinessRelated/DragPayload.h"

#include <gtest/gtest.h>

namespace {

struct PayloadCase {
    QByteArray bytes;
    int first;
    int second;
};

}  // namespace

TEST(DragPayloadTest, TwoValuesTravelLeastSignificantByteFirst)
{
    QByteArray bytes("stale");
    // The old contents must be gone afterwards. 300 is 0x012C and so becomes 2C 01 00 00.
    ConvertIntToArray(-1, 300, bytes);
    EXPECT_EQ(bytes, QByteArray::fromHex("FFFFFFFF2C010000"));
    ConvertIntToArray(0x12345678, bytes);
    EXPECT_EQ(bytes.toHex(), QByteArray("ffffffff2c01000078563412"));

    // A value whose four bytes are not all there reads as -1: five bytes give the first value, 7,
    // but not the second.
    const PayloadCase cases[] = {
        { QByteArray::fromHex("FFFFFFFF2C010000"), -1, 300 },
        { QByteArray::fromHex("00000080FFFFFF7F"), INT32_MIN, INT32_MAX },
        { QByteArray::fromHex("0700000001FF"), 7, -1 },  // the second value cut short
        { QByteArray::fromHex("070000"), -1, -1 },
        { QByteArray(), -1, -1 },
        { QByteArray::fromHex("0900000002000000FF"), 9, 2 },  // extra bytes are not read
    };
    for (const PayloadCase& c : cases) {
        QByteArray bytes = c.bytes;
        int first = 42;
        int second = 42;
        ConvertArrayToInt(bytes, first, second);
        EXPECT_EQ(first, c.first) << c.bytes.toHex().constData();
        EXPECT_EQ(second, c.second) << c.bytes.toHex().constData();
    }
}

TEST(DragPayloadTest, OneValueIsReadOnlyFromExactlyFourBytes)
{
    // Unlike the two-value form, a wrong length leaves the variable untouched, here at 42, and
    // extra bytes are refused as well.
    const std::pair<QByteArray, int> cases[] = {
        { QByteArray::fromHex("2C010000"), 300 },
        { QByteArray::fromHex("2C0100"), 42 },
        { QByteArray::fromHex("2C01000000"), 42 },
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.first;
        int value = 42;
        ConvertArrayToInt(bytes, value);
        EXPECT_EQ(value, c.second) << c.first.toHex().constData();
    }
}
