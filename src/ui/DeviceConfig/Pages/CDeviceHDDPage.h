#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/ConfigRecord.h"
#include "InfoMgr/CapabilitySet/RAID.h"

#include <corlink/Corlink.h>

class CDiskFormatRun;
class QModelIndex;

// The HDD row: the disks with their attribute and group, the disk groups,
// the storage mode, the channel quotas and the network disks. Group upkeep
// works on the edited copies; the dialogs edit copies and hand them back
// only when accepted.
class CDeviceHDDPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    static constexpr int kQuotaChannels = 64;
    static constexpr int kMaxDisks = 33;
    static constexpr int kMaxGroups = 16;

    explicit CDeviceHDDPage(const Context& context);
    ~CDeviceHDDPage() override;

    void FirstSelection() override;
    void Store() override { SetDeviceInfo_HDD(); }
    void Save() override { SaveDeviceInfo_HDD(); }
    bool HasPendingChanges() const override;

    int GetDeviceConfig_HDD();
    void ShowHDDStorageMode();
    void ShowDeviceInfo_HDD();
    void SetDeviceInfo_HDD();
    void SaveDeviceInfo_HDD();

    void ResetHDGroupInfo();
    void AddHDGroup(int group);
    void RemoveEmptyHDGroup();
    void ResortHDGroupInfo();
    bool IsHDGroupEmpty(int group) const;
    bool IsNewHDGroup(int group) const;
    int GetEmptyHDGroupIndex() const;
    int GetHDDIndexByNo(int diskNo) const;

    // Whether channel quotas apply to the device.
    bool QuotaRuleHolds() const;

    ConfigRecord<CORLINK_HDCFG>& Disks() { return m_hdCfg; }
    ConfigRecord<CORLINK_HDGROUP_CFG>& Groups() { return m_groupCfg; }
    ConfigRecord<tagCORLINK_NET_DISKCFG>& NetDisks() { return m_netDiskCfg; }
    ConfigRecord<tagCORLINK_DISK_QUOTA_CFG, kQuotaChannels>& Quotas() { return m_quota; }
    ConfigRecord<tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG>& DrawFrameQuota() { return m_drawFrame; }
    ConfigRecord<tagCORLINK_ESATA_MINISAS_USAGE>& PortUsage() { return m_portUsage; }
    CDiskFormatRun* FormatRun() const { return m_pFormatRun; }

    // Re-reads the disks after a format; a group the user gave a formatted
    // disk and has not saved stays.
    void UpdateHDDInfoAfterFormat(const std::vector<int>& formatted);

public slots:
    void OnShowStorageMode(int index);
    void EnableHDDButton(const QModelIndex& index);
    void ShowHDDGroupDlg();
    void OnQuotaBtnClick();
    void NFSConfig();
    void ModifyHDD();
    // The x86 NVR's RAID switch, written at once; a written switch closes
    // the window.
    void OnRaidEnabled();
    // The RAID dialog; the page is read again afterwards.
    void OnRaidConfigBtnClick();
    // Act on the device at once, outside the window's save.
    void FormatHDD();
    void DeviceLogBackup();
    void OnDeleteHDD();
    void OnShowDrawFrameQuota();
    void OnESATAminiSASConfig();

private:
    bool HasGroupConfig() const;
    bool HasDrawFrame() const;
    bool HasPortUsage() const;
    // Channel numbers (from 1) with a quota record: analog, then the IP
    // channels bound to a device while the IP parameters were read.
    std::vector<int> QuotaChannels() const;
    void ShowWorkStateRows();
    void ShowDiskRows();
    void SaveQuotas();
    int StorageModeOfCurrentItem() const;
    // The buttons that act on the device at once (CDeviceHDDActions.cpp).
    void ConnectActions();
    std::vector<int> CheckedRows() const;
    void OnFormatFinished(const std::vector<int>& failed);

    ConfigRecord<CORLINK_HDCFG> m_hdCfg;
    ConfigRecord<CORLINK_HDGROUP_CFG> m_groupCfg;
    ConfigRecord<tagCORLINK_NET_DISKCFG> m_netDiskCfg;
    ConfigRecord<tagCORLINK_DISK_QUOTA_CFG, kQuotaChannels> m_quota;
    ConfigRecord<tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG> m_drawFrame;
    ConfigRecord<tagCORLINK_ESATA_MINISAS_USAGE> m_portUsage;
    tagCORLINK_DISK_RAID_INFO m_raidInfo {};
    CORLINK_WORKSTATE_V30 m_workState {};
    int m_iLoadedStorageMode = 0;
    bool m_bRaidCapability = false;
    Zelvio::RAID m_raidAbility;
    uint32_t m_uRaidError = 0;
    CDiskFormatRun* m_pFormatRun = nullptr;
};
