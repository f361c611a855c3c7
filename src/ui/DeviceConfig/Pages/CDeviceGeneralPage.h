#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/ConfigRecord.h"

#include <corlink/Corlink.h>

#include <QByteArray>
#include <QString>

// The General row: the device's name and number, recording overwrite,
// scaling of the outputs, IP camera synchronisation, IP camera plug and
// play and the output of the local menu. The name and number travel in the
// device parameters the window shares; the other records are the page's.
class CDeviceGeneralPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    explicit CDeviceGeneralPage(const Context& context);

    void FirstSelection() override;
    void Store() override;
    void Save() override;
    bool HasPendingChanges() const override;
    bool Check() override;

    // The text in the device codec, cut at a whole character so that it
    // takes at most limit bytes.
    static QByteArray DeviceBytesWithin(const QString& text, int limit);

private:
    bool Read();
    void Show();
    bool SupportsSynchronous() const;
    bool HasMenuOutput() const;

    ConfigRecord<CORLINK_SCALECFG> m_scale;
    ConfigRecord<CORLINK_SYNCHRONOUS_IPC> m_sync;
    ConfigBlock<CORLINK_MENU_OUTPUT_MODE> m_menuOutput;
};
