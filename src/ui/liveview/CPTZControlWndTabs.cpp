// The preset, pattern and patrol tabs of the PTZ panel.
#include "CPTZControlWnd.h"

#include "ui_CPTZControlWnd.h"

#include "CPTZAddPatrolPath.h"
#include "CPTZControl.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/CInputInfoDlg.h"
#include "Dialog/CWarningDlg.h"
#include "Public/GuiHelper.h"
#include "ToolTip/CToolTip.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "Public/CHandleException.h"

#include <corlink/CorlinkLens.h>

#include <QHeaderView>
#include <QIcon>

using Zelvio::CChannel;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

// Presets are numbered 1 to 255 and sit in rows 0 to 254, so the row is always the number less
// one.
constexpr int kPresets = 255;
constexpr int kRoutes = 16;
// Points on one route. The table may hold one row more, because the row for adding always follows
// the last point.
constexpr int kRoutePoints = 32;
constexpr int kPresetNameBytes = 64;

// The longest start of the name that fits the stored 64 bytes in the
// locale's 8 bits, so no character is cut in two.
std::string FitPresetName(const QString& name)
{
    // The number of bytes per character varies, so the text is converted again after each cut.
    // Forty characters of 2 bytes make 80 bytes; eight are cut until 64 remain, which still fits.
    // A surrogate pair loses both halves at once.
    QString text = name;
    std::string bytes = qZelvio::ConvertFromUnicodeQString(text, false);
    while (bytes.size() > size_t(kPresetNameBytes) && !text.isEmpty()) {
        text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
        bytes = qZelvio::ConvertFromUnicodeQString(text, false);
    }
    return bytes;
}

}  // namespace

// Static, since the constructor needs it before the form exists. The selectors use the tables'
// object names, so a renamed table would lose its colour.
QString CPTZControlWnd::TableSelectionSheet()
{
    return QStringLiteral("CTableView#m_pTreeViewPreset::item:selected, CTableView#m_pTreeViewPatrol::item:selected"
                          "{background-color:rgb(200, 200, 200); color:rgb(0,0,0);}");
}

void CPTZControlWnd::SetupTabs()
{
    CTableView* presets = m_pUi->m_pTreeViewPreset;
    presets->SetColumnCount(2);
    presets->SetHeaderLabels({ tr("No."), tr("Name") });
    // The labels add their columns to the two counted before: the empty
    // pair behind them would only scroll the list sideways.
    if (presets->model()->columnCount() > 2)
        presets->model()->removeColumns(2, presets->model()->columnCount() - 2);
    presets->setColumnWidth(0, 30);
    presets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row gets its default name at once, so the list is complete before a camera is bound.
    for (int row = 0; row < kPresets; ++row) {
        presets->AddBottomLevelItem();
        presets->SetText(row, 0, QString::asprintf("%02d", row + 1));
        presets->SetText(row, 1, DefaultPresetName(unsigned(row + 1)));
    }
    presets->setCurrentIndex(presets->SetIndex(0, 0));

    CTableView* patrol = m_pUi->m_pTreeViewPatrol;
    patrol->SetColumnCount(5);
    // The columns are the button, the point's number, the preset's name, the time and the speed.
    const int widths[] = { 20, 20, 70, 30, 30 };
    // The header's own least section width, wider than the two narrow
    // columns, would push the last one out of sight behind a scroll bar.
    patrol->header()->setMinimumSectionSize(widths[0]);
    for (int column = 0; column < 5; ++column)
        patrol->setColumnWidth(column, widths[column]);
    patrol->setHeaderHidden(true);
    patrol->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Entry 0 is route 1; PatrolRoute adds the one back.
    for (int route = 1; route <= kRoutes; ++route)
        m_pUi->m_pComboPatrol->addItem(tr("Track") + QLatin1Char(' ') + QString::number(route));

    m_pUi->m_pBtnPresetRun->setToolTip(tr("Call Preset"));
    m_pUi->m_pBtnPresetEdit->setToolTip(tr("Add/Modify Preset"));
    m_pUi->m_pBtnPresetRemove->setToolTip(tr("Remove Preset"));
    m_pUi->m_pBtnPatternRun->setToolTip(tr("Call Pattern"));
    m_pUi->m_pBtnPatternStop->setToolTip(tr("Stop Pattern"));
    m_pUi->m_pBtnPatternStart->setToolTip(tr("Start Recording Pattern"));
    m_pUi->m_pBtnPatternEnd->setToolTip(tr("Stop Recording Pattern"));
    m_pUi->m_pBtnPatrolRun->setToolTip(tr("Call Patrol"));
    m_pUi->m_pBtnPatrolStop->setToolTip(tr("Stop Patrol"));
    m_pUi->m_pBtnPatrolEdit->setToolTip(tr("Modify patrol point"));

    // Connected after the lists are filled: adding the first route changes the current index of
    // the combo box, which would otherwise already ask for a patrol.
    connect(m_pUi->m_pTabWidget, &QTabWidget::currentChanged, this, &CPTZControlWnd::OnTabChanged);
    connect(patrol, &CTableView::ClickedBtn, this, &CPTZControlWnd::OnPatrolTableClicked);
    connect(patrol, &QAbstractItemView::doubleClicked, this, &CPTZControlWnd::OnDoubleClickedPatrol);
    connect(presets, &QAbstractItemView::doubleClicked, this, &CPTZControlWnd::OnDoubleClickedPreset);
    connect(m_pUi->m_pBtnPresetRun, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPresetRun);
    connect(m_pUi->m_pBtnPresetEdit, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPresetEdit);
    connect(m_pUi->m_pBtnPresetRemove, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPresetRemove);
    connect(m_pUi->m_pBtnPatternRun, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatternRun);
    connect(m_pUi->m_pBtnPatternStop, &QToolButton::clicked, this, &CPTZControlWnd::OnStopRunPattern);
    connect(m_pUi->m_pBtnPatternStart, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatternStart);
    connect(m_pUi->m_pBtnPatternEnd, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatternEnd);
    connect(m_pUi->m_pBtnPatrolRun, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatrolRun);
    connect(m_pUi->m_pBtnPatrolStop, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatrolStop);
    connect(m_pUi->m_pBtnPatrolEdit, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatrolEdit);
    connect(m_pUi->m_pComboPatrol, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CPTZControlWnd::OnChangePatrolRoute);
}

