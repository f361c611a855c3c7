#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"

#include <corlink/Corlink.h>

#include <QByteArray>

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

    void FirstSelection() override;
    void Save() override;
    bool HasPendingChanges() const override;

    // Whether the table lists every account (false: the own one only).
    bool IsAdminLogin() const { return m_bAdminLogin; }

public slots:
    void AddRemoteUser();
    void ModifyRemoteUser();
    void DeleteRemoteUser();
    void OnDoubleClicked(const QModelIndex& index);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

private:
    void ShowDeviceInfo_User();
    void AppendRow(const CORLINK_USER_INFO_V30& entry, int slot, bool added);
    void WriteRow(int row, const CORLINK_USER_INFO_V30& entry, int slot, bool added);
    // The first slot whose name is the row's column-0 text, or -1.
    int SlotOfRow(int row) const;
    // A dialog on the window with what every mode hands it.
    std::unique_ptr<CRemoteUser> MakeDialog(int mode) const;
    void Toast(const char* text) const;

    bool m_bAdminLogin = true;
    int m_iOwnSlot = -1;
};
