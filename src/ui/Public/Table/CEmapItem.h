#pragma once

#include "InfoMgr/EmapMgr/CEmap.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <QStandardItem>

#include <atomic>

class EmapModel;

// The map row at the top of a group that has a map. It observes the map
// through its link. Maps change on the GUI thread, through the model, except
// when a camera goes on another thread and takes its hot spot with it: that
// notice is carried to the GUI thread.
class CEmapItem : public QStandardItem, public Zelvio::CObserver {
public:
    CEmapItem(const Zelvio::CHandle<Zelvio::CEmap>& map, EmapModel* owner);
    ~CEmapItem() override;

    Zelvio::CHandle<Zelvio::CEmap> GetEMap() const { return m_hEmap; }
    void Update() override;

private:
    Zelvio::CHandle<Zelvio::CEmap> m_hEmap;
    std::atomic<EmapModel*> m_owner;
};
