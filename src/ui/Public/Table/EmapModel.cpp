/*
 * Shows each group's electronic map as a row in the group tree and routes map edits through the
 * model. A group index is turned into the group's handle, then into its map in the shared
 * CEmapMgr, and the edit is made on that map. Group and camera rows come from CGroupModel; a map
 * row goes in as child 0 and shifts the cameras down by one, which iStreamOffset records. Changes
 * to a map come back through ApplyEmapChange, which updates texts, icons and the hot spot held by
 * camera rows. Regions link maps by key, with 0 meaning no map.
 */
#include "EmapModel.h"

#include "CEmapItem.h"
#include "CGroupItem.h"
#include "CStreamItem.h"

#include "BusinessRelated/UserPrivilege.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Utility.h"

#include <QIcon>

#include <algorithm>

using Zelvio::CEmap;
using Zelvio::CEmapMgr;
using Zelvio::CHandleException;
using Zelvio::CSingleton;
using Zelvio::tagOperationLog;

namespace {

const char kMapIcon[] = ":/images/eMap/map.png";
// Marks a camera row that has a hot spot; delMap puts kCameraIcon back when the map goes.
const char kMarkIcon[] = ":/images/eMap/mark.png";
const char kCameraIcon[] = ":/images/public/TreeView/camera.png";

CEmapMgr* Maps()
{
    return CSingleton<CEmapMgr>::Instance();
}

// A missing role reads as 0, which is ItemGroup, so a row without a type never passes for a
// camera.
bool IsCameraRow(const QModelIndex& index)
{
    return index.isValid() && index.parent().isValid()
           && index.data(qZelvio::kItemTypeRole).toInt() == qZelvio::ItemStream;
}

}  // namespace

EmapModel::EmapModel(QTreeView* parent, const CGroupModel* like) : CGroupModel(parent, like)
{
    // The base has already built the group and camera rows here, so the maps and hot spots are
    // laid over them.
    for (int row = 0; row < GroupCount(); ++row) {
        const HGroup group = GetGroup(row);
        const HEmap map = MapOf(group);
        if (map.Empty())
            continue;
        InsertMapItem(map, index(row, 0));
        const std::vector<HStream> streams = CurrentStreams(group);
        QStandardItem* groupItem = item(row);
        for (size_t k = 0; k < streams.size(); ++k) {
            HHotSpot spot;
            try {
                // A lookup that throws leaves spot empty, so that camera keeps its plain icon and
                // the loop goes on with the next one.
                spot = map->FindHotSpot(streams[k]);
            } catch (const CHandleException&) {
            }
            if (spot.Empty())
                continue;
            // The map row just inserted is child 0, so stream k sits at child k + 1: the first
            // camera, k = 0, is child 1. The cast gives null for a missing row or one of another
            // kind.
            auto* camera = dynamic_cast<CStreamItem*>(groupItem->child(int(k) + 1));
            if (!camera)
                continue;
            camera->SetHotSpot(spot);
            camera->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kMarkIcon)));
        }
    }
    // Connected last, once the rows are in place, and undone by the destructor.
    connect(this, &QAbstractItemModel::rowsRemoved, this, &EmapModel::OnRowsRemoved);
}

EmapModel::~EmapModel()
{
    // The base's destructor removes the rows once this part is gone.
    disconnect(this, &QAbstractItemModel::rowsRemoved, this, &EmapModel::OnRowsRemoved);
}

// Only the row number is used, so the index must be that of a group row: a camera's index at row 2
// would yield group 2. Callers holding a child index pass its parent().
EmapModel::HGroup EmapModel::GroupOf(const QModelIndex& groupIndex) const
{
    if (!groupIndex.isValid())
        return HGroup();
    HGroup group = GetGroup(groupIndex.row());
    return group.Empty() ? HGroup() : group;
}

// An empty group gives an empty map, so callers can chain MapOf(GroupOf(index)) and test only the
// result, even for an invalid index.
EmapModel::HEmap EmapModel::MapOf(const HGroup& group)
{
    if (group.Empty())
        return HEmap();
    return Maps()->FindEmap(group);
}

