/*
 * Remembers the alarm lines of each camera, group by group, and passes changes on to the hotspots
 * and hot regions shown on the map. An alarm names a device and a channel; an index turns these
 * into places in the group list, and only groups that have a map are handled. The list is read at
 * first use and then follows the row signals of the group model. The items in the two notify lists
 * are plain pointers that are called directly, so they must be removed before they are deleted.
 */
#include "CEMapStreamAlarm.h"

#include "CCameraNode.h"
#include "CHotRegionNode.h"

#include "BusinessRelated/CameraLookup.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CGroupModel.h"

#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/CHandleException.h"

#include <QDebug>

#include <vector>

namespace {

using HStream = Zelvio::CHandle<Zelvio::CStream>;
using HGroup = Zelvio::CHandle<Zelvio::CGroup>;
using HEmap = Zelvio::CHandle<Zelvio::CEmap>;
using HHotSpot = Zelvio::CHandle<Zelvio::CHotSpot>;

// A camera without lines, its keys read; a camera gone has none.
tagEmapStreamAlarm MakeCameraEntry(const HStream& stream)
{
    tagEmapStreamAlarm entry;
    entry.hStream = stream;
    if (stream.Empty())
        return entry;
    try {
        int device = -1;
        int channel = -1;
        HStream camera = stream;
        GetDeviceInfoByHStream(device, channel, camera);
        // A channel left at -1 becomes the largest unsigned value, which Concerns and CamerasOf
        // treat as no channel.
        entry.uDeviceID = unsigned(device);
        entry.uChannelID = unsigned(channel);
    } catch (const Zelvio::CHandleException&) {
    }
    return entry;
}

tagEmapGroupAlarm MakeGroupEntry(const HGroup& group, bool withCameras)
{
    tagEmapGroupAlarm entry;
    entry.hGroup = group;
    // RowsInserted asks for a new group without cameras and adds them when their own rows arrive
    // under it.
    if (withCameras && !group.Empty()) {
        std::vector<HStream> streams;
        group->GetAllStreams(streams);
        entry.lstStreams.reserve(qsizetype(streams.size()));
        for (const HStream& stream : streams)
            entry.lstStreams.append(MakeCameraEntry(stream));
    }
    return entry;
}

unsigned long long KeyOf(unsigned int device, unsigned int channel)
{
    // The device fills the upper 32 bits, so two pairs never share a key: device 2, channel 3
    // gives 8589934595.
    return (static_cast<unsigned long long>(device) << 32) | channel;
}

QString SpotName(const HHotSpot& spot)
{
    const Zelvio::tagHotSpotData& data = spot->GetHotSpotData();
    // A name that fills all 64 bytes need not end in a zero. The length is capped there, and the
    // QByteArray adds the terminator the conversion relies on.
    return qZelvio::ConvertToUnicode(QByteArray(data.Name, int(qstrnlen(data.Name, 64))).constData(), false);
}

}  // namespace

CEMapStreamAlarm::CEMapStreamAlarm(QObject* parent) : QObject(parent)
{
    m_pGroupModel = qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group));
    // Without a group model the class still works, but its list then stays as it was first read.
    if (m_pGroupModel) {
        connect(m_pGroupModel, &QAbstractItemModel::rowsInserted, this, &CEMapStreamAlarm::RowsInserted);
        connect(m_pGroupModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &CEMapStreamAlarm::RowsAboutToBeRemoved);
    }
}

const QList<tagEmapGroupAlarm>& CEMapStreamAlarm::Groups() const
{
    if (!m_bGroupsRead) {
        // Set before the read, so that a call made while it runs does not start a second one.
        m_bGroupsRead = true;
        std::vector<HGroup> groups;
        Zelvio::CGroupMgr::Instance()->GetAllGroups(groups);
        for (const HGroup& group : groups)
            m_lstGroups.append(MakeGroupEntry(group, true));
    }
    return m_lstGroups;
}

QList<tagEmapGroupAlarm>& CEMapStreamAlarm::Groups()
{
    // as_const picks the const overload, which does the reading; a plain call would recurse into
    // this one.
    std::as_const(*this).Groups();
    return m_lstGroups;
}

