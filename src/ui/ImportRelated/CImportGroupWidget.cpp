/*
 * Turns clicks, menu choices and drops on the group tree into changes of groups and cameras. The
 * handlers test MayChange, gather group and stream handles through m_pModel, ask or refuse through
 * Reporter(), and only then act on the handles or on CGroupMgr. Model indexes serve to find the
 * handles and to place the cursor, because rows shift as soon as something is moved or deleted.
 * SortedSelection feeds the deletes, the moves and the name refresh. Renames and deletes also
 * write an operation log entry.
 */
#include "CImportGroupWidget.h"

#include "ui_CImportGroupWidget.h"

#include "CGroupInfoWnd.h"
#include "CImportToastReporter.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CModelManager.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CGroupTreeView.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QMenu>

#include <algorithm>
#include <shared_mutex>
#include <vector>

using Zelvio::CGroupMgr;
using Zelvio::CHandle;
using Zelvio::tagOperationLog;

namespace {

const char* const kChecked = ":/images/public/CheckBox/checkbox.png";
const char* const kUnchecked = ":/images/public/CheckBox/uncheckbox.png";

std::string StreamName(const CImportGroupWidget::HStream& stream)
{
    return stream->GetStreamData().Name;
}

uint32_t Key(const CImportGroupWidget::HGroup& group)
{
    return group->GetGroupData().LSH;
}

// Entries about a whole group leave stream at its default, which is 4294967295 as an unsigned
// value.
void WriteLog(tagOperationLog::LogTypeEnum type, const QString& content, uint32_t group, uint32_t stream = uint32_t(-1))
{
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(type, content, group, stream));
}

}  // namespace

CImportGroupWidget::CImportGroupWidget(QWidget* parent)
    : QWidget(parent), m_pUi(std::make_unique<Ui::CImportGroupWidgetClass>()),
      m_pToasts(std::make_unique<CImportToastReporter>(this))
{
    m_pUi->setupUi(this);
    m_pModel = qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group));
    CGroupTreeView* view = m_pUi->m_pGroupView;
    view->setModel(m_pModel);
    view->SetMultiSelectEnabled(true);
    view->SetDragRootItemEnable(true);
    // Connected after setModel, since Qt gives the view a new selection model there and a
    // connection to an earlier one would miss the changes. It also precedes setCurrentIndex below,
    // so the first selection already reaches the slot.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &CImportGroupWidget::OnSlotSelectionChanged);
    view->setAcceptDrops(true);
    view->SetMimeType(QStringLiteral("application/x-qstandarditemmodeldatalist"));
    view->setDragDropMode(QAbstractItemView::DragDrop);
    if (m_pModel)
        view->setCurrentIndex(m_pModel->index(0, 0));

    connect(m_pUi->m_pAddGroupBtn, &QPushButton::clicked, this, &CImportGroupWidget::OnAddGroupBtnClicked);
    connect(m_pUi->m_pModifyGroupBtn, &QPushButton::clicked, this, &CImportGroupWidget::OnSlotModifyGroup);
    connect(m_pUi->m_pRemoveGroupBtn, &QPushButton::clicked, this, &CImportGroupWidget::OnDelSelectedRows);
    connect(view, &CGroupTreeView::ItemDoubleClicked, this, &CImportGroupWidget::GroupDoubleClicked);
    connect(view, &CGroupTreeView::SignalDrop, this, &CImportGroupWidget::OnDrop);
    // The menus must exist before the right-click signal is connected, because ItemRightClicked
    // opens them.
    CreateMenu();
    connect(view, &CGroupTreeView::ItemRightClicked, this, &CImportGroupWidget::ItemRightClicked);
    m_pUi->m_pLocationViewWidget->SetView(view);
}

// Defaulted here and not in the header, because unique_ptr needs the complete Ui class to delete
// it and the header only declares that class.
CImportGroupWidget::~CImportGroupWidget() = default;

