#include "CStreamCfgBusiness.h"

#include "CfgExchange.h"

#include <cctype>
#include <cstring>
#include <memory>

namespace Zelvio {

using namespace CfgExchange;

namespace {

constexpr int32_t kWholeDevice = -1;

bool Refused(int userId, int channel)
{
    return userId < 0 || channel < 0;
}

// The channel's picture block, read into a cleared heap copy; null when the
// read failed.
std::unique_ptr<CORLINK_PICCFG> ReadPicture(int userId, int channel)
{
    auto block = std::make_unique<CORLINK_PICCFG>();
    uint32_t returned = 0;
    if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_PICCFG, channel, block.get(), sizeof(CORLINK_PICCFG), &returned))
        return nullptr;
    return block;
}

// Read-modify-write of one part of the picture block: every byte the part
// does not own keeps the value just read.
template <typename Record, typename Change>
int ChangePicture(int userId, int channel, const Record* record, Change change)
{
    if (Refused(userId, channel) || !record)
        return -1;
    std::unique_ptr<CORLINK_PICCFG> block = ReadPicture(userId, channel);
    if (!block)
        return -1;
    change(*block);
    return CORLINK_SetDVRConfig(userId, CORLINK_SET_PICCFG, channel, block.get(), sizeof(CORLINK_PICCFG)) ? 0 : -1;
}

template <typename Record, typename Take> int ReadPicturePart(int userId, int channel, Record* record, Take take)
{
    if (Refused(userId, channel) || !record)
        return -1;
    std::unique_ptr<CORLINK_PICCFG> block = ReadPicture(userId, channel);
    if (!block)
        return -1;
    take(*block);
    return 0;
}

template <typename T> int ReadChannel(int userId, int channel, uint32_t command, T* record, bool sizeWord = false)
{
    if (Refused(userId, channel))
        return -1;
    return Read(userId, command, channel, record, Failure::MinusOne, sizeWord);
}

template <typename T> int WriteChannel(int userId, int channel, uint32_t command, const T* record)
{
    if (Refused(userId, channel))
        return -1;
    return Write(userId, command, channel, record);
}

template <typename T> int WriteChannelSized(int userId, int channel, uint32_t command, T* record)
{
    if (Refused(userId, channel))
        return -1;
    return WriteSized(userId, command, channel, record);
}

}  // namespace

// ---------------------------------------------------------- per channel

int CStreamCfgBusiness::GetCompressionParameters(int userId, int channel, CORLINK_COMPRESSIONCFG_V30* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_COMPRESSCFG, record);
}

int CStreamCfgBusiness::SetCompressionParameters(int userId, int channel,
                                                 const CORLINK_COMPRESSIONCFG_V30* record) const
{
    return WriteChannel(userId, channel, CORLINK_SET_COMPRESSCFG, record);
}

int CStreamCfgBusiness::GetCabacPatameters(int userId, int channel, tagCORLINK_STREAM_CABAC* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_STREAM_CABAC, record);
}

int CStreamCfgBusiness::SetCabacPatameters(int userId, int channel, tagCORLINK_STREAM_CABAC* record) const
{
    return WriteChannelSized(userId, channel, CORLINK_SET_STREAM_CABAC, record);
}

int CStreamCfgBusiness::GetAudioParameters(int userId, int channel, tagCORLINK_COMPRESSION_AUDIO* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_COMPRESSCFG_AUD, record);
}

int CStreamCfgBusiness::SetAudioParameters(int userId, int channel, const tagCORLINK_COMPRESSION_AUDIO* record) const
{
    return WriteChannel(userId, channel, CORLINK_SET_COMPRESSCFG_AUD, record);
}

int CStreamCfgBusiness::GetAudioInputParameters(int userId, int channel, tagCORLINK_AUDIO_INPUT_PARAM* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_AUDIO_INPUT, record);
}

int CStreamCfgBusiness::SetAudioInputParameters(int userId, int channel,
                                                const tagCORLINK_AUDIO_INPUT_PARAM* record) const
{
    return WriteChannel(userId, channel, CORLINK_SET_AUDIO_INPUT, record);
}

int CStreamCfgBusiness::GetShowString(int userId, int channel, CORLINK_SHOWSTRING_V30* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_SHOWSTRING_V30, record);
}

int CStreamCfgBusiness::SetShowString(int userId, int channel, const CORLINK_SHOWSTRING_V30* record) const
{
    return WriteChannel(userId, channel, CORLINK_SET_SHOWSTRING_V30, record);
}

