#pragma once

#include "DeviceConfig/ConfigPageSteps.h"

#include <QObject>

class CNVRConfig;
class Ui_NVRWndConfig;
struct CNVRConfigState;

// The logic of one row of the NVR configuration window, on the steps every
// configuration window asks of its rows. GUI thread only.
class CNVRConfigPage : public QObject, public ConfigPageSteps {
    Q_OBJECT
public:
    struct Context {
        CNVRConfig& window;
        Ui_NVRWndConfig& ui;
        CNVRConfigState& state;
    };

    explicit CNVRConfigPage(const Context& context);
    ~CNVRConfigPage() override;

protected:
    // The row's page disabled, its banner saying it could not be read.
    void ShowUnread(int row);

    CNVRConfig& m_window;
    Ui_NVRWndConfig& m_ui;
    CNVRConfigState& m_state;
};

using NVRConfigPageList = ConfigPageList<CNVRConfigPage>;

// The pages the client's NVR configuration window has.
NVRConfigPageList NVRConfigPages();
