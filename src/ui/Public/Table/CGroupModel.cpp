/*
 * Keeps a two-level tree of groups and cameras in step with the business layer. m_groups mirrors
 * the rows: entry i belongs to top-level row i, and camera k of an entry to child row
 * iStreamOffset + k. Notices enter through Update, UpdateGroup and UpdateStream, which count them
 * and emit signals; the slots behind those signals edit list and rows together. An edit changes
 * m_groups first, then calls GroupsChanged, then touches the rows, so a lookup made while views
 * react to the row change does not use an outdated camera index.
 */
#include "CGroupModel.h"

#include "CGroupItem.h"
#include "CGroupWatch.h"
#include "CStreamItem.h"
#include "ModelCells.h"

#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"

#include <QIcon>
#include <QPoint>
#include <QTreeView>

#include <algorithm>

using Zelvio::CGroup;
using Zelvio::CGroupMgr;
using Zelvio::CHandleException;
using Zelvio::CSingleton;
using Zelvio::CStream;

namespace {

const char kGroupIcon[] = ":images/Import/GroupList/group.png";
const char kMarkIcon[] = ":/images/eMap/mark.png";

// Gives the first position at or after from, or -1. SyncStreams passes its current place as from,
// because what lies before it is already settled.
template <class List, class Handle>
int IndexOf(const List& list, const Handle& handle, size_t from = 0)
{
    for (size_t i = from; i < list.size(); ++i)
        if (list[i] == handle)
            return int(i);
    return -1;
}

}  // namespace

CGroupModel::CGroupModel(QTreeView* parent, const CGroupModel* like)
    : QStandardItemModel(parent)
{
    // The default connection type decides by thread: a signal emitted on the model's own thread
    // runs its slot at once, one emitted elsewhere is queued to the model's thread. The Update
    // methods rely on this to be callable from other threads.
    connect(this, &CGroupModel::SignalGroupEvent, this, &CGroupModel::OnGroupEvent);
    connect(this, &CGroupModel::SignalStreamEvent, this, &CGroupModel::OnStreamEvent);
    connect(this, &CGroupModel::SignalGroupMgrEvent, this, &CGroupModel::OnGroupMgrEvent);
    // Queued arguments need their types known before the first notice.
    qZelvio::CGroupEvent::RegisterMetaType();
    qZelvio::CStreamEvent::RegisterMetaType();
    // The column has to exist first: setHeaderData refuses a section the model does not have.
    setColumnCount(1);
    setHeaderData(0, Qt::Horizontal, tr("All"), Qt::DisplayRole);
    setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);

    CGroupMgr* manager = CSingleton<CGroupMgr>::Instance();
    std::vector<HGroup> groups;
    manager->GetAllGroups(groups);
    RegisterWith(manager);
    std::vector<int> copied;
    // Each entry holds its camera list: growing would copy them all.
    m_groups.reserve(groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        const HGroup& group = groups[i];
        // Heard before its cameras are read: a camera added meanwhile comes
        // again with the notice, which finds it shown.
        Watch(group);
        m_groups.push_back({ group, CurrentStreams(group) });
        GroupsChanged();
        const std::vector<HStream>& streams = m_groups[i].streams;
        const CGroupItem* likeRow = like ? like->SameGroupRow(int(i), m_groups[i]) : nullptr;
        // Filled before it goes in: one row insertion per group, not one
        // per camera.
        CGroupItem* groupItem = NewGroupItem(group);
        QList<QStandardItem*> cameras;
        cameras.reserve(qsizetype(streams.size()));
        for (size_t k = 0; k < streams.size(); ++k) {
            if (likeRow) {
                // Reading a camera's name and state again costs more than
                // the rest of its row.
                const auto* likeItem = static_cast<const CStreamItem*>(likeRow->child(int(k)));
                // Child k of likeRow is camera k of this list, because SameGroupRow accepts only
                // equal lists in equal order with no rows before the cameras.
                cameras.append(new CStreamItem(*likeItem, this));
            } else {
                cameras.append(NewStreamItem(streams[k]));
            }
        }
        if (likeRow)
            copied.push_back(int(i));
        groupItem->appendRows(cameras);
        appendRow(groupItem);
    }
    // Every copied row hears its camera by now; what like heard since it
    // read its cameras may have come too late for a copy.
    if (!copied.empty() && like->m_notices.load() != 0)
        RereadStreams(copied);
}