// Meant to run once, from the constructor; a second call would add a new pair of menus beside the
// old. The menus are children of the widget, so Qt deletes them with it. Entries with the same
// meaning share a slot, and OnMenuTriggered tells its four apart by their sender.
void CImportGroupWidget::CreateMenu()
{
    const QIcon modify = qZelvio::CachedIcon(QStringLiteral(":/images/button/Modify.png"));
    const QIcon remove = qZelvio::CachedIcon(QStringLiteral(":/images/button/Remove.png"));
    m_pStreamMenu = new QMenu(this);
    m_pStreamModifyAction = m_pStreamMenu->addAction(modify, tr("Modify"));
    m_pStreamDeleteAction = m_pStreamMenu->addAction(remove, tr("Delete"));
    m_pStreamUpdateNameAction = m_pStreamMenu->addAction(tr("Update Camera Name"));

    m_pGroupMenu = new QMenu(this);
    // Both entries start with the unchecked icon; ShowMenuStates sets the real state each time the
    // group menu opens.
    m_pAllExpandAction = m_pGroupMenu->addAction(qZelvio::CachedIcon(QString::fromLatin1(kUnchecked)), tr("All Expand"));
    m_pAllShrinkAction = m_pGroupMenu->addAction(qZelvio::CachedIcon(QString::fromLatin1(kUnchecked)), tr("All Shrink"));
    m_pGroupMenu->addSeparator();
    m_pGroupModifyAction = m_pGroupMenu->addAction(modify, tr("Modify"));
    m_pGroupDeleteAction = m_pGroupMenu->addAction(remove, tr("Delete"));
    m_pGroupUpdateNameAction = m_pGroupMenu->addAction(tr("Update Camera Name"));

    for (QAction* action : { m_pStreamModifyAction, m_pGroupModifyAction })
        connect(action, &QAction::triggered, this, &CImportGroupWidget::OnSlotModifyGroup);
    for (QAction* action : { m_pStreamDeleteAction, m_pGroupDeleteAction })
        connect(action, &QAction::triggered, this, &CImportGroupWidget::OnDelSelectedRows);
    for (QAction* action : { m_pStreamUpdateNameAction, m_pGroupUpdateNameAction, m_pAllExpandAction,
             m_pAllShrinkAction })
        connect(action, &QAction::triggered, this, &CImportGroupWidget::OnMenuTriggered);
}

CGroupTreeView* CImportGroupWidget::GroupView() const
{
    return m_pUi->m_pGroupView;
}

// The reporter is not owned: it must live as long as it is set here, or be replaced by null first.
void CImportGroupWidget::SetReporter(CImportReporter* reporter)
{
    m_pReporter = reporter;
}

CImportReporter& CImportGroupWidget::Reporter() const
{
    return m_pReporter ? *m_pReporter : *m_pToasts;
}

// Only answers the question. The callers word their own refusal, or stay silent as the selection
// slot does.
bool CImportGroupWidget::MayChange() const
{
    return g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::GroupManagement);
}

QModelIndex CImportGroupWidget::CurrentGroupViewIndex() const
{
    return GroupView()->currentIndex();
}

void CImportGroupWidget::SetCurrentGroupViewIndex(const QModelIndex& index)
{
    GroupView()->setCurrentIndex(index);
}

QModelIndexList CImportGroupWidget::SelectedIndexes() const
{
    return GroupView()->selectionModel()->selectedIndexes();
}

// One index for each selected row, put in order because Qt promises none. The callers rely on it:
// first and last mark the ends of the selection, deletes run from the back, and moves carry the
// rows over from the top down.
QList<QModelIndex> CImportGroupWidget::SortedSelection() const
{
    QList<QModelIndex> rows = GroupView()->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), qZelvio::SortIndexByRow);
    return rows;
}

void CImportGroupWidget::SetExpanded(const QModelIndex& index, bool expanded)
{
    GroupView()->setExpanded(index, expanded);
}

void CImportGroupWidget::SetAllExpand(bool expanded)
{
    std::vector<HGroup> groups;
    CGroupMgr::Instance()->GetAllGroups(groups);
    for (const HGroup& group : groups)
        SetExpanded(m_pModel->GetGroupIndex(group), expanded);
}

// Both answers start true, and a single row is enough to disprove one: an open group clears
// allCollapsed, a closed one clears allExpanded. With three groups of which two are open, both end
// false; with no groups, both stay true.
void CImportGroupWidget::GetGroupExpandState(bool& allExpanded, bool& allCollapsed) const
{
    allExpanded = true;
    allCollapsed = true;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (GroupView()->isExpanded(m_pModel->index(row, 0)))
            allCollapsed = false;
        else
            allExpanded = false;
    }
}