int CStreamCfgBusiness::GetVideoInputEffect(int userId, int channel, tagCORLINK_VIDEO_INPUT_EFFECT* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_VIDEO_INPUT_EFFECT, record);
}

int CStreamCfgBusiness::SetVideoInputEffect(int userId, int channel,
                                            const tagCORLINK_VIDEO_INPUT_EFFECT* record) const
{
    return WriteChannel(userId, channel, CORLINK_SET_VIDEO_INPUT_EFFECT, record);
}

int CStreamCfgBusiness::GetCCDParameters(int userId, int channel, tagCORLINK_CAMERAPARAMCFG* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_CCDPARAMCFG, record, true);
}

int CStreamCfgBusiness::SetCCDParameters(int userId, int channel, const tagCORLINK_CAMERAPARAMCFG* record) const
{
    return WriteChannel(userId, channel, CORLINK_SET_CCDPARAMCFG, record);
}

int CStreamCfgBusiness::GetRecordParameters(int userId, int channel, CORLINK_RECORD_V30* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_RECORDCFG_V30, record);
}

int CStreamCfgBusiness::SetRecordParameters(int userId, int channel, CORLINK_RECORD_V30* record) const
{
    return WriteChannelSized(userId, channel, CORLINK_SET_RECORDCFG_V30, record);
}

int CStreamCfgBusiness::GetRecordHolidayParameters(int userId, int channel, tagCORLINK_HOLIDAY_RECORD* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_HOLIDAY_RECORD, record);
}

int CStreamCfgBusiness::SetRecordHolidayParameters(int userId, int channel, tagCORLINK_HOLIDAY_RECORD* record) const
{
    return WriteChannelSized(userId, channel, CORLINK_SET_HOLIDAY_RECORD, record);
}

int CStreamCfgBusiness::GetSnapshotCfgParameters(int userId, int channel, tagCORLINK_JPEG_CAPTURE_CFG* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_JPEG_CAPTURE_CFG, record);
}

int CStreamCfgBusiness::SetSnapshotCfgParameters(int userId, int channel, tagCORLINK_JPEG_CAPTURE_CFG* record) const
{
    return WriteChannelSized(userId, channel, CORLINK_SET_JPEG_CAPTURE_CFG, record);
}

int CStreamCfgBusiness::GetSnapshotSchedParameters(int userId, int channel, tagCORLINK_SCHED_CAPTURECFG* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_SCHED_CAPTURECFG, record);
}

int CStreamCfgBusiness::SetSnapshotSchedParameters(int userId, int channel, tagCORLINK_SCHED_CAPTURECFG* record) const
{
    return WriteChannelSized(userId, channel, CORLINK_SET_SCHED_CAPTURECFG, record);
}

int CStreamCfgBusiness::GetQuotaSettings(int userId, int channel, tagCORLINK_DISK_QUOTA_CFG* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_DISK_QUOTA_CFG, record);
}

int CStreamCfgBusiness::SetQuotaSettings(int userId, int channel, const tagCORLINK_DISK_QUOTA_CFG* record) const
{
    return WriteChannel(userId, channel, CORLINK_SET_DISK_QUOTA_CFG, record);
}

int CStreamCfgBusiness::GetPTZParameters(int userId, int channel, CORLINK_DECODERCFG_V30* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_DECODERCFG_V30, record);
}

int CStreamCfgBusiness::SetPTZParameters(int userId, int channel, const CORLINK_DECODERCFG_V30* record) const
{
    return WriteChannel(userId, channel, CORLINK_SET_DECODERCFG_V30, record);
}

int CStreamCfgBusiness::GetPOEAdapterTypeInfo(int userId, int channel, tagCORLINK_POE_CHANNEL_ADD_MODE* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_POE_CHANNEL_ADD_MODE, record);
}

int CStreamCfgBusiness::SetPOEAdapterTypeInfo(int userId, int channel,
                                              const tagCORLINK_POE_CHANNEL_ADD_MODE* record) const
{
    return WriteChannel(userId, channel, CORLINK_SET_POE_CHANNEL_ADD_MODE, record);
}

int CStreamCfgBusiness::GetAccessCameraInfo(int userId, int channel, tagCORLINK_ACCESS_CAMERA_INFO* record) const
{
    return ReadChannel(userId, channel, CORLINK_GET_ACCESS_CAMERA_INFO, record, true);
}

int CStreamCfgBusiness::GetMotionHolidayParameters(int userId, int channel, int command,
                                                   tagCORLINK_HOLIDAY_HANDLE* handle) const
{
    if (command < 0)
        return -1;
    return ReadChannel(userId, channel, uint32_t(command), handle);
}

