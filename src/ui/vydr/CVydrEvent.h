#pragma once

#include "UiVydrDeviceInfo.h"

#include <QEvent>

// One report of the LAN search, posted from the library's thread to the
// discovery dialog.
class CVydrEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(1100);

    CVydrEvent(int result, const UiVYDR_DEVICE_INFO& info);
    ~CVydrEvent() override;

    int m_nResult;
    UiVYDR_DEVICE_INFO m_devInfo;
};