void CImportGroupWidget::SetViewDragEnable(bool enable)
{
    GroupView()->SetViewDragEnable(enable);
}

// Modify works on one row, Remove on one or more. Without the right the slot returns and leaves
// the buttons as they are. Neither argument is read: the count comes from the selection model,
// which is why OnUpdate can pass empty selections.
void CImportGroupWidget::OnSlotSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    if (!MayChange())
        return;
    const int selected = GroupView()->selectionModel()->selectedRows().size();
    m_pUi->m_pModifyGroupBtn->setEnabled(selected == 1);
    m_pUi->m_pRemoveGroupBtn->setEnabled(selected >= 1);
}

void CImportGroupWidget::OnUpdate(bool enabled)
{
    m_pUi->m_pAddGroupBtn->setEnabled(enabled);
    m_pUi->m_pRemoveGroupBtn->setEnabled(enabled);
    m_pUi->m_pModifyGroupBtn->setEnabled(enabled);
    // Runs last so that, with the right, the selection count overrides the flag for Modify and
    // Remove; Add keeps the flag.
    OnSlotSelectionChanged(QItemSelection(), QItemSelection());
}

// The work is done by a CImportRule that lives for this call only. The widget hands itself over as
// the view, the interface behind ShowNewGroup and ShowCurrentGroup.
CImportGroupWidget::HGroup CImportGroupWidget::CreatDeviceGroup(QString name)
{
    CImportRule rule(Reporter(), CImportRule::ImportPage);
    rule.SetGroupView(this);
    return rule.CreatDeviceGroup(name);
}

void CImportGroupWidget::ShowNewGroup(const HGroup& group)
{
    QModelIndex index = m_pModel->GetGroupIndex(group);
    // If the model has no index for the group, the last row is taken in its place.
    if (!index.isValid())
        index = m_pModel->index(m_pModel->rowCount() - 1, 0);
    SetCurrentGroupViewIndex(index);
    SetExpanded(index, true);
}

void CImportGroupWidget::ShowCurrentGroup(const HGroup& group)
{
    SetCurrentGroupViewIndex(m_pModel->GetGroupIndex(group));
}

// Prepares the menu about to open. Modify needs the right and exactly one selected row, while
// Delete and Update Camera Name need only the right and take several rows.
void CImportGroupWidget::ShowMenuStates(bool groupMenu)
{
    const bool may = MayChange();
    const bool one = GroupView()->selectionModel()->selectedRows().size() == 1;
    QAction* modify = groupMenu ? m_pGroupModifyAction : m_pStreamModifyAction;
    modify->setEnabled(may && one);
    (groupMenu ? m_pGroupDeleteAction : m_pStreamDeleteAction)->setEnabled(may);
    (groupMenu ? m_pGroupUpdateNameAction : m_pStreamUpdateNameAction)->setEnabled(may);
    if (!groupMenu)
        return;
    bool allExpanded = true;
    bool allCollapsed = true;
    GetGroupExpandState(allExpanded, allCollapsed);
    m_pAllExpandAction->setIcon(qZelvio::CachedIcon(QString::fromLatin1(allExpanded ? kChecked : kUnchecked)));
    m_pAllShrinkAction->setIcon(qZelvio::CachedIcon(QString::fromLatin1(allCollapsed ? kChecked : kUnchecked)));
    // Opening and closing branches changes no group or camera, so these two need no right.
    m_pAllExpandAction->setEnabled(true);
    m_pAllShrinkAction->setEnabled(true);
}

void CImportGroupWidget::ItemRightClicked(QModelIndex& miItem)
{
    if (!miItem.isValid())
        return;
    // The tree has two levels: a row without a parent is a group, a row with one is a camera.
    const bool groupMenu = !miItem.parent().isValid();
    ShowMenuStates(groupMenu);
    (groupMenu ? m_pGroupMenu : m_pStreamMenu)->exec(QCursor::pos());
}

