/*
 * Fills the record of one device picture, storing each constructor argument unchanged.
 */
#include "CPictureFile.h"

namespace Zelvio {

CPictureFile::CPictureFile(
    const std::string& fileName, long time, unsigned int fileSize, int picType, const std::string& cardNo)
    : FileName(fileName)
    , Time(time)
    , FileSize(fileSize)
    , PicType(picType)
    , CardNo(cardNo)
{
}

}  // namespace Zelvio
