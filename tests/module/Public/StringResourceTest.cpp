#include "Public/StringResource.h"
#include "Public/Utility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Zelvio;

TEST(StringResource, HoldsTheEnglishDefaultsUntilTheShellFillsIt)
{
    StringResource resource;
    EXPECT_STREQ(resource.szSensorAlarm, "Sensor alarm");
    EXPECT_STREQ(resource.szCamera, "Camera");
    EXPECT_STREQ(resource.szNotSameTable, "Not the same table: ");
    EXPECT_STREQ(resource.szDeviceGuardFailed, "Failed to setup alarm, device name: %s, error code: %d.");
    EXPECT_STREQ(resource.szFrontPanelException, "Front Panel Excption");
    EXPECT_TRUE(resource.strAppDir.empty());
    EXPECT_STREQ(g_struStrResource.szResolutionMismatchAlarm, "Input/Recording resolution mismatch alarm");
}

TEST(StringResource, LongTranslationsAreCutToTheSlotWithoutBreakingACharacter)
{
    StringResource resource;
    CopyText(resource.szCamera, std::string(80, 'c'));
    EXPECT_EQ(strlen(resource.szCamera), 62u);

    // 31 two-byte characters are 62 bytes; one more would not fit.
    std::string wide;
    for (int i = 0; i < 32; ++i)
        wide += "\xc3\xa9";
    CopyText(resource.szIPCamera, wide);
    EXPECT_EQ(std::string(resource.szIPCamera), wide.substr(0, 62));

    // A three-byte character across the limit is left out whole.
    std::string mixed = std::string(61, 'a') + "\xe6\x91\x84";
    CopyText(resource.szZeroCamera, mixed);
    EXPECT_EQ(std::string(resource.szZeroCamera), std::string(61, 'a'));

    // A view with no buffer behind it (a NULL column) empties the slot.
    CopyText(resource.szZeroCamera, sizeof(resource.szZeroCamera), std::string_view());
    EXPECT_STREQ(resource.szZeroCamera, "");
}