namespace {

bool AddEMapItem(QList<QGraphicsItem*>& list, QGraphicsItem* item)
{
    if (!item)
        return false;
    list.append(item);
    return true;
}

bool RemoveEMapItem(QList<QGraphicsItem*>& list, QGraphicsItem* item)
{
    if (!item)
        return false;
    // Takes out one occurrence and never deletes the item. An item that was inserted twice has to
    // be removed twice, and one that is not listed still gives true.
    list.removeOne(item);
    return true;
}

}  // namespace

bool CEMapStreamAlarm::InsertToNotifyList(QGraphicsItem* item)
{
    return AddEMapItem(m_lstNotify, item);
}

bool CEMapStreamAlarm::RemoveFromNotifyList(QGraphicsItem* item)
{
    return RemoveEMapItem(m_lstNotify, item);
}

void CEMapStreamAlarm::ClearNotifyList()
{
    m_lstNotify.clear();
}

bool CEMapStreamAlarm::InsertHotRegionToList(QGraphicsItem* item)
{
    return AddEMapItem(m_lstHotRegion, item);
}

bool CEMapStreamAlarm::RemoveHotRegionFromList(QGraphicsItem* item)
{
    return RemoveEMapItem(m_lstHotRegion, item);
}

void CEMapStreamAlarm::ClearHotRegionList()
{
    m_lstHotRegion.clear();
}

bool CEMapStreamAlarm::Concerns(const tagEmapStreamAlarm& camera, const EMAP_AlARM_INFO& info)
{
    // A device-level alarm names no channel, and so no camera.
    if (info.uChannelID == static_cast<unsigned int>(-1) || camera.hStream.Empty())
        return false;
    return camera.uDeviceID == info.uDeviceID && camera.uChannelID == info.uChannelID;
}

void CEMapStreamAlarm::NotifyCameraItems(const tagEmapStreamAlarm& camera)
{
    QList<QString> lines = camera.lstAlarmInfo;
    for (QGraphicsItem* item : m_lstNotify) {
        // The cast is unchecked: InsertToNotifyList must be given camera nodes only. Each matching
        // node gets the whole list, which may be empty once the last alarm has ended.
        auto* node = static_cast<CCameraNode*>(item);
        if (node->GetHStream() == camera.hStream)
            node->SetAlarmInfo(lines);
    }
}

void CEMapStreamAlarm::TellHotRegions(const HEmap& map, const EMAP_AlARM_INFO& info, bool start)
{
    try {
        const unsigned int mapKey = map->GetEmapData().LSH;
        std::vector<HHotSpot> spots;
        map->GetAllHotSpots(spots);
        for (QGraphicsItem* item : m_lstHotRegion) {
            auto* region = static_cast<CHotRegionNode*>(item);
            if (region->GetAssociatedEMapLSH() != mapKey)
                continue;
            for (const HHotSpot& spot : spots) {
                if (spot.Empty() || !Concerns(MakeCameraEntry(spot->GetStream()), info))
                    continue;
                if (start)
                    region->SetAlarm(spot->GetHotSpotData().LSH, SpotName(spot));
                else
                    region->StopAlarm(spot->GetHotSpotData().LSH, SpotName(spot));
                // One matching hotspot is enough, so a region is told once per alarm even if
                // several hotspots on its map show the camera.
                break;
            }
        }
    } catch (const Zelvio::CHandleException&) {
        qDebug() << "ovb---EMap alarm: a map went while its alarm was shown." << __FILE__ << __LINE__;
    }
}

const std::vector<std::pair<int, int>>& CEMapStreamAlarm::CamerasOf(const EMAP_AlARM_INFO& info)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<std::pair<int, int>> none;
    if (m_byKeyStale) {
        // The index holds positions in the group list, so adding or removing a group or camera
        // makes it wrong until it is rebuilt. Filling it group by group leaves the places under
        // each key in rising group order, which ForEachMappedGroup depends on. A camera in two
        // groups has two places, such as (0, 2) and (3, 1).
        m_byKey.clear();
        const QList<tagEmapGroupAlarm>& groups = Groups();
        for (int g = 0; g < groups.size(); ++g) {
            const QList<tagEmapStreamAlarm>& cameras = groups[g].lstStreams;
            for (int c = 0; c < cameras.size(); ++c)
                m_byKey[KeyOf(cameras[c].uDeviceID, cameras[c].uChannelID)].emplace_back(g, c);
        }
        m_byKeyStale = false;
    }
    // A device-level alarm names no channel, and so no camera.
    if (info.uChannelID == static_cast<unsigned int>(-1))
        return none;
    const auto found = m_byKey.find(KeyOf(info.uDeviceID, info.uChannelID));
    return found == m_byKey.end() ? none : found->second;
}

