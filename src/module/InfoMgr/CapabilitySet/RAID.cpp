#include "RAID.h"

#include "CapabilityReader.h"

namespace Zelvio {

using namespace CapabilityReader;

namespace {

// A count's number stands in its "Value" child; without one it is left alone.
void ReadCount(CMarkup& document, const char* name, int32_t& count)
{
    if (!document.FindElem(name))
        return;
    CMarkup inner(document.x_GetElemContent());
    ReadNumber(inner, "Value", count);
}

} // namespace

RAID::RAID(const std::string& text)
{
    Parse(text);
}

void RAID::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    EnterRoot(document, "RAID");
    bool any = false;
    any |= ParseChild(document, "RaidType", RaidType);
    any |= ParseChild(document, "RaidAutoRebuild", RaidAutoRebuild);
    any |= ParseChild(document, "AdapterUpgrade", AdapterUpgrade);
    ReadCount(document, "MaxPdCount", MaxPdCount);
    ReadCount(document, "MaxArrayCount", MaxArrayCount);
    ReadCount(document, "MaxVdCount", MaxVdCount);
    ReadCount(document, "MaxCreateVdCount", MaxCreateVdCount);
    any |= ParseChild(document, "SpareType", SpareType);
    any |= ParseChild(document, "RaidMode", RaidMode);
    any |= ParseChild(document, "RebuildArray", RebuildArray);
    any |= ParseChild(document, "MigrateArray", MigrateArray);
    any |= ParseChild(document, "MigrateArrayType", MigrateArrayType);
    any |= ParseChild(document, "ScanArray", ScanArray);
    any |= ParseChild(document, "StopArray", StopArray);
    any |= ParseChild(document, "ArrayInitType", ArrayInitType);
    any |= ParseChild(document, "VdInitType", VdInitType);
    ReadCount(document, "MinVdSize", MinVdSize);
    if (any)
        valid = true;
}

MigrateArrayType::MigrateArrayType(const std::string& text)
{
    Parse(text);
}

void MigrateArrayType::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    bool any = false;
    any |= ParseChild(document, "RAID0", RAID0);
    any |= ParseChild(document, "RAID1", RAID1);
    any |= ParseChild(document, "RAID10", RAID10);
    any |= ParseChild(document, "RAID1E", RAID1E);
    any |= ParseChild(document, "RAID5", RAID5);
    any |= ParseChild(document, "RAID6", RAID6);
    any |= ParseChild(document, "RAID50", RAID50);
    any |= ParseChild(document, "JBOD", JBOD);
    any |= ParseChild(document, "RAID60", RAID60);
    if (any)
        valid = true;
}

} // namespace Zelvio
