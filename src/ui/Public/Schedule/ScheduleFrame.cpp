/*
 * Shows a week as one scene per day and keeps week copies in a list: eleven stored templates
 * first, the custom schedule last. The scenes are the place where edits happen. CheckForSave or
 * UpdateTemplateData reads them back into the list, OnSave writes the flagged entries to the
 * template manager, and OnLoadTemp draws an entry on the scenes again. Because drawing clears the
 * scenes, edits must be read back before another template is shown. Button, scene and view lists
 * share the row number as their index, and the selected row feeds the copying of days.
 */
#include "ScheduleFrame.h"

#include "Public/GuiHelper.h"

#include "CGraphicsView.h"
#include "ScheduleDayScene.h"

#include "ClientConfig/ClientPropertyMgr.h"
#include "InfoMgr/RecordScheduleMgr/CRecordScheduleMgr.h"
#include "Public/CError.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CSingleton.h"

#include <QDate>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

const int kRowWidth = 576;
const int kRowHeight = 14;

// Stored periods are local times of this day; only the time of day counts.
const QDate kPeriodDate(2010, 1, 2);

// The handler gets a pointer to the caught error, which lives until the calling catch block ends.
void HandOver(const Zelvio::CError& error)
{
    Zelvio::CSingleton<Zelvio::CErrorImplMgr>::Instance()->Send(&error);
}

}  // namespace

ScheduleFrame::ScheduleFrame(QWidget* parent) : QFrame(parent)
{
    setMouseTracking(true);
    // The locale has to be set before the rows are built, because InitScheduleWeek takes the day
    // names on the buttons from it.
    if (const ClientLanguageProperty* language =
            Zelvio::CSingleton<ClientPropertyMgr>::Instance()->GetClientCurLanguageProperty())
        setLocale(language->m_locale);
    setStyleSheet(QStringLiteral(
        "border-image: url(:/images/public/Schedule/ScheduleFrameBackground.png) 4; border-width: 4px;"));
    m_pFormLayout = new QFormLayout(this);
    m_pFormLayout->setHorizontalSpacing(0);
    m_pFormLayout->setVerticalSpacing(6);
    m_pFormLayout->setContentsMargins(8, 10, 10, 15);
    for (int row = 0; row < 7; ++row)
        InitScheduleWeek(row);
    // Floats over the rows, outside the layout.
    m_pTimeLabel = new QLineEdit(this);
    m_pTimeLabel->setObjectName(QStringLiteral("ScheduleTimeLabel"));
    m_pTimeLabel->setReadOnly(true);
    m_pTimeLabel->setAlignment(Qt::AlignCenter);
    m_pTimeLabel->setStyleSheet(QStringLiteral("border-image: none; border: 1px solid rgb(120, 120, 120); "
                                               "background-color: rgb(255, 255, 225); color: rgb(0, 0, 0);"));
    // At least 80 wide, and as wide as the widest period in the client's font.
    m_pTimeLabel->setFixedSize(qMax(80, qZelvio::FieldWidthFor(m_pTimeLabel, QStringLiteral("00:00-00:00"))), 22);
    m_pTimeLabel->hide();
}

ScheduleFrame::~ScheduleFrame()
{
    // The widgets are Qt children; the lists only point at them.
    m_vecDayBtn.clear();
    m_vecScene.clear();
    m_vecView.clear();
}

// Row 7 follows the seven rows built by the constructor, so its list index is 7 as well. A second
// call would append another row to the lists and break the match between index and row number.
void ScheduleFrame::LoadHoliday()
{
    InitScheduleWeek(7);
}