QString CPTZControlWnd::DefaultPresetName(unsigned number)
{
    return tr("Preset ") + QString::number(number);
}

// Preset 7 without a stored name shows as "Preset 7", as does one whose channel can't be read. An
// empty stored name therefore means that the preset has none.
QString CPTZControlWnd::PresetDisplayName(unsigned number) const
{
    CHandle<CChannel> channel = GetHChannel();
    std::string stored;
    try {
        if (!channel.Empty())
            stored = channel->GetPresetName(number);
    } catch (const Zelvio::CHandleException&) {
        stored.clear();
    }
    return stored.empty() ? DefaultPresetName(number) : qZelvio::ConvertToUnicode(stored.c_str(), false);
}

void CPTZControlWnd::OnUpdateTable()
{
    // Only the preset names are refreshed here. The patrol has to be asked from the device and
    // waits until its tab is opened.
    if (!Bound() || GetHChannel().Empty())
        return;
    CTableView* presets = m_pUi->m_pTreeViewPreset;
    for (int row = 0; row < presets->GetRowCount(); ++row) {
        presets->SetText(row, 0, QString::asprintf("%02d", row + 1));
        presets->SetText(row, 1, PresetDisplayName(unsigned(row + 1)));
    }
}

// For a panel without a camera. The patrol table loses its row for adding as well, so there is
// nothing left to click.
void CPTZControlWnd::OnSetTablesDefault()
{
    CTableView* presets = m_pUi->m_pTreeViewPreset;
    for (int row = 0; row < presets->GetRowCount(); ++row)
        presets->SetText(row, 1, DefaultPresetName(unsigned(row + 1)));
    presets->setCurrentIndex(presets->SetIndex(0, 0));
    EmptyPatrolTable();
}

void CPTZControlWnd::EmptyPatrolTable()
{
    if (m_pUi->m_pTreeViewPatrol->GetRowCount() > 0)
        m_pUi->m_pTreeViewPatrol->Clear();
}

void CPTZControlWnd::OnTabChanged(int index)
{
    // An index of -1, when no tab is left, gives a null widget and does not match.
    if (m_pUi->m_pTabWidget->widget(index) == m_pUi->m_pTabCruise)
        GetPatrolInfo();
}

