#pragma once

#include "Dialog/CBaseDialog.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"

#include <memory>

class QLineEdit;
class QPushButton;
namespace Ui {
class ModifyPasswordClass;
}

// Makes the operator replace a device's factory password at once: the new
// one is set on the device, stored, and the device logs in again with it.
// Confirm is the only way out.
class CModifyPasswordDialog : public CBaseDialog {
    Q_OBJECT
public:
    CModifyPasswordDialog(const Zelvio::CHandle<Zelvio::CDevice>& device, QWidget* parent);
    ~CModifyPasswordDialog() override;

    // Whether the device took the new password.
    bool IsChanged() const { return m_bChanged; }

    // While the logged-in device still has the factory password, the change
    // is asked, at most this often: a device that always refuses would
    // otherwise trap the operator.
    static void ChangeWhileFactory(const Zelvio::CHandle<Zelvio::CDevice>& device, QWidget* parent);
    static constexpr int kPasswordChangeTries = 3;

public slots:
    void OnModifyPassword();

private:
    // The base dialog's confirm button.
    QPushButton* ConfirmButton() const;
    void ShowTip(QLineEdit* focus, QLineEdit* at, const QString& text);

    std::unique_ptr<Ui::ModifyPasswordClass> m_pUi;
    Zelvio::CHandle<Zelvio::CDevice> m_hDevice;
    bool m_bChanged = false;
};