// Appends to the three lists instead of writing at the given row, so rows must be built once each
// and in ascending order. SetMaxItemNum and SetViewsLocked reach just the rows that exist when
// they are called.
void ScheduleFrame::InitScheduleWeek(int row)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("ScheduleDayButton%1").arg(row));
    // Qt numbers the days from Monday 1 to Sunday 7, hence row + 1.
    button->setText(row == 7 ? tr("Holiday") : locale().dayName(row + 1, QLocale::ShortFormat));
    button->setStyleSheet(QStringLiteral("border:none;"));
    // 50 wide at least, wider where the day's name needs it.
    button->setFixedSize(qMax(50, button->sizeHint().width()), 34);
    connect(button, &QPushButton::clicked, this, &ScheduleFrame::OnBtnClickedDay);
    m_vecDayBtn.append(button);

    auto* rowWidget = new QWidget(this);
    rowWidget->setFixedSize(635, 44);
    rowWidget->setStyleSheet(QStringLiteral(
        "border: none; border-image: none; "
        "background-image: url(:/images/public/Schedule/ScheduleBackground.png);"));
    auto* grid = new QGridLayout(rowWidget);
    grid->setContentsMargins(10, 26, 49, 4);

    auto* scene = new ScheduleDayScene(0, 0, kRowWidth, kRowHeight, rowWidget);
    m_vecScene.append(scene);
    auto* view = new CGraphicsView(scene, rowWidget);
    view->setFixedSize(kRowWidth, kRowHeight);
    view->setStyleSheet(QStringLiteral("border: none"));
    view->setBackgroundBrush(QBrush(QPixmap(QStringLiteral(":/images/public/Schedule/ScheduleBackgroundScene.png"))));
    m_vecView.append(view);
    grid->addWidget(view);
    m_pFormLayout->insertRow(row, button, rowWidget);

    // What a scene reports is passed on or handled here, while the delete and type signals of the
    // frame go out to the scenes of all rows at once.
    connect(scene, &ScheduleDayScene::SignalScenceSelect, this, &ScheduleFrame::SignalScenceSelected);
    connect(scene, &ScheduleDayScene::TimeItemChange, this, &ScheduleFrame::OnTimeItemChange);
    connect(this, &ScheduleFrame::SignalDeleteSelectItem, scene, &ScheduleDayScene::DeleteSelectItem);
    connect(scene, &ScheduleDayScene::TimeItemDeleteSelect, this, &ScheduleFrame::TimeItemDeleteSelect);
    connect(scene, &ScheduleDayScene::SetSaveBtnEnable, this, &ScheduleFrame::SetSaveBtnEnable);
    connect(this, &ScheduleFrame::SignalTypeChange, scene, &ScheduleDayScene::OnTypeChange);
}

void ScheduleFrame::SetMaxItemNum(int n)
{
    if (n == m_iMaxItemNum)
        return;
    m_iMaxItemNum = n;
    for (ScheduleDayScene* scene : m_vecScene)
        scene->SetMaxItemNum(n);
}

void ScheduleFrame::SetEnableEdit(bool enable)
{
    m_bEnableEdit = enable;
}

void ScheduleFrame::SetViewsLocked(bool locked)
{
    m_bViewsLocked = locked;
    for (CGraphicsView* view : m_vecView)
        view->m_bLocked = locked;
}

// Rows 1 to 7 keep their number as the week value, and row 0, Monday, is 0. Anything outside the
// range also falls back to 0 and so reads as Monday.
int ScheduleFrame::IntToWeek(int row)
{
    return row >= 1 && row <= 7 ? row : 0;
}

// Types without a case of their own, such as 1 and 9, are stored as Continuous, so an unknown type
// never stops a save.
Zelvio::tagRecordingTimeData::RecordTypeEnum ScheduleFrame::ToRecordType(int itemType)
{
    using Zelvio::tagRecordingTimeData;
    switch (itemType) {
    case 2: return tagRecordingTimeData::Event;
    case 3: return tagRecordingTimeData::Command;
    case 4: return tagRecordingTimeData::Motion;
    case 5: return tagRecordingTimeData::Type4;
    case 6: return tagRecordingTimeData::Type5;
    case 7: return tagRecordingTimeData::Alarm;
    case 8: return tagRecordingTimeData::EventAndCommand;
    case 10: return tagRecordingTimeData::Other;
    default: return tagRecordingTimeData::Continuous;
    }
}

// Item types are numbered one above the stored ones: stored 3 becomes item type 4. Stored 8 is the
// exception and becomes Other, and a negative value or one above 8 is shown as Continuous.
ScheduleTimeItem::ScheduleItemType ScheduleFrame::ToItemType(int recordType)
{
    if (recordType == 8)
        return ScheduleTimeItem::Other;
    if (recordType >= 0 && recordType < 8)
        return static_cast<ScheduleTimeItem::ScheduleItemType>(recordType + 1);
    return ScheduleTimeItem::Continuous;
}

