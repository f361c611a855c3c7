#pragma once

#include "EmapAlarmInfo.h"

#include "InfoMgr/EmapMgr/CEmap.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QString>

#include <unordered_map>
#include <utility>
#include <vector>

class CGroupModel;
class QGraphicsItem;

// One camera of a group in the alarm store: its active alarm lines, oldest
// first, at most three.
struct tagEmapStreamAlarm {
    Zelvio::CHandle<Zelvio::CStream> hStream;
    QList<QString> lstAlarmInfo;
    // The keys of the camera's device and channel, which a camera keeps for
    // its life: read once, not at every alarm.
    unsigned int uDeviceID = static_cast<unsigned int>(-1);
    unsigned int uChannelID = static_cast<unsigned int>(-1);
};

struct tagEmapGroupAlarm {
    Zelvio::CHandle<Zelvio::CGroup> hGroup;
    QList<tagEmapStreamAlarm> lstStreams;
};

// The map's alarm store: the active alarm lines of every camera of every
// group, kept beside the group tree's rows, and the items of the map on
// screen that are told of each change. GUI thread only.
//
// The cameras are read from the group manager at the store's first use, not
// when it is made: the map page is made at every start, its store is wanted
// only once an alarm comes or a map shows, and it holds every camera.
class CEMapStreamAlarm : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 3;

    explicit CEMapStreamAlarm(QObject* parent = nullptr);

    bool InsertToNotifyList(QGraphicsItem* item);
    bool RemoveFromNotifyList(QGraphicsItem* item);
    void ClearNotifyList();
    bool InsertHotRegionToList(QGraphicsItem* item);
    bool RemoveHotRegionFromList(QGraphicsItem* item);
    void ClearHotRegionList();

    // The lines go; the items are not told.
    void ClearAlarm(Zelvio::CHandle<Zelvio::CStream>& stream);
    void ClearAlarm(Zelvio::CHandle<Zelvio::CGroup>& group);
    // The lines of the first group holding the camera; lines left alone when
    // none holds it.
    void GetAlarmInfo(Zelvio::CHandle<Zelvio::CStream>& stream, QList<QString>& lines) const;
    // Hotspot key to name, for the alarming cameras placed on the map; only
    // for a map last left in map view mode.
    void GetAlarmInfoHotRegion(unsigned int mapKey, QMap<unsigned int, QString>& names) const;

    const QList<tagEmapGroupAlarm>& GetGroups() const { return Groups(); }

public slots:
    void ProcessAlarm(EMAP_AlARM_INFO struAlarmInfo);
    void OnCleanHotspotAlarm(EMAP_AlARM_INFO struAlarmInfo);
    void RowsInserted(const QModelIndex& parent, int first, int last);
    void RowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);

private:
    static bool Concerns(const tagEmapStreamAlarm& camera, const EMAP_AlARM_INFO& info);
    // The places (group, camera) of the cameras of a device and channel, in
    // the store's order: an alarm goes to them without a walk over every
    // camera of every group. Made again after the store's rows change.
    const std::vector<std::pair<int, int>>& CamerasOf(const EMAP_AlARM_INFO& info);
    // The alarm's cameras group by group: visit(map, the cameras of the
    // group the alarm concerns) for each group with a map and such cameras.
    template <typename Visit>
    void ForEachMappedGroup(const EMAP_AlARM_INFO& info, Visit visit);
    void RowsChanged() { m_byKeyStale = true; }
    const QList<tagEmapGroupAlarm>& Groups() const;
    QList<tagEmapGroupAlarm>& Groups();
    void NotifyCameraItems(const tagEmapStreamAlarm& camera);
    // Each hot region on screen that links to the map hears of the map's
    // first hotspot of a camera the alarm concerns.
    void TellHotRegions(const Zelvio::CHandle<Zelvio::CEmap>& map, const EMAP_AlARM_INFO& info, bool start);

    CGroupModel* m_pGroupModel = nullptr;
    // Filled by Groups(); until then a row change has nothing to follow.
    mutable QList<tagEmapGroupAlarm> m_lstGroups;
    mutable bool m_bGroupsRead = false;
    std::unordered_map<unsigned long long, std::vector<std::pair<int, int>>> m_byKey;
    bool m_byKeyStale = true;
    QList<QGraphicsItem*> m_lstNotify;
    QList<QGraphicsItem*> m_lstHotRegion;
};
