#pragma once

#include <string>

namespace Zelvio {

// A picture found on a device.
class CPictureFile {
public:
    CPictureFile(const std::string& fileName, long time, unsigned int fileSize, int picType,
                 const std::string& cardNo);

    std::string FileName;
    long Time = -1;
    unsigned int FileSize = 0;
    int PicType = 0;
    std::string CardNo;
};

}  // namespace Zelvio
