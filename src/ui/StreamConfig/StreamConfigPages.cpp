#include "StreamConfigPages.h"

#include "CStreamConfig.h"
#include "CStreamConnectionPage.h"
#include "CStreamPTZPage.h"
#include "CStreamPicturePage.h"
#include "CStreamQualityPage.h"

// Pages 1 to 9: Picture, Quality, Schedule, Display, Motion, Tampering,
// Video Loss, PTZ, Connection. A page adds its class and one line here.
StreamConfigPageList StreamConfigPages()
{
    return {
        MakeStreamConfigPageEntry<CStreamPicturePage>(CStreamConfig::PagePicture),
        MakeStreamConfigPageEntry<CStreamQualityPage>(CStreamConfig::PageQuality),
        MakeStreamConfigPageEntry<CStreamPTZPage>(CStreamConfig::PagePTZ),
        MakeStreamConfigPageEntry<CStreamConnectionPage>(CStreamConfig::PageConnection),
    };
}