// Stored ends are inclusive, which lets one period end at 11:59:59 and the next begin at 12:00:00.
// A segment from 08:00 to 12:00 is therefore stored with the end 11:59:59, while a stop of
// 23:59:59 is stored unchanged.
Zelvio::CRecordingTime ScheduleFrame::ToRecordingTime(const ScheduleData& segment)
{
    const long begin = long(QDateTime(kPeriodDate, segment.timeStart).toSecsSinceEpoch());
    long end = long(QDateTime(kPeriodDate, segment.timeStop).toSecsSinceEpoch());
    // A stop in the last minute of the day is the end of the day itself.
    if (!(segment.timeStop.hour() == 23 && segment.timeStop.minute() == 59))
        end -= 1;
    return Zelvio::CRecordingTime(begin, end, ToRecordType(segment.type));
}

// Adds back the second that ToRecordingTime took off: an end of 11:59:59 becomes 12:00:00. An end
// of 23:59:59 would roll over to 00:00:00 of the next day and make the stop lie before the start,
// so it is set to 23:59:59 again. The date is dropped.
ScheduleData ScheduleFrame::FromRecordingTime(const Zelvio::CRecordingTime& period)
{
    ScheduleData segment;
    segment.timeStart = QDateTime::fromSecsSinceEpoch(period.m_begin).time();
    QTime stop = QDateTime::fromSecsSinceEpoch(period.m_end + 1).time();
    if (stop.hour() == 0 && stop.minute() == 0 && stop.msec() == 0)
        stop = QTime(23, 59, 59);
    segment.timeStop = stop;
    segment.type = ToItemType(period.m_type);
    return segment;
}

Zelvio::CRecordSchedule* ScheduleFrame::GetSchedule(int index)
{
    // A negative index is refused before the cast, which would turn it into a huge unsigned
    // number.
    if (m_bDamaged || index < 0)
        return nullptr;
    try {
        return Zelvio::CSingleton<Zelvio::CRecordScheduleMgr>::Instance()->GetRecordSchedule(
            static_cast<unsigned long>(index));
    } catch (const Zelvio::CError& error) {
        // Set before the error is handed over, so a handler that leads back here gets null instead
        // of asking the manager again.
        m_bDamaged = true;
        HandOver(error);
        return nullptr;
    }
}

// Reads the scenes, not the working copies. Times come from pixel positions, so they have the
// resolution of the row: at 576 pixels a day, one pixel is 150 seconds. Each row gets an entry,
// even when it has no segments.
ScheduleWeek ScheduleFrame::GetRecordParameters() const
{
    ScheduleWeek week;
    for (int row = 0; row < m_vecScene.size(); ++row) {
        std::vector<ScheduleData> day;
        for (ScheduleTimeItem* segment : m_vecScene[row]->TimeItems()) {
            ScheduleData data;
            segment->GetGeometry(data.timeStart, data.timeStop);
            data.type = segment->GetItemType();
            day.push_back(data);
        }
        week.insert(row, day);
    }
    return week;
}

void ScheduleFrame::SetRecordParameters(const ScheduleWeek& week)
{
    m_recordParameters = week;
    // The custom schedule is the last entry of the list. While the list is still empty, the week
    // is just remembered, and GetAllTemplateData appends it later.
    if (!m_listTemplateData.isEmpty())
        m_listTemplateData.last() = week;
}

// Replaces what all rows show and resets their modified marks, so the drawn week counts as
// unchanged. With passEditing false, the scenes keep the edit setting they already have.
void ScheduleFrame::ShowWeek(const ScheduleWeek& week, bool passEditing)
{
    for (int row = 0; row < m_vecScene.size(); ++row) {
        ScheduleDayScene* scene = m_vecScene[row];
        scene->SetModify(false);
        scene->clear();
        if (passEditing)
            scene->SetEnableEdit(m_bEnableEdit);
        // A week may lack a row, for example the holiday, and that row then stays empty.
        const auto day = week.constFind(row);
        if (day == week.constEnd())
            continue;
        // A negative maximum counts as zero, since the cast to size_t would otherwise make it
        // enormous. With ten periods and a maximum of 8, the first eight are shown.
        const size_t shown = std::min(day->size(), size_t(std::max(m_iMaxItemNum, 0)));
        for (size_t i = 0; i < shown; ++i)
            scene->AddTimeItem((*day)[i].timeStart, (*day)[i].timeStop, (*day)[i].type);
    }
}

