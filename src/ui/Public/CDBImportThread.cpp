/*
 * Collects database files, either by unpacking an archive or from a given list, and stages them
 * through the import function for their kind. Process() gathers the paths,
 * ImportDatabaseFromFiles() picks and stages, and then the key that came in the archive is staged
 * too. The unpacked folder is deleted last, because the databases and the key are read from it.
 */
#include "CDBImportThread.h"

#include "DBFiles.h"
#include "DBProcess.h"
#include "GuiHelper.h"
#include "ResourceProcess.h"

#include "Log/LogService.h"
#include "Public/CSecretStore.h"
#include "Public/Utility.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <ctime>

CDBImportThread::CDBImportThread(const QString& archive)
    : m_strArchive(archive)
{
}

CDBImportThread::CDBImportThread(const QVector<QString>& files)
    : m_vecFiles(files)
{
}

CDBImportThread::~CDBImportThread()
{
    // The thread uses this class's members and its Process(), so it must end before they are
    // destroyed.
    wait();
}

bool CDBImportThread::Process()
{
    QVector<QString> files;
    QString folder;
    bool unpacked = true;
    // Each constructor fills one source and leaves the other empty. An empty archive name
    // therefore falls through to the file list and ends in the "No imported database" message.
    if (!m_strArchive.isEmpty()) {
        // The comparison is case-sensitive: "a.ZIP" is refused.
        if (!m_strArchive.endsWith(QStringLiteral(".zip"))) {
            m_strMessage = tr("Invalid parameters: ") + m_strArchive;
            m_bResult = false;
            return false;
        }
        folder = m_strArchive + QStringLiteral(".") + QString::number(clock());
        if (QFileInfo::exists(folder))
            folder = m_strArchive + QStringLiteral(".") + QString::number(clock());
        const int code = DBFiles::RunDBTool({ QStringLiteral("-decompress"), m_strArchive, folder });
        // 1 is the tool's success code. On failure there is no early return, so that the clean-up
        // below still runs.
        if (code != 1) {
            m_strMessage
                = tr("Failed to import the database, failed to decompress database files. Error Code: ")
                + QString::number(code);
            m_bResult = false;
            unpacked = false;
        } else {
            // Sorting by name fixes which database counts as the first of its kind. Symbolic links
            // are left out, so an entry cannot lead to a file outside the folder.
            const QFileInfoList entries
                = QDir(folder).entryInfoList({ QStringLiteral("*.db"), QStringLiteral("*.mdb") },
                    QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
            for (const QFileInfo& entry : entries)
                files.append(entry.absoluteFilePath());
        }
    } else if (!m_vecFiles.isEmpty()) {
        files = m_vecFiles;
    } else {
        m_strMessage = tr("No imported database. ");
        m_bResult = false;
        return false;
    }

    if (unpacked) {
        QString text;
        m_bResult = ImportDatabaseFromFiles(text, files);
        m_strMessage = m_bResult ? QString() : text;
        const QString key
            = folder + QStringLiteral("/") + QString::fromLatin1(Zelvio::CSecretStore::kKeyFileName);
        // The key belongs to the client database, so an archive with only a resource database
        // leaves the key alone.
        const bool clientStaged = std::any_of(files.begin(), files.end(), [](const QString& path) {
            return ZorIvoProcess::IsDB(path) || path.endsWith(QStringLiteral(".mdb"));
        });
        // Needs a fully successful import from an archive; a plain file list has no folder and
        // brings no key. If staging the key fails, that is only logged and the import still counts
        // as successful.
        if (m_bResult && !folder.isEmpty() && clientStaged && QFileInfo(key).isFile()
            && !QFileInfo(key).isSymLink() && !ZorIvoProcess::StageKey(key))
            ZLOG(ERR, "[ov][CDBImportThread::Process]The key of the imported database could not be staged");
    }
    // A partly unpacked archive goes too.
    if (!folder.isEmpty() && QFileInfo::exists(folder))
        Zelvio::DeleteDir(qZelvio::ConvertFromUnicodeQString(folder, false).c_str());
    return m_bResult;
}

bool CDBImportThread::ImportDatabaseFromFiles(QString& message, const QVector<QString>& files) const
{
    message.clear();
    bool result = true;
    bool clientTaken = false;
    bool resourceTaken = false;
    QVector<QString> skipped;

    for (const QString& path : files) {
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        // "data/a.mdb" gives "mdb"; a path without a dot is compared whole.
        const QString extension = dot < 0 ? path : path.mid(dot + 1);
        // The flag and the function are chosen together. Both client formats share clientTaken, so
        // an .mdb file followed by a client .db stages only the first.
        bool* taken = nullptr;
        bool (*import)(QString&, const QString&) = nullptr;
        if (extension == QLatin1String("mdb")) {
            taken = &clientTaken;
            import = &ZorIvoProcess::ImportMDB;
        } else if (ZorIvoProcess::IsDB(path)) {
            taken = &clientTaken;
            import = &ZorIvoProcess::Import;
        } else if (TransportResource::ResourceProcess::IsDB(path)) {
            taken = &resourceTaken;
            import = &TransportResource::ResourceProcess::Import;
        } else {
            skipped.append(path);
            message += tr("Unrecognized database: ") + path + QStringLiteral(". ");
            // One unknown file makes the whole result false, but the loop goes on and the
            // remaining files are still tried.
            result = false;
            continue;
        }
        // A second file of a kind is not an error: it is only listed in the log.
        if (*taken) {
            skipped.append(path);
            continue;
        }
        QString text;
        // A failed file still uses up its kind, so a later one of the same kind is skipped.
        if (!import(text, path)) {
            skipped.append(path);
            message += text;
            result = false;
        }
        *taken = true;
    }

    // Each file either takes a kind or clears the result, so this is reached only with an empty
    // list.
    if (result && !clientTaken && !resourceTaken) {
        message = tr("No files can be imported.");
        result = false;
    }
    if (!skipped.isEmpty()) {
        QString list;
        for (const QString& path : skipped)
            list += path + QStringLiteral(";");
        ZLOG(INF, "[ov][CDBImportThread::Process]Threse files are not imported: %s",
            list.toLocal8Bit().constData());
    }
    return result;
}
