#pragma once

#include "CMainViewPageHost.h"

#include "Frame/CBaseFrame.h"
#include "liveview/CInterfaceSplitManager.h"

#include "Public/CHandle.h"

#include <QModelIndex>
#include <QVector>

#include <memory>
#include <vector>

class CCalendarLabel;
class CCyclePreviewParams;
class CMainviewGroupModel;
class CMainviewGroupView;
class CMainviewStartButton;
class CPreviewPlayWnd;
class CPTZControlWnd;
class CSelectCutNum;
class CStreamStateWnd;
class QFrame;
class QStandardItem;
class QToolButton;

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

    void SetIndex(int index);
    FrameType GetType() override { return FrameType(m_iType); }
    bool IsClose() override;
    bool IsEnableSwitch() override;
    void OnClose() override;
    void StopWorking() override;

    void SetGroupModel(CMainviewGroupModel* model);
    void SetPTZWnd(CPTZControlWnd* panel) { m_pPTZWnd = panel; }
    void SetStreamStateWnd(CStreamStateWnd* window) { m_pStreamStateWnd = window; }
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
    bool IsContainWindow(CPreviewPlayWnd* window) const;
    int GetPlayWndDisplayIndex(int id) const;
    int GetPlayWndIndexByPtr(CPreviewPlayWnd* window) const;
    CPreviewPlayWnd* GetNextPlayWnd(CPreviewPlayWnd* window, CInterfaceSplitManager::Direction direction) const;
    CPreviewPlayWnd* GetSelectedPlayWnd() const { return m_pSelectedPlayWnd; }
    void ClearSelectWindow();
    bool IsFullPlayArea(QFrame* frame) const;
    bool IsMaximized(CPreviewPlayWnd* window) const;
    Zelvio::CHandle<Zelvio::CStream> GetStream(int groupRow, int cameraRow) const;
    Zelvio::CHandle<Zelvio::CGroup> GetGroup(int row) const;
    CMainviewGroupView* GetGroupView() const { return m_pGroupTree; }
    CMainviewStartButton* GetStartButton() const { return m_pBtnStartPreview; }
    CCalendarLabel* GetDateLabel() const { return m_pDate; }
    void SetCalenderDate(const QDate& date);

    // Live view of cameras and groups.
    bool UiStartStreamPreview(Zelvio::CHandle<Zelvio::CStream> camera, CPreviewPlayWnd* window);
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
    void StopMultiCyclePreview();
    void StopCyclePreview();
    bool TemporaryPreview(const Zelvio::CHandle<Zelvio::CStream>& camera, CPreviewPlayWnd* window);
    MuliMainViewState GetBottomState() const { return m_bottomState; }

    // What the held windows ask of the page.
    void UpdateBottomState() override;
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
    void OnStartPreviewBtnClicked();
    void OnCutMoreBtnClicked();
    void OnCutBtnNumClicked(int type);
    void OnDoubleClickedPlayWnd();
    void OnDragGroupPreview(uint groupKey);
    void OnPlayBeStopped(uint cameraKey);
    void OnPlayBeStarted(uint) {}
    void OnGroupRowsAdd(const QModelIndex& parent, int first, int last);
    void OnGroupRowsAboutToBeRemoved(const QModelIndex& parent, int row);
    void OnUpdateStreamIcon(QStandardItem* item);
    void OnReceiveLocalRecord() { UpdateBottomState(); }

private:
    void ConnectWindow(CPreviewPlayWnd* window, bool connect);
    void ExitFullScreen();

    bool m_bOpened = false;
    int m_iType = -1;
    int m_iShowPlayWndCount = 0;
    bool m_bFullScreen = false;
    CMainviewGroupView* m_pGroupTree = nullptr;
    CMainviewGroupModel* m_pGroupModel = nullptr;
    QVector<CPreviewPlayWnd*> m_vecPlayWnds;
    CPreviewPlayWnd* m_pSelectedPlayWnd = nullptr;
    QFrame* m_pFramePlayArea = nullptr;
    QWidget* m_pPagePlayArea = nullptr;
    CCalendarLabel* m_pDate = nullptr;
    CMainviewStartButton* m_pBtnStartPreview = nullptr;
    QToolButton* m_pBtnCutMore = nullptr;
    QToolButton* m_pBtnCyclePreviewCtrl = nullptr;
    CSelectCutNum* m_pSelectCutNum = nullptr;
    CCyclePreviewParams* m_pCycleParams = nullptr;
    CPTZControlWnd* m_pPTZWnd = nullptr;
    std::unique_ptr<CInterfaceSplitManager> m_pSplitManager;
    CInterfaceSplitManager::SplitType m_typeSplite = CInterfaceSplitManager::SPLIT_NONE;
    QWidget* m_pHoldingWnd = nullptr;
    QToolButton* m_pOpenPopup = nullptr;
    std::unique_ptr<Zelvio::CPreviewStreamCycle> m_pCycle;
    CStreamStateWnd* m_pStreamStateWnd = nullptr;
    MuliMainViewState m_bottomState = NoLiveVideo;
};