template <typename Visit>
void CEMapStreamAlarm::ForEachMappedGroup(const EMAP_AlARM_INFO& info, Visit visit)
{
    // Places of the same group lie next to each other and are handled as one run. For (0, 2), (0,
    // 5) and (3, 1), visit is called for group 0 with two cameras and then for group 3 with one.
    // The camera pointers lead into the group list, so visit must not add or remove groups or
    // cameras.
    const std::vector<std::pair<int, int>>& places = CamerasOf(info);
    std::vector<tagEmapStreamAlarm*> cameras;
    for (size_t i = 0; i < places.size();) {
        const int g = places[i].first;
        tagEmapGroupAlarm& group = Groups()[g];
        size_t end = i;
        while (end < places.size() && places[end].first == g)
            ++end;
        HEmap map;
        if (!group.hGroup.Empty())
            map = Zelvio::CEmapMgr::Instance()->FindEmap(group.hGroup);
        cameras.clear();
        // Runs to the end of the group even when it has no map, since this loop is also what moves
        // the outer one on.
        for (; i < end; ++i) {
            tagEmapStreamAlarm& camera = group.lstStreams[places[i].second];
            if (!map.Empty() && Concerns(camera, info))
                cameras.push_back(&camera);
        }
        if (!cameras.empty())
            visit(map, cameras);
    }
}

void CEMapStreamAlarm::ProcessAlarm(EMAP_AlARM_INFO struAlarmInfo)
{
    // The group's cameras the alarm concerns, then its map's regions.
    ForEachMappedGroup(struAlarmInfo, [&](const HEmap& map, const std::vector<tagEmapStreamAlarm*>& cameras) {
        for (tagEmapStreamAlarm* camera : cameras) {
            // At the limit the oldest line makes room, so the newest is at the end. Lines are kept
            // even when no item shows the camera; GetAlarmInfo can hand them out later.
            if (camera->lstAlarmInfo.size() >= kMaxLines)
                camera->lstAlarmInfo.removeFirst();
            camera->lstAlarmInfo.append(struAlarmInfo.strAlarmInfo);
            NotifyCameraItems(*camera);
        }
        if (!m_lstHotRegion.isEmpty())
            TellHotRegions(map, struAlarmInfo, true);
    });
}

void CEMapStreamAlarm::OnCleanHotspotAlarm(EMAP_AlARM_INFO struAlarmInfo)
{
    ForEachMappedGroup(struAlarmInfo, [&](const HEmap& map, const std::vector<tagEmapStreamAlarm*>& cameras) {
        for (tagEmapStreamAlarm* camera : cameras) {
            // Lines are matched by their text and one goes per call: two equal lines need two
            // ends. Nothing is removed if the limit has already pushed the line out.
            camera->lstAlarmInfo.removeOne(struAlarmInfo.strAlarmInfo);
            NotifyCameraItems(*camera);
        }
        // The regions stop when the group's last camera the alarm concerns has no line left.
        if (cameras.back()->lstAlarmInfo.isEmpty() && !m_lstHotRegion.isEmpty())
            TellHotRegions(map, struAlarmInfo, false);
    });
}

void CEMapStreamAlarm::ClearAlarm(Zelvio::CHandle<Zelvio::CStream>& stream)
{
    // There is no early return, because a camera may be listed under several groups. Only the
    // stored lines are emptied; the items on the map are not told here.
    for (tagEmapGroupAlarm& group : Groups())
        for (tagEmapStreamAlarm& camera : group.lstStreams)
            if (camera.hStream == stream)
                camera.lstAlarmInfo.clear();
}

void CEMapStreamAlarm::ClearAlarm(Zelvio::CHandle<Zelvio::CGroup>& group)
{
    if (group.Empty())
        return;
    for (tagEmapGroupAlarm& entry : Groups()) {
        if (entry.hGroup == group) {
            for (tagEmapStreamAlarm& camera : entry.lstStreams)
                camera.lstAlarmInfo.clear();
            // RowsInserted does not list a known group again, so the first match is enough.
            return;
        }
    }
}

