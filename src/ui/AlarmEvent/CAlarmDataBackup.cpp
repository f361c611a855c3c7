#include "CAlarmDataBackup.h"

CAlarmDataBackup::~CAlarmDataBackup()
{
    qDeleteAll(m_keys);
}

int CAlarmDataBackup::Find(const CAlarmData& key) const
{
    for (int i = 0; i < m_keys.size(); ++i) {
        if (*m_keys.at(i) == key)
            return i;
    }
    return -1;
}

void CAlarmDataBackup::RemoveAt(int position)
{
    delete m_keys.takeAt(position);
    m_comments.removeAt(position);
}

void CAlarmDataBackup::BackupAlarmData(const CAlarmData& key, const QString& comment)
{
    const int position = Find(key);
    if (position >= 0) {
        if (comment.isEmpty())
            RemoveAt(position);
        else
            m_comments[position] = comment;
        return;
    }
    if (comment.isEmpty())
        return;
    m_keys.append(new CAlarmData(key));
    m_comments.append(comment);
}

QString CAlarmDataBackup::FindAlarmComment(const CAlarmData& key)
{
    const int position = Find(key);
    if (position < 0)
        return QString();
    const QString comment = m_comments.at(position);
    RemoveAt(position);
    return comment;
}

void CAlarmDataBackup::RemoveBackup(const CAlarmData& key)
{
    const int position = Find(key);
    if (position >= 0)
        RemoveAt(position);
}
