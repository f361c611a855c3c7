#include "CStreamSchedulePage.h"

#include "AdvancedRecordCfg.h"
#include "AdvancedSnapshotCfg.h"
#include "CStreamConfig.h"
#include "Form/Ui_CStreamConfigClass.h"
#include "StreamScheduleHandOver.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/Dialogs/RecordView.h"
#include "DeviceConfig/Dialogs/SettingsTables.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Schedule/ScheduleWidget.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CapabilityApp.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/NVRMgr/CNVR.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CHandleException.h"
#include "Public/GuiHelper.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

namespace HandOver = StreamScheduleHandOver;

namespace {

// Copies never keep a recording longer than this many days: what the
// other cameras of a group have always been given.
constexpr uint32_t kCopiedExpiryDays = 60;
constexpr uint16_t kNoAdvancedOptions = 200;

QString Tr(const char* text)
{
    return QCoreApplication::translate("CStreamConfig", text);
}

bool AllRecordable(const ScheduleWeek& week, bool holidayRow)
{
    for (auto row = week.cbegin(); row != week.cend(); ++row) {
        if (row.key() == HandOver::kHolidayRow && !holidayRow)
            continue;
        for (const ScheduleData& period : row.value()) {
            if (period.type != ScheduleTimeItem::Continuous && period.type != ScheduleTimeItem::Event)
                return false;
        }
    }
    return true;
}

}  // namespace

CStreamSchedulePage::CStreamSchedulePage(const Context& context)
    : CStreamConfigPage(context, CStreamConfig::PageSchedule)
{
    connect(m_ui.m_pcheckBox_DVR, &QCheckBox::stateChanged, this, &CStreamSchedulePage::SetRecordState);
    connect(m_ui.m_pChkBoxSnapshot, &QCheckBox::stateChanged, this, &CStreamSchedulePage::OnSlotEnableSnapshotTemp);
    connect(m_ui.m_pcomboBox_RecordSchedule, &CScheduleComBoBox::ShowDialog, this,
            &CStreamSchedulePage::OnShowRecordTemp);
    connect(m_ui.m_pSnapshotScheCmb, &CScheduleComBoBox::ShowDialog, this, &CStreamSchedulePage::OnShowSnapshotTemp);
    connect(m_ui.m_pBtnAdvanced, &QPushButton::clicked, this, &CStreamSchedulePage::OnBtnAdvRecordCfgClick);
    connect(m_ui.m_pShapshotAdvBtn, &QPushButton::clicked, this, &CStreamSchedulePage::OnBtnAdvSnapshotCfgClick);
    m_ui.m_pSnapshotLabel->hide();
    SetSnapshotCfgVisiable();
}

CStreamSchedulePage::~CStreamSchedulePage() = default;

bool CStreamSchedulePage::MayEditSchedules()
{
    return Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::PermissionType(203),
                                                            0xFFFFFFFFu);
}

bool CStreamSchedulePage::IsSupportSnapshotSched() const
{
    const Zelvio::SchedCapture& sched = m_jpegAbility.SchedCapture;
    return !(sched.TimingCap.valid || sched.EventCap.valid)
        || Zelvio::CDeviceAbilityMgr().IsSupportSnapshotSched(m_state.DeviceType());
}

bool CStreamSchedulePage::IsSupportSnapshotConfig() const
{
    return IsSupportSnapshotSched() && Zelvio::CDeviceAbilityMgr().IsSupportSnapshotCfg(m_state.DeviceType());
}

void CStreamSchedulePage::Clear()
{
    m_record.Clear();
    m_cabac.Clear();
    m_holiday.Clear();
    m_capture.Clear();
    m_jpeg.Clear();
    m_jpegAbility = Zelvio::JpegCaptureAbility();
    m_jpegAbilityError = 0;
}