void CPTZControlWnd::OnChangePatrolRoute(int)
{
    GetPatrolInfo();
}

void CPTZControlWnd::UpdateBtnsPattern()
{
    // Recording takes precedence over running, so exactly one of the three states holds. Idle
    // offers run and start, running only stop, recording only end. With no camera both flags are
    // false and the buttons look idle; the slots behind them test Bound themselves.
    const bool recording = m_pControl && m_pControl->IsRecordPattern();
    const bool running = !recording && m_pControl && m_pControl->IsRunPattern();
    const bool idle = !recording && !running;
    m_pUi->m_pBtnPatternRun->setEnabled(idle);
    m_pUi->m_pBtnPatternStop->setEnabled(running);
    m_pUi->m_pBtnPatternStart->setEnabled(idle);
    m_pUi->m_pBtnPatternEnd->setEnabled(recording);
}

// ---------------------------------------------------------------- presets

void CPTZControlWnd::CallPreset(int row)
{
    // Without a current row the index is invalid and its row is -1, which is refused here. Row 0
    // calls preset 1.
    if (!Bound() || row < 0 || row >= kPresets)
        return;
    if (m_pControl->PTZPreset(CORLINK_PTZ_PRESET_GOTO, unsigned(row + 1)))
        StopAutoPattern3DPos(true, true, false);
}

void CPTZControlWnd::OnClickBtnPresetRun()
{
    CallPreset(m_pUi->m_pTreeViewPreset->currentIndex().row());
}

void CPTZControlWnd::OnDoubleClickedPreset(const QModelIndex& index)
{
    CallPreset(index.row());
}

void CPTZControlWnd::OnClickBtnPresetEdit()
{
    const int row = m_pUi->m_pTreeViewPreset->currentIndex().row();
    if (!Bound() || row < 0 || row >= kPresets)
        return;
    const unsigned number = unsigned(row + 1);
    CInputInfoDlg dialog(this);
    MoveWndAtSuitedPos(this, &dialog);
    std::string stored;
    try {
        // Read from the channel and not from the table, where a default name can't be told from a
        // stored one. If the channel is gone there is nothing to edit, and no dialog appears.
        stored = GetHChannel()->GetPresetName(number);
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    dialog.SetTitle(stored.empty() ? tr("Add Preset") : tr("Modify Preset"));
    dialog.SetName(qZelvio::ConvertToUnicode(stored.c_str(), false));
    // OnSavePresetData runs while the dialog is still open and closes it through ClosePresetDlg.
    // Both connections end with the dialog, which is local to this method.
    connect(&dialog, &CInputInfoDlg::ClickedOKSig, this, &CPTZControlWnd::OnSavePresetData);
    connect(this, &CPTZControlWnd::ClosePresetDlg, &dialog, &QDialog::accept);
    dialog.exec();
}

void CPTZControlWnd::OnSavePresetData(QString name, QPoint point)
{
    CTableView* presets = m_pUi->m_pTreeViewPreset;
    const int row = presets->currentIndex().row();
    if (!Bound() || row < 0 || row >= kPresets)
        return;
    // Against what the other rows show, default names included.
    for (int other = 0; other < presets->GetRowCount(); ++other) {
        // The row itself is skipped, so a preset can be set to a new position under its old name.
        // On a duplicate the method returns without ClosePresetDlg, and the user can type another
        // name.
        if (other != row && presets->GetText(other, 1) == name) {
            CToolTip::showText(point, tr("This preset name already exist."));
            return;
        }
    }
    const unsigned number = unsigned(row + 1);
    // The camera stores the position first; if it refuses, the name on the channel stays as it
    // was.
    if (m_pControl->PTZPreset(CORLINK_PTZ_PRESET_SET, number)) {
        // Logged only once the camera took the position.
        CHandle<CStream> camera = GetStream();
        g_WriteUserLog(Zelvio::tagOperationLog::PTZControl, camera);
        const std::string stored = FitPresetName(name);
        try {
            GetHChannel()->SetPresetName(stored, number);
        } catch (const Zelvio::CHandleException&) {
        }
        // Shows what was really stored: a long name appears shortened, an empty one as the
        // default.
        presets->SetText(row, 1, PresetDisplayName(number));
        StopAutoPattern3DPos(true, true, false);
        // The other panels of this channel read the new name for themselves; just the preset's
        // number is passed along.
        Broadcast(PTZStatePresetName, int(number));
    }
    // Reached after a refused command too, so the dialog closes in that case as well.
    emit ClosePresetDlg();
}

void CPTZControlWnd::OnClickBtnPresetRemove()
{
    CTableView* presets = m_pUi->m_pTreeViewPreset;
    const int row = presets->currentIndex().row();
    if (!Bound() || row < 0 || row >= kPresets)
        return;
    const unsigned number = unsigned(row + 1);
    // Kept for the message below, which names the preset that could not be deleted.
    const QString name = presets->GetText(row, 1);
    // Any answer but 1 leaves the preset alone.
    if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("Are you sure want to delete?"), this) != 1)
        return;
    if (m_pControl->PTZPreset(CORLINK_PTZ_PRESET_CLEAR, number)) {
        try {
            // An empty name marks the preset as unnamed. The row is not written here: the
            // broadcast brings it back to its default name.
            GetHChannel()->SetPresetName(std::string(), number);
        } catch (const Zelvio::CHandleException&) {
        }
        StopAutoPattern3DPos(true, true, false);
        Broadcast(PTZStatePresetName, int(number));
        Notice(tr("Delete preset success."));
        return;
    }
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(tr("Delete preset failed: ") + name, this, false);
}

