/*
 * Shows and saves the picture quality, audio and access camera settings of a channel. Read fills
 * the records from the device, Show puts them into the widgets, Capture carries the widgets back
 * into the records and Save sends them. Each record has an edited and a loaded copy, and Differs,
 * the reboot check and the quality codes depend on comparing the two, so the point at which a
 * record is committed matters. The main, sub and event streams are handled by index through
 * kParts. The camera type is written asynchronously, and its success triggers another save of the
 * compression followed by a fresh Read and Show.
 */
#include "CStreamQualityPage.h"

#include "AdvancedResolutionCfg.h"
#include "CStreamConfig.h"
#include "Form/Ui_CStreamConfigClass.h"
#include "StreamConfigPages.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"
#include "DeviceConfig/Dialogs/RecordView.h"
#include "DeviceConfig/Dialogs/SettingsTables.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"
#include "Widget/CRankButton.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <cstring>

namespace {

// Where the three streams' parts lie in the compression record; the part at
// 32 is never read or changed.
constexpr size_t kMainPart = 4;
constexpr size_t kEventPart = 60;
constexpr size_t kSubPart = 88;
// The order main, sub, event is shared with the rank buttons, the size labels, ResolutionFields
// and the stream number given to the advanced dialog, so all of them must change together.
constexpr size_t kParts[3] = { kMainPart, kSubPart, kEventPart };
// Offsets in a part.
constexpr size_t kStreamType = 0;
constexpr size_t kResolution = 1;
constexpr size_t kBitrateType = 2;
constexpr size_t kQuality = 3;
constexpr size_t kBitrate = 4;
constexpr size_t kVideoEncoding = 16;
constexpr size_t kNoAudioInput = 17;  // 255 in the main part: no audio input
// The top bit of the event part's stream type byte; the lower seven bits are the type itself and
// must survive a change of this flag.
constexpr uint32_t kEventEnabled = 0x80;

// Compression ability lists.
constexpr size_t kListsInUse = 4;
// List n starts at 8 + n * 13352, so list 1 is at 13360.
constexpr size_t kFirstList = 8;
// 40 bytes before the first entry plus 256 entries of 52 bytes make exactly 13352, which ties this
// size to kMaxEntries.
constexpr size_t kListSize = 13352;
constexpr size_t kListCount = 36;
constexpr size_t kFirstEntry = 40;
constexpr size_t kEntrySize = 52;
// The four bytes in front of the name hold the entry's code, and 4 + 48 fills the 52 bytes of an
// entry.
constexpr size_t kEntryName = 4;
constexpr size_t kEntryNameWidth = 48;
constexpr int kMaxLists = 12;
constexpr int kMaxEntries = 256;
// Kind of list, held in its first four bytes. Kinds 1 to 3 are the resolution lists of the main,
// sub and event streams.
constexpr uint32_t kBitrateList = 6;

// Taken from the SDK struct with offsetof and sizeof, so the offsets follow its declaration when
// it changes.
constexpr size_t kCameraText = offsetof(CORLINK_ACCESS_CAMERA_INFO, info);
constexpr size_t kCameraTextWidth = sizeof(CORLINK_ACCESS_CAMERA_INFO::info);
constexpr size_t kInterfaceType = offsetof(CORLINK_ACCESS_CAMERA_INFO, interfaceType);

constexpr uint8_t kSupportsAbilityLists = 0x04;
constexpr size_t kAnalogChannels = 124;  // of the device record
constexpr uint16_t kNoAudioType = 2301;

struct FixedResolution {
    int code;
    const char* name;
};
constexpr FixedResolution kDCIF { 0, "DCIF" }, kCIF { 1, "CIF" }, kQCIF { 2, "QCIF" }, k4CIF { 3, "4CIF" },
    k2CIF { 4, "2CIF" }, kVGA { 16, "VGA" }, kUXGA { 17, "UXGA" }, kSVGA { 18, "SVGA" }, kHD720P { 19, "HD720P" },
    kXVGA { 20, "XVGA" }, kHD900P { 21, "HD900P" };

struct AudioType {
    int code;
    const char* text;
};
// The texts are only marked for translation here; ShowAudioRows translates them in the same
// context when it fills the list.
constexpr AudioType kAudioEncodings[] = { { 0, QT_TRANSLATE_NOOP("CStreamConfig", "OggVorbis") },
                                          { 1, QT_TRANSLATE_NOOP("CStreamConfig", "G711_U") },
                                          { 2, QT_TRANSLATE_NOOP("CStreamConfig", "G711_A") },
                                          { 6, QT_TRANSLATE_NOOP("CStreamConfig", "G726") } };

void AddResolution(QComboBox* list, const std::string& name, int code, bool pal)
{
    // The code travels as item data, apart from the text shown, so the wording can differ between
    // PAL and NTSC while the stored value stays the same.
    list->addItem(QString::fromStdString(Zelvio::CStreamCfgBusiness::TransResolution(name, pal)), code);
}

void FillFromCapability(QComboBox* list, const Zelvio::MainChannel& stream, bool pal)
{
    list->clear();
    for (const Zelvio::VideoResolutionEntryOfAVCI& entry : stream.VideoResolutionList) {
        // An entry with index -1 has no code to store and is left out.
        if (entry.Index != -1)
            AddResolution(list, entry.Name, entry.Index, pal);
    }
}

// The combo boxes whose current item is a byte of the compression record.
SettingsFieldTable ResolutionFields(Ui_CStreamConfigClass& ui)
{
    // OnBtnAdvVideoCfgClick picks a single row by stream number, so the rows must stay in the
    // order of kParts.
    return { { ui.m_pcomboBox_Mainstream, kMainPart + kResolution, FieldKind::Choice, 1 },
             { ui.m_pcomboBox_Substream, kSubPart + kResolution, FieldKind::Choice, 1 },
             { ui.m_pcomboBox_Eventstream, kEventPart + kResolution, FieldKind::Choice, 1 } };
}

}  // namespace

