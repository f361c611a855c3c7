/*
 * Lets the user pick, draw, rename and save the weekly templates of one schedule kind, or draw a
 * custom week. The kind sets a base index, and a template's index is that base plus its row id;
 * m_iCurTemplate and m_iInitTemplate hold indexes, while OnTempChanged and InitTempByType take row
 * ids. A row click runs OnTempChanged, which asks the frame for pending drawing, lets
 * InitTempByType set buttons and locks, and then has the frame load the week. OnEditTemplate and
 * ReturnToSelectionMode switch between selecting and template editing, and that mode decides what
 * the confirm, cancel and close slots save, drop or end.
 */
#include "ScheduleWidget.h"

#include "ui_ScheduleWidget.h"

#include "CGraphicsView.h"
#include "ScheduleDaySelect.h"
#include "ScheduleFrame.h"

#include "Dialog/CWarningDlg.h"
#include "InfoMgr/RecordScheduleMgr/CRecordScheduleMgr.h"
#include "Public/CError.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CRegExpValidator.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Widget/CRadioEditComb.h"

#include <vector>

namespace {

// Handed to the validator of each template row as its limit.
const int kMaxNameBytes = 32;
const char kPlainButton[] = "border-image: url(:/images/button/button.png);";
const char kChosenButton[] = "border-image: url(:/images/button/button_hover.png);";

// Ties an option bit to the index of the kind's first stored template. The bases lie eleven apart,
// one block per kind: row id 2 of the alarm kind has index 44 + 2 = 46.
struct Kind {
    int bit;
    int base;
    int type;  // announced at start, 0 for none
};

// The first kind bit in this order decides.
const Kind kKinds[] = {
    {ScheduleWidget::RecordSchedule, 0, 0},  {ScheduleWidget::MotionSchedule, 11, 4},
    {ScheduleWidget::TamperSchedule, 22, 5}, {ScheduleWidget::VideoLossSchedule, 33, 6},
    {ScheduleWidget::AlarmSchedule, 44, 7},  {ScheduleWidget::CaptureSchedule, 55, 1},
};

}  // namespace

ScheduleWidget::ScheduleWidget(Options options, bool holiday, QWidget* parent, bool other)
    : CBaseDialog(parent, true, true, true, false, true),
      m_pUi(std::make_unique<Ui::ScheduleWidgetClass>()),
      m_options(options),
      m_bHoliday(holiday),
      m_bOther(other)
{
    // The rows and the connections to the frame must exist before the first template is shown.
    // m_iCurTemplate is still -1 then, so OnTempChanged(0) sees a change and sets up the buttons
    // as well.
    InitSchedule();
    OnTempChanged(0);
    // Sizes as the least: the day rows and their buttons take what they need.
    if (holiday) {
        SetLeastSize(QSize(885, 570));
    } else {
        m_pUi->m_pScheduleFrame->setMinimumSize(721, 400);
        SetLeastSize(QSize(885, 555));
    }
    m_pUi->m_pBtnMotion->hide();
    m_pUi->m_pBtnAlarm->hide();
}

ScheduleWidget::ScheduleWidget(Options options, QWidget* parent) : ScheduleWidget(options, false, parent, false)
{
}

// Defined here because the header only forward-declares the Ui class, and the unique_ptr needs the
// complete type to delete it.
ScheduleWidget::~ScheduleWidget() = default;

ScheduleFrame* ScheduleWidget::GetScheduleFrame() const
{
    return m_pUi->m_pScheduleFrame;
}

// Walks kKinds in table order, so RecordSchedule together with MotionSchedule gives 0, the record
// entry, and not 4. Options without a kind bit also give 0.
int ScheduleWidget::PeriodTypeOf(Options options)
{
    for (const Kind& kind : kKinds) {
        if (options.testFlag(static_cast<Option>(kind.bit)))
            return kind.type;
    }
    return 0;
}

// True for the record base 0, which also stands when no kind bit is set, and for the capture base
// 55. It decides the row labels, the visible type buttons and, through FirstEditableId, how many
// rows are fixed.
bool ScheduleWidget::IsRecordLike() const
{
    return m_iTemplateBase == 0 || m_iTemplateBase == 55;
}