// Returns 0 when the map's data cannot be read; the region searches use the same 0 for "not
// found". The handle must not be empty, as it is not tested here.
unsigned int EmapModel::MapKey(const HEmap& map)
{
    try {
        return map->GetEmapData().LSH;
    } catch (const CHandleException&) {
        return 0;
    }
}

// The cast tells a map row from a camera row: in a group without a map, child 0 is a camera or
// absent, and the result is null.
CEmapItem* EmapModel::MapItem(int groupRow) const
{
    QStandardItem* group = item(groupRow);
    return group ? dynamic_cast<CEmapItem*>(group->child(0)) : nullptr;
}

// Adds the row only, for a map that already exists; addMap and the constructor both end here.
// Returns null when the index is not a top-level row, the group item is missing or the map is
// empty.
CEmapItem* EmapModel::InsertMapItem(const HEmap& map, const QModelIndex& groupIndex)
{
    if (!groupIndex.isValid() || groupIndex.parent().isValid())
        return nullptr;
    CGroupItem* group = GroupItem(groupIndex.row());
    if (!group || map.Empty())
        return nullptr;
    auto* mapItem = new CEmapItem(map, this);
    const Zelvio::tagEmapData data = map->GetEmapData();
    const QString name = qZelvio::ConvertToUnicode(data.Name, false);
    mapItem->setData(name, Qt::DisplayRole);
    mapItem->setData(qZelvio::CachedIcon(QString::fromLatin1(kMapIcon)), Qt::DecorationRole);
    mapItem->setData(name, Qt::ToolTipRole);
    // GetMapModelIndex finds the row again by this key.
    mapItem->setData(data.LSH, Qt::UserRole);
    // Raised first, so whoever hears of the new row finds the cameras where
    // they now are.
    ++group->iStreamOffset;
    // The group item takes ownership of mapItem. At row 0 it pushes the cameras down: a group with
    // cameras at rows 0 to 2 then has them at 1 to 3.
    group->insertRow(0, mapItem);
    return mapItem;
}

// Takes away the row only; the map itself is deleted by delMap. Without a map row nothing changes,
// so the offset cannot be lowered for a row that was never there.
bool EmapModel::RemoveMapItem(const QModelIndex& groupIndex)
{
    if (!groupIndex.isValid() || groupIndex.parent().isValid())
        return false;
    CGroupItem* group = GroupItem(groupIndex.row());
    if (!group || !MapItem(groupIndex.row()))
        return false;
    // Lowered before the row goes, so that listeners to rowsRemoved look for the cameras at their
    // new places. The removal has a valid parent, which makes OnRowsRemoved ignore it.
    --group->iStreamOffset;
    return removeRows(0, 1, index(groupIndex.row(), 0));
}

// A group holds one map at most, so a group that already has one is refused. The path is checked
// for length before anything is logged or created.
bool EmapModel::addMap(const QModelIndex& groupIndex, QString picturePath, QString name)
{
    if (!groupIndex.isValid() || groupIndex.parent().isValid() || !GroupItem(groupIndex.row()))
        return false;
    HGroup group = GroupOf(groupIndex);
    if (group.Empty() || !MapOf(group).Empty())
        return false;
    const std::string path = qZelvio::ConvertFromUnicodeQString(picturePath, false);
    if (!Zelvio::CEmap::FitsFilePath(path))
        return false;
    g_WriteUserLog_Emap(tagOperationLog::AddMap, group);
    HEmap map;
    try {
        map = Maps()->CreateEmap(group, path);
        map->SetIsLockScale(false);
        // Named before the row exists: InsertMapItem then reads this name from the map's data for
        // the row's text and tooltip.
        map->SetName(qZelvio::ConvertFromUnicodeQString(name, false));
    } catch (const CHandleException&) {
        return false;
    }
    return InsertMapItem(map, index(groupIndex.row(), 0)) != nullptr;
}

