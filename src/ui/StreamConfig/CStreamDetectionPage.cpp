/*
 * Runs one detection page whose kind, fixed at construction, decides its widgets, its holiday
 * commands and which record it edits; the small accessors pick that record so the other methods
 * can share their code. Read fills and commits the edited record, Show puts it in the boxes and
 * tables, ToPreview sets slider and area, Capture gathers the widgets back, and Save captures,
 * writes and reports. Schedule edits skip Capture and go straight into the edited record. A value
 * the widgets cannot represent is noted when shown, and Capture keeps the stored value as long as
 * its widget still shows it unchanged.
 */
#include "CStreamDetectionPage.h"

#include "CStreamConfig.h"
#include "CStreamPreviewWnd.h"
#include "Form/Ui_CStreamConfigClass.h"
#include "StreamScheduleHandOver.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/Dialogs/AsReadFields.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Schedule/ScheduleBlock.h"
#include "Public/Schedule/ScheduleWidget.h"
#include "Public/Table/CTableView.h"
#include "Widget/CSlider.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/CapabilitySet/IPParametersRecord.h"
#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "Public/Utility.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <limits>

namespace {

constexpr uint8_t kLowestSensitivity = 255;  // the slider's -1
// Also the key of the first IP slot, so a change here shifts which alarmOut byte each IP output
// row writes. With 64 slots the keys run up to 95.
constexpr int kAnalogOutputs = 32;
constexpr int kIpSlots = 64;
// Length of recordChannel as the row helpers use it; a row keyed at or past it is skipped by them,
// so a tick on it is not stored.
constexpr int kRecordChannels = 64;

using Ticks = AsReadFields::Ticks;

// Bits of the linkage's actions word that have a box of their own. They are tested with & and
// joined with |, so each must stay a distinct single bit: monitor and e-mail together give 0x011.
constexpr uint32_t kMonitor = 0x001, kAudio = 0x002, kCenter = 0x004, kAlarmOut = 0x008, kEmail = 0x010,
                   kFtp = 0x200;

// Looks texts up in the CStreamConfig context. The texts in m_rules are only marked for that
// context by QT_TRANSLATE_NOOP and stay untranslated until they pass through here.
QString Tr(const char* text)
{
    return QCoreApplication::translate("CStreamConfig", text);
}

bool Ticked(const QCheckBox* box)
{
    return box->isChecked();
}

// The key, not the row number, ties a row to its byte, because absent outputs and cameras get no
// row.
int RowKey(const CTableView* list, int row)
{
    return list->GetUserDefineData(row, 0).toInt();
}

// Only Qt::Checked counts as ticked; a partly checked row would count as not ticked.
bool RowTicked(const CTableView* list, int row)
{
    return list->GetUserDefineData(row, 0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Flag bytes listed as rows keyed by the byte each stands for: whether the
// rows show the bytes as they are.
bool RowsShow(const CTableView* list, const uint8_t* bytes, int count)
{
    for (int row = 0; row < list->GetRowCount(); ++row) {
        const int key = RowKey(list, row);
        // Compares by truth and not by value, so a byte of 7 under a ticked row counts as shown.
        // Bytes that have no row are not looked at, so they never make an untouched list look
        // changed.
        if (key >= 0 && key < count && RowTicked(list, row) != (bytes[key] != 0))
            return false;
    }
    return true;
}

// Whether the rows give the bytes back as they are: only 0 or 1 under a row
// and 0 where no row stands.
bool RowsGiveBack(const CTableView* list, const uint8_t* bytes, int count)
{
    // Marks which bytes have a row, as the two groups are judged by different rules below. With
    // rows keyed 0 and 2, a 1 in byte 1 makes the answer false even when both rows match.
    std::vector<bool> listed(size_t(count), false);
    for (int row = 0; row < list->GetRowCount(); ++row) {
        const int key = RowKey(list, row);
        if (key >= 0 && key < count)
            listed[size_t(key)] = true;
    }
    for (int i = 0; i < count; ++i) {
        if (listed[size_t(i)] ? !AsReadFields::FlagGivesBack(bytes[i]) : bytes[i] != 0)
            return false;
    }
    return true;
}

// A list left as it showed the bytes keeps them all as read; a changed one
// writes the bytes from its rows (a row left as it was keeps its byte) and 0
// where no row stands.
void TakeRows(const CTableView* list, uint8_t* bytes, int count)
{
    // This return has to come before the fill, since one changed row is enough to rewrite the
    // whole array. With bytes 1, 1, 0 and rows keyed 0 and 2, an untouched list keeps all three,
    // while ticking the second row also clears byte 1.
    if (RowsShow(list, bytes, count))
        return;
    // The old bytes are copied because the fill wipes them and TakenFlag needs the earlier value
    // of each.
    const std::vector<uint8_t> was(bytes, bytes + count);
    std::fill(bytes, bytes + count, uint8_t(0));
    for (int row = 0; row < list->GetRowCount(); ++row) {
        const int key = RowKey(list, row);
        if (key >= 0 && key < count)
            bytes[key] = AsReadFields::TakenFlag(was[size_t(key)], RowTicked(list, row));
    }
}

// The tamper rectangle of device coordinates on the preview.
QRect TamperArea(const CORLINK_HIDEALARM_V30& cover)
{
    QRect area;
    // setCoords takes corners, so right and bottom are computed from position plus size before
    // halving. The halving loses odd values: x 100 with width 51 gives left 50 and right 75, which
    // SetTamperArea turns back into width 50.
    area.setCoords(cover.x / 2, cover.y / 2, (cover.x + cover.width) / 2, (cover.y + cover.height) / 2);
    return area;
}

// Undoes TamperArea for even coordinates. The size is right minus left because QRect::width()
// counts both edges and is one larger; left 50 and right 75 must give 50 and not 52.
void SetTamperArea(CORLINK_HIDEALARM_V30& cover, const QRect& area)
{
    cover.x = uint16_t(area.left() * 2);
    cover.y = uint16_t(area.top() * 2);
    cover.width = uint16_t((area.right() - area.left()) * 2);
    cover.height = uint16_t((area.bottom() - area.top()) * 2);
}

QString Owner(CStreamDetectionPage::Kind kind)
{
    if (kind == CStreamDetectionPage::Motion)
        return QStringLiteral("Motion page");
    return kind == CStreamDetectionPage::Tampering ? QStringLiteral("Tampering page") : QStringLiteral("Video Loss page");
}

}  // namespace

// Widgets and rules are const and chosen once. The ftp and records pointers are null for Tampering
// and Video Loss, so every use of them elsewhere is guarded by a null test, and new uses need one
// too.
CStreamDetectionPage::CStreamDetectionPage(const Context& context, Kind kind)
    : CStreamConfigPage(context, PageOf(kind)),
      m_kind(kind),
      m_widgets(kind == Motion
                    ? Widgets { m_ui.m_pcheckBox_Motion, m_ui.m_pcomboBox_MotionSchedule,
                                m_ui.m_pcheckBox_Motion_Monitor, m_ui.m_pcheckBox_Motion_Audio,
                                m_ui.m_pcheckBox_Motion_Upcenter, m_ui.m_pcheckBox_Motion_Alarmout,
                                m_ui.m_pcheckBox_Motion_Email, m_ui.m_pPicToFtpMotionCheck,
                                m_ui.m_ptableWidget_Motion_Alarmout, m_ui.m_ptableWidget_Motion_Record,
                                { m_ui.label_22, m_ui.label_74, m_ui.label_75 } }
                : kind == Tampering
                    ? Widgets { m_ui.m_pcheckBox_Cover, m_ui.m_pcomboBox_CoverSchedule,
                                m_ui.m_pcheckBox_Cover_Monitor, m_ui.m_pcheckBox_Cover_Audio,
                                m_ui.m_pcheckBox_Cover_Upcenter, m_ui.m_pcheckBox_Cover_Alarmout,
                                m_ui.m_pcheckBox_Cover_Email, nullptr, m_ui.m_ptableWidget_Cover_Alarmout, nullptr,
                                { m_ui.label_20, m_ui.label_72 } }
                    : Widgets { m_ui.m_pcheckBox_VideoLoss, m_ui.m_pcomboBox_VideoLossSchedule,
                                m_ui.m_pcheckBox_VideoLoss_Monitor, m_ui.m_pcheckBox_VideoLoss_Audio,
                                m_ui.m_pcheckBox_VideoLoss_Upcenter, m_ui.m_pcheckBox_VideoLoss_Alarmout,
                                m_ui.m_pcheckBox_VideoLoss_Email, nullptr, m_ui.m_ptableWidget_VideoLoss_Alarmout,
                                nullptr, { m_ui.label_23, m_ui.label_73 } }),
      m_rules(kind == Motion
                  ? Rules { CORLINK_GET_MOTION_HOLIDAY_HANDLE, CORLINK_SET_MOTION_HOLIDAY_HANDLE,
                            ScheduleWidget::MotionSchedule, Zelvio::tagOperationLog::ChannelMotionDetectionConfig,
                            QT_TRANSLATE_NOOP("CStreamConfig", "Motion Detection configuration") }
              : kind == Tampering
                  ? Rules { CORLINK_GET_HIDE_HOLIDAY_HANDLE, CORLINK_SET_HIDE_HOLIDAY_HANDLE,
                            ScheduleWidget::TamperSchedule, Zelvio::tagOperationLog::ChannelTamperingDetectionConfig,
                            QT_TRANSLATE_NOOP("CStreamConfig", "Tampering Detection configuration") }
                  : Rules { CORLINK_GET_VILOST_HOLIDAY_HANDLE, CORLINK_SET_VILOST_HOLIDAY_HANDLE,
                            ScheduleWidget::VideoLossSchedule,
                            Zelvio::tagOperationLog::ChannelVideoLossDetectionConfig,
                            QT_TRANSLATE_NOOP("CStreamConfig", "Video Loss Detection configuration") }),
      m_asRead(Owner(kind))
{
    // stateChanged also fires when code changes the box, so setting it in Show enters
    // OnDetectionChanged. The StoredDetection test there keeps the week of a detection that is
    // stored as on from being overwritten.
    connect(m_widgets.detection, &QCheckBox::stateChanged, this, &CStreamDetectionPage::OnDetectionChanged);
    connect(m_widgets.schedule, &CScheduleComBoBox::ShowDialog, this, &CStreamDetectionPage::OnShowTemp);
    connect(m_widgets.alarmOut, &QCheckBox::stateChanged, this, &CStreamDetectionPage::SetAlarmOutState);
    // One slider serves Motion and Tampering; the Motion page labels it.
    if (kind == Motion)
        connect(m_ui.m_pSlider_Sensitivity, &QSlider::valueChanged, this,
                &CStreamDetectionPage::OnSliderSensitivityValueChanged);
}

CStreamDetectionPage::~CStreamDetectionPage() = default;

// Static because the constructor calls it for the base class argument, before the page's own
// members exist.
int CStreamDetectionPage::PageOf(Kind kind)
{
    return kind == Motion ? CStreamConfig::PageMotion
         : kind == Tampering ? CStreamConfig::PageCover : CStreamConfig::PageVideoLoss;
}

// Gives -1 for 255 and caps the rest at 5, so 3 shows as 3 and 9 shows as 5. The cap cannot be
// undone by SensitivityOfSlider, which is why Capture compares slider positions before it stores a
// new value.
int CStreamDetectionPage::SliderOfSensitivity(uint8_t stored)
{
    return stored == kLowestSensitivity ? -1 : std::min(int(stored), 5);
}

// Any negative position becomes 255, so a stored 255 goes to -1 and back to 255. Other positions
// are stored as they are.
uint8_t CStreamDetectionPage::SensitivityOfSlider(int value)
{
    return value < 0 ? kLowestSensitivity : uint8_t(value);
}

// Level 0 is off and is shown by the box, so the slider rests at 1; ticking the box while it rests
// there gives level 1. Levels above 3 all show as 3.
int CStreamDetectionPage::SliderOfLevel(uint32_t level)
{
    return level == 0 ? 1 : int(std::min<uint32_t>(level, 3));
}

// Has to run before Read when the camera changes. Read resets only the notes and not the records,
// so without this a failed read would show and commit the values of the camera before.
void CStreamDetectionPage::Clear()
{
    m_motion.Clear();
    m_cover.Clear();
    m_videoLoss.Clear();
    m_holiday.Clear();
    m_asRead.Reset();
}

// Refers into the edited record of the page's kind, so a write through it changes what Write sends
// and what Differs compares.
CORLINK_ALARM_LINKAGE& CStreamDetectionPage::Linkage()
{
    return m_kind == Motion ? m_motion.Edited().linkage
         : m_kind == Tampering ? m_cover.Edited().linkage : m_videoLoss.Edited().linkage;
}

const CORLINK_SCHEDULE_WEEK& CStreamDetectionPage::Schedule() const
{
    return m_kind == Motion ? m_motion.Edited().schedule
         : m_kind == Tampering ? m_cover.Edited().schedule : m_videoLoss.Edited().schedule;
}

// Borrows the choice made by the const overload. The cast takes off only the const added for that
// call, as this overload runs on a page that is not const.
CORLINK_SCHEDULE_WEEK& CStreamDetectionPage::Schedule()
{
    return const_cast<CORLINK_SCHEDULE_WEEK&>(static_cast<const CStreamDetectionPage*>(this)->Schedule());
}

// Reads the edited record and not the box. Between a tick and the next Capture it still gives the
// old state, and OnDetectionChanged uses that to recognise a detection that was just switched on.
bool CStreamDetectionPage::StoredDetection() const
{
    return m_kind == Motion ? m_motion.Edited().enabled != 0
         : m_kind == Tampering ? m_cover.Edited().enabled != 0 : m_videoLoss.Edited().enabled != 0;
}

bool CStreamDetectionPage::ShowsFtp() const
{
    // The capability decides whenever it and its software part are both valid, even when it denies
    // the upload. The device type is asked only when there is no such answer.
    if (m_state.basicCapability.valid && m_state.basicCapability.SoftwareCapability.valid)
        return m_state.basicCapability.SoftwareCapability.UploadFTP;
    return Zelvio::CDeviceAbilityMgr().IsSupportSnapshotLinkage(m_state.DeviceType());
}

void CStreamDetectionPage::Read(const StreamConfigTarget& current)
{
    m_asRead.Reset();
    // With a negative userId nothing is read or committed, and the records stay as Clear left
    // them.
    if (current.userId < 0)
        return;
    // A failed read keeps the zeros of Clear and shows them unchanged.
    const Zelvio::CStreamCfgBusiness business;
    // The commit follows whatever the read returned, so the page starts with no difference between
    // loaded and edited, even after a failure.
    if (m_kind == Motion) {
        business.GetMotionParameters(current.userId, current.channel, &m_motion.Edited());
        m_motion.Commit();
    } else if (m_kind == Tampering) {
        business.GetCoverParameters(current.userId, current.channel, &m_cover.Edited());
        m_cover.Commit();
    } else {
        business.GetVideoLossParameters(current.userId, current.channel, &m_videoLoss.Edited());
        m_videoLoss.Commit();
    }
    // The holiday row goes through one call for all three kinds; only the command number in
    // m_rules tells them apart. The same support test guards it in Week, Write, Differs and
    // Restore, so an unsupported row stays out of all of them.
    if (m_state.HasHolidaySupport()) {
        business.GetMotionHolidayParameters(current.userId, current.channel, m_rules.holidayRead, &m_holiday.Edited());
        m_holiday.Commit();
    }
}

std::unique_ptr<ScheduleWidget> CStreamDetectionPage::MakeEditor(bool& holidays) const
{
    // Sets the caller's flag before the editor is built with it. Callers use the same flag for
    // Week or for their own test, so the editor and the week agree on whether there is a holiday
    // row. The caller owns the editor returned.
    holidays = Zelvio::CStreamCfgBusiness().ParaseAllHolidayEnable(m_frame.UserID());
    return StreamScheduleHandOver::MakeEditor(m_rules.option, holidays, &m_frame, false, m_state.DeviceType());
}

ScheduleWeek CStreamDetectionPage::Week(bool holidays) const
{
    // Both are needed: the flag says that holidays are enabled, the state says that the device has
    // the record. If either is missing, ToWeek gets null in place of the holiday segments.
    const bool holidayRow = holidays && m_state.HasHolidaySupport();
    // In the kind's own type: a tamper or video-loss week typed as motion
    // matched none of its templates and read back as "Custom".
    const auto type = static_cast<ScheduleTimeItem::ScheduleItemType>(
        ScheduleWidget::PeriodTypeOf(ScheduleWidget::Options(ScheduleWidget::Option(m_rules.option))));
    return ScheduleBlock::ToWeek(Schedule(), holidayRow ? m_holiday.Edited().segment : nullptr, type);
}

void CStreamDetectionPage::SetScheduleText(const QString& name)
{
    StreamScheduleHandOver::SetScheduleText(m_widgets.schedule, name);
}

void CStreamDetectionPage::Show()
{
    // For Tampering the enabled field is a level and not a flag. The box shows only whether it is
    // nonzero, and a level the slider cannot reach is noted: 5 gives a ticked box, with the slider
    // at 3 once ToPreview has run.
    if (m_kind == Tampering) {
        m_widgets.detection->setChecked(StoredDetection());
        m_asRead.Note(QStringLiteral("detection level"), m_cover.Edited().enabled > 3,
                      QString::number(m_cover.Edited().enabled));
    } else {
        m_asRead.ShowFlag(QStringLiteral("detection"), m_widgets.detection,
                          m_kind == Motion ? m_motion.Edited().enabled : m_videoLoss.Edited().enabled);
    }
    {
        // The week is shown only as the name of the template it matches. Its times are never held
        // by a widget, so Capture has no schedule to gather.
        bool holidays = false;
        const std::unique_ptr<ScheduleWidget> editor = MakeEditor(holidays);
        SetScheduleText(StreamScheduleHandOver::TemplateName(*editor, Week(holidays)));
    }
    const uint32_t actions = Linkage().actions;
    m_widgets.audio->setChecked(actions & kAudio);
    m_widgets.email->setChecked(actions & kEmail);
    m_widgets.center->setChecked(actions & kCenter);
    m_widgets.monitor->setChecked(actions & kMonitor);
    m_widgets.alarmOut->setChecked(actions & kAlarmOut);
    // The box is hidden only after its tick was set, so a hidden box still carries the stored bit.
    // Video Loss relies on this, as it takes the bit from the box on a local recorder too.
    m_widgets.monitor->setVisible(!m_state.IsLocalRecorder());
    if (m_widgets.ftp) {
        m_widgets.ftp->setVisible(ShowsFtp());
        // A hidden box is not set and may keep the tick of an earlier camera, so ActionsOfBoxes
        // and BoxesShow must test ShowsFtp as well.
        if (ShowsFtp())
            m_widgets.ftp->setChecked(actions & kFtp);
    }
    // Bits no shown box stands for.
    m_asRead.Note(QStringLiteral("actions"), ActionsOfBoxes() != actions,
                  QStringLiteral("0x%1").arg(actions, 0, 16));
    // Set directly because the boxes send no signal when the values above leave their state as it
    // was.
    m_widgets.outputs->setEnabled(Ticked(m_widgets.detection) && Ticked(m_widgets.alarmOut));
    FillOutputs();
    if (m_widgets.records)
        FillRecords();
}

// Every page keys its rows by the output byte they stand for: analog output
// k by k, IP slot s by 32 + s.
void CStreamDetectionPage::FillOutputs()
{
    CTableView* list = m_widgets.outputs;
    list->Clear();
    const auto addRow = [list](const QString& text, int key) {
        const int row = list->AddBottomLevelItem();
        list->SetText(row, 0, text);
        list->SetCheckState(row, 0, false);
        list->SetUserDefineData(row, 0, key);
    };
    // A size of 0 means there is no such output and no row. With only the first and third outputs
    // present, "A->3" stands in row 1 with key 2.
    for (int k = 0; k < kAnalogOutputs; ++k) {
        if (m_state.alarmOut[size_t(k)].size != 0)
            addRow(QString::asprintf("A->%d", k + 1), k);
    }
    // A slot without a device gets no row. If its alarmOut byte is nonzero all the same, the note
    // at the end of this method reports it.
    for (int s = 0; s < kIpSlots; ++s) {
        const CORLINK_IPALARMOUTINFO& slot = m_state.ipAlarmOut.output[s];
        if (slot.ipDeviceId == 0)
            continue;
        const std::string name = m_state.IsLocalRecorder()
                                   ? Zelvio::GetLOCRECIPAlarmOutName(&m_state.ipParaV40, slot)
                                   : Zelvio::GetIPAlarmOutName(&m_state.ipParaV40, slot);
        addRow(QString::fromStdString(name), kAnalogOutputs + s);
    }
    const CORLINK_ALARM_LINKAGE& linkage = Linkage();
    for (int row = 0; row < list->GetRowCount(); ++row) {
        const int key = list->GetUserDefineData(row, 0).toInt();
        // sizeof serves as a count here because alarmOut is an array of bytes, the same form in
        // which the row helpers take it.
        list->SetCheckState(row, 0, key >= 0 && key < int(sizeof linkage.alarmOut) && linkage.alarmOut[key] != 0);
    }
    // This only reports. The odd bytes stay in the record, and TakeRows keeps them until the user
    // changes a row.
    m_asRead.Note(QStringLiteral("alarm outputs"), !RowsGiveBack(list, linkage.alarmOut, int(sizeof linkage.alarmOut)),
                  QStringLiteral("bytes past 0 and 1 or without a row"));
}

void CStreamDetectionPage::FillRecords()
{
    CTableView* list = m_widgets.records;
    list->Clear();
    const auto addRow = [list](const QString& text, int key) {
        const int row = list->AddBottomLevelItem();
        list->SetText(row, 0, text);
        list->SetUserDefineData(row, 0, key);
    };
    // Analog cameras are keyed from 0 up to one less than the channel count; the IP cameras after
    // them are keyed by their digital channel index.
    const int analog = int(m_state.deviceV40.device.channelCount);
    for (int c = 0; c < analog; ++c)
        addRow(Tr("Camera") + QString::asprintf("%02d", c + 1), c);
    const CORLINK_IPPARACFG_V40& ip = m_state.ipParaV40;
    for (int k = 0; k < kIpSlots; ++k) {
        // Held in 64 bits and checked against the largest int before it is narrowed to a key.
        // Otherwise an index too large for an int could turn into the key of some other channel.
        const int64_t channel = Zelvio::DigitalChannelIndex(ip, k);
        // The label counts slots while the key is the channel: slot 0 reads "IP Camera01" whatever
        // channel index it has.
        if (ip.streamMode[k].direct.ipDeviceId != 0 && channel <= std::numeric_limits<int>::max())
            addRow(Tr("IP Camera") + QString::asprintf("%02d", k + 1), int(channel));
    }
    const CORLINK_MOTION_V30& motion = m_motion.Edited();
    for (int row = 0; row < list->GetRowCount(); ++row) {
        const int key = list->GetUserDefineData(row, 0).toInt();
        // Channels past the record's 64 are listed but never ticked.
        list->SetCheckState(row, 0, key >= 0 && key < kRecordChannels && motion.recordChannel[key] != 0);
    }
    m_asRead.Note(QStringLiteral("recorded channels"), !RowsGiveBack(list, motion.recordChannel, kRecordChannels),
                  QStringLiteral("bytes past 0 and 1 or without a row"));
}

void CStreamDetectionPage::OnDetectionChanged()
{
    const bool on = Ticked(m_widgets.detection);
    // Gathers every widget that the detection box governs, for switching off in one go. When
    // switching on they are handled apart, because some depend on the device type or on a second
    // box.
    std::vector<QWidget*> switched = m_widgets.labels;
    switched.insert(switched.end(), { m_widgets.schedule, m_widgets.audio, m_widgets.email, m_widgets.center,
                                      m_widgets.monitor, m_widgets.alarmOut, m_widgets.outputs });
    if (m_widgets.ftp)
        switched.push_back(m_widgets.ftp);
    if (m_widgets.records)
        switched.push_back(m_widgets.records);
    if (!on) {
        for (QWidget* widget : switched)
            widget->setEnabled(false);
        m_frame.InitDrawFunctionAndControl(m_frame.CurrentPage());
        return;
    }
    const CStreamConfig::HStream camera = m_frame.GetCurrentStream();
    // Without a camera and its channel there is no device type to ask for. The widgets and the
    // week then stay as they are.
    if (camera.Empty() || camera->m_hChannel.Empty())
        return;
    const bool matrix = Zelvio::CDeviceAbilityMgr().IsMatrixEncDev(
        static_cast<unsigned short>(camera->m_hChannel->GetHostDeviceData().DVRType));
    // On a matrix device these boxes stay disabled, while the schedule, center box and record list
    // below are enabled on every device. The list may hold a null ftp, hence the test.
    for (QCheckBox* action : { m_widgets.audio, m_widgets.email, m_widgets.monitor, m_widgets.alarmOut, m_widgets.ftp })
        if (action)
            action->setEnabled(!matrix);
    for (QWidget* widget : m_widgets.labels)
        widget->setEnabled(true);
    m_widgets.schedule->setEnabled(true);
    m_widgets.center->setEnabled(true);
    if (m_widgets.records)
        m_widgets.records->setEnabled(true);
    // The output list was left out above because it also depends on the alarm-out box.
    SetAlarmOutState();
    if (!StoredDetection()) {
        // Newly switched on: armed all day, every day, as template 0.
        // Repeated until the page is gathered.
        bool holidays = false;
        // MakeEditor also sets holidays for the test below, so this call has to stay ahead of it.
        SetScheduleText(MakeEditor(holidays)->GetTempTextByIndex(0));
        CORLINK_SCHEDULE_WEEK& week = Schedule();
        // The whole week is zeroed first so that second and later periods of the old week do not
        // survive beside the all-day one.
        week = CORLINK_SCHEDULE_WEEK {};
        for (auto& day : week.day)
            day[0] = { 0, 0, 24, 0 };
        // Where the holiday row belongs to the week, template 0 arms it all
        // day too: left as it was, the week read back names no template.
        if (holidays && m_state.HasHolidaySupport()) {
            CORLINK_HOLIDAY_HANDLE& holiday = m_holiday.Edited();
            std::fill(std::begin(holiday.segment), std::end(holiday.segment), CORLINK_SCHEDTIME {});
            holiday.segment[0] = { 0, 0, 24, 0 };
        }
    }
    m_frame.InitDrawFunctionAndControl(m_frame.CurrentPage());
}

// Reads both boxes afresh instead of using the signal's argument, so it works as a slot and as a
// plain call, in any order of changes to the two boxes.
void CStreamDetectionPage::SetAlarmOutState()
{
    m_widgets.outputs->setEnabled(Ticked(m_widgets.alarmOut) && Ticked(m_widgets.detection));
}

// Only the Motion page connects this to the slider, yet ToPreview calls it for Motion and
// Tampering alike: a setValue that changes nothing sends no signal, and the label would keep its
// old number.
void CStreamDetectionPage::OnSliderSensitivityValueChanged(int value)
{
    m_ui.m_plabel_Sensitivity->setText(Tr("Sensitivity(%1) ").arg(value));
}

void CStreamDetectionPage::OnShowTemp()
{
    bool holidays = false;
    const std::unique_ptr<ScheduleWidget> editor = MakeEditor(holidays);
    editor->SetRecordParameters(Week(holidays));
    // A cancelled dialog leaves both the name and the edited week as they were.
    if (editor->exec() != QDialog::Accepted)
        return;
    SetScheduleText(editor->GetTempText());
    // Writes straight into the edited records, so the new week counts in Differs at once. Without
    // holiday support the segments are null and only the week is taken.
    ScheduleBlock::FromWeek(editor->GetRecordParameters(), Schedule(),
                            m_state.HasHolidaySupport() ? m_holiday.Edited().segment : nullptr);
}

void CStreamDetectionPage::ToPreview()
{
    CStreamPreviewWnd* preview = m_frame.GetSelectedPlayWnd();
    CSlider* slider = m_ui.m_pSlider_Sensitivity;
    if (m_kind == Motion) {
        const CORLINK_MOTION_V30& motion = m_motion.Edited();
        // The slider is set before the preview is tested, because it belongs to the page and needs
        // its value even when no preview is selected. Video Loss has neither slider nor area and
        // passes through untouched.
        slider->setValue(SliderOfSensitivity(motion.sensitivity));
        OnSliderSensitivityValueChanged(slider->value());
        m_asRead.Note(QStringLiteral("sensitivity"),
                      SensitivityOfSlider(SliderOfSensitivity(motion.sensitivity)) != motion.sensitivity,
                      QString::number(motion.sensitivity));
        if (!preview)
            return;
        // The cells are laid out row by row, so cell (2, 3) is at 2 * kColumns + 3. Capture reads
        // them back with the same formula and the same row count, and the two have to change
        // together.
        const int rows = preview->MotionRows();
        QVector<bool> cells(rows * CStreamPreviewWnd::kColumns);
        bool givesBack = true;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < CStreamPreviewWnd::kColumns; ++c) {
                // Shown by the Ticks::One rule, which Capture passes to TakenFlag too. With
                // different rules an untouched cell could look edited and lose its stored byte.
                cells[r * CStreamPreviewWnd::kColumns + c] = AsReadFields::Ticked(motion.area[r][c], Ticks::One);
                givesBack = givesBack && AsReadFields::FlagGivesBack(motion.area[r][c]);
            }
        }
        preview->SetMotionCellInfo(cells);
        m_asRead.Note(QStringLiteral("area"), !givesBack, QStringLiteral("cells past 0 and 1"));
    } else if (m_kind == Tampering) {
        const CORLINK_HIDEALARM_V30& cover = m_cover.Edited();
        slider->setValue(SliderOfLevel(cover.enabled));
        OnSliderSensitivityValueChanged(slider->value());
        if (!preview)
            return;
        preview->ClearAreas();
        preview->SetArea(0, TamperArea(cover));
        // Sends a copy through the preview's coordinates and back. Only the four area fields can
        // change on the way, so a difference means that halving lost something, as when a width of
        // 51 at an even x returns as 50.
        CORLINK_HIDEALARM_V30 back = cover;
        SetTamperArea(back, TamperArea(cover));
        m_asRead.Note(QStringLiteral("area"), memcmp(&back, &cover, sizeof back) != 0,
                      QStringLiteral("%1, %2, %3 x %4").arg(cover.x).arg(cover.y).arg(cover.width).arg(cover.height));
    }
}

