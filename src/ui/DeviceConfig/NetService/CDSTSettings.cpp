/*
 * Edits the daylight saving part of a time zone record: a switch, a bias, and a begin and an end
 * point given as month, week of the month, weekday and hour. The constructor fills the lists and
 * ties each input to its byte offset in m_ZoneAndDST. ShowDSTInfo then loads the inputs from the
 * record, and SlotSettings hands them over for confirming.
 */
#include "CDSTSettings.h"

#include "ui_CDSTSettings.h"

#include <cstddef>

namespace {

// These lists are bound by position, so January is 0 and December 11; reordering the texts would
// change what a stored number means.
const char* const kDstMonths[] = { QT_TRANSLATE_NOOP("DlgDSTSettings", "January"),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "February"), QT_TRANSLATE_NOOP("DlgDSTSettings", "March"),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "April"), QT_TRANSLATE_NOOP("DlgDSTSettings", "May"),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "June"), QT_TRANSLATE_NOOP("DlgDSTSettings", "July"),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "August"), QT_TRANSLATE_NOOP("DlgDSTSettings", "September"),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "October"), QT_TRANSLATE_NOOP("DlgDSTSettings", "November"),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "December") };
// Five positions, 0 to 4, with 4 standing for the last such weekday of the month.
const char* const kDstWeeks[] = { QT_TRANSLATE_NOOP("DlgDSTSettings", "First"),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "Second"), QT_TRANSLATE_NOOP("DlgDSTSettings", "Third"),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "Fourth"), QT_TRANSLATE_NOOP("DlgDSTSettings", "The last") };
// The week starts on Sunday, at position 0.
const char* const kDstDays[] = { QT_TRANSLATE_NOOP("DlgDSTSettings", "Sun."), QT_TRANSLATE_NOOP("DlgDSTSettings", "Mon."),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "Tue."), QT_TRANSLATE_NOOP("DlgDSTSettings", "Wed."),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "Thu."), QT_TRANSLATE_NOOP("DlgDSTSettings", "Fri."),
    QT_TRANSLATE_NOOP("DlgDSTSettings", "Sat.") };

template <size_t N> void FillDstTexts(QComboBox* list, const char* const (&texts)[N])
{
    // The texts are marked under the context "DlgDSTSettings", so they must be looked up there;
    // this class's own tr() would search under another name.
    for (const char* text : texts)
        list->addItem(QCoreApplication::translate("DlgDSTSettings", text));
}

}  // namespace

CDSTSettings::CDSTSettings(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 510, 290);
    TakeOverConfirm(&CDSTSettings::SlotSettings);
    Ui::DlgDSTSettings& ui = *m_pUi;
    connect(ui.m_pChkBoxEnableDST, &QCheckBox::stateChanged, this, &CDSTSettings::OnEnableDSTChecked);
    // The signal comes only on a change, so the disabled starting state is set by hand; 0 is
    // Qt::Unchecked.
    OnEnableDSTChecked(0);
    // Each bias carries its minutes as item data: "90m" is at position 2 but holds 90. The
    // largest, 120, still fits the one byte given in the field table.
    for (const auto& bias : { std::pair<const char*, int> { QT_TR_NOOP("30m"), 30 }, { QT_TR_NOOP("60m"), 60 },
             { QT_TR_NOOP("90m"), 90 }, { QT_TR_NOOP("120m"), 120 } })
        ui.m_pComboBoxDSTBias->addItem(tr(bias.first), bias.second);
    for (QComboBox* list : { ui.m_pStartMonthComboBox, ui.m_pEndMonthComboBox })
        FillDstTexts(list, kDstMonths);
    // Mind the names: the "Index" boxes hold the week of the month, and the "Week" boxes below
    // hold the weekday.
    for (QComboBox* list : { ui.m_pStartIndexComboBox, ui.m_pEndIndexComboBox })
        FillDstTexts(list, kDstWeeks);
    for (QComboBox* list : { ui.m_pStartWeekComboBox, ui.m_pEndWeekComboBox })
        FillDstTexts(list, kDstDays);
    ui.m_pspinBoxStartHour->setRange(0, 23);
    ui.m_pspinBoxEndHour->setRange(0, 23);

    BindRecord(m_ZoneAndDST);
    SettingsFieldTable fields {
        { ui.m_pChkBoxEnableDST, offsetof(CORLINK_ZONEANDDST, dstEnabled), FieldKind::Flag, 4 },
        { ui.m_pComboBoxDSTBias, offsetof(CORLINK_ZONEANDDST, dstBias), FieldKind::Choice, 1 },
    };
    // Adds the four fields of one point. The offset of begin or end is added to the member's
    // offset within the point, so a point at 24 with its hour at 12 would bind byte 36.
    const auto point = [&fields](size_t at, QComboBox* month, QComboBox* week, QComboBox* day, QSpinBox* hour) {
        fields.push_back({ month, at + offsetof(CORLINK_DST_POINT, month), FieldKind::ChoiceIndex, 4 });
        fields.push_back({ week, at + offsetof(CORLINK_DST_POINT, week), FieldKind::ChoiceIndex, 4 });
        fields.push_back({ day, at + offsetof(CORLINK_DST_POINT, day), FieldKind::ChoiceIndex, 4 });
        fields.push_back({ hour, at + offsetof(CORLINK_DST_POINT, hour), FieldKind::Int, 4 });
    };
    point(offsetof(CORLINK_ZONEANDDST, begin), ui.m_pStartMonthComboBox, ui.m_pStartIndexComboBox,
          ui.m_pStartWeekComboBox, ui.m_pspinBoxStartHour);
    point(offsetof(CORLINK_ZONEANDDST, end), ui.m_pEndMonthComboBox, ui.m_pEndIndexComboBox, ui.m_pEndWeekComboBox,
          ui.m_pspinBoxEndHour);
    // Both points must be added before this, because the table is moved away here.
    SetFieldTable(std::move(fields));
}

CDSTSettings::~CDSTSettings() = default;

// Shows what m_ZoneAndDST holds at the time of the call, so the record has to be filled in first.
void CDSTSettings::ShowDSTInfo()
{
    FillFields();
}

void CDSTSettings::OnEnableDSTChecked(int state)
{
    Ui::DlgDSTSettings& ui = *m_pUi;
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pLabelDSTStartTime, ui.m_pStartMonthComboBox,
             ui.m_pStartIndexComboBox, ui.m_pStartWeekComboBox, ui.m_pspinBoxStartHour, ui.m_pLabelDSTStartTimeMin,
             ui.m_pLabelDSTStopTime, ui.m_pEndMonthComboBox, ui.m_pEndIndexComboBox, ui.m_pEndWeekComboBox,
             ui.m_pspinBoxEndHour, ui.m_pLabelDSTStopTimeMin, ui.m_pLabelDSTBias, ui.m_pComboBoxDSTBias })
        widget->setEnabled(state == Qt::Checked);
}

void CDSTSettings::SlotSettings()
{
    ConfirmFields();
}
