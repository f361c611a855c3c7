#include "storix/Storix.h"
#include "storix/StorixSim.h"

bool NewLocalStorageClass(ILocalStorage** object)
{
    if (object)
        *object = nullptr;
    return false;
}

void DelLocalStorageClass(ILocalStorage** object)
{
    if (object)
        *object = nullptr;
}

void StorixSim_SetFreeSpace(int64_t) {}
void StorixSim_SetSplitSize(uint64_t) {}
void StorixSim_FailNextWrite(int) {}
void StorixSim_Reset(void) {}
