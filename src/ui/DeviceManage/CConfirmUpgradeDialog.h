#pragma once

#include "Dialog/CBaseDialog.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"

#include <memory>

namespace Ui {
class ConfirmUpgradeClass;
}

// Asks for the device's own password before an online upgrade. It accepts
// only when the typed password equals the one the device keeps for the
// client's login user, read from the device's user list; the client's
// stored password is never used. The list is wiped after each check and
// no password reaches a log.
class CConfirmUpgradeDialog : public CBaseDialog {
    Q_OBJECT
public:
    CConfirmUpgradeDialog(const Zelvio::CHandle<Zelvio::CDevice>& device, QWidget* parent);
    ~CConfirmUpgradeDialog() override;

    // Bytes of a user entry, and of its name and password fields.
    static constexpr int kUsers = 32;
    static constexpr int kEntryBytes = 792;
    static constexpr int kNameBytes = 32;
    static constexpr int kPasswordBytes = 16;

public slots:
    void OnConfirmUpgrade();

private:
    // Whether the device keeps this password for the login user.
    bool DeviceKeeps(const QString& password) const;

    std::unique_ptr<Ui::ConfirmUpgradeClass> m_pUi;
    Zelvio::CHandle<Zelvio::CDevice> m_hDevice;
};