// Turns a template number into an index of the working copies. With base 11, number 13 gives entry
// 2, and numbers from 1000 up mean the custom entry at the end. The result is -1 when the list is
// empty or the index falls outside it, and callers then do nothing.
int ScheduleFrame::EntryOf(int templateNumber) const
{
    if (m_listTemplateData.isEmpty())
        return -1;
    const int entry =
        templateNumber < kCustomTemplate ? templateNumber - m_iTemplateBase : int(m_listTemplateData.size()) - 1;
    return entry >= 0 && entry < m_listTemplateData.size() ? entry : -1;
}

void ScheduleFrame::OnLoadTemp(int iType)
{
    // The number is remembered even when it has no entry. The grid then keeps what it showed, and
    // UpdateTemplateData finds no entry to write to.
    m_iCurTemplate = iType;
    m_pTimeLabel->hide();
    const int entry = EntryOf(iType);
    if (entry < 0)
        return;
    ShowWeek(m_listTemplateData[entry], true);
}

// Draws the remembered custom week, not the working copy at the end of the list, so custom edits
// not yet taken over by OnSave are left out. The current template number does not change.
void ScheduleFrame::LoadCustomTemp()
{
    ShowWeek(m_recordParameters, false);
}

// Uses the scenes as the converter: the stored periods are placed on the rows and then read back
// with GetRecordParameters. The working copy thus holds the same rounded times that later reads of
// the grid give. As a side effect the grid shows this template until another week is drawn.
// Without a schedule nothing is appended, which GetAllTemplateData makes up for.
void ScheduleFrame::LoadTempFromDatabase(int i)
{
    Zelvio::CRecordSchedule* schedule = GetSchedule(m_iTemplateBase + i);
    if (!schedule)
        return;
    for (int row = 0; row < m_vecScene.size(); ++row) {
        ScheduleDayScene* scene = m_vecScene[row];
        scene->SetModify(false);
        scene->clear();
        std::vector<Zelvio::CRecordingTime> periods;
        schedule->GetRecordingTimes(periods, static_cast<Zelvio::tagRecordScheduleData::Week>(IntToWeek(row)));
        // All stored periods, whatever the maximum.
        for (const Zelvio::CRecordingTime& period : periods) {
            const ScheduleData segment = FromRecordingTime(period);
            scene->AddTimeItem(segment.timeStart, segment.timeStop, segment.type);
        }
    }
    m_listTemplateData.append(GetRecordParameters());
}

void ScheduleFrame::GetAllTemplateData(int base)
{
    // LoadTempFromDatabase adds the base to its index, so the base must be in place before the
    // loop.
    m_iTemplateBase = base;
    m_listTemplateData.clear();
    m_listModified.clear();
    for (int i = 0; i < kTemplateCount; ++i) {
        LoadTempFromDatabase(i);
        // A template the manager could not give stays empty here, so every
        // later template keeps its place.
        while (m_listTemplateData.size() < i + 1)
            m_listTemplateData.append(ScheduleWeek());
        m_listModified.append(false);
    }
    // Has to come after the eleven templates, because EntryOf, SetRecordParameters and OnSave find
    // the custom week as the last entry. It has no modified flag, so the flag list stays one
    // shorter than the data list.
    m_listTemplateData.append(m_recordParameters);
}

// One modified row is enough, because UpdateTemplateData takes over the whole week. The marks on
// the scenes stay set here and are reset the next time a week is drawn.
bool ScheduleFrame::CheckForSave()
{
    for (ScheduleDayScene* scene : m_vecScene) {
        if (scene->HasModify()) {
            UpdateTemplateData();
            return true;
        }
    }
    return false;
}

