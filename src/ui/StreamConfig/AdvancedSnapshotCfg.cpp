/*
 * Shows and edits the two kinds of snapshot, timed and event, with one set of methods working on a
 * Kind that gathers the controls of each. SetSnapshotParam copies the record, then InitUiParam
 * shapes the rows after the ability, fills the size lists and shows the values. An interval is
 * either chosen from a short list or typed within a range, and an interval of 0 stands for a
 * capture that is switched off. SlotSettings stores both kinds and the event count into the copy,
 * which the opener fetches with GetSnapshotParam.
 */
#include "AdvancedSnapshotCfg.h"

#include "CompressionTables.h"

#include "Public/CComboBox.h"
#include "Public/CIntValidator.h"
#include "Public/GuiHelper.h"
#include "Widget/CRankButton.h"
#include "ui_AdvancedSnapshotCfg.h"

#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/CapabilitySet/JpegCaptureAbility.h"

#include <algorithm>

namespace {

// The interval list offers 1 to 5 seconds; ShowKind uses the same number as the highest stored
// interval it can select.
constexpr int kIntervals = 5;
constexpr uint32_t kDefaultInterval = 2;
constexpr uint32_t kJpegSizeList = 1;

// A code the list lacks leaves no current entry, which StoreKind takes as "keep the stored value".
void Select(QComboBox* list, int code)
{
    list->setCurrentIndex(list->findData(code));
}

// An interval of 0 among the options means that the capture can be switched off, so the kind gets
// a check box. Options 0, 1, 2 give true; 1, 2 give false.
bool OffersOff(const Zelvio::MinMaxOrRangeElement& interval)
{
    const std::vector<int32_t>& options = interval.range.values;
    return std::find(options.begin(), options.end(), 0) != options.end();
}

void FillEntries(QComboBox* list, const std::vector<Zelvio::ResolutionEntry>& entries)
{
    // The index travels as the entry's data and is what StoreKind later writes as the picture
    // size.
    for (const Zelvio::ResolutionEntry& entry : entries)
        list->addItem(QString::fromLatin1(entry.resolutionName.c_str()), entry.index);
}

} // namespace

AdvancedSnapshotCfg::AdvancedSnapshotCfg(QWidget* parent)
    : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 350, 380);
    TakeOverConfirm(&AdvancedSnapshotCfg::SlotSettings);
    Ui::AdvancedSnapshotCfgClass& ui = *m_pUi;
    // The initialisers follow the declaration order of Kind, so a new member must be added at the
    // same place in both. The inner list names what the check box switches; the box itself is left
    // out, or unchecking would lock it for good.
    m_continuous = { ui.m_pCheckBoxContinuous, ui.m_plabelContinuous, ui.m_pTimeResolutionCmb, ui.label,
        ui.m_pTimeQualityRank, ui.m_pTimeIntervalCmb, ui.m_plabel_Interval_Combo,
        ui.m_plineEditInterval_Continuous, ui.m_plabel_Interval_Editline, ui.m_label_Continuous_ms,
        { ui.m_pTimeResolutionCmb, ui.m_pTimeQualityRank, ui.m_pTimeIntervalCmb,
            ui.m_plineEditInterval_Continuous } };
    // The picture count exists for events alone and is switched together with them.
    m_event = { ui.m_pCheckBoxEvent, ui.m_plabelEvent, ui.m_pEventResolutionCmb, ui.label_4,
        ui.m_pEventQualityRank, ui.m_pEventIntervalCmb, ui.m_plabel_EventInterval_Combo,
        ui.m_plineEditInterval_Event, ui.m_plabel_EventInterval_Lineedit, ui.m_plabel_Event_ms,
        { ui.m_pEventResolutionCmb, ui.m_pEventQualityRank, ui.m_pEventIntervalCmb,
            ui.m_plineEditInterval_Event, ui.m_plineEditCount } };
    connect(ui.m_pCheckBoxContinuous, &QCheckBox::stateChanged, this,
        &AdvancedSnapshotCfg::OnContinuousStateChanged);
    connect(ui.m_pCheckBoxEvent, &QCheckBox::stateChanged, this, &AdvancedSnapshotCfg::OnEventStateChanged);
    for (QComboBox* list : { ui.m_pTimeIntervalCmb, ui.m_pEventIntervalCmb }) {
        for (int seconds = 1; seconds <= kIntervals; ++seconds)
            list->addItem(tr("%1s").arg(seconds), seconds);
    }
}