// An invalid index, a group without a map and a path that does not fit all return false before the
// map is touched.
bool EmapModel::ModifyMap(const QModelIndex& groupIndex, QString picturePath, QString name)
{
    HGroup group = GroupOf(groupIndex);
    const HEmap map = MapOf(group);
    const std::string path = qZelvio::ConvertFromUnicodeQString(picturePath, false);
    if (map.Empty() || !Zelvio::CEmap::FitsFilePath(path))
        return false;
    g_WriteUserLog_Emap(tagOperationLog::ModifyMap, group);
    try {
        map->SetFilePath(path);
        // The map's notice sets the row's text.
        map->SetName(qZelvio::ConvertFromUnicodeQString(name, false));
    } catch (const CHandleException&) {
        return false;
    }
    // ApplyEmapChange sets only the display text on a new name, so the tooltip has to be set here.
    if (CEmapItem* mapItem = MapItem(groupIndex.row()))
        mapItem->setToolTip(name);
    return true;
}

// Works from the inside out: the map's own regions, the map, its row, the cameras' marks, and last
// a region elsewhere that leads to it.
void EmapModel::delMap(const QModelIndex& groupIndex)
{
    HGroup group = GroupOf(groupIndex);
    const HEmap map = MapOf(group);
    if (map.Empty())
        return;
    // Read now because the key is still needed at the end, after the map has been deleted.
    const unsigned int key = MapKey(map);
    std::vector<HHotZone> zones;
    map->GetAllHotZones(zones);
    // The handles were copied into zones, so deleting from the map does not disturb this loop.
    // Going through DeleteHotRegion gives each removed region its own log entry.
    for (const HHotZone& zone : zones)
        DeleteHotRegion(groupIndex, zone);
    Maps()->Delete(map);
    g_WriteUserLog_Emap(tagOperationLog::RemoveMap, group);
    const QModelIndex groupRow = index(groupIndex.row(), 0);
    RemoveMapItem(groupRow);
    QStandardItem* groupItem = item(groupIndex.row());
    // Starts at row 0, since with the map row gone the cameras begin there. The cast passes over
    // children of other kinds.
    for (int row = 0; groupItem && row < groupItem->rowCount(); ++row) {
        if (auto* camera = dynamic_cast<CStreamItem*>(groupItem->child(row))) {
            camera->SetHotSpot(HHotSpot());
            camera->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kCameraIcon)));
        }
    }
    // Looks for a region on the remaining maps whose target is the deleted one; it goes by key, as
    // the map's handle is no longer of use.
    DelAssociatedHotRegion(key);
}

bool EmapModel::GetMapByGroup(QModelIndex& groupIndex, tagEmapInfo* info)
{
    const HEmap map = MapOf(GroupOf(groupIndex));
    if (map.Empty() || !info)
        return false;
    try {
        const Zelvio::tagEmapData data = map->GetEmapData();
        Zelvio::CopyText(info->Name, data.Name);
        Zelvio::CopyText(info->FilePath, data.MapFilePath);
        info->ViewXPos = data.ViewXPos;
        info->ViewYPos = data.ViewYPos;
        info->IsLockScale = data.IsLockScale;
        info->Scale = data.Scale;
    } catch (const CHandleException&) {
        return false;
    }
    return true;
}

// Adds the group's placed cameras to spots without clearing the list first. A camera without a hot
// spot, or one whose data cannot be read, is left out, and the result is still true.
bool EmapModel::GetMapByGroup(QModelIndex& groupIndex, tagEmapInfo* info, QList<tagHotSpotInfo>& spots)
{
    if (!GetMapByGroup(groupIndex, info))
        return false;
    const HEmap map = MapOf(GroupOf(groupIndex));
    QStandardItem* groupItem = item(groupIndex.row());
    for (int k = 0; groupItem && k + 1 < groupItem->rowCount(); ++k) {
        const HStream camera = GetStream(groupIndex.row(), k + 1);
        if (camera.Empty())
            continue;
        HHotSpot spot;
        try {
            spot = map->FindHotSpot(camera);
            if (spot.Empty())
                continue;
            const Zelvio::tagHotSpotData data = spot->GetHotSpotData();
            tagHotSpotInfo record;
            Zelvio::CopyText(record.Name, data.Name);
            record.XPos = data.XPos;
            record.YPos = data.YPos;
            // The camera's child row under the group, counting the map row: the first camera, k =
            // 0, is recorded as row 1.
            record.Row = k + 1;
            // The bits are kept, so an opaque colour turns negative: 0xffff0000 becomes -65536.
            record.Color = int(data.Color);
            record.PicIndex = data.PicIndex;
            record.hStream = camera;
            record.hHotSpot = spot;
            spots.append(record);
        } catch (const CHandleException&) {
        }
    }
    return true;
}

bool EmapModel::SetIsLockScale(QModelIndex& groupIndex, bool locked)
{
    const HEmap map = MapOf(GroupOf(groupIndex));
    if (map.Empty())
        return false;
    map->SetIsLockScale(locked);
    return true;
}

bool EmapModel::SetZoomRatio(QModelIndex& groupIndex, double scale)
{
    const HEmap map = MapOf(GroupOf(groupIndex));
    if (map.Empty())
        return false;
    map->SetScale(scale);
    return true;
}

bool EmapModel::SetEMapPos(QModelIndex& groupIndex, int x, int y)
{
    const HEmap map = MapOf(GroupOf(groupIndex));
    if (map.Empty())
        return false;
    map->SetViewPos(x, y);
    return true;
}

// Tells whether a group other than the given one has a map. An invalid index has row -1, which
// matches no group, so then all groups count.
bool EmapModel::HasMap(QModelIndex& groupIndex)
{
    for (int row = 0; row < GroupCount(); ++row) {
        if (row == groupIndex.row())
            continue;
        if (!MapOf(GetGroup(row)).Empty())
            return true;
    }
    return false;
}

// Accepts only the index of a map row; a group or camera row gives 0, as does a map whose data
// cannot be read.
unsigned int EmapModel::GetMapLSHByIndex(QModelIndex& mapIndex)
{
    if (!mapIndex.isValid() || !mapIndex.parent().isValid()
        || mapIndex.data(qZelvio::kItemTypeRole).toInt() != qZelvio::ItemEmap)
        return 0;
    const HEmap map = MapOf(GetGroup(mapIndex.parent().row()));
    return map.Empty() ? 0 : MapKey(map);
}

// Asks the manager first, so an unknown key ends without a walk over the rows. After that the key
// stored in the map row by InsertMapItem is compared, not the map's own data.
QModelIndex EmapModel::GetMapModelIndex(unsigned int mapKey)
{
    if (Maps()->FindEmap(mapKey).Empty())
        return QModelIndex();
    for (int row = 0; row < GroupCount(); ++row) {
        const QModelIndex mapIndex = index(0, 0, index(row, 0));
        if (mapIndex.isValid() && mapIndex.data(qZelvio::kItemTypeRole).toInt() == qZelvio::ItemEmap
            && mapIndex.data(Qt::UserRole).toUInt() == mapKey)
            return mapIndex;
    }
    return QModelIndex();
}

// Unlike GetMapModelIndex this asks the maps themselves, so it does not depend on a map row being
// there.
EmapModel::HGroup EmapModel::GetGroupByMapLSH(unsigned int mapKey)
{
    for (int row = 0; row < GroupCount(); ++row) {
        const HGroup group = GetGroup(row);
        const HEmap map = MapOf(group);
        if (!map.Empty() && MapKey(map) == mapKey)
            return group;
    }
    return HGroup();
}