CStreamQualityPage::CStreamQualityPage(const Context& context)
    : CStreamConfigPage(context, CStreamConfig::PageQuality),
      m_ability(std::make_unique<tagCORLINK_COMPRESSIONCFG_ABILITY>())
{
    Clear();
    for (CPushButton* advanced : { m_ui.m_pBtnAdvMainStreamCfg, m_ui.m_pBtnAdvSubStreamCfg, m_ui.m_pBtnAdvEventStreamCfg })
        connect(advanced, &QPushButton::clicked, this, &CStreamQualityPage::OnBtnAdvVideoCfgClick);
}

CStreamQualityPage::~CStreamQualityPage()
{
    CloseAccessCameraWrite();
}

int CStreamQualityPage::GetSDKQualityValueFromUiRank(int rank)
{
    // A higher rank has a lower code: 1, 2 and 3 give 5, 3 and 1. Any other rank gives 2, which
    // RankOfQuality turns into the middle rank.
    switch (rank) {
    case 1: return 5;
    case 2: return 3;
    case 3: return 1;
    default: return 2;
    }
}

// Folds the codes into pairs: 0 and 1 are rank 3, 2 and 3 are rank 2, 4 and 5 are rank 1. Codes
// outside 0 to 5 also land on rank 2. The codes made from ranks 1 to 3 come back as the same rank.
int CStreamQualityPage::RankOfQuality(int code)
{
    if (code == 0 || code == 1)
        return 3;
    if (code == 4 || code == 5)
        return 1;
    return 2;
}

int CStreamQualityPage::GetQualityParam(int asRead, int rankCode)
{
    // The code as read is kept when it lies within one of the rank's code. With 5 read and rank 2
    // chosen, whose code is 3, 5 is outside 2 to 4 and 3 is returned.
    return asRead >= rankCode - 1 && asRead <= rankCode + 1 ? asRead : rankCode;
}

float CStreamQualityPage::GetRecordSizePerDay(int kbps)
{
    // Kilobits per second times the 86400 seconds of a day, then divided by 8192 for megabytes and
    // by 1024 for gigabytes. 4096 kbps gives 43200 MB, or 42.1875 GB, shown as 42.2G.
    float size = float(kbps);
    size *= 3600.0f;
    size *= 24.0f;
    size *= 1.0f / 8192.0f;
    size *= 1.0f / 1024.0f;
    return size;
}

QString CStreamQualityPage::RecordSizeText(int kbps)
{
    double size = double(GetRecordSizePerDay(kbps));
    // A small but real bit rate would otherwise read as 0.0G: 1 kbps comes to about 0.01. A rate
    // of 0 still shows 0.0G.
    if (size < 0.1 && kbps > 0)
        size = 0.1;
    return QString::asprintf("%3.1fG", size);
}

void CStreamQualityPage::Clear()
{
    m_compression.Clear();
    m_audio.Clear();
    m_audioInput.Clear();
    m_accessCamera.Clear();
    memset(static_cast<void*>(m_ability.get()), 0, sizeof *m_ability);
}

