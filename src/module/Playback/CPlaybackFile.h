#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Zelvio {

// One recording found on a device, or a span that playback or download
// works on. Its kind tells players and downloaders which device path to
// use; GetStreamBegTime and GetStreamEndTime give the span to ask the device
// for. Times are calendar seconds of local time, -1 for none.
class CPlaybackFile {
public:
    enum Type {
        SimplePlayback = 0,
        DVRContinuous = 1,
        DVREvent = 2,
        DVRLabel = 3,
        NASContinuous = 4,
        NVRContinuous = 5,
        DVRSmart = 6,
    };

    virtual ~CPlaybackFile() = default;

    virtual Type GetFileType() const = 0;
    virtual long GetStreamBegTime() const { return BegTime; }
    virtual long GetStreamEndTime() const { return EndTime; }
    // A new record of the same class on the span; an end of -1 keeps this
    // record's end. The caller owns it.
    virtual CPlaybackFile* Duplicate(long begin, long end) const = 0;

    // Both ends included.
    bool IsTimeIn(long t) const { return BegTime <= t && t <= EndTime; }

    // Where playback of a list in time order must start for time t: the
    // first record that ends after t, and t itself when the record holds it,
    // else the record's begin. False with (-1, -1) when every record ends at
    // or before t.
    static bool FindFileAndPos(std::pair<unsigned long, long>& out, const std::vector<CPlaybackFile*>& files, long t);
    // The same over [first, last); the index counts from first.
    static bool FindFileAndPos(std::pair<unsigned long, long>& out,
                               std::vector<CPlaybackFile*>::const_iterator first,
                               std::vector<CPlaybackFile*>::const_iterator last, long t);

    std::string FileName;
    unsigned int FileSize = 0;
    long BegTime = -1;
    long EndTime = -1;

protected:
    CPlaybackFile() = default;
    CPlaybackFile(const std::string& name, unsigned int size, long begin, long end)
        : FileName(name)
        , FileSize(size)
        , BegTime(begin)
        , EndTime(end)
    {
    }
    CPlaybackFile(const CPlaybackFile&) = default;
    CPlaybackFile& operator=(const CPlaybackFile&) = default;
};

}  // namespace Zelvio
