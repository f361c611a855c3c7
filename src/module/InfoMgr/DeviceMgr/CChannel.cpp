#include "CChannel.h"

#include "CDevice.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/CError.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

namespace Zelvio {

namespace {

const uint32_t kNoNVR = static_cast<uint32_t>(-1);
const int kZeroChannel = 2;

// A device's GB2312 text as UTF-8; bytes that do not convert become '?'.
bool Gb2312ToUtf8(const char* text, size_t size, std::string& out)
{
    iconv_t converter = iconv_open("UTF-8", "GB2312");
    if (converter == iconv_t(-1))
        return false;
    char input[64];
    size_t length = strnlen(text, size);
    memcpy(input, text, length);
    char output[1024];
    char* in = input;
    size_t inLeft = length;
    char* outPtr = output;
    size_t outLeft = sizeof(output) - 1;
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG || outLeft == 0)
            break;
        // An invalid or cut-off sequence: one replacement per byte skipped.
        *outPtr++ = '?';
        --outLeft;
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    out.assign(output, size_t(outPtr - output));
    return true;
}

std::vector<tagPresetData> StoredPresets(unsigned int channelLSH)
{
    std::vector<tagPresetData> presets;
    CPresetDataProcess::SeletByChannelLSH(presets, channelLSH);
    return presets;
}

}  // namespace

CChannel::CChannel(const tagChannelData& channel, const CDevice* device, bool enabled)
    : CChannel(channel, device, enabled, StoredPresets(channel.LSH))
{
}

CChannel::CChannel(const tagChannelData& channel, const CDevice* device, bool enabled,
                   std::vector<tagPresetData> presets)
    : m_struChannel(channel), m_pDevice(device), m_bEnable(enabled)
{
    m_presets = std::move(presets);
    if (m_struChannel.NVRLSH != kNoNVR) {
        m_nvr = CSingleton<CNVRMgr>::Instance()->FindNVR(static_cast<unsigned int>(m_struChannel.NVRLSH));
        if (m_nvr.Empty())
            throw CError(4, "Datebase exception, channel's NVR is not existed.", 0);
        RegisterWith(m_nvr.GetLinkObservable());
    }
}

CChannel::~CChannel()
{
    {
        std::lock_guard<CSlimSharedMutex> guard(m_nvrMutex);
        UnregisterWith(m_nvr.GetLinkObservable());
    }
    if (m_bEnable.exchange(false))
        NotifyObservers(STATE_DISABLED);
    m_pDevice = nullptr;
}

void CChannel::Enable()
{
    if (!m_bEnable.exchange(true))
        NotifyObservers(STATE_ENABLED);
}

void CChannel::Disable()
{
    if (m_bEnable.exchange(false))
        NotifyObservers(STATE_DISABLED);
}

const tagDeviceData& CChannel::GetHostDeviceData() const
{
    return m_pDevice->m_struDevice;
}

uint8_t CChannel::GetHostDeviceSupport() const
{
    return m_pDevice->m_bySupport;
}

int CChannel::GetHostDeviceUserID() const
{
    return m_pDevice->m_lUserID;
}

std::string CChannel::GetHostDeviceIPAddr() const
{
    // A login writes the text; a copy taken under the device's lock is whole.
    std::shared_lock<std::shared_mutex> lock(m_pDevice->m_dataMutex);
    return m_pDevice->m_strLoginAddress;
}

const std::map<unsigned int, CORLINK_SINGLE_NET_DISK_INFO>& CChannel::GetHostDeviceNetDiskInfo() const
{
    return m_pDevice->m_mapNetDisks;
}

void CChannel::SetChannelNo(unsigned int channelNo)
{
    std::unique_lock<std::shared_mutex> lock(m_dataMutex);
    if (m_struChannel.ChannelNo == channelNo)
        return;
    m_struChannel.ChannelNo = channelNo;
    CChannelDataProcess::Update(m_struChannel);
}

bool CChannel::SetChannelName(const std::string& name)
{
    if (name.empty())
        return false;
    std::unique_lock<std::shared_mutex> lock(m_dataMutex);
    if (name.compare(0, 64, m_struChannel.Name, strnlen(m_struChannel.Name, 64)) == 0)
        return true;
    CopyText(m_struChannel.Name, name);
    CChannelDataProcess::Update(m_struChannel);
    return true;
}