void CStreamQualityPage::Read(const StreamConfigTarget& current)
{
    if (current.userId < 0)
        return;
    // A failed read keeps the zeros of Clear and shows nothing.
    const Zelvio::CStreamCfgBusiness business;
    business.GetCompressionParameters(current.userId, current.channel, &m_compression.Edited());
    business.GetCompressionAbility(current.userId, current.channel, m_ability.get());
    business.GetAudioParameters(current.userId, current.channel, &m_audio.Edited());
    business.GetAudioInputParameters(current.userId, current.channel, &m_audioInput.Edited());
    if (Zelvio::CDeviceAbilityMgr().IsSupportGetAccessCameraInfo(m_state.DeviceType())) {
        // Read only where the device type supports it; for other types the camera record stays as
        // it was before this call.
        business.GetAccessCameraInfo(current.userId, current.channel, &m_accessCamera.Edited());
        m_accessCamera.Commit();
    }
    m_compression.Commit();
    m_audio.Commit();
    m_audioInput.Commit();
}

bool CStreamQualityPage::HasVoiceTalkType() const
{
    // Only the first channel entry of the capability document is looked at, here and in
    // HasAudioInType. The emptiness test must come first, since front() on an empty list is
    // undefined.
    const auto& list = m_state.compressInfo.AudioCompressInfo.VoiceTalk.ChannelList;
    return !list.empty() && list.front().VoiceTalkEncodeType.valid;
}

bool CStreamQualityPage::HasAudioInType() const
{
    const auto& list = m_state.compressInfo.AudioCompressInfo.Audio.ChannelList;
    return !list.empty() && list.front().AudioInType.valid;
}

bool CStreamQualityPage::HasAudioInput() const
{
    // Two conditions have to hold: the document lists an input type, and the byte at 4 + 17 = 21
    // of the edited compression record is not 255.
    return HasAudioInType() && RecordView::Of(m_compression.Edited()).UInt(kMainPart + kNoAudioInput, 1) != 255;
}

void CStreamQualityPage::Show()
{
    const RecordView edited = RecordView::Of(m_compression.Edited());
    CRankButton* const ranks[3] = { m_ui.m_pRankBtnMain, m_ui.m_pRankBtnSub, m_ui.m_pRankBtnEvent };
    for (int stream = 0; stream < 3; ++stream) {
        const uint32_t bitrateType = edited.UInt(kParts[stream] + kBitrateType, 1);
        // Type 0 enables the rank button and type 1 disables it. Any other value leaves the button
        // as it was.
        if (bitrateType <= 1)
            ranks[stream]->setEnabled(bitrateType == 0);
    }
    ShowAudioRows();

    const Zelvio::CDeviceAbilityMgr abilities;
    const uint16_t type = m_state.DeviceType();
    const bool cameraInfo = abilities.IsSupportGetAccessCameraInfo(type);
    m_ui.m_plabelCamInfo->setVisible(cameraInfo);
    m_ui.m_labelCameraInfo->setVisible(cameraInfo);
    if (cameraInfo) {
        m_ui.m_labelCameraInfo->setText(
            RecordView::Of(m_accessCamera.Edited()).Text(kCameraText, kCameraTextWidth, RecordCodec::Device));
    }
    // Has to come after ShowAudioRows, which may just have made the input row visible.
    if (type == kNoAudioType) {
        for (QWidget* widget : std::initializer_list<QWidget*> { m_ui.m_pcomboBox_AudioEncType, m_ui.m_plabel_AudioEncType,
                                                                 m_ui.m_pcomboBox_AudioInputType,
                                                                 m_ui.m_plabel_AudioInputType })
            widget->hide();
    }
    const bool interfaceType = abilities.IsSupportSetAccessCameraInfo(type);
    m_ui.m_plabelInterfaceType->setVisible(interfaceType);
    m_ui.m_pcomboBox_InterfaceType->setVisible(interfaceType);
    if (interfaceType) {
        FillSettingsFields(RecordView::Of(m_accessCamera.Edited()),
                           { { m_ui.m_pcomboBox_InterfaceType, kInterfaceType, FieldKind::Choice, 1 } });
    }

    // The lists are filled before the fields are, since a combo box can only select a code that is
    // already among its items.
    ShowResolutionLists();

    FillSettingsFields(edited, ResolutionFields(m_ui));
    QComboBox* events = m_ui.m_pcomboBox_Eventstream;
    if (events->currentIndex() < 0 && events->count() > 0) {
        // A code the list does not offer becomes its first silently.
        const uint32_t first = uint32_t(events->itemData(0).toInt());
        // Changed in both copies, so the substitution alone does not count as an edit, though the
        // next save does send it.
        RecordView::Of(m_compression.Edited()).SetUInt(kEventPart + kResolution, 1, first);
        RecordView::Of(m_compression.Loaded()).SetUInt(kEventPart + kResolution, 1, first);
        events->setCurrentIndex(0);
    }

    // The as-read copy takes the code of the rank shown, so that a page left
    // untouched compares equal.
    RecordView loaded = RecordView::Of(m_compression.Loaded());
    for (int stream = 0; stream < 3; ++stream) {
        // A code of 4 shows as rank 1 and makes the loaded code 5. Capture then works out 5 for
        // the untouched rank and puts it in the edited copy, so the two agree.
        const int rank = RankOfQuality(int(edited.UInt(kParts[stream] + kQuality, 1)));
        ranks[stream]->SetRank(unsigned(rank));
        loaded.SetUInt(kParts[stream] + kQuality, 1, uint32_t(GetSDKQualityValueFromUiRank(rank)));
    }
    ShowRecordSizePerDay();
}

