#include "CSCEServerCfgDlg.h"

#include "ui_CSCEServerCfgDlg.h"

#include "CBusinessInterfaceMgr.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"

#include <QIntValidator>

#include <iterator>

namespace {

constexpr int kChannel = 1;
constexpr size_t kResolutionOffset = 5;
constexpr size_t kBitrateOffset = 8;
constexpr size_t kFrameRateOffset = 12;
constexpr int kMinCustom = 32;
constexpr int kMaxCustom = 16384;
constexpr uint32_t kCustomFlag = 0x80000000u;

struct Bitrate {
    int code;
    const char* text;
};
const Bitrate kBitrates[] = {
    { CSCEServerCfgDlg::kCustomBitrate, "Customize(32-16384)" },
    { 23, "2048kbps" },
    { 25, "4096kbps" },
    { 26, "8192kbps" },
};

// Frames per second of each frame-rate code; 0 where the code has none.
int FramesPerSecond(int code)
{
    static const int table[] = { 25, 0, 0, 0, 0, 1, 2, 4, 6, 8, 10, 12, 16, 20, 15, 18, 22, 30, 60 };
    return code >= 0 && code < int(std::size(table)) ? table[code] : 0;
}

}  // namespace

CSCEServerCfgDlg::CSCEServerCfgDlg(QWidget* parent)
    : CSettingsDialog(parent), m_pEncode(std::make_unique<Zelvio::_tagIPCEncodeParameters>()),
      m_pBusiness(std::make_unique<Zelvio::CStreamCfgBusiness>())
{
    SetUpForm(m_pUi, 400, 300);
    TakeOverConfirm(&CSCEServerCfgDlg::Save);
    connect(m_pUi->m_pComboMaxBitrate, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CSCEServerCfgDlg::MaxBitRateComboChanged);
    QLineEdit* custom = m_pUi->m_plineEditCustomiseMaxBitRate;
    custom->setValidator(new QIntValidator(kMinCustom, kMaxCustom, this));
    custom->setToolTip(tr("Max bitrate ranges from 32 to 16384."));
    MaxBitRateComboChanged(-1);
}

CSCEServerCfgDlg::~CSCEServerCfgDlg() = default;

QString CSCEServerCfgDlg::CustomText() const
{
    return QString::fromLatin1(kBitrates[0].text).replace(QStringLiteral("Customize"), tr("Customize"));
}

void CSCEServerCfgDlg::Init(int userId)
{
    m_iUserId = userId;
    m_iCapabilityResult = m_pBusiness->GetIPCEncodeParameters(userId, kChannel, m_pEncode.get());
    if (m_iCapabilityResult != 0)
        return;
    CComboBox* resolutions = m_pUi->m_pComboResolution;
    resolutions->clear();
    for (int i = 0; i < Zelvio::_tagIPCEncodeParameters::kSlots; ++i) {
        switch (m_pEncode->mainResolutionIndex[i]) {
        case 3:
            resolutions->addItem(tr("Low"), 3);
            break;
        case 19:
            resolutions->addItem(tr("Middle"), 19);
            break;
        case 27:
            resolutions->addItem(tr("High"), 27);
            break;
        default:
            break;
        }
        const int rate = m_pEncode->mainFrameRates[i];
        if (rate != -1 && FramesPerSecond(rate) != 0)
            m_pUi->m_pComboFrameRate->addItem(QString::number(FramesPerSecond(rate)), rate);
    }
    for (const Bitrate& bitrate : kBitrates) {
        const QString text = QString::fromLatin1(bitrate.text).remove(QStringLiteral("kbps"));
        const uint32_t value = text.toUInt();
        if (value == 0)
            m_pUi->m_pComboMaxBitrate->addItem(CustomText(), bitrate.code);
        else if (value >= m_pEncode->mainMinBitrate && value <= m_pEncode->mainMaxBitrate)
            m_pUi->m_pComboMaxBitrate->addItem(text, bitrate.code);
    }
}

void CSCEServerCfgDlg::Show()
{
    CORLINK_COMPRESSIONCFG_V30 read {};
    if (m_pBusiness->GetCompressionParameters(m_iUserId, kChannel, &read) != 0)
        return;
    m_record = read;
    m_bRecordRead = true;
    const RecordView record = RecordView::Of(m_record);
    m_pUi->m_pComboResolution->setCurrentIndex(
        m_pUi->m_pComboResolution->findData(int(record.UInt(kResolutionOffset, 1))));
    m_pUi->m_pComboFrameRate->setCurrentIndex(m_pUi->m_pComboFrameRate->findData(record.Int(kFrameRateOffset, 4)));
    const int32_t bitrate = record.Int(kBitrateOffset, 4);
    if (bitrate >= 0) {
        m_pUi->m_pComboMaxBitrate->setCurrentIndex(m_pUi->m_pComboMaxBitrate->findData(bitrate));
        return;
    }
    m_pUi->m_plineEditCustomiseMaxBitRate->setText(QString::number((uint32_t(bitrate) >> 10) & 0x1FFFFF));
    m_pUi->m_pComboMaxBitrate->setCurrentIndex(m_pUi->m_pComboMaxBitrate->findText(CustomText()));
}

void CSCEServerCfgDlg::MaxBitRateComboChanged(int index)
{
    const QVariant code = index >= 0 ? m_pUi->m_pComboMaxBitrate->itemData(index) : QVariant();
    const bool custom = code.isValid() && code.toInt() < 0;
    m_pUi->m_plineEditCustomiseMaxBitRate->setVisible(custom);
    m_pUi->m_pLabelKbps->setVisible(custom);
}

void CSCEServerCfgDlg::Notify(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

void CSCEServerCfgDlg::Save()
{
    CComboBox* resolution = m_pUi->m_pComboResolution;
    CComboBox* bitrates = m_pUi->m_pComboMaxBitrate;
    CComboBox* frameRate = m_pUi->m_pComboFrameRate;
    // Values the device did not give or the lists do not hold are not sent.
    if (!m_bRecordRead || resolution->currentIndex() < 0 || bitrates->currentIndex() < 0
        || frameRate->currentIndex() < 0) {
        Notify(tr("Save failed."));
        return;
    }
    uint32_t bitrate = uint32_t(bitrates->currentData().toInt());
    if (bitrates->currentData().toInt() < 0) {
        QLineEdit* custom = m_pUi->m_plineEditCustomiseMaxBitRate;
        const qint64 rate = custom->text().trimmed().toLongLong();
        if (rate < kMinCustom || rate > kMaxCustom) {
            Refuse(custom, tr("Max bit rate ranges from 32 to 16384."));
            return;
        }
        bitrate = kCustomFlag + uint32_t(rate) * 1024u;
    }
    CORLINK_COMPRESSIONCFG_V30 edited = m_record;
    RecordView record = RecordView::Of(edited);
    record.SetUInt(kResolutionOffset, 1, resolution->currentData().toUInt());
    record.SetUInt(kBitrateOffset, 4, bitrate);
    record.SetUInt(kFrameRateOffset, 4, uint32_t(frameRate->currentData().toInt()));
    if (m_pBusiness->SetCompressionParameters(m_iUserId, kChannel, &edited) != 0) {
        Notify(tr("Save failed."));
        return;
    }
    m_record = edited;
    Notify(tr("Save successful."));
    accept();
}
