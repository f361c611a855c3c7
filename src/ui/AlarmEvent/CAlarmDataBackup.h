#pragma once

#include "CAlarmData.h"

#include <QList>
#include <QString>

#include <memory>

// Comments of alarms still active, so that a finished row gets its comment
// back after its raised row left the list. Keys are unique; an empty
// comment is never kept.
class CAlarmDataBackup {
public:
    CAlarmDataBackup() = default;
    ~CAlarmDataBackup();
    CAlarmDataBackup(const CAlarmDataBackup&) = delete;
    CAlarmDataBackup& operator=(const CAlarmDataBackup&) = delete;

    // A non-empty comment replaces or adds; an empty one removes.
    void BackupAlarmData(const CAlarmData& key, const QString& comment);
    // The comment, taken out of the store; empty when the key is absent.
    QString FindAlarmComment(const CAlarmData& key);
    void RemoveBackup(const CAlarmData& key);
    int Count() const { return int(m_keys.size()); }

private:
    int Find(const CAlarmData& key) const;
    void RemoveAt(int position);

    QList<CAlarmData*> m_keys;
    QList<QString> m_comments;
};
