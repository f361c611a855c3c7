#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"

#include <corlink/Corlink.h>

#include <QString>
#include <QTimer>

// The Resource User row: the bandwidth the device spends on preview,
// playback and its IP camera module, read again every second from the
// row's first selection on, whichever row is in front, until the window
// goes. Nothing to save.
class CDeviceResourcePage : public CDeviceConfigPage {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 1000;

    explicit CDeviceResourcePage(const Context& context);

    void FirstSelection() override;
    void Stop() override;

    // kbit/s as the page shows it: Mbps with two decimals.
    static QString MbpsText(uint32_t kbps);

    const QTimer& UsageTimer() const { return *m_pUsageTimer; }

public slots:
    void UpdateResourceUsage();

private:
    // The window's, so that it goes with the window's teardown.
    QTimer* m_pUsageTimer;
    NET_DEVICE_NET_USING_INFO m_usage {};
};
