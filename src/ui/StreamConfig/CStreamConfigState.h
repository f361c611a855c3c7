#pragma once

#include "InfoMgr/CapabilitySet/AlarmAbility.h"
#include "InfoMgr/CapabilitySet/AudioVideoCompressInfo.h"
#include "InfoMgr/CapabilitySet/BasicCapability.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CameraPara.h"
#include "InfoMgr/CapabilitySet/VideoPicAbility.h"

#include <corlink/Corlink.h>

#include <cstdint>
#include <memory>

// What the camera configuration page reads of the current camera before any
// of its pages: the device's records and the camera's capabilities. Zeroed
// whenever a camera becomes current; a failed read leaves its part zeroed.
struct CStreamConfigState {
    CStreamConfigState();

    // All records zeroed and all capabilities empty.
    void Clear();
    // The capabilities read when a camera becomes current.
    void ReadCameraCapabilities(int userId, int channel);
    // The device's first records and the camera's abilities, in the order
    // the page needs them.
    void ReadFirstRecords(int userId, int channel);

    // The device type every page decides its functions by.
    uint16_t DeviceType() const { return deviceV40.deviceType; }
    // The device keeps holiday rows beside the weekly schedules.
    bool HasHolidaySupport() const;
    // The device is a local recorder, which tells its alarm kinds apart.
    bool IsLocalRecorder() const;
    // A video output of NTSC heights (240 lines in the preview).
    bool IsNtsc() const { return videoOut.data[14 - 4] != 0; }

    CORLINK_DEVICECFG_V40 deviceV40;
    tagCORLINK_IPPARACFG_V40 ipParaV40;
    std::unique_ptr<CORLINK_ALARMOUTCFG_V30[]> alarmOut;
    CORLINK_IPALARMOUTCFG ipAlarmOut;
    tagCORLINK_AUDIO_INPUT_PARAM audioInput;
    CORLINK_VIDEOOUT_V30 videoOut;

    Zelvio::BasicCapability basicCapability;
    Zelvio::AlarmAbility alarmAbility;
    Zelvio::VideoPicAbility videoPicAbility;
    Zelvio::AudioVideoCompressInfo compressInfo;
    Zelvio::CameraPara cameraPara;
    uint32_t basicCapabilityError = 0;
    uint32_t alarmAbilityError = 0;
    uint32_t videoPicAbilityError = 0;
    uint32_t compressInfoError = 0;
    uint32_t cameraParaError = 0;
};