void CStreamQualityPage::ShowAudioRows()
{
    QWidget* const heading[] = { m_ui.m_plabelCamInfo_4, m_ui.frame_17 };
    QWidget* const encoding[] = { m_ui.m_pcomboBox_AudioEncType, m_ui.m_plabel_AudioEncType };
    QWidget* const input[] = { m_ui.m_pcomboBox_AudioInputType, m_ui.m_plabel_AudioInputType };
    // Takes a reference to an array of exactly two widgets, so a group of another size does not
    // compile.
    const auto setVisible = [](QWidget* const(&widgets)[2], bool visible) {
        for (QWidget* widget : widgets)
            widget->setVisible(visible);
    };
    if (!m_state.compressInfo.valid || !m_state.compressInfo.AudioCompressInfo.valid) {
        setVisible(heading, false);
        setVisible(encoding, false);
        setVisible(input, false);
        return;
    }
    const auto& talk = m_state.compressInfo.AudioCompressInfo.VoiceTalk.ChannelList;
    if (!talk.empty() && !talk.front().VoiceTalkEncodeType.values.empty()) {
        setVisible(heading, true);
        setVisible(encoding, m_state.DeviceType() != kNoAudioType);
        CComboBox* combo = m_ui.m_pcomboBox_AudioEncType;
        combo->clear();
        const std::vector<int32_t>& offered = talk.front().VoiceTalkEncodeType.values;
        // Walking the fixed table rather than the offered codes sets the order of the items and
        // drops codes without a text: an offer of 6, 2 and 9 lists G711_A, then G726.
        for (const AudioType& audio : kAudioEncodings) {
            if (std::find(offered.begin(), offered.end(), audio.code) != offered.end())
                combo->addItem(QCoreApplication::translate("CStreamConfig", audio.text), audio.code);
        }
        // findData gives -1 for an encoding that was not offered, which leaves the box without a
        // selection.
        combo->setCurrentIndex(combo->findData(int(m_audio.Edited().encoding)));
    } else {
        setVisible(encoding, false);
    }
    const bool audioInput = HasAudioInput();
    setVisible(input, audioInput);
    if (audioInput) {
        setVisible(heading, true);
        m_ui.m_pcomboBox_AudioInputType->setCurrentIndex(
            m_ui.m_pcomboBox_AudioInputType->findData(int(m_audioInput.Edited().inputType)));
    } else {
        setVisible(heading, false);
    }
}

