#pragma once

#include "CObservableChannel.h"

#include "InfoMgr/DataProcess/CChannelDataProcess.h"
#include "InfoMgr/DataProcess/CPresetDataProcess.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"
#include "Public/CPointerList.h"
#include "Public/CPooledObject.h"
#include "Public/CSlimSharedMutex.h"

#include <corlink/Corlink.h>
#include <zorp/Zorp.h>

#include <atomic>
#include <map>
#include <shared_mutex>
#include <string>
#include <vector>

namespace Zelvio {

class CDevice;
class CNVR;
class CStream;
struct tagDeviceData;

// One video channel of a device (analog, IP or zero channel), the image of
// its TInfo_Channel row. Its device creates, renumbers, enables and deletes
// it; other parts read the record and the enabled flag directly. A channel
// may be linked to the NVR that records it and follows that NVR's state.
//
// Locks: the NVR lock before the data lock; the preset lock alone.
class CChannel : public CObservableChannel, public CObserver, public CPooledObject<CChannel> {
public:
    static constexpr unsigned int PRESET_COUNT = 256;

    // Throws CError(4) when the row names an NVR that does not exist.
    CChannel(const tagChannelData& channel, const CDevice* device, bool enabled);
    // With its presets already read (the device list loads them all at once).
    CChannel(const tagChannelData& channel, const CDevice* device, bool enabled,
             std::vector<tagPresetData> presets);
    ~CChannel() override;

    // Notify 1 or 2 only when the flag changes.
    void Enable();
    void Disable();
    bool IsEnabled() const { return m_bEnable.load(); }

    const tagDeviceData& GetHostDeviceData() const;
    uint8_t GetHostDeviceSupport() const;
    int GetHostDeviceUserID() const;
    std::string GetHostDeviceIPAddr() const;
    const std::map<unsigned int, CORLINK_SINGLE_NET_DISK_INFO>& GetHostDeviceNetDiskInfo() const;

    // Each writes the row when the value changes; none notifies.
    void SetChannelNo(unsigned int channelNo);
    bool SetChannelName(const std::string& name);
    void SetPicturePath(const std::string& path);
    // Moves the channel between the analog and IP runs of its device.
    void SetChannelType(int type);

    bool SetPTZSpeed(int speed);
    int GetPTZSpeed() const { return m_iPTZSpeed.load(); }

    // The NVR that records the channel; an empty handle removes the link.
    void SetNVR(const CHandle<CNVR>& nvr);
    CHandle<CNVR> GetNVR() const;
    // The linked NVR notified or was deleted.
    void Update() override;

    // Reads the name the device shows (a zero channel only checks that its
    // configuration answers); false when disabled or the device refuses.
    bool RefreshChannelName();
    bool GetZeroState(float& x, float& y, bool& fullScreen);
    bool SetZeroState(float x, float y, bool fullScreen);

    // Presets are numbered 1 to 256; other numbers read empty and are refused.
    void GetPresetName(std::vector<std::string>& names) const;
    std::string GetPresetName(unsigned int presetNo) const;
    bool SetPresetName(const std::string& name, unsigned int presetNo);

    tagChannelData m_struChannel;
    const CDevice* m_pDevice;
    std::atomic<bool> m_bEnable;
    mutable std::shared_mutex m_dataMutex;

    // The streams that show this channel; each adds and removes itself. Most
    // channels are shown once: that one stays inside the object.
    CPointerList<CStream> m_streams;
    // Set and read by PTZ control only.
    std::atomic<bool> m_b3DPosition { false };
    std::atomic<bool> m_bAutoTurn { false };
    std::atomic<bool> m_bRecordPattern { false };
    std::atomic<bool> m_bRunPattern { false };
    std::atomic<bool> m_bLight { false };
    std::atomic<bool> m_bWiper { false };

private:
    bool ReadZeroZoom(CORLINK_ZERO_ZOOMCFG& zoom) const;

    std::atomic<int> m_iPTZSpeed { 1 };
    // Neither lock is taken again by its holder; four bytes each beside the
    // forty of a re-entrant mutex, in an object there are thousands of.
    mutable CSlimSharedMutex m_nvrMutex;
    mutable CSlimSharedMutex m_presetMutex;
    CHandle<CNVR> m_nvr;
    std::vector<tagPresetData> m_presets;
};

}  // namespace Zelvio