// Stores each camera's name as device name, underscore and channel name, so device Gate with
// channel Cam1 gives Gate_Cam1. A camera without a channel is skipped; one whose refresh fails
// keeps its name, and the loop goes on with the next. logGroup is used for the log entry alone.
void CImportGroupWidget::UpdateStreamNames(const QList<HStream>& streams, const HGroup& logGroup)
{
    for (HStream stream : streams) {
        const Zelvio::CHandle<Zelvio::CChannel> channel = GetHChannelByHStream(stream);
        if (channel.Empty())
            continue;
        if (!channel->RefreshChannelName()) {
            if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance) {
                Zelvio::CHandle<Zelvio::CDevice> device = GetHDeviceByHStream(stream);
                if (!device.Empty())
                    presenter->ShowLastErrorInfo(device, qZelvio::ConvertToUnicode(StreamName(stream).c_str()),
                        tr("Update camera name failed!"), this);
            }
            continue;
        }
        std::string channelName;
        {
            // The name is copied under the channel's lock, and the block ends the lock before
            // SetName and the log write run.
            std::shared_lock<std::shared_mutex> lock(channel->m_dataMutex);
            channelName = channel->m_struChannel.Name;
        }
        stream->SetName(std::string(channel->GetHostDeviceData().Name) + "_" + channelName);
        WriteLog(tagOperationLog::ModifyCamera, tr("Modify Camera"), Key(logGroup), stream->GetStreamData().LSH);
    }
}

// Depends on sender(), so it has to run as a slot of the menu actions; called directly it gets
// null and does nothing. The two expand entries are served before the right is tested.
void CImportGroupWidget::OnMenuTriggered()
{
    QObject* from = sender();
    if (from == m_pAllExpandAction || from == m_pAllShrinkAction) {
        SetAllExpand(from == m_pAllExpandAction);
        return;
    }
    if (from != m_pGroupUpdateNameAction && from != m_pStreamUpdateNameAction)
        return;
    if (!MayChange()) {
        Reporter().Toast(tr("No modify stream privilege."));
        return;
    }
    const QList<QModelIndex> sorted = SortedSelection();
    if (from == m_pGroupUpdateNameAction) {
        for (const QModelIndex& index : sorted) {
            // The group menu works on top-level rows, so index.row() is the group's own row, and
            // each group is logged under its own key.
            const HGroup group = m_pModel->GetGroup(index.row());
            if (group.Empty())
                continue;
            std::vector<HStream> streams;
            group->GetAllStreams(streams);
            UpdateStreamNames(QList<HStream>(streams.begin(), streams.end()), group);
        }
        return;
    }
    if (sorted.isEmpty())
        return;
    QList<HStream> streams;
    for (const QModelIndex& index : sorted)
        streams << m_pModel->GetHStreamByIndex(index);
    // The first row's parent stands in the log for the whole selection.
    const HGroup group = m_pModel->GetGroup(sorted.first().parent().row());
    if (!group.Empty())
        UpdateStreamNames(streams, group);
}

void CImportGroupWidget::OnSlotModifyGroup()
{
    QModelIndex current = CurrentGroupViewIndex();
    if (!current.isValid())
        return;
    if (current.parent().isValid())
        ModifyStream(current);
    else
        ModifyGroup(current);
}

// Works on the clicked index, where OnSlotModifyGroup takes the current one, and ignores the
// double click while several rows are selected.
void CImportGroupWidget::GroupDoubleClicked(QModelIndex& miIndex)
{
    if (GroupView()->selectionModel()->selectedRows().size() != 1 || !miIndex.isValid())
        return;
    if (miIndex.parent().isValid())
        ModifyStream(miIndex);
    else
        ModifyGroup(miIndex);
}

void CImportGroupWidget::ModifyGroup(QModelIndex& index)
{
    if (!MayChange()) {
        Reporter().Toast(tr("No modify group privilege."));
        return;
    }
    const int row = index.row();
    HGroup group = m_pModel->GetGroup(row);
    if (group.Empty())
        return;
    CGroupInfoWnd dialog(this, CGroupInfoWnd::ITEM_GROUP);
    dialog.SetTitle(tr("Modify Group"));
    dialog.SetName(qZelvio::ConvertToUnicode(group->GetGroupData().Name));
    if (dialog.exec() != QDialog::Accepted || dialog.GetName().isEmpty())
        return;
    // exec() runs a nested event loop in which the groups can change, so the group is fetched
    // again by its row, and an empty handle ends the rename.
    group = m_pModel->GetGroup(row);
    if (group.Empty())
        return;
    group->SetGroupName(qZelvio::ConvertFromUnicodeQString(dialog.GetName()));
    WriteLog(tagOperationLog::ModifyGroup, tr("Modify Group"), Key(group));
}