// A map that throws is passed over and the search goes on; an unknown key gives a null string.
QString EmapModel::GetMapNameByLSH(unsigned int mapKey)
{
    for (int row = 0; row < GroupCount(); ++row) {
        const HEmap map = MapOf(GetGroup(row));
        try {
            if (!map.Empty() && map->GetEmapData().LSH == mapKey)
                return qZelvio::ConvertToUnicode(map->GetEmapData().Name, false);
        } catch (const CHandleException&) {
        }
    }
    return QString();
}

// The common gate of the hot spot methods. The index must belong to this model, since its row
// numbers are used directly and a proxy's rows may be ordered differently. The out parameters may
// be partly filled on failure, so use them only when it returns true.
bool EmapModel::CameraOnMap(const QModelIndex& cameraIndex, HGroup& group, HEmap& map, HStream& camera) const
{
    if (!IsCameraRow(cameraIndex) || cameraIndex.model() != this)
        return false;
    group = GroupOf(cameraIndex.parent());
    map = MapOf(group);
    if (map.Empty())
        return false;
    // The camera the row shows, whatever the group holds since.
    camera = GetStream(cameraIndex.parent().row(), cameraIndex.row());
    return !camera.Empty();
}

bool EmapModel::CreateHotspot(QModelIndex& cameraIndex, QString name, int x, int y, QColor colour,
                              int pictureIndex)
{
    HGroup group;
    HEmap map;
    HStream camera;
    if (!CameraOnMap(cameraIndex, group, map, camera))
        return false;
    try {
        const HHotSpot spot = map->CreateHotSpot(camera);
        // Sent as soon as the map has returned, before the name, position and colour are set; a
        // handler must not expect those values yet.
        emit dataChanged(cameraIndex, cameraIndex);
        if (spot.Empty())
            return false;
        spot->SetName(qZelvio::ConvertFromUnicodeQString(name, false));
        spot->SetPosition(x, y);
        // QColor::rgb() drops any transparency: the alpha byte is always 0xff, so half-transparent
        // red is still passed as 0xffff0000.
        spot->SetColor(colour.rgb());
        spot->SetPicIndex(pictureIndex);
    } catch (const CHandleException&) {
        return false;
    }
    // Reached only when each setter has succeeded, so a spot that could not be fully set up is not
    // logged.
    g_WriteUserLog_Emap(tagOperationLog::AddHotspot, camera);
    return true;
}

// Sets the name alone; position, colour and picture stay as the map created them.
bool EmapModel::CreateHotspot(QModelIndex& cameraIndex, QString name)
{
    HGroup group;
    HEmap map;
    HStream camera;
    if (!CameraOnMap(cameraIndex, group, map, camera))
        return false;
    try {
        const HHotSpot spot = map->CreateHotSpot(camera);
        emit dataChanged(cameraIndex, cameraIndex);
        if (spot.Empty())
            return false;
        spot->SetName(qZelvio::ConvertFromUnicodeQString(name, false));
    } catch (const CHandleException&) {
        return false;
    }
    g_WriteUserLog_Emap(tagOperationLog::AddHotspot, camera);
    return true;
}

// The spot is looked up in the map, not taken from the row. The signal and the log entry follow
// only a successful deletion; the row's icon is changed by ApplyEmapChange.
bool EmapModel::DeleteHotspot(QModelIndex& cameraIndex)
{
    HGroup group;
    HEmap map;
    HStream camera;
    if (!CameraOnMap(cameraIndex, group, map, camera))
        return false;
    try {
        const HHotSpot spot = map->FindHotSpot(camera);
        if (spot.Empty())
            return false;
        map->Delete(spot);
    } catch (const CHandleException&) {
        return false;
    }
    emit dataChanged(cameraIndex, cameraIndex);
    g_WriteUserLog_Emap(tagOperationLog::RemoveHotspot, camera);
    return true;
}

// Moves an existing spot and never creates one: a camera not yet placed gives false. No log entry
// is written for a move.
bool EmapModel::SetHotspotPos(QModelIndex& cameraIndex, int x, int y)
{
    HGroup group;
    HEmap map;
    HStream camera;
    if (!CameraOnMap(cameraIndex, group, map, camera))
        return false;
    try {
        const HHotSpot spot = map->FindHotSpot(camera);
        if (spot.Empty())
            return false;
        spot->SetPosition(x, y);
    } catch (const CHandleException&) {
        return false;
    }
    return true;
}

