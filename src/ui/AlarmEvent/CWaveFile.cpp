#include "CWaveFile.h"

#include "Public/RegularFile.h"

#include <QByteArray>
#include <QFile>

namespace {

constexpr qint64 kChunkHeader = 8;
// The loader refuses a format chunk shorter than this.
constexpr quint32 kFormatHeader = 16;

// The 32-bit number at bytes at to at + 3.
quint32 Number(const QByteArray& bytes, int at, bool bigEndian)
{
    const auto byte = [&bytes, at](int i) { return quint32(quint8(bytes[at + i])); };
    if (bigEndian)
        return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

// The chunk named id at or after pos, skipped over as the loader skips
// (without pad bytes); its size into size, pos left at its header. False
// when the file ends before such a chunk's header.
bool FindChunk(QFile& file, const char* id, bool bigEndian, qint64& pos, quint32& size)
{
    while (pos + kChunkHeader <= file.size()) {
        if (!file.seek(pos))
            return false;
        const QByteArray header = file.read(kChunkHeader);
        if (header.size() != kChunkHeader)
            return false;
        size = Number(header, 4, bigEndian);
        if (header.startsWith(id))
            return true;
        pos += kChunkHeader + size;
    }
    return false;
}

}  // namespace

CWaveFile::CWaveFile(const QString& path)
{
    // A FIFO in a tone's place would hold the thread that asks.
    QFile file;
    if (!qZelvio::OpenRegularFile(file, path))
        return;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || riff.mid(8, 4) != "WAVE")
        return;
    const bool bigEndian = riff.startsWith("RIFX");
    if (!bigEndian && !riff.startsWith("RIFF"))
        return;

    qint64 pos = 12;
    quint32 size = 0;
    if (!FindChunk(file, "fmt ", bigEndian, pos, size) || size < kFormatHeader
        || pos + kChunkHeader + size > file.size())
        return;
    const QByteArray format = file.read(kFormatHeader);
    if (format.size() != qsizetype(kFormatHeader))
        return;
    const quint32 bytesPerSecond = Number(format, 8, bigEndian);
    pos += kChunkHeader + size;
    if (!FindChunk(file, "data", bigEndian, pos, size) || pos + kChunkHeader + size > file.size())
        return;
    m_complete = true;
    if (bytesPerSecond > 0)
        m_milliseconds = qint64(size) * 1000 / bytesPerSecond;
}
