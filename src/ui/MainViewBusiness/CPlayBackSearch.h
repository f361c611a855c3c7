#pragma once

#include "RemotePlaybackData.h"

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Playback/CPlaybackFileList.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <zorp/Zorp.h>

#include <QDate>
#include <QObject>

#include <ctime>

namespace Zelvio {
class CPlaybackRemote;
}

// A live play window's instant playback engine room: owns the window's
// remote playback, searches one day of a camera's recordings and tags on a
// thread of its own, and passes every state of the remote playback to the
// window as a signal, writing the operation logs of clips and downloads.
// Conditions that arrive while a search runs fold into one more pass. Just
// after midnight an instant playback starts on the day before, so the
// search of today reaches back to that start: else no file would hold it.
class CPlayBackSearch : public QObject, public Zelvio::CObserver {
    Q_OBJECT
public:
    explicit CPlayBackSearch(int windowId);
    ~CPlayBackSearch() override;

    // The window plays, clips, tags and downloads through it.
    Zelvio::CPlaybackRemote* GetPlaybackRemote() const { return m_pPlaybackRemote; }

    // False for an empty camera or when the thread cannot start.
    bool StartSearch(Zelvio::CHandle<Zelvio::CStream>& camera, QDate& day);
    // The stored camera and day again; its end is reported as a restart.
    // False, and no restart pending, when that search cannot start.
    bool ReStartSearch();
    // Waits for a running search to end.
    bool StopSearch();
    // Copies of the last results, taken under the lock; a copy keeps its
    // records alive whatever the next search does.
    bool GetResult(Zelvio::CPlaybackFileList& files);
    // True when there is at least one tag.
    bool GetTagFiles(Zelvio::CPlaybackFileList& tags);
    // Local midnight of the stored day.
    time_t GetStartSearchTime();
    // Where an instant playback starts: now, less the configured time back.
    static time_t InstantStartTime();
    // The stored day; null before the first search.
    QDate GetSearchDay();

    // On the notifying thread.
    void Update() override;

signals:
    // A search ended normally; restarted when ReStartSearch asked for it.
    void SearchFinish(int windowId, bool restarted);
    void UpdatePlayStateSig(Zelvio::CObservablePlaybackRemote::StateType state, tagRemotePlaybackData data,
                            unsigned int streamLsh);
    void SignalUpdateSwitchFile();

private:
    static void* SearchThread(void* self);
    void SearchProcess();
    // The logs of a clip file just finished.
    void LogClipFile(const Zelvio::CHandle<Zelvio::CStream>& camera, const Zelvio::tagClipFileData& clip);

    Zelvio::CPlaybackRemote* m_pPlaybackRemote = nullptr;
    bool m_bSearching = false;
    ZORP_Mutex m_mutex;
    bool m_bReSearch = false;
    ZORP_THREAD m_hThread = ZORP_INVALID_THREAD;
    // Filled by the search thread in lists of its own and swapped in.
    Zelvio::CPlaybackFileList m_vecResults;
    Zelvio::CPlaybackFileList m_vecTags;
    Zelvio::CHandle<Zelvio::CStream> m_hStream;
    QDate m_day;
    // Written and read only in Update, which the remote playback serialises.
    time_t m_clipStart = 0;
    const int m_iWindowId;
    // Guarded by the lock.
    bool m_bRestart = false;
};
