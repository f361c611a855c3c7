/*
 * Edits the compression block of one stream inside a private copy of the camera's record. The
 * stream number picks the block, and the same choice decides which section of the capability
 * document applies. ShowCompressionInfo fills the lists, binds some controls to byte offsets in
 * the record and lets SelectValues show the stored values. SlotSettings goes the other way: it
 * checks a typed bitrate, has StoreBlock write the controls back and accepts. A list without a
 * current entry means that the record holds a value the list lacks, and storing then leaves that
 * value alone.
 */
#include "AdvancedResolutionCfg.h"

#include "CompressionTables.h"

#include "Public/CComboBox.h"
#include "Public/CIntValidator.h"
#include "Public/CSingleton.h"
#include "ui_AdvancedResolutionCfg.h"

#include "InfoMgr/CapabilitySet/AudioVideoCompressInfo.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"

#include <cstring>

namespace {

using namespace CompressionTables;

// The values must equal those the opener puts in m_nCompressType, which is compared with them
// directly.
enum Stream { kMain = 0, kSub = 1, kEvent = 2 };

// A record with this encoding gets no complexity row, and StoreBlock leaves its encoding as it is.
constexpr uint8_t kNoEncoding = 255;
constexpr int kH264 = 1;
constexpr int kMJpeg = 7;
// Shown for an event stream whose stored interval is 0; the record itself keeps the 0.
constexpr int kEventIFrame = 100;
constexpr int kMaxIFrame = 400;
constexpr uint8_t kEventParamSwitch = 0x80;

// The current entry's code; 0 with none.
int Code(const QComboBox* list)
{
    // 0 is also a real code, such as "Video" or "Variable", so a caller that must tell it from an
    // empty choice tests currentIndex first.
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

void Select(QComboBox* list, int code)
{
    // findData gives -1 for a code the list lacks, which clears the choice instead of picking a
    // wrong entry.
    list->setCurrentIndex(list->findData(code));
}

void Fill(QComboBox* list, const Items& items)
{
    // Appends only, so a list that may already hold entries must be cleared by the caller first.
    for (const Item& item : items)
        list->addItem(item.text, item.code);
}

// Any number other than sub and event means the main stream. The result refers into the record
// passed in, which lets Block turn its address into an offset and StoreBlock write through it.
const CORLINK_COMPRESSION_INFO& StreamBlock(const CORLINK_COMPRESSIONCFG_V30& record, int stream)
{
    return stream == kSub ? record.network : stream == kEvent ? record.eventRecord : record.mainRecord;
}

} // namespace

AdvancedResolutionCfg::AdvancedResolutionCfg(QWidget* parent)
    : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 355, 500);
    TakeOverConfirmButton(&AdvancedResolutionCfg::SlotSettings);
    Ui::AdvancedResolutionCfgClass& ui = *m_pUi;
    ui.m_pcomboBox_StreamType->addItem(tr("Video"), 0);
    ui.m_pcomboBox_StreamType->addItem(tr("Video & Audio"), 1);
    ui.m_pcomboBox_BitrateType->addItem(tr("Variable"), 0);
    ui.m_pcomboBox_BitrateType->addItem(tr("Constant"), 1);
    ui.m_pBitrateLabel_2->hide();
    ui.m_plineEdit_IFrame->setValidator(new CIntValidator(1, kMaxIFrame, this));
    ui.m_plineEdit_IFrame->setToolTip(tr("I frame interval ranges from 1 to 400."));
    // The lower bound is 0, so that a value below the minimum can be typed and gets its message
    // from CheckSelfDefined.
    ui.m_plineEdit_customise->setValidator(new CIntValidator(0, kMaxSelfDefinedKbps, this));
    ui.m_plineEdit_customise->setToolTip(tr("Max bitrate ranges from 32 to 16384."));
    connect(ui.m_pcomboBox_VideoEncType, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &AdvancedResolutionCfg::OnVideoEncTypeChange);
    connect(ui.m_pcomboBox_MaxBitrate, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &AdvancedResolutionCfg::MaxBitrateChange);
    // Connected after the list got its two entries, so the label's text first changes when the
    // choice leaves "Variable".
    connect(ui.m_pcomboBox_BitrateType, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &AdvancedResolutionCfg::OnBitrateTypeChange);
    // The frame type and the I-frame interval are never offered.
    for (QWidget* hidden : std::initializer_list<QWidget*> { ui.m_pTransDrawnFrameChk, ui.label_5,
             ui.m_pcomboBox_FrameType, ui.label_6, ui.m_plineEdit_IFrame })
        hidden->hide();
}