void CStreamSchedulePage::Read(const StreamConfigTarget& current)
{
    if (current.userId < 0)
        return;
    // Failed reads keep what the copies held and report nothing.
    Zelvio::CCapabilityApp::GetJpegCaptureAbility(m_jpegAbility, m_jpegAbilityError, current.userId, current.channel,
                                                  std::string());
    const Zelvio::CStreamCfgBusiness business;
    business.GetRecordParameters(current.userId, current.channel, &m_record.Edited());
    m_record.Commit();
    business.GetCabacPatameters(current.userId, current.channel, &m_cabac.Edited());
    m_cabac.Commit();
    if (m_state.HasHolidaySupport()) {
        business.GetRecordHolidayParameters(current.userId, current.channel, &m_holiday.Edited());
        m_holiday.Commit();
    }
    if (IsSupportSnapshotSched()) {
        business.GetSnapshotSchedParameters(current.userId, current.channel, &m_capture.Edited());
        m_capture.Commit();
    }
    if (IsSupportSnapshotConfig()) {
        business.GetSnapshotCfgParameters(current.userId, current.channel, &m_jpeg.Edited());
        m_jpeg.Commit();
    }
}

std::unique_ptr<ScheduleWidget> CStreamSchedulePage::MakeEditor(int kind, bool holidays, bool other) const
{
    return HandOver::MakeEditor(kind, holidays, &m_frame, other, m_state.DeviceType());
}

ScheduleWeek CStreamSchedulePage::RecordWeek(bool holidayRow, bool localRecorder) const
{
    const RecordView holiday = RecordView::Of(m_holiday.Edited());
    return HandOver::ToWeek(RecordView::Of(m_record.Edited()), HandOver::kRecordDays, holidayRow ? &holiday : nullptr,
                            HandOver::kRecordHoliday, localRecorder);
}

ScheduleWeek CStreamSchedulePage::CaptureWeek(bool holidayRow, bool localRecorder) const
{
    const RecordView capture = RecordView::Of(m_capture.Edited());
    return HandOver::ToWeek(capture, HandOver::kCaptureDays, holidayRow ? &capture : nullptr,
                            HandOver::kCaptureHoliday, localRecorder);
}

void CStreamSchedulePage::SetSnapshotCfgVisiable()
{
    const bool sched = IsSupportSnapshotSched();
    const bool config = IsSupportSnapshotConfig();
    m_ui.m_pChkBoxSnapshot->setVisible(sched);
    m_ui.m_pSnapshotScheLabel->setVisible(sched);
    m_ui.m_pSnapshotScheCmb->setVisible(sched);
    m_ui.m_pSnapshotFrame->setVisible(config);
    m_ui.m_pShapshotAdvBtn->setVisible(config);
}

void CStreamSchedulePage::Show()
{
    SetSnapshotCfgVisiable();
    if (m_state.DeviceType() == kNoAdvancedOptions)
        m_ui.m_pBtnAdvanced->hide();
    const bool permitted = MayEditSchedules();
    m_ui.m_pBtnAdvanced->setEnabled(permitted);
    m_ui.m_pShapshotAdvBtn->setEnabled(permitted);
    m_ui.m_pbtnScheduleSave->setEnabled(permitted);
    {
        // The stored state is shown, not restarted as a new schedule.
        const QSignalBlocker quiet(m_ui.m_pcheckBox_DVR);
        m_ui.m_pcheckBox_DVR->setChecked(m_record.Edited().enable != 0);
    }
    const bool holidays = Zelvio::CStreamCfgBusiness().ParaseAllHolidayEnable(m_frame.UserID());
    {
        const std::unique_ptr<ScheduleWidget> editor = MakeEditor(ScheduleWidget::RecordSchedule, holidays, false);
        if (m_state.IsLocalRecorder())
            editor->SetLOCRECMode();
        const ScheduleWeek week = RecordWeek(holidays && m_state.HasHolidaySupport(), false);
        m_frame.SetDVRState();
        HandOver::SetScheduleText(m_ui.m_pcomboBox_RecordSchedule, HandOver::TemplateName(*editor, week));
    }
    ShowNVRName();
    m_ui.m_pChkBoxSnapshot->setEnabled(permitted);
    if (!IsSupportSnapshotSched())
        return;
    {
        const QSignalBlocker quiet(m_ui.m_pChkBoxSnapshot);
        m_ui.m_pChkBoxSnapshot->setChecked(m_capture.Edited().enabled != 0);
    }
    OnSlotEnableSnapshotTemp();
    const std::unique_ptr<ScheduleWidget> editor = MakeEditor(ScheduleWidget::CaptureSchedule, holidays, false);
    HandOver::SetScheduleText(m_ui.m_pSnapshotScheCmb,
                              HandOver::TemplateName(*editor, CaptureWeek(holidays, m_state.IsLocalRecorder())));
}

