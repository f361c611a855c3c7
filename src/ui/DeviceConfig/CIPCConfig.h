#pragma once

#include "Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Ui {
class CIPC_ConfigClass;
}

// A new address and port for the camera of one IP channel. The opener hands
// in the present ones with GetNetAndName and calls ShowIPCInfo; after an
// accepted run m_byChanged tells whether m_struNetCfg holds a new address
// and port (its only bytes that are not zero).
class CIPCConfig : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CIPCConfig(QWidget* parent);
    ~CIPCConfig() override;

    void GetNetAndName(const QString& address, const QString& port, const QString& name);
    void ShowIPCInfo();

    uint8_t m_byChanged = 0;
    CORLINK_IPC_NETCFG m_struNetCfg {};

public slots:
    void SlotSettings();

protected:
    void Store() override;

private:
    std::unique_ptr<Ui::CIPC_ConfigClass> m_pUi;
    QString m_strAddress;
    QString m_strPort;
    QString m_strName;
};
