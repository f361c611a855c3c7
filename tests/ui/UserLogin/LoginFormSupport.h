#pragma once

#include "UserLogin/CUserLoginDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace ZelvioTest {

// Fills the login dialog as a person would: the super user's name and both
// password boxes while it registers, else the user name and the password.
// Returns the button that confirms it.
inline QPushButton* FillLoginForm(CUserLoginDialog* dialog, const QString& name, const QString& password)
{
    if (dialog->IsRegistration()) {
        dialog->findChild<QLineEdit*>(QStringLiteral("m_pEditUserName"))->setText(name);
        dialog->findChild<QLineEdit*>(QStringLiteral("pVerPassword"))->setText(password);
    } else {
        dialog->findChild<QComboBox*>(QStringLiteral("pUserComboBox"))->setEditText(name);
    }
    dialog->findChild<QLineEdit*>(QStringLiteral("pPassword"))->setText(password);
    return dialog->findChild<QPushButton*>(QStringLiteral("pLoginBtn"));
}

}  // namespace ZelvioTest
