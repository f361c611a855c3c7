#pragma once

#include "CPlayBackWidgetPrivate.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Playback/LockedType.h"
#include "Public/CHandle.h"

#include <QFlags>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThread>

#include <ctime>
#include <string>
#include <vector>

class CDateTimePair;

namespace Zelvio {
class CPlaybackFile;
class CPlaybackRemote;
}  // namespace Zelvio

// Searches the record files, tags or smart-search hits of the windows of
// the page's last search range on a thread of its own, while the command
// that started it waits in a modal dialog. What it needs of the page state
// is copied at construction; it fills a result set of its own, which the
// GUI thread takes over with TakeOver once SendWriteOver has come, so the
// page state is never touched from the worker. Messages go through the
// presenter, which queues them to the GUI thread.
class CPlaybackSearchThread : public QThread {
    Q_OBJECT
public:
    enum SearchFileType { RecordFile = 1, SmartFile = 2, TagFile = 4, AllFile = 8 };
    Q_DECLARE_FLAGS(SearchFileTypes, SearchFileType)

    // GUI thread: takes the conditions, the range's engines and cameras.
    CPlaybackSearchThread(CPlayBackWidgetPrivate* d, SearchFileTypes types);
    // Waits for the search to end.
    ~CPlaybackSearchThread() override;

    void StartThread();
    // GUI thread, after SendWriteOver: the results go into the page state.
    // Windows whose camera went away meanwhile keep what they hold.
    void TakeOver();

    // The time level and colour of a found file's period.
    static void ParseFiles(const Zelvio::CPlaybackFile* file, CDateTimePair& period);
    static void ParseFile(bool hasCard, int type, CDateTimePair& period);

public slots:
    void OnStopThread();

signals:
    void SendWriteOver();
    void SendSearchError(QString text);
    void SignalSearchFail();

protected:
    void run() override;

private:
    // One window of the range as the search sees it.
    struct Window {
        unsigned int index = 0;
        Zelvio::CPlaybackRemote* engine = nullptr;
        Zelvio::CHandle<Zelvio::CStream> camera;
        QString name;       // "group: camera", for the failure list
        QString title;      // "group camera", for messages
        bool supportsTag = false;
        Zelvio::CPlaybackFileList records;  // what the window held before
    };

    bool GoOn();
    // The window's record files under the conditions, in place of what it held.
    bool SearchRecords(const Window& window, Zelvio::CPlaybackFileList& files);
    bool FindRocordFiles();
    bool FindSmartFiles();
    bool FindTagFiles();
    bool FindAllFiles();
    // Records of every window, and with withTags the tags up to their end.
    bool FindFiles(bool withTags);
    // The failure list or "Searching completed.".
    void ShowClosingMessage(const QString& failures) const;
    QString FailureLine(const Window& window) const;
    static QList<CDateTimePair> Periods(const Zelvio::CPlaybackFileList& files);
    static long LastEnd(const Zelvio::CPlaybackFileList& files, long otherwise);

    CPlayBackWidgetPrivate* m_pWidgetPrivate = nullptr;
    SearchFileTypes m_searchType;
    bool m_bRunning = false;
    QMutex m_mutex;

    // The conditions at construction.
    long m_lBegin = 0;
    long m_lEnd = 0;
    int m_iRecordType = 255;
    Zelvio::LockedType::Type m_eLocked = Zelvio::LockedType::All;
    std::string m_strCardNo;
    int m_iSensitivity = 1;
    int m_iFirstWnd = 0;
    std::vector<Window> m_windows;
    std::vector<unsigned char> m_smartMask;

    // Written by the worker only, read by TakeOver after the end.
    QSet<unsigned int> m_cleared;
    CPlayBackWidgetPrivate::FileMap m_recordFiles;
    CPlayBackWidgetPrivate::FileMap m_smartFiles;
    CPlayBackWidgetPrivate::FileMap m_tagFiles;
    CPlayBackWidgetPrivate::PeriodMap m_recordPeriods;
    CPlayBackWidgetPrivate::PeriodMap m_smartPeriods;
    CPlayBackWidgetPrivate::PeriodMap m_tagPeriods;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CPlaybackSearchThread::SearchFileTypes)
