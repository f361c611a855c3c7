#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Sends one e-mail with the files attached to the recipient of the client's
// e-mail settings. On the GUI thread: the settings, texts and paths are taken
// at once and the mail leaves on a thread of its own; when it has been sent
// or has failed, the operator is told and the operation log written, back on
// the GUI thread (without the parent if that has gone by then).
void SendEmail(QString subject, QString body, QStringList attachments, QWidget* parent);

namespace qZelvio {

// At which server a send failed and the library's reason, as it follows the
// failure's text: " (server:port: reason)".
QString MailFailureReason(const QString& server, const QString& port, const QString& reason);

}  // namespace qZelvio
