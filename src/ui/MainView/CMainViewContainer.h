#pragma once

#include "CMainViewContainerHost.h"
#include "CMainViewStateRecord.h"

#include "Public/CHandle.h"

#include <QDate>
#include <QPoint>
#include <QPointer>

#include <array>
#include <list>
#include <memory>
#include <vector>

class CMainViewMulit;
class CMainviewGroupModel;
class CPreviewPlayWnd;
class CPTZControlWnd;
class CSoundTalkMgr;
class CStreamStateWnd;
class QObject;
class QWidget;

namespace Zelvio {
class CStream;
}

// The four live-view pages and the 64 play windows they share: windows are
// made once and lent to the open pages (64; 32 + 32; 32 + 16 + 16; 16 each).
// Every question about a camera across all windows comes here. GUI thread.
//
// The first page is made with the container, the other three when first
// asked for (most runs never open them); a page not made yet is a closed
// page holding no window.
//
// Made on first use while the client runs and torn down before the main
// window deletes its pages, so that no widget outlives the GUI; the next
// client run in the same process makes it again.
class CMainViewContainer final : public CMainViewContainerHost {
public:
    enum SelectWindowMoveDirection { MoveUp = 0, MoveDown = 1, MoveLeft = 2, MoveRight = 3 };

    // The container, made on first use (the GUI must exist).
    static CMainViewContainer* Instance();
    // The container if one exists, else null: for callers that must not
    // make 64 windows only to ask a question.
    static CMainViewContainer* Get();
    // Stops all work, takes the windows back and deletes them with the PTZ
    // panel and the state window. The pages are the page registry's.
    static void Teardown();

    CMainViewContainer(const CMainViewContainer&) = delete;
    CMainViewContainer& operator=(const CMainViewContainer&) = delete;

    // Makes the page at its first asking.
    CMainViewMulit* GetMainView(int type);
    static int GetMainViewIndex(int type);
    CMainViewMulit* OpenMainView(int type);
    void CloseMainView(int type);
    bool CanOpenMainView(int type, bool& cycling) const;
    int GetMaxPlayWndMainViewIndex() const;
    int GetOpenedMainViewCount() const;
    int GetOpenedIndex(int index) const;
    int GetPlayWndStartIndex(int index) const;
    static int GetMaxPlayWndCount(int opened);
    static int GetMinPlayWndCount(int opened);
    static int GetPlayWndCount(int opened, int k);

    int GetPlayWndIndex(const QWidget* window) const;
    CPreviewPlayWnd* GetPlayWnd(int id) const;
    int GetMainViewIndexByPlayWndID(int id) const;
    int PlayWndIDToPosIndex(int id) const;
    int PlayWndPosIndexToID(int position) const;
    int MoveSelectPlayWndToNext(int id, int direction);
    bool ExchangePreview(int id1, int id2) override;
    void SetPlayWndSelected(CMainViewMulit* page, int id);
    // A PTZ command for window id (the control keyboard's).
    void SetPtzControl(int id, int command, int stop, int speed);
    void SetPlayWndScale(int scale);
    void SetCurrentDate(const QDate& date);
    // Window id's search ended: the page that holds it draws the results.
    void PlaybackSearchFinish(int id, bool restarted);

    bool IsStreamNormalPreview(const Zelvio::CHandle<Zelvio::CStream>& camera) const;
    bool IsStreamCyclePreview(const Zelvio::CHandle<Zelvio::CStream>& camera) const;
    bool IsCyclePreview() const;
    void StopStreamPreview(const Zelvio::CHandle<Zelvio::CStream>& camera, bool stopCycle);
    void StopStreamNormalPreview(const Zelvio::CHandle<Zelvio::CStream>& camera);
    void StopStreamCyclePreview(const Zelvio::CHandle<Zelvio::CStream>& camera);
    void StopAllCycle();
    void StartStreamRecord(const Zelvio::CHandle<Zelvio::CStream>& camera);
    void StreamSnapshot(const Zelvio::CHandle<Zelvio::CStream>& camera);
    void SetStreamStopPreviewState(unsigned int streamLsh);