void CStreamSchedulePage::ShowNVRName()
{
    const CStreamConfig::HStream camera = m_frame.GetCurrentStream();
    if (camera.Empty())
        return;
    QString name = Tr("Camera is not added in NVR");
    try {
        const Zelvio::CHandle<Zelvio::CNVR> nvr = camera->m_hChannel->GetNVR();
        if (!nvr.Empty()) {
            auto object = nvr.CurrentLink();
            ZORP_Guard guard(object->m_mutex);
            name = qZelvio::ConvertToUnicode(object->m_struNVR.Name, false);
        }
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    m_ui.label_NVRName->setText(name);
}

void CStreamSchedulePage::SetRecordState()
{
    const bool ticked = m_ui.m_pcheckBox_DVR->isChecked();
    m_ui.label_98->setEnabled(ticked);
    if (!ticked) {
        m_ui.m_pcomboBox_RecordSchedule->setEnabled(false);
        return;
    }
    const bool permitted = MayEditSchedules();
    m_ui.m_pcomboBox_RecordSchedule->setEnabled(permitted);
    if (!permitted || m_record.Edited().enable != 0)
        return;
    // Recording newly switched on: every day, all day, as template 0.
    const bool holidays = Zelvio::CStreamCfgBusiness().ParaseAllHolidayEnable(m_frame.UserID());
    HandOver::SetScheduleText(m_ui.m_pcomboBox_RecordSchedule,
                    MakeEditor(ScheduleWidget::RecordSchedule, holidays, false)->GetTempTextByIndex(0));
    HandOver::SetAllDay(HandOver::kRecordDays, RecordView::Of(m_record.Edited()));
}

void CStreamSchedulePage::OnSlotEnableSnapshotTemp()
{
    const bool ticked = m_ui.m_pChkBoxSnapshot->isChecked();
    m_ui.m_pSnapshotScheLabel->setEnabled(ticked);
    m_ui.m_pSnapshotScheCmb->setEnabled(ticked && MayEditSchedules());
}

void CStreamSchedulePage::OnShowRecordTemp()
{
    const bool holidays = Zelvio::CStreamCfgBusiness().ParaseAllHolidayEnable(m_frame.UserID());
    const bool holidayRow = holidays && m_state.HasHolidaySupport();
    const std::unique_ptr<ScheduleWidget> editor =
        MakeEditor(ScheduleWidget::RecordSchedule, holidays, m_state.alarmAbility.valid);
    if (m_state.IsLocalRecorder())
        editor->SetLOCRECMode();
    editor->SetRecordParameters(RecordWeek(holidayRow, m_state.IsLocalRecorder()));
    if (editor->exec() != QDialog::Accepted)
        return;
    const ScheduleWeek week = editor->GetRecordParameters();
    if (m_state.IsLocalRecorder() && !AllRecordable(week, m_state.HasHolidaySupport())) {
        CBusinessInterfaceMgr::ToastAndEvent(Tr("Unsupported record type."), &m_frame);
        return;
    }
    HandOver::SetScheduleText(m_ui.m_pcomboBox_RecordSchedule, editor->GetTempText());
    HandOver::FromWeek(week, 0, HandOver::kRecordDays, HandOver::RecordCode, RecordView::Of(m_record.Edited()));
    if (m_state.HasHolidaySupport()) {
        // Without a holiday row in the editor the holiday record ends cleared.
        m_holiday.Edited() = CORLINK_HOLIDAY_RECORD {};
        HandOver::FromWeek(week, HandOver::kHolidayRow, HandOver::kRecordHoliday, HandOver::RecordCode,
                           RecordView::Of(m_holiday.Edited()));
    }
}

void CStreamSchedulePage::OnShowSnapshotTemp()
{
    const bool holidays = Zelvio::CStreamCfgBusiness().ParaseAllHolidayEnable(m_frame.UserID());
    const std::unique_ptr<ScheduleWidget> editor = MakeEditor(ScheduleWidget::CaptureSchedule, holidays, false);
    editor->SetRecordParameters(CaptureWeek(holidays, false));
    if (editor->exec() != QDialog::Accepted)
        return;
    const ScheduleWeek week = editor->GetRecordParameters();
    HandOver::SetScheduleText(m_ui.m_pSnapshotScheCmb, editor->GetTempText());
    RecordView capture = RecordView::Of(m_capture.Edited());
    HandOver::FromWeek(week, 0, HandOver::kCaptureDays, HandOver::CaptureCode, capture);
    if (week.size() > HandOver::kHolidayRow)
        HandOver::FromWeek(week, HandOver::kHolidayRow, HandOver::kCaptureHoliday, HandOver::CaptureCode, capture);
}

void CStreamSchedulePage::OnBtnAdvRecordCfgClick()
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    const bool redundancy = !(basic.valid && basic.SoftwareCapability.valid) || basic.SoftwareCapability.RedundancyRecord;
    AdvancedRecordCfg dialog(&m_frame);
    if (m_state.IsLocalRecorder())
        dialog.RemoveNoLimit();
    dialog.SetTitle(Tr("Advanced Settings"));
    dialog.m_struRecordCfg = m_record.Edited();
    dialog.m_struCabac = m_cabac.Edited();
    dialog.m_wDeviceType = m_state.DeviceType();
    dialog.ShowAdvancedInfo(redundancy);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_record.Edited() = dialog.m_struRecordCfg;
    m_cabac.Edited() = dialog.m_struCabac;
}