bool EmapModel::GetStreamByIndex(QModelIndex& cameraIndex, HStream& camera)
{
    HGroup group;
    HEmap map;
    return CameraOnMap(cameraIndex, group, map, camera);
}

// Answers from the spot the row holds, as set by the constructor, ApplyEmapChange and delMap,
// without asking the map.
bool EmapModel::HasHotspotByStreamIndex(QModelIndex& cameraIndex)
{
    const CStreamItem* camera = StreamItemAt(cameraIndex);
    return camera && !camera->GetHotSpot().Empty();
}

QString EmapModel::GetHotspotNameByIndex(QModelIndex& cameraIndex)
{
    const CStreamItem* camera = StreamItemAt(cameraIndex);
    if (!camera)
        return QString();
    try {
        const HHotSpot spot = camera->GetHotSpot();
        if (spot.Empty())
            return QString();
        return qZelvio::ConvertToUnicode(spot->GetHotSpotData().Name, false);
    } catch (const CHandleException&) {
        return QString();
    }
}

// Needs no map, unlike the hot spot methods: it takes the camera straight from the row, and gives
// 0 when there is none or its data cannot be read.
unsigned int EmapModel::GetCameraLSHByIndex(QModelIndex& cameraIndex)
{
    const HStream camera = GetHStreamByIndex(cameraIndex);
    try {
        return camera.Empty() ? 0 : camera->GetStreamData().LSH;
    } catch (const CHandleException&) {
        return 0;
    }
}

bool EmapModel::HasChannel(QModelIndex& groupIndex)
{
    if (!groupIndex.isValid())
        return false;
    const QModelIndex group = index(groupIndex.row(), 0);
    const int children = rowCount(group);
    // At most one child is the map, so two or more include something else. A single child has to
    // be checked by type: a group with only a map has no channel.
    if (children > 1)
        return true;
    return children == 1 && index(0, 0, group).data(qZelvio::kItemTypeRole).toInt() == qZelvio::ItemStream;
}

// Two maps take part: the region is placed on the map of groupIndex and leads to the map of the
// group above mapIndex. Both must exist. The link is held as the target's key, not as a handle.
bool EmapModel::CreateHotRegion(QModelIndex& groupIndex, QModelIndex& mapIndex, QString name, int x, int y,
                                QColor colour, int pictureIndex)
{
    if (!groupIndex.isValid() || mapIndex.row() < 0 || mapIndex.column() < 0 || !mapIndex.model())
        return false;
    const HEmap target = MapOf(GroupOf(mapIndex.parent()));
    if (target.Empty())
        return false;
    HGroup group = GroupOf(groupIndex);
    const HEmap map = MapOf(group);
    if (map.Empty())
        return false;
    HHotZone zone;
    try {
        zone = map->CreateHotZone(qZelvio::ConvertFromUnicodeQString(name, false), x, y, colour.rgb(), pictureIndex,
                                  MapKey(target));
    } catch (const CHandleException&) {
        return false;
    }
    if (zone.Empty())
        return false;
    g_WriteUserLog_Emap(tagOperationLog::AddHotZone, group);
    return true;
}

// Logs only after the region has really gone. An empty region, or a group without a map, returns
// false.
bool EmapModel::DeleteHotRegion(const QModelIndex& groupIndex, HHotZone region)
{
    HGroup group = GroupOf(groupIndex);
    const HEmap map = MapOf(group);
    if (map.Empty() || region.Empty())
        return false;
    try {
        // A region of another map is not this group's to remove.
        if (map->FindHotZoneIndex(region) < 0)
            return false;
        map->DelHotZone(region);
    } catch (const CHandleException&) {
        return false;
    }
    g_WriteUserLog_Emap(tagOperationLog::RemoveHotZone, group);
    return true;
}

