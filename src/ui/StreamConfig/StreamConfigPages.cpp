#include "StreamConfigPages.h"

#include "CStreamConfig.h"
#include "CStreamConnectionPage.h"
#include "CStreamDetectionPage.h"
#include "CStreamDisplayPage.h"
#include "CStreamPTZPage.h"
#include "CStreamPicturePage.h"
#include "CStreamQualityPage.h"
#include "CStreamSchedulePage.h"

namespace {

StreamConfigPageEntry MakeDetectionPageEntry(CStreamDetectionPage::Kind kind)
{
    return { CStreamDetectionPage::PageOf(kind), [kind](const CStreamConfigPage::Context& context) {
                return std::make_unique<CStreamDetectionPage>(context, kind);
            } };
}

}  // namespace

// Pages 1 to 9: Picture, Quality, Schedule, Display, Motion, Tampering,
// Video Loss, PTZ, Connection. A page adds its class and one line here.
StreamConfigPageList StreamConfigPages()
{
    return {
        MakeStreamConfigPageEntry<CStreamPicturePage>(CStreamConfig::PagePicture),
        MakeStreamConfigPageEntry<CStreamQualityPage>(CStreamConfig::PageQuality),
        MakeStreamConfigPageEntry<CStreamSchedulePage>(CStreamConfig::PageSchedule),
        MakeStreamConfigPageEntry<CStreamDisplayPage>(CStreamConfig::PageDisplay),
        MakeDetectionPageEntry(CStreamDetectionPage::Motion),
        MakeDetectionPageEntry(CStreamDetectionPage::Tampering),
        MakeDetectionPageEntry(CStreamDetectionPage::VideoLoss),
        MakeStreamConfigPageEntry<CStreamPTZPage>(CStreamConfig::PagePTZ),
        MakeStreamConfigPageEntry<CStreamConnectionPage>(CStreamConfig::PageConnection),
    };
}