int CStreamCfgBusiness::SetMotionHolidayParameters(int userId, int channel, int command,
                                                   tagCORLINK_HOLIDAY_HANDLE* handle) const
{
    if (command < 0)
        return -1;
    return WriteChannelSized(userId, channel, uint32_t(command), handle);
}

// ------------------------------------------------------ picture-block parts

int CStreamCfgBusiness::GetCoverParameters(int userId, int channel, CORLINK_HIDEALARM_V30* record) const
{
    return ReadPicturePart(userId, channel, record, [&](const CORLINK_PICCFG& block) { *record = block.hideAlarm; });
}

int CStreamCfgBusiness::SetCoverParameters(int userId, int channel, const CORLINK_HIDEALARM_V30* record) const
{
    return ChangePicture(userId, channel, record, [&](CORLINK_PICCFG& block) { block.hideAlarm = *record; });
}

int CStreamCfgBusiness::GetVideoLossParameters(int userId, int channel, CORLINK_VILOST_V30* record) const
{
    return ReadPicturePart(userId, channel, record, [&](const CORLINK_PICCFG& block) { *record = block.videoLost; });
}

int CStreamCfgBusiness::SetVideoLossParameters(int userId, int channel, const CORLINK_VILOST_V30* record) const
{
    return ChangePicture(userId, channel, record, [&](CORLINK_PICCFG& block) { block.videoLost = *record; });
}

int CStreamCfgBusiness::GetMotionParameters(int userId, int channel, CORLINK_MOTION_V30* record) const
{
    return ReadPicturePart(userId, channel, record, [&](const CORLINK_PICCFG& block) { *record = block.motion; });
}

int CStreamCfgBusiness::SetMotionParameters(int userId, int channel, const CORLINK_MOTION_V30* record) const
{
    return ChangePicture(userId, channel, record, [&](CORLINK_PICCFG& block) { block.motion = *record; });
}

int CStreamCfgBusiness::GetPrivacyParameters(int userId, int channel, _tagPrivacyParameters* record) const
{
    return ReadPicturePart(userId, channel, record, [&](const CORLINK_PICCFG& block) {
        record->enabled = block.privacyEnabled;
        memcpy(record->areas, block.privacyAreas, sizeof(record->areas));
    });
}

int CStreamCfgBusiness::SetPrivacyParameters(int userId, int channel, const _tagPrivacyParameters* record) const
{
    return ChangePicture(userId, channel, record, [&](CORLINK_PICCFG& block) {
        block.privacyEnabled = record->enabled;
        memcpy(block.privacyAreas, record->areas, sizeof(block.privacyAreas));
    });
}

int CStreamCfgBusiness::GetOSDParameters(int userId, int channel, _tagOSDParameters* record) const
{
    return ReadPicturePart(userId, channel, record, [&](const CORLINK_PICCFG& block) {
        record->showName = block.showChannelName;
        record->nameX = block.nameX;
        record->nameY = block.nameY;
        memcpy(record->channelName, block.channelName, sizeof(block.channelName));
        record->showOsd = block.showOsd;
        record->osdX = block.osdX;
        record->osdY = block.osdY;
        record->dateFormat = block.dateFormat;
        record->showWeek = block.showWeek;
        record->osdAttribute = block.osdAttribute;
        record->timeFormat = block.timeFormat;
        record->osdOption = block.osdOption;
    });
}

int CStreamCfgBusiness::SetOSDParameters(int userId, int channel, const _tagOSDParameters* record,
                                         bool keepName) const
{
    return ChangePicture(userId, channel, record, [&](CORLINK_PICCFG& block) {
        block.showChannelName = record->showName;
        block.nameX = record->nameX;
        block.nameY = record->nameY;
        if (!keepName)
            memcpy(block.channelName, record->channelName, sizeof(block.channelName));
        block.showOsd = record->showOsd;
        block.osdX = record->osdX;
        block.osdY = record->osdY;
        block.dateFormat = record->dateFormat;
        block.showWeek = record->showWeek;
        block.osdAttribute = record->osdAttribute;
        block.timeFormat = record->timeFormat;
        block.osdOption = record->osdOption;
    });
}

// ------------------------------------------------------ other exchanges

int CStreamCfgBusiness::GetCompressionAbility(int userId, int channel, tagCORLINK_COMPRESSIONCFG_ABILITY* record) const
{
    if (Refused(userId, channel))
        return -1;
    return ReadByCall(userId, record, [&](tagCORLINK_COMPRESSIONCFG_ABILITY* copy) {
        const int32_t number = channel;
        return CORLINK_GetDeviceAbility(userId, CORLINK_ABILITY_COMPRESSION, &number, sizeof(number), copy,
                                        sizeof(tagCORLINK_COMPRESSIONCFG_ABILITY));
    });
}