// The order is a rule: for the stored templates the position in this list is the row id, the
// custom row comes last, and the labels in InitSchedule and the names in m_listNames are matched
// by the same position.
QList<CRadioEditComb*> ScheduleWidget::Rows() const
{
    return {m_pUi->pDayFrame,    m_pUi->pWorkDayFrame, m_pUi->pAlarmFrame,  m_pUi->pTemp01Frame,
            m_pUi->pTemp02Frame, m_pUi->pTemp03Frame,  m_pUi->pTemp04Frame, m_pUi->pTemp05Frame,
            m_pUi->pTemp06Frame, m_pUi->pTemp07Frame,  m_pUi->pTemp08Frame, m_pUi->pCustomFrame};
}

// Null when no row is selected, so callers must check.
CRadioEditComb* ScheduleWidget::ChosenRow() const
{
    for (CRadioEditComb* row : Rows())
        if (row->IsSelected())
            return row;
    return nullptr;
}

void ScheduleWidget::InitSchedule()
{
    SetShowCloseBtn(true);
    SetTitle(tr("Templates Select"));
    SetConfirmBtnText(tr("OK"));
    // The three buttons only report; the slots below decide about closing.
    SetOKBtnBehavior(false);
    SetCancleBtnBehavior(false);
    SetCloseBtnBehavior(false);
    m_bModified = false;
    // -1 equals no base plus row id. In m_iCurTemplate it makes the first OnTempChanged count as a
    // switch; in m_iInitTemplate it means that no week was handed in, so cancel and close have
    // nothing to go back to.
    m_iCurTemplate = m_iInitTemplate = -1;
    m_iTemplateBase = 0;

    m_pUi->setupUi(GetSetUpUiWidget());
    ScheduleFrame* frame = m_pUi->m_pScheduleFrame;
    m_pUi->m_pBtnEventCommand->hide();
    if (m_bHoliday)
        frame->LoadHoliday();
    m_pUi->m_pBtnOther->setVisible(m_bOther);
    // Connected ahead of the other signals because the start type is emitted a few lines below and
    // would otherwise not reach the frame.
    connect(this, &ScheduleWidget::SignalTypeChange, frame, &ScheduleFrame::SignalTypeChange);

    for (const Kind& kind : kKinds) {
        if (m_options.testFlag(static_cast<Option>(kind.bit))) {
            m_iTemplateBase = kind.base;
            break;
        }
    }
    const int startType = PeriodTypeOf(m_options);
    if (startType)
        emit SignalTypeChange(static_cast<ScheduleTimeItem::ScheduleItemType>(startType));
    // Capture reuses two record buttons under other labels; they still send the types Continuous
    // and Event.
    if (m_options.testFlag(CaptureSchedule)) {
        m_pUi->m_pBtnContinuous->setText(tr("Schedule Capture"));
        m_pUi->m_pBtnEvent->setText(tr("Event Capture"));
        m_pUi->m_pBtnCommand->hide();
    }

    // Twelve labels must result, one per row. The kinds differ at the third: a record-like kind
    // has the fixed Alarm Template at id 2, while the others already start there with Template01.
    // This matches FirstEditableId, which is 3 or 2.
    QStringList texts = {tr("Day Template"), tr("Business Day")};
    if (IsRecordLike()) {
        texts << tr("Alarm Template") << tr("Template01") << tr("Template02") << tr("Template03") << tr("Template04")
              << tr("Template05") << tr("Template06") << tr("Template07") << tr("Template08");
        m_pUi->m_pBtnCommand->hide();
    } else {
        texts << tr("Template01") << tr("Template02") << tr("Template03") << tr("Template04") << tr("Template05")
              << tr("Template06") << tr("Template07") << tr("Template08") << tr("Template09");
        // These kinds draw in the single type announced above, so there is nothing to choose. The
        // casts give the braced list one element type, without which the loop could not deduce it.
        for (QPushButton* button : {static_cast<QPushButton*>(m_pUi->m_pBtnContinuous),
                                    static_cast<QPushButton*>(m_pUi->m_pBtnEvent),
                                    static_cast<QPushButton*>(m_pUi->m_pBtnCommand),
                                    static_cast<QPushButton*>(m_pUi->m_pBtnEventCommand),
                                    static_cast<QPushButton*>(m_pUi->m_pBtnOther)})
            button->hide();
    }
    texts << tr("Custom");

    const QList<CRadioEditComb*> rows = Rows();
    for (int i = 0; i < rows.size(); ++i) {
        CRadioEditComb* row = rows[i];
        // Only the last row gets kCustomTemplate; the others take their position as id.
        const int id = i < ScheduleFrame::kTemplateCount ? i : ScheduleFrame::kCustomTemplate;
        row->SetShowOption(CRadioEditComb::ShowRadio);
        row->SetValidator(new CRegExpValidator(kMaxNameBytes, row));
        row->SetId(id);
        QString text = texts.value(i);
        if (id < ScheduleFrame::kTemplateCount) {
            // The lookup needs the index, not the row id: row 3 of the motion kind reads 11 + 3 =
            // 14. With no schedule or an empty stored name the default label stays, and the custom
            // row is not looked up at all.
            if (const Zelvio::CRecordSchedule* schedule = frame->GetSchedule(m_iTemplateBase + id)) {
                if (!schedule->GetTemplateName().empty())
                    text = qZelvio::ConvertToUnicode(schedule->GetTemplateName().c_str());
            }
        }
        row->SetText(text);
        connect(row, &CRadioEditComb::SignalSelected, this, &ScheduleWidget::OnTempChanged);
    }

    frame->GetAllTemplateData(m_iTemplateBase);

    m_pUi->m_pBtnRemove->setToolTip(tr("Remove"));
    m_pUi->m_pBtnEmpty->setToolTip(tr("Delete All"));
    m_pUi->m_pBtnCopy->setToolTip(tr("Copy to"));
    connect(m_pUi->m_pBtnContinuous, &QPushButton::clicked, this, &ScheduleWidget::OnBtnContinue);
    connect(m_pUi->m_pBtnEvent, &QPushButton::clicked, this, &ScheduleWidget::OnBtnEvent);
    connect(m_pUi->m_pBtnCommand, &QPushButton::clicked, this, &ScheduleWidget::OnBtnCommand);
    connect(m_pUi->m_pBtnEventCommand, &QPushButton::clicked, this, &ScheduleWidget::OnBtnEventCommand);
    connect(m_pUi->m_pBtnOther, &QPushButton::clicked, this, &ScheduleWidget::OnBtnOther);
    connect(m_pUi->m_pBtnMotion, &QPushButton::clicked, this, &ScheduleWidget::OnBtnMotion);
    connect(m_pUi->m_pBtnAlarm, &QPushButton::clicked, this, &ScheduleWidget::OnBtnAlarm);
    connect(m_pUi->m_pBtnRemove, &QPushButton::clicked, this, &ScheduleWidget::OnBtnDelete);
    connect(m_pUi->m_pBtnEmpty, &QPushButton::clicked, this, &ScheduleWidget::OnBtnEmpty);
    connect(m_pUi->m_pBtnCopy, &QPushButton::clicked, this, &ScheduleWidget::OnBtnCopy);
    connect(m_pUi->m_pBtnEditTemp, &QPushButton::clicked, this, &ScheduleWidget::OnEditTemplate);
    // The signals to the frame are direct calls, as both objects live in the GUI thread: an emit
    // returns only after the frame's slot has run. SaveTemplates relies on this when it reads the
    // result right after emitting.
    connect(this, &ScheduleWidget::SaveScheduleTemp, frame, &ScheduleFrame::OnSave);
    connect(this, &ScheduleWidget::SignalDeleteSelectItem, frame, &ScheduleFrame::SignalDeleteSelectItem);
    connect(this, &ScheduleWidget::LoadTempByType, frame, &ScheduleFrame::OnLoadTemp);
    connect(frame, &ScheduleFrame::SignalScenceSelected, this, &ScheduleWidget::OnScenceSelected);
    connect(this, &CBaseDialog::ClickedOKBtnSig, this, &ScheduleWidget::OnConfirm);
    connect(this, &CBaseDialog::ClickedCancleBtnSig, this, &ScheduleWidget::OnCancleClicked);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &ScheduleWidget::OnCloseClicked);
    // The button is searched for by its object name; if none is found, the focus is left alone.
    if (QPushButton* confirm = findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn")))
        confirm->setFocus();
}