AdvancedResolutionCfg::~AdvancedResolutionCfg() = default;

void AdvancedResolutionCfg::SetSupportDrawnFrame(bool supported)
{
    m_pUi->m_pTransDrawnFrameChk->setVisible(supported);
    setFixedSize(382, supported ? 362 : 342);
}

// Distance in bytes from the start of the record to the edited stream's block. The field table
// adds a member's offset within the block to it, so one table serves all three streams.
size_t AdvancedResolutionCfg::Block() const
{
    return size_t(reinterpret_cast<const uint8_t*>(&StreamBlock(m_struCompressionCfg, m_nCompressType))
        - reinterpret_cast<const uint8_t*>(&m_struCompressionCfg));
}

// Taken from the record, since the resolution is not edited here; it selects the bitrates and
// frame rates that apply.
int AdvancedResolutionCfg::Resolution() const
{
    return StreamBlock(m_struCompressionCfg, m_nCompressType).resolution;
}

const Zelvio::MainChannel* AdvancedResolutionCfg::MainSection() const
{
    // front() on an empty list is undefined, so the emptiness test has to come first.
    if (!m_pCompressInfo || m_pCompressInfo->VideoCompressInfo.ChannelList.empty())
        return nullptr;
    const Zelvio::MainChannel& main = m_pCompressInfo->VideoCompressInfo.ChannelList.front().MainChannel;
    return main.valid ? &main : nullptr;
}

const Zelvio::MainChannel* AdvancedResolutionCfg::Section() const
{
    if (!m_pCompressInfo || m_pCompressInfo->VideoCompressInfo.ChannelList.empty())
        return nullptr;
    const Zelvio::ChannelEntryOfVCI& channel = m_pCompressInfo->VideoCompressInfo.ChannelList.front();
    // A sub stream is described by the first entry of its list, while main and event each have a
    // fixed section with a valid flag.
    if (m_nCompressType == kSub)
        return channel.SubChannelList.empty() ? nullptr : &channel.SubChannelList.front();
    const Zelvio::MainChannel& section
        = m_nCompressType == kEvent ? channel.EventChannel : channel.MainChannel;
    return section.valid ? &section : nullptr;
}

void AdvancedResolutionCfg::DefaultVideoBiterate()
{
    Fill(m_pUi->m_pcomboBox_MaxBitrate, DefaultBitrates());
}

void AdvancedResolutionCfg::SetStreamBitrate(const Zelvio::MainChannel* section)
{
    // Without the stream's section the list stays as the ability lists made it.
    if (!section)
        return;
    // The section's list replaces whatever the weaker sources put there. If it turns out empty, no
    // entry is current and StoreBlock keeps the stored bitrate.
    const BitrateList list = SectionBitrates(*section, Resolution());
    m_pUi->m_pcomboBox_MaxBitrate->clear();
    Fill(m_pUi->m_pcomboBox_MaxBitrate, list.items);
    if (list.bounded) {
        QLineEdit* field = m_pUi->m_plineEdit_customise;
        CIntValidator* previous = m_pCustomValidator;
        m_pCustomValidator = new CIntValidator(0, list.max, this);
        field->setValidator(m_pCustomValidator);
        // Deleted after the field has its new validator, so the field does not refer to a dead
        // one. On the first call the pointer is null and the delete does nothing.
        delete previous;
        field->setToolTip(tr("Max bitrate ranges from %1 to %2.").arg(list.min).arg(list.max));
    }
    // Both limits stay 0 without such bounds, and CheckSelfDefined reads equal limits as "none
    // given".
    if (list.customBounds) {
        m_nCustomMin = list.min;
        m_nCustomMax = list.max;
    }
}

