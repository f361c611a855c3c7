#include "BasicCapability.h"

#include "CapabilityReader.h"

namespace Zelvio {

using namespace CapabilityReader;

BasicCapability::BasicCapability(const std::string& text)
{
    Parse(text);
}

void BasicCapability::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    EnterRoot(document, "BasicCapability");
    ParseChild(document, "HardwareCapability", HardwareCapability);
    ParseChild(document, "SoftwareCapability", SoftwareCapability);
    if (HardwareCapability.valid || SoftwareCapability.valid)
        valid = true;
}

HardwareCapability::HardwareCapability(const std::string& text)
{
    Parse(text);
}

void HardwareCapability::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "HardwareVersion", HardwareVersion))
        valid = true;
    if (ReadNumber(document, "AlarmInPortNum", AlarmInPortNum))
        valid = true;
    if (ReadNumber(document, "AlarmOutPortNum", AlarmOutPortNum))
        valid = true;
    if (ReadNumber(document, "RS232Num", RS232Num))
        valid = true;
    if (ReadNumber(document, "RS485Num", RS485Num))
        valid = true;
    if (ReadNumber(document, "NetworkPortNum", NetworkPortNum))
        valid = true;
    if (ReadNumber(document, "USBNum", USBNum))
        valid = true;
    if (ReadNumber(document, "FlashSize", FlashSize))
        valid = true;
    if (ReadNumber(document, "RamSize", RamSize))
        valid = true;
    if (ReadNumber(document, "USBVersion", USBVersion))
        valid = true;
    if (ReadNumber(document, "SDNum", SDNum))
        valid = true;
    if (ReadNumber(document, "HardDiskNum", HardDiskNum))
        valid = true;
    if (ReadNumber(document, "SATANum", SATANum))
        valid = true;
    if (ReadNumber(document, "eSATANum", eSATANum))
        valid = true;
    if (ReadNumber(document, "miniSASNum", miniSASNum))
        valid = true;
    if (ReadNumber(document, "VideoInNum", VideoInNum))
        valid = true;
    if (ReadNumber(document, "AudioInNum", AudioInNum))
        valid = true;
    if (ReadNumber(document, "VideoOutNum", VideoOutNum))
        valid = true;
    if (ReadNumber(document, "AudioOutNum", AudioOutNum))
        valid = true;
    if (ReadNumber(document, "AudioTalkNum", AudioTalkNum))
        valid = true;
    if (ReadFlag(document, "SDSupport", SDSupport))
        valid = true;
    if (ReadFlag(document, "WiFiSupport", WiFiSupport))
        valid = true;
    if (ReadFlag(document, "POESupport", POESupport))
        valid = true;
    if (ReadFlag(document, "IRSupport", IRSupport))
        valid = true;
    if (ReadFlag(document, "VideoOutSupport", VideoOutSupport))
        valid = true;
    if (ReadFlag(document, "ResetSupport", ResetSupport))
        valid = true;
    if (ReadNumber(document, "AnalogChannelNum", AnalogChannelNum))
        valid = true;
    if (ReadNumber(document, "IPChannelNum", IPChannelNum))
        valid = true;
    if (ReadFlag(document, "MultiNetworkCard", MultiNetworkCard))
        valid = true;
    if (ReadNumber(document, "NetworkCardNumber", NetworkCardNumber))
        valid = true;
    if (ReadFlag(document, "BondingSupport", BondingSupport))
        valid = true;
    if (ReadNumber(document, "VGANumber", VGANumber))
        valid = true;
    if (ReadNumber(document, "HDMINumber", HDMINumber))
        valid = true;
    if (ReadNumber(document, "CVBSNumber", CVBSNumber))
        valid = true;
    if (ReadNumber(document, "AuxoutNumber", AuxoutNumber))
        valid = true;
    if (ReadNumber(document, "RAIDType", RAIDType))
        valid = true;
}

SoftwareCapability::SoftwareCapability(const std::string& text)
{
    Parse(text);
}

