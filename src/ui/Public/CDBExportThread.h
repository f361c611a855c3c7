#pragma once

#include "CBaseProcessThread.h"

// Exports a consistent copy of ZorIvo.db into a zip archive through the
// maintenance tool, while the client goes on using the database.
class CDBExportThread : public CBaseProcessThread {
    Q_OBJECT

public:
    explicit CDBExportThread(const QString& target);
    ~CDBExportThread() override;

protected:
    bool Process() override;

private:
    bool Fail(const QString& message);

    QString m_strTarget;
};