void CStreamQualityPage::ShowResolutionLists()
{
    const bool pal = !m_state.IsNtsc();
    const Zelvio::VideoCompressInfo& video = m_state.compressInfo.VideoCompressInfo;
    // Three sources are tried in turn: the capability document, then the ability record's lists if
    // the device flags them, then the fixed lists.
    if (video.valid && !video.ChannelList.empty()) {
        const Zelvio::ChannelEntryOfVCI& channel = video.ChannelList.front();
        FillFromCapability(m_ui.m_pcomboBox_Mainstream, channel.MainChannel, pal);
        // Cleared outside FillFromCapability because that call is skipped when there is no sub
        // channel, and the previous camera's items would remain.
        m_ui.m_pcomboBox_Substream->clear();
        if (!channel.SubChannelList.empty())
            FillFromCapability(m_ui.m_pcomboBox_Substream, channel.SubChannelList.front(), pal);
        if (channel.EventChannel.valid) {
            SetEventQualityVisiable(true);
            ShowEventCheckBox();
            FillFromCapability(m_ui.m_pcomboBox_Eventstream, channel.EventChannel, pal);
        } else {
            SetEventQualityVisiable(false);
        }
        // Leaves before the code at the end, which shows the event controls unconditionally and
        // would undo the choice just made.
        return;
    }
    if (m_state.deviceV40.supportFlags & kSupportsAbilityLists) {
        const RecordView ability = RecordView::Of(*m_ability);
        QComboBox* const lists[3] = { m_ui.m_pcomboBox_Mainstream, m_ui.m_pcomboBox_Substream,
                                      m_ui.m_pcomboBox_Eventstream };
        // The count comes from the device, so it is capped at the 12 lists this loop is prepared
        // to walk. The entry count below is capped at 256 in the same way, which keeps the offsets
        // inside a list.
        const int inUse = std::min(int(ability.UInt(kListsInUse, 4)), kMaxLists);
        for (int index = 0; index < inUse; ++index) {
            const RecordView list = ability.Slice(kFirstList + size_t(index) * kListSize, kListSize);
            const uint32_t type = list.UInt(0, 4);
            // The kind picks the combo box as lists[type - 1], so anything outside 1 to 3, such as
            // the bit rate list, must be skipped first.
            if (type < 1 || type > 3)
                continue;
            QComboBox* combo = lists[type - 1];
            combo->clear();
            const int entries = std::min(int(list.UInt(kListCount, 4)), kMaxEntries);
            for (int entry = 0; entry < entries; ++entry) {
                // Relative to the start of the list: entry 2 is at 40 + 2 * 52 = 144, with its
                // code there and its name at 148.
                const size_t at = kFirstEntry + size_t(entry) * kEntrySize;
                AddResolution(combo, list.Text(at + kEntryName, kEntryNameWidth, RecordCodec::Ascii).toStdString(),
                              list.Int(at, 4), pal);
            }
        }
    } else {
        FillFixedLists();
    }
    SetEventQualityVisiable(true);
    ShowEventCheckBox();
}

void CStreamQualityPage::FillFixedLists()
{
    const bool pal = !m_state.IsNtsc();
    const uint16_t type = m_state.DeviceType();
    // Channels numbered above the analog count are IP channels: with 16 analog channels, 17 is the
    // first.
    const bool ipChannel = m_frame.ChannelID() > int(RecordView::Of(m_state.deviceV40).UInt(kAnalogChannels, 1));
    // Made whole rather than assigned to an empty list: the optimiser warned
    // of a copy into no storage on that assignment.
    const std::vector<FixedResolution> main = [ipChannel, type]() -> std::vector<FixedResolution> {
        // Tested before the device type, so an IP channel gets this list on any device.
        if (ipChannel)
            return { kDCIF, kCIF, kQCIF, k4CIF, k2CIF, kVGA, kUXGA, kHD720P };
        if (type == 31 || type == 41)
            return { kDCIF, kCIF, kQCIF, k4CIF, k2CIF, kVGA, kUXGA, kSVGA, kHD720P, kHD900P };
        if (type == 32 || type == 42)
            return { kVGA, kHD720P, kXVGA };
        return { kDCIF, kCIF, kQCIF, k4CIF, k2CIF };
    }();
    const auto fill = [pal](QComboBox* combo, const std::vector<FixedResolution>& items) {
        combo->clear();
        for (const FixedResolution& item : items)
            AddResolution(combo, item.name, item.code, pal);
    };
    // The event stream offers the same choices as the main one, while the sub stream has CIF and
    // QCIF whatever the device.
    fill(m_ui.m_pcomboBox_Mainstream, main);
    fill(m_ui.m_pcomboBox_Eventstream, main);
    fill(m_ui.m_pcomboBox_Substream, { kCIF, kQCIF });
}

void CStreamQualityPage::SetEventQualityVisiable(bool visible)
{
    for (QWidget* widget : std::initializer_list<QWidget*> {
             m_ui.m_pEventCheckBox, m_ui.label_17, m_ui.label_2, m_ui.label_15, m_ui.m_pRankBtnEvent,
             m_ui.m_pcomboBox_Eventstream, m_ui.m_pBtnAdvEventStreamCfg, m_ui.m_label_Eventstream })
        widget->setVisible(visible);
}

// Must run after SetEventQualityVisiable(true), which shows the check box along with the rest of
// the event row and would bring it back on devices where it is hidden here.
void CStreamQualityPage::ShowEventCheckBox()
{
    const bool hidden = Zelvio::CDeviceAbilityMgr().IsDeviceTypeZK7700(m_state.DeviceType());
    m_ui.m_pEventCheckBox->setVisible(!hidden);
    // Where the box is hidden it is kept ticked, and Capture leaves the enable bit alone for the
    // same device type.
    m_ui.m_pEventCheckBox->setChecked(
        hidden || (RecordView::Of(m_compression.Edited()).UInt(kEventPart + kStreamType, 1) & kEventEnabled));
}