void CChannel::SetPicturePath(const std::string& path)
{
    std::string stored;
    CopyText(stored, tagChannelData::PICTURE_PATH_SIZE, path);
    std::unique_lock<std::shared_mutex> lock(m_dataMutex);
    if (stored == m_struChannel.PicturePath)
        return;
    m_struChannel.PicturePath = std::move(stored);
    CChannelDataProcess::Update(m_struChannel);
}

void CChannel::SetChannelType(int type)
{
    std::unique_lock<std::shared_mutex> lock(m_dataMutex);
    if (m_struChannel.ChannelType == type)
        return;
    m_struChannel.ChannelType = type;
    CChannelDataProcess::Update(m_struChannel);
}

bool CChannel::SetPTZSpeed(int speed)
{
    if (speed < 1 || speed > 7)
        return false;
    m_iPTZSpeed = speed;
    return true;
}

// ------------------------------------------------------------- NVR link

CHandle<CNVR> CChannel::GetNVR() const
{
    std::lock_guard<CSlimSharedMutex> guard(m_nvrMutex);
    return m_nvr;
}

void CChannel::SetNVR(const CHandle<CNVR>& nvr)
{
    CObservable* oldLink = nullptr;
    CObservable* newLink = nullptr;
    bool removed = false;
    {
        std::lock_guard<CSlimSharedMutex> guard(m_nvrMutex);
        if (nvr == m_nvr)
            return;
        removed = !m_nvr.Empty();
        oldLink = m_nvr.GetLinkObservable();
        m_nvr = nvr;
        newLink = nvr.Empty() ? nullptr : nvr.GetLinkObservable();
        {
            std::unique_lock<std::shared_mutex> lock(m_dataMutex);
            m_struChannel.NVRLSH = newLink ? nvr->m_struNVR.LSH : kNoNVR;
            CChannelDataProcess::Update(m_struChannel);
        }
    }
    // (Un)registering waits for a notification of that link under way, whose
    // Update() takes the NVR lock: so it happens with the lock released.
    UnregisterWith(oldLink);
    if (removed)
        NotifyObservers(STATE_NVR_UNLINKED);
    if (newLink) {
        RegisterWith(newLink);
        NotifyObservers(STATE_NVR_LINKED);
    }
}

void CChannel::Update()
{
    bool unlinked = false;
    bool loggedOut = false;
    {
        std::lock_guard<CSlimSharedMutex> guard(m_nvrMutex);
        if (m_nvr.Empty()) {
            // Deleted; a link removed by SetNVR has set the key already.
            if (m_struChannel.NVRLSH != kNoNVR) {
                std::unique_lock<std::shared_mutex> lock(m_dataMutex);
                m_struChannel.NVRLSH = kNoNVR;
                CChannelDataProcess::Update(m_struChannel);
                unlinked = true;
            }
        } else {
            try {
                loggedOut = m_nvr->GetState() == CObservableNVR::STATE_LOGOUT;
            } catch (const CHandleException&) {
            }
        }
    }
    if (unlinked)
        NotifyObservers(STATE_NVR_UNLINKED);
    else if (loggedOut)
        NotifyObservers(STATE_NVR_LOGOUT);
}

// ---------------------------------------------------------- device reads

bool CChannel::RefreshChannelName()
{
    if (!m_bEnable)
        return false;
    const int userId = GetHostDeviceUserID();
    uint32_t returned = 0;
    if (m_struChannel.ChannelType == kZeroChannel) {
        CORLINK_ZEROCHANCFG zero;
        memset(&zero, 0, sizeof(zero));
        if (CORLINK_GetDVRConfig(userId, CORLINK_GET_ZEROCHANCFG, int32_t(m_struChannel.ChannelNo), &zero,
                                 sizeof(zero), &returned))
            return true;
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    auto picture = std::make_unique<CORLINK_PICCFG>();
    memset(picture.get(), 0, sizeof(*picture));
    if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_PICCFG, int32_t(m_struChannel.ChannelNo), picture.get(),
                              sizeof(*picture), &returned)) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    std::string name;
    if (!Gb2312ToUtf8(picture->channelName, sizeof(picture->channelName), name))
        return false;
    std::unique_lock<std::shared_mutex> lock(m_dataMutex);
    if (!name.empty() && name.compare(0, 64, m_struChannel.Name, strnlen(m_struChannel.Name, 64)) != 0) {
        CopyText(m_struChannel.Name, name);
        CChannelDataProcess::Update(m_struChannel);
    }
    return true;
}

