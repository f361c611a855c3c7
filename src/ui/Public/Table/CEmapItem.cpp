/*
 * Tree row for one map that listens on the map's link and, at a notice, reads the map's state and
 * hot spot on the notifying thread, then hands them to the owning model, directly or through its
 * event queue.
 */
#include "CEmapItem.h"

#include "EmapModel.h"
#include "ItemType.h"

#include "Public/CHandleException.h"

#include <QThread>

CEmapItem::CEmapItem(const Zelvio::CHandle<Zelvio::CEmap>& map, EmapModel* owner) : m_hEmap(map), m_owner(owner)
{
    setEditable(false);
    setData(int(qZelvio::ItemEmap), qZelvio::kItemTypeRole);
    RegisterWith(m_hEmap.GetLinkObservable());
}

CEmapItem::~CEmapItem()
{
    UnregisterAll();
}

void CEmapItem::Update()
{
    EmapModel* owner = m_owner.load();
    if (!owner || m_hEmap.Empty())
        return;
    int state = 0;
    Zelvio::CHandle<Zelvio::CHotSpot> spot;
    try {
        auto map = m_hEmap.CurrentLink();
        state = int(map->GetState());
        if (const Zelvio::CHandle<Zelvio::CHotSpot>* shown = map->GetHotSpot())
            spot = *shown;
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    if (QThread::currentThread() == owner->thread()) {
        owner->ApplyEmapChange(m_hEmap, state, spot);
        return;
    }
    // The queued call carries its own handle copies and does not touch this row, which may be gone
    // when it runs.
    const Zelvio::CHandle<Zelvio::CEmap> map = m_hEmap;
    QMetaObject::invokeMethod(
        owner, [owner, map, state, spot] { owner->ApplyEmapChange(map, state, spot); }, Qt::QueuedConnection);
}
