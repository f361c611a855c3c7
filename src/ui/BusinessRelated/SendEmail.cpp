/*
 * Checks the e-mail right, copies the settings and texts, and hands a complete mail with a
 * completion callback to CMailSender. The callback gets an Outcome whose step decides both what
 * the operator sees and which operation-log row is written. Call and callback share nothing but
 * the values captured by copy, so a later change of settings or user does not alter the report. A
 * refusal ends the call before any setting is read and leaves no log row.
 */
#include "SendEmail.h"

#include "CMailSender.h"
#include "UserPrivilege.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/Utility.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

constexpr uint32_t kEmailModule = 0x60000;

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

// Looks the code up among the e-mail module's error texts and puts the reason directly after it,
// so a reason has to bring its own leading space. Without a presenter nothing is shown.
void ShowFailure(uint32_t code, QWidget* parent, const QString& reason = QString())
{
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowInfoAtRightBottomANDAddEvent(
            presenter->GetLastErrorInfo(kEmailModule, code, QString(), QString()) + reason, parent, false);
}

// On the GUI thread once the send has ended; parent is null when the widget
// that sent it has gone meanwhile.
void ShowOutcome(const CMailSender::Outcome& outcome, QWidget* parent, const QString& server, const QString& port,
                 uint32_t sender)
{
    using Zelvio::tagOperationLog;
    if (outcome.step == CMailSender::Sent) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInformationAtScreenRightBottom(
                QCoreApplication::translate("QObject", "Email send successful."), parent, false);
    } else {
        // The step itself serves as the error code. Server, port and reason are added for
        // SendFailed alone; other failures show just the error text.
        ShowFailure(outcome.step, parent,
                    outcome.step == CMailSender::SendFailed ? qZelvio::MailFailureReason(server, port, outcome.reason)
                                                           : QString());
    }
    // Built outside the presenter check, so the log row is written even when nothing could be
    // shown.
    tagOperationLog row = outcome.step == CMailSender::Sent
        ? qZelvio::MakeOperationLog(tagOperationLog::EmailSendSuccess,
                                    QCoreApplication::translate("QObject", "Email send success"))
        : qZelvio::MakeOperationLog(tagOperationLog::EmailSendFailed,
                                    QCoreApplication::translate("QObject", "Email send failed"));
    // The mail is the deed of who sent it, whoever is logged in by now.
    row.CurrentUserLSH = sender;
    qZelvio::AddOperationLog(row);
}

}  // namespace

namespace qZelvio {

QString MailFailureReason(const QString& server, const QString& port, const QString& reason)
{
    // The three-argument arg fills all places in one pass, so a "%1" inside the reason stays as it
    // is. Server "mail", port "25" and an empty reason give " (mail:25)".
    return QStringLiteral(" (%1:%2%3)").arg(server, port, reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

}  // namespace qZelvio

void SendEmail(QString subject, QString body, QStringList attachments, QWidget* parent)
{
    if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::SendEmail)) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInfoAtRightBottomANDAddEvent(QCoreApplication::translate("QObject", "No email privilege."),
                                                        parent, false);
        return;
    }

    // All the send needs is taken now: a setting changed meanwhile does not
    // reach a mail under way.
    Zelvio::tagEmailData settings;
    // Without an e-mail configuration the settings keep their initial values and the send still
    // goes ahead with them.
    if (Zelvio::CEmailCfg* config = Zelvio::CSystemCfgMgr::Instance()->GetEmailCfg())
        settings = config->GetEmailData();
    CMailSender::Mail mail;
    mail.server = settings.SMTPAddr;
    mail.port = settings.SMTPPort;
    mail.ssl = settings.IsSSL;
    mail.password = settings.SMTPPwd;
    Zelvio::CopyText(mail.from.user, settings.SMTPUserName);
    Zelvio::CopyText(mail.from.address, settings.EmailFrom);
    Zelvio::CopyText(mail.from.name, settings.EmailFrom);
    Zelvio::CopyText(mail.to.address, settings.EmailTo);
    Zelvio::CopyText(mail.to.name, settings.EmailTo);
    mail.subject = qZelvio::ConvertFromUnicodeByteArray(subject, false).toStdString();
    mail.body = qZelvio::ConvertFromUnicodeByteArray(body, false).toStdString();
    mail.attachments.reserve(size_t(attachments.size()));
    for (const QString& file : attachments)
        mail.attachments.push_back(qZelvio::ConvertFromUnicodeQString(file, false));

    // Kept apart from the mail, which is moved away below, because the failure text needs both.
    const QString server = QString::fromLatin1(settings.SMTPAddr);
    const QString port = QString::number(settings.SMTPPort);
    const uint32_t sender = g_CurrentUserLSH();
    // Turns null when the widget is destroyed; a plain pointer held by the callback would dangle.
    QPointer<QWidget> near(parent);
    CMailSender::Start(std::move(mail), [near, server, port, sender](const CMailSender::Outcome& outcome) {
        ShowOutcome(outcome, near.data(), server, port, sender);
    });
}
