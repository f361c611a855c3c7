#include "DamagedRow.h"

#include "Log/LogService.h"

namespace Zelvio {

void LogSkippedRow(const char* table, unsigned int key, const char* reason)
{
    ZLOG(ERR, "[ov][Database]%s row LSH = %u is skipped and kept as it is: %s", table, key, reason);
}

}  // namespace Zelvio
