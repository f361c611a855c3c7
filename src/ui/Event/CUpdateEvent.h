#pragma once

#include "EventTypes.h"

#include <QEvent>

namespace qZelvio {

// A request to repaint or refresh, with nothing in it: 1000, or 3000 after a
// time slider updated its hover label, or 1100 at the event search page.
class CUpdateEvent : public QEvent {
public:
    explicit CUpdateEvent(int type = EventUpdate) : QEvent(QEvent::Type(type)) {}
};

}  // namespace qZelvio
