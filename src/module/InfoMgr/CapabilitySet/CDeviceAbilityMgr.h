#pragma once

#include <set>

namespace Zelvio {

// Device-type rules answered from fixed code sets, tables and bits, without
// asking the device: from the device type code (DVRType), the software
// version word or a support-flag byte of its login.
class CDeviceAbilityMgr {
public:
    CDeviceAbilityMgr();

    // set queries
    bool IsDecoderDevice(unsigned short type) const;
    bool IsAlarmDevice(unsigned short type) const;
    bool IsMatrixDev(unsigned short type) const;
    bool IsMatrixEncDev(unsigned short type) const;
    // Matrix encoders count as encoders; 202 is the PC-based recorder. 130 is
    // both a decoder and a matrix encoder, and is no encoder.
    bool IsEncodeDevice(unsigned short type) const;
    bool IsSupportLogQuery(unsigned short type) const;

    // type tables
    bool IsDeviceTypeZK7700(unsigned short type) const;
    bool IsNeedRebootAfterModifyDDNS(unsigned short type) const;
    bool IsSupportChannelConfig(unsigned short type) const;
    bool IsSupportDVRRemoteUserRightToChannel(unsigned short type) const;
    bool IsIPDevice(unsigned short type) const;
    bool IsSupportWIFISettings(unsigned short type) const;
    bool IsSupportFtpSettings(unsigned short type) const;
    bool IsSupportSecondFtpSettings(unsigned short type) const;
    bool IsSupportDrawFrame(unsigned short type) const;
    bool IsSupportSNMPSettings(unsigned short type) const;
    bool IsSupportQuotaSettings(unsigned short type) const;
    bool IsSupportHolidaySettings(unsigned short type) const;
    bool IsSupportNetworkStatus(unsigned short type) const;
    bool IsSupportDownloadTag(unsigned short type) const;
    bool IsSupportIPV6Settings(unsigned short type) const;
    bool IsSupportMulitNetworkSettings(unsigned short type) const;
    bool IsSupportEnableSnapshotCfg(unsigned short type) const;
    bool IsSupportSnapshotCfg(unsigned short type) const;
    bool IsSupportContinuousCfg(unsigned short type) const;
    bool IsSupportSnapshotSched(unsigned short type) const;
    bool IsSupportSnapshotLinkage(unsigned short type) const;
    bool IsSupportSnapshotBackup(unsigned short type) const;
    bool IsSupportVideoEffectModeSettings(unsigned short type) const;
    bool IsSupportResourceUsage(unsigned short type) const;
    bool IsSupportSynchronous(unsigned short type) const;
    bool IsSupportIPCPassword(unsigned short type) const;
    bool IsSupportIPCNetCfg(unsigned short type) const;
    bool IsSupportChannelRefresh(unsigned short type) const;
    bool IsSupportCustomPro(unsigned short type) const;
    bool IsDisabledDirectory(unsigned short type) const;
    bool IsNeedRebootAfterImportCfg(unsigned short type) const;
    bool IsNeedRebootAfterFormat(unsigned short type) const;
    bool IsATMDevice(unsigned short type) const;
    bool IsSupportATMConfig(unsigned short type) const;
    bool IsSupportGetAccessCameraInfo(unsigned short type) const;
    bool IsSupportSetAccessCameraInfo(unsigned short type) const;
    bool IsSupportSetOSDSize(unsigned short type) const;
    bool IsLOCREC(unsigned short type) const;
    bool IsDeviceX86NVR(unsigned short type) const;
    bool IsSupportSmartConfig(unsigned short type) const;
    bool IsSupportTrackRate(unsigned short type) const;
    bool IsSupportSnapResolutionTmp(unsigned short type) const;
    bool IsSupportMotion(unsigned short type) const;
    bool IsSupportCover(unsigned short type) const;
    bool IsSupportSchedule(unsigned short type) const;
    bool IsSupportMASK(unsigned short type) const;
    bool IsSupportPPPOE(unsigned short type) const;
    bool IsSupportAlarmSubLogType(unsigned short type, int logType) const;

    // bit tests of a support-flag byte
    bool IsSupportSNMPV30(int flags) const;
    bool IsSupportRemoteBackup(int flags) const;
    bool IsSupportRHConfig(int flags) const;
    bool IsSupportRtpOverRtsp(int flags) const;

    // version rules: the version word holds the major number in its top byte
    // and the minor one below it when the top byte is not 0
    int GetVersionNum(unsigned int version) const;
    // m is bits 16-23 of the version word: the major number of a two-part
    // version and the minor one of a three-part version.
    bool IsSupportIPSAN(unsigned int version, unsigned short type) const;
    bool IsSupportEventCompressionConfig(unsigned int version, unsigned short type, int flags) const;

    // log types and the rights of device users
    bool IsSupportMainLogType(unsigned short type, int mainLogType) const;
    bool IsSupportRemoteRightToChannel(unsigned short type, int right) const;
    bool IsSupportLocalRightToChannel(unsigned short type, int right) const;
    bool IsSupportRemoteRigth(unsigned short type, int right) const;
    bool IsSupportLocalRight(unsigned short type, int right) const;

private:
    std::set<unsigned short> m_decoders;
    std::set<unsigned short> m_alarmHosts;
    std::set<unsigned short> m_matrices;
    std::set<unsigned short> m_matrixEncoders;
};

}  // namespace Zelvio
