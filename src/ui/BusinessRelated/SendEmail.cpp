#include "SendEmail.h"

#include "UserPrivilege.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/Utility.h"

#include <postra/Postra.h>

#include <QCoreApplication>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kEmailModule = 0x60000;
enum EmailError : uint32_t { ConstructFailed = 1, AddFilesFailed = 2, SendFailed = 3 };

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

void ShowFailure(uint32_t code, QWidget* parent, const QString& reason = QString())
{
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowInfoAtRightBottomANDAddEvent(
            presenter->GetLastErrorInfo(kEmailModule, code, QString(), QString()) + reason, parent, false);
}

}  // namespace

namespace qZelvio {

QString MailFailureReason(const QString& server, const QString& port)
{
    const QString reason = QString::fromUtf8(mail_error_text());
    return QStringLiteral(" (%1:%2%3)").arg(server, port, reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

}  // namespace qZelvio

void SendEmail(QString subject, QString body, QStringList attachments, QWidget* parent)
{
    using Zelvio::tagOperationLog;
    if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::SendEmail)) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInfoAtRightBottomANDAddEvent(QCoreApplication::translate("QObject", "No email privilege."),
                                                        parent, false);
        return;
    }

    Zelvio::tagEmailData settings;
    if (Zelvio::CEmailCfg* config = Zelvio::CSystemCfgMgr::Instance()->GetEmailCfg())
        settings = config->GetEmailData();
    const QByteArray subjectText = qZelvio::ConvertFromUnicodeByteArray(subject, false);
    const QByteArray bodyText = qZelvio::ConvertFromUnicodeByteArray(body, false);

    MAIL_ADDRESS from {};
    Zelvio::CopyText(from.user, settings.SMTPUserName);
    Zelvio::CopyText(from.address, settings.EmailFrom);
    Zelvio::CopyText(from.name, settings.EmailFrom);
    MAIL_ADDRESS to {};
    Zelvio::CopyText(to.address, settings.EmailTo);
    Zelvio::CopyText(to.name, settings.EmailTo);

    MAIL_INFO mail {};
    std::vector<std::string> paths;
    paths.reserve(size_t(attachments.size()));
    for (const QString& file : attachments)
        paths.push_back(qZelvio::ConvertFromUnicodeQString(file, false));
    std::vector<char*> pathList;
    for (std::string& path : paths)
        pathList.push_back(path.data());

    // The texts are UTF-8 throughout, and the mail says so.
    bool sent = false;
    if (construct_mail(&mail, &from, &to, 1, subjectText.constData(), "3", bodyText.constData(), "utf-8", 1) < 0) {
        ShowFailure(ConstructFailed, parent);
    } else if (add_local_file(&mail, pathList.data(), int(pathList.size())) < 0) {
        ShowFailure(AddFilesFailed, parent);
    } else {
        const int result = settings.IsSSL
            ? send_mail_SSL(settings.SMTPAddr, settings.SMTPPort, from.address, settings.SMTPPwd, &mail)
            : send_mail(settings.SMTPAddr, settings.SMTPPort, from.address, settings.SMTPPwd, &mail);
        if (result == -1) {
            ShowFailure(SendFailed, parent,
                        qZelvio::MailFailureReason(QString::fromLatin1(settings.SMTPAddr),
                                                   QString::number(settings.SMTPPort)));
        } else {
            sent = true;
            if (CBusinessInterfaceMgr* presenter = Presenter())
                presenter->ShowInformationAtScreenRightBottom(
                    QCoreApplication::translate("QObject", "Email send successful."), parent, false);
        }
    }
    if (sent)
        qZelvio::AddOperationLog(qZelvio::MakeOperationLog(
            tagOperationLog::EmailSendSuccess, QCoreApplication::translate("QObject", "Email send success")));
    else
        qZelvio::AddOperationLog(qZelvio::MakeOperationLog(
            tagOperationLog::EmailSendFailed, QCoreApplication::translate("QObject", "Email send failed")));
    release_attachment(&mail);
}