void CStreamQualityPage::ShowRecordSizePerDay()
{
    const RecordView edited = RecordView::Of(m_compression.Edited());
    QLabel* const labels[3] = { m_ui.m_label_Mainstream, m_ui.m_label_Substream, m_ui.m_label_Eventstream };
    for (int stream = 0; stream < 3; ++stream) {
        int kbps = Zelvio::CStreamCfgBusiness::TransCompresstoNum(edited.UInt(kParts[stream] + kBitrate, 4));
        if (kParts[stream] == kEventPart && kbps == 0) {
            // The event stream falls back to the ability's bit rate list; the
            // last such list wins.
            const RecordView ability = RecordView::Of(*m_ability);
            const int inUse = std::min(int(ability.UInt(kListsInUse, 4)), kMaxLists);
            for (int index = 0; index < inUse; ++index) {
                const RecordView list = ability.Slice(kFirstList + size_t(index) * kListSize, kListSize);
                // The first four bytes of the list's first entry are a bit rate code, converted
                // the same way as the code in the record. An empty list is ignored.
                if (list.UInt(0, 4) == kBitrateList && list.UInt(kListCount, 4) > 0)
                    kbps = Zelvio::CStreamCfgBusiness::TransCompresstoNum(list.UInt(kFirstEntry, 4));
            }
        }
        labels[stream]->setText(RecordSizeText(kbps));
    }
}

void CStreamQualityPage::OnBtnAdvVideoCfgClick()
{
    StreamConfigTarget current;
    // Without a selected camera or a login there is nothing to configure, so the dialog does not
    // open.
    if (!m_frame.CurrentTarget(current) || current.userId < 0)
        return;
    const QObject* button = sender();
    const int stream = button == m_ui.m_pBtnAdvSubStreamCfg ? 1 : button == m_ui.m_pBtnAdvEventStreamCfg ? 2 : 0;
    // The dialog offers what the device allows at the resolution chosen here.
    RecordView edited = RecordView::Of(m_compression.Edited());
    // Only the clicked stream's resolution goes into the edited record here; the other two combo
    // boxes wait for Capture.
    WriteSettingsFields(edited, { ResolutionFields(m_ui)[size_t(stream)] });
    AdvancedResolutionCfg dialog(&m_frame);
    OpenSettingsDialog(
        dialog, QCoreApplication::translate("CStreamConfig", "Advanced Settings"),
        [&](AdvancedResolutionCfg& d) {
            d.m_lUserID = current.userId;
            d.m_lChannel = current.channel;
            d.m_nCompressType = stream;
            d.m_struCompressionCfg = m_compression.Edited();
            // Passed by address, as is the capability info below. Both belong to the page and so
            // outlive the dialog, which is local to this call.
            d.m_pCompressionAbility = m_ability.get();
            d.m_pCompressInfo = &m_state.compressInfo;
            d.m_wDeviceType = m_state.DeviceType();
        },
        [](AdvancedResolutionCfg& d) {
            d.SetSupportDrawnFrame(false);
            d.ShowCompressionInfo();
        },
        [&](AdvancedResolutionCfg& d) {
            m_compression.Edited() = d.m_struCompressionCfg;
            // The record taken over from the dialog may hold other bit rates, so the daily sizes
            // are worked out again.
            ShowRecordSizePerDay();
        });
}

