#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

class QLabel;

// "Channel Information": a text the caller sets, the groups holding a
// channel's camera.
class CNVRChannelInfoWidget : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CNVRChannelInfoWidget(QWidget* parent);

    QLabel* m_label = nullptr;
};