// Leaves only Continuous and Event of the type buttons. Event is shown explicitly because
// InitSchedule hides it for kinds that are not record-like.
void ScheduleWidget::SetLOCRECMode()
{
    m_bLocalRecorder = true;
    m_pUi->m_pBtnEvent->show();
    for (QWidget* button : {static_cast<QWidget*>(m_pUi->m_pBtnCommand), static_cast<QWidget*>(m_pUi->m_pBtnEventCommand),
                            static_cast<QWidget*>(m_pUi->m_pBtnOther), static_cast<QWidget*>(m_pUi->m_pBtnMotion),
                            static_cast<QWidget*>(m_pUi->m_pBtnAlarm)})
        button->hide();
}

void ScheduleWidget::SetNoneNVRMode()
{
    m_bLocalRecorder = false;
    m_pUi->m_pBtnMotion->hide();
    m_pUi->m_pBtnAlarm->hide();
}

// Kept here as well as in the frame because CompareRecordParameters needs the limit, so set it
// before handing in a week.
void ScheduleWidget::SetMaxItemNum(int n)
{
    m_iMaxItemNum = n;
    m_pUi->m_pScheduleFrame->SetMaxItemNum(n);
}

ScheduleWeek ScheduleWidget::GetRecordParameters() const
{
    return m_pUi->m_pScheduleFrame->GetRecordParameters();
}