void CStreamQualityPage::Capture()
{
    RecordView edited = RecordView::Of(m_compression.Edited());
    const uint16_t type = m_state.DeviceType();
    const Zelvio::CDeviceAbilityMgr abilities;
    // isVisibleTo asks whether the box would show if its page did, so the flag is captured even
    // while another page is in front. A box hidden on its own page leaves the flag as read.
    if (m_ui.m_pEventCheckBox->isVisibleTo(m_ui.pageQuality) && !abilities.IsDeviceTypeZK7700(type)) {
        uint32_t streamType = edited.UInt(kEventPart + kStreamType, 1);
        // Only the top bit changes: a type of 0x01 becomes 0x81 when ticked and goes back to 0x01
        // when cleared.
        streamType = m_ui.m_pEventCheckBox->isChecked() ? streamType | kEventEnabled : streamType & ~kEventEnabled;
        edited.SetUInt(kEventPart + kStreamType, 1, streamType);
    }
    if (abilities.IsSupportSetAccessCameraInfo(type)) {
        RecordView camera = RecordView::Of(m_accessCamera.Edited());
        WriteSettingsFields(camera, { { m_ui.m_pcomboBox_InterfaceType, kInterfaceType, FieldKind::Choice, 1 } });
    }
    WriteSettingsFields(edited, ResolutionFields(m_ui));
    // Without a voice talk type the audio record is not touched, so it cannot differ because of a
    // combo box that was never filled. The input type below follows the same rule.
    if (HasVoiceTalkType()) {
        RecordView audio = RecordView::Of(m_audio.Edited());
        WriteSettingsFields(audio, { { m_ui.m_pcomboBox_AudioEncType, 0, FieldKind::Choice, 1 } });
    }
    if (HasAudioInType()) {
        RecordView input = RecordView::Of(m_audioInput.Edited());
        WriteSettingsFields(input, { { m_ui.m_pcomboBox_AudioInputType, 0, FieldKind::Choice, 1 } });
    }
    const RecordView loaded = RecordView::Of(m_compression.Loaded());
    CRankButton* const ranks[3] = { m_ui.m_pRankBtnMain, m_ui.m_pRankBtnSub, m_ui.m_pRankBtnEvent };
    for (int stream = 0; stream < 3; ++stream) {
        const size_t at = kParts[stream] + kQuality;
        // Compared with the loaded code, not the edited one. With 3 loaded and rank 3 chosen,
        // whose code is 1, 3 is outside 0 to 2 and 1 is written.
        const int code = GetQualityParam(int(loaded.UInt(at, 1)), GetSDKQualityValueFromUiRank(int(ranks[stream]->GetRank())));
        edited.SetUInt(at, 1, uint32_t(code));
    }
}

bool CStreamQualityPage::Differs() const
{
    // Looks at the records alone, so a change made in the widgets counts only once Capture has
    // run.
    return m_compression.Differs() || m_accessCamera.Differs() || m_audio.Differs() || m_audioInput.Differs();
}

void CStreamQualityPage::Restore()
{
    // Only the records go back; the widgets keep their contents until the next Show.
    m_compression.CopyLoadedToEdited();
    m_audio.CopyLoadedToEdited();
    m_audioInput.CopyLoadedToEdited();
    m_accessCamera.CopyLoadedToEdited();
}

CStreamConfigPage::SaveRules CStreamQualityPage::Rules() const
{
    return { CStreamConfig::CopyQuality, Zelvio::tagOperationLog::ChannelQualityConfig, "Quality configuration",
             "Save failed! Failed Camera:" };
}

// The capability document and device type are the current camera's, also
// for a camera of the copy list.
bool CStreamQualityPage::SaveCompressionParam(const StreamConfigTarget& target)
{
    if (target.userId < 0 || target.channel < 0)
        return false;
    const Zelvio::CStreamCfgBusiness business;
    // The records are sent one after another and the first failure ends the sequence, while those
    // already accepted stay on the device.
    if (business.SetCompressionParameters(target.userId, target.channel, &m_compression.Edited()) < 0)
        return false;
    if (HasAudioInput()
        && business.SetAudioInputParameters(target.userId, target.channel, &m_audioInput.Edited()) < 0)
        return false;
    // On the type without audio settings a refused audio write still counts as a successful save.
    if (HasVoiceTalkType() && business.SetAudioParameters(target.userId, target.channel, &m_audio.Edited()) < 0)
        return m_state.DeviceType() == kNoAudioType;
    return true;
}

bool CStreamQualityPage::WriteCurrent(const StreamConfigTarget& current)
{
    if (!SaveCompressionParam(current))
        return false;
    const RecordView edited = RecordView::Of(m_compression.Edited());
    const RecordView loaded = RecordView::Of(m_compression.Loaded());
    // The comparison has to come before the commits below, after which there is no difference left
    // to find. Plain assignment also clears the answer of an earlier save.
    m_bNeedReboot = m_audio.Edited().encoding != m_audio.Loaded().encoding;
    // Only the main and sub streams are checked: a change to the event stream does not ask for a
    // reboot.
    for (size_t part : { kMainPart, kSubPart }) {
        for (size_t field : { kStreamType, kVideoEncoding })
            m_bNeedReboot = m_bNeedReboot || edited.UInt(part + field, 1) != loaded.UInt(part + field, 1);
    }
    m_compression.Commit();
    m_audio.Commit();
    // The camera record is not committed here, as its write may still be running;
    // OnSetAccessCameraInfo does it on success.
    m_audioInput.Commit();
    return true;
}

bool CStreamQualityPage::CopyTo(const StreamConfigTarget& chosen)
{
    // Sends the same edited records to another camera. Nothing is committed, since the loaded
    // copies describe the current one.
    return SaveCompressionParam(chosen);
}

