#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace Ui {
class DlgSNMPSettings;
}

// The device's SNMP agent: its port, v1 and v2c with their communities and
// trap destination, and v3 with a read-write and a read-only user.
// InitialControls offers the versions the device allows before the record
// is copied in; after an accepted run m_SNMPCfg holds the edit.
class CSNMPSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CSNMPSettings(QWidget* parent);
    ~CSNMPSettings() override;

    void ShowSNMPInfo();
    void ShowAllState(bool version1, bool version2, bool version3);

    CORLINK_SNMPCFG_V30 m_SNMPCfg {};
    bool m_bVersion1 = false;
    bool m_bVersion2 = false;
    bool m_bVersion3 = false;

public slots:
    void OnSetAllState();
    void OnSlotSettings();
    void OnRWSecLevelChanged();
    void OnROSecLevelChanged();
    // The versions the device allows, before the record is copied in; with
    // v3 the dialog grows to hold its users.
    void InitialControls(bool bSupportSNMP_V1, bool bSupportSNMP_V2, bool bSupportSNMP_V3);

protected:
    bool Validate() override;
    void Store() override;

private:
    // The controls of one v3 user's tab.
    struct User {
        int tab;
        size_t offset;
        QLineEdit* name;
        QComboBox* level;
        QRadioButton* md5;
        QRadioButton* sha;
        QLineEdit* authPassword;
        QLineEdit* authConfirm;
        QRadioButton* des;
        QRadioButton* aes;
        QLineEdit* privPassword;
        QLineEdit* privConfirm;
    };
    static void ApplyLevel(const User& user);
    static void ShowUser(const User& user, const CORLINK_SNMPV3_USER& record);
    static void WriteUser(const User& user, CORLINK_SNMPV3_USER& record);
    SettingsCheckTable UserChecks(const User& user) const;

    std::unique_ptr<Ui::DlgSNMPSettings> m_pUi;
    User m_readWrite {};
    User m_readOnly {};
};