int ScheduleWidget::CompareRecordParameters(const ScheduleWeek& week) const
{
    // One list per day in the order of the week. A day without periods still adds an empty list,
    // so the following days keep their positions.
    std::vector<std::vector<Zelvio::CRecordingTime>> days;
    for (auto day = week.constBegin(); day != week.constEnd(); ++day) {
        std::vector<Zelvio::CRecordingTime> periods;
        for (const ScheduleData& segment : day.value()) {
            // A segment that starts and ends at the same time covers nothing and would only spoil
            // the match with a template.
            if (segment.timeStart == segment.timeStop)
                continue;
            periods.push_back(ScheduleFrame::ToRecordingTime(segment));
        }
        days.push_back(periods);
    }
    // The full count of 8 is passed as 0, which compares without a limit; a smaller maximum such
    // as 4 is passed as it is.
    const int periods = m_iMaxItemNum == 8 ? 0 : m_iMaxItemNum;
    const unsigned long found = Zelvio::CSingleton<Zelvio::CRecordScheduleMgr>::Instance()->MathRecordSchedule(
        days, static_cast<unsigned long>(m_iTemplateBase), ScheduleFrame::kTemplateCount, periods);
    // The manager's "none" is the largest unsigned value; callers take the
    // result modulo 11 and need -1 then.
    return found == static_cast<unsigned long>(-1) ? -1 : static_cast<int>(found);
}

// A week equal to a stored template selects that template; any other week becomes the custom
// schedule. Either way the result is remembered as the initial template for cancel and close.
void ScheduleWidget::SetRecordParameters(const ScheduleWeek& week)
{
    const int index = CompareRecordParameters(week);
    if (index == -1) {
        // The frame must have the week before OnTempChanged makes it load the custom template.
        m_pUi->m_pScheduleFrame->SetRecordParameters(week);
        m_iInitTemplate = m_iTemplateBase + ScheduleFrame::kCustomTemplate;
        OnTempChanged(ScheduleFrame::kCustomTemplate);
    } else {
        m_iInitTemplate = index;
        // The comparison returns an index and OnTempChanged takes a row id: index 14 of the motion
        // kind becomes 14 - 11 = 3.
        OnTempChanged(index - m_iTemplateBase);
    }
}

QString ScheduleWidget::GetTempText() const
{
    const CRadioEditComb* row = ChosenRow();
    return row ? row->GetText() : QString();
}

// Takes a row id, not a template index. An id that no row has gives the text of the last row, the
// custom one.
QString ScheduleWidget::GetTempTextByIndex(int id) const
{
    const QList<CRadioEditComb*> rows = Rows();
    if (rows.isEmpty())
        return QString();
    for (const CRadioEditComb* row : rows)
        if (row->GetId() == id)
            return row->GetText();
    return rows.last()->GetText();
}

void ScheduleWidget::OnTempChanged(int iType)
{
    // Only a row's own signal gives a row as sender. Direct calls, and calls from slots started by
    // a button or the dialog, fail the cast and leave the selection to InitTempByType.
    if (auto* clicked = qobject_cast<CRadioEditComb*>(sender())) {
        for (CRadioEditComb* row : Rows())
            row->SetSelected(row == clicked, m_bTemplateEdit);
    }
    // Asked before the load below puts another week in the frame. The flag is only ever raised
    // here, so a change drawn in one template is still known after several switches.
    if (m_pUi->m_pScheduleFrame->CheckForSave())
        m_bModified = true;
    // Buttons and locks are redone only on a real switch, while the load is emitted even for the
    // same template. A caller that changes the mode without changing the template must therefore
    // call InitTempByType itself.
    if (m_iTemplateBase + iType != m_iCurTemplate) {
        m_iCurTemplate = m_iTemplateBase + iType;
        InitTempByType(iType);
    }
    emit LoadTempByType(m_iCurTemplate);
}

