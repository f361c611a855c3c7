// The basic capability document: hardware, software features, the local
// video output and the setting changes that make the device reboot.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

struct HardwareCapability {
    bool valid = false;
    uint32_t HardwareVersion = 0;
    uint32_t AlarmInPortNum = 0;
    uint32_t AlarmOutPortNum = 0;
    uint32_t RS232Num = 0;
    uint32_t RS485Num = 0;
    uint32_t NetworkPortNum = 0;
    uint32_t USBNum = 0;
    uint32_t FlashSize = 0;
    uint32_t RamSize = 0;
    int32_t USBVersion = 0;
    uint32_t SDNum = 0;
    uint32_t HardDiskNum = 0;
    uint32_t SATANum = 0;
    uint32_t eSATANum = 0;
    uint32_t miniSASNum = 0;
    uint32_t VideoInNum = 0;
    uint32_t AudioInNum = 0;
    uint32_t VideoOutNum = 0;
    uint32_t AudioOutNum = 0;
    uint32_t AudioTalkNum = 0;
    bool SDSupport = false;
    bool WiFiSupport = false;
    bool POESupport = false;
    bool IRSupport = false;
    bool VideoOutSupport = false;
    bool ResetSupport = false;
    uint32_t AnalogChannelNum = 0;
    uint32_t IPChannelNum = 0;
    bool MultiNetworkCard = false;
    uint32_t NetworkCardNumber = 0;
    bool BondingSupport = false;
    uint32_t VGANumber = 0;
    uint32_t HDMINumber = 0;
    uint32_t CVBSNumber = 0;
    uint32_t AuxoutNumber = 0;
    int32_t RAIDType = 0;

    explicit HardwareCapability(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct LocalVout {
    bool valid = false;
    OptElement mainVoutType;

    explicit LocalVout(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// Valid as soon as any of its elements was found, whatever its value.
struct NeedReboot {
    bool valid = false;
    bool ImportConfigurationFileReboot = false;
    bool EsataUseageChange = false;
    bool AlarmInTypeChange = false;
    bool AnalogChanEnableChange = false;
    bool RestoreConfig = false;
    bool RS232workModeChange = false;
    bool NetPortChange = false;
    bool RtspPortChange = false;
    bool DhcpEnableChange = false;
    bool HttpPortChange = false;
    bool PPPoEChange = false;
    bool NetMultiCastIPChange = false;
    bool HardDiskParamChange = false;
    bool RecordTimeChange = false;
    bool VideoEncodeTypeChange = false;
    bool AudioEncodeTypeChange = false;
    bool StandardTypeChange = false;
    bool DehazeEnableChange = false;
    bool LineCodingEnableChange = false;
    bool LocalOutputEnableChange = false;
    bool LocalMainVoutTypeChange = false;

    explicit NeedReboot(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct SoftwareCapability {
    bool valid = false;
    bool NewHdNo = false;
    uint32_t MaxNetworkHDNum = 0;
    bool NasSupport = false;
    uint32_t NasNumber = 0;
    uint32_t ShowStringNumber = 0;
    bool MotionDetectAlarmSupport = false;
    bool VILostAlarmSupport = false;
    bool HideAlarmSupport = false;
    bool ShelterSupport = false;
    bool RtspSupport = false;
    bool RtpoverRtspSupport = false;
    bool RtspoverHttpSupport = false;
    bool NtpSupport = false;
    bool EptzSupport = false;
    bool PtzSupport = false;
    bool DDNSSupport = false;
    std::vector<int32_t> DDNSHostType;
    bool SNMPSupport = false;
    std::vector<int32_t> SNMPVersion;
    bool UPNPSupport = false;
    bool iSCSISupport = false;
    uint32_t iSCSINum = 0;
    bool Ipv6Support = false;
    bool VCASupport = false;
    bool MultipleStreamSupport = false;
    bool SubStreamSupport = false;
    bool EmailSupport = false;
    std::vector<int32_t> VYDRVersion;
    uint32_t ZeroChanNumber = 0;
    bool BackupSupport = false;
    bool FindFileByEventSupport = false;
    bool SmartSearchSupport = false;
    bool ATMSupport = false;
    bool FileLockSupport = false;
    bool BitrateLimitSupport = false;
    uint32_t MaxLoginNum = 0;
    uint32_t MaxPreviewNum = 0;
    uint32_t MaxPlayBackNum = 0;
    uint32_t MaxChanLinkNum = 0;
    bool ShutDownSupport = false;
    bool FrameFreezeSupport = false;
    bool HDgroupConfig = false;
    bool RS232Config = false;
    bool PPPoEConfig = false;
    bool RedundancyRecord = false;
    bool VideoOutScaleConfig = false;
    bool GuestUser = false;
    bool UploadFTP = false;
    bool NotSupportDiskQuota = false;
    Zelvio::LocalVout LocalVout;
    // Declared here, read in its document place before NotSupportDiskQuota.
    bool IPCPlug = false;
    bool DrawFrameRecord = false;
    bool DelInvalidDisk = false;
    Zelvio::NeedReboot NeedReboot;

    explicit SoftwareCapability(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct BasicCapability {
    bool valid = false;
    Zelvio::HardwareCapability HardwareCapability;
    Zelvio::SoftwareCapability SoftwareCapability;

    explicit BasicCapability(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio
