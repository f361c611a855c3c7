#pragma once

#include "Frame/CBaseFrame.h"
#include "CPlaybackGroupModel.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"
#include "liveview/CInterfaceSplitManager.h"

#include <QDate>
#include <QItemSelection>
#include <QModelIndex>
#include <QPointer>

#include <ctime>
#include <memory>
#include <vector>

class CCheckRemoteFileExistThread;
class CPlayBackWidgetPrivate;
class ChaseDialog;
class CPlaybackWnd;
class CRecordFileTypeModel;
class QAction;
class Ui_CPlaybackWidgetClass;

// Page type 5, remote playback: up to sixteen cameras ticked in a tree, the
// days with recordings marked in a calendar, their recordings on a time bar
// of sixteen rows and played in one, four, nine or sixteen windows, the
// first four also in step. The page's state lives in CPlayBackWidgetPrivate,
// which it creates first and deletes last.
class CPlayBackWidget : public CBaseFrame {
    Q_OBJECT
public:
    explicit CPlayBackWidget(QWidget* parent = nullptr);
    // The form, its 16 windows and time bars made at the first showing or use.
    CPlayBackWidget(QWidget* parent, FormLater later);
    ~CPlayBackWidget() override;

    FrameType GetType() override { return FrameType::Playback; }
    bool IsClose() override;
    bool IsEnableSwitch() override;
    void OnUpdate() override;
    void OnClose() override;
    void StopWorking() override;

    void Reset();
    // The days the time bar must cover: the calendar's selection, widened
    // to the spans other windows were last searched for.
    void GetRangDate(QDate& begin, QDate& end);
    // The layout slots' work for any split type.
    void SetPlaybackCut(CInterfaceSplitManager::SplitType split);
    void InitCardCheckBox();
    void InitSearchCondition();

    // Where a bar of size bar stands under a window whose rectangle on the
    // screen is window, kept inside the available area; raised by the
    // window's bottom tool bar when it had to be moved.
    static QPoint ToolBarPlace(const QRect& window, const QSize& bar, int bottomBar, const QRect& available);

    // For the search commands and the tests.
    CPlayBackWidgetPrivate* State() const { return m_pPrivate; }
    Ui_CPlaybackWidgetClass* Form() const { return ui.get(); }
    CPlaybackGroupModel* GroupModel() const;
    CRecordFileTypeModel* RecordTypeModel() const { return m_pRecordTypeModel; }
    CCheckRemoteFileExistThread* CheckThread() const { return m_pCheckThread; }
    QAction* ExpandAllAction() const { return m_pExpandAllAction; }
    QAction* CollapseAllAction() const { return m_pCollapseAllAction; }

public slots:
    // The playback windows take the stored display scale.
    void OnDisplayScaleChanged();

protected:
    void MakeForm() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

protected slots:
    void OnSearchPlayback();
    void OnSearchSelected(int iId);
    void OnStartPlayback(int iIndex, time_t tmClick);
    void OnSelectedPlaybackWnd(int window);
    void OnItemRightClicked(QModelIndex& index);
    void OnExpandStateChanged();
    void OnSynchronous(bool on);
    void OnStopAllPlayback();
    void StopAllDownLoad();
    void OnSearchFinished();
    void OnVolumeChanged(int value);
    void OnOpenVoice(bool open);
    void OnOneCut();
    void OnFourCut();
    void OnNineCut();
    void OnMoreCut();
    void OnCheckBoxChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnRowsRemoved(const QModelIndex& parent, int first, int last);
    void OnClickedCalendar(const QDate& date);
    void OnCheckRemoteFile();
    void OnRemoteCheckFinish();
    void OnSensitivity(int level);
    void OnHideDynamicFrame();
    void OnHideTagToolBar();
    void OnShowToolBar(int window);
    void OnShowTagToolBar(int window);
    void OnShowDynamicFrame(int window);

private:
    // The steps the two search commands share: false when the camera lacks
    // the right to play back, after telling the operator.
    bool MayPlayBack(const Zelvio::CHandle<Zelvio::CStream>& camera);
    bool CardNumberMissing();
    // The cameras of the rows, group rows skipped; false at one the user may
    // not play back.
    bool CamerasOf(const std::vector<QModelIndex>& rows, std::vector<Zelvio::CHandle<Zelvio::CStream>>& cameras);
    // Binds the cameras from window first, count of them asked for, and
    // searches them; true when the search ran to its end.
    bool SearchIn(const std::vector<Zelvio::CHandle<Zelvio::CStream>>& cameras, int first, int count);
    // Binds the cameras to windows first, first + 1, ..., up to the last.
    void BindCameras(const std::vector<Zelvio::CHandle<Zelvio::CStream>>& cameras, int first);
    void LayoutAfterBinding(int count, int end);
    void ReadSearchConditions();
    void SetTimeLevels(int first, int count);
    // Runs the search of the bound range behind the wait dialog; true when
    // it ran to its end.
    bool RunSearch();
    void Toast(const QString& text);
    // What OnClose does, once; the destructor relies on it.
    void CloseOnce();
    // Shows the layout and keeps a window of it selected.
    void ShowCut(CInterfaceSplitManager::SplitType split, bool syncEnabled);
    void UncheckAllCameras();
    // The tag tool bar and the smart-search panel, floating under the
    // selected window.
    void BuildToolFrames();
    void ConnectToolFrames(CPlaybackWnd* window);
    // Shows the cameras' tree and follows its ticks and removals.
    void AttachCameraTree(CPlaybackGroupModel* cameras);
    void PlaceUnderSelected(QWidget* bar);
    static int ReadDisplayScale();

    CPlayBackWidgetPrivate* m_pPrivate = nullptr;
    std::unique_ptr<Ui_CPlaybackWidgetClass> ui;
    // The shared models go before the pages at shut-down.
    QPointer<CPlaybackGroupModel> m_pGroupModel;
    bool m_bTreeAttached = false;
    CRecordFileTypeModel* m_pRecordTypeModel = nullptr;
    CCheckRemoteFileExistThread* m_pCheckThread = nullptr;
    // The search's wait dialog, kept for the next search.
    ChaseDialog* m_pSearchChase = nullptr;
    QAction* m_pExpandAllAction = nullptr;
    QAction* m_pCollapseAllAction = nullptr;
    bool m_bClosed = false;
};