AdvancedSnapshotCfg::~AdvancedSnapshotCfg() = default;

void AdvancedSnapshotCfg::SetSnapshotParam(int userId, int channel, const tagCORLINK_JPEG_CAPTURE_CFG* cfg,
    const Zelvio::JpegCaptureAbility* ability, bool supportContinuous, bool supportResolutionTmp)
{
    m_lUserID = userId;
    m_lChannel = channel;
    m_pJpegCaptureAbility = ability;
    m_bSupportContinuous = supportContinuous;
    m_bSupportResolutionTmp = supportResolutionTmp;
    // Without a record the copy keeps its zeros. The user and channel are set before InitUiParam,
    // because filling the sizes may query the device with them.
    if (cfg)
        m_struJpegCfg = *cfg;
    InitUiParam();
}

void AdvancedSnapshotCfg::GetSnapshotParam(tagCORLINK_JPEG_CAPTURE_CFG& cfg) const
{
    cfg = m_struJpegCfg;
}

// The scales run in opposite directions: qualities 0, 1, 2 become ranks 3, 2, 1, and
// RankValueToSdkQuality reverses that. An unknown quality such as 7 shows as rank 3 and is stored
// as 0.
int AdvancedSnapshotCfg::SdkQualityToRankValue(int quality)
{
    return quality == 2 ? 1 : quality == 1 ? 2 : 3;
}

int AdvancedSnapshotCfg::RankValueToSdkQuality(int rank)
{
    return rank == 1 ? 2 : rank == 2 ? 1 : 0;
}

void AdvancedSnapshotCfg::EnableKind(const Kind& kind, bool enabled)
{
    for (QWidget* control : kind.controls)
        control->setEnabled(enabled);
}

void AdvancedSnapshotCfg::OnContinuousStateChanged(int state)
{
    // The partly checked state is ignored and leaves the controls as they are.
    if (state == Qt::Unchecked || state == Qt::Checked)
        EnableKind(m_continuous, state == Qt::Checked);
}

void AdvancedSnapshotCfg::OnEventStateChanged(int state)
{
    if (state == Qt::Unchecked || state == Qt::Checked)
        EnableKind(m_event, state == Qt::Checked);
}

void AdvancedSnapshotCfg::InitKind(
    Kind& kind, bool parsed, const Zelvio::MinMaxOrRangeElement& interval, const std::string& unit)
{
    // The check box and the plain heading take turns: a kind that cannot be switched off shows the
    // heading. Without a parsed ability it is the heading too, and the interval stays a list.
    kind.checkable = parsed && OffersOff(interval);
    kind.check->setVisible(kind.checkable);
    kind.heading->setVisible(!kind.checkable);
    if (!parsed)
        return;
    kind.intervalMin = int(interval.minMax.min);
    kind.intervalMax = int(interval.minMax.max);
    // Equal limits mean that the ability gives no range. Limits of 0 and 0 keep the list of
    // seconds, while 1 and 60 bring up the typed field.
    kind.editInterval = kind.intervalMin != kind.intervalMax;
    for (QWidget* combo : std::initializer_list<QWidget*> { kind.intervalComboLabel, kind.intervalCombo })
        combo->setVisible(!kind.editInterval);
    for (QWidget* edit :
        std::initializer_list<QWidget*> { kind.intervalFieldLabel, kind.intervalField, kind.unit })
        edit->setVisible(kind.editInterval);
    if (!kind.editInterval)
        return;
    // From 0, not from min: a typed value below min reaches the confirm check.
    kind.intervalField->setValidator(new CIntValidator(0, kind.intervalMax, this));
    kind.intervalField->setToolTip(
        tr("Interval ranges from %1 to %2.").arg(kind.intervalMin).arg(kind.intervalMax));
    kind.unit->setText(qZelvio::ConvertToUnicode(unit.c_str(), false));
}