void ScheduleFrame::UpdateTemplateData()
{
    const int entry = EntryOf(m_iCurTemplate);
    if (entry < 0)
        return;
    m_listTemplateData[entry] = GetRecordParameters();
    // The custom week has no flag, since OnSave handles it apart from the stored templates.
    if (m_iCurTemplate < kCustomTemplate && entry < m_listModified.size())
        m_listModified[entry] = true;
}

// Works on the working copies, so edits on the grid must first be taken over with CheckForSave or
// UpdateTemplateData. Without edit mode it writes nothing to the manager and at most takes over
// the custom week. In edit mode it writes the stored templates flagged as modified.
void ScheduleFrame::OnSave(bool bEditMode)
{
    emit SetSaveBtnEnable(false);
    m_bSaveFailed = false;
    if (m_listTemplateData.isEmpty())
        return;
    if (!bEditMode) {
        // From here on LoadCustomTemp shows this week.
        if (m_iCurTemplate >= kCustomTemplate)
            m_recordParameters = m_listTemplateData.last();
        return;
    }
    for (int i = 0; i < kTemplateCount && i < m_listModified.size(); ++i) {
        if (!m_listModified[i])
            continue;
        Zelvio::CRecordSchedule* schedule = GetSchedule(m_iTemplateBase + i);
        // Ends the whole save: this template and the ones after it keep their modified flags, and
        // the grid is not redrawn.
        if (!schedule) {
            m_bSaveFailed = true;
            return;
        }
        const ScheduleWeek& entry = m_listTemplateData[i];
        std::vector<std::vector<Zelvio::CRecordingTime>> days;
        for (int row = 0; row < m_vecScene.size(); ++row) {
            std::vector<Zelvio::CRecordingTime> periods;
            for (const ScheduleData& segment : entry.value(row))
                periods.push_back(ToRecordingTime(segment));
            // Appended for empty rows too, so that the index in days stays the row number.
            days.push_back(periods);
        }
        // One transaction per template: a refused row leaves the template
        // as it was, stored and kept, and modified here for another try.
        bool written = false;
        try {
            written = schedule->SetRecordingTimes(days);
        } catch (const Zelvio::CError& error) {
            HandOver(error);
        }
        // A refusal and an exception are treated alike, and the loop goes on, so one failed
        // template does not hold back the others.
        if (written)
            m_listModified[i] = false;
        else
            m_bSaveFailed = true;
    }
    // Redraws from the working copy, which also resets the modified marks of the scenes.
    OnLoadTemp(m_iCurTemplate);
    if (m_bSaveFailed)
        emit SetSaveBtnEnable(true);
}

// Empties the grid but not the working copy. The rows are marked as modified so that CheckForSave
// takes over the empty week.
void ScheduleFrame::Clear()
{
    for (ScheduleDayScene* scene : m_vecScene) {
        scene->clear();
        scene->SetModify(true);
    }
    m_pTimeLabel->hide();
}

// The two arguments count differently: iForm is a row from 0, iTo a day number from 1. Copying
// Monday to Wednesday is iForm 0 and iTo 3, which gives row 2.
void ScheduleFrame::OnCopy(int iForm, int iTo)
{
    // -1 means no day is selected. A day must not be copied onto itself, because clearing the
    // destination would delete the very segments to be copied.
    if (iForm == -1 || iTo - 1 == iForm)
        return;
    const int target = iTo - 1;
    // Also catches day 8 when the holiday row has not been added.
    if (iForm < 0 || iForm >= m_vecScene.size() || target < 0 || target >= m_vecScene.size())
        return;
    ScheduleDayScene* destination = m_vecScene[target];
    destination->clear();
    for (ScheduleTimeItem* segment : m_vecScene[iForm]->TimeItems()) {
        QTime start;
        QTime stop;
        segment->GetGeometry(start, stop);
        destination->AddTimeItem(start, stop, segment->GetItemType());
    }
    // Tells CheckForSave about the change, even when the source was empty and the copy just
    // cleared the day.
    destination->SetModify(true);
}

void ScheduleFrame::OnCheckdDay(int iDay)
{
    OnCopy(m_iSelectRow, iDay);
}

