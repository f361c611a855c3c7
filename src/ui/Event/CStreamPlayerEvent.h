#pragma once

#include "EventTypes.h"

#include <QMetaType>

#include <cstdint>

namespace Zelvio {
class CStreamPlayer;
}

namespace qZelvio {

// A stream player's state change with one value of the sender's, built in
// the observer's Update and carried by a queued signal as
// `const CStreamPlayerEvent&`.
class CStreamPlayerEvent {
public:
    static constexpr int kType = EventObject;

    // State 0, value -1.
    CStreamPlayerEvent();
    // A null player gives state 0.
    CStreamPlayerEvent(const Zelvio::CStreamPlayer* player, unsigned int value);
    CStreamPlayerEvent(const CStreamPlayerEvent& other) = default;
    CStreamPlayerEvent& operator=(const CStreamPlayerEvent& other) = default;
    virtual ~CStreamPlayerEvent() = default;

    int type() const { return kType; }
    uint32_t GetState() const { return m_uState; }
    uint32_t GetValue() const { return m_uValue; }

    static void RegisterMetaType();

private:
    uint32_t m_uState = 0;
    uint32_t m_uValue = uint32_t(-1);
};

}  // namespace qZelvio

Q_DECLARE_METATYPE(qZelvio::CStreamPlayerEvent)
