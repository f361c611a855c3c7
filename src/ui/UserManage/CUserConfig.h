#pragma once

#include "Dialog/CBaseDialog.h"

#include <memory>

class CUserPerModel;
class CUserPerTargetModel;
class QModelIndex;

namespace Ui {
class CUserConfigWidget;
}

namespace Zelvio {
class CUser;
}

// Adds a user (no user given) or modifies one: level, name, password and the
// permissions per camera and device. What may be changed follows the user
// manager's rule of who may manage whom. An add closes the dialog; a modify
// saves at once and leaves it open.
class CUserConfig : public CBaseDialog {
    Q_OBJECT
public:
    CUserConfig(QWidget* parent, Zelvio::CUser* user);
    ~CUserConfig() override;

    CUserPerModel* PermissionModel() const { return m_pPerModel; }
    CUserPerTargetModel* TargetModel() const { return m_pTargetModel; }

public slots:
    void OnSave();
    void OnDefaultPermission();
    void OnUserInfoChanged();
    void OnPermissionChanged(const QString& strPerName);
    void OnPerItemChanged(const QModelIndex& miIndex);
    void OnPerDataChanged(const QModelIndex& miIndex);
    void OnGroupDataChanged(const QModelIndex& miIndex);
    void OnLeftTreeHeaderChecked(int iCheckState);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InitFrame();
    bool IsEditable() const;
    void ConnectPerData(bool on);
    void SaveAdded(const QString& name, const QString& password, int level);
    void SaveModified(const QString& name, const QString& password, int level);

    std::unique_ptr<Ui::CUserConfigWidget> m_pUi;
    Zelvio::CUser* m_pUser;
    bool m_bAdd = false;
    bool m_bPermissionsChanged = false;
    CUserPerModel* m_pPerModel = nullptr;
    CUserPerTargetModel* m_pTargetModel = nullptr;
};