void ScheduleFrame::StyleDayButton(int row, bool selected)
{
    // value() gives null for a row outside the list, where the index operator would not check.
    QPushButton* button = m_vecDayBtn.value(row);
    if (!button)
        return;
    QFont font = button->font();
    font.setUnderline(selected);
    button->setFont(font);
    // The chosen day takes the section caption colour of the application's sheet.
    button->setProperty("sectionCaption", selected);
    // Comes after the property on purpose: a changed property does not restyle a widget by itself,
    // but setting the sheet makes Qt evaluate the style rules again.
    button->setStyleSheet(selected ? QStringLiteral("border:none;") : QStringLiteral("color:rgb(0, 0, 127);border:none;"));
}

// Finds the row by the button that sent the signal, so a direct call has no effect. All segments
// of the clicked day become selected, and the signal tells whether there were any.
void ScheduleFrame::OnBtnClickedDay()
{
    const int clicked = m_vecDayBtn.indexOf(qobject_cast<QPushButton*>(sender()));
    if (clicked < 0)
        return;
    for (int row = 0; row < m_vecScene.size(); ++row) {
        ScheduleDayScene* scene = m_vecScene[row];
        if (row == clicked) {
            m_iSelectRow = row;
            StyleDayButton(row, true);
            const QList<ScheduleTimeItem*> segments = scene->TimeItems();
            for (ScheduleTimeItem* segment : segments)
                segment->setSelected(true);
            scene->SetSelected(true);
            emit SignalScenceSelected(!segments.isEmpty());
        } else {
            StyleDayButton(row, false);
            scene->SetSelected(false);
        }
    }
    m_pTimeLabel->hide();
}

// Unlike a click on the day button, this leaves the selection of the segments alone and reports
// true without looking for any. A scene that is not in the list deselects all rows, while
// m_iSelectRow keeps its old value.
void ScheduleFrame::SetSelectScene(ScheduleDayScene* scene)
{
    for (int row = 0; row < m_vecScene.size(); ++row) {
        if (m_vecScene[row] == scene) {
            StyleDayButton(row, true);
            scene->SetSelected(true);
            m_iSelectRow = row;
            emit SignalScenceSelected(true);
        } else {
            StyleDayButton(row, false);
            m_vecScene[row]->SetSelected(false);
        }
    }
}

// Follows a selection made in the sending scene, so that scene is not told again; the other rows
// lose theirs.
void ScheduleFrame::OnSceneSelectChaned()
{
    auto* changed = qobject_cast<ScheduleDayScene*>(sender());
    for (int row = 0; row < m_vecScene.size(); ++row) {
        if (m_vecScene[row] == changed) {
            StyleDayButton(row, true);
            m_iSelectRow = row;
        } else {
            StyleDayButton(row, false);
            m_vecScene[row]->SetSelected(false);
        }
    }
    m_pTimeLabel->hide();
}

// Making the sender the selected row keeps the highlighted day button in step with the segment
// being pressed or dragged.
void ScheduleFrame::OnTimeItemChange(QTime timeStart, QTime timeStop, QPoint ptMouse)
{
    auto* scene = qobject_cast<ScheduleDayScene*>(sender());
    int x = 45;
    if (scene) {
        SetSelectScene(scene);
        const int row = m_vecScene.indexOf(scene);
        // The view's parent is the row widget, whose x grows with the width of the day buttons. A
        // row widget at x 60 puts the label at 105.
        if (QWidget* rowWidget = m_vecView.value(row) ? m_vecView[row]->parentWidget() : nullptr)
            x += rowWidget->x();
    }
    // The mouse position is in screen coordinates. The label is 22 high, so 10 above the pointer
    // centres it roughly on the mouse.
    m_pTimeLabel->move(x, mapFromGlobal(ptMouse).y() - 10);
    m_pTimeLabel->setText(timeStart.toString(QStringLiteral("hh:mm")) + QLatin1Char('-') +
                          timeStop.toString(QStringLiteral("hh:mm")));
    // The holiday row is created after the label and would otherwise cover it.
    m_pTimeLabel->raise();
    m_pTimeLabel->show();
    update();
}

void ScheduleFrame::TimeItemDeleteSelect()
{
    m_pTimeLabel->hide();
}
