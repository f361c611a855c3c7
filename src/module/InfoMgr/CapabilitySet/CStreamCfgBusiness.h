#pragma once

#include <corlink/Corlink.h>

#include <cstdint>
#include <string>

namespace Zelvio {

// The page's on-screen display record; each field maps to the picture
// block's field of the same name.
struct _tagOSDParameters {
    uint32_t showName;
    uint16_t nameX;
    uint16_t nameY;
    // Up to 33 bytes and an end; the device keeps the first 32.
    char channelName[34];
    uint16_t unused;  // not exchanged
    uint32_t showOsd;
    uint16_t osdX;
    uint16_t osdY;
    uint8_t dateFormat;
    uint8_t showWeek;
    uint8_t osdAttribute;
    uint8_t timeFormat;
    uint8_t osdOption;
};

struct _tagPrivacyParameters {
    uint32_t enabled;
    uint8_t areas[32];
};

// Four picture values, handed to the SDK in this order.
struct _tagPictureColor {
    uint32_t brightness;
    uint32_t contrast;
    uint32_t saturation;
    uint32_t hue;
};

// What one channel offers for its main and sub stream. A list ends at its
// first -1; resolution entry i is (index i, name i).
struct _tagIPCEncodeParameters {
    static constexpr int kSlots = 30;
    uint32_t channel;
    int32_t mainEncodeTypes[kSlots];
    int32_t subEncodeTypes[kSlots];
    int32_t mainResolutionIndex[kSlots];
    int32_t subResolutionIndex[kSlots];
    char mainResolutionName[kSlots][32];  // not necessarily terminated: read with strnlen(.., 32)
    char subResolutionName[kSlots][32];
    uint32_t mainMinBitrate;
    uint32_t mainMaxBitrate;
    uint32_t subMinBitrate;
    uint32_t subMaxBitrate;
    int32_t mainFrameRates[kSlots];
    int32_t subFrameRates[kSlots];
};
static_assert(sizeof(_tagIPCEncodeParameters) == 2660, "layout");

// Reads and writes the per-camera settings of a logged-in device. Keeps no
// state. Every operation takes the SDK user id and the channel first and
// returns 0 on success, -1 on failure (a negative user id or channel: -1
// without asking the device); a failed read leaves the caller's record as
// it was.
class CStreamCfgBusiness {
public:
    CStreamCfgBusiness() = default;
    ~CStreamCfgBusiness() = default;

    int GetCompressionParameters(int userId, int channel, CORLINK_COMPRESSIONCFG_V30* record) const;
    int SetCompressionParameters(int userId, int channel, const CORLINK_COMPRESSIONCFG_V30* record) const;
    int GetCabacPatameters(int userId, int channel, tagCORLINK_STREAM_CABAC* record) const;
    int SetCabacPatameters(int userId, int channel, tagCORLINK_STREAM_CABAC* record) const;  // sets the size word
    int GetAudioParameters(int userId, int channel, tagCORLINK_COMPRESSION_AUDIO* record) const;
    int SetAudioParameters(int userId, int channel, const tagCORLINK_COMPRESSION_AUDIO* record) const;
    int GetAudioInputParameters(int userId, int channel, tagCORLINK_AUDIO_INPUT_PARAM* record) const;
    int SetAudioInputParameters(int userId, int channel, const tagCORLINK_AUDIO_INPUT_PARAM* record) const;
    int GetShowString(int userId, int channel, CORLINK_SHOWSTRING_V30* record) const;
    int SetShowString(int userId, int channel, const CORLINK_SHOWSTRING_V30* record) const;
    int GetVideoInputEffect(int userId, int channel, tagCORLINK_VIDEO_INPUT_EFFECT* record) const;
    int SetVideoInputEffect(int userId, int channel, const tagCORLINK_VIDEO_INPUT_EFFECT* record) const;
    int GetCCDParameters(int userId, int channel, tagCORLINK_CAMERAPARAMCFG* record) const;
    int SetCCDParameters(int userId, int channel, const tagCORLINK_CAMERAPARAMCFG* record) const;
    int GetRecordParameters(int userId, int channel, CORLINK_RECORD_V30* record) const;
    int SetRecordParameters(int userId, int channel, CORLINK_RECORD_V30* record) const;  // sets the size word
    int GetRecordHolidayParameters(int userId, int channel, tagCORLINK_HOLIDAY_RECORD* record) const;
    int SetRecordHolidayParameters(int userId, int channel, tagCORLINK_HOLIDAY_RECORD* record) const;
    int GetSnapshotCfgParameters(int userId, int channel, tagCORLINK_JPEG_CAPTURE_CFG* record) const;
    int SetSnapshotCfgParameters(int userId, int channel, tagCORLINK_JPEG_CAPTURE_CFG* record) const;
    int GetSnapshotSchedParameters(int userId, int channel, tagCORLINK_SCHED_CAPTURECFG* record) const;
    int SetSnapshotSchedParameters(int userId, int channel, tagCORLINK_SCHED_CAPTURECFG* record) const;
    int GetQuotaSettings(int userId, int channel, tagCORLINK_DISK_QUOTA_CFG* record) const;
    int SetQuotaSettings(int userId, int channel, const tagCORLINK_DISK_QUOTA_CFG* record) const;
    int GetPTZParameters(int userId, int channel, CORLINK_DECODERCFG_V30* record) const;
    int SetPTZParameters(int userId, int channel, const CORLINK_DECODERCFG_V30* record) const;
    int GetPOEAdapterTypeInfo(int userId, int channel, tagCORLINK_POE_CHANNEL_ADD_MODE* record) const;
    int SetPOEAdapterTypeInfo(int userId, int channel, const tagCORLINK_POE_CHANNEL_ADD_MODE* record) const;
    int GetAccessCameraInfo(int userId, int channel, tagCORLINK_ACCESS_CAMERA_INFO* record) const;
    // command: 1242/1243 motion, 1244/1245 video loss, 1246/1247 tamper.
    int GetMotionHolidayParameters(int userId, int channel, int command, tagCORLINK_HOLIDAY_HANDLE* handle) const;
    int SetMotionHolidayParameters(int userId, int channel, int command, tagCORLINK_HOLIDAY_HANDLE* handle) const;

