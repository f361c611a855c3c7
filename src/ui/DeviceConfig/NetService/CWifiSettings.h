#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"
#include "InfoMgr/CapabilitySet/NetworkSetting.h"

#include <corlink/Corlink.h>

#include <array>
#include <memory>

class CPathComboBox;
class QAbstractButton;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
namespace Ui {
class DlgWifiSettings;
}

// The device's wireless network and WPS. Its certificate uploads, PIN
// update and WPS connection talk to the device with m_lUserID; after an
// accepted run the WPS, WPS connect, Wi-Fi and work mode records hold the
// edit. While a certificate upload runs the dialog neither confirms nor
// closes.
class CWifiSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CWifiSettings(QWidget* parent);
    ~CWifiSettings() override;

    void ShowWifiInfo();
    // Whether a certificate upload is under way.
    bool Uploading() const;

    int m_lUserID = -1;
    int m_iWorkModeResult = 0;
    Zelvio::NetworkSetting m_NetworkSetting;
    CORLINK_PIN_PARAM m_PinParam {};
    CORLINK_WPS_PARAM m_WPSParam {};
    CORLINK_WPS_CONNECT_PARAM m_WPSConnectParam {};
    CORLINK_WIFI_CFG m_WifiCfg {};
    CORLINK_WIFI_WORKMODE m_WifiWorkMode {};

public slots:
    void SlotSettings();
    void OnClose();
    void SelectWIFI();
    void OnRBtnNoneClick() { SetRationControlsState(0); }
    void OnRBtnWEPClick() { SetRationControlsState(1); }
    void OnRBtnWPAPSKClick() { SetRationControlsState(2); }
    void OnRBtnWPAEnterpriseClick() { SetRationControlsState(3); }
    void OnRBtnWPA2PSKClick() { SetRationControlsState(4); }
    void OnRBtnWPA2EnterpriseClick() { SetRationControlsState(5); }
    void OnRBtnTTLSClick() { SetWPAEnterpriseControlsState(0); }
    void OnRBtnPEAPClick() { SetWPAEnterpriseControlsState(1); }
    void OnRBtnTLSClick() { SetWPAEnterpriseControlsState(2); }
    void OnRBtnKeyFirstClick() { SetKeyControlsState(0); }
    void OnRBtnKeySecondClick() { SetKeyControlsState(1); }
    void OnRBtnKeyThirdClick() { SetKeyControlsState(2); }
    void OnRBtnKeyFourthClick() { SetKeyControlsState(3); }
    void SetUseDhcp(int index);
    void OnObtainStateChanged(int state);
    void OnWPSStateChanged(int state);
    void OnPBCClick();
    void OnAPPINClick();
    void OnUpdatePinCode();
    void OnConnectWPSClick();
    void OnCAUploadClick() { OnUploadClick(m_uploads[0]); }
    void OnUserUploadClick() { OnUploadClick(m_uploads[1]); }
    void OnPrivateKeyUploadClick() { OnUploadClick(m_uploads[2]); }
    void OnCAUploadTimer() { OnUploadTimer(m_uploads[0]); }
    void OnUserUploadTimer() { OnUploadTimer(m_uploads[1]); }
    void OnPrivateKeyUploadTimer() { OnUploadTimer(m_uploads[2]); }

protected:
    bool Validate() override;
    void Store() override;

private:
    // One certificate kind's upload: idle while the handle is -1.
    struct Upload {
        uint16_t kind = 0;
        CPathComboBox* path = nullptr;
        QPushButton* button = nullptr;
        QProgressBar* progress = nullptr;
        QTimer* timer = nullptr;
        int32_t handle = -1;
    };

    void InitControls();
    void InitChecks();
    void InitNetworkMode();
    void InitSecurityControls();
    void InitWEPControls();
    void InitWPAPControls(int mode);
    void InitWPAEControls(int mode);
    void InitWPAETTLSControls();
    void InitWPAEPEAPControls();
    void InitWPAETLSControls();
    void InitWPSControls();
    void SetRationControlsState(int mode);
    void SetKeyControlsState(int key);
    void SetWPAEnterpriseControlsState(int method);
    void SetEnterpriseInfo();
    void StoreSecurity();
    void StoreEnterprise();
    void StoreWPS();
    bool CheckEnterpriseTexts();
    // Refuses a router PIN or SSID of the AP PIN choice that its field of the
    // connection request cannot hold. True when there is none.
    bool CheckWpsTexts();
    // The router PIN and SSID fields of the connection request.
    SettingsFieldTable WpsFields() const;
    // The checked security button's mode, -1 for none.
    int CheckedSecurityMode() const;
    const Zelvio::WPA_enterprise& Enterprise(int mode) const;
    // The four WEP key buttons and their fields, key 1 first.
    std::array<QAbstractButton*, 4> KeyButtons() const;
    std::array<QLineEdit*, 4> KeyFields() const;
    void OnUploadClick(Upload& upload);
    void OnUploadTimer(Upload& upload);
    // Closes the upload's handle and resets it.
    void EndUpload(Upload& upload);
    // Back to idle after its handle was closed: no handle, the timer
    // stopped, the button offering the upload again.
    void ResetUpload(Upload& upload);

    std::unique_ptr<Ui::DlgWifiSettings> m_pUi;
    Upload m_uploads[3];
};