    QPoint GetPTZPos(CMainViewMulit* page);
    QPoint GetStreamStatePos(CMainViewMulit* page);
    // Both are made at their first asking: most starts never open either.
    CPTZControlWnd* GetPTZWnd() override;
    CStreamStateWnd* GetStreamStateWnd();
    void StopAllWorking();
    void SetMemNotEnoughStopPlay();
    void RestorePlayWndScaleType();

    // The live view's state across runs: saved when the user has confirmed
    // quitting, restored once the main window has reopened the last pages.
    void SaveState();
    void RestoreState();
    // Whether the saved state fits the pages open now.
    bool CheckRestoreInfo() const;
    void RestoreLayoutState();
    void RestorePreviewState(const std::list<Zelvio::CPreviewWorkState::StreamWorkState>& streams,
                             const std::list<Zelvio::CPreviewWorkState::GroupWorkState>& groups);
    // What every window runs, into the log.
    void SavePreviewStateToLog() const;

    // CMainViewContainerHost
    bool IsStateSaved() const override { return m_bStateSaved; }
    bool IsPlayWndInCyclePreview(int id) const override;
    QStandardItem* GetStreamItem(const Zelvio::CHandle<Zelvio::CStream>& camera) const override;
    void UpdateStreamIcon(const Zelvio::CHandle<Zelvio::CStream>& camera) override;
    void SetStreamRecordState(bool recording, unsigned int streamLsh) override;
    void SetStreamTalkState(bool talking, unsigned int streamLsh) override;
    bool IsStreamPreview(const Zelvio::CHandle<Zelvio::CStream>& camera) const override;
    bool IsStreamRecord(const Zelvio::CHandle<Zelvio::CStream>& camera) const override;
    void StopStreamRecord(const Zelvio::CHandle<Zelvio::CStream>& camera) override;
    QPoint GetPTZPos(CMainViewPageHost* page) override;
    CMainViewPageHost* GetShowPtzMainView() const override;

    // Read by the play windows.
    bool m_bStateSaved = false;

private:
    CMainViewContainer();
    ~CMainViewContainer();

    // The page if it was made, else null.
    CMainViewMulit* Page(int index) const;
    CMainViewMulit* MakePage(int index);
    CMainViewMulit* PageOfWindow(int id) const;
    CMainViewStateRecord::Pages PageShapes() const;
    std::array<CMainViewStateRecord::PageRun, 4> PageRuns() const;
    // Restored cameras whose device has not logged in yet start as it does,
    // each in its window while that is still free; until then a save keeps
    // them.
    void StartWaitingPreviews();
    CPreviewPlayWnd* FreeWindow(int page, int index, const Zelvio::CHandle<Zelvio::CStream>& camera) const;
    struct WaitingPreview {
        int page;
        int index;
        unsigned int camera;
    };
    std::vector<WaitingPreview> m_waitingPreviews;
    std::unique_ptr<QObject> m_pLoginWatch;  // the context of the login signal
    // Every talk, also of a camera no window shows, reaches the pages' trees.
    std::unique_ptr<CSoundTalkMgr> m_pTalkWatch;

    // The pages belong to the page registry, which may delete them first.
    std::vector<QPointer<CMainViewMulit>> m_vecViews;
    // A page is made once: one the registry has deleted is not made again.
    std::array<bool, 4> m_pageMade{};
    // What the made pages were told, for those made later.
    QDate m_pageDate;
    unsigned int m_talkingCamera = static_cast<unsigned int>(-1);
    std::array<CPreviewPlayWnd*, 64> m_playWnds{};
    // Children of page 0, which may go first.
    QPointer<CPTZControlWnd> m_pPTZWnd;
    QPointer<CStreamStateWnd> m_pStreamStateWnd;
    CMainviewGroupModel* m_pGroupModel = nullptr;
    CMainViewMulit* m_pPtzPage = nullptr;
    CMainViewMulit* m_pStatePage = nullptr;
};
