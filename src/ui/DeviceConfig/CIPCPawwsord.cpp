#include "CIPCPawwsord.h"

#include "ui_CIPCPawwsord.h"

namespace {

constexpr int kPasswordChars = 16;

bool HasApostrophe(const QLineEdit* edit)
{
    return edit->text().contains(QLatin1Char('\''));
}

void Overwrite(QString& text)
{
    text.fill(QChar(0));
    text.clear();
}

}  // namespace

CIPCPawwsord::CIPCPawwsord(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 380, 280);
    TakeOverConfirm(&CIPCPawwsord::SlotSettings);
    m_pUi->m_plineEdit_IPChannel_2->setEnabled(false);
    m_pUi->m_plineEdit_IPChannel_2->setReadOnly(true);
    QLineEdit* old = m_pUi->m_plineEdit_OldPassword;
    QLineEdit* fresh = m_pUi->m_plineEdit_NewPassword;
    QLineEdit* confirm = m_pUi->m_plineEdit_ConfirmPassword;
    for (QLineEdit* edit : { old, fresh, confirm }) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(kPasswordChars);
    }
    const QString apostrophe = tr("Password cannot contain the following symbol (').");
    SetCheckTable({
        { [old] { return !HasApostrophe(old); }, apostrophe, old },
        { [this, old] { return old->text().trimmed() == m_strPassword; }, tr("The old password you typed do not match."),
            old },
        { [fresh] { return !HasApostrophe(fresh); }, apostrophe, fresh },
        { [confirm] { return !HasApostrophe(confirm); }, apostrophe, confirm },
        { [fresh, confirm] { return fresh->text().trimmed() == confirm->text().trimmed(); },
            tr("The password you typed do not match."), confirm },
    });
}

CIPCPawwsord::~CIPCPawwsord()
{
    Overwrite(m_strPassword);
    Overwrite(m_strNewPassword);
}

void CIPCPawwsord::ShowIPCInfo(const QString& name, const QString& password)
{
    m_pUi->m_plineEdit_IPChannel_2->setText(name);
    m_strPassword = password;
}

void CIPCPawwsord::SlotSettings()
{
    ConfirmFields();
}

void CIPCPawwsord::Store()
{
    m_strNewPassword = m_pUi->m_plineEdit_NewPassword->text().trimmed();
}
