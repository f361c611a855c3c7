#include "UiVydrDeviceInfo.h"

#include <vydr/Vydr.h>

#include <algorithm>
#include <cstring>

namespace {

// Offsets of the texts that may not run to 64 characters, and that limit.
constexpr size_t kCheckedTexts[] = {0, 12, 60, 80, 96, 128, 176, 224};
constexpr size_t kLongText = 64;

template <size_t Field, size_t Copy> void CopyText(const char (&field)[Field], char (&copy)[Copy])
{
    const size_t length = std::min(strnlen(field, Field), Copy - 1);
    memset(copy, 0, Copy);
    memcpy(copy, field, length);
}

}  // namespace

bool CopyVydrReport(const tagVYDR_DEVICE_INFO* report, UiVYDR_DEVICE_INFO& copy, int& result)
{
    if (!report)
        return false;
    const char* bytes = reinterpret_cast<const char*>(report);
    for (size_t offset : kCheckedTexts) {
        // Measured inside the record, never past its end.
        if (strnlen(bytes + offset, std::min(kLongText, sizeof(*report) - offset)) >= kLongText)
            return false;
    }
    UiVYDR_DEVICE_INFO info;
    CopyText(report->szSerial, info.szSerialNum);
    CopyText(report->szMac, info.szMacAddr);
    CopyText(report->szIpv4, info.szIpAddr);
    CopyText(report->szMask, info.szSubnetMask);
    CopyText(report->szGateway, info.szGateway);
    CopyText(report->szIpv6, info.szIpv6Addr);
    CopyText(report->szIpv6Gateway, info.szIpv6Gateway);
    CopyText(report->szSoftVersion, info.szSoftVersion);
    CopyText(report->szSecondVersion, info.szSecondVersion);
    CopyText(report->szStartTime, info.szStartTime);
    CopyText(report->szTypeText, info.szTypeText);
    info.uDevType = report->uType;
    info.iPort = report->iPort;
    info.uValue1 = report->uWord1;
    info.uValue2 = report->uWord2;
    info.byValid = 1;
    info.byParam1 = report->byEcho1;
    info.byParam2 = report->byEcho2;
    copy = info;
    result = report->iResult;
    return true;
}