void CStreamSchedulePage::OnBtnAdvSnapshotCfgClick()
{
    const int userId = m_frame.GetUserID(m_frame.GetCurrentStream());
    if (userId < 0)
        return;
    const Zelvio::CDeviceAbilityMgr abilities;
    AdvancedSnapshotCfg dialog(&m_frame);
    dialog.SetSnapshotParam(userId, m_frame.ChannelID(), &m_jpeg.Edited(), &m_jpegAbility,
                            abilities.IsSupportContinuousCfg(m_state.DeviceType()),
                            abilities.IsSupportSnapResolutionTmp(m_state.DeviceType()));
    dialog.SetTitle(Tr("Advanced Settings"));
    if (dialog.exec() == QDialog::Accepted)
        dialog.GetSnapshotParam(m_jpeg.Edited());
}

void CStreamSchedulePage::Capture()
{
    // A flag the device holds as neither 0 nor 1 stays as read until the box
    // is changed.
    auto& record = m_record.Edited();
    record.enable = decltype(record.enable)(TakenFlag(record.enable, m_ui.m_pcheckBox_DVR->isChecked()));
    if (IsSupportSnapshotSched()) {
        auto& capture = m_capture.Edited();
        capture.enabled = decltype(capture.enabled)(TakenFlag(capture.enabled, m_ui.m_pChkBoxSnapshot->isChecked()));
    }
}

