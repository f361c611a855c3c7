#include "CDVRLabelFile.h"

namespace Zelvio {

CDVRLabelFile::CDVRLabelFile(const std::string& name, const std::string& labelId, long time)
    : CPlaybackFile(name, 0, time, time + 1)
    , LabelID(labelId)
{
}

CPlaybackFile* CDVRLabelFile::Duplicate(long begin, long) const
{
    return new CDVRLabelFile(FileName, LabelID, begin);
}

}  // namespace Zelvio