void CStreamDetectionPage::Capture()
{
    const bool on = Ticked(m_widgets.detection);
    CStreamPreviewWnd* preview = m_frame.GetSelectedPlayWnd();
    // Areas are taken only from a running preview; with a stopped one the stored area stays, while
    // boxes, slider and tables are still gathered.
    const bool previewing = preview && preview->IsPreviewing();
    const int slider = m_ui.m_pSlider_Sensitivity->value();
    // Each field is taken by the rule it was shown by: left as shown, it
    // stays as read, whatever the device holds.
    if (m_kind == Motion) {
        CORLINK_MOTION_V30& motion = m_motion.Edited();
        motion.enabled = AsReadFields::TakenFlag(motion.enabled, on);
        // What counts is whether the slider has left the position it was shown at. A stored 9
        // shown at 5 stays 9 while the slider is at 5, and becomes 4 once the slider is moved to
        // 4.
        motion.sensitivity = AsReadFields::Taken(motion.sensitivity, SliderOfSensitivity(motion.sensitivity), slider,
                                                 SensitivityOfSlider(slider));
        if (previewing) {
            QVector<bool> cells;
            preview->GetMotionCellInfo(cells);
            const int rows = preview->MotionRows();
            // QVector::value gives false past the end, so a cell vector shorter than the grid
            // counts as unmarked there instead of being read out of bounds.
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < CStreamPreviewWnd::kColumns; ++c)
                    motion.area[r][c] = AsReadFields::TakenFlag(
                        motion.area[r][c], cells.value(r * CStreamPreviewWnd::kColumns + c), Ticks::One);
        }
    } else if (m_kind == Tampering) {
        CORLINK_HIDEALARM_V30& cover = m_cover.Edited();
        // The level shows as the box and, while it is ticked, the slider.
        const uint32_t level = cover.enabled;
        // A level of 5 shows as ticked with the slider at 3. Left like that it stays 5, with the
        // slider at 2 it becomes 2, and with the box cleared it becomes 0. While the box is off
        // the slider is not compared, since it says nothing then.
        const bool asShown = on == (level != 0) && (!on || slider == SliderOfLevel(level));
        cover.enabled = asShown ? level : on ? uint32_t(slider) : 0;
        // Compared in the preview's halved coordinates, so an area nobody moved keeps its odd
        // numbers instead of being rounded by SetTamperArea.
        if (previewing && preview->Area(0) != TamperArea(cover))
            SetTamperArea(cover, preview->Area(0));
    } else {
        m_videoLoss.Edited().enabled = AsReadFields::TakenFlag(m_videoLoss.Edited().enabled, on);
    }

    CORLINK_ALARM_LINKAGE& linkage = Linkage();
    // The word is kept or rebuilt as a whole. With only monitor ticked, 0x041 stays 0x041; ticking
    // audio as well gives 0x003 where the monitor box counts, and the bit without a box is gone.
    if (!BoxesShow(linkage.actions))
        linkage.actions = ActionsOfBoxes();
    // Taken even while the alarm-out box is off and the list disabled, so the chosen outputs stay
    // in the record when the action is switched off.
    TakeRows(m_widgets.outputs, linkage.alarmOut, int(sizeof linkage.alarmOut));
    if (m_widgets.records)
        TakeRows(m_widgets.records, m_motion.Edited().recordChannel, kRecordChannels);
}