void CStreamQualityPage::Save()
{
    StreamConfigTarget current;
    if (!m_frame.CurrentTarget(current))
        return;
    // Runs first, because both writes below send the edited records and not the widgets.
    Capture();
    if (Zelvio::CDeviceAbilityMgr().IsSupportSetAccessCameraInfo(m_state.DeviceType()) && current.channel >= 0)
        SaveAccessCameraInfo(current);
    // The compression is written without waiting for the camera type.
    SaveCompression(current);
}

// A failure is shown in a box, not as a notice, and keeps the copy choice
// when the current camera failed.
void CStreamQualityPage::SaveCompression(const StreamConfigTarget& current)
{
    const SaveRules rules = Rules();
    QString failed;
    // When the current camera fails, neither the log entry nor the copying to the chosen cameras
    // takes place.
    if (!WriteCurrent(current)) {
        m_frame.SetFailedStreamInfo(failed, current.camera);
    } else {
        m_frame.SaveStreamConfigOperLog(current.camera, rules.logType,
                                        QCoreApplication::translate("CStreamConfig", rules.logText));
        m_frame.CopyToChosen(rules.copyKind, *this, failed);
    }
    // Filled either by the failure above or by cameras that failed during copying, so a partly
    // successful copy also ends in the error box.
    if (!failed.isEmpty()) {
        CWarningDlg::ShowMessageInfo(QCoreApplication::translate("CStreamConfig", "Error"),
                                     QCoreApplication::translate("CStreamConfig", rules.failureText) + failed, &m_frame,
                                     false);
        return;
    }
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance) {
        presenter->ShowInformationAtScreenRightBottom(
            m_bNeedReboot ? QCoreApplication::translate(
                                "CStreamConfig", "Save successful. The parameters will take effect after rebooting device.")
                          : QCoreApplication::translate("CStreamConfig", "Save successful."),
            &m_frame, false);
    }
}

// Runs on a thread of the SDK: only hands the status to the GUI thread. The
// page closes its handle before it goes, so it outlives every call; the
// queued call is dropped with the page.
void CStreamQualityPage::SetAccessCameraInfoCallback(int32_t type, uint32_t status, void* user)
{
    (void)type;
    auto* page = static_cast<CStreamQualityPage*>(user);
    QMetaObject::invokeMethod(
        page, [page, status] { page->OnSetAccessCameraInfo(long(status)); }, Qt::QueuedConnection);
}

void CStreamQualityPage::SaveAccessCameraInfo(const StreamConfigTarget& current)
{
    // Each new write replaces the one before.
    CloseAccessCameraWrite();
    m_accessCameraHandle = CORLINK_SetAccessCameraInfo(current.userId, current.channel, &m_accessCamera.Edited(),
                                                       &CStreamQualityPage::SetAccessCameraInfoCallback, this);
}

void CStreamQualityPage::CloseAccessCameraWrite()
{
    // A negative handle means no write is open. Resetting it to -1 afterwards lets the destructor
    // and the next save call this freely without closing a handle twice.
    if (m_accessCameraHandle >= 0)
        CORLINK_CloseLongCfgHandle(m_accessCameraHandle);
    m_accessCameraHandle = -1;
}

// Reached through the queued call, so it may use widgets. Status 3 is progress and can be followed
// by another call, 1 is success and 2 failure; other values are ignored.
void CStreamQualityPage::OnSetAccessCameraInfo(long status)
{
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    // Status can arrive when there is no presenter, in which case the message is dropped and only
    // the log line remains.
    const auto notice = [this, presenter](const char* text) {
        if (presenter)
            presenter->ShowInformationAtScreenRightBottom(QCoreApplication::translate("CStreamConfig", text), &m_frame,
                                                          false);
    };
    switch (status) {
    case 3:
        notice("Setting access camera info...");
        qWarning("---OL--- SET_CAMERA_TYPE_PROCESSING");
        break;
    case 1: {
        notice("Set access camera info succeed.");
        // From here on the camera type counts as saved, so it no longer makes the page differ.
        m_accessCamera.Commit();
        qWarning("---OL--- SET_CAMERA_TYPE_SUCCESS");
        // Kept: the compression is saved again, so the camera's new type
        // reads back what the page holds.
        StreamConfigTarget current;
        if (!m_frame.CurrentTarget(current))
            break;
        // Sends the records as they were last captured, without reading the widgets again. It must
        // precede Read, which overwrites the edited copies with the device's values.
        SaveCompression(current);
        Read(current);
        Show();
        break;
    }
    case 2:
        notice("Set access camera info failed.");
        qWarning("---OL--- SET_CAMERA_TYPE_FAIL");
        break;
    default:
        break;
    }
}
