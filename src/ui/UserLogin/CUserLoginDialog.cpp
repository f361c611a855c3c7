#include "CUserLoginDialog.h"

#include "Public/GuiHelper.h"
#include "ToolTip/CToolTip.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>

namespace {

CUserLoginDialog::LoginCheck& Check()
{
    static CUserLoginDialog::LoginCheck check;
    return check;
}

CUserLoginDialog::LoginRecord& Record()
{
    static CUserLoginDialog::LoginRecord record;
    return record;
}

CUserLoginDialog::UsersExist& Exist()
{
    static CUserLoginDialog::UsersExist exist;
    return exist;
}

CUserLoginDialog::RegisterFirst& Register()
{
    static CUserLoginDialog::RegisterFirst registerFirst;
    return registerFirst;
}

void ShowTipAt(QWidget* field, const QString& text)
{
    field->setFocus();
    CToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), text, field);
}

}  // namespace

void CUserLoginDialog::SetRegistration(UsersExist exist, RegisterFirst registerFirst)
{
    Exist() = std::move(exist);
    Register() = std::move(registerFirst);
}

void CUserLoginDialog::SetLoginCheck(LoginCheck check, LoginRecord record)
{
    Check() = std::move(check);
    Record() = std::move(record);
}

CUserLoginDialog::CUserLoginDialog(LoginType type, QWidget* parent)
    : CBaseDialog(parent, true, true, true, false, true), m_type(type)
{
    const bool registration = Exist() && Register() && !Exist()();
    SetTitle(registration          ? tr("Register Administrator")
             : type == SwitchUser ? tr("User Switch")
             : type == Unlock     ? tr("Unlock")
                                  : tr("Login"));
    setWindowTitle(GetTitle());
    SetConfirmBtnText(registration ? tr("Register") : tr("Login"));
    SetCancelBtnText(tr("Cancel"));
    SetOKBtnBehavior(false);
    SetCancleBtnBehavior(false);

    QWidget* content = GetSetUpUiWidget();
    auto* form = new QFormLayout(content);
    form->setContentsMargins(20, 10, 20, 15);
    m_pUserName = new QLineEdit(content);
    m_pUserName->setObjectName(QStringLiteral("pUserName"));
    m_pUserName->setMaxLength(16);
    m_pPassword = new QLineEdit(content);
    m_pPassword->setObjectName(QStringLiteral("pPassword"));
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pPassword->setMaxLength(16);
    form->addRow(tr("User Name:"), m_pUserName);
    form->addRow(tr("Password:"), m_pPassword);
    if (registration) {
        m_pVerPassword = new QLineEdit(content);
        m_pVerPassword->setObjectName(QStringLiteral("pVerPassword"));
        m_pVerPassword->setEchoMode(QLineEdit::Password);
        m_pVerPassword->setMaxLength(16);
        form->addRow(tr("Confirm:"), m_pVerPassword);
    }
    setFixedSize(350, registration ? 240 : 230);

    connect(this, &CBaseDialog::ClickedOKBtnSig, this, &CUserLoginDialog::OnLogin);
    connect(this, &CBaseDialog::ClickedCancleBtnSig, this, &CUserLoginDialog::OnCancle);
}

void CUserLoginDialog::OnLogin()
{
    if (IsRegistration()) {
        RegisterSuperAdmin();
        return;
    }
    const QString name = m_pUserName->text().trimmed();
    if (name.isEmpty()) {
        ShowTipAt(m_pUserName, tr("User name cannot be empty."));
        return;
    }
    const std::string password = qZelvio::ConvertFromUnicodeQString(m_pPassword->text(), false);
    if (!Check() || !Check()(qZelvio::ConvertFromUnicodeQString(name, false), password)) {
        m_pPassword->clear();
        ShowTipAt(m_pPassword, tr("Password is incorrect."));
        return;
    }
    if (Record())
        Record()(qZelvio::ConvertFromUnicodeQString(tr("User Login"), false));
    accept();
}

void CUserLoginDialog::RegisterSuperAdmin()
{
    const QString name = m_pUserName->text().trimmed();
    if (name.isEmpty()) {
        ShowTipAt(m_pUserName, tr("Please register super user."));
        return;
    }
    if (m_pPassword->text() != m_pVerPassword->text()) {
        m_pVerPassword->clear();
        ShowTipAt(m_pVerPassword, tr("Password you typed do not match."));
        return;
    }
    if (!Register()(qZelvio::ConvertFromUnicodeQString(name, false),
                    qZelvio::ConvertFromUnicodeQString(m_pPassword->text(), false))) {
        ShowTipAt(m_pUserName, tr("Failed to register super user."));
        return;
    }
    if (Record())
        Record()(qZelvio::ConvertFromUnicodeQString(tr("User Login"), false));
    accept();
}

void CUserLoginDialog::OnCancle()
{
    if (m_type == Unlock) {
        m_pPassword->clear();
        emit SignalIsLock(true);
    }
    reject();
}

void CUserLoginDialog::closeEvent(QCloseEvent* event)
{
    if (m_type != StartUp) {
        event->ignore();
        return;
    }
    CBaseDialog::closeEvent(event);
}