void AdvancedResolutionCfg::FillComplexities()
{
    Ui::AdvancedResolutionCfgClass& ui = *m_pUi;
    // An event stream passes null here, so it is not offered a complexity whatever its section
    // says.
    const Zelvio::MainChannel* section = m_nCompressType == kEvent ? nullptr : Section();
    const bool offered = section && section->VideoEncodeEfficiency.valid
        && StreamBlock(m_struCompressionCfg, m_nCompressType).videoEncoding != kNoEncoding;
    ui.m_plabel_VideoEncComplexity->setVisible(offered);
    ui.m_pcomboBox_VideoEncComplexity->setVisible(offered);
    if (offered)
        Fill(ui.m_pcomboBox_VideoEncComplexity, Complexities(*section));
}

void AdvancedResolutionCfg::FillAbilityBitrates()
{
    if (!m_pCompressionAbility)
        return;
    // No value means the ability lists no bitrates, and the default entries stay; an existing list
    // replaces them.
    if (const std::optional<Items> items = AbilityBitrates(*m_pCompressionAbility)) {
        m_pUi->m_pcomboBox_MaxBitrate->clear();
        Fill(m_pUi->m_pcomboBox_MaxBitrate, *items);
    }
}

void AdvancedResolutionCfg::QueryLimit()
{
    // On the GUI thread as the page's own reads; a refusal is silent and the
    // page's ability lists stand in.
    m_limit = std::make_unique<tagCORLINK_COMPRESSIONCFG_ABILITY>();
    const Zelvio::CStreamCfgBusiness business;
    if (business.GetCompressionLimit(
            m_lUserID, m_lChannel, m_nCompressType, m_struCompressionCfg, m_limit.get())
            != 0
        && m_pCompressionAbility)
        *m_limit = *m_pCompressionAbility;
}

void AdvancedResolutionCfg::FillFrameRates()
{
    // Without a document both sections are null and the limit's list stands.
    const Zelvio::MainChannel* section = Section();
    const Zelvio::MainChannel* main = MainSection();
    // The sources go from narrow to wide: rates for this very resolution, then the main stream's
    // general list, even for a sub or event stream, then the queried limit. The last one
    // dereferences m_limit, so QueryLimit must have run.
    const std::vector<int> perResolution
        = section ? PerResolutionFrameRates(*section, Resolution()) : std::vector<int>();
    Items items;
    if (!perResolution.empty())
        items = FrameRates(perResolution);
    else if (main && main->VideoFrameRate.valid)
        items = FrameRates({ main->VideoFrameRate.values.begin(), main->VideoFrameRate.values.end() });
    else
        items = LimitFrameRates(*m_limit);
    Fill(m_pUi->m_pcomboBox_FrameRate, items);
}

void AdvancedResolutionCfg::FillEncodingTypes()
{
    // A list left empty here is the sign for SelectValues to hide the encoding row.
    m_pUi->m_pcomboBox_VideoEncType->clear();
    const Zelvio::MainChannel* section = Section();
    if (m_pCompressInfo && m_pCompressInfo->VideoCompressInfo.valid && section
        && section->VideoEncodeType.valid)
        Fill(m_pUi->m_pcomboBox_VideoEncType, EncodingTypes(*section));
}

