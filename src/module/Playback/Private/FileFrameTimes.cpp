#include "FileFrameTimes.h"

#include "Public/TimeString.h"

#include <parsek/Parsek.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace Zelvio {

namespace {

// What the tail is first looked at for; a frame larger than that widens it.
constexpr long kTailWindow = 16 * 1024;
// The analysis keeps what it was given until it is read: small pieces, each
// read out before the next, keep that short.
constexpr long kPiece = 8 * 1024;

bool IsVideo(uint32_t type)
{
    return type == PARSEK_PACKET_KEY || type == PARSEK_PACKET_P || type == PARSEK_PACKET_B;
}

long LocalTime(const PARSEK_PACKET_INFO& packet)
{
    if (packet.year == 0)
        return -1;
    return LocalCalendarTime(int(packet.year), int(packet.month), int(packet.day), int(packet.hour),
                             int(packet.minute), int(packet.second));
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
struct AnalysisCloser {
    void operator()(int* handle) const
    {
        AnalyzeDataClose(*handle);
        delete handle;
    }
};

// Bytes of the file from offset on, at most length; empty at its end.
std::vector<unsigned char> ReadAt(std::FILE* file, long offset, long length)
{
    std::vector<unsigned char> bytes(size_t(length > 0 ? length : 0));
    if (bytes.empty() || std::fseek(file, offset, SEEK_SET) != 0)
        return {};
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    return bytes;
}

}  // namespace

bool ReadFileFrameTimes(const std::string& path, FileFrameTimes& times)
{
    times = FileFrameTimes();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    const std::vector<unsigned char> header = ReadAt(file.get(), 0, PARSEK_HEADER_SIZE);
    if (size < 0 || header.size() != size_t(PARSEK_HEADER_SIZE))
        return false;
    const int handle = AnalyzeDataGetSafeHandle();
    if (handle < 0)
        return false;
    const std::unique_ptr<int, AnalysisCloser> analysis(new int(handle));
    if (!AnalyzeDataOpenStreamEx(handle, header.data()))
        return false;

    // The first frame: the head, a piece at a time, until one comes.
    PARSEK_PACKET_INFO packet;
    bool found = false;
    for (long offset = PARSEK_HEADER_SIZE; !found && offset < size; offset += kPiece) {
        const std::vector<unsigned char> piece = ReadAt(file.get(), offset, kPiece);
        if (piece.empty() || !AnalyzeDataInputData(handle, piece.data(), uint32_t(piece.size())))
            return false;
        while (!found && AnalyzeDataGetPacketEx(handle, &packet) == PARSEK_OK) {
            if (IsVideo(packet.type)) {
                times.first = LocalTime(packet);
                found = true;
            }
        }
    }
    if (!found)
        return true;
    times.frames = true;

    // The last frame: the tail, from a packet found anywhere in it, widened
    // until it holds a whole frame.
    for (long window = kTailWindow;; window *= 4) {
        const long from = std::max<long>(PARSEK_HEADER_SIZE, size - window);
        if (!AnalyzeDataOpenStreamEx(handle, header.data()))
            return false;
        bool last = false;
        // Only the last frame's time is turned into a calendar time: the
        // tail holds hundreds of small frames.
        PARSEK_PACKET_INFO lastFrame{};
        for (long offset = from; offset < size; offset += kPiece) {
            const std::vector<unsigned char> piece = ReadAt(file.get(), offset, std::min(kPiece, size - offset));
            if (piece.empty() || !AnalyzeDataInputData(handle, piece.data(), uint32_t(piece.size())))
                return false;
            while (AnalyzeDataGetPacketEx(handle, &packet) == PARSEK_OK) {
                if (IsVideo(packet.type)) {
                    lastFrame = packet;
                    last = true;
                }
            }
        }
        if (last)
            times.last = LocalTime(lastFrame);
        if (last || from == PARSEK_HEADER_SIZE)
            return true;
    }
}

}  // namespace Zelvio