// Starts by locking the views and disabling the editing buttons, then opens them again only if the
// row may be edited in the current mode. A new case that sets nothing thus stays locked.
void ScheduleWidget::InitTempByType(int id)
{
    ScheduleFrame* frame = m_pUi->m_pScheduleFrame;
    frame->SetViewsLocked(true);
    SetOkBtnEnable(m_options.testFlag(SelectUse));
    const QList<QPushButton*> typeButtons = {m_pUi->m_pBtnContinuous, m_pUi->m_pBtnEvent,       m_pUi->m_pBtnCommand,
                                             m_pUi->m_pBtnEventCommand, m_pUi->m_pBtnOther};
    for (QPushButton* button : typeButtons)
        button->setEnabled(false);
    for (QPushButton* button : {static_cast<QPushButton*>(m_pUi->m_pBtnEmpty),
                                static_cast<QPushButton*>(m_pUi->m_pBtnRemove),
                                static_cast<QPushButton*>(m_pUi->m_pBtnCopy),
                                static_cast<QPushButton*>(m_pUi->m_pBtnAlarm),
                                static_cast<QPushButton*>(m_pUi->m_pBtnMotion)})
        button->setEnabled(false);
    for (QPushButton* button : {static_cast<QPushButton*>(m_pUi->m_pBtnContinuous),
                                static_cast<QPushButton*>(m_pUi->m_pBtnCommand),
                                static_cast<QPushButton*>(m_pUi->m_pBtnEvent),
                                static_cast<QPushButton*>(m_pUi->m_pBtnEventCommand)})
        button->setStyleSheet(QString::fromLatin1(kPlainButton));
    m_bEnableEdit = false;

    // Leaves the row with this id as the only selected one, which ChosenRow relies on.
    for (CRadioEditComb* row : Rows())
        row->SetSelected(row->GetId() == id, false);
    m_pUi->m_pBtnEditTemp->show();

    // While selecting, only the custom row can be drawn; an editable stored template stays locked
    // but keeps its edit button, and a fixed one has none. In template editing, every row from
    // FirstEditableId up is open. Row id 2 is fixed for the record kind, since 2 < 3, and editable
    // for the motion kind.
    const bool fixed = id < FirstEditableId();
    if (m_bTemplateEdit) {
        m_pUi->m_pBtnEditTemp->hide();
        m_bEnableEdit = !fixed && id <= ScheduleFrame::kCustomTemplate;
    } else if (id == ScheduleFrame::kCustomTemplate) {
        m_bEnableEdit = true;
        m_pUi->m_pBtnEditTemp->hide();
    } else if (fixed) {
        m_pUi->m_pBtnEditTemp->hide();
    }

    if (m_bEnableEdit) {
        for (QPushButton* button : typeButtons)
            button->setEnabled(true);
        // Remove and Copy are left disabled: they depend on a selected segment and are handled by
        // OnScenceSelected.
        m_pUi->m_pBtnEmpty->setEnabled(true);
        m_pUi->m_pBtnAlarm->setEnabled(true);
        m_pUi->m_pBtnMotion->setEnabled(true);
        frame->SetViewsLocked(false);
        QPushButton* chosen = nullptr;
        // Marks the button of the type last chosen, so that the choice stays visible after moving
        // through a locked template.
        switch (m_iType) {
        case ScheduleTimeItem::Continuous: chosen = m_pUi->m_pBtnContinuous; break;
        case ScheduleTimeItem::Event: chosen = m_pUi->m_pBtnEvent; break;
        case ScheduleTimeItem::Command: chosen = m_pUi->m_pBtnCommand; break;
        case ScheduleTimeItem::Motion: chosen = m_pUi->m_pBtnMotion; break;
        case ScheduleTimeItem::Alarm: chosen = m_pUi->m_pBtnAlarm; break;
        case ScheduleTimeItem::EventCommand: chosen = m_pUi->m_pBtnEventCommand; break;
        default: break;
        }
        if (chosen)
            chosen->setStyleSheet(QString::fromLatin1(kChosenButton));
    }
    frame->SetEnableEdit(m_bEnableEdit);
}

// Restyles only the buttons in the group, so chosen has to be one of them to be marked.
void ScheduleWidget::HighlightType(QPushButton* chosen, const QList<QPushButton*>& group)
{
    for (QPushButton* button : group)
        button->setStyleSheet(QString::fromLatin1(button == chosen ? kChosenButton : kPlainButton));
}

