#pragma once

#include "EventTypes.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <QMetaType>

#include <cstdint>

namespace qZelvio {

// A camera's state change, built inside the observer's Update (where the
// state code is the one being notified) and carried by a queued signal as
// `const CStreamEvent&`. The handle shares the link to the camera, so a receiver
// tests it before use.
class CStreamEvent {
public:
    static constexpr int kType = EventObject;

    CStreamEvent();
    // An empty handle gives state 0.
    explicit CStreamEvent(const Zelvio::CHandle<Zelvio::CStream>& stream);
    CStreamEvent(const CStreamEvent& other) = default;
    CStreamEvent& operator=(const CStreamEvent& other) = default;
    virtual ~CStreamEvent() = default;

    int type() const { return kType; }
    uint32_t GetState() const { return m_uState; }
    const Zelvio::CHandle<Zelvio::CStream>& GetStream() const { return m_stream; }

    static void RegisterMetaType();

private:
    uint32_t m_uState = 0;
    Zelvio::CHandle<Zelvio::CStream> m_stream;
};

}  // namespace qZelvio

Q_DECLARE_METATYPE(qZelvio::CStreamEvent)