// Extra child rows behind the cameras do not spoil a match; a different camera order does. Null
// makes the constructor read the group's cameras afresh.
const CGroupItem* CGroupModel::SameGroupRow(int row, const GroupEntry& entry) const
{
    if (row < 0 || row >= GroupCount() || m_groups[size_t(row)].group != entry.group
        || m_groups[size_t(row)].streams != entry.streams)
        return nullptr;
    const CGroupItem* groupItem = GroupItem(row);
    const int count = int(entry.streams.size());
    if (!groupItem || groupItem->iStreamOffset != 0 || groupItem->rowCount() < count)
        return nullptr;
    // The rows are parallel to the camera list; a row with a hot spot
    // (the maps' tree) shows another icon.
    for (int k = 0; k < count; ++k) {
        const QStandardItem* item = groupItem->child(k);
        // The type is tested before the cast, so the static_cast is reached only for a row that
        // reports itself as a camera row.
        if (!item || item->type() != CStreamItem::Type
            || !static_cast<const CStreamItem*>(item)->GetHotSpot().Empty())
            return nullptr;
    }
    return groupItem;
}

void CGroupModel::RereadStreams(const std::vector<int>& rows)
{
    for (int row : rows) {
        QStandardItem* groupItem = item(row);
        for (int k = 0; k < groupItem->rowCount(); ++k) {
            auto* camera = dynamic_cast<CStreamItem*>(groupItem->child(k));
            if (!camera)
                continue;
            const QString name = StreamName(camera->GetStream());
            camera->setIcon(CStreamItem::CameraIcon(camera->GetStream()));
            camera->setText(name);
            camera->setToolTip(name);
        }
    }
}

CGroupItem* CGroupModel::NewGroupItem(const HGroup& group)
{
    // Looked up at the first call and shared by the group rows made after it.
    static const QIcon icon = qZelvio::CachedIcon(QString::fromLatin1(kGroupIcon));
    auto* item = new CGroupItem(group);
    const QString name = GroupName(group);
    item->setText(name);
    item->setToolTip(name);
    item->setIcon(icon);
    return item;
}

CStreamItem* CGroupModel::NewStreamItem(const HStream& stream)
{
    auto* item = new CStreamItem(stream, this);
    const QString name = StreamName(stream);
    item->setText(name);
    item->setToolTip(name);
    return item;
}

CGroupModel::~CGroupModel()
{
    // No notice may reach the model or a row once they start to go.
    UnregisterAll();
    for (auto& watch : m_watches)
        watch->Silence();
    m_watches.clear();
    m_retired.clear();
    // The rows go in silence: their notices would reach the views' slots
    // through a model that is no longer of its own class (a playback or
    // live view tree is already only a group model here). Views still hear
    // that it is destroyed.
    blockSignals(true);
    // Left to the base class, the rows would be deleted only after this class's members are gone.
    removeRows(0, rowCount());
}

void CGroupModel::Watch(const HGroup& group)
{
    // Held by pointer, a watch keeps its address when the vector grows and when Unwatch moves it
    // to m_retired.
    m_watches.push_back(std::make_unique<CGroupWatch>(group, this));
}

void CGroupModel::Unwatch(const HGroup& group)
{
    for (auto it = m_watches.begin(); it != m_watches.end(); ++it) {
        if ((*it)->GetGroup() != group)
            continue;
        (*it)->Silence();
        // Only the first watch to retire posts the release. If three groups are removed before the
        // event loop runs again, the first finds m_retired empty and posts; the other two join it,
        // and one call frees all three.
        if (m_retired.empty())
            QMetaObject::invokeMethod(this, [this] { ReleaseWatches(); }, Qt::QueuedConnection);
        m_retired.push_back(std::move(*it));
        m_watches.erase(it);
        return;
    }
}

void CGroupModel::ReleaseWatches()
{
    m_retired.clear();
}

void CGroupModel::Update()
{
    // Counted even when the notice is not an order change and goes no further: a tree that copied
    // its rows from this one looks at the count to decide whether to read its cameras again.
    NoteNotice();
    // Only the group manager is observed by the model itself.
    if (CSingleton<CGroupMgr>::Instance()->GetState() == CGroupMgr::STATE_ORDER_CHANGED)
        emit SignalGroupMgrEvent();
}