// Both handles are taken before the dialog opens and the index is not used after it, since a model
// index is only good until the model changes.
void CImportGroupWidget::ModifyStream(QModelIndex& index)
{
    if (!MayChange()) {
        Reporter().Toast(tr("No modify stream privilege."));
        return;
    }
    const HGroup group = m_pModel->GetGroup(index.parent().row());
    if (group.Empty())
        return;
    const HStream stream = group->GetStream(static_cast<unsigned long>(index.row()));
    if (stream.Empty())
        return;
    CGroupInfoWnd dialog(this, CGroupInfoWnd::ITEM_STREAM);
    dialog.SetTitle(tr("Modify Camera"));
    dialog.SetName(qZelvio::ConvertToUnicode(StreamName(stream).c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.GetName().isEmpty())
        return;
    stream->SetName(qZelvio::ConvertFromUnicodeQString(dialog.GetName()));
    WriteLog(tagOperationLog::ModifyCamera, tr("Modify Camera"), Key(group), stream->GetStreamData().LSH);
}

void CImportGroupWidget::OnAddGroupBtnClicked()
{
    if (!MayChange()) {
        Reporter().Toast(tr("No add group privilege."));
        return;
    }
    // Tested before the dialog opens, so that no name is typed in vain. Having exactly kMaxGroups
    // groups already refuses.
    if (m_pModel->GroupCount() >= CImportRule::kMaxGroups) {
        Reporter().Toast(tr("Group number already achieved maximum."));
        return;
    }
    CGroupInfoWnd dialog(this, CGroupInfoWnd::ITEM_GROUP);
    dialog.SetTitle(tr("Add Group"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // No test of the name is needed here: the dialog is accepted only with a name that is neither
    // empty nor taken.
    CreatDeviceGroup(dialog.GetName());
}

// Chooses the row that becomes current when the sorted rows go: the one after the last, else the
// one before the first, else the parent group. Of cameras 0 to 5, deleting 2 to 4 leads to 5,
// deleting 4 and 5 leads to 3, and deleting all six leads to their group. It has to run while the
// rows still exist, as it works on their indexes.
void CImportGroupWidget::SetCurrentSelItem(const QList<QModelIndex>& sorted)
{
    if (sorted.isEmpty())
        return;
    const QModelIndex first = sorted.first();
    const QModelIndex after = sorted.last().sibling(sorted.last().row() + 1, 0);
    const QModelIndex before = first.row() > 0 ? first.sibling(first.row() - 1, 0) : QModelIndex();
    QModelIndex next;
    if (after.isValid())
        next = after;
    else if (before.isValid())
        next = before;
    else if (first.parent().isValid())
        next = first.parent();
    else
        next = m_pModel->index(1, 0);
    // Cleared first, so that no row about to go stays selected.
    GroupView()->selectionModel()->clearSelection();
    SetCurrentGroupViewIndex(next);
}

// The first selected row decides for the whole selection whether cameras or groups are deleted.
void CImportGroupWidget::OnDelSelectedRows()
{
    const QList<QModelIndex> sorted = SortedSelection();
    if (sorted.isEmpty())
        return;
    if (sorted.first().parent().isValid())
        DeleteStreams(sorted);
    else
        DeleteGroups(sorted);
}

void CImportGroupWidget::DeleteStreams(const QList<QModelIndex>& sorted)
{
    if (!MayChange()) {
        Reporter().Toast(tr("No remove stream privilege."));
        return;
    }
    // Handles are gathered before anything is deleted: each Delete below shifts the rows behind
    // it, while a handle keeps naming the same camera. Each camera is paired with its own parent
    // group, which has to do the deleting.
    std::vector<std::pair<HGroup, HStream>> doomed;
    for (const QModelIndex& index : sorted) {
        const HGroup group = m_pModel->GetGroup(index.parent().row());
        const HStream stream = m_pModel->GetStream(index.parent().row(), index.row());
        if (!group.Empty() && !stream.Empty())
            doomed.emplace_back(group, stream);
    }
    // The first camera at work, seen from the end, asks for the whole selection.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        if (m_pModel->IsStreamWorking(it->second)) {
            if (!Reporter().Ask(tr("Information"), tr("This camera is at preview or playback. Are you sure want to delete?")))
                return;
            break;
        }
    }
    // Placed after the question, so that Cancel leaves the selection alone, and before the
    // deletes, while the indexes still hold.
    SetCurrentSelItem(sorted);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        WriteLog(tagOperationLog::RemoveCamera, tr("Remove Camera"), Key(it->first), it->second->GetStreamData().LSH);
        it->first->Delete(it->second);
    }
}

