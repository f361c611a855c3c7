#include "CStreamConfigState.h"

#include "StreamScheduleHandOver.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CapabilityApp.h"

#include <cstring>

CStreamConfigState::CStreamConfigState()
    : alarmOut(std::make_unique<CORLINK_ALARMOUTCFG_V30[]>(Zelvio::CDeviceCfgBusiness::kAlarmOutputSlots))
{
    Clear();
}

void CStreamConfigState::Clear()
{
    memset(&deviceV40, 0, sizeof deviceV40);
    memset(&ipParaV40, 0, sizeof ipParaV40);
    memset(static_cast<void*>(alarmOut.get()), 0,
           sizeof(CORLINK_ALARMOUTCFG_V30) * Zelvio::CDeviceCfgBusiness::kAlarmOutputSlots);
    memset(&ipAlarmOut, 0, sizeof ipAlarmOut);
    memset(&audioInput, 0, sizeof audioInput);
    memset(&videoOut, 0, sizeof videoOut);
    basicCapability = Zelvio::BasicCapability();
    alarmAbility = Zelvio::AlarmAbility();
    videoPicAbility = Zelvio::VideoPicAbility();
    compressInfo = Zelvio::AudioVideoCompressInfo();
    cameraPara = Zelvio::CameraPara();
    basicCapabilityError = alarmAbilityError = videoPicAbilityError = compressInfoError = cameraParaError = 0;
}

bool CStreamConfigState::HasHolidaySupport() const
{
    return Zelvio::CDeviceAbilityMgr().IsSupportHolidaySettings(DeviceType());
}

bool CStreamConfigState::IsLocalRecorder() const
{
    return DeviceType() == StreamScheduleHandOver::kLocalRecorder;
}

void CStreamConfigState::ReadCameraCapabilities(int userId, int channel)
{
    Zelvio::CCapabilityApp::GetAudioVideoCompressInfo(compressInfo, { channel }, { 1 }, { channel },
                                                      compressInfoError, userId);
    Zelvio::CCapabilityApp::GetCameraParam(cameraPara, cameraParaError, userId, { channel });
}

void CStreamConfigState::ReadFirstRecords(int userId, int channel)
{
    const Zelvio::CDeviceCfgBusiness device;
    device.GetDeviceV40Parameters(userId, &deviceV40);
    device.GetIPParametersV40(userId, &ipParaV40);
    device.GetAlarmOutputSettings(userId, alarmOut.get(), &ipAlarmOut, nullptr);
    Zelvio::CStreamCfgBusiness().GetAudioInputParameters(userId, channel, &audioInput);
    device.GetVideoOutInfo(userId, &videoOut);
    Zelvio::CCapabilityApp::GetBasicCapability(basicCapability, basicCapabilityError, userId);
    Zelvio::CCapabilityApp::GetAlarmAbility(alarmAbility, alarmAbilityError, userId, { channel });
    Zelvio::CCapabilityApp::GetVideoPicAbility(videoPicAbility, videoPicAbilityError, userId, channel, std::string());
}
