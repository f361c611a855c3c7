#pragma once

#include <string>

namespace Zelvio {

// Fixed-size texts that the business layer uses in channel names, alarm texts
// and messages, with English defaults until the shell fills in translations,
// and the application directory the database files live in.
struct StringResource {
    StringResource();

    char szNotSameTable[129];
    char szNoTable[129];
    char szCamera[63];
    char szIPCamera[63];
    char szZeroCamera[63];
    char szBNC[63];
    char szVGA[63];
    char szHDMI[63];
    char szDVI[63];
    char szHD[63];
    char szSensorAlarm[257];
    char szHDDFullAlarm[257];
    char szVideoLostAlarm[257];
    char szMotionDetectionAlarm[257];
    char szHDDUnformattedAlarm[257];
    char szHDDReadWriteErrorAlarm[257];
    char szVideoTamperingAlarm[257];
    char szVideoStandardMismatchAlarm[257];
    char szIllegalAccessAlarm[257];
    char szVideoSignalException[257];
    char szRecordErrorAlarm[257];
    char szArrayException[257];
    char szResolutionMismatchAlarm[257];
    char szDeviceGuardFailed[500];
    char szNVRGuardFailed[500];
    char szDecoderGuardFailed[500];
    // The application directory with a trailing "/", in the local 8-bit encoding.
    std::string strAppDir;
    char szSwitchAlarms[257];
    char szAnalogAlarms[257];
    char szFaultAlarms[257];
    char szPullOutSubBoard[257];
    char szInsertSubBoard[257];
    char szOverTemperatureMax[257];
    char szOverTemperatureMin[257];
    char szFanStateException[257];
    char szSubSystemException[257];
    char szOpticalException[257];
    char szFrontPanelException[257];
};

// Written on the main thread at start, before the managers run; read only after.
extern StringResource g_struStrResource;

}  // namespace Zelvio
