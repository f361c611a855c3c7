#pragma once

#include <QModelIndex>
#include <QString>

// One alarm as the alarm list knows it: the key under which a comment is
// kept while the alarm is active.
class CAlarmData {
public:
    CAlarmData() = default;
    CAlarmData(int type, int source, unsigned int owner, unsigned int channel, long time, const QString& detail);
    // From a row of the alarm list: the keys of its Preview cell and the
    // text of its detail cell. Any model showing the list's columns serves.
    static CAlarmData FromRow(const QModelIndex& previewCell, const QModelIndex& detailCell);

    int m_iType = -1;
    int m_iSource = -1;
    unsigned int m_uOwner = 0;
    unsigned int m_uChannel = 0;
    long m_lTime = 0;
    QString m_strDetail;
};

bool operator==(const CAlarmData& first, const CAlarmData& second);
