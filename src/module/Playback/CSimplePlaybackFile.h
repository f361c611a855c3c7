#pragma once

#include "CPlaybackFile.h"

namespace Zelvio {

// A plain span of a recording.
class CSimplePlaybackFile : public CPlaybackFile {
public:
    CSimplePlaybackFile(const std::string& name, unsigned int size, long begin, long end);

    Type GetFileType() const override { return SimplePlayback; }
    CPlaybackFile* Duplicate(long begin, long end) const override;
};

}  // namespace Zelvio