bool CChannel::ReadZeroZoom(CORLINK_ZERO_ZOOMCFG& zoom) const
{
    memset(&zoom, 0, sizeof(zoom));
    uint32_t returned = 0;
    return CORLINK_GetDVRConfig(GetHostDeviceUserID(), CORLINK_GET_ZERO_ZOOM, int32_t(m_struChannel.ChannelNo),
                                &zoom, sizeof(zoom), &returned)
        != 0;
}

bool CChannel::GetZeroState(float& x, float& y, bool& fullScreen)
{
    if (m_struChannel.ChannelType != kZeroChannel || !m_bEnable)
        return false;
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    CORLINK_ZERO_ZOOMCFG zoom;
    if (!ReadZeroZoom(zoom))
        return false;
    x = zoom.x;
    y = zoom.y;
    fullScreen = zoom.fullScreen == 1 || zoom.showComposite == 0;
    return true;
}

bool CChannel::SetZeroState(float x, float y, bool fullScreen)
{
    if (m_struChannel.ChannelType != kZeroChannel || !m_bEnable)
        return false;
    std::unique_lock<std::shared_mutex> lock(m_dataMutex);
    CORLINK_ZERO_ZOOMCFG zoom;
    if (!ReadZeroZoom(zoom))
        return false;
    zoom.x = x;
    zoom.y = y;
    zoom.fullScreen = fullScreen ? 1 : 0;
    return CORLINK_SetDVRConfig(GetHostDeviceUserID(), CORLINK_SET_ZERO_ZOOM, int32_t(m_struChannel.ChannelNo),
                                &zoom, sizeof(zoom))
        != 0;
}

// ---------------------------------------------------------------- presets

void CChannel::GetPresetName(std::vector<std::string>& names) const
{
    std::lock_guard<CSlimSharedMutex> guard(m_presetMutex);
    names.resize(PRESET_COUNT);
    for (const tagPresetData& preset : m_presets) {
        if (preset.PresetNo >= 1 && unsigned(preset.PresetNo) <= PRESET_COUNT)
            names[size_t(preset.PresetNo - 1)] = preset.Name;
    }
}

std::string CChannel::GetPresetName(unsigned int presetNo) const
{
    std::lock_guard<CSlimSharedMutex> guard(m_presetMutex);
    if (presetNo < 1 || presetNo > PRESET_COUNT)
        return std::string();
    for (const tagPresetData& preset : m_presets) {
        if (preset.PresetNo == int32_t(presetNo))
            return preset.Name;
    }
    return std::string();
}

bool CChannel::SetPresetName(const std::string& name, unsigned int presetNo)
{
    if (presetNo < 1 || presetNo > PRESET_COUNT)
        return false;
    std::lock_guard<CSlimSharedMutex> guard(m_presetMutex);
    if (m_presets.empty()) {
        std::vector<tagPresetData> presets(PRESET_COUNT);
        for (unsigned int i = 0; i < PRESET_COUNT; ++i) {
            presets[i].ChannelLSH = m_struChannel.LSH;
            presets[i].PresetNo = int32_t(i + 1);
        }
        CDBTransaction transaction;
        for (tagPresetData& preset : presets)
            CPresetDataProcess::InsertInto(preset);
        if (!transaction.Commit())
            return false;
        m_presets.swap(presets);
    }
    // Stored rows may be fewer than 256: find the preset by its number.
    for (tagPresetData& preset : m_presets) {
        if (preset.PresetNo == int32_t(presetNo)) {
            tagPresetData changed = preset;
            CopyText(changed.Name, name);
            CPresetDataProcess::Update(changed);
            preset = changed;
            return true;
        }
    }
    return false;
}

}  // namespace Zelvio