// ---------------------------------------------------------------- patterns

void CPTZControlWnd::OnClickBtnPatternStart()
{
    // The command goes out only with a camera bound, and the flag is set only if it succeeds.
    if (!Bound() || !m_pControl->PTZTrack(CORLINK_PTZ_TRACK_RECORD))
        return;
    m_pControl->SetRecordPattern(true);
    UpdateBtnsPattern();
    // Drops the auto pan and running flags; the recording flag set above is not among those it
    // clears.
    StopAutoPattern3DPos(true, true, false);
}

void CPTZControlWnd::OnClickBtnPatternEnd()
{
    // The same stop command ends a recording here and a run in OnStopRunPattern. The two differ in
    // the flag they clear.
    if (!Bound() || !m_pControl->PTZTrack(CORLINK_PTZ_TRACK_STOP))
        return;
    m_pControl->SetRecordPattern(false);
    UpdateBtnsPattern();
}

void CPTZControlWnd::OnClickBtnPatternRun()
{
    if (!Bound())
        return;
    // The run button is disabled while recording, but this panel's buttons may be older than the
    // channel's flag, so the flag itself is asked.
    if (m_pControl->IsRecordPattern()) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowMessageInfo(tr("Information"), tr("Please stop recording pattern!"), this);
        return;
    }
    if (!m_pControl->PTZTrack(CORLINK_PTZ_TRACK_RUN))
        return;
    m_pControl->SetRunPattern(true);
    UpdateBtnsPattern();
    // The pattern argument is false, or the running flag set two steps above would be cleared
    // straight away.
    StopAutoPattern3DPos(true, false, false);
}

void CPTZControlWnd::OnStopRunPattern()
{
    if (!Bound() || !m_pControl->PTZTrack(CORLINK_PTZ_TRACK_STOP))
        return;
    m_pControl->SetRunPattern(false);
    UpdateBtnsPattern();
}

// ----------------------------------------------------------------- patrols

int CPTZControlWnd::PatrolRoute() const
{
    return m_pUi->m_pComboPatrol->currentIndex() + 1;
}

// Only the last point of a route carries the button, as points are removed from the end. It is
// therefore moved each time a point is added or removed.
void CPTZControlWnd::SetRemoveButton(int row, bool on)
{
    CTableView* patrol = m_pUi->m_pTreeViewPatrol;
    if (on)
        patrol->SetButtonState(row, 0, QString(), qZelvio::CachedIcon(QStringLiteral(":/images/button/Remove.png")));
    else
        patrol->SetButtonState(row, 0, false);
}

// This row has to stay the last one: OnPatrolTableClicked tells adding from removing by position,
// and the other methods count the points as rows less one.
void CPTZControlWnd::AppendAddRow()
{
    CTableView* patrol = m_pUi->m_pTreeViewPatrol;
    const int row = patrol->AddBottomLevelItem();
    patrol->SetButtonState(row, 0, QString(), qZelvio::CachedIcon(QStringLiteral(":/images/button/tool_btn_add.png")));
}