void CImportGroupWidget::DeleteGroups(const QList<QModelIndex>& sorted)
{
    if (!MayChange()) {
        Reporter().Toast(tr("No remove group privilege."));
        return;
    }
    std::vector<HGroup> doomed;
    for (const QModelIndex& index : sorted) {
        const HGroup group = m_pModel->GetGroup(index.row());
        if (!group.Empty())
            doomed.push_back(group);
    }
    if (doomed.empty())
        return;
    // The wording follows the last selected group.
    const QString question = m_pModel->IsGroupWorking(doomed.back())
                                 ? tr("There is some camera at preview or playback in this group. Are you sure want to delete?")
                                 : tr("Are you sure want to delete?");
    if (!Reporter().Ask(tr("Information"), question))
        return;
    SetCurrentSelItem(sorted);
    // A second group model that must drop the groups too. The cast gives null if the manager has
    // no such model, and that step is then left out.
    auto* liveGroups = qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::MainviewGroup));
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        const uint32_t key = Key(*it);
        WriteLog(tagOperationLog::RemoveGroup, tr("Remove Group"), key);
        // The work state and the second model let go of the group first; the manager's own delete
        // comes last.
        Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->ClearSpecifiedGroup(key);
        if (liveGroups)
            liveGroups->DeleteGroup(*it);
        CGroupMgr::Instance()->Delete(*it);
    }
}

// Serves drops on both levels. With groupRow -1 the drop is between groups and row is the wanted
// group position; otherwise groupRow is the target group and row the place inside it. A target
// with a working camera refuses either kind.
void CImportGroupWidget::OnDrop(int row, int groupRow)
{
    if (!MayChange()) {
        Reporter().Toast(tr("No operate stream privilege."));
        return;
    }
    const int lastGroup = m_pModel->GroupCount() - 1;
    // A drop below the last group has a row one past it, so the row is clamped for the busy test:
    // with four groups, row 4 tests group 3. MoveGroups still gets the unclamped row.
    const HGroup target = m_pModel->GetGroup(groupRow == -1 ? std::min(row, lastGroup) : groupRow);
    if (target.Empty())
        return;
    const QString busy = tr("There is some camera at preview or playback in this group.");
    if (m_pModel->IsGroupWorking(target)) {
        Reporter().Toast(busy);
        return;
    }
    const QList<QModelIndex> sorted = SortedSelection();
    if (sorted.isEmpty())
        return;
    if (groupRow == -1)
        MoveGroups(sorted, row);
    else
        MoveStreams(sorted, target, groupRow, row);
}

// Puts the groups before the one at row, or at the end if there is none. The first loop only tests
// and collects, so a group at work stops the whole move before anything has changed.
void CImportGroupWidget::MoveGroups(const QList<QModelIndex>& sorted, int row)
{
    std::vector<HGroup> moved;
    for (const QModelIndex& index : sorted) {
        const HGroup group = m_pModel->GetGroup(index.row());
        if (group.Empty())
            continue;
        if (m_pModel->IsGroupWorking(group)) {
            Reporter().Toast(tr("There is some camera at preview or playback in this group."));
            return;
        }
        moved.push_back(group);
    }
    CGroupMgr* groups = CGroupMgr::Instance();
    // Held as a handle because the moves below shift the rows, so the number would soon mean
    // another group.
    const HGroup destination = m_pModel->GetGroup(row);
    for (const HGroup& group : moved) {
        unsigned long position = static_cast<unsigned long>(m_pModel->GroupCount());
        if (!destination.Empty()) {
            const int at = groups->FindGroupIndex(destination);
            // Taking out a group that stands above the destination pulls the destination up by
            // one. With the destination at 4, a group from 1 asks for 3 and a group from 6 asks
            // for 4. Both indexes are looked up anew for each group, since the move before may
            // have changed them.
            position = static_cast<unsigned long>(groups->FindGroupIndex(group) < at ? at - 1 : at);
        }
        if (!groups->ChangeOrder(group, position))
            break;
    }
    if (!moved.empty())
        SetCurrentGroupViewIndex(m_pModel->GetGroupIndex(moved.front()));
}

