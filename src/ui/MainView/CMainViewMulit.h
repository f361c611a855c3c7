#pragma once

#include "CMainViewPageHost.h"

#include "Frame/CBaseFrame.h"
#include "liveview/CInterfaceSplitManager.h"

#include "Public/CHandle.h"

#include <QDate>
#include <QModelIndex>
#include <QPointer>
#include <QVector>

#include <ctime>
#include <memory>
#include <vector>

class CCheckRemoteFileExistThread;
class CCyclePreviewParams;
class CDisplayPicture;
class CDisplayPlayBackVideo;
class CMainviewGroupModel;
class CPlayBackSearch;
class CPreviewPlayWnd;
class CPTZControlWnd;
class CSelectCutNum;
class CStreamStateWnd;
class QStandardItem;
class QToolButton;

namespace Ui {
class CMainViewMulitWndClass;
}

namespace Zelvio {
class CGroup;
class CPreviewStream;
class CPreviewStreamCycle;
class CStream;
}  // namespace Zelvio

// One live-view page: the group tree, the play area with the windows the
// container lends it, and the bottom bar. GUI thread only.
class CMainViewMulit : public CBaseFrame, public CMainViewPageHost {
    Q_OBJECT
public:
    enum MuliMainViewState { NoLiveVideo = 0, LivePreview = 1, InstantPlayback = 2, LocalFiles = 3 };

    explicit CMainViewMulit(QWidget* parent = nullptr);
    ~CMainViewMulit() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    FrameType GetType() override { return FrameType(m_iType); }
    bool IsClose() override;
    bool IsEnableSwitch() override;
    void OnClose() override;
    void StopWorking() override;

    void SetIndex(int index);
    void SetGroupModel(CMainviewGroupModel* model);
    void SetPTZWnd(CPTZControlWnd* panel);
    void SetStreamStateWnd(CStreamStateWnd* window);
    QWidget* GetPlayArea() const;
    void SetAvaliablePlayWnd(const QVector<CPreviewPlayWnd*>& windows);
    const QVector<CPreviewPlayWnd*>& GetHeldPlayWnds() const { return m_vecPlayWnds; }
    void OpenView() { m_bOpened = true; }
    void CloseView();
    bool IsOpened() const { return m_bOpened; }
    void GetPlayWnd(int first, int count, QVector<CPreviewPlayWnd*>& out) const;
    CInterfaceSplitManager::SplitType GetLayoutType() const { return m_typeSplite; }
    void SetLayoutType(CInterfaceSplitManager::SplitType type) { LayoutPlayWnd(type); }
    void LayoutPlayWnd(CInterfaceSplitManager::SplitType type);
    int GetShowPlayWndCount() const { return m_iShowPlayWndCount; }
    bool IsContainWindow(const CPreviewPlayWnd* window) const;
    int GetPlayWndDisplayIndex(int id) const;
    int GetPlayWndIndexByPtr(const CPreviewPlayWnd* window) const;
    CPreviewPlayWnd* GetNextPlayWnd(CPreviewPlayWnd* window, CInterfaceSplitManager::Direction direction) const;
    CPreviewPlayWnd* GetSelectedPlayWnd() const { return m_pSelectedPlayWnd; }
    void ClearSelectWindow();
    void ExitFullScreen();
    bool IsFullPlayArea(QWidget* frame) const override;
    QPoint GetPTZPos() const;
    void SetAllEnableUpdatePreviewWindow(bool enabled);
    QModelIndex GetModelIndexByWnd(CPreviewPlayWnd* window) const;
    Zelvio::CHandle<Zelvio::CStream> GetStream(int groupRow, int cameraRow) const override;
    Zelvio::CHandle<Zelvio::CGroup> GetGroup(int row) const override;
    QWidget* GetGroupView() const override;
    void ShowPlayArea();
    void SetCalenderDate(const QDate& date);

    // Instant playback's time slider, the calendar's marks and the tags.
    void SetTimeSlider(long t) override;
    void SetPlayBackSlider(CPlayBackSearch* search);
    // A held window's search ended; a restart after a tag change redraws
    // without playing from the start again.
    void SetPlaybackSearchFinishState(CPreviewPlayWnd* window, bool restarted = false);
    bool SearchPlayBackFile();
    void SetCurrentDate(QDate date);
    void CheckRemoteFile();
    void CheckOneMonthRemoteFile(Zelvio::CHandle<Zelvio::CStream>& camera, int year, int month);
    void ResetCheckResoult();
    CPlayBackSearch* GetRememberedSearch() const { return m_pPlaybackSearch; }

