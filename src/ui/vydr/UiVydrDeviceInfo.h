#pragma once

#include <QMetaType>

#include <cstdint>

struct tagVYDR_DEVICE_INFO;

// One device found on the local network, the client's own copy of a report:
// a plain record handed by value to the add dialog and the batch add.
struct UiVYDR_DEVICE_INFO {
    char szSerialNum[64] = {0};
    char szMacAddr[20] = {0};
    char szIpAddr[20] = {0};
    char szSubnetMask[20] = {0};
    char szGateway[16] = {0};
    char szIpv6Addr[46] = {0};
    char szIpv6Gateway[46] = {0};
    char szSoftVersion[20] = {0};
    char szSecondVersion[20] = {0};
    char szStartTime[24] = {0};
    char szTypeText[24] = {0};
    uint32_t uDevType = 0;
    int32_t iPort = 0;
    uint32_t uValue1 = 0;
    uint32_t uValue2 = 0;
    uint8_t byValid = 0;
    uint8_t byParam1 = 0;
    uint8_t byParam2 = 0;
};
Q_DECLARE_METATYPE(UiVYDR_DEVICE_INFO)

// A report comes from the network and is not trusted: each text is measured
// inside its own field and copied cut to the copy's size and terminated.
// False, with nothing copied, for a null record or one whose texts run to 64
// characters or more. The result code goes to result.
bool CopyVydrReport(const tagVYDR_DEVICE_INFO* report, UiVYDR_DEVICE_INFO& copy, int& result);
