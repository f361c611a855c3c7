/*
 * Turns a directory of recordings into a list of frame positions that can be read later without
 * searching again. IndexDisk picks files by the number DiskOfName finds in the name, has IndexFile
 * walk each one packet by packet, then orders the files and joins their frame lists. Only offsets
 * and lengths are kept; the packet bytes are dropped once a file is indexed.
 */
#include "DiskIndex.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Filoran {

int DiskOfName(const std::string& name)
{
    // A name of two characters or fewer has nothing at the place of the number. ab07 and ab7 both
    // give 7, but ab7.x gives -1, because the second character taken is the dot.
    if (name.size() < 3)
        return -1;
    const std::string digits = name.substr(2, 2);
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

namespace {

struct FileFrames {
    std::string path;
    std::vector<uint8_t> header;
    std::vector<DiskIndex::Frame> frames;
    // Time of the first frame kept, in file order; it means something only when frames is not
    // empty.
    time_t first = 0;
};

bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The frames of one file in the span; false when the file is no recording.
bool IndexFile(const std::string& path, time_t begin, time_t end, FileFrames* out)
{
    std::vector<uint8_t> bytes;
    SimStream::StreamInfo info;
    if (!ReadWhole(path, &bytes) || !SimStream::ReadHeader(bytes.data(), bytes.size(), &info))
        return false;
    out->path = path;
    out->header.assign(bytes.begin(), bytes.begin() + SimStream::kHeaderSize);
    size_t offset = SimStream::kHeaderSize;
    while (offset < bytes.size()) {
        SimStream::Packet packet;
        const ptrdiff_t size = SimStream::ReadPacket(bytes.data() + offset, bytes.size() - offset, &packet);
        if (size == SimStream::kNeedMore)
            break;  // a cut tail
        if (size == SimStream::kNotAPacket) {
            ++offset;  // damage: the next packet starts at its marker
            continue;
        }
        const time_t when = SimStream::UnpackOsdTime(packet.osdTime);
        if (when >= begin && when <= end) {
            if (out->frames.empty())
                out->first = when;
            // The file number stays 0 here, as IndexDisk knows it only once the files are in
            // order.
            out->frames.push_back({ 0, offset, uint32_t(size) });
        }
        offset += size_t(size);
    }
    return true;
}

}  // namespace

DiskIndex IndexDisk(const std::string& directory, int32_t disk, time_t begin, time_t end)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), last; !error && it != last; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const std::string name = it->path().filename().string();
        // A negative disk takes every name, also those for which DiskOfName answers -1.
        if (disk < 0 || DiskOfName(name) == disk)
            names.push_back(name);
    }
    // Directory order is unspecified; with the names sorted, the stable sort below leaves files of
    // equal first times in name order.
    std::sort(names.begin(), names.end());

    std::vector<FileFrames> found;
    for (const std::string& name : names) {
        FileFrames file;
        if (IndexFile(directory + "/" + name, begin, end, &file) && !file.frames.empty())
            found.push_back(std::move(file));
    }
    // Files of one disk do not overlap: their first frames order them.
    std::stable_sort(found.begin(), found.end(),
                     [](const FileFrames& a, const FileFrames& b) { return a.first < b.first; });

    DiskIndex index;
    for (FileFrames& file : found) {
        const uint32_t number = uint32_t(index.files.size());
        if (number == 0)
            memcpy(index.header, file.header.data(), SimStream::kHeaderSize);
        index.files.push_back(file.path);
        for (DiskIndex::Frame& frame : file.frames) {
            frame.file = number;
            index.frames.push_back(frame);
        }
    }
    return index;
}

}  // namespace Filoran
