#pragma once

#include "CMixStreamPlayerEx.h"
#include "CObservablePlaybackRemote.h"
#include "CPlaybackFileList.h"
#include "CRemoteFindFile.h"
#include "CRemoteFindFileDatas.h"
#include "CRemoteFindLabelFile.h"
#include "CRemoteFindSmartFile.h"
#include "CStreamDownloader.h"
#include "LockedType.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <zorp/Zorp.h>

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Zelvio {

// The engine behind one playback window: the recordings of one camera on
// its device and on the NVR or PC recorder that records it, searched,
// played (both lists in step), downloaded, tagged and smart-navigated. The
// states of its player and downloader go out as its own. Its thread only
// watches a device reached through a relayed tunnel, whose playback it ends
// after the relay limit.
//
// Found records stay valid as long as a list holding them lives; the remote
// keeps what its player and downloader use.
class CPlaybackRemote : public CObservablePlaybackRemote, public CObserver, public CBaseErrorCode, public QThread {
public:
    static constexpr uint32_t ERROR_WRONG_STATE = 0;
    static constexpr uint32_t ERROR_NO_STREAM = 2;
    static constexpr uint32_t ERROR_STREAM_DELETED = 3;
    static constexpr uint32_t ERROR_NO_FILE = 6;
    static constexpr uint32_t ERROR_NO_OSD_TIME = 24;
    static constexpr uint32_t ERROR_NO_SMART_FILE = 26;

    enum LinkModeType { LINK_DIRECT = 0, LINK_P2P = 1, LINK_RELAY = 2 };

    // Tells the operator that the relayed playback ends in ten minutes; the
    // interface installs it. Called on the remote's thread.
    using RelayNotice = std::function<void()>;
    static void SetRelayNotice(RelayNotice notice);

    CPlaybackRemote();
    ~CPlaybackRemote() override;
    CPlaybackRemote(const CPlaybackRemote&) = delete;
    CPlaybackRemote& operator=(const CPlaybackRemote&) = delete;

    // A copy of the bound camera's handle, taken under the handle's lock;
    // empty when none is bound.
    CHandle<CStream> GetStream() const;
    // A zero channel's camera binds nothing.
    void SetStream(const CHandle<CStream>& stream);
    bool IsEnable() const;
    // Stops everything and forgets the found recordings (state 28 when there
    // were any). A record search running on another thread is asked to stop
    // and drops what it found at its end; this never waits for it.
    void Disable();
    void GetFindRecordCondition(long& from, long& to, int& type, LockedType::Type& locked, std::string& card) const;

    // The recorder that records the camera: its login, its channel for the
    // camera and whether it is a PC recorder. False (login -1) without a
    // logged-in NVR or when its IP parameters cannot be read; false with the
    // login set when none of its channels records the camera.
    static bool GetNVRInfo(int& userID, unsigned& channel, bool& pcRecorder, const CHandle<CStream>& stream);

    // The device's and the recorder's files merged in time order.
    bool FindRocordFiles(CPlaybackFileList& files, long from, long to, int recordType, LockedType::Type locked,
                         const std::string& cardNo);
    // Local midnights in ascending order; none when the search was stopped.
    void FindFileExistedDates(std::vector<long>& days, long from, long to, int recordType, LockedType::Type locked,
                              const std::string& cardNo);
    // From any thread: the day search under way ends after the page the
    // device is answering, and every later one ends before it asks the
    // device anything; for an owner that is letting the remote go.
    void StopDateSearches();
    bool IsFilesExisted(long day, int recordType, LockedType::Type locked, const std::string& cardNo);
    bool FindSmartFiles(CPlaybackFileList& files, long from, long to, const unsigned char (&mask)[64][96],
                        int sensitivity);
    bool FindLabelFiles(CPlaybackFileList& files, long from, long to, const std::string& name);
    // A tag at the time shown; null with (3, 0, 24) when nothing is shown.
    CPlaybackFile* InsertLabelFile(const std::string& name);
    bool ModifyLabelFile(const std::string& name, long time);
    bool DeleteLabelFiles(long time);
    // The camera's tags as the last tag search found them, with those added
    // and without those deleted since.
    CPlaybackFileList GetLabelFiles() const;

    bool StartPlayback(void* window, long time);
    bool SetPlaybackTime(long time);
    bool StopPlayback();
    bool Pause(bool pause);
    bool Normal();
    bool Fast();
    bool Slow();
    bool Frame();
    bool Snapshot();
    bool StartClips();
    bool RefreshPlay() const;
    bool SetDisplayRegion(float left, float top, float right, float bottom);
    bool OpenSound();
    bool SetVolume(unsigned short volume);

    bool HasPrevSmartFile(long time) const;
    bool HasNextSmartFile(long time) const;
    // The new play time, -1 when none.
    long PlaybackToPrevSmartFile();
    long PlaybackToNextSmartFile();

    bool StartDownload(const CPlaybackFileList& files, const std::vector<unsigned long>& resumeIndexes,
                       const std::vector<unsigned int>& resumeClipLSHs);
    bool StartDownloadByTime(long from, long to);
    void StopDownload();
    // Estimated bytes of the found files inside the span, overlaps counted once.
    uint64_t CalculateTotalSize(long from, long to);
    // The same over a list in time order.
    static uint64_t CalculateTotalSize(const std::vector<CPlaybackFile*>& files, long from, long to);

    CMixStreamPlayerEx& GetPlayer() { return m_player; }
    const CMixStreamPlayerEx& GetPlayer() const { return m_player; }
    CStreamDownloader& GetDownloader() { return m_downloader; }
    const CStreamDownloader& GetDownloader() const { return m_downloader; }
    CPlaybackFileList GetAllFiles() const;
    int GetLinkMode() const { return m_iLinkMode.load(); }
    // The player's last error becomes the remote's, for those that drive
    // the player directly (synchronous playback).
    void CopyPlayerError() const { SetLastErrorCode(m_player); }

    // The player, the downloader or the camera notified.
    void Update() override;

protected:
    void run() override;

private:
    // The player's displayed time, -1 when none.
    long DisplayedTime() const;
    // The record search itself, under m_searchLock.
    bool FindRocordFilesLocked(CPlaybackFileList& files, long from, long to, int recordType, LockedType::Type locked,
                               const std::string& cardNo);
    void StartRelayWatch();
    // Ends the watch without touching the player and waits for its thread.
    void EndRelayWatch();
    void NotifyFromHere(StateType state);
    // Stops the download under way and hands the downloader the camera's
    // logins and channels.
    bool PrepareDownloader(const CHandle<CStream>& stream);

    mutable CMixStreamPlayerEx m_player;
    CStreamDownloader m_downloader;
    CHandle<CStream> m_stream;
    mutable ZORP_Mutex m_streamMutex;
    int m_iNVRUserID = -1;
    unsigned m_uNVRChannel = unsigned(-1);
    bool m_bPCRecorder = false;
    CPlaybackFileList m_deviceFiles;
    CPlaybackFileList m_nvrFiles;
    CPlaybackFileList m_allFiles;
    // What the player and the downloader were given, kept alive for them.
    CPlaybackFileList m_playingDevice;
    CPlaybackFileList m_playingRecorder;
    CPlaybackFileList m_downloading;
    CRemoteFindFile m_deviceFinder;
    CRemoteFindFile m_nvrFinder;
    CRemoteFindFile m_recorderFinder;
    CRemoteFindLabelFile m_labelFinder;
    CRemoteFindSmartFile m_smartFinder;
    CRemoteFindFileDatas m_dateFinder;
    std::atomic<bool> m_bDatesStopped{false};
    CPlaybackFileList m_smartFiles;
    long m_lFindBegTime = 0;
    long m_lFindEndTime = 0;
    int m_iFindRecordType = 255;
    LockedType::Type m_findLockedType = LockedType::All;
    std::string m_strFindCardNo;
    std::atomic<int> m_iLinkMode{LINK_DIRECT};
    mutable ZORP_Mutex m_searchLock;
    // The record searches holding or waiting for m_searchLock, the thread of
    // the last, and whether a Disable came meanwhile. Taken before
    // m_searchLock, never while a thread holds that.
    std::mutex m_searchingMutex;
    int m_iSearches = 0;
    uint32_t m_uSearchThread = 0;
    bool m_bDropSearch = false;
    // Searches begun so far; written under m_searchingMutex, read also
    // under m_searchLock alone.
    std::atomic<uint32_t> m_uSearchesStarted{0};
    mutable ZORP_Mutex m_tagLock;
    std::mutex m_watchMutex;
    std::condition_variable m_watchWake;
    bool m_bStopRelayWatch = true;
};

}  // namespace Zelvio
