#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// How a fixed-width text field of a device record is encoded.
enum class RecordCodec {
    Device,  // the device text codec of the client settings
    Locale,  // the locale codec
    Ascii,   // plain 8-bit text (addresses)
    Utf8,    // UTF-8 (keys typed as the user typed them)
};

// A view of a fixed-size device record (little-endian, byte-packed) that
// reads and writes single fields at byte offsets. A write changes only the
// bytes of its field; an access outside the record reads 0 and writes
// nothing. Texts are read from a copy one byte longer than their field, so
// a text that fills it still ends, and written cut at a character boundary
// and zero-filled behind.
class RecordView {
public:
    RecordView(void* data, size_t size) : m_pData(static_cast<uint8_t*>(data)), m_size(size) {}
    // The view of a whole record.
    template <class Record>
    static RecordView Of(Record& record)
    {
        return RecordView(&record, sizeof(Record));
    }
    // A view to read a record the caller may not change.
    template <class Record>
    static const RecordView Of(const Record& record)
    {
        return RecordView(const_cast<Record*>(&record), sizeof(Record));
    }

    size_t Size() const { return m_size; }
    bool Contains(size_t offset, size_t width) const { return offset <= m_size && width <= m_size - offset; }
    // The stretch [offset, offset + width) as a record of its own (a slot of
    // a table); empty when it does not lie inside this one.
    RecordView Slice(size_t offset, size_t width) const;

    // Unsigned and sign-extended integers of 1, 2 or 4 bytes.
    uint32_t UInt(size_t offset, size_t width) const;
    int32_t Int(size_t offset, size_t width) const;
    void SetUInt(size_t offset, size_t width, uint32_t value);
    // A signed 64-bit value kept as two 32-bit words, the high word first.
    int64_t HighLow64(size_t offset) const;
    void SetHighLow64(size_t offset, int64_t value);

    QString Text(size_t offset, size_t width, RecordCodec codec = RecordCodec::Device) const;
    void SetText(size_t offset, size_t width, const QString& text, RecordCodec codec = RecordCodec::Device);

    // The text's bytes in a codec, cut to at most `width` bytes without
    // splitting a character.
    static QByteArray Encode(const QString& text, size_t width, RecordCodec codec);

private:
    uint8_t* m_pData;
    size_t m_size;
};