// Within one group this only reorders; between two groups it creates the camera in the target and
// then deletes it from the source. The first row's parent counts as the source of the whole
// selection and must not be at work; OnDrop has already tested the target.
void CImportGroupWidget::MoveStreams(const QList<QModelIndex>& sorted, const HGroup& target, int groupRow, int row)
{
    const QString busy = tr("There is some camera at preview or playback in this group.");
    const HGroup source = m_pModel->GetGroup(sorted.first().parent().row());
    if (source.Empty())
        return;
    if (m_pModel->IsGroupWorking(source)) {
        Reporter().Toast(busy);
        return;
    }
    std::vector<HStream> streams;
    for (const QModelIndex& index : sorted) {
        const HStream stream = m_pModel->GetStream(index.parent().row(), index.row());
        if (!stream.Empty())
            streams.push_back(stream);
    }
    // The camera the others are to stand before. An empty handle means there is none at row, and
    // the cameras go to the end.
    const HStream anchor = target->GetStream(static_cast<unsigned long>(row));
    if (source == target) {
        for (const HStream& stream : streams) {
            unsigned long position = static_cast<unsigned long>(m_pModel->GetStreamCount(groupRow));
            if (!anchor.Empty()) {
                const int at = target->FindStreamIndex(anchor);
                // Same correction as in MoveGroups: a camera from above the anchor leaves a gap
                // that pulls the anchor up by one.
                position = static_cast<unsigned long>(target->FindStreamIndex(stream) < at ? at - 1 : at);
            }
            if (!target->ChangeOrder(stream, position))
                break;
        }
        SetCurrentGroupViewIndex(m_pModel->index(std::max(row - 1, 0), 0, m_pModel->index(groupRow, 0)));
        return;
    }
    std::vector<HStream> present;
    target->GetAllStreams(present);
    unsigned long position = anchor.Empty() ? static_cast<unsigned long>(present.size())
                                            : static_cast<unsigned long>(target->FindStreamIndex(anchor));
    QStringList failed;
    for (HStream stream : streams) {
        target->GetAllStreams(present);
        // Counted again for each camera, because every success fills a place. With one place free
        // and three new cameras, the first moves, and the other two stay in the source and are
        // named in the notice.
        if (int(present.size()) >= CImportRule::kMaxGroupStreams) {
            failed << qZelvio::ConvertToUnicode(StreamName(stream).c_str());
            continue;
        }
        const Zelvio::CHandle<Zelvio::CChannel> channel = GetHChannelByHStream(stream);
        // The target already has this channel, so the camera is just taken out of the source;
        // position does not advance, as nothing was added.
        if (IsContainChannel(target, channel)) {
            source->Delete(stream);
            continue;
        }
        if (!target->CreateStream(channel, position).Empty()) {
            // Advances only after a success, which keeps the cameras in their order: starting at
            // 2, three of them land at 2, 3 and 4. The source's copy is deleted only now, so a
            // failed create leaves the camera where it was.
            ++position;
            source->Delete(stream);
        }
    }
    SetCurrentGroupViewIndex(m_pModel->index(row, 0, m_pModel->index(groupRow, 0)));
    if (failed.isEmpty())
        return;
    QString text = tr("Move cameras failed!") + QLatin1Char(' ') + tr("This group has maximum cameras.")
                   + QLatin1Char(' ') + tr("The failed cameras(s) are:");
    for (const QString& name : failed)
        text += QLatin1Char('\n') + name;
    // One notice for the whole move, with a line for each camera that found no place.
    Reporter().ToastAndEvent(text);
}
