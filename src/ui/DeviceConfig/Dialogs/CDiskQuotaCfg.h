#pragma once

#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <array>

namespace Ui {
class CDiskQuotaCfgClass;
}

// The record and picture quotas of each channel, in GB, refused when their
// sum exceeds the capacity of the device's disks. SetQuotaInfo copies the
// opener's 64 records in and fills the form; after an accepted run
// GetQuotaInfo copies them out.
class CDiskQuotaCfg : public CSettingsDialog {
    Q_OBJECT
public:
    static constexpr int kChannels = 64;

    explicit CDiskQuotaCfg(QWidget* parent);
    ~CDiskQuotaCfg() override;

    void SetQuotaInfo(int userId, const tagCORLINK_DISK_QUOTA_CFG* quotas, unsigned char analogCount,
                      const tagCORLINK_IPPARACFG_V40* ipParameters, const CORLINK_HDCFG& disks);
    void GetQuotaInfo(tagCORLINK_DISK_QUOTA_CFG* quotas) const;

    int GetChannelIndex(int row) const;
    int GetComboIndex(int channel) const;
    qint64 GetTotalSpace() const { return m_nTotalSpace; }
    static void GetOneChannelQuotaSize(const tagCORLINK_DISK_QUOTA_CFG& record, qint64& recordGB, qint64& pictureGB);
    bool CheckParam() const;

public slots:
    void OnChannelCmbChanged(int row);
    void OnSaveQuotaCfg();

private:
    void InitControl();
    void ShowQuotaInfo(const tagCORLINK_DISK_QUOTA_CFG& record);
    void ShowChannelQuotaInfo(int channel);
    void SavePreChannelQuotaInfo();
    void ReportOverCapacity();

    std::unique_ptr<Ui::CDiskQuotaCfgClass> m_pUi;
    std::array<tagCORLINK_DISK_QUOTA_CFG, kChannels> m_QuotaCfg {};
    CORLINK_HDCFG m_HDCfg {};
    unsigned char m_byAnalogChanNum = 0;
    const tagCORLINK_IPPARACFG_V40* m_pIPParaCfg = nullptr;
    int m_nUserId = -1;
    int m_nCurChannel = -1;
    qint64 m_nTotalSpace = 0;
    // The GB the fields showed for the current channel: a value left as it
    // was keeps the channel's exact MB.
    qint64 m_nShownRecordGB = 0;
    qint64 m_nShownPictureGB = 0;
};
