#pragma once

#include "CModifyPasswordDialog.h"
#include "Dialog/CBaseDialog.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"
#include "vydr/UiVydrDeviceInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QLineEdit;
class QPushButton;
namespace Ui {
class AddDVRWidgetClass;
}

// Registers a new device in one of its login modes, or changes the
// connection data of a stored one; logs it in behind a wait dialog and has
// a factory password replaced at once.
class CAddDvrDialog : public CBaseDialog {
    Q_OBJECT
public:
    CAddDvrDialog(const Zelvio::CHandle<Zelvio::CDevice>& device, QWidget* parent);
    ~CAddDvrDialog() override;

    // Opens the dialog on a stored device as its connection settings; true
    // when the change was confirmed.
    static bool ModifyDevice(const Zelvio::CHandle<Zelvio::CDevice>& device, QWidget* parent);

    // The limits of the connection form's fields, which the NVR dialog
    // shares: port digits, byte lengths, password length.
    static void LimitConnectionFields(Ui::AddDVRWidgetClass& form);

    void ShowIPAndPort(const QString& ip, const QString& port);
    void SetBatchMode();
    void SetBatchDevData(const QList<UiVYDR_DEVICE_INFO>& devices);
    bool IsBatchAddMode() const { return m_bBatchMode; }
    bool IsModifyMode() const { return m_bModifyMode; }
    bool IsImportToGroup() const;
    unsigned int GetDeviceLsh() const { return m_uDeviceLsh; }
    int DeviceIdFlag() const { return m_iDeviceIdFlag; }
    const QList<UiVYDR_DEVICE_INFO>& BatchDevices() const { return m_batchDevices; }

    // The change dialog is asked at most this often after one login.
    static constexpr int kPasswordChangeTries = CModifyPasswordDialog::kPasswordChangeTries;

public slots:
    void OnAddDVR();
    void OnModifyDVR();
    void OnVydrSearch();
    void OnLoginTypeChanged(bool checked);
    void OnPrivateDomainChanged(bool checked);
    void DomainStateChanged(int state);
    void OnBatchAddDVR();
    void OnAddEnd(const QList<unsigned int>& keys, const QStringList& failed, bool limit);
    void OnImportEnd(const QStringList& failed);

protected:
    void OnConfirmKey() override;

private:
    // The base dialog's confirm button.
    QPushButton* ConfirmButton() const;
    struct Input {
        QString name;
        QString address;
        unsigned short port = 0;
        QString user;
        QString password;
        QString deviceName;
        bool privateDomain = false;
    };

    Input ReadInput() const;
    // The checks in order; the first that fails shows its tip and gives false.
    bool Validate(const Input& input, bool modify);
    void ShowTip(QLineEdit* field, const QString& text);
    Zelvio::CHandle<Zelvio::CDevice> Create(Input input);
    bool Modify(Input input);
    // A login failure worth telling: not an encoder, or a duplicate.
    void ShowLoginFailure(QWidget* near);
    // A new device that is no encoder (an NVR, say) is removed again, the
    // dialog rejected and the user told where NVRs go; false for any other
    // failure.
    bool TurnAwayNotEncoder(QWidget* near);
    // While the stored password is the factory one, the change is asked.
    void ForcePasswordChange();
    void Remember();
    void ShowBatchResult(const QString& text, bool failed);

    std::unique_ptr<Ui::AddDVRWidgetClass> m_pUi;
    Zelvio::CHandle<Zelvio::CDevice> m_hDevice;
    bool m_bModifyMode;
    unsigned int m_uDeviceLsh = 0;
    bool m_bBatchMode = false;
    QList<UiVYDR_DEVICE_INFO> m_batchDevices;
    bool m_bBatchCancelled = false;
    int m_iDeviceIdFlag = 0;
};