int CStreamCfgBusiness::GetCompressionLimit(int userId, int channel, int stream,
                                            const CORLINK_COMPRESSIONCFG_V30& compression,
                                            tagCORLINK_COMPRESSIONCFG_ABILITY* record) const
{
    if (Refused(userId, channel) || stream < 0 || stream > 2)
        return -1;
    return ReadByCall(userId, record, [&](tagCORLINK_COMPRESSIONCFG_ABILITY* copy) {
        CORLINK_COMPRESSION_LIMIT request {};
        request.size = sizeof(request);
        request.channel = uint32_t(channel);
        request.stream = uint8_t(stream + 1);
        request.compression = compression;
        return CORLINK_GetDeviceAbility(userId, CORLINK_ABILITY_COMPRESSION_LIMIT, &request, sizeof(request), copy,
                                        sizeof(tagCORLINK_COMPRESSIONCFG_ABILITY));
    });
}

int CStreamCfgBusiness::GetPictureAbility(int userId, int channel, CORLINK_PIC_ABILITY* record) const
{
    if (Refused(userId, channel))
        return -1;
    return ReadByCall(userId, record, [&](CORLINK_PIC_ABILITY* copy) {
        const int32_t number = channel;
        return CORLINK_GetDeviceAbility(userId, CORLINK_ABILITY_PICTURE, &number, sizeof(number), copy,
                                        sizeof(CORLINK_PIC_ABILITY));
    });
}

int CStreamCfgBusiness::GetDefaultVideoEffect(int userId, int channel, const tagCORLINK_DEFAULT_VIDEO_COND* condition,
                                              tagCORLINK_VIDEO_EFFECT* effect, uint32_t* status) const
{
    if (Refused(userId, channel) || !condition || !effect || !status)
        return -1;
    tagCORLINK_VIDEO_EFFECT copy {};
    uint32_t answered = 0;
    if (!CORLINK_GetDeviceConfig(userId, CORLINK_GET_DEFAULT_VIDEO_EFFECT, uint32_t(channel), condition,
                                 sizeof(tagCORLINK_DEFAULT_VIDEO_COND), &answered, &copy, sizeof(copy)))
        return -1;
    *effect = copy;
    *status = answered;
    return 0;
}

int CStreamCfgBusiness::SetSingleVideoEffect(int userId, int channel, tagCORLINK_VIDEOPARA_V40* record) const
{
    if (Refused(userId, channel) || !record)
        return -1;
    return CORLINK_RemoteControl(userId, CORLINK_REMOTE_VIDEO_EFFECT, record, sizeof(*record)) ? 0 : -1;
}

int CStreamCfgBusiness::GetVideoPictureParameters(int userId, int channel, _tagPictureColor* colour) const
{
    if (Refused(userId, channel) || !colour)
        return -1;
    _tagPictureColor read {};
    if (!CORLINK_GetVideoEffect(userId, channel, &read.brightness, &read.contrast, &read.saturation, &read.hue))
        return -1;
    *colour = read;
    return 0;
}

int CStreamCfgBusiness::SetVideoPictureParameters(int userId, int channel, const _tagPictureColor* colour) const
{
    if (Refused(userId, channel) || !colour)
        return -1;
    if (CORLINK_SetVideoEffect(userId, channel, colour->brightness, colour->contrast, colour->saturation, colour->hue))
        return 0;
    return ErrorCode();
}

int CStreamCfgBusiness::GetPictureColors(int handle, _tagPictureColor* colour) const
{
    if (handle < 0 || !colour)
        return -1;
    CORLINK_ClientGetVideoEffect(handle, &colour->brightness, &colour->contrast, &colour->saturation, &colour->hue);
    return 0;
}

int CStreamCfgBusiness::SetPictureColors(int handle, const _tagPictureColor* colour) const
{
    if (handle < 0 || !colour)
        return -1;
    CORLINK_ClientSetVideoEffect(handle, colour->brightness, colour->contrast, colour->saturation, colour->hue);
    return 0;
}

int CStreamCfgBusiness::GetPTZProtocol(int userId, CORLINK_PTZCFG* record) const
{
    return ReadByCall(userId, record, [&](CORLINK_PTZCFG* copy) { return CORLINK_GetPTZProtocol(userId, copy); });
}