void CGroupModel::UpdateGroup(const HGroup& group)
{
    NoteNotice();
    emit SignalGroupEvent(qZelvio::CGroupEvent(group));
}

void CGroupModel::UpdateStream(const HStream& stream)
{
    NoteNotice();
    emit SignalStreamEvent(qZelvio::CStreamEvent(stream));
}

// The group goes in without cameras and SyncStreams fills it, so its first cameras take the same
// path as later ones. Watching starts before the cameras are read; one added in between may be
// announced as well, and the sync for that notice then finds it in place.
bool CGroupModel::addGroup(const HGroup& group)
{
    if (group.Empty() || GetGroupRowIndex(group) >= 0)
        return false;
    Watch(group);
    m_groups.push_back({ group, {} });
    GroupsChanged();
    // Appending keeps row and entry aligned: with three groups shown, the new entry has index 3
    // and rowCount() is still 3.
    InsertGroupItem(group, rowCount());
    // A group filled on another thread before this call has announced its
    // cameras to nobody.
    SyncStreams(int(m_groups.size()) - 1);
    return true;
}

// Makes the row only; the caller must have put the matching entry into m_groups at the same place.
// A row number out of range is moved to the nearer end.
CGroupItem* CGroupModel::InsertGroupItem(const HGroup& group, int row)
{
    CGroupItem* item = NewGroupItem(group);
    insertRow(std::clamp(row, 0, rowCount()), item);
    return item;
}

// Makes the row only; the group's camera list is the caller's to update, as SyncStreams does
// beforehand. pos counts cameras, not child rows: with iStreamOffset 1, pos 2 means child row 3,
// or the end if the group has fewer rows. Null is returned unless groupIndex is a top-level index
// of this very model.
CStreamItem* CGroupModel::InsertStreamItem(const HStream& stream, int pos, const QModelIndex& groupIndex)
{
    if (!groupIndex.isValid() || groupIndex.model() != this || groupIndex.parent().isValid())
        return nullptr;
    CGroupItem* group = GroupItem(groupIndex.row());
    if (!group)
        return nullptr;
    CStreamItem* item = NewStreamItem(stream);
    group->insertRow(std::clamp(group->iStreamOffset + pos, 0, group->rowCount()), item);
    return item;
}

void CGroupModel::DeleteGroup(const HGroup& group)
{
    const int row = GetGroupRowIndex(group);
    if (row >= 0)
        RemoveGroupRow(row);
}

void CGroupModel::RemoveGroupRow(int row)
{
    // A copy, because the erase below destroys the entry or moves another into its place.
    const HGroup group = m_groups[size_t(row)].group;
    Unwatch(group);
    m_groups.erase(m_groups.begin() + row);
    GroupsChanged();
    removeRows(row, 1);
}

QVariant CGroupModel::data(const QModelIndex& index, int role) const
{
    if (role != qZelvio::kChildlessRowsRole)
        return QStandardItemModel::data(index, role);
    // Camera rows never hold rows; they follow the group's first rows.
    if (!index.isValid() || index.model() != this || index.parent().isValid() || index.row() >= GroupCount())
        return QVariant();
    const CGroupItem* groupItem = GroupItem(index.row());
    const int count = int(m_groups[size_t(index.row())].streams.size());
    if (!groupItem || count == 0)
        return QVariant();
    // First and last camera row, both included: one row before three cameras gives (1, 3). A group
    // without cameras has answered with an invalid value above, as there is no such range.
    return QPoint(groupItem->iStreamOffset, groupItem->iStreamOffset + count - 1);
}

// Null for a row out of range, negative ones included, so callers may pass an unchecked row and
// test the result.
CGroupItem* CGroupModel::GroupItem(int row) const
{
    return dynamic_cast<CGroupItem*>(item(row));
}

// Null for an index of another model, such as a proxy's, and for group rows, where the cast fails.
CStreamItem* CGroupModel::StreamItemAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return dynamic_cast<CStreamItem*>(itemFromIndex(index));
}

std::vector<CGroupModel::HStream> CGroupModel::CurrentStreams(const HGroup& group)
{
    std::vector<HStream> streams;
    try {
        group->GetAllStreams(streams);
    } catch (const CHandleException&) {
        // Drops what may have been filled in before the failure. An unreadable group thus counts
        // as one without cameras, and SyncStreams will take its camera rows out.
        streams.clear();
    }
    return streams;
}

