#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"

#include <memory>

class CAccountTable;
class CRemoteUser;
class QItemSelection;
class QModelIndex;

// The User row: the accounts the device keeps, added, changed and deleted
// in the edited user list the window shares (read when the window was
// built), and the list written on a save. A login account the device ranks
// below administrator sees and changes only itself.
class CDeviceUserPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    explicit CDeviceUserPage(const Context& context);
    ~CDeviceUserPage() override;

    void FirstSelection() override;
    void Save() override;
    bool HasPendingChanges() const override;

    // Whether the table lists every account (false: the own one only).
    bool IsAdminLogin() const;

public slots:
    void AddRemoteUser();
    void ModifyRemoteUser();
    void DeleteRemoteUser();
    void OnDoubleClicked(const QModelIndex& index);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

private:
    void ShowDeviceInfo_User();
    // A dialog on the window with what every mode hands it.
    std::unique_ptr<CRemoteUser> MakeDialog(int mode) const;

    CAccountTable* m_pAccounts = nullptr;
};