void CPTZControlWnd::GetPatrolInfo()
{
    if (!Bound())
        return;
    CTableView* patrol = m_pUi->m_pTreeViewPatrol;
    // Cleared before the device is asked, so a failed request leaves no points of another route,
    // just the row for adding.
    EmptyPatrolTable();
    CORLINK_CRUISE_RET record {};
    int points = 0;
    if (m_pControl->GetPTZCruise(PatrolRoute(), record)) {
        // A preset of 0 ends the list. A full route has no such end mark, so the limit of 32 stops
        // the loop there.
        for (; points < kRoutePoints && record.point[points].preset != 0; ++points) {
            const CORLINK_CRUISE_POINT& point = record.point[points];
            const int row = patrol->AddBottomLevelItem();
            patrol->SetText(row, 1, QString::asprintf("%d", row + 1));
            // The number is kept as data beside the text, since the next column shows the preset's
            // name. A first point with preset 3, dwell 10 and speed 30 reads "1", the name from
            // preset row 2, "10s" and "30".
            patrol->SetUserDefineData(row, 1, int(point.preset));
            patrol->SetText(row, 2, m_pUi->m_pTreeViewPreset->GetText(int(point.preset) - 1, 1));
            patrol->SetText(row, 3, QString::asprintf("%ds", int(point.dwell)));
            patrol->SetText(row, 4, QString::asprintf("%d", int(point.speed)));
        }
    }
    // With no points there is no row to carry the button.
    if (points > 0)
        SetRemoveButton(points - 1, true);
    AppendAddRow();
    patrol->setCurrentIndex(patrol->SetIndex(0, 0));
    patrol->viewport()->update();
}

void CPTZControlWnd::OnPatrolTableClicked(const QModelIndex& index)
{
    if (!Bound() || !index.isValid())
        return;
    // The last row is the one for adding; a click in another row asks for removal.
    if (index.row() == m_pUi->m_pTreeViewPatrol->GetRowCount() - 1)
        AddPatrolPoint();
    else
        RemovePatrolPoint(index.row());
}

void CPTZControlWnd::AddPatrolPoint()
{
    CTableView* patrol = m_pUi->m_pTreeViewPatrol;
    // The count includes the row for adding: 32 points make 33 rows and are refused, 31 points
    // make 32 rows and leave room for one more.
    if (patrol->GetRowCount() > kRoutePoints) {
        Notice(tr("The total patrol path number has already achieved maximum."));
        return;
    }
    CPTZAddPatrolPath dialog(m_pUi->m_pTreeViewPreset->model(), tr("Add patrol point"), this);
    int preset = -1, dwell = -1, speed = -1;
    QString name;
    // The same dialog again keeps what was typed.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.GetPatrolPathInfo(preset, dwell, speed, name);
        // -1 marks a field left empty. The loop then shows the dialog again, and cancelling it
        // leaves the method with nothing sent.
        if (dwell == -1)
            Notice(tr("Time can't be empty."));
        else if (speed == -1)
            Notice(tr("Speed can't be empty."));
        else
            break;
    }
    // The new point takes the place of the row for adding. With three points there are four rows,
    // so addRow is 3 and the point's number is 4. Route and point stay within 16 and 32, so both
    // fit one byte.
    const int addRow = patrol->GetRowCount() - 1;
    const auto route = static_cast<unsigned char>(PatrolRoute());
    const auto point = static_cast<unsigned char>(addRow + 1);
    // One point takes several commands under the same route and point number: begin, preset,
    // dwell, speed, end. The table is changed only after the first four were accepted.
    if (!m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_ADD_BEGIN, route, point, static_cast<unsigned short>(preset)))
        return;
    if (!m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_POINT, route, point, static_cast<unsigned short>(preset)) ||
        !m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_DWELL, route, point, static_cast<unsigned short>(dwell)) ||
        !m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_SPEED, route, point, static_cast<unsigned short>(speed)))
        return;
    m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_ADD_END, route, point, static_cast<unsigned short>(preset));
    // The button moves from the former last point to the new one. The first point of a route has
    // none before it.
    if (addRow > 0)
        SetRemoveButton(addRow - 1, false);
    SetRemoveButton(addRow, true);
    patrol->SetText(addRow, 1, QString::asprintf("%d", addRow + 1));
    patrol->SetUserDefineData(addRow, 1, preset);
    patrol->SetText(addRow, 2, name);
    patrol->SetText(addRow, 3, dialog.TimeText() + QLatin1Char('s'));
    patrol->SetText(addRow, 4, dialog.SpeedText());
    // The old row for adding has become the point, so a new one is put behind it.
    AppendAddRow();
    StopAutoPattern3DPos(true, true, false);
}