// An unreadable camera yields an empty name instead of an exception, so callers need no handler of
// their own; GroupName works alike.
QString CGroupModel::StreamName(const HStream& stream)
{
    try {
        return qZelvio::ConvertToUnicode(stream->GetStreamData().Name, false);
    } catch (const CHandleException&) {
        return QString();
    }
}

QString CGroupModel::GroupName(const HGroup& group)
{
    try {
        return qZelvio::ConvertToUnicode(group->GetGroupData().Name, false);
    } catch (const CHandleException&) {
        return QString();
    }
}

// Works in two passes, changing list and rows step by step so that they agree again after each
// step. With A B C shown and C A D current, the first pass removes B. The second walks the current
// list: at 0 it finds C at place 1 and moves it forward, giving C A; at 1 A already fits; at 2 D
// is missing and is inserted. Before step k, places 0 to k-1 are final.
void CGroupModel::SyncStreams(int row)
{
    CGroupItem* groupItem = GroupItem(row);
    if (!groupItem || row < 0 || row >= int(m_groups.size()))
        return;
    // Refers into m_groups, so slots reached from the row changes below must not add, remove or
    // reorder groups while this runs.
    std::vector<HStream>& shown = m_groups[size_t(row)].streams;
    const std::vector<HStream> current = CurrentStreams(m_groups[size_t(row)].group);
    const int offset = groupItem->iStreamOffset;
    // Cameras gone or on their way out of the group.
    for (size_t k = 0; k < shown.size();) {
        // After a removal k stays where it is, since the next camera has moved into that place.
        if (shown[k].Empty() || IndexOf(current, shown[k]) < 0) {
            shown.erase(shown.begin() + std::ptrdiff_t(k));
            GroupsChanged();
            groupItem->removeRow(offset + int(k));
        } else {
            ++k;
        }
    }
    // What is shown is now part of the group: new cameras go in at their
    // place, moved ones are carried there with their rows.
    const QModelIndex groupIndex = index(row, 0);
    for (size_t k = 0; k < current.size(); ++k) {
        const int at = IndexOf(shown, current[k], k);
        if (at < 0) {
            shown.insert(shown.begin() + std::ptrdiff_t(k), current[k]);
            GroupsChanged();
            InsertStreamItem(current[k], int(k), groupIndex);
        } else if (size_t(at) != k) {
            // at is greater than k here, because the search began at k, so taking the camera out
            // does not shift the place it goes to.
            shown.erase(shown.begin() + at);
            shown.insert(shown.begin() + std::ptrdiff_t(k), current[k]);
            GroupsChanged();
            // takeRow hands the items over undeleted, unlike removeRow above, so the camera keeps
            // its row object and what is stored in it.
            QList<QStandardItem*> taken = groupItem->takeRow(offset + at);
            groupItem->insertRow(offset + int(k), taken);
        }
    }
}

void CGroupModel::OnGroupEvent(const qZelvio::CGroupEvent& event)
{
    const HGroup& group = event.GetGroup();
    const int row = GetGroupRowIndex(group);
    if (row < 0 || !index(row, 0).isValid())
        return;
    // The row lookup needs only the handle's link, so it can find a row for a handle that is
    // already empty. The group is then gone and its row follows.
    if (group.Empty()) {
        RemoveGroupRow(row);
        return;
    }
    // Whatever the state says, the row becomes the group as it is now: two
    // threads notifying one group at once can overwrite each other's state
    // code, and a notice may arrive after later changes.
    const QString name = GroupName(group);
    QStandardItem* groupItem = item(row);
    if (groupItem->text() != name) {
        groupItem->setText(name);
        groupItem->setToolTip(name);
    }
    SyncStreams(row);
}

