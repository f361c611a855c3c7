#pragma once

#include "CGroupModel.h"
#include "EmapInfo.h"

#include "InfoMgr/EmapMgr/CEmap.h"
#include "InfoMgr/EmapMgr/CHotZone.h"

#include <QColor>
#include <QList>

class CEmapItem;

// The group tree with the electronic maps: a group that has a map shows it
// as its first child row, and its cameras placed on the map carry their hot
// spot. The e-map page makes every change to maps, hot spots and regions
// through this model, which writes the operation log and keeps the links
// between maps whole.
class EmapModel : public CGroupModel {
    Q_OBJECT
public:
    using HEmap = Zelvio::CHandle<Zelvio::CEmap>;
    using HHotSpot = Zelvio::CHandle<Zelvio::CHotSpot>;
    using HHotZone = Zelvio::CHandle<Zelvio::CHotZone>;

    // With like, the camera rows are copies of its rows where it shows the
    // same cameras (see CGroupModel); the maps and hot spots are added after.
    explicit EmapModel(QTreeView* parent = nullptr, const CGroupModel* like = nullptr);
    ~EmapModel() override;

    CEmapItem* InsertMapItem(const HEmap& map, const QModelIndex& groupIndex);
    bool RemoveMapItem(const QModelIndex& groupIndex);

    bool addMap(const QModelIndex& groupIndex, QString picturePath, QString name);
    bool ModifyMap(const QModelIndex& groupIndex, QString picturePath, QString name);
    void delMap(const QModelIndex& groupIndex);
    bool GetMapByGroup(QModelIndex& groupIndex, tagEmapInfo* info);
    bool GetMapByGroup(QModelIndex& groupIndex, tagEmapInfo* info, QList<tagHotSpotInfo>& spots);
    bool SetIsLockScale(QModelIndex& groupIndex, bool locked);
    bool SetZoomRatio(QModelIndex& groupIndex, double scale);
    bool SetEMapPos(QModelIndex& groupIndex, int x, int y);
    int GetGroupCount() const { return GroupCount(); }
    bool HasMap(QModelIndex& groupIndex);
    unsigned int GetMapLSHByIndex(QModelIndex& mapIndex);
    QModelIndex GetMapModelIndex(unsigned int mapKey);
    HGroup GetGroupByMapLSH(unsigned int mapKey);
    QString GetMapNameByLSH(unsigned int mapKey);

    bool CreateHotspot(QModelIndex& cameraIndex, QString name, int x, int y, QColor colour, int pictureIndex);
    bool CreateHotspot(QModelIndex& cameraIndex, QString name);
    bool DeleteHotspot(QModelIndex& cameraIndex);
    bool SetHotspotPos(QModelIndex& cameraIndex, int x, int y);
    bool GetStreamByIndex(QModelIndex& cameraIndex, HStream& camera);
    bool HasHotspotByStreamIndex(QModelIndex& cameraIndex);
    QString GetHotspotNameByIndex(QModelIndex& cameraIndex);
    unsigned int GetCameraLSHByIndex(QModelIndex& cameraIndex);
    bool HasChannel(QModelIndex& groupIndex);

    bool CreateHotRegion(QModelIndex& groupIndex, QModelIndex& mapIndex, QString name, int x, int y, QColor colour,
                         int pictureIndex);
    bool DeleteHotRegion(const QModelIndex& groupIndex, HHotZone region);
    bool SetHotRegionPos(QModelIndex& groupIndex, unsigned int regionKey, int x, int y);
    bool GetHotRegionByGroup(QModelIndex& groupIndex, QList<tagHotRegionInfo>& regions);
    unsigned int FindHotRegionFromGroup(QModelIndex& groupIndex, unsigned int targetKey);
    bool HasHotRegion(QModelIndex& groupIndex, QModelIndex& mapIndex, unsigned int& holderKey);
    bool DelAssociatedHotRegion(unsigned int mapKey);

    // GUI thread: a map's notice, with its state and the new hot spot.
    void ApplyEmapChange(const HEmap& map, int state, const HHotSpot& spot);

public slots:
    void OnRowsRemoved(const QModelIndex& miParent, int ifirst, int ilast);

private:
    // The group of a group row's index, empty when there is none.
    HGroup GroupOf(const QModelIndex& groupIndex) const;
    static HEmap MapOf(const HGroup& group);
    static unsigned int MapKey(const HEmap& map);
    CEmapItem* MapItem(int groupRow) const;
    // The camera row's camera on a group with a map, with its group and map.
    bool CameraOnMap(const QModelIndex& cameraIndex, HGroup& group, HEmap& map, HStream& camera) const;
    unsigned int FindHotRegionFromGroup(int groupRow, unsigned int targetKey);
};
