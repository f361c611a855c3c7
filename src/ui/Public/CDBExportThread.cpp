/*
 * Builds a zip archive from a backup of the client database and, where there is one, its key file.
 * Process() works in a temporary folder beside the target, hands the file paths to the database
 * tool and deletes the folder once the tool has returned. Failures go through Fail(), which sets
 * the message and result that the waiting side reads.
 */
#include "CDBExportThread.h"

#include "DBFiles.h"
#include "DBProcess.h"
#include "GuiHelper.h"

#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"

#include <QDir>
#include <QFile>

#include <ctime>

CDBExportThread::CDBExportThread(const QString& target)
    : m_strTarget(target)
{
}

CDBExportThread::~CDBExportThread()
{
    // Waits here as well as in the base: by the time the base destructor runs, m_strTarget and
    // this class's Process() are gone, and the thread may still need them.
    wait();
}

bool CDBExportThread::Fail(const QString& message)
{
    m_strMessage = message;
    m_bResult = false;
    return false;
}

bool CDBExportThread::Process()
{
    if (QFile::exists(m_strTarget) && !QFile::remove(m_strTarget))
        return Fail(tr("Failed to export the database, can not operate file. ") + m_strTarget);

    // The folder will hold the database copy and its key, so other accounts get no access.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QString folder = m_strTarget + QStringLiteral(".") + QString::number(clock()) + QStringLiteral("/");
    if (!QDir().mkdir(folder, ownerOnly)) {
        // The second attempt drops the dot, which gives a different name if the first could not be
        // created.
        folder = m_strTarget + QString::number(clock()) + QStringLiteral("/");
        if (!QDir().mkdir(folder, ownerOnly))
            return Fail(tr("Failed to export the database, can not operate dir. ") + folder);
    }

    const QString source = qZelvio::GetTargetPath() + QString::fromLatin1(ZorIvoProcess::strDBName);
    if (!QFile::exists(source))
        return Fail(tr("Failed to export the database, database file does not exist. ") + source);

    const QString copy = folder + QString::fromLatin1(ZorIvoProcess::strDBName);
    QFile::remove(copy);
    // A file copy of a database in use may catch a write half done.
    if (!DBFiles::BackupDatabase(qZelvio::ConvertFromUnicodeQString(source, false),
            qZelvio::ConvertFromUnicodeQString(copy, false)))
        return Fail(tr("Failed to export the database, database file are not operated. ") + copy);

    // The key goes along, so that an import restores working device logins.
    QStringList args { QStringLiteral("-compress"), copy };
    const std::string key = Zelvio::CSingleton<Zelvio::CSecretStore>::Instance()->KeyFile();
    const QString keyCopy = folder + QString::fromLatin1(Zelvio::CSecretStore::kKeyFileName);
    // The key is optional: if it is absent or cannot be copied, the archive is made without it.
    if (DBFiles::Exists(key) && DBFiles::PrivateCopy(key, qZelvio::ConvertFromUnicodeQString(keyCopy, false)))
        args << keyCopy;
    args << m_strTarget;
    const int code = DBFiles::RunDBTool(args);
    // The tool reports success with 1, not 0.
    if (code == 1) {
        m_strMessage.clear();
        m_bResult = true;
    } else {
        Fail(tr("Failed to export the database, failed to compress database files. Error code: ")
            + QString::number(code));
    }
    Zelvio::DeleteDir(qZelvio::ConvertFromUnicodeQString(folder, false).c_str());
    return m_bResult;
}