void CGroupModel::OnStreamEvent(const qZelvio::CStreamEvent& event)
{
    // A notice may arrive after its camera has left the tree; the lookup then gives an invalid
    // index, no item is found and the notice is dropped.
    const QModelIndex index = GetStreamIndex(event.GetStream());
    CStreamItem* item = StreamItemAt(index);
    if (!item)
        return;
    switch (event.GetState()) {
    case CStream::STATE_ENABLED:
        // A camera placed as a hot spot gets the mark icon instead, and SignalUpdateStreamIcon is
        // not emitted for it.
        if (item->GetHotSpot().Empty()) {
            item->setIcon(CStreamItem::CameraIcon(true));
            emit SignalUpdateStreamIcon(item);
        } else {
            item->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kMarkIcon)));
        }
        break;
    case CStream::STATE_DISABLED:
        item->setIcon(CStreamItem::CameraIcon(false));
        break;
    case CStream::STATE_BEFORE_DELETE:
        // Only announces the removal: the row is still in place, so listeners can read it through
        // the index. Single camera rows are taken out in SyncStreams.
        emit StreamsAboutToBeRemoved(index.parent(), index.row());
        break;
    case CStream::STATE_NAME_CHANGED: {
        // An emptied handle has no name to read; going on could replace the text shown with an
        // empty one.
        if (event.GetStream().Empty())
            break;
        const QString name = StreamName(event.GetStream());
        if (item->text() != name) {
            item->setText(name);
            item->setToolTip(name);
        }
        break;
    }
    default:
        break;
    }
}

// Moves groups forward one at a time; target is the number of rows already settled. With rows A B
// C and the order C X A B, where X is not shown, C moves from 2 to 0, X is passed over without
// using up a place, and A and B already stand at 1 and 2. Shown groups that the manager does not
// list end up behind the others.
void CGroupModel::OnGroupMgrEvent()
{
    // The manager's order of the moment, whichever thread changed it: a
    // notice delivered later finds the state reset but the order changed.
    std::vector<HGroup> order;
    CSingleton<CGroupMgr>::Instance()->GetAllGroups(order);
    int target = 0;
    for (const HGroup& group : order) {
        const int row = GetGroupRowIndex(group);
        if (row < 0)
            continue;
        if (row != target) {
            // Copied out because the erase destroys the original. The group stays shown
            // throughout, so its watch is left alone.
            GroupEntry entry = m_groups[size_t(row)];
            m_groups.erase(m_groups.begin() + row);
            GroupsChanged();
            // The group item is taken with its camera rows beneath it, so the whole branch moves
            // without being rebuilt.
            QList<QStandardItem*> taken = takeRow(row);
            m_groups.insert(m_groups.begin() + target, entry);
            GroupsChanged();
            insertRow(target, taken);
        }
        ++target;
    }
}

CGroupModel::HGroup CGroupModel::GetGroup(int row) const
{
    if (row < 0 || row >= GroupCount())
        return HGroup();
    return m_groups[size_t(row)].group;
}

// Looks at the row number alone, so pass a group's own index: a camera's index would give
// whichever group has that row number. GetGroupIndex turns a camera's index into its group's. An
// invalid index has row -1 and gives an empty handle.
CGroupModel::HGroup CGroupModel::GetHGroupByIndex(const QModelIndex& index) const
{
    return GetGroup(index.row());
}

int CGroupModel::GetGroupRowIndex(const HGroup& group) const
{
    // A handle without a link matches no row. One whose link remains is searched for even if its
    // group is gone, which OnGroupEvent relies on to remove the row.
    if (!group.GetLinkObservable())
        return -1;
    for (size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].group == group)
            return int(i);
    return -1;
}

QModelIndex CGroupModel::GetGroupIndex(const HGroup& group) const
{
    const int row = GetGroupRowIndex(group);
    return row < 0 ? QModelIndex() : index(row, 0);
}

QModelIndex CGroupModel::GetGroupIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    return index.parent().isValid() ? index.parent() : index;
}

std::vector<CGroupModel::HStream> CGroupModel::GetStreams(int groupRow) const
{
    if (groupRow < 0 || groupRow >= GroupCount())
        return {};
    return m_groups[size_t(groupRow)].streams;
}

int CGroupModel::GetStreamCount(int groupRow) const
{
    if (groupRow < 0 || groupRow >= GroupCount())
        return 0;
    return int(m_groups[size_t(groupRow)].streams.size());
}

CGroupModel::HStream CGroupModel::GetStream(int groupRow, int childRow) const
{
    CGroupItem* group = GroupItem(groupRow);
    // A negative groupRow is already caught by GroupItem, which returns null for it.
    if (!group || groupRow >= GroupCount())
        return HStream();
    // childRow counts all rows under the group. With iStreamOffset 1, row 0 gives k = -1 and so an
    // empty handle, and row 1 gives the first camera.
    const int k = childRow - group->iStreamOffset;
    const std::vector<HStream>& streams = m_groups[size_t(groupRow)].streams;
    if (k < 0 || k >= int(streams.size()))
        return HStream();
    return streams[size_t(k)];
}