void CPTZControlWnd::ModifyPatrolPoint(int row)
{
    CTableView* patrol = m_pUi->m_pTreeViewPatrol;
    // Refuses the row for adding, which has no values, and the -1 of a table without a current
    // row.
    if (!Bound() || row < 0 || row >= patrol->GetRowCount() - 1)
        return;
    CPTZAddPatrolPath dialog(m_pUi->m_pTreeViewPreset->model(), tr("Modify patrol point"), this);
    // The cell shows the unit, the dialog takes the bare number: "10s" is handed over as "10".
    QString time = patrol->GetText(row, 3);
    if (time.endsWith(QLatin1Char('s')))
        time.chop(1);
    dialog.SetValues(patrol->GetText(row, 2), time, patrol->GetText(row, 4));
    while (dialog.exec() == QDialog::Accepted) {
        int preset = -1, dwell = -1, speed = -1;
        QString name;
        dialog.GetPatrolPathInfo(preset, dwell, speed, name);
        if (dwell == -1) {
            Notice(tr("Time can't be empty."));
            // Goes back to exec on the same dialog, so the values already typed are kept.
            continue;
        }
        if (speed == -1) {
            Notice(tr("Speed can't be empty."));
            continue;
        }
        const auto route = static_cast<unsigned char>(PatrolRoute());
        const auto point = static_cast<unsigned char>(row + 1);
        // The point exists already, so its three values are overwritten without begin and end. The
        // chain stops at the first refusal, and the row changes only when all three were accepted.
        if (m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_POINT, route, point, static_cast<unsigned short>(preset)) &&
            m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_DWELL, route, point, static_cast<unsigned short>(dwell)) &&
            m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_SPEED, route, point, static_cast<unsigned short>(speed))) {
            patrol->SetText(row, 2, name);
            patrol->SetText(row, 3, dialog.TimeText() + QLatin1Char('s'));
            patrol->SetText(row, 4, dialog.SpeedText());
            patrol->SetUserDefineData(row, 1, preset);
            StopAutoPattern3DPos(true, true, false);
        }
        // One attempt per confirmed dialog, whether the camera accepted it or not.
        break;
    }
}

void CPTZControlWnd::RemovePatrolPoint(int row)
{
    CTableView* patrol = m_pUi->m_pTreeViewPatrol;
    // Only the last point may go, so the others keep their numbers. Three points make four rows,
    // and just row 2 passes.
    if (row != patrol->GetRowCount() - 2)
        return;
    patrol->RemoveItem(row);
    // The number comes from the row's index and not from the table, so it is still right after the
    // row is gone: row 2 is point 3.
    m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_REMOVE, static_cast<unsigned char>(PatrolRoute()),
                          static_cast<unsigned char>(row + 1), 1);
    // The point before is now the last one and gets the button; an emptied route has none.
    if (row > 0)
        SetRemoveButton(row - 1, true);
    StopAutoPattern3DPos(true, true, false);
}

void CPTZControlWnd::OnDoubleClickedPatrol(const QModelIndex& index)
{
    ModifyPatrolPoint(index.row());
}

void CPTZControlWnd::OnClickBtnPatrolEdit()
{
    // Without a current row this passes -1, which ModifyPatrolPoint refuses.
    ModifyPatrolPoint(m_pUi->m_pTreeViewPatrol->currentIndex().row());
}

void CPTZControlWnd::OnClickBtnPatrolRun()
{
    if (!Bound())
        return;
    StopAutoPattern3DPos(true, true, false);
    // Running concerns the whole route, so point and value are 0.
    m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_RUN, static_cast<unsigned char>(PatrolRoute()), 0, 0);
}

void CPTZControlWnd::OnClickBtnPatrolStop()
{
    if (!Bound())
        return;
    // Stops the route chosen in the combo box. The flags are dropped only if the command was
    // accepted.
    if (m_pControl->PTZCruise(CORLINK_PTZ_CRUISE_STOP, static_cast<unsigned char>(PatrolRoute()), 0, 0))
        StopAutoPattern3DPos(true, true, false);
}
