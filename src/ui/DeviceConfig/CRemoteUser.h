#pragma once

#include "Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <cstdint>
#include <memory>

class QModelIndex;

namespace Ui {
class RemoteUser;
}

// One account of a device's own user list, added or changed. The opener
// fills the public fields, calls ShowRemoteUserInfo and runs the dialog;
// exec gives 1 only once the input passed the checks and m_struUserInfo
// holds the account (its rights bytes as they came in). The dialog never
// talks to the device. The lists it was handed hold passwords: they are
// wiped when it goes.
class CRemoteUser : public CSettingsDialog {
    Q_OBJECT
public:
    enum Mode {
        kModeAdd = 0,
        kModeUser = 1,
        kModeAdministrator = 2,
        kModeOwnAccount = 3,
    };
    static constexpr uint8_t kLevelGuest = 0;
    static constexpr uint8_t kLevelOperator = 1;
    static constexpr uint8_t kLevelAdministrator = 2;
    static constexpr uint8_t kLevelNone = 255;

    explicit CRemoteUser(QWidget* parent);
    ~CRemoteUser() override;

    // The form filled from the fields below.
    void ShowRemoteUserInfo();

    // Row texts of an account: its name (read within its 32 bytes), its
    // bound IPv4 text and its MAC as lower-case hexadecimal pairs.
    static QString NameText(const CORLINK_USER_INFO_V30& entry);
    static QString IpText(const CORLINK_USER_INFO_V30& entry);
    static QString MacText(const CORLINK_USER_INFO_V30& entry);
    // The name as the device keeps it: device codec, cut at a whole
    // character within 32 bytes.
    static QByteArray NameBytes(const QString& name);

    // Rights 0 to 9 are local right n, 10 to 23 remote right n - 10.
    static constexpr int kRights = 24;
    static constexpr int kReservedRight = 21;
    static int GetPermissionSdkValue(int right);
    QString PermissionTypeToString(int right) const;
    int StringToPermissionType(const QString& text) const;

    int m_iMode = kModeAdd;
    // Adding: whether the device's first account has a level, that is,
    // whether the device uses levels.
    bool m_bSupportLevel = false;
    CORLINK_USER_V30 m_struUserCfg {};
    CORLINK_USER_INFO_V30 m_struUserInfo {};
    uint16_t m_wDevType = 0;
    uint8_t m_byAnalogChanNum = 0;
    bool m_bIPParaV40 = false;
    tagCORLINK_IPPARACFG_V40 m_struIPParaV40 {};
    bool m_bIPParaV31 = false;
    tagCORLINK_IPPARACFG_V31 m_struIPParaV31 {};
    // The device keeps a guest account: the address bindings are fixed.
    bool m_bGuestUser = false;

public slots:
    void SlotSettings();
    // A new current row of the rights list: its channels show.
    void OnPerDataChanged(const QModelIndex& current);
    // A right ticked or cleared: every channel of it follows.
    void OnCheckedDataChanged(const QModelIndex& index);

protected:
    void Store() override;

private:
    void InitAllControls();
    void SelectLevel();
    // The last slot equal byte for byte to the edited account, or -1.
    int GetUserIndex() const;
    bool NameIsUnique() const;
    // Whether the rights and channels may be ticked in this mode.
    bool RightsEditable() const { return m_iMode == kModeAdd || m_iMode == kModeUser; }
    void InitRightTree();
    void InitChannelTree();
    QModelIndex GetIndexByType(int right) const;
    void SetRightTreeItemStatus(const QModelIndex& index, const QString& text, bool checked, int position);
    void ShowChannelRight(int right);
    void SetChannelRight(int right);
    void SaveChannelRight(int right);
    void SaveRightTree(int right, bool state);
    void ShowRightTree(int right);
    // The right's per-channel bytes in the edited account, or null.
    uint8_t* ChannelBytes(int right);

    std::unique_ptr<Ui::RemoteUser> m_pUi;
    int m_iUserIndex = -1;
    int m_iCurrentRight = -1;
    // Rights-list ticks are the user's only once the form is filled.
    bool m_bShown = false;
};
