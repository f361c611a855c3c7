#include "CWaveFile.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>

namespace {

constexpr qint64 s_chunkHeader = 8;
// The loader reads this much of the format chunk whatever its size says.
constexpr quint32 s_formatHeader = 16;

quint32 Size(const QByteArray& header, bool bigEndian)
{
    const auto byte = [&header](int i) { return quint32(quint8(header[i])); };
    if (bigEndian)
        return byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7);
    return byte(7) << 24 | byte(6) << 16 | byte(5) << 8 | byte(4);
}

// The chunk named id at or after pos, skipped over as the loader skips
// (without pad bytes); its size into size, pos left at its header. False
// when the file ends before such a chunk's header.
bool FindChunk(QFile& file, const char* id, bool bigEndian, qint64& pos, quint32& size)
{
    while (pos + s_chunkHeader <= file.size()) {
        if (!file.seek(pos))
            return false;
        const QByteArray header = file.read(s_chunkHeader);
        if (header.size() != s_chunkHeader)
            return false;
        size = Size(header, bigEndian);
        if (header.startsWith(id))
            return true;
        pos += s_chunkHeader + size;
    }
    return false;
}

}  // namespace

bool CWaveFile::IsComplete(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || riff.mid(8, 4) != "WAVE")
        return false;
    const bool bigEndian = riff.startsWith("RIFX");
    if (!bigEndian && !riff.startsWith("RIFF"))
        return false;

    qint64 pos = 12;
    quint32 size = 0;
    if (!FindChunk(file, "fmt ", bigEndian, pos, size) || size < s_formatHeader
        || pos + s_chunkHeader + size > file.size())
        return false;
    pos += s_chunkHeader + size;
    return FindChunk(file, "data", bigEndian, pos, size) && pos + s_chunkHeader + size <= file.size();
}
