// Asks a logged-in device for one capability document and parses the answer
// into its record. Every operation blocks the calling thread for the whole
// exchange, retrying with a larger answer buffer while the device answers 43.
// The record is reset first, so after false it is empty and not valid; after
// true the caller still tests the record's `valid`. No exception leaves an
// operation.
#pragma once

#include "AlarmAbility.h"
#include "AudioVideoCompressInfo.h"
#include "BasicCapability.h"
#include "CameraPara.h"
#include "CurrentCompressInfo.h"
#include "DynChannelAbility.h"
#include "JpegCaptureAbility.h"
#include "NetAppAbility.h"
#include "NetworkSetting.h"
#include "RAID.h"
#include "VideoPicAbility.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

class CCapabilityApp {
public:
    CCapabilityApp() = delete;

    static bool GetBasicCapability(BasicCapability& record, uint32_t& error, int32_t userId);
    static bool GetNetworkSetting(NetworkSetting& record, uint32_t& error, int32_t userId);
    // The device-wide compression document (ability 3).
    static bool GetAudioVideoCompressInfo(AudioVideoCompressInfo& record, uint32_t& error, int32_t userId);
    static bool GetCurrentCompressInfo(CurrentCompressInfo& record, int32_t channel, int32_t videoEncodeType,
                                       int32_t videoResolution, uint32_t& error, int32_t userId);
    // Ability 9 for the channels (an empty list asks for all), ability 5
    // when the device refuses it.
    static bool GetCameraParam(CameraPara& record, uint32_t& error, int32_t userId, std::vector<int> channels);
    static bool GetDeviceRAIDParam(RAID& record, uint32_t& error, int32_t userId);
    // Ability 8 for the listed channels, the device-wide form when the device
    // refuses it.
    static bool GetAudioVideoCompressInfo(AudioVideoCompressInfo& record, std::vector<int> audioChannels,
                                          std::vector<int> voiceTalkChannels, std::vector<int> videoChannels,
                                          uint32_t& error, int32_t userId);
    static bool GetAlarmAbility(AlarmAbility& record, uint32_t& error, int32_t userId, std::vector<int> channels);
    // Given lastReported, a failure is logged only when its code differs
    // from the one there, which it then takes: a caller asking many
    // channels logs each refusal once.
    static bool GetDynChannelAbility(DynChannelAbility& record, uint32_t& error, int32_t userId, int32_t channel,
                                     uint32_t* lastReported = nullptr);
    // element names one sub-element (a plain XML name); another text is
    // refused with 17 without asking the device.
    static bool GetNetAppAbility(NetAppAbility& record, uint32_t& error, int32_t userId, const std::string& element);
    // An empty element asks for the whole channel.
    static bool GetVideoPicAbility(VideoPicAbility& record, uint32_t& error, int32_t userId, int32_t channel,
                                   const std::string& element);
    static bool GetJpegCaptureAbility(JpegCaptureAbility& record, uint32_t& error, int32_t userId, int32_t channel,
                                      const std::string& element);
};

} // namespace Zelvio