    // Parts of the picture block: read, change only the part, write back.
    int GetCoverParameters(int userId, int channel, CORLINK_HIDEALARM_V30* record) const;
    int SetCoverParameters(int userId, int channel, const CORLINK_HIDEALARM_V30* record) const;
    int GetVideoLossParameters(int userId, int channel, CORLINK_VILOST_V30* record) const;
    int SetVideoLossParameters(int userId, int channel, const CORLINK_VILOST_V30* record) const;
    int GetMotionParameters(int userId, int channel, CORLINK_MOTION_V30* record) const;
    int SetMotionParameters(int userId, int channel, const CORLINK_MOTION_V30* record) const;
    int GetPrivacyParameters(int userId, int channel, _tagPrivacyParameters* record) const;
    int SetPrivacyParameters(int userId, int channel, const _tagPrivacyParameters* record) const;
    int GetOSDParameters(int userId, int channel, _tagOSDParameters* record) const;
    // keepName: the device's channel name stays as it is.
    int SetOSDParameters(int userId, int channel, const _tagOSDParameters* record, bool keepName) const;

    int GetCompressionAbility(int userId, int channel, tagCORLINK_COMPRESSIONCFG_ABILITY* record) const;
    // What a stream (0 main, 1 sub, 2 event) may use at the given compression.
    int GetCompressionLimit(int userId, int channel, int stream, const CORLINK_COMPRESSIONCFG_V30& compression,
                            tagCORLINK_COMPRESSIONCFG_ABILITY* record) const;
    int GetPictureAbility(int userId, int channel, CORLINK_PIC_ABILITY* record) const;
    int GetDefaultVideoEffect(int userId, int channel, const tagCORLINK_DEFAULT_VIDEO_COND* condition,
                              tagCORLINK_VIDEO_EFFECT* effect, uint32_t* status) const;
    int SetSingleVideoEffect(int userId, int channel, tagCORLINK_VIDEOPARA_V40* record) const;
    int GetVideoPictureParameters(int userId, int channel, _tagPictureColor* colour) const;
    // The SDK's error code on failure.
    int SetVideoPictureParameters(int userId, int channel, const _tagPictureColor* colour) const;
    // Player-side values of a play handle; the SDK's answer is not used.
    int GetPictureColors(int handle, _tagPictureColor* colour) const;
    int SetPictureColors(int handle, const _tagPictureColor* colour) const;
    int GetPTZProtocol(int userId, CORLINK_PTZCFG* record) const;
    // The channel goes to the SDK as it is.
    int GetPTZProtocolEx(int userId, int channel, CORLINK_PTZCFG* record) const;

    // What a channel offers for its streams: 0 when a capability document
    // was obtained (parsed or not), -1 when none was; the record is written
    // in every case.
    int GetIPCEncodeParameters(int userId, int channel, _tagIPCEncodeParameters* record) const;
    static void ParseIPCEncodeInfo(const char* document, _tagIPCEncodeParameters* record);
    // A comma list into the 30 slots of list: items 0 <= value < bound, in
    // order; the first other item ends it.
    static void PraseStrIndex(const std::string& text, int32_t* list, int bound);

    // True when any of the device's 32 holidays is enabled.
    bool ParaseAllHolidayEnable(int userId) const;

    // kbit/s of a bitrate code (0 for an unknown one).
    static int TransCompresstoNum(unsigned int code);
    // The resolution list's text for a capability document's name.
    static std::string TransResolution(const std::string& name, bool pal);
    static std::string TransResolutionByValue(int value);
};

}  // namespace Zelvio
