/*
 * Builds a form that shows a device's name, address and user and takes a new password twice.
 * ChangeWhileFactory repeats it with a fresh dialog each round, whose confirm button leads to
 * OnModifyPassword. That slot checks both fields, sends the password to the device through the
 * SDK, and only on success updates the device's record and logs in again. The record is shared
 * with other threads, so its fields are read under m_dataMutex and copied out before slow work
 * starts.
 */
#include "CModifyPasswordDialog.h"

#include "ui_CModifyPasswordDialog.h"

#include "CAddDvrLoginThread.h"

#include "CBusinessInterfaceMgr.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CSingleton.h"
#include "ToolTip/CToolTip.h"

#include <corlink/CorlinkUsers.h>

#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <shared_mutex>
#include <string>

namespace {

// Secrets in SDK records are wiped once the call is over.
void Wipe(void* bytes, size_t size)
{
    // Unlike a memset on a buffer about to die, this call is not optimised away.
    explicit_bzero(bytes, size);
}

}  // namespace

CModifyPasswordDialog::CModifyPasswordDialog(const Zelvio::CHandle<Zelvio::CDevice>& device, QWidget* parent)
    : CBaseDialog(parent, true, true, false, true, true), m_pUi(std::make_unique<Ui::ModifyPasswordClass>()),
      m_hDevice(device)
{
    m_pUi->setupUi(GetSetUpUiWidget());
    SetShowCloseBtn(false);
    SetShowLeftBtn(false);
    // Drops the base's own connection, which would accept the dialog before the fields are
    // checked. It must precede the connect below, or that one would be dropped too.
    disconnect(ConfirmButton(), &QPushButton::clicked, nullptr, nullptr);
    SetTitle(tr("Warning"));
    m_pUi->m_pNewPasswordLEdit->setMaxLength(16);
    m_pUi->m_pConfirmPasswordLEdit->setMaxLength(16);
    // A copy lets the widgets be filled without holding the lock. It carries the password as well,
    // hence the wipe once the fields are set.
    Zelvio::tagDeviceData data;
    {
        std::shared_lock<std::shared_mutex> lock(m_hDevice->m_dataMutex);
        data = m_hDevice->m_struDevice;
    }
    m_pUi->m_pNickNameLEdit->setText(QString::fromLatin1(data.Name));
    m_pUi->m_pIpLEdit->setText(QString::fromLatin1(data.Address));
    m_pUi->m_pUserNameLEdit->setText(QString::fromLatin1(data.UserName));
    Wipe(data.UserPwd, sizeof data.UserPwd);
    connect(ConfirmButton(), &QPushButton::clicked, this, &CModifyPasswordDialog::OnModifyPassword);
    SetConfirmBtnText(tr("Confirm"));
    m_pUi->m_pNewPasswordLEdit->setFocus();
}

CModifyPasswordDialog::~CModifyPasswordDialog() = default;

void CModifyPasswordDialog::ChangeWhileFactory(const Zelvio::CHandle<Zelvio::CDevice>& device, QWidget* parent)
{
    const std::string factory =
        Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetFactoryPassword().toLatin1().toStdString();
    // The lock is held only for the read, not while the dialog is open, so writers of the record
    // never wait for the operator.
    auto stored = [&device]() {
        std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
        return std::string(device->m_struDevice.UserPwd);
    };
    // Online state and password are read anew each round. If the device refuses each time, the
    // factory password stays stored, so tries 0, 1 and 2 each show a dialog and the fourth test
    // ends the loop.
    for (int tries = 0; tries < kPasswordChangeTries && device->m_bOnline.load() && stored() == factory; ++tries) {
        CModifyPasswordDialog change(device, parent);
        change.exec();
    }
}

void CModifyPasswordDialog::ShowTip(QLineEdit* focus, QLineEdit* at, const QString& text)
{
    focus->setFocus();
    CToolTip::showText(CToolTip::AtField(at), text, at);
}

// The first failed check shows its tip and returns with the dialog still open; nothing reaches the
// device until all have passed. The quote check runs first, so a lone ' is reported as a bad
// symbol, not as a mismatch.
void CModifyPasswordDialog::OnModifyPassword()
{
    QLineEdit* fresh = m_pUi->m_pNewPasswordLEdit;
    QLineEdit* again = m_pUi->m_pConfirmPasswordLEdit;
    const QString password = fresh->text();
    const QString confirmation = again->text();
    const QChar quote = QLatin1Char('\'');
    if (password.contains(quote)) {
        ShowTip(fresh, fresh, tr("Password cannot contain the following symbol (')."));
        return;
    }
    if (confirmation.contains(quote)) {
        ShowTip(again, again, tr("Password cannot contain the following symbol (')."));
        return;
    }
    if (password.isEmpty()) {
        ShowTip(fresh, fresh, tr("Password cannot be empty."));
        return;
    }
    if (password != confirmation) {
        ShowTip(again, again, tr("The password you typed do not match."));
        return;
    }
    if (password == Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetFactoryPassword()) {
        ShowTip(again, fresh, tr("Please do not use original password!"));
        return;
    }

    // Zeroed, so a name or password shorter than its field is still terminated after the bounded
    // copies below.
    CORLINK_SINGLE_USER user {};
    user.size = sizeof user;
    CORLINK_SINGLE_PASSWORD secret {};
    secret.size = sizeof secret;
    int32_t userId = -1;
    {
        std::shared_lock<std::shared_mutex> lock(m_hDevice->m_dataMutex);
        // The device's field is filled to its width, a terminator only when
        // the name is shorter, as the password's below.
        const char* name = m_hDevice->m_struDevice.UserName;
        memcpy(user.userName, name,
               std::min(strnlen(name, sizeof m_hDevice->m_struDevice.UserName), sizeof user.userName));
        userId = m_hDevice->m_lUserID.load();
    }
    std::string plain = password.toLatin1().toStdString();
    memcpy(secret.password, plain.data(), std::min(plain.size(), sizeof secret.password));
    const int changed = CORLINK_SetSingleUserPWD(userId, &user, &secret);
    // Read at once, before another SDK call can replace the error.
    const uint32_t error = changed ? 0 : CORLINK_GetLastError();
    Wipe(&secret, sizeof secret);

    if (changed) {
        m_bChanged = true;
        // The order matters: the login is given only the device, so the new password must be in
        // its record first, and the old session ends before the new one starts.
        m_hDevice->ModifyPassword(plain);
        Wipe(plain.data(), plain.size());
        m_hDevice->Logout();
        CAddDvrLoginThread::LoginBehindWait(m_hDevice, this);
        CWarningDlg::ShowMessageInfo(tr("Information"), tr("Password changed successfully!"), this, true);
    } else {
        Wipe(plain.data(), plain.size());
        CWarningDlg::ShowMessageInfo(tr("Information"), tr("Password changed failed!"), this, false);
        QString entry = tr("Password changed failed!");
        if (error != 0)
            entry += QString::fromLatin1(CORLINK_GetErrorMsg(error));
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowEventInformation(entry, true);
    }
    // A refused change closes the dialog with accept() too, so the exec() result does not tell
    // success; IsChanged does.
    fresh->clear();
    again->clear();
    accept();
}

QPushButton* CModifyPasswordDialog::ConfirmButton() const
{
    return findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"));
}