// The bitrate sources run from weakest to strongest, each replacing the list of the one before:
// defaults, ability, document. All lists must be full before SelectValues, because a code can only
// be selected once its entry exists.
void AdvancedResolutionCfg::ShowCompressionInfo()
{
    FillComplexities();
    DefaultVideoBiterate();
    FillAbilityBitrates();
    if (m_pCompressInfo && m_pCompressInfo->valid && m_pCompressInfo->VideoCompressInfo.valid)
        SetStreamBitrate(Section());
    QueryLimit();
    FillFrameRates();

    const size_t block = Block();
    Ui::AdvancedResolutionCfgClass& ui = *m_pUi;
    BindRecord(m_struCompressionCfg);
    SettingsFieldTable fields {
        { ui.m_pcomboBox_BitrateType, block + offsetof(CORLINK_COMPRESSION_INFO, bitrateType),
            FieldKind::Choice, 1 },
        { ui.m_pcomboBox_FrameRate, block + offsetof(CORLINK_COMPRESSION_INFO, frameRate), FieldKind::Choice,
            4 },
    };
    // An event stream's type byte also carries a switch in bit 7, so it is not bound as a plain
    // field; SelectValues and StoreBlock handle it by hand.
    if (m_nCompressType != kEvent) {
        fields.push_back({ ui.m_pcomboBox_StreamType, block + offsetof(CORLINK_COMPRESSION_INFO, streamType),
            FieldKind::Choice, 1 });
        fields.push_back({ ui.m_pcomboBox_VideoEncComplexity,
            block + offsetof(CORLINK_COMPRESSION_INFO, encodingComplexity), FieldKind::Choice, 1 });
    }
    SetFieldTable(fields);
    SelectValues();
}

void AdvancedResolutionCfg::SelectValues()
{
    Ui::AdvancedResolutionCfgClass& ui = *m_pUi;
    const CORLINK_COMPRESSION_INFO& stream = StreamBlock(m_struCompressionCfg, m_nCompressType);
    if (IsSelfDefined(stream.videoBitrate)) {
        ui.m_plineEdit_customise->setText(QString::number(SelfDefinedKbps(stream.videoBitrate)));
        // Selecting this entry makes MaxBitrateChange show the field that was just filled.
        Select(ui.m_pcomboBox_MaxBitrate, kSelfDefineCode);
    } else {
        Select(ui.m_pcomboBox_MaxBitrate, int(stream.videoBitrate));
    }
    if (m_nCompressType != kEvent) {
        FillFields();
        ui.m_plineEdit_IFrame->setText(QString::number(stream.iFrameInterval));
        FillEncodingTypes();
        if (ui.m_pcomboBox_VideoEncType->count() > 0) {
            m_bEncTypeShown = true;
            Select(ui.m_pcomboBox_VideoEncType, stream.videoEncoding);
            // Leaves before the shared end below, which hides the encoding row for event streams
            // and for streams without encoding types.
            return;
        }
    } else {
        ui.m_plabel_VideoEncComplexity->hide();
        ui.m_pcomboBox_VideoEncComplexity->hide();
        // This device type shows the event stream's own type: a stored 0x81 gives 0x81 & 1 = 1,
        // "Video & Audio". Others show the main stream's type in a locked list.
        if (Zelvio::CSingleton<Zelvio::CDeviceAbilityMgr>::Instance()->IsDeviceTypeZK7700(m_wDeviceType)) {
            Select(ui.m_pcomboBox_StreamType, stream.streamType & 1);
        } else {
            Select(ui.m_pcomboBox_StreamType, m_struCompressionCfg.mainRecord.streamType);
            ui.m_pcomboBox_StreamType->setEnabled(false);
        }
        FillFields();
        // Unlike main and sub, an event stream with an unlisted bitrate falls to the first entry,
        // and a confirm then stores that one.
        if (ui.m_pcomboBox_MaxBitrate->currentIndex() < 0 && ui.m_pcomboBox_MaxBitrate->count() > 0)
            ui.m_pcomboBox_MaxBitrate->setCurrentIndex(0);
        ui.m_plineEdit_IFrame->setText(
            QString::number(stream.iFrameInterval ? stream.iFrameInterval : kEventIFrame));
        ui.m_plineEdit_IFrame->setEnabled(false);
    }
    m_bEncTypeShown = false;
    ui.label_7->hide();
    ui.m_pcomboBox_VideoEncType->hide();
}

void AdvancedResolutionCfg::MaxBitrateChange(int)
{
    // The self-define entry is the one with a negative code. Clearing the list gives code 0, which
    // hides the field until an entry is chosen.
    const bool selfDefined = Code(m_pUi->m_pcomboBox_MaxBitrate) < 0;
    m_pUi->m_plineEdit_customise->setVisible(selfDefined);
    m_pUi->label_kbps->setVisible(selfDefined);
}