    // Live view of cameras and groups.
    bool UiStartStreamPreview(Zelvio::CHandle<Zelvio::CStream> camera, CPreviewPlayWnd* window) override;
    bool UiStartGroupPreview(Zelvio::CHandle<Zelvio::CGroup>& group, bool fitLayout);
    bool StartGroupPreview(Zelvio::CHandle<Zelvio::CGroup>& group);
    bool StartMultiStreamPreview(const std::vector<void*>& windows, const std::vector<Zelvio::CPreviewStream*>& previews,
                                 const std::vector<Zelvio::CHandle<Zelvio::CStream>>& cameras, int seconds,
                                 bool cycle);
    bool IsGroupPreview(Zelvio::CHandle<Zelvio::CGroup>& group) const;
    void StopGroupPreview(Zelvio::CHandle<Zelvio::CGroup>& group);
    bool IsGroupCyclePreview(Zelvio::CHandle<Zelvio::CGroup>& group) const;
    void StopGroupCyclePreview(Zelvio::CHandle<Zelvio::CGroup> group);
    bool IsGroupWorking(Zelvio::CHandle<Zelvio::CGroup>& group) const;
    void StopAllPreview();
    bool IsAnyWindowWorking() const;
    static bool IsWindowWorking(const CPreviewPlayWnd* window);
    void FindPreviewWndByStreamItem(std::vector<CPreviewPlayWnd*>& out,
                                    const Zelvio::CHandle<Zelvio::CStream>& camera) const;

    // Cycles of the page.
    bool IsMultiCyclePreview() const override;
    bool IsCyclePreview() const;
    bool IsWindowInCyclePreview(const CPreviewPlayWnd* window) const;
    bool IsStreamMultiCyclePreview(const Zelvio::CHandle<Zelvio::CStream>& camera) const;
    bool StartGroupCyclePreview(Zelvio::CHandle<Zelvio::CGroup> group, int seconds, bool allWindows = true);
    // The running page-wide cycle: its seconds, the group of its first camera
    // and the ids of the windows it shows; group -1 and no ids otherwise.
    void GetMulitCycleInfo(unsigned int& seconds, unsigned int& groupKey, std::vector<int>& windowIds) const;
    void StopMultiCyclePreview();
    void StopCyclePreview();
    // The page-wide cycle; tests step it.
    Zelvio::CPreviewStreamCycle& GetMultiCycle() const { return *m_pCycle; }
    // The cycle settings pop-up, made when first asked for.
    CCyclePreviewParams* GetCycleParams() const;

    // The bottom bar.
    void UpdateBottomState() override;
    void SetBottomToolbarState(MuliMainViewState state);
    void SetToolBarState(MuliMainViewState state);
    void SetMainToolBarVisiable(bool visible);
    void SetTimeSliderVisiable(bool visible);
    void SetFileToolBarVisiable(bool visible);
    MuliMainViewState GetBottomState() const { return m_bottomState; }

