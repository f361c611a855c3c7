#pragma once

#include "CBaseProcessThread.h"

#include <QVector>

// Stages databases for the next start, from a zip archive or from files: at
// most one client database and one resource database, the first of each kind.
class CDBImportThread : public CBaseProcessThread {
    Q_OBJECT

public:
    explicit CDBImportThread(const QString& archive);
    explicit CDBImportThread(const QVector<QString>& files);
    ~CDBImportThread() override;

    bool ImportDatabaseFromFiles(QString& message, const QVector<QString>& files) const;

protected:
    bool Process() override;

private:
    QVector<QString> m_vecFiles;
    QString m_strArchive;
};