void SoftwareCapability::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadFlag(document, "NewHdNo", NewHdNo))
        valid = true;
    if (ReadNumber(document, "MaxNetworkHDNum", MaxNetworkHDNum))
        valid = true;
    if (ReadFlag(document, "NasSupport", NasSupport))
        valid = true;
    if (ReadNumber(document, "NasNumber", NasNumber))
        valid = true;
    if (ReadNumber(document, "ShowStringNumber", ShowStringNumber))
        valid = true;
    if (ReadFlag(document, "MotionDetectAlarmSupport", MotionDetectAlarmSupport))
        valid = true;
    if (ReadFlag(document, "VILostAlarmSupport", VILostAlarmSupport))
        valid = true;
    if (ReadFlag(document, "HideAlarmSupport", HideAlarmSupport))
        valid = true;
    if (ReadFlag(document, "ShelterSupport", ShelterSupport))
        valid = true;
    if (ReadFlag(document, "RtspSupport", RtspSupport))
        valid = true;
    if (ReadFlag(document, "RtpoverRtspSupport", RtpoverRtspSupport))
        valid = true;
    if (ReadFlag(document, "RtspoverHttpSupport", RtspoverHttpSupport))
        valid = true;
    if (ReadFlag(document, "NtpSupport", NtpSupport))
        valid = true;
    if (ReadFlag(document, "EptzSupport", EptzSupport))
        valid = true;
    if (ReadFlag(document, "PtzSupport", PtzSupport))
        valid = true;
    if (ReadFlag(document, "DDNSSupport", DDNSSupport))
        valid = true;
    if (document.FindElem("DDNSHostType")) {
        StringToArray<int32_t>(DDNSHostType, document.x_GetElemContent(), ',');
        if (!DDNSHostType.empty())
            valid = true;
    }
    if (ReadFlag(document, "SNMPSupport", SNMPSupport))
        valid = true;
    if (document.FindElem("SNMPVersion")) {
        StringToArray<int32_t>(SNMPVersion, document.x_GetElemContent(), ',');
        if (!SNMPVersion.empty())
            valid = true;
    }
    if (ReadFlag(document, "UPNPSupport", UPNPSupport))
        valid = true;
    if (ReadFlag(document, "iSCSISupport", iSCSISupport))
        valid = true;
    if (ReadNumber(document, "iSCSINum", iSCSINum))
        valid = true;
    if (ReadFlag(document, "Ipv6Support", Ipv6Support))
        valid = true;
    if (ReadFlag(document, "VCASupport", VCASupport))
        valid = true;
    if (ReadFlag(document, "MultipleStreamSupport", MultipleStreamSupport))
        valid = true;
    if (ReadFlag(document, "SubStreamSupport", SubStreamSupport))
        valid = true;
    if (ReadFlag(document, "EmailSupport", EmailSupport))
        valid = true;
    if (document.FindElem("VYDRVersion")) {
        StringToArray<int32_t>(VYDRVersion, document.x_GetElemContent(), ',');
        if (!VYDRVersion.empty())
            valid = true;
    }
    if (ReadNumber(document, "ZeroChanNumber", ZeroChanNumber))
        valid = true;
    if (ReadFlag(document, "BackupSupport", BackupSupport))
        valid = true;
    if (ReadFlag(document, "FindFileByEventSupport", FindFileByEventSupport))
        valid = true;
    if (ReadFlag(document, "SmartSearchSupport", SmartSearchSupport))
        valid = true;
    if (ReadFlag(document, "ATMSupport", ATMSupport))
        valid = true;
    if (ReadFlag(document, "FileLockSupport", FileLockSupport))
        valid = true;
    if (ReadFlag(document, "BitrateLimitSupport", BitrateLimitSupport))
        valid = true;
    if (ReadNumber(document, "MaxLoginNum", MaxLoginNum))
        valid = true;
    if (ReadNumber(document, "MaxPreviewNum", MaxPreviewNum))
        valid = true;
    if (ReadNumber(document, "MaxPlayBackNum", MaxPlayBackNum))
        valid = true;
    if (ReadNumber(document, "MaxChanLinkNum", MaxChanLinkNum))
        valid = true;
    if (ReadFlag(document, "ShutDownSupport", ShutDownSupport))
        valid = true;
    if (ReadFlag(document, "FrameFreezeSupport", FrameFreezeSupport))
        valid = true;
    if (ReadFlag(document, "HDgroupConfig", HDgroupConfig))
        valid = true;
    if (ReadFlag(document, "RS232Config", RS232Config))
        valid = true;
    if (ReadFlag(document, "PPPoEConfig", PPPoEConfig))
        valid = true;
    if (ReadFlag(document, "RedundancyRecord", RedundancyRecord))
        valid = true;
    if (ReadFlag(document, "VideoOutScaleConfig", VideoOutScaleConfig))
        valid = true;
    if (ReadFlag(document, "GuestUser", GuestUser))
        valid = true;
    if (ReadFlag(document, "UploadFTP", UploadFTP))
        valid = true;
    if (ReadFlag(document, "IPCPlug", IPCPlug))
        valid = true;
    if (ReadFlag(document, "NotSupportDiskQuota", NotSupportDiskQuota))
        valid = true;
    if (ParseChild(document, "LocalVout", LocalVout))
        valid = true;
    if (ReadFlag(document, "DrawFrameRecord", DrawFrameRecord))
        valid = true;
    if (ReadFlag(document, "DelInvalidDisk", DelInvalidDisk))
        valid = true;
    if (ParseChild(document, "NeedReboot", NeedReboot))
        valid = true;
}

