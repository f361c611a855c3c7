#pragma once

#include "InfoMgr/GroupMgr/CGroup.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <atomic>

class CGroupModel;

// Hears one group for a group model, through the group's link: so it knows
// which group speaks without reading any other group, and the link (kept by
// the handle) outlives its registration even while the group is destroyed
// on another thread. The link's own notice when it empties is the deletion.
class CGroupWatch : public Zelvio::CObserver {
public:
    CGroupWatch(const Zelvio::CHandle<Zelvio::CGroup>& group, CGroupModel* owner);
    ~CGroupWatch() override;

    void Update() override;
    // No notice is passed on any more.
    void Silence() { m_owner.store(nullptr); }
    const Zelvio::CHandle<Zelvio::CGroup>& GetGroup() const { return m_hGroup; }

private:
    Zelvio::CHandle<Zelvio::CGroup> m_hGroup;
    std::atomic<CGroupModel*> m_owner;
};
