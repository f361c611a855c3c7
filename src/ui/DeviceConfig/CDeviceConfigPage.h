#pragma once

#include "ConfigPageSteps.h"

#include <QObject>

class CDeviceConfig;
class Ui_DeviceWndConfig;
struct CDeviceConfigState;

// The logic of one row of the device configuration window. The window makes
// it once its form is set up, runs FirstSelection the first time the row is
// chosen (or its ChangePageto slot runs), and on a save asks each page that
// was read to Check, Store and Save. A page connects its own widgets in its
// constructor. Everything runs on the GUI thread.
class CDeviceConfigPage : public QObject, public ConfigPageSteps {
    Q_OBJECT
public:
    struct Context {
        CDeviceConfig& window;
        Ui_DeviceWndConfig& ui;
        CDeviceConfigState& state;
    };

    explicit CDeviceConfigPage(const Context& context);
    ~CDeviceConfigPage() override;

protected:
    // A notice at the lower right of the screen; with the device's name
    // before it and kept in the event list.
    void ShowToast(const QString& text) const;
    void ShowDeviceEvent(const QString& text) const;

    CDeviceConfig& m_window;
    Ui_DeviceWndConfig& m_ui;
    CDeviceConfigState& m_state;
};
