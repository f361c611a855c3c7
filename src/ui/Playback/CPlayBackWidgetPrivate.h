#pragma once

#include "Event/CDateTimePair.h"
#include "Event/CPlaybackRemoteEvent.h"

#include "Playback/CObservablePlaybackRemote.h"
#include "Playback/CPlaybackFileList.h"
#include "Playback/LockedType.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QVector>

#include <ctime>
#include <string>
#include <vector>

class CInterfaceSplitManager;
class CMultiTimeSlider;
class CPlayBackWidget;
class QWidget;
class CPlaybackTagToolBar;
class CPlaybackWnd;
class CSlider;
class CToolButton;
class CVolumeButton;
class QFrame;
class QLabel;
class QToolButton;

namespace Zelvio {
class CPlaybackRemote;
class SynPlaybackRemote;
}  // namespace Zelvio

// The remote playback page's state, shared by the page, its sixteen windows,
// the search thread and the search commands. It owns one engine per window
// that was given a camera. GUI thread, except GetPlaybackRemoteEvent (engine
// threads) and what a search thread does while its command waits for it.
// m_mutex guards only the engine map; no engine is stopped, unobserved or
// deleted while it is held, so a notifying thread waiting for it never
// waits for that thread itself.
class CPlayBackWidgetPrivate {
public:
    using FileMap = QMap<unsigned int, Zelvio::CPlaybackFileList>;
    using PeriodMap = QMap<unsigned int, QList<CDateTimePair>>;

    static constexpr int kWindowCount = 16;
    static constexpr int kSyncWindows = 4;

    CPlayBackWidgetPrivate();
    ~CPlayBackWidgetPrivate();
    CPlayBackWidgetPrivate(const CPlayBackWidgetPrivate&) = delete;
    CPlayBackWidgetPrivate& operator=(const CPlayBackWidgetPrivate&) = delete;

    Zelvio::CPlaybackRemote* GetPlaybackRemote(int index) const;
    Zelvio::CPlaybackRemote* GetSelectedPlaybackRemote() const;
    bool IsSupportSmart(int index) const;
    bool IsSupportTag(int index) const;
    bool IsSyncPlayback() const;
    bool SyncNormal();
    // Any thread.
    qZelvio::CPlaybackRemoteEvent GetPlaybackRemoteEvent(int index, unsigned int groupNo, unsigned int cameraNo);
    CPlaybackWnd* GetSelectWnd() const;
    bool IsSyncPause() const;
    int GetSlowestPlayTimeId() const;
    // The speed step the synchronous group plays at, seen from window
    // except: that of the highest other window of the group with a camera,
    // 0 when there is none.
    int GroupSpeed(int except) const;
    // The files the window's last search found; the rows stay alive while
    // the map holds their list.
    static const std::vector<Zelvio::CPlaybackFile*>& FilesOf(const FileMap& files, int index);
    // Engines held now, by window, for walks that may change the map.
    QMap<unsigned int, Zelvio::CPlaybackRemote*> EnginesSnapshot() const;

    static bool IsPlaying(const Zelvio::CPlaybackRemote* engine);
    static bool IsDownloading(const Zelvio::CPlaybackRemote* engine);

    void SetPlaybackRemote(int index, Zelvio::CPlaybackRemote* engine);
    void SetSelectWnd(int index);
    void SetVoiceEnable(unsigned int index, bool enable);
    void SetVoiceState(unsigned int index, bool open);
    void SetLinkMode(unsigned int index, int mode);
    void ShowErrorCode(int index);
    void ClearOne(int index);
    void Clear();

    CPlayBackWidget* m_pPlaybackWidget = nullptr;
    time_t m_tmSearchBegin = 0;
    time_t m_tmSearchEnd = 0;
    int m_iRecordType = 255;
    Zelvio::LockedType::Type m_eLockedType = Zelvio::LockedType::All;
    std::string m_strCardNo;
    CMultiTimeSlider* m_pMultiTimeSlider = nullptr;
    Zelvio::SynPlaybackRemote* m_pSynPlayback = nullptr;
    QLabel* m_pLabelConnectMode = nullptr;
    CVolumeButton* m_pVolumeBtn = nullptr;
    QToolButton* m_pFullScreenBtn = nullptr;
    CInterfaceSplitManager* m_pSplitManager = nullptr;
    FileMap m_mapRecordFiles;
    FileMap m_mapSmartFiles;
    FileMap m_mapTagFiles;
    PeriodMap m_mapRecordPeriods;
    PeriodMap m_mapSmartPeriods;
    PeriodMap m_mapTagPeriods;
    QVector<CPlaybackWnd*> m_vecPlaybackWnd;
    QMap<unsigned int, Zelvio::CPlaybackRemote*> m_mapPlaybackRemote;
    int m_iSearchCount = 0;
    QFrame* m_pDynamicFrame = nullptr;
    // The floating tag tool bar, once the page has one.
    CPlaybackTagToolBar* m_pTagToolBar = nullptr;
    QMap<int, int> m_mapToolMode;
    int m_iSensitivity = 1;
    QToolButton* m_pDrawAreaBtn = nullptr;
    QToolButton* m_pAllAreaBtn = nullptr;
    QToolButton* m_pClearAreaBtn = nullptr;
    CSlider* m_pSensitivitySlider = nullptr;
    QToolButton* m_pAnalysisBtn = nullptr;
    CToolButton* m_pPreviousEventBtn = nullptr;
    CToolButton* m_pNextEventBtn = nullptr;
    QToolButton* m_pCloseAnalysisBtn = nullptr;
    int m_iSelectedWnd = -1;
    int m_iFirstSearchWnd = 0;
    mutable QMutex m_mutex;

private:
    CPlaybackWnd* Window(int index) const;
    // Takes the window's entry out under the mutex and returns its engine.
    Zelvio::CPlaybackRemote* Replace(int index, Zelvio::CPlaybackRemote* engine);
};