uint32_t CStreamDetectionPage::ActionsOfBoxes() const
{
    uint32_t actions = (Ticked(m_widgets.audio) ? kAudio : 0) | (Ticked(m_widgets.center) ? kCenter : 0)
                     | (Ticked(m_widgets.alarmOut) ? kAlarmOut : 0) | (Ticked(m_widgets.email) ? kEmail : 0);
    // A local recorder hides the box: Motion and Tampering clear the bit,
    // Video Loss keeps it as read.
    if (MonitorTaken())
        actions |= Ticked(m_widgets.monitor) ? kMonitor : 0;
    if (m_widgets.ftp && ShowsFtp() && Ticked(m_widgets.ftp))
        actions |= kFtp;
    return actions;
}

bool CStreamDetectionPage::MonitorTaken() const
{
    // Where this is false the monitor bit is not compared either, so a stored bit alone is no
    // change. It falls away only when another action changes and the word is rebuilt.
    return !m_state.IsLocalRecorder() || m_kind == VideoLoss;
}

// The word as read while every box it is taken from shows its bit; bits no
// box stands for then stay too.
bool CStreamDetectionPage::BoxesShow(uint32_t actions) const
{
    // Has to list the same boxes under the same conditions as ActionsOfBoxes. A box missing here
    // could be changed without being noticed; one missing there would be noticed but not stored.
    std::vector<std::pair<const QCheckBox*, uint32_t>> boxes {
        { m_widgets.audio, kAudio }, { m_widgets.center, kCenter }, { m_widgets.alarmOut, kAlarmOut },
        { m_widgets.email, kEmail } };
    if (MonitorTaken())
        boxes.push_back({ m_widgets.monitor, kMonitor });
    if (m_widgets.ftp && ShowsFtp())
        boxes.push_back({ m_widgets.ftp, kFtp });
    return std::all_of(boxes.begin(), boxes.end(), [actions](const auto& box) {
        return Ticked(box.first) == ((actions & box.second) != 0);
    });
}

