#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <memory>

namespace Ui {
class CCreateCertificateDlg;
}

// The subject of a certificate to create: key type, password, country,
// state, locality, organization, unit, e-mail, common name and validity,
// with their limits. A form only: nothing opens it yet and it passes nothing
// on.
class CCreateCertificateDlg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CCreateCertificateDlg(QWidget* parent);
    ~CCreateCertificateDlg() override;

    void InitWindows();

private:
    std::unique_ptr<Ui::CCreateCertificateDlg> m_pUi;
};