CGroupModel::HStream CGroupModel::GetHStreamByIndex(const QModelIndex& index) const
{
    if (!index.isValid() || !index.parent().isValid())
        return HStream();
    return GetStream(index.parent().row(), index.row());
}

// Built only when asked for, so a run of changes costs one rebuild at the next lookup. Although
// const, it rewrites the mutable index without a lock, so it belongs on the GUI thread like the
// changes to m_groups. Do not keep the reference across a change: the next lookup clears and
// refills the map.
const std::unordered_map<const void*, std::pair<int, int>>& CGroupModel::StreamIndex() const
{
    if (m_streamIndexStale) {
        m_streamIndex.clear();
        for (size_t i = 0; i < m_groups.size(); ++i) {
            const std::vector<HStream>& streams = m_groups[i].streams;
            for (size_t k = 0; k < streams.size(); ++k) {
                // emplace leaves an existing entry alone, which is what makes the first place win
                // when a link turns up twice. Handles without a link are not indexed.
                if (const void* link = streams[k].GetLinkObservable())
                    m_streamIndex.emplace(link, std::make_pair(int(i), int(k)));
            }
        }
        m_streamIndexStale = false;
    }
    return m_streamIndex;
}

QModelIndex CGroupModel::GetStreamIndex(const HStream& stream) const
{
    const void* link = stream.GetLinkObservable();
    if (!link)
        return QModelIndex();
    const auto& places = StreamIndex();
    const auto found = places.find(link);
    if (found == places.end())
        return QModelIndex();
    const auto [row, k] = found->second;
    CGroupItem* group = GroupItem(row);
    if (!group)
        return QModelIndex();
    // The index stores the camera's number in its list; adding the offset, read now, turns it into
    // the child row, so a changed offset needs no rebuild.
    return index(group->iStreamOffset + k, 0, index(row, 0));
}

// Asks through the index's own model, so indexes of other models work too. type is left untouched
// when the result is false.
bool CGroupModel::GetItemType(const QModelIndex& index, qZelvio::ItemType& type) const
{
    if (!index.isValid() || !index.model())
        return false;
    const QVariant value = index.data(qZelvio::kItemTypeRole);
    if (!value.isValid())
        return false;
    type = qZelvio::ItemType(value.toInt());
    return true;
}

// Keys come in tree order. A camera that cannot be read is left out, so the result may be shorter
// than the number of cameras and its positions must not be matched to rows.
std::vector<unsigned int> CGroupModel::GetAllStreamsLsh() const
{
    std::vector<unsigned int> keys;
    for (const GroupEntry& entry : m_groups) {
        for (const HStream& stream : entry.streams) {
            try {
                keys.push_back(stream->GetStreamData().LSH);
            } catch (const CHandleException&) {
            }
        }
    }
    return keys;
}

// An empty or unreadable group counts as not cycling.
bool CGroupModel::IsGroupCycling(const HGroup& group) const
{
    try {
        if (group.Empty())
            return false;
        return CSingleton<Zelvio::CWorkStateMgr>::Instance()->m_PreviewWorkState.IsGroupCycling(
            group->GetGroupData().LSH);
    } catch (const CHandleException&) {
        return false;
    }
}

bool CGroupModel::IsGroupWorking(const HGroup& group) const
{
    try {
        if (group.Empty())
            return false;
        return IsGroupCycling(group)
               || CSingleton<Zelvio::CWorkStateMgr>::Instance()->IsGroupWork(group->GetGroupData().LSH);
    } catch (const CHandleException&) {
        return false;
    }
}

bool CGroupModel::IsStreamWorking(const HStream& stream) const
{
    try {
        if (stream.Empty())
            return false;
        if (CSingleton<Zelvio::CWorkStateMgr>::Instance()->IsStreamWork(stream->GetStreamData().LSH))
            return true;
    } catch (const CHandleException&) {
        return false;
    }
    // Not working by itself, the camera still counts as working while the group that shows it is
    // cycling. This part depends on the tree: a camera not shown here is judged by its own work
    // state alone.
    const QModelIndex index = GetStreamIndex(stream);
    if (!index.isValid())
        return false;
    return IsGroupCycling(GetGroup(index.parent().row()));
}