    // What the held windows ask of the page.
    void ShowSnapshotWnd(const QString& path) override;
    void ShowStreamState(const Zelvio::CHandle<Zelvio::CStream>& camera) override;
    void FullScreenCtrl() override;
    bool IsFullScreen() const override { return m_bFullScreen; }
    bool IsMainViewAndStreamConfigInSameFrame() const override;
    void StopPlayWndPreview(CPreviewPlayWnd* window) override;
    void SetSelectedPlayWnd(CPreviewPlayWnd* window, bool force) override;

public slots:
    void PopWndHided();
    void OnGroupDoubleClicked(const QModelIndex& index);
    void OnGroupSelectionChanged(const QModelIndex& index);
    void OnGetDropSigFromGroup(int, int, void*) {}
    void OnStartPreviewBtnClicked();
    void OnSnapshotBtnClicked();
    void OnLocalRecordBtnClicked();
    void OnCutMoreBtnClicked();
    void OnCutBtnNumClicked(int type);
    void OnShrinkBtnClicked();
    void OnFullScreenBtnClicked();
    void OnDoubleClickedPlayWnd();
    void OnDragGroupPreview(uint groupKey);
    void OnPlayBeStopped(uint cameraKey);
    void OnPlayBeStarted(uint) {}
    void OnGroupRowsAdd(const QModelIndex& parent, int first, int last);
    void OnGroupRowsAboutToBeRemoved(const QModelIndex& parent, int row);
    void OnUpdateStreamIcon(QStandardItem* item);
    void OnReceiveLocalRecord() { UpdateBottomState(); }
    void OnOpen3DPos();
    void OnOpenEZoom();
    void OnCheckRemoteFile();
    void OnResetCheckResoult();
    void OnRemoteCheckFinish();
    bool OnSearchPlayBackFile();
    void OnTimeSliderClicked(time_t t);
    void OnEnterTimeSliderArea();
    void OnLeaveTimeSliderArea();
    void OnPlaybackSearchFinish(int id, bool restarted);
    void OnCalenderClick(QDate date);
    void OnCalcPageChanged(int year, int month);
    void OnSlotDelTag(time_t t);
    void OnModifyTagName(QString name, time_t t);
    void OnSaveBtnClicked();
    void OnRemoveBtnClicked();
    void OnSendEmailBtnClicked();
    // Preview tools and the tree's camera menu.
    void OnCycleBtnClicked();
    void OnCycleNextBtnClicked();
    void OnCyclePreBtnClicked();
    void OnCyclePreviewCtrlBtnClicked();
    void OnVolumeChanged(int volume);
    void OnOpenVoice(bool on);
    void OnGroupMenuVoiceTalk(uint cameraKey);
    void OnGroupMenuShowState(uint cameraKey);
    void OnGroupMenuShowConfig(uint cameraKey);
    void OnGroupMenuCheckTime(uint cameraKey);
    void SetGroupMenuTalkState(bool on, uint cameraKey);

protected:
    // The PTZ panel is a window of its own over this page: it hides and
    // comes back with the page, so it never floats over another page.
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

public:
    // Voice talk with the camera: stops a running talk, else starts one.
    void VoiceTalk(Zelvio::CHandle<Zelvio::CStream> camera);

private:
    void ConnectPreviewTools();
    void StepCycle(bool forward);
    // The group of the tree's current item; empty without one.
    Zelvio::CHandle<Zelvio::CGroup> CurrentTreeGroup() const;
    void ConnectWindow(CPreviewPlayWnd* window, bool connect);
    void UpdateBySelectedGroupIndex();
    void DisplayLocalFiles(CDisplayPicture* browser, const QModelIndex& groupIndex,
                           Zelvio::CHandle<Zelvio::CGroup>& group);
    bool IsFileItemCurrent() const;
    int ShownWindowCount() const;
    void ConnectPlaybackTools();
    void ConnectWindowPlayback(CPreviewPlayWnd* window, bool connect);
    // The bar's instant-playback state: the selected window's results.
    void RefreshPlaybackBar(CPreviewPlayWnd* selected);
    // The shown browser of the picture page, or the clip browser; null before
    // either is made.
    CDisplayPicture* ShownBrowser() const;
    // The clip or the snapshot browser, made when first asked for: most
    // pages never show one.
    CDisplayPicture* LocalFilesBrowser(bool clips);
    // The layout picker, built when it first opens.
    CSelectCutNum* SelectCutNum();

    std::unique_ptr<Ui::CMainViewMulitWndClass> m_pUi;
    // The local snapshot and clip browsers of the picture page; null until
    // first shown.
    CDisplayPicture* m_pDisplayPic = nullptr;
    CDisplayPlayBackVideo* m_pDisplayVideo = nullptr;
    bool m_bOpened = false;
    int m_iType = -1;
    int m_iShowPlayWndCount = 0;
    bool m_bFullScreen = false;
    bool m_bPtzHiddenWithPage = false;
    bool m_bTreeFolded = false;
    CMainviewGroupModel* m_pGroupModel = nullptr;
    QVector<CPreviewPlayWnd*> m_vecPlayWnds;
    CPreviewPlayWnd* m_pSelectedPlayWnd = nullptr;
    CSelectCutNum* m_pSelectCutNum = nullptr;
    // The picker's limit, kept for it until it is built; -1 before any.
    int m_iCutMaxWnd = -1;
    mutable CCyclePreviewParams* m_pCycleParams = nullptr;
    // Shared with the other pages; children of page 0.
    QPointer<CPTZControlWnd> m_pPTZWnd;
    std::unique_ptr<CInterfaceSplitManager> m_pSplitManager;
    CInterfaceSplitManager::SplitType m_typeSplite = CInterfaceSplitManager::SPLIT_NONE;
    QWidget* m_pHoldingWnd = nullptr;
    QToolButton* m_pOpenPopup = nullptr;
    std::unique_ptr<CCheckRemoteFileExistThread> m_pCheckThread;
    std::unique_ptr<Zelvio::CPreviewStreamCycle> m_pCycle;
    QPointer<CStreamStateWnd> m_pStreamStateWnd;
    MuliMainViewState m_bottomState = NoLiveVideo;
    // Belongs to a window; never deleted here.
    CPlayBackSearch* m_pPlaybackSearch = nullptr;
};