void ScheduleWidget::OnBtnContinue()
{
    emit SignalTypeChange(ScheduleTimeItem::Continuous);
    // Remembered so that InitTempByType can mark the button again after a template switch; the
    // other type slots that set m_iType do it for the same reason.
    m_iType = ScheduleTimeItem::Continuous;
    HighlightType(m_pUi->m_pBtnContinuous,
                  {m_pUi->m_pBtnContinuous, m_pUi->m_pBtnEvent, m_pUi->m_pBtnCommand, m_pUi->m_pBtnEventCommand});
}

void ScheduleWidget::OnBtnEvent()
{
    emit SignalTypeChange(ScheduleTimeItem::Event);
    m_iType = ScheduleTimeItem::Event;
    HighlightType(m_pUi->m_pBtnEvent,
                  {m_pUi->m_pBtnContinuous, m_pUi->m_pBtnEvent, m_pUi->m_pBtnCommand, m_pUi->m_pBtnEventCommand});
}

void ScheduleWidget::OnBtnCommand()
{
    emit SignalTypeChange(ScheduleTimeItem::Command);
    m_iType = ScheduleTimeItem::Command;
    HighlightType(m_pUi->m_pBtnCommand,
                  {m_pUi->m_pBtnContinuous, m_pUi->m_pBtnEvent, m_pUi->m_pBtnCommand, m_pUi->m_pBtnEventCommand});
}

void ScheduleWidget::OnBtnEventCommand()
{
    emit SignalTypeChange(ScheduleTimeItem::EventCommand);
    m_iType = ScheduleTimeItem::EventCommand;
    HighlightType(m_pUi->m_pBtnEventCommand,
                  {m_pUi->m_pBtnContinuous, m_pUi->m_pBtnEvent, m_pUi->m_pBtnCommand, m_pUi->m_pBtnEventCommand});
}

void ScheduleWidget::OnBtnOther()
{
    emit SignalTypeChange(ScheduleTimeItem::Other);
}

void ScheduleWidget::OnBtnMotion()
{
    emit SignalTypeChange(ScheduleTimeItem::Motion);
    m_iType = ScheduleTimeItem::Motion;
    HighlightType(m_pUi->m_pBtnMotion, {m_pUi->m_pBtnContinuous, m_pUi->m_pBtnMotion, m_pUi->m_pBtnAlarm});
}

void ScheduleWidget::OnBtnAlarm()
{
    emit SignalTypeChange(ScheduleTimeItem::Alarm);
    m_iType = ScheduleTimeItem::Alarm;
    HighlightType(m_pUi->m_pBtnAlarm, {m_pUi->m_pBtnContinuous, m_pUi->m_pBtnMotion, m_pUi->m_pBtnAlarm});
}

void ScheduleWidget::OnScenceSelected(bool bSel)
{
    m_pUi->m_pBtnRemove->setEnabled(bSel && m_bEnableEdit);
    // The custom index is kCustomTemplate plus the base of the kind, hence the comparison with >=.
    // It holds only while kCustomTemplate lies above the highest stored index, 55 + 10 = 65; the
    // confirm and close slots use the same test.
    m_pUi->m_pBtnCopy->setEnabled(bSel && m_bEnableEdit &&
                                  (m_bTemplateEdit || m_iCurTemplate >= ScheduleFrame::kCustomTemplate));
}

void ScheduleWidget::OnBtnDelete()
{
    emit SignalDeleteSelectItem();
    update();
}

void ScheduleWidget::OnBtnEmpty()
{
    m_pUi->m_pScheduleFrame->Clear();
    update();
}

void ScheduleWidget::OnBtnCopy()
{
    // Created on the first press and then kept, so the connection is made once and a choice of
    // days is not applied twice. The dialog is its parent and deletes it.
    if (!m_pDaySelect) {
        m_pDaySelect = new ScheduleDaySelect(this, m_bHoliday);
        connect(m_pDaySelect, &ScheduleDaySelect::CheckedDay, m_pUi->m_pScheduleFrame, &ScheduleFrame::OnCheckdDay);
    }
    // Placed anew at each press, since the dialog may have been moved in between.
    m_pDaySelect->move(m_pUi->m_pBtnCopy->mapToGlobal(m_pUi->m_pBtnCopy->rect().topRight()));
    m_pDaySelect->show();
}

