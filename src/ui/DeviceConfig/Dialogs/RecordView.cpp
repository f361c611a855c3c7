/*
 * Reads and writes integers and texts at byte offsets of a borrowed memory block. Accessors test
 * the range first and work byte by byte, so fields need no alignment. Texts pass through
 * EncodeWhole on their way in, and Encode cuts them when they are longer than their field.
 */
#include "RecordView.h"

#include "Public/GuiHelper.h"

#include <QByteArray>

#include <cstring>
#include <string>

namespace {

bool IsIntegerWidth(size_t width)
{
    return width == 1 || width == 2 || width == 4;
}

QByteArray EncodeWhole(const QString& text, RecordCodec codec)
{
    switch (codec) {
    case RecordCodec::Ascii:
        return text.toLatin1();
    case RecordCodec::Utf8:
        return text.toUtf8();
    case RecordCodec::Device:
    case RecordCodec::Locale:
        break;
    }
    const std::string bytes = qZelvio::ConvertFromUnicodeQString(text, codec == RecordCodec::Device);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace

RecordView RecordView::Slice(size_t offset, size_t width) const
{
    if (!Contains(offset, width))
        return RecordView(nullptr, 0);
    return RecordView(m_pData + offset, width);
}

uint32_t RecordView::UInt(size_t offset, size_t width) const
{
    if (!IsIntegerWidth(width) || !Contains(offset, width))
        return 0;
    uint32_t value = 0;
    // Lowest byte first: the bytes 34 12 give 0x1234, whatever the host's byte order.
    for (size_t i = 0; i < width; ++i)
        value |= uint32_t(m_pData[offset + i]) << (8 * i);
    return value;
}

int32_t RecordView::Int(size_t offset, size_t width) const
{
    // The narrowing casts bring the sign back: a one-byte 0xFF arrives as 255 and leaves as -1.
    const uint32_t value = UInt(offset, width);
    if (width == 1)
        return int8_t(value);
    if (width == 2)
        return int16_t(value);
    return int32_t(value);
}

void RecordView::SetUInt(size_t offset, size_t width, uint32_t value)
{
    if (!IsIntegerWidth(width) || !Contains(offset, width))
        return;
    for (size_t i = 0; i < width; ++i)
        m_pData[offset + i] = uint8_t(value >> (8 * i));
}

int64_t RecordView::HighLow64(size_t offset) const
{
    if (!Contains(offset, 8))
        return 0;
    // The words 1 and 2 give 0x0000000100000002, which is 4294967298.
    return int64_t((uint64_t(UInt(offset, 4)) << 32) | UInt(offset + 4, 4));
}

void RecordView::SetHighLow64(size_t offset, int64_t value)
{
    // Tested for all 8 bytes at once, so a record ending after the high word does not get half a
    // value.
    if (!Contains(offset, 8))
        return;
    SetUInt(offset, 4, uint32_t(uint64_t(value) >> 32));
    SetUInt(offset + 4, 4, uint32_t(uint64_t(value)));
}

QString RecordView::Text(size_t offset, size_t width, RecordCodec codec) const
{
    if (!Contains(offset, width))
        return QString();
    QByteArray copy(qsizetype(width + 1), '\0');
    memcpy(copy.data(), m_pData + offset, width);
    if (codec == RecordCodec::Ascii)
        return QString::fromLatin1(copy.constData());
    if (codec == RecordCodec::Utf8)
        return QString::fromUtf8(copy.constData());
    return qZelvio::ConvertToUnicode(copy.constData(), codec == RecordCodec::Device);
}

void RecordView::SetText(size_t offset, size_t width, const QString& text, RecordCodec codec)
{
    if (!Contains(offset, width))
        return;
    // Encode returns at most width bytes, so the copy stays inside the field. A text that fills it
    // leaves no null byte behind it.
    const QByteArray bytes = Encode(text, width, codec);
    memset(m_pData + offset, 0, width);
    memcpy(m_pData + offset, bytes.constData(), size_t(bytes.size()));
}

QByteArray RecordView::Encode(const QString& text, size_t width, RecordCodec codec)
{
    QByteArray whole = EncodeWhole(text, codec);
    if (size_t(whole.size()) <= width)
        return whole;
    // Too long: whole characters, one after the other, while they fit (the
    // device code pages have no shift states, so the pieces add up).
    QByteArray cut;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is one character in two QChars; encoded apart, its halves would be
        // lost.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray chunk = EncodeWhole(text.mid(i, length), codec);
        // Stops at the first character that does not fit, so that no shorter one behind it fills
        // the gap. In UTF-8 with width 4, "aéé" gives 1 + 2 bytes and ends there.
        if (size_t(cut.size() + chunk.size()) > width)
            break;
        cut += chunk;
        i += length;
    }
    return cut;
}
