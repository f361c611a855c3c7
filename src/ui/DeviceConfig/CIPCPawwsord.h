#pragma once

#include "Dialogs/CSettingsDialog.h"

#include <memory>

namespace Ui {
class CIPC_PawwsordClass;
}

// A new password for the camera of one IP channel: the operator types the
// one the recorder keeps for it, the new one and its confirmation. The
// opener hands in the channel's name and the kept password with ShowIPCInfo;
// after an accepted run GetNewPassword gives the new one. Both are cleared
// from memory with the dialog.
class CIPCPawwsord : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CIPCPawwsord(QWidget* parent);
    ~CIPCPawwsord() override;

    void ShowIPCInfo(const QString& name, const QString& password);
    QString GetNewPassword() const { return m_strNewPassword; }

public slots:
    void SlotSettings();

protected:
    void Store() override;

private:
    std::unique_ptr<Ui::CIPC_PawwsordClass> m_pUi;
    QString m_strPassword;
    QString m_strNewPassword;
};
