/*
 * Edits the record and picture quotas of each listed channel, in GB, on a private copy of the
 * quota records. SetQuotaInfo copies the records in and fills the dialog, and the caller takes
 * them back with GetQuotaInfo; nothing here writes to the device. The two fields serve one channel
 * at a time, m_nCurChannel, so they are stored into its record before the channel changes or the
 * dialog is confirmed. Both paths then check the sum of the quotas against the total disk
 * capacity.
 */
#include "CDiskQuotaCfg.h"

#include "ui_CDiskQuotaCfg.h"

#include "CBusinessInterfaceMgr.h"
#include "DiskDialogChannels.h"
#include "Public/CIntValidator.h"

#include <algorithm>

namespace {

// Each quota is reached through RecordView by the offset of its high part.
constexpr size_t kPictureQuota = offsetof(tagCORLINK_DISK_QUOTA_CFG, pictureQuotaHigh);
constexpr size_t kRecordQuota = offsetof(tagCORLINK_DISK_QUOTA_CFG, recordQuotaHigh);
constexpr int kMaxDisks = 33;

// Rounds down and shows a negative amount as 0: 1536 MB gives 1 GB.
qint64 ToGB(qint64 megabytes)
{
    return std::max<qint64>(megabytes / 1024, 0);
}

qint64 FieldGB(const QLineEdit* edit)
{
    // An empty field reads as 0, so clearing it sets a quota of 0.
    return edit->text().trimmed().toLongLong();
}

bool HasRecord(int channel)
{
    return channel >= 0 && channel < CDiskQuotaCfg::kChannels;
}

}  // namespace

CDiskQuotaCfg::CDiskQuotaCfg(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 350, 260);
    m_pUi->m_pRecordQuotaEdit->setValidator(new CIntValidator(0, 65535, this));
    m_pUi->m_pSnapshotQuotaEdit->setValidator(new CIntValidator(0, 65535, this));
    TakeOverConfirm(&CDiskQuotaCfg::OnSaveQuotaCfg);
}

CDiskQuotaCfg::~CDiskQuotaCfg() = default;

void CDiskQuotaCfg::SetQuotaInfo(int userId, const tagCORLINK_DISK_QUOTA_CFG* quotas, unsigned char analogCount,
                                 const tagCORLINK_IPPARACFG_V40* ipParameters, const CORLINK_HDCFG& disks)
{
    m_nUserId = userId;
    m_byAnalogChanNum = analogCount;
    m_pIPParaCfg = ipParameters;
    m_HDCfg = disks;
    if (quotas)
        std::copy(quotas, quotas + kChannels, m_QuotaCfg.begin());
    // Filled before the signal is connected: the first item added changes the current index and
    // would otherwise run OnChannelCmbChanged before a current channel is set.
    InitControl();
    connect(m_pUi->m_pChannelCmb, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDiskQuotaCfg::OnChannelCmbChanged, Qt::UniqueConnection);
}

void CDiskQuotaCfg::GetQuotaInfo(tagCORLINK_DISK_QUOTA_CFG* quotas) const
{
    if (quotas)
        std::copy(m_QuotaCfg.begin(), m_QuotaCfg.end(), quotas);
}

void CDiskQuotaCfg::InitControl()
{
    for (const DiskDialogChannel& channel :
         ListDiskDialogChannels(m_byAnalogChanNum, m_pIPParaCfg, tr("Camera "), tr("IP Camera ")))
        m_pUi->m_pChannelCmb->addItem(channel.name, channel.slot);

    // A count above the table's 33 entries reads as 33; the sum is kept in
    // 64 bits so that large disks cannot wrap it.
    const int disks = int(std::min<uint32_t>(m_HDCfg.diskCount, kMaxDisks));
    qint64 megabytes = 0;
    for (int i = 0; i < disks; ++i)
        megabytes += m_HDCfg.disk[i].capacity;
    // Divided after summing, so the remainders of the disks add up: two disks of 1536 MB give 3
    // GB, where rounding each one first would give 2.
    m_nTotalSpace = megabytes / 1024;
    m_pUi->m_pTotalLabel->setText(QString::number(m_nTotalSpace));

    const int channel = GetChannelIndex(m_pUi->m_pChannelCmb->currentIndex());
    if (HasRecord(channel))
        ShowQuotaInfo(m_QuotaCfg[size_t(channel)]);
    m_nCurChannel = channel;
}

