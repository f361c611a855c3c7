#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class DlgFTPSettings;
}

// The device's FTP servers: the main one and, when the device has one, the
// second, each with its account and the directories made on the server.
// After an accepted run both records hold the edit; header words and
// reserved bytes stay as handed in.
class CFTPSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CFTPSettings(QWidget* parent);
    ~CFTPSettings() override;

    void ShowFTPInfo();
    void ShowAllState(bool on);
    void ShowSecondState(bool on);

    CORLINK_FTPCFG m_FTPCfg {};
    CORLINK_FTPCFG m_SecondFTPCfg {};
    bool m_bSecondFTP = false;

public slots:
    void SetAllState();
    void OnSetSecondState();
    void SlotSettings();
    void OnSlotCurrentIndexChanged(int level);
    void OnSlotSecondIndexChanged(int level);

private:
    // The controls of one server's tab.
    struct Tab {
        int index;
        QCheckBox* enable;
        QLineEdit* server;
        QLineEdit* port;
        QLineEdit* user;
        QLineEdit* password;
        QComboBox* root;
        QComboBox* top;
        QComboBox* sub;
    };
    static SettingsFieldTable Fields(const Tab& tab);
    static void Show(const Tab& tab, const CORLINK_FTPCFG& record);
    static void Write(const Tab& tab, CORLINK_FTPCFG& record);
    static void ShowState(const Tab& tab, bool on);
    static void FollowSwitch(const Tab& tab);
    static void FollowLevel(const Tab& tab, int level);
    // The tab's checks while its server is on; the second's port must be
    // 1 to 65535 where the main one only must be given.
    SettingsCheckTable Checks(const Tab& tab, bool second) const;

    std::unique_ptr<Ui::DlgFTPSettings> m_pUi;
    Tab m_main {};
    Tab m_second {};
};