void ScheduleWidget::OnEditTemplate()
{
    // Set before InitTempByType runs below, which reads it to decide what may be edited.
    m_bTemplateEdit = true;
    m_pUi->m_pBtnEditTemp->hide();
    m_listNames.clear();
    for (CRadioEditComb* row : Rows()) {
        // The snapshot has the order of Rows() and is what renames are detected against and what a
        // cancel restores.
        m_listNames.append(row->GetText());
        const bool readOnly = row->GetId() < FirstEditableId() || row->GetId() == ScheduleFrame::kCustomTemplate;
        row->SetShowOption(readOnly ? CRadioEditComb::ShowLabel : CRadioEditComb::ShowEdit);
    }
    if (CRadioEditComb* chosen = ChosenRow()) {
        const int id = chosen->GetId();
        chosen->SetSelected(true, true);
        // Called directly because the template index stays the same, so OnTempChanged alone would
        // skip it and the week would remain locked.
        InitTempByType(id);
        OnTempChanged(id);
    }
    SetTitle(tr("Templates Edit"));
    SetConfirmBtnText(tr("Save"));
}

void ScheduleWidget::ReturnToSelectionMode()
{
    SetTitle(tr("Templates Select"));
    SetConfirmBtnText(tr("OK"));
    // Shown for now; InitTempByType hides it again if the chosen row is fixed or custom.
    m_pUi->m_pBtnEditTemp->show();
    // Cleared before InitTempByType, for otherwise the stored template would stay open for
    // drawing.
    m_bTemplateEdit = false;
    for (CRadioEditComb* row : Rows())
        row->SetShowOption(CRadioEditComb::ShowRadio);
    if (CRadioEditComb* chosen = ChosenRow()) {
        const int id = chosen->GetId();
        chosen->SetSelected(true, false);
        InitTempByType(id);
        OnTempChanged(id);
    }
    // Must come last: OnTempChanged above can raise the flag again.
    m_bModified = false;
}

// Has the frame fetch the kind's templates again and puts the remembered names back in the
// editable rows. Names already written by a partly failed save are kept, because SaveTemplateName
// has entered them in m_listNames.
void ScheduleWidget::CancleTemplateEdit()
{
    m_pUi->m_pScheduleFrame->GetAllTemplateData(m_iTemplateBase);
    const QList<CRadioEditComb*> rows = Rows();
    for (int i = 0; i < rows.size() && i < m_listNames.size(); ++i) {
        const int id = rows[i]->GetId();
        const bool editable = id >= FirstEditableId() && id != ScheduleFrame::kCustomTemplate;
        if (editable && rows[i]->GetText() != m_listNames[i])
            rows[i]->SetText(m_listNames[i]);
    }
}

// False before template editing was first entered, as the snapshot is still empty.
bool ScheduleWidget::TemplateNameModified() const
{
    const QList<CRadioEditComb*> rows = Rows();
    for (int i = 0; i < rows.size() && i < m_listNames.size(); ++i)
        if (rows[i]->GetText() != m_listNames[i])
            return true;
    return false;
}

// Works in two passes: the first checks all names and the second writes them, so a refused name
// leaves nothing half written. False keeps the caller in template editing.
bool ScheduleWidget::SaveTemplateName()
{
    const QList<CRadioEditComb*> rows = Rows();
    QList<QString> names = m_listNames;
    bool changed = false;
    for (int i = 0; i < rows.size() && i < names.size(); ++i) {
        const QString text = rows[i]->GetText();
        if (text == m_listNames[i])
            continue;
        // Trimming is only for this test; a name with outer spaces is stored as typed.
        if (text.trimmed().isEmpty()) {
            rows[i]->ShowTooltip(tr("Template name cannot be empty."));
            return false;
        }
        // The list follows the renames from top to bottom. With A and B, changing row one to C and
        // row two to A passes, because A was replaced by C first. Swapping the two fails at row
        // one, as B is still in the list. The names of the fixed rows and the custom row count
        // too.
        if (names.contains(text)) {
            rows[i]->ShowTooltip(tr("Template name already exist."));
            return false;
        }
        names[i] = text;
        changed = true;
    }
    if (!changed)
        return true;
    for (int i = 0; i < rows.size() && i < m_listNames.size(); ++i) {
        const int id = rows[i]->GetId();
        const QString text = rows[i]->GetText();
        // Fixed rows and the custom row are never written.
        if (id < FirstEditableId() || id == ScheduleFrame::kCustomTemplate || text == m_listNames[i])
            continue;
        Zelvio::CRecordSchedule* schedule = m_pUi->m_pScheduleFrame->GetSchedule(m_iTemplateBase + id);
        if (!schedule)
            continue;
        bool written = false;
        try {
            // A thrown error goes to the error manager and leaves written false, so it ends like a
            // plain refusal: the user is told and the remaining names are not tried.
            written = schedule->SetTemplateName(qZelvio::ConvertFromUnicodeQString(text));
        } catch (const Zelvio::CError& error) {
            Zelvio::CSingleton<Zelvio::CErrorImplMgr>::Instance()->Send(&error);
        }
        if (!written) {
            ShowSaveFailure();
            return false;
        }
        // Written: a later cancel keeps it, as the database does.
        m_listNames[i] = text;
    }
    return true;
}

