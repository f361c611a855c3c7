#pragma once

#include <QMetaType>
#include <QString>

// One alarm that starts or ends, as the map needs it: whose camera and the
// line shown for it. Travels from the alarm centre's threads in queued
// signals, so it carries values only.
struct tagEmapAlarmInfo {
    unsigned int uDeviceID = static_cast<unsigned int>(-1);
    // All ones for an alarm of the whole device.
    unsigned int uChannelID = static_cast<unsigned int>(-1);
    // "hh:mm:ss content".
    QString strAlarmInfo;
};

typedef tagEmapAlarmInfo EMAP_AlARM_INFO;
Q_DECLARE_METATYPE(EMAP_AlARM_INFO)
