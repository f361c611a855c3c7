#pragma once

#include "Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <array>
#include <memory>

namespace Ui {
class CIPCCustomProtocol;
}

// The recorder's 16 custom stream protocols, one on screen at a time. The
// opener fills m_struCustomPro and calls ShowCustomProInfo; after an accepted
// run the array holds the edits. Switching protocols keeps the one left when
// it is valid; OK keeps the one on screen and accepts only when it is valid.
class CIPCCustomProtocol : public CSettingsDialog {
    Q_OBJECT
public:
    static constexpr int kProtocols = 16;

    explicit CIPCCustomProtocol(QWidget* parent);
    ~CIPCCustomProtocol() override;

    void ShowCustomProInfo() { ShowCustomPro(0); }
    void ShowCustomPro(int index);
    // The form into protocol index when it is valid; else the warning, and
    // the record stays.
    bool SaveCustomPro(int index);

    std::array<CORLINK_CUSTOM_PROTOCAL, kProtocols> m_struCustomPro {};

public slots:
    void OnCustomProChanged(int index);
    void OnEnableSubStream(int state);
    void OnSlotSettings();

private:
    void InitialControls();
    bool Warn(int index, const QString& message);

    std::unique_ptr<Ui::CIPCCustomProtocol> m_pUi;
    SettingsFieldTable m_fields;
    int m_iCurrent = 0;
};