// Finds the region by key within this group's map. One whose data cannot be read is skipped, and
// false means that nothing was moved.
bool EmapModel::SetHotRegionPos(QModelIndex& groupIndex, unsigned int regionKey, int x, int y)
{
    const HEmap map = MapOf(GroupOf(groupIndex));
    if (map.Empty())
        return false;
    std::vector<HHotZone> zones;
    map->GetAllHotZones(zones);
    for (const HHotZone& zone : zones) {
        try {
            if (zone->GetHotZoneData().LSH != regionKey)
                continue;
            zone->SetPosition(x, y);
            return true;
        } catch (const CHandleException&) {
        }
    }
    return false;
}

// Appends to regions without clearing it. A map without regions still returns true; false means
// there is no map.
bool EmapModel::GetHotRegionByGroup(QModelIndex& groupIndex, QList<tagHotRegionInfo>& regions)
{
    const HEmap map = MapOf(GroupOf(groupIndex));
    if (map.Empty())
        return false;
    std::vector<HHotZone> zones;
    map->GetAllHotZones(zones);
    for (const HHotZone& zone : zones) {
        try {
            const Zelvio::tagHotZoneData data = zone->GetHotZoneData();
            tagHotRegionInfo record;
            Zelvio::CopyText(record.Name, data.Name);
            record.XPos = data.XPos;
            record.YPos = data.YPos;
            record.Color = int(data.Color);
            record.PicIndex = data.PicIndex;
            record.hHotZone = zone;
            regions.append(record);
        } catch (const CHandleException&) {
        }
    }
    return true;
}

// Returns the key of the map on which the first region leading to targetKey lies, or 0 when this
// group has none.
unsigned int EmapModel::FindHotRegionFromGroup(int groupRow, unsigned int targetKey)
{
    const HEmap map = MapOf(GetGroup(groupRow));
    if (map.Empty())
        return 0;
    std::vector<HHotZone> zones;
    map->GetAllHotZones(zones);
    for (const HHotZone& zone : zones) {
        try {
            const Zelvio::tagHotZoneData data = zone->GetHotZoneData();
            if (data.AssociatedEMapLSH == targetKey)
                return data.LocationEMapLSH;
        } catch (const CHandleException&) {
        }
    }
    return 0;
}

unsigned int EmapModel::FindHotRegionFromGroup(QModelIndex& groupIndex, unsigned int targetKey)
{
    if (!groupIndex.isValid())
        return 0;
    return FindHotRegionFromGroup(groupIndex.row(), targetKey);
}

// Finds a map with a region leading to the map at mapIndex. If map 7 has a region to map 9 and
// mapIndex is the row of map 9, holderKey becomes 7. On false holderKey is left as it was.
bool EmapModel::HasHotRegion(QModelIndex& groupIndex, QModelIndex& mapIndex, unsigned int& holderKey)
{
    if (!mapIndex.parent().isValid())
        return false;
    const HEmap target = MapOf(GroupOf(mapIndex.parent()));
    if (target.Empty())
        return false;
    const unsigned int targetKey = MapKey(target);
    // The given group's map first, then every map in row order: the parent
    // of a map is usually another group's.
    unsigned int found = FindHotRegionFromGroup(groupIndex, targetKey);
    for (int row = 0; found == 0 && row < GroupCount(); ++row)
        found = FindHotRegionFromGroup(row, targetKey);
    if (found == 0)
        return false;
    holderKey = found;
    return true;
}

// Ends with the first region it deletes, so one call removes at most one. A row without a group
// ends the search with false; a group without a map is merely passed over.
bool EmapModel::DelAssociatedHotRegion(unsigned int mapKey)
{
    for (int row = 0; row < GroupCount(); ++row) {
        const HGroup group = GetGroup(row);
        if (group.Empty())
            return false;
        const HEmap map = MapOf(group);
        if (map.Empty())
            continue;
        std::vector<HHotZone> zones;
        map->GetAllHotZones(zones);
        for (const HHotZone& zone : zones) {
            try {
                if (zone->GetHotZoneData().AssociatedEMapLSH != mapKey)
                    continue;
                map->DelHotZone(zone);
                return true;
            } catch (const CHandleException&) {
            }
        }
    }
    return false;
}