int CStreamCfgBusiness::GetPTZProtocolEx(int userId, int channel, CORLINK_PTZCFG* record) const
{
    return ReadByCall(userId, record,
                      [&](CORLINK_PTZCFG* copy) { return CORLINK_GetPTZProtocol_Ex(userId, channel, copy); });
}

bool CStreamCfgBusiness::ParaseAllHolidayEnable(int userId) const
{
    if (userId < 0)
        return false;
    auto table = std::make_unique<tagCORLINK_HOLIDAY_PARAM_CFG>();
    uint32_t returned = 0;
    if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_HOLIDAY_PARAM_CFG, kWholeDevice, table.get(),
                              sizeof(tagCORLINK_HOLIDAY_PARAM_CFG), &returned))
        return false;
    for (const CORLINK_HOLIDAY_PARAM& holiday : table->holiday) {
        if (holiday.enabled != 0)
            return true;
    }
    return false;
}

// ------------------------------------------------------------ text tables

int CStreamCfgBusiness::TransCompresstoNum(unsigned int code)
{
    if (code & 0x80000000u)
        return int((code >> 10) & 0x1FFFFF);
    static const int kRates[] = { 16, 32, 48, 64, 80, 96, 128, 160, 192, 224, 256, 320, 384, 448, 512,
                                  640, 768, 896, 1024, 1280, 1536, 1792, 2048, 2560, 3072, 4096, 5120, 6144, 7168, 8192 };
    if (code >= 1 && code <= sizeof(kRates) / sizeof(kRates[0]))
        return kRates[code - 1];
    return 0;
}

std::string CStreamCfgBusiness::TransResolution(const std::string& name, bool pal)
{
    struct Entry {
        const char* part;
        const char* ntsc;
        const char* pal;
    };
    static const Entry kTexts[] = {
        { "DCIF", "DCIF(528*320)", "DCIF(528*384)" },
        { "QCIF", "QCIF(176*120)", "QCIF(176*144)" },
        { "4CIF", "4CIF(704*480)", "4CIF(704*576)" },
        { "2CIF", "2CIF(704*240)", "2CIF(704*288)" },
        { "WD1", "WD1(960*480)", "WD1(960*576)" },
        { "CIF", "CIF(352*240)", "CIF(352*288)" },
        { "QQVGA", "QQVGA(160*120)", nullptr },
        { "QVGA", "QVGA(320*240)", nullptr },
        { "UXGA", "UXGA(1600*1200)", nullptr },
        { "SVGA", "SVGA(800*600)", nullptr },
        { "720", "HD720p(1280*720)", nullptr },
        { "XVGA", "XVGA(1280*960)", nullptr },
        { "900", "HD900p(1600*912)", nullptr },
        { "SXGAP", "SXGAp(1280*1024)", nullptr },
        { "1080I", "HD1080i(1920*1080)", nullptr },
        { "1080", "HD1080p(1920*1080)", nullptr },
        { "SXGA", "SXGA(1280*1024)", nullptr },
        { "XGA", "XGA(1024*768)", nullptr },
        { "VGA", "VGA(640*480)", nullptr },
    };
    std::string upper = name;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const Entry& entry : kTexts) {
        if (upper.find(entry.part) != std::string::npos)
            return pal && entry.pal ? entry.pal : entry.ntsc;
    }
    return name;
}

std::string CStreamCfgBusiness::TransResolutionByValue(int value)
{
    struct Entry {
        int value;
        const char* text;
    };
    static const Entry kTexts[] = { { 0, "DCIF(528*384)" }, { 1, "CIF(352*288)" }, { 2, "QCIF(176*144)" },
                                    { 3, "4CIF(704*576)" }, { 4, "2CIF(704*288)" }, { 6, "QVGA(320*240)" },
                                    { 16, "VGA(640*480)" }, { 17, "UXGA(1600*1200)" }, { 18, "SVGA(800*600)" },
                                    { 19, "HD720p(1280*720)" }, { 20, "XVGA(1280*960)" }, { 21, "HD900p(1600*912)" },
                                    { 22, "SXGAp(1280*1024)" }, { 27, "HD1080i(1920*1080)" }, { 28, "2560*1920" },
                                    { 29, "1600*304" }, { 30, "2048*1536" }, { 31, "2448*2048" },
                                    { 32, "2448*1200" }, { 33, "2448*800" }, { 34, "XGA(1024*768)" } };
    for (const Entry& entry : kTexts) {
        if (entry.value == value)
            return entry.text;
    }
    return std::string();
}

}  // namespace Zelvio
