#pragma once

#include <QObject>

class CDeviceConfig;
class Ui_DeviceWndConfig;
struct CDeviceConfigState;

// The logic of one row of the configuration window. The window makes it
// once its form is set up, runs FirstSelection the first time the row is
// chosen (or its ChangePageto slot runs), and on a save asks each page that
// was read to Check, Store and Save. A page connects its own widgets in its
// constructor. Everything runs on the GUI thread.
class CDeviceConfigPage : public QObject {
    Q_OBJECT
public:
    struct Context {
        CDeviceConfig& window;
        Ui_DeviceWndConfig& ui;
        CDeviceConfigState& state;
    };

    explicit CDeviceConfigPage(const Context& context);
    ~CDeviceConfigPage() override;

    // The row's read and show step; the window runs it once.
    virtual void FirstSelection() = 0;
    // The widgets into the edited copies.
    virtual void Store() {}
    // Each item whose edited copy differs from its loaded copy to the device.
    virtual void Save() {}
    // Whether Save would write anything, under the conditions Save uses.
    virtual bool HasPendingChanges() const { return false; }
    // The page's fields before a save; false stops the save at the field.
    virtual bool Check() { return true; }
    // Ends the page's own threads and timers; on return none of them runs.
    virtual void Stop() {}

protected:
    // A notice at the lower right of the screen; with the device's name
    // before it and kept in the event list.
    void ShowToast(const QString& text) const;
    void ShowDeviceEvent(const QString& text) const;

    CDeviceConfig& m_window;
    Ui_DeviceWndConfig& m_ui;
    CDeviceConfigState& m_state;
};