int CDiskQuotaCfg::GetChannelIndex(int row) const
{
    return m_pUi->m_pChannelCmb->itemData(row).toInt();
}

// A channel that is not in the list falls back to the first row.
int CDiskQuotaCfg::GetComboIndex(int channel) const
{
    const int row = m_pUi->m_pChannelCmb->findData(channel);
    return row < 0 ? 0 : row;
}

void CDiskQuotaCfg::GetOneChannelQuotaSize(const tagCORLINK_DISK_QUOTA_CFG& record, qint64& recordGB,
                                           qint64& pictureGB)
{
    const RecordView view = RecordView::Of(record);
    recordGB = ToGB(view.HighLow64(kRecordQuota));
    pictureGB = ToGB(view.HighLow64(kPictureQuota));
}

void CDiskQuotaCfg::ShowQuotaInfo(const tagCORLINK_DISK_QUOTA_CFG& record)
{
    // The shown amounts are remembered, so that a later store can tell a typed value from an
    // untouched one.
    GetOneChannelQuotaSize(record, m_nShownRecordGB, m_nShownPictureGB);
    m_pUi->m_pRecordQuotaEdit->setText(QString::number(m_nShownRecordGB));
    m_pUi->m_pSnapshotQuotaEdit->setText(QString::number(m_nShownPictureGB));
}

void CDiskQuotaCfg::ShowChannelQuotaInfo(int channel)
{
    if (HasRecord(channel))
        ShowQuotaInfo(m_QuotaCfg[size_t(channel)]);
}

void CDiskQuotaCfg::SavePreChannelQuotaInfo()
{
    if (!HasRecord(m_nCurChannel))
        return;
    RecordView record = RecordView::Of(m_QuotaCfg[size_t(m_nCurChannel)]);
    const qint64 recordGB = FieldGB(m_pUi->m_pRecordQuotaEdit);
    const qint64 pictureGB = FieldGB(m_pUi->m_pSnapshotQuotaEdit);
    // An untouched field leaves its record alone, which keeps the part lost in rounding: 1536 MB
    // shown as 1 stays 1536, while typing 2 stores 2048.
    if (recordGB != m_nShownRecordGB)
        record.SetHighLow64(kRecordQuota, recordGB * 1024);
    if (pictureGB != m_nShownPictureGB)
        record.SetHighLow64(kPictureQuota, pictureGB * 1024);
    // The stored amounts become the new reference, so storing again without an edit writes
    // nothing.
    m_nShownRecordGB = recordGB;
    m_nShownPictureGB = pictureGB;
}

// Reads the records and not the fields, so the current fields must be stored first. Just the
// channels in the list count, in the same whole GB the fields show; a sum equal to the total
// passes.
bool CDiskQuotaCfg::CheckParam() const
{
    qint64 sum = 0;
    for (int row = 0; row < m_pUi->m_pChannelCmb->count(); ++row) {
        const int channel = GetChannelIndex(row);
        if (!HasRecord(channel))
            continue;
        qint64 recordGB = 0, pictureGB = 0;
        GetOneChannelQuotaSize(m_QuotaCfg[size_t(channel)], recordGB, pictureGB);
        sum += recordGB + pictureGB;
    }
    return sum <= m_nTotalSpace;
}

void CDiskQuotaCfg::ReportOverCapacity()
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(
            tr("Max record & image capacity of all channels exceeds the total HDD capacity."), this, false);
}

void CDiskQuotaCfg::OnChannelCmbChanged(int row)
{
    const int channel = GetChannelIndex(row);
    // Also ends the nested call that setCurrentIndex below causes when it puts the old channel
    // back.
    if (channel == m_nCurChannel)
        return;
    SavePreChannelQuotaInfo();
    if (CheckParam()) {
        ShowChannelQuotaInfo(channel);
        m_nCurChannel = channel;
        return;
    }
    // The fields still show the old channel's amounts as typed, and its record holds them too, so
    // the user can lower them and switch again.
    ReportOverCapacity();
    m_pUi->m_pChannelCmb->setCurrentIndex(GetComboIndex(m_nCurChannel));
}

void CDiskQuotaCfg::OnSaveQuotaCfg()
{
    // Stored even if the check then fails; the dialog stays open in that case, and the next
    // confirm checks the corrected amounts.
    SavePreChannelQuotaInfo();
    if (CheckParam())
        accept();
    else
        ReportOverCapacity();
}
