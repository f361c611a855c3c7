#pragma once

#include <QEvent>

namespace qZelvio {

// Type numbers of the interface's own events. A number names an event kind
// only together with its receiver: 1000 and 1100 mean different things at
// different classes, so a receiver tests the type of what is sent to it.
enum EventType {
    EventObject = 1000,        // the queued event objects (device, group, stream...)
    EventUpdate = 1000,        // a chart view repaint request
    EventFinished = 1001,      // an alarm finished, a remote log result
    EventRemoteFile = 1002,
    EventRemoteSnapshot = 1003,
    EventFlowSample = 1100,    // first flow-test sample, discovery result, refresh request
    EventFlowSample2 = 1101,
    EventOpenPage = 1102,      // sent: key 32 the page type to open in a frame
    EventSelectPage = 1103,    // posted: key 32 the page type to select
    // 1104 is not used.
    EventHideAlarmStrip = 1105,  // sent
    EventKeyboard = 1106,        // keys 33 to 37: a serial keyboard message
    EventShowError = 1107,       // key 32: the error text to show
    EventHover = 3000,
};

// Keys of the numbered values; 32 is the toolkit's first user role.
enum EventKey { KeyFirst = 32, KeyPageType = 32, KeyErrorText = 32 };

}  // namespace qZelvio