void ScheduleWidget::ShowSaveFailure()
{
    CWarningDlg::ShowMessageInfo(tr("Information"), tr("Failed to save the schedule template."), this, false);
}

bool ScheduleWidget::SaveTemplates()
{
    // True stands for saving from template editing; OnConfirm passes false when a selection is
    // accepted.
    emit SaveScheduleTemp(true);
    if (!m_pUi->m_pScheduleFrame->IsSaveFailed())
        return true;
    // What was drawn stays for another try, and closing still asks.
    m_bModified = true;
    ShowSaveFailure();
    return false;
}

void ScheduleWidget::BackToInitialTemplate()
{
    // Without a week handed in there is no initial template. Otherwise the base is taken off,
    // since OnTempChanged expects a row id.
    if (m_iInitTemplate != -1)
        OnTempChanged(m_iInitTemplate - m_iTemplateBase);
}

// In template editing this saves and returns to selecting, with the dialog still open; only in
// selection mode does it end the dialog.
void ScheduleWidget::OnConfirm()
{
    ScheduleFrame* frame = m_pUi->m_pScheduleFrame;
    if (m_bTemplateEdit) {
        frame->CheckForSave();
        // Names go first: if one is refused or not written, the drawn weeks are not saved either
        // and the user stays in template editing.
        if (!SaveTemplateName())
            return;
        if (!SaveTemplates())
            return;
        ReturnToSelectionMode();
        return;
    }
    if (m_iCurTemplate >= ScheduleFrame::kCustomTemplate)
        frame->CheckForSave();
    emit SaveScheduleTemp(false);
    accept();
}

// In template editing only the edits are dropped and the dialog stays open. Otherwise the initial
// template is shown again before rejecting, so the frame does not keep the week that was only
// tried out.
void ScheduleWidget::OnCancleClicked()
{
    if (m_bTemplateEdit) {
        CancleTemplateEdit();
        ReturnToSelectionMode();
        return;
    }
    if (m_iInitTemplate != -1 && m_iCurTemplate != m_iInitTemplate)
        BackToInitialTemplate();
    reject();
}

void ScheduleWidget::OnCloseClicked()
{
    ScheduleFrame* frame = m_pUi->m_pScheduleFrame;
    const QString title = tr("Information");
    const QString saveQuestion = tr("Schedule template was modified, do you want to save now?");
    const QString changeQuestion = tr("Do you want to change template?");
    // Taken before anything below can switch the template.
    const bool changed = m_iInitTemplate != -1 && m_iCurTemplate != m_iInitTemplate;
    if (m_bTemplateEdit) {
        // Both checks run before the condition, so the frame is asked about its drawing even if
        // m_bModified is already set.
        const bool drawing = frame->CheckForSave();
        const bool names = TemplateNameModified();
        // m_bModified covers changes noticed at earlier template switches and those left by a
        // failed save. Only when nothing was edited does the question about the changed template
        // come up.
        if (drawing || m_bModified || names) {
            if (CWarningDlg::CheckMessageInfo(title, saveQuestion, this) == 1) {
                if (names && !SaveTemplateName())
                    return;
                if (!SaveTemplates())
                    return;
            } else {
                // Any answer but 1 drops the edits and goes back to the initial template, yet the
                // dialog still ends as accepted.
                CancleTemplateEdit();
                BackToInitialTemplate();
            }
        } else if (changed) {
            if (CWarningDlg::CheckMessageInfo(title, changeQuestion, this) != 1)
                BackToInitialTemplate();
        }
        accept();
        return;
    }
    // Agreeing to the change ends the dialog at once. Declining goes back to the initial template,
    // and if that is the custom one, the next step may still ask about its drawing.
    if (changed) {
        if (CWarningDlg::CheckMessageInfo(title, changeQuestion, this) == 1) {
            accept();
            return;
        }
        BackToInitialTemplate();
    }
    // The flag is needed besides CheckForSave because OnTempChanged may have noted the change
    // already at a switch.
    if (m_iCurTemplate >= ScheduleFrame::kCustomTemplate && (frame->CheckForSave() || m_bModified)) {
        if (CWarningDlg::CheckMessageInfo(title, saveQuestion, this) != 1)
            frame->LoadCustomTemp();
    }
    accept();
}
