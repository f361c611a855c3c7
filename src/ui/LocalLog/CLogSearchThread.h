#pragma once

#include "Public/Table/CRowPageHandOver.h"

#include <QList>
#include <QString>
#include <QThread>

#include <vector>

class CTreeViewItem;

// Searches the local alarm, operation or system logs, sorts them by time and
// hands the rows over in pages of 500, waiting after each page until the
// page has shown it (StartNow). At most 10,000 rows.
class CLogSearchThread : public QThread {
    Q_OBJECT
public:
    static constexpr int kPageSize = 500;
    static constexpr int kMaxRows = 10000;

    CLogSearchThread();
    ~CLogSearchThread() override;

    // Only while the thread is idle.
    void SetLogInfo(unsigned int logType, unsigned int subType, std::vector<unsigned int> users,
                    unsigned int group, unsigned int camera, long start, long end);
    bool StartThread();
    void StartNow();
    void stop();
    // The receiver of SetInfoToView takes the rows with this.
    void ClaimPage(const QList<CTreeViewItem*>& items);

    static void RegisterMetaTypes();

signals:
    void SetInfoToView(QList<CTreeViewItem*> items, int delivered, int total);
    // A query failed; the empty page follows.
    void SearchFailed(QString text);

protected:
    void run() override;

private:
    void HandOver(const QList<CTreeViewItem*>& items, int delivered, int total);

    unsigned int m_logType = unsigned(-1);
    unsigned int m_subType = unsigned(-1);
    std::vector<unsigned int> m_users;
    unsigned int m_group = unsigned(-1);
    unsigned int m_camera = unsigned(-1);
    long m_start = 0;
    long m_end = 0;
    CRowPageHandOver m_handOver;
};
