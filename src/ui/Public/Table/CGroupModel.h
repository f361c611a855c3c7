#pragma once

#include "ItemType.h"

#include "Event/CGroupEvent.h"
#include "Event/CStreamEvent.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <QStandardItemModel>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

class QTreeView;
class CGroupItem;
class CGroupWatch;
class CStreamItem;

// The shared tree of groups and their cameras. Business notices arrive on
// any thread and only emit a signal carrying the handle and the state; every
// row changes on the GUI thread, where the slots bring the rows of the group
// that spoke to what the business layer holds then. The camera lists stay
// parallel to the rows at all times.
class CGroupModel : public QStandardItemModel, public Zelvio::CObserver {
    Q_OBJECT
public:
    using HGroup = Zelvio::CHandle<Zelvio::CGroup>;
    using HStream = Zelvio::CHandle<Zelvio::CStream>;

    // like, when given, is a tree built just before whose rows nothing
    // has changed since: the cameras it shows alike are copied from it
    // rather than read again, unless it has heard of a change meanwhile.
    explicit CGroupModel(QTreeView* parent = nullptr, const CGroupModel* like = nullptr);
    ~CGroupModel() override;

    // False for an empty handle or a group already shown. The group's
    // cameras of the moment come with it, later ones with its notices.
    virtual bool addGroup(const HGroup& group);
    CStreamItem* InsertStreamItem(const HStream& stream, int pos, const QModelIndex& groupIndex);
    // The group manager's notices (order changes).
    void Update() override;
    // A group row answers kChildlessRowsRole with its cameras' rows.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    CGroupItem* InsertGroupItem(const HGroup& group, int row);
    void DeleteGroup(const HGroup& group);

    int GroupCount() const { return int(m_groups.size()); }
    HGroup GetGroup(int row) const;
    HGroup GetHGroupByIndex(const QModelIndex& index) const;
    QModelIndex GetGroupIndex(const HGroup& group) const;
    QModelIndex GetGroupIndex(const QModelIndex& index) const;
    int GetGroupRowIndex(const HGroup& group) const;
    std::vector<HStream> GetStreams(int groupRow) const;
    int GetStreamCount(int groupRow) const;
    HStream GetStream(int groupRow, int childRow) const;
    HStream GetHStreamByIndex(const QModelIndex& index) const;
    QModelIndex GetStreamIndex(const HStream& stream) const;
    bool GetItemType(const QModelIndex& index, qZelvio::ItemType& type) const;
    std::vector<unsigned int> GetAllStreamsLsh() const;

    bool IsGroupCycling(const HGroup& group) const;
    bool IsGroupWorking(const HGroup& group) const;
    bool IsStreamWorking(const HStream& stream) const;

    // On the notifying thread, from the rows' and groups' observers.
    void UpdateStream(const HStream& stream);
    void UpdateGroup(const HGroup& group);
    // Any notice heard, also one passed on to nobody.
    void NoteNotice() { m_notices.fetch_add(1); }

signals:
    void StreamsAboutToBeRemoved(const QModelIndex& miParent, int iRow);
    void SignalGroupEvent(const qZelvio::CGroupEvent& event);
    void SignalGroupMgrEvent();
    void SignalStreamEvent(const qZelvio::CStreamEvent& event);
    void SignalUpdateStreamIcon(QStandardItem* item);

protected slots:
    void OnGroupEvent(const qZelvio::CGroupEvent& event);
    void OnStreamEvent(const qZelvio::CStreamEvent& event);
    void OnGroupMgrEvent();

protected:
    CGroupItem* GroupItem(int row) const;
    // A row not yet in the model.
    CGroupItem* NewGroupItem(const HGroup& group);
    CStreamItem* NewStreamItem(const HStream& stream);
    CStreamItem* StreamItemAt(const QModelIndex& index) const;
    // The rows of a group become the group's cameras of the moment.
    void SyncStreams(int row);
    static std::vector<HStream> CurrentStreams(const HGroup& group);
    static QString StreamName(const HStream& stream);
    static QString GroupName(const HGroup& group);

private:
    struct GroupEntry {
        HGroup group;
        std::vector<HStream> streams;
    };

    void Watch(const HGroup& group);
    void Unwatch(const HGroup& group);
    void ReleaseWatches();
    void RemoveGroupRow(int row);
    // like's row of the group at row when it shows the same group and
    // cameras, its cameras first; else null.
    const CGroupItem* SameGroupRow(int row, const GroupEntry& entry) const;
    // The cameras of the copied group rows read their camera again.
    void RereadStreams(const std::vector<int>& rows);
    // Every change to the groups or their camera lists: the camera index
    // is made again at the next lookup.
    void GroupsChanged() { m_streamIndexStale = true; }
    // The first place (group row, camera) of each camera's link, in tree
    // order: a stream notice looks its camera up instead of walking every
    // group's list.
    const std::unordered_map<const void*, std::pair<int, int>>& StreamIndex() const;

    std::vector<GroupEntry> m_groups;
    mutable std::unordered_map<const void*, std::pair<int, int>> m_streamIndex;
    mutable bool m_streamIndexStale = true;
    std::vector<std::unique_ptr<CGroupWatch>> m_watches;
    // Watches of removed groups wait for the event loop: one may be inside
    // the very notice that removed its group.
    std::vector<std::unique_ptr<CGroupWatch>> m_retired;
    // Notices heard since the model was made, whichever thread brought them.
    std::atomic<unsigned> m_notices{0};
};
