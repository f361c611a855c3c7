#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"
#include "InfoMgr/NVRMgr/CNVR.h"
#include "Public/CHandle.h"
#include "vydr/UiVydrDeviceInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class AddDVRWidgetClass;
}

// Registers an NVR by address, common domain or resolution server, changes
// the connection data of a stored one, or adds the NVRs picked on the LAN
// in one batch with one account. Logs the NVR in, lists it and arms it.
class CAddNvrDialog : public CSettingsDialog {
    Q_OBJECT
public:
    using HNVR = Zelvio::CHandle<Zelvio::CNVR>;

    CAddNvrDialog(const HNVR& nvr, QWidget* parent);
    ~CAddNvrDialog() override;

    void SetBatchMode();
    void SetBatchDevData(const QList<UiVYDR_DEVICE_INFO>& devices);
    void ShowIPAndPort(const QString& ip, const QString& port);
    bool IsBatchAddMode() const { return m_bBatchAddMode; }

    static constexpr unsigned short kLowestPort = 2000;

public slots:
    void DomainStateChanged(int state);
    void OnAddNVR();
    void OnModifyNVR();
    void VydrSearch();
    void OnBatchAddNVR();
    void OnAddEnd(const QList<uint>& listAddedDevlsh, const QStringList& addFailedList, bool bMax);

private:
    struct Input {
        QString name;
        QString address;
        unsigned short port = 0;
        QString user;
        QString password;
        QString identification;
        bool privateDomain = false;
    };
    Input ReadInput() const;
    SettingsCheckTable SingleChecks();
    SettingsCheckTable CredentialChecks();
    HNVR Create(const Input& input) const;
    bool Modify(const Input& input);
    // Tells the refusals worth telling: no NVR, or one already stored.
    void LoginAndReport();
    void Remember(const Input& input);
    Zelvio::tagNVRData Data() const;

    std::unique_ptr<Ui::AddDVRWidgetClass> m_pUi;
    HNVR m_hNVR;
    bool m_bBatchAddMode = false;
    QList<UiVYDR_DEVICE_INFO> m_listBatchDev;
};
