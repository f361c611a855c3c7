#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Sends one e-mail with the files attached to the recipient of the client's
// e-mail settings, tells the operator the outcome and writes the operation
// log. Blocks until the mail library has sent the mail or failed.
void SendEmail(QString subject, QString body, QStringList attachments, QWidget* parent);

namespace qZelvio {

// Why the calling thread's last send failed and at which server, as it
// follows the failure's text: " (server:port: reason)".
QString MailFailureReason(const QString& server, const QString& port);

}  // namespace qZelvio
