#include "StringResource.h"

#include "Utility.h"

namespace Zelvio {

StringResource g_struStrResource;

StringResource::StringResource()
{
    CopyText(szNotSameTable, "Not the same table: ");
    CopyText(szNoTable, "no table: ");
    CopyText(szCamera, "Camera");
    CopyText(szIPCamera, "IPCamera");
    CopyText(szZeroCamera, "ZeroCamera");
    CopyText(szBNC, "BNC");
    CopyText(szVGA, "VGA");
    CopyText(szHDMI, "HDMI");
    CopyText(szDVI, "DVI");
    CopyText(szHD, "HD");
    CopyText(szSensorAlarm, "Sensor alarm");
    CopyText(szHDDFullAlarm, "HDD full alarm");
    CopyText(szVideoLostAlarm, "Video lost alarm");
    CopyText(szMotionDetectionAlarm, "Motion detection alarm");
    CopyText(szHDDUnformattedAlarm, "HDD unformatted alarm");
    CopyText(szHDDReadWriteErrorAlarm, "HDD read/write error alarm");
    CopyText(szVideoTamperingAlarm, "Video tampering alarm");
    CopyText(szVideoStandardMismatchAlarm, "Video Standard mismatch alarm");
    CopyText(szIllegalAccessAlarm, "Illegal access alarm");
    CopyText(szVideoSignalException, "Video signal exception");
    CopyText(szRecordErrorAlarm, "Alarm for record error");
    CopyText(szArrayException, "Array exception");
    CopyText(szResolutionMismatchAlarm, "Input/Recording resolution mismatch alarm");
    CopyText(szDeviceGuardFailed, "Failed to setup alarm, device name: %s, error code: %d.");
    CopyText(szNVRGuardFailed, "Failed to setup alarm, NVR name: %s, error code: %d.");
    CopyText(szDecoderGuardFailed, "Failed to setup alarm, decoder name: %s, error code: %d.");
    CopyText(szSwitchAlarms, "Switch Alarms");
    CopyText(szAnalogAlarms, "Analog Alarms");
    CopyText(szFaultAlarms, "Fault Alarms");
    CopyText(szPullOutSubBoard, "Pull Out Sub Board");
    CopyText(szInsertSubBoard, "Insert Sub Board");
    CopyText(szOverTemperatureMax, "Over temperature Max limits");
    CopyText(szOverTemperatureMin, "Over Temperature Min Limits");
    CopyText(szFanStateException, "Fan State Exception");
    CopyText(szSubSystemException, "Sub System Exception");
    CopyText(szOpticalException, "Optical Excption");
    CopyText(szFrontPanelException, "Front Panel Excption");
}

}  // namespace Zelvio
