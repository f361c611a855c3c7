#include "CNVRSchedulePage.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/Channels/NVRChannelEntries.h"
#include "NVRConfig/Channels/NVRScheCopy.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "NVRConfig/NVRRights.h"
#include "DeviceConfig/Dialogs/RecordView.h"
#include "Public/CComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Schedule/RecordScheduleWeek.h"
#include "Public/Schedule/ScheduleWidget.h"
#include "Public/Table/CTableView.h"

#include <QPushButton>

#include <algorithm>

namespace {

using State = CNVRConfigState;
constexpr size_t kRecordEnabled = 4;
constexpr int kTemplates = 11;
const ScheduleWidget::Options kChooseRecordSchedule = ScheduleWidget::SelectUse | ScheduleWidget::RecordSchedule;

// The 64 schedules, each channel on its own: an NVR answers only for the
// channels it has, so the others stay zero and unread.
CNVRRecordsPage::Read Schedules()
{
    return { State::kSchedules, [](State& state) {
                const Zelvio::CStreamCfgBusiness business;
                for (int channel = 0; channel < State::kScheduleChannels; ++channel) {
                    const auto index = size_t(channel);
                    const bool read
                        = business.GetRecordParameters(state.userId, channel + 1, &state.schedules.Loaded(index)) == 0;
                    state.scheduleUnread[index] = !read;
                    state.schedules.Edited(index) = state.schedules.Loaded(index);
                }
                return true;
            } };
}

}  // namespace

CNVRSchedulePage::CNVRSchedulePage(const Context& context)
    : CNVRRecordsPage(context, CNVRConfig::kRowSchedule, { Schedules() })
{
    connect(m_ui.m_pComboBoxChannel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CNVRSchedulePage::GetChannelSchedule);
    connect(m_ui.m_pComboBoxSchedule, &CScheduleComBoBox::ShowDialog, this, &CNVRSchedulePage::OnShowRecordTempNVR);
    connect(m_ui.m_pbtnScheduleCopy, &QPushButton::clicked, this, &CNVRSchedulePage::ClickedCopytoBtn);
}

void CNVRSchedulePage::FirstSelection()
{
    ReadRecords();
    ShowDeviceInfo_Schedule();
}

bool CNVRSchedulePage::MayEdit() const
{
    return NVRRights::May(Zelvio::tagPermissionData::SetRecordSchedule, Zelvio::CUser::s_uNoneParam);
}

int CNVRSchedulePage::MaxSegments() const
{
    return Zelvio::CDeviceAbilityMgr().IsIPDevice(m_state.device.Edited().deviceType) ? 4
                                                                                       : RecordScheduleWeek::kSegments;
}

void CNVRSchedulePage::ShowDeviceInfo_Schedule()
{
    CComboBox* channels = m_ui.m_pComboBoxChannel;
    const QSignalBlocker blocker(channels);
    channels->clear();
    if (m_state.ipParameters.Allocated()) {
        // The analog count of the IP parameters: an NVR's device record
        // counts its IP channels there.
        const NVRChannelEntries::Record& record = m_state.ipParameters.Edited();
        const int analog = int(std::min<uint32_t>(record.analogChannelCount, uint32_t(NVRChannelEntries::First(record))));
        for (const NVRChannelEntries::Item& item :
            NVRChannelEntries::ListItems(record, analog, CNVRConfig::tr("Camera"), CNVRConfig::tr("IP Camera")))
            channels->addItem(item.text, item.entry);
    }
    const bool may = MayEdit();
    m_ui.m_pComboBoxSchedule->setEnabled(may);
    m_ui.m_pbtnScheduleCopy->setEnabled(may);
    GetChannelSchedule();
}

int CNVRSchedulePage::CurrentSchedule()
{
    const int index = m_ui.m_pComboBoxChannel->currentData().toInt();
    if (index < 0 || index >= State::kScheduleChannels)
        return 0;
    RecordScheduleWeek::SpreadAllDay(m_state.schedules.Edited(size_t(index)));
    return index;
}

void CNVRSchedulePage::ShowTemplateName(const QString& name)
{
    CScheduleComBoBox* box = m_ui.m_pComboBoxSchedule;
    box->clear();
    box->addItem(name);
    box->setToolTip(name);
}

void CNVRSchedulePage::GetChannelSchedule()
{
    const int index = CurrentSchedule();
    const ScheduleWidget editor(kChooseRecordSchedule, &m_window);
    const int found = editor.CompareRecordParameters(RecordScheduleWeek::ToWeek(m_state.schedules.Edited(size_t(index))));
    ShowTemplateName(editor.GetTempTextByIndex(found % kTemplates));
}

void CNVRSchedulePage::OnShowRecordTempNVR()
{
    if (!MayEdit())
        return;
    const int index = CurrentSchedule();
    CORLINK_RECORD_V30& schedule = m_state.schedules.Edited(size_t(index));
    ScheduleWidget editor(kChooseRecordSchedule, &m_window);
    if (MaxSegments() != RecordScheduleWeek::kSegments)
        editor.SetMaxItemNum(MaxSegments());
    editor.SetRecordParameters(RecordScheduleWeek::ToWeek(schedule));
    if (editor.exec() != QDialog::Accepted)
        return;
    ShowTemplateName(editor.GetTempText());
    RecordScheduleWeek::FromWeek(editor.GetRecordParameters(), schedule);
}

void CNVRSchedulePage::ClickedCopytoBtn()
{
    if (!MayEdit())
        return;
    CComboBox* channels = m_ui.m_pComboBoxChannel;
    const int current = channels->currentIndex();
    const int from = CurrentSchedule();
    NVRScheCopy dialog(&m_window);
    dialog.SetTitle(CNVRConfig::tr("Copy to"));
    CTableView* table = dialog.Table();
    for (int item = 0; item < channels->count(); ++item) {
        if (item == current)
            continue;
        const int row = table->AddBottomLevelItem();
        table->SetText(row, 0, channels->itemText(item));
        table->SetCheckState(row, 0, false);
        table->SetUserDefineData(row, 0, channels->itemData(item));
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (int to : dialog.Checked()) {
        if (to >= 0 && to < State::kScheduleChannels && to != from)
            RecordScheduleWeek::CopySegments(m_state.schedules.Edited(size_t(from)), m_state.schedules.Edited(size_t(to)));
    }
}

void CNVRSchedulePage::Save()
{
    if (!m_state.ipParameters.Allocated())
        return;
    const Zelvio::CStreamCfgBusiness business;
    for (int entry = 0; entry < State::kScheduleChannels; ++entry) {
        const auto index = size_t(entry);
        // An unread schedule holds zeros, not the NVR's week.
        if (m_state.scheduleUnread[index] || !NVRChannelEntries::InUse(m_state.ipParameters.Edited(), entry))
            continue;
        CORLINK_RECORD_V30& schedule = m_state.schedules.Edited(index);
        RecordView::Of(schedule).SetUInt(kRecordEnabled, 4, 1);
        if (business.SetRecordParameters(m_state.userId, entry + 1, &schedule) == 0)
            m_state.schedules.Commit(index);
        else
            m_state.saveResult[State::kSlotSchedule] = -1;
    }
}