bool CStreamSchedulePage::Differs() const
{
    // A CABAC change alone does not ask; the next save writes it.
    if (m_record.Differs())
        return true;
    return m_state.HasHolidaySupport() && (m_holiday.Differs() || m_jpeg.Differs() || m_capture.Differs());
}

void CStreamSchedulePage::Restore()
{
    m_record.CopyLoadedToEdited();
    if (m_state.HasHolidaySupport()) {
        m_holiday.CopyLoadedToEdited();
        m_jpeg.CopyLoadedToEdited();
        m_capture.CopyLoadedToEdited();
    }
}

void CStreamSchedulePage::Save()
{
    // The right may have gone since the page was shown.
    if (!MayEditSchedules())
        return;
    CStreamConfigPage::Save();
}

CStreamConfigPage::SaveRules CStreamSchedulePage::Rules() const
{
    return { CStreamConfig::CopySchedule, Zelvio::tagOperationLog::ChannelRecordConfig, "Record configuration",
             "Record configuration Save failed! Failed Camera:" };
}

// Each record's as-read copy moves only once it was written, so a refused
// write leaves the page asking.
bool CStreamSchedulePage::WriteCurrent(const StreamConfigTarget& current)
{
    const Zelvio::CStreamCfgBusiness business;
    bool written = true;
    auto commit = [&written](bool ok, auto& record) {
        if (ok)
            record.Commit();
        written = written && ok;
    };
    commit(business.SetRecordParameters(current.userId, current.channel, &m_record.Edited()) >= 0, m_record);
    const auto& channels = m_state.compressInfo.VideoCompressInfo.ChannelList;
    if (!channels.empty() && channels.front().MainChannel.VideoCabac && m_cabac.Differs())
        commit(business.SetCabacPatameters(current.userId, current.channel, &m_cabac.Edited()) >= 0, m_cabac);
    if (m_state.HasHolidaySupport())
        commit(business.SetRecordHolidayParameters(current.userId, current.channel, &m_holiday.Edited()) >= 0,
               m_holiday);
    if (IsSupportSnapshotConfig())
        commit(business.SetSnapshotCfgParameters(current.userId, current.channel, &m_jpeg.Edited()) >= 0, m_jpeg);
    if (IsSupportSnapshotSched())
        commit(business.SetSnapshotSchedParameters(current.userId, current.channel, &m_capture.Edited()) >= 0,
               m_capture);
    return written;
}

// The capture records go to a chosen camera by what the current camera
// supports; CABAC is not copied.
bool CStreamSchedulePage::CopyTo(const StreamConfigTarget& chosen)
{
    const Zelvio::CStreamCfgBusiness business;
    CORLINK_RECORD_V30 record = m_record.Edited();
    if (record.recorderDuration > kCopiedExpiryDays)
        record.recorderDuration = kCopiedExpiryDays;
    bool written = business.SetRecordParameters(chosen.userId, chosen.channel, &record) >= 0;
    CORLINK_DEVICECFG_V40 device {};
    Zelvio::CDeviceCfgBusiness().GetDeviceV40Parameters(chosen.userId, &device);
    const Zelvio::CDeviceAbilityMgr abilities;
    if (abilities.IsSupportHolidaySettings(device.deviceType) && m_state.HasHolidaySupport()) {
        CORLINK_HOLIDAY_RECORD holiday = m_holiday.Edited();
        written = business.SetRecordHolidayParameters(chosen.userId, chosen.channel, &holiday) >= 0 && written;
    }
    if (IsSupportSnapshotSched()) {
        CORLINK_SCHED_CAPTURECFG capture = m_capture.Edited();
        written = business.SetSnapshotSchedParameters(chosen.userId, chosen.channel, &capture) >= 0 && written;
    }
    if (IsSupportSnapshotConfig()) {
        CORLINK_JPEG_CAPTURE_CFG jpeg = m_jpeg.Edited();
        written = business.SetSnapshotCfgParameters(chosen.userId, chosen.channel, &jpeg) >= 0 && written;
    }
    return written;
}