void AdvancedResolutionCfg::OnBitrateTypeChange(int)
{
    m_pUi->m_pBitrateLabel->setText(
        Code(m_pUi->m_pcomboBox_BitrateType) != 0 ? tr("Bitrate:") : tr("Max Bitrate:"));
}

void AdvancedResolutionCfg::OnVideoEncTypeChange(int)
{
    Ui::AdvancedResolutionCfgClass& ui = *m_pUi;
    const int code = Code(ui.m_pcomboBox_VideoEncType);
    // Complexity applies to H.264 alone, and the bitrate controls are locked for MJPEG. A locked
    // list keeps its entry, so StoreBlock still writes it.
    ui.m_plabel_VideoEncComplexity->setEnabled(code == kH264);
    ui.m_pcomboBox_VideoEncComplexity->setEnabled(code == kH264);
    for (QWidget* bitrate : std::initializer_list<QWidget*> {
             ui.m_pcomboBox_MaxBitrate, ui.m_plineEdit_customise, ui.m_pBitrateLabel, ui.m_pBitrateLabel_2 })
        bitrate->setEnabled(code != kMJpeg);
}

bool AdvancedResolutionCfg::CheckSelfDefined(int& kbps)
{
    QLineEdit* field = m_pUi->m_plineEdit_customise;
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return Refuse(field, tr("Max bit rate cannot be empty."));
    kbps = text.toInt();
    // The document's bounds are tested first, then the fixed ones, and a value must pass both.
    // With document bounds of 16 to 8192, a typed 20 passes here and is refused below. Text that
    // is no number reads as 0.
    if (m_nCustomMin != m_nCustomMax && (kbps < m_nCustomMin || kbps > m_nCustomMax))
        return Refuse(field, tr("Max bitrate ranges from %1 to %2.").arg(m_nCustomMin).arg(m_nCustomMax));
    if (kbps < kMinSelfDefinedKbps || kbps > kMaxSelfDefinedKbps)
        return Refuse(field, tr("Max bit rate ranges from 32 to 16384."));
    return true;
}

void AdvancedResolutionCfg::StoreBlock(int kbps)
{
    Ui::AdvancedResolutionCfgClass& ui = *m_pUi;
    // Writes the bound fields; the bitrate, the event stream's type and the encoding are not in
    // the table and follow by hand.
    WriteFields();
    auto& stream = const_cast<CORLINK_COMPRESSION_INFO&>(StreamBlock(m_struCompressionCfg, m_nCompressType));
    // A list with no current entry keeps the record's value.
    if (ui.m_pcomboBox_MaxBitrate->currentIndex() >= 0) {
        const int code = Code(ui.m_pcomboBox_MaxBitrate);
        // kbps matters only for a negative code; for a listed bitrate it is the caller's 0 and
        // stays unused.
        stream.videoBitrate = code < 0 ? EncodeSelfDefined(kbps) : uint32_t(code);
    }
    if (m_nCompressType == kEvent) {
        // Bit 7 of the event part is the Quality page's "Enable event param"
        // switch, which the page of some families never writes back: keep it.
        if (ui.m_pcomboBox_StreamType->currentIndex() >= 0)
            stream.streamType = uint8_t((stream.streamType & kEventParamSwitch) | Code(ui.m_pcomboBox_StreamType));
        return;
    }
    // Without a shown encoding row the list may be empty and Code would give 0, so the flag and
    // the index are both tested before the byte is replaced.
    if (m_bEncTypeShown && stream.videoEncoding != kNoEncoding
        && ui.m_pcomboBox_VideoEncType->currentIndex() >= 0)
        stream.videoEncoding = uint8_t(Code(ui.m_pcomboBox_VideoEncType));
}

void AdvancedResolutionCfg::SlotSettings()
{
    // The I-frame interval is never offered, so it is neither checked nor
    // changed: a stored 0 would otherwise refuse every confirm.
    int kbps = 0;
    // The check runs for a self-defined bitrate alone. A refusal returns before StoreBlock, so the
    // dialog stays open and the record is untouched.
    if (Code(m_pUi->m_pcomboBox_MaxBitrate) < 0 && !CheckSelfDefined(kbps))
        return;
    StoreBlock(kbps);
    accept();
}
