#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"
#include "InfoMgr/SMSMgr/CSMS.h"
#include "Public/CHandle.h"

#include <memory>

namespace Ui {
class AddSMSDlgUi;
}

// Adds a stream-media server, or changes the nick name, address and port of
// one, and brings the shared server list up to date before it closes.
class CAddSMSDlg : public CSettingsDialog {
    Q_OBJECT
public:
    CAddSMSDlg(const Zelvio::CHandle<Zelvio::CSMS>& server, QWidget* parent);
    ~CAddSMSDlg() override;

public slots:
    void OnAddSMS();
    void OnModifySMS();

private:
    struct Input {
        QString name;
        QString address;
        unsigned int port = 0;
    };
    Input ReadInput() const;
    SettingsCheckTable AddChecks();
    SettingsCheckTable ModifyChecks();
    void ShowModifyFailure(QWidget* near);

    std::unique_ptr<Ui::AddSMSDlgUi> m_pUi;
    Zelvio::CHandle<Zelvio::CSMS> m_hSMS;
    Zelvio::tagSMSData m_current;
};