// Takes the sizes from the first source that answers: the ability, the device, then three fixed
// sizes. A valid ability ends the search even if its own lists are empty.
void AdvancedSnapshotCfg::FillResolutions()
{
    Ui::AdvancedSnapshotCfgClass& ui = *m_pUi;
    QComboBox* const lists[] = { ui.m_pTimeResolutionCmb, ui.m_pEventResolutionCmb };
    for (QComboBox* list : lists)
        list->clear();
    const Zelvio::JpegCaptureAbility* ability = m_pJpegCaptureAbility;
    if (ability && ability->valid && ability->SchedCapture.TimingCap.valid) {
        FillEntries(ui.m_pTimeResolutionCmb, ability->SchedCapture.TimingCap.resolutionEntries);
        FillEntries(ui.m_pEventResolutionCmb, ability->SchedCapture.EventCap.resolutionEntries);
        return;
    }
    auto sizes = std::make_unique<CORLINK_PIC_ABILITY>();
    if (Zelvio::CStreamCfgBusiness().GetPictureAbility(m_lUserID, m_lChannel, sizes.get()) == 0) {
        for (const auto& nodes : CompressionTables::AbilityLists(*sizes, kJpegSizeList)) {
            for (const CompressionTables::AbilityNode& node : nodes) {
                // The device's answer does not tell the kinds apart, so both lists get the same
                // entries.
                for (QComboBox* list : lists)
                    list->addItem(qZelvio::ConvertToUnicode(node.description.constData(), true), node.value);
            }
        }
        return;
    }
    // Refused: the sizes every device captures, without a word.
    for (QComboBox* list : lists) {
        list->addItem(QStringLiteral("QCIF"), 1);
        list->addItem(QStringLiteral("CIF"), 0);
        list->addItem(QStringLiteral("4CIF"), 2);
    }
}

void AdvancedSnapshotCfg::InitUiParam()
{
    Ui::AdvancedSnapshotCfgClass& ui = *m_pUi;
    // InitKind returns early without an ability and would leave these as the form has them, so the
    // typed row is hidden first and shown again where a range exists.
    for (const Kind* kind : { &m_continuous, &m_event }) {
        for (QWidget* edit :
            std::initializer_list<QWidget*> { kind->intervalFieldLabel, kind->intervalField, kind->unit })
            edit->hide();
    }
    if (!m_bSupportContinuous) {
        for (QWidget* control : std::initializer_list<QWidget*> {
                 ui.m_pTimeResolutionCmb, ui.m_pTimeQualityRank, ui.m_pTimeIntervalCmb })
            control->setEnabled(false);
    }
    const Zelvio::JpegCaptureAbility* ability = m_pJpegCaptureAbility;
    const bool parsed = ability && ability->valid;
    static const Zelvio::JpegCaptureAbility kNone;
    const Zelvio::SchedCapture& sched = parsed ? ability->SchedCapture : kNone.SchedCapture;
    InitKind(m_continuous, parsed, sched.TimingCap.interval, sched.TimingCap.intervalUnit);
    InitKind(m_event, parsed, sched.EventCap.interval, sched.EventCap.intervalUnit);

    // The row's hidden state is remembered by the widget and tells SlotSettings whether a count
    // has to be checked.
    const bool count = parsed && sched.EventCap.capTimes.valid;
    ui.m_plabelCount->setVisible(count);
    ui.m_plineEditCount->setVisible(count);
    if (count) {
        m_nCountMin = int(sched.EventCap.capTimes.min);
        m_nCountMax = int(sched.EventCap.capTimes.max);
        ui.m_plineEditCount->setValidator(new CIntValidator(m_nCountMin, m_nCountMax, this));
        ui.m_plineEditCount->setToolTip(tr("Count ranges from %1 to %2.").arg(m_nCountMin).arg(m_nCountMax));
    }
    // Has to come before ShowKind, which can only select sizes that are already listed.
    FillResolutions();
    ShowKind(m_continuous, m_struJpegCfg.continuousPicSize, m_struJpegCfg.continuousQuality,
        m_struJpegCfg.continuousInterval);
    ShowKind(m_event, m_struJpegCfg.eventPicSize, m_struJpegCfg.eventQuality, m_struJpegCfg.eventInterval);
    ui.m_plineEditCount->setText(QString::number(m_struJpegCfg.eventPicCount));
}