// Compares records and not widgets, so a change still in the boxes counts only after Capture.
bool CStreamDetectionPage::Differs() const
{
    const bool record = m_kind == Motion ? m_motion.Differs()
                      : m_kind == Tampering ? m_cover.Differs() : m_videoLoss.Differs();
    return record || (m_state.HasHolidaySupport() && m_holiday.Differs());
}

// Only the records go back; boxes, tables and preview keep what they show until Show and ToPreview
// run again.
void CStreamDetectionPage::Restore()
{
    m_motion.CopyLoadedToEdited();
    m_cover.CopyLoadedToEdited();
    m_videoLoss.CopyLoadedToEdited();
    if (m_state.HasHolidaySupport())
        m_holiday.CopyLoadedToEdited();
}

bool CStreamDetectionPage::Write(const StreamConfigTarget& current)
{
    const Zelvio::CStreamCfgBusiness business;
    int result = -1;
    if (m_kind == Motion)
        result = business.SetMotionParameters(current.userId, current.channel, &m_motion.Edited());
    else if (m_kind == Tampering)
        result = business.SetCoverParameters(current.userId, current.channel, &m_cover.Edited());
    else
        result = business.SetVideoLossParameters(current.userId, current.channel, &m_videoLoss.Edited());
    // A refusal returns before any commit, so the edits still count as unsaved and the holiday row
    // is not sent.
    if (result < 0)
        return false;
    // Only the record of the page's kind was sent. The other two are never edited on this page, so
    // committing them changes nothing.
    m_motion.Commit();
    m_cover.Commit();
    m_videoLoss.Commit();
    if (!m_state.HasHolidaySupport())
        return true;
    // The detection itself is already stored and committed here. If the holiday row is refused,
    // the method fails with only that row still differing, and the next Save sends both records
    // again.
    if (business.SetMotionHolidayParameters(current.userId, current.channel, m_rules.holidayWrite,
                                            &m_holiday.Edited())
        < 0)
        return false;
    m_holiday.Commit();
    return true;
}

void CStreamDetectionPage::Save()
{
    StreamConfigTarget current;
    if (!m_frame.CurrentTarget(current))
        return;
    // Write sends the edited records, so the widgets have to be gathered first. A failed write
    // keeps what was gathered.
    Capture();
    if (!Write(current)) {
        CBusinessInterfaceMgr::ToastAndEvent(Tr(m_rules.text) + QLatin1Char(' ') + Tr("Save failed!"), &m_frame);
        return;
    }
    // Reached only after every record was accepted, so a save that stored the detection but not
    // the holiday row is reported as failed and not logged.
    m_frame.SaveStreamConfigOperLog(current.camera, m_rules.log, Tr(m_rules.text));
    CBusinessInterfaceMgr::Toast(Tr("Save successful."), &m_frame);
}
