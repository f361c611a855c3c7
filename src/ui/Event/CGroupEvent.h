#pragma once

#include "EventTypes.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "Public/CHandle.h"

#include <QMetaType>

#include <cstdint>

namespace qZelvio {

// A group's state change, built inside the observer's Update (where the
// state code is the one being notified) and carried by a queued signal as
// `const CGroupEvent&`. The handle shares the link to the group, so a receiver
// tests it before use.
class CGroupEvent {
public:
    static constexpr int kType = EventObject;

    CGroupEvent();
    // An empty handle gives state 0.
    explicit CGroupEvent(const Zelvio::CHandle<Zelvio::CGroup>& group);
    CGroupEvent(const CGroupEvent& other) = default;
    CGroupEvent& operator=(const CGroupEvent& other) = default;
    virtual ~CGroupEvent() = default;

    int type() const { return kType; }
    uint32_t GetState() const { return m_uState; }
    const Zelvio::CHandle<Zelvio::CGroup>& GetGroup() const { return m_group; }

    static void RegisterMetaType();

private:
    uint32_t m_uState = 0;
    Zelvio::CHandle<Zelvio::CGroup> m_group;
};

}  // namespace qZelvio

Q_DECLARE_METATYPE(qZelvio::CGroupEvent)