// Runs after a whole group has left the tree and looks for a region whose target map left with it.
// With maps 3 and 5 remaining, a region leading to 8 is removed, one leading to 5 stays.
void EmapModel::OnRowsRemoved(const QModelIndex& miParent, int ifirst, int ilast)
{
    // A valid parent means that a map or camera row went, which leaves the groups as they were.
    if (miParent.isValid() || ifirst != ilast)
        return;
    std::vector<unsigned int> keys;
    for (int row = 0; row < GroupCount(); ++row) {
        const HEmap map = MapOf(GetGroup(row));
        if (!map.Empty())
            keys.push_back(MapKey(map));
    }
    // A second pass, because a region on the first map may lead to the last: all the keys must be
    // known before a target can be judged missing.
    for (int row = 0; row < GroupCount(); ++row) {
        const HEmap map = MapOf(GetGroup(row));
        if (map.Empty())
            continue;
        std::vector<HHotZone> zones;
        map->GetAllHotZones(zones);
        for (const HHotZone& zone : zones) {
            unsigned int target = 0;
            try {
                target = zone->GetHotZoneData().AssociatedEMapLSH;
            } catch (const CHandleException&) {
                continue;
            }
            if (std::find(keys.begin(), keys.end(), target) == keys.end()) {
                DelAssociatedHotRegion(target);
                return;
            }
        }
    }
}

// Finds the map's row by comparing handles and brings it and its cameras up to date. A map without
// a row in this tree is ignored.
void EmapModel::ApplyEmapChange(const HEmap& map, int state, const HHotSpot& spot)
{
    if (map.Empty())
        return;
    int groupRow = -1;
    CEmapItem* mapItem = nullptr;
    for (int row = 0; row < GroupCount() && !mapItem; ++row) {
        CEmapItem* candidate = MapItem(row);
        if (candidate && candidate->GetEMap() == map) {
            mapItem = candidate;
            groupRow = row;
        }
    }
    if (!mapItem)
        return;
    // Not null, since the map row was found beneath it.
    QStandardItem* groupItem = item(groupRow);
    switch (state) {
    case CEmap::STATE_NAME_CHANGED:
        try {
            mapItem->setData(qZelvio::ConvertToUnicode(map->GetEmapData().Name, false), Qt::DisplayRole);
        } catch (const CHandleException&) {
        }
        break;
    case CEmap::STATE_HOTSPOT_ADDED: {
        HStream camera;
        try {
            if (spot.Empty())
                break;
            camera = spot->GetStream();
        } catch (const CHandleException&) {
            break;
        }
        // Goes through all the children without stopping at a match, so a camera with several rows
        // in the group is marked on each.
        for (int row = 0; row < groupItem->rowCount(); ++row) {
            auto* cameraItem = dynamic_cast<CStreamItem*>(groupItem->child(row));
            if (cameraItem && cameraItem->GetStream() == camera) {
                cameraItem->SetHotSpot(spot);
                cameraItem->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kMarkIcon)));
            }
        }
        break;
    }
    case CEmap::STATE_HOTSPOT_REMOVED:
        for (int row = 0; row < groupItem->rowCount(); ++row) {
            auto* cameraItem = dynamic_cast<CStreamItem*>(groupItem->child(row));
            // The notice does not say which camera lost its spot, so the rows are judged by their
            // own handles: those whose spot now reads empty get the camera's icon, including rows
            // that had none before.
            if (!cameraItem || !cameraItem->GetHotSpot().Empty() || cameraItem->GetStream().Empty())
                continue;
            cameraItem->setIcon(CStreamItem::CameraIcon(cameraItem->GetStream()));
        }
        break;
    default:
        break;
    }
}