void AdvancedSnapshotCfg::ShowKind(Kind& kind, uint16_t picSize, uint16_t quality, uint32_t interval)
{
    if (m_bSupportResolutionTmp) {
        Select(kind.resolution, picSize);
    } else {
        kind.resolution->hide();
        kind.resolutionLabel->hide();
    }
    kind.quality->SetRank(unsigned(SdkQualityToRankValue(quality)));
    // Enables the controls itself, because stateChanged is not sent when the box already has the
    // wanted state.
    const auto setOn = [&kind](bool on) {
        kind.check->setChecked(on);
        EnableKind(kind, on);
    };
    if (kind.editInterval) {
        setOn(interval != 0);
        // A stored 0 means off, so it is not written into the field as if it were an interval.
        if (interval != 0)
            kind.intervalField->setText(QString::number(interval));
        return;
    }
    // Anything above 5 shows as the default, so a stored 10 selects "2s". A stored 0 passes the
    // test but has no entry, which leaves the list without a choice.
    Select(kind.intervalCombo, int(interval <= uint32_t(kIntervals) ? interval : kDefaultInterval));
    if (kind.checkable)
        setOn(interval != 0);
}

bool AdvancedSnapshotCfg::ReadInterval(const Kind& kind, uint32_t& interval)
{
    // Empty text reads as 0 and is refused unless the range reaches down to 0.
    const int typed = kind.intervalField->text().toInt();
    if (typed < kind.intervalMin || typed > kind.intervalMax)
        return Refuse(kind.intervalField,
            tr("Interval ranges from %1 to %2.").arg(kind.intervalMin).arg(kind.intervalMax));
    interval = uint32_t(typed);
    return true;
}

// Writes one kind's controls into the record fields passed in. False means that a typed interval
// was refused and the confirm must stop.
bool AdvancedSnapshotCfg::StoreKind(
    const Kind& kind, uint16_t& picSize, uint16_t& quality, uint32_t& interval)
{
    // A list with no current entry keeps the record's value.
    const QComboBox* resolution = kind.resolution;
    if (m_bSupportResolutionTmp && resolution->currentIndex() >= 0)
        picSize = uint16_t(resolution->currentData().toUInt());
    quality = uint16_t(RankValueToSdkQuality(int(kind.quality->GetRank())));
    const auto chosen = [&kind, &interval]() {
        if (kind.intervalCombo->currentIndex() >= 0)
            interval = kind.intervalCombo->currentData().toUInt();
    };
    if (kind.checkable) {
        // An unchecked box is stored as interval 0, the same value that ShowKind reads back as
        // off.
        if (!kind.check->isChecked())
            interval = 0;
        else if (kind.editInterval)
            return ReadInterval(kind, interval);
        else
            chosen();
        return true;
    }
    // A kind without a check box has no off state, so whichever interval control is not hidden
    // supplies the value.
    if (!kind.intervalCombo->isHidden()) {
        chosen();
        return true;
    }
    return ReadInterval(kind, interval);
}

void AdvancedSnapshotCfg::SlotSettings()
{
    tagCORLINK_JPEG_CAPTURE_CFG& cfg = m_struJpegCfg;
    // The || stops at the first refusal, so at most one field complains per confirm.
    if (!StoreKind(m_continuous, cfg.continuousPicSize, cfg.continuousQuality, cfg.continuousInterval)
        || !StoreKind(m_event, cfg.eventPicSize, cfg.eventQuality, cfg.eventInterval))
        return;
    QLineEdit* count = m_pUi->m_plineEditCount;
    // isHidden tells whether the row was hidden by InitUiParam, so without a count range the
    // stored count stays.
    if (!count->isHidden()) {
        const int typed = count->text().toInt();
        if (typed < m_nCountMin || typed > m_nCountMax) {
            Refuse(count, tr("Count ranges from %1 to %2.").arg(m_nCountMin).arg(m_nCountMax));
            return;
        }
        cfg.eventPicCount = uint8_t(typed);
    }
    accept();
}