LocalVout::LocalVout(const std::string& text)
{
    Parse(text);
}

void LocalVout::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseOptAttrib(document, "mainVoutType", mainVoutType))
        valid = true;
}

NeedReboot::NeedReboot(const std::string& text)
{
    Parse(text);
}

void NeedReboot::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadFlag(document, "ImportConfigurationFileReboot", ImportConfigurationFileReboot))
        valid = true;
    if (ReadFlag(document, "EsataUseageChange", EsataUseageChange))
        valid = true;
    if (ReadFlag(document, "AlarmInTypeChange", AlarmInTypeChange))
        valid = true;
    if (ReadFlag(document, "AnalogChanEnableChange", AnalogChanEnableChange))
        valid = true;
    if (ReadFlag(document, "RestoreConfig", RestoreConfig))
        valid = true;
    if (ReadFlag(document, "RS232workModeChange", RS232workModeChange))
        valid = true;
    if (ReadFlag(document, "NetPortChange", NetPortChange))
        valid = true;
    if (ReadFlag(document, "RtspPortChange", RtspPortChange))
        valid = true;
    if (ReadFlag(document, "DhcpEnableChange", DhcpEnableChange))
        valid = true;
    if (ReadFlag(document, "HttpPortChange", HttpPortChange))
        valid = true;
    if (ReadFlag(document, "PPPoEChange", PPPoEChange))
        valid = true;
    if (ReadFlag(document, "NetMultiCastIPChange", NetMultiCastIPChange))
        valid = true;
    if (ReadFlag(document, "HardDiskParamChange", HardDiskParamChange))
        valid = true;
    if (ReadFlag(document, "RecordTimeChange", RecordTimeChange))
        valid = true;
    if (ReadFlag(document, "VideoEncodeTypeChange", VideoEncodeTypeChange))
        valid = true;
    if (ReadFlag(document, "AudioEncodeTypeChange", AudioEncodeTypeChange))
        valid = true;
    if (ReadFlag(document, "StandardTypeChange", StandardTypeChange))
        valid = true;
    if (ReadFlag(document, "DehazeEnableChange", DehazeEnableChange))
        valid = true;
    if (ReadFlag(document, "LineCodingEnableChange", LineCodingEnableChange))
        valid = true;
    if (ReadFlag(document, "LocalOutputEnableChange", LocalOutputEnableChange))
        valid = true;
    if (ReadFlag(document, "LocalMainVoutTypeChange", LocalMainVoutTypeChange))
        valid = true;
}

} // namespace Zelvio