void CEMapStreamAlarm::GetAlarmInfo(Zelvio::CHandle<Zelvio::CStream>& stream, QList<QString>& lines) const
{
    for (const tagEmapGroupAlarm& group : Groups()) {
        for (const tagEmapStreamAlarm& camera : group.lstStreams) {
            if (camera.hStream == stream) {
                // For a camera that is not listed the caller's lines stay as they were.
                lines = camera.lstAlarmInfo;
                return;
            }
        }
    }
}

void CEMapStreamAlarm::GetAlarmInfoHotRegion(unsigned int mapKey, QMap<unsigned int, QString>& names) const
{
    HEmap map = Zelvio::CEmapMgr::Instance()->FindEmap(mapKey);
    if (map.Empty())
        return;
    try {
        if (!map->GetEmapData().IsLockScale)
            return;
        const HGroup owner = map->GetGroup();
        std::vector<HHotSpot> spots;
        map->GetAllHotSpots(spots);
        for (const tagEmapGroupAlarm& group : Groups()) {
            if (!(group.hGroup == owner))
                continue;
            for (const tagEmapStreamAlarm& camera : group.lstStreams) {
                if (camera.lstAlarmInfo.isEmpty())
                    continue;
                for (const HHotSpot& spot : spots)
                    if (!spot.Empty() && spot->GetStream() == camera.hStream)
                        names[spot->GetHotSpotData().LSH] = SpotName(spot);
            }
        }
    } catch (const Zelvio::CHandleException&) {
        qDebug() << "ovb---EMap alarm: a map went while it was read." << __FILE__ << __LINE__;
    }
}

void CEMapStreamAlarm::RowsInserted(const QModelIndex& parent, int first, int last)
{
    // Before the first read there is nothing to keep in step; that read will find the new rows
    // anyway.
    if (!m_pGroupModel || !m_bGroupsRead)
        return;
    RowsChanged();
    // A valid parent means camera rows under a group, an invalid one means group rows.
    if (parent.isValid()) {
        for (int row = first; row <= last; ++row) {
            const HStream stream = m_pGroupModel->GetStream(parent.row(), row);
            if (stream.Empty())
                continue;
            // The group is looked up from the camera itself and matched by handle, not by the
            // parent's row number.
            const HGroup owner = Zelvio::CGroupMgr::Instance()->FindGroup(stream);
            for (tagEmapGroupAlarm& group : m_lstGroups)
                if (!owner.Empty() && group.hGroup == owner)
                    group.lstStreams.append(MakeCameraEntry(stream));
        }
        return;
    }
    for (int row = first; row <= last; ++row) {
        const HGroup group = m_pGroupModel->GetGroup(row);
        if (group.Empty())
            continue;
        // A group that is already listed keeps its entry, and with it the alarm lines of its
        // cameras.
        bool known = false;
        for (const tagEmapGroupAlarm& entry : m_lstGroups)
            known = known || entry.hGroup == group;
        if (!known)
            m_lstGroups.append(MakeGroupEntry(group, false));
    }
}

void CEMapStreamAlarm::RowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    if (!m_bGroupsRead)
        return;
    RowsChanged();
    if (parent.isValid()) {
        const int groupRow = parent.row();
        if (groupRow < 0 || groupRow >= m_lstGroups.size())
            return;
        QList<tagEmapStreamAlarm>& cameras = m_lstGroups[groupRow].lstStreams;
        // Going from the last row down keeps the remaining row numbers valid after each removal.
        // The start is capped to the stored list: for rows 1 to 3 of a list of three it removes 2,
        // then 1, and for an empty list it does nothing.
        for (int row = qMin(last, int(cameras.size()) - 1); row >= first && row >= 0; --row)
            cameras.removeAt(row);
        return;
    }
    // A refresh removes and adds again rows of groups that still exist: only
    // a group that is gone takes its entries, so the lines of the others stay.
    const HGroup still = Zelvio::CGroupMgr::Instance()->GetGroup(static_cast<unsigned long>(first));
    if (!still.Empty())
        return;
    for (int row = qMin(last, int(m_lstGroups.size()) - 1); row >= first && row >= 0; --row)
        m_lstGroups.removeAt(row);
}
