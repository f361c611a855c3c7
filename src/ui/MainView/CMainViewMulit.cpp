/*
 * Runs one live-view page: a tree of camera groups beside a split play area, with a bottom bar
 * that follows the selected window. Double clicks, drags and the start button end in
 * UiStartStreamPreview or UiStartGroupPreview, which check the user's privilege and then start
 * windows directly or hand the cameras to the page's own cycle, m_pCycle. Questions that reach
 * beyond the page go to the container, which may be null. The methods share the lent windows
 * (m_vecPlayWnds), the selected one, the split type and the shown count. SetAvaliablePlayWnd must
 * hand over windows before a layout or preview has anything to work on, and UpdateBottomState
 * redraws the bar from that state.
 */
#include "CMainViewMulit.h"

#include "ui_CMainViewMulit.h"

#include "CMainViewContainer.h"
#include "CMainviewGroupView.h"
#include "MainViewText.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CheckRemoteFileExistThread/CCheckRemoteFileExistThread.h"
#include "ClientConfig/ClientRestoreMgr.h"
#include "Dialog/CWarningDlg.h"
#include "DisplayPicture/CDisplayPicture.h"
#include "DisplayPicture/CDisplayPlayBackVideo.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/Calendar/CCalendarLabel.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/CLocationViewWidget.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/ItemType.h"
#include "Public/TimeSlider/CTagTimeSlider.h"
#include "Widget/CVolumeButton.h"
#include "liveview/CCyclePreviewParams.h"
#include "liveview/CMainviewStartButton.h"
#include "liveview/CPTZControlWnd.h"
#include "liveview/CSelectCutNum.h"
#include "liveview/PagePopup.h"
#include "liveview/CStreamStateWnd.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Log/LogService.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CPreviewStreamCycle.h"
#include "Public/CHandleException.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QShowEvent>
#include <QScreen>
#include <QStandardItem>
#include <QToolButton>

#include <algorithm>

using Zelvio::CGroup;
using Zelvio::CHandle;
using Zelvio::CStream;
using Split = CInterfaceSplitManager::SplitType;
using StartState = CMainviewStartButton::StateType;

namespace {

using MainViewText::PageText;

// Returns its own list of handles, so a caller can stop previews while walking it. The callers
// catch CHandleException around it, so that a group handle that cannot be used ends their work
// quietly instead of throwing through a Qt slot.
std::vector<CHandle<CStream>> CamerasOf(CHandle<CGroup>& group)
{
    std::vector<CHandle<CStream>> cameras;
    group->GetAllStreams(cameras);
    return cameras;
}

// Looked up afresh at each use and not stored, since the container can come and go apart from the
// page. Callers test for null and then act as if no other page existed.
CMainViewContainer* Container()
{
    return CMainViewContainer::Get();
}

// A local files browser, made once in its page, which is in the stack from
// the start: a browser moved into it would have every widget in it polished
// again.
template <typename Browser> Browser* MadeIn(Browser*& browser, QWidget* page, QLayout* layout, const QString& name)
{
    // The reference is the page's own member, so the first call fills it and later calls return
    // the same browser. The name goes both to the constructor and into the style rule: for
    // m_pDisplayPic the rule starts with QFrame#m_pDisplayPic, and an id in a Qt style sheet
    // matches by object name.
    if (!browser) {
        browser = new Browser(page, name, QStringLiteral("QFrame#%1{background: rgb(180, 180, 180);}").arg(name));
        layout->addWidget(browser);
    }
    return browser;
}

// Goes through quintptr, an integer as wide as a pointer, before widening, so the value fits the
// %lld in the log lines on 32-bit and 64-bit builds alike.
long long HandleValue(void* handle)
{
    return static_cast<long long>(reinterpret_cast<quintptr>(handle));
}

}  // namespace

CMainViewMulit::CMainViewMulit(QWidget* parent)
    : CBaseFrame(parent), m_pUi(std::make_unique<Ui::CMainViewMulitWndClass>())
{
    m_pUi->setupUi(this);
    // NoLiveVideo shows the main bar and hides the time slider and the file bar.
    // SetBottomToolbarState would not do here, as it also looks at the tree's current item and the
    // selected window.
    SetToolBarState(NoLiveVideo);
    m_pUi->m_pDate->SetCalendarSelectionMode(CCalendarWidget::SelectionMode(0));
    m_pUi->m_pDate->SetDisplayCalenderWidget(false);
    m_pSplitManager = std::make_unique<CInterfaceSplitManager>();
    m_pUi->m_pGroupTree->SetParentView(this);
    m_pUi->m_pLocationViewWidget->SetView(m_pUi->m_pGroupTree);
    m_pCheckThread = std::make_unique<CCheckRemoteFileExistThread>();
    m_pCheckThread->InitThread();
    m_pCycle = std::make_unique<Zelvio::CPreviewStreamCycle>();
    // eventFilter acts on the play area alone; what it sees from the bottom frame goes on to
    // CBaseFrame.
    m_pUi->m_pFrameBottom->installEventFilter(this);
    m_pUi->m_pFramePlayArea->installEventFilter(this);

    Ui::CMainViewMulitWndClass& ui = *m_pUi;
    connect(ui.m_pGroupTree, &QTreeView::doubleClicked, this, &CMainViewMulit::OnGroupDoubleClicked);
    connect(ui.m_pGroupTree, &CMainviewGroupView::DropSig, this, &CMainViewMulit::OnGetDropSigFromGroup);
    connect(ui.m_pBtnStartPreview, &QToolButton::clicked, this, &CMainViewMulit::OnStartPreviewBtnClicked);
    connect(ui.m_pBtnSnapshot, &QToolButton::clicked, this, &CMainViewMulit::OnSnapshotBtnClicked);
    connect(ui.m_pBtnLocalRecord, &QToolButton::clicked, this, &CMainViewMulit::OnLocalRecordBtnClicked);
    connect(ui.m_pBtnCutMore, &QToolButton::clicked, this, &CMainViewMulit::OnCutMoreBtnClicked);
    connect(ui.m_pBtnShrink, &QToolButton::clicked, this, &CMainViewMulit::OnShrinkBtnClicked);
    // The default connection type queues a signal that is emitted from another thread, so the slot
    // runs in the page's thread and may touch widgets.
    connect(m_pCheckThread.get(), &CCheckRemoteFileExistThread::SignalCheckFinish, this,
            &CMainViewMulit::OnRemoteCheckFinish);
    ui.m_pBtnFullScreen->hide();
    ConnectPlaybackTools();
    ConnectPreviewTools();
}

CMainViewMulit::~CMainViewMulit()
{
    // The cycle goes first: it was given raw window handles and CPreviewStream pointers of the
    // windows that are let go below, and must not change pages while they leave.
    m_pCycle->StopCycle();
    m_pCheckThread->UninitThread();
    // Each window loses its connections and its pointer to the page before its parent, so nothing
    // it does later reaches a page that is half destroyed.
    for (CPreviewPlayWnd* window : m_vecPlayWnds) {
        ConnectWindow(window, false);
        window->SetMainviewWnd(nullptr);
        // The container owns the windows: they must not go with the page.
        window->setParent(nullptr);
    }
    // Null when the picker was never opened, which delete accepts. Deleting a QObject takes it out
    // of its parent's child list, so the button it was made under does not delete it again.
    delete m_pSelectCutNum;
}

void CMainViewMulit::SetIndex(int index)
{
    using Type = qZelvio::struFrameTypeData;
    // Index 0 is MainView, 1 is MainView2, 3 is MainView4; a value outside 1 to 3, such as -1 or
    // 7, falls back to MainView. The result is the key under which the layout manager is asked for
    // this page's frame.
    static const int kTypes[] = {Type::MainView, Type::MainView2, Type::MainView3, Type::MainView4};
    m_iType = index >= 1 && index <= 3 ? kTypes[index] : int(Type::MainView);
}

QWidget* CMainViewMulit::GetPlayArea() const
{
    return m_pUi->m_pFramePlayArea;
}

void CMainViewMulit::SetGroupModel(CMainviewGroupModel* model)
{
    // Setting the same model again would otherwise connect each slot a second time and move the
    // tree back to its first row.
    if (model == m_pGroupModel)
        return;
    if (m_pGroupModel)
        disconnect(m_pGroupModel, nullptr, this, nullptr);
    // Has to come before setModel, which gives the view a new selection model; after that call the
    // old one could no longer be reached through the tree.
    if (QItemSelectionModel* selection = m_pUi->m_pGroupTree->selectionModel())
        disconnect(selection, nullptr, this, nullptr);
    m_pGroupModel = model;
    m_pUi->m_pGroupTree->setModel(model);
    if (!model)
        return;
    // Chosen before currentChanged is connected, so picking the first row here does not run
    // OnGroupSelectionChanged.
    m_pUi->m_pGroupTree->setCurrentIndex(model->index(0, 0));
    // The selection model is asked for again because setModel has just replaced it.
    connect(m_pUi->m_pGroupTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { OnGroupSelectionChanged(current); });
    connect(model, &QAbstractItemModel::rowsInserted, this, &CMainViewMulit::OnGroupRowsAdd);
    connect(model, &CGroupModel::StreamsAboutToBeRemoved, this, &CMainViewMulit::OnGroupRowsAboutToBeRemoved);
    connect(model, &CGroupModel::SignalUpdateStreamIcon, this, &CMainViewMulit::OnUpdateStreamIcon);
}

void CMainViewMulit::SetPTZWnd(CPTZControlWnd* panel)
{
    // The old panel is let go first, so setting the same panel twice still leaves one connection,
    // and null simply detaches the page. The windows are not told here: they get the panel in
    // SetAvaliablePlayWnd and lose it in OnClose.
    if (m_pPTZWnd)
        disconnect(m_pPTZWnd.data(), &CPTZControlWnd::SignalOpen3DPos, this, &CMainViewMulit::OnOpen3DPos);
    m_pPTZWnd = panel;
    if (m_pPTZWnd)
        connect(m_pPTZWnd.data(), &CPTZControlWnd::SignalOpen3DPos, this, &CMainViewMulit::OnOpen3DPos);
}

void CMainViewMulit::SetStreamStateWnd(CStreamStateWnd* window)
{
    m_pStreamStateWnd = window;
}

// Turning on does not check for earlier connections: calling it twice for one window would run
// each slot twice per signal. SetAvaliablePlayWnd therefore turns on just the windows the page did
// not hold before.
void CMainViewMulit::ConnectWindow(CPreviewPlayWnd* window, bool on)
{
    ConnectWindowPlayback(window, on);
    if (!on) {
        // Drops every connection from the window to this page at once, whichever method made it,
        // so a signal added below needs no matching line here.
        disconnect(window, nullptr, this, nullptr);
        return;
    }
    connect(window, &CPreviewPlayWnd::PreviewStopSig, this, &CMainViewMulit::OnPlayBeStopped);
    connect(window, &CPreviewPlayWnd::LocalRecordSignal, this, &CMainViewMulit::OnReceiveLocalRecord);
    connect(window, &CPreviewPlayWnd::DoubleClickedSignal, this, &CMainViewMulit::OnDoubleClickedPlayWnd);
    connect(window, &CPreviewPlayWnd::SwitchToPlayBack, this, &CMainViewMulit::OnSearchPlayBackFile);
    connect(window, &CPreviewPlayWnd::SignalOpenEZoom, this, &CMainViewMulit::OnOpenEZoom);
    connect(window, &CPreviewPlayWnd::SignalStartCheckRemoteFile, this, &CMainViewMulit::OnCheckRemoteFile);
    connect(window, &CPreviewPlayWnd::SignalResetCalenderStatus, this, &CMainViewMulit::OnResetCheckResoult);
    connect(window, &CPreviewPlayWnd::PreviewStartSig, this, &CMainViewMulit::OnPlayBeStarted);
    connect(window, &CPreviewPlayWnd::SignalDragGroupPreview, this, &CMainViewMulit::OnDragGroupPreview);
}

void CMainViewMulit::SetAvaliablePlayWnd(const QVector<CPreviewPlayWnd*>& windows)
{
    // Done while m_vecPlayWnds still lists the old windows, so the border is taken off those that
    // are about to leave too.
    ClearSelectWindow();
    const QVector<CPreviewPlayWnd*> before = m_vecPlayWnds;
    for (CPreviewPlayWnd* window : before) {
        if (!windows.contains(window))
            ConnectWindow(window, false);
    }
    // An empty list is a valid call: the page then holds no windows, and the split manager and the
    // split type stay as they were.
    m_vecPlayWnds.clear();
    if (windows.isEmpty())
        return;
    for (CPreviewPlayWnd* window : windows) {
        // A window kept through a redistribution keeps one connection each.
        if (!before.contains(window))
            ConnectWindow(window, true);
        // Done for kept windows as well, since the panel may have changed since the last
        // hand-over.
        window->SetMainviewWnd(this);
        window->SetPTZWnd(m_pPTZWnd.data());
        // QWidget::setParent hides the widget; the visibility loop further down shows again those
        // that the split has room for.
        window->setParent(m_pUi->m_pFramePlayArea);
    }
    m_vecPlayWnds = windows;
    // Remembered even without a picker, because SelectCutNum makes it on first use and passes this
    // number on then.
    m_iCutMaxWnd = int(m_vecPlayWnds.size());
    if (m_pSelectCutNum)
        m_pSelectCutNum->SetMaxWndNum(m_iCutMaxWnd);
    // The first hand-over starts with 2x2; later ones keep the split the user had.
    Split split = m_typeSplite == CInterfaceSplitManager::SPLIT_NONE ? CInterfaceSplitManager::SPLIT_2X2_4
                                                                     : m_typeSplite;
    // Here m_iShowPlayWndCount is still the count of the former layout. With 9 windows shown
    // before and 6 handed over now, 6 < 9 and the page falls back to 2x2 rather than keep a split
    // it can't fill.
    if (m_vecPlayWnds.size() < m_iShowPlayWndCount)
        split = CInterfaceSplitManager::SPLIT_2X2_4;
    QList<QWidget*> widgets;
    for (CPreviewPlayWnd* window : m_vecPlayWnds)
        widgets << window;
    m_pSplitManager->Init(QStringLiteral(":/template/Default.xml"), m_pUi->m_pFramePlayArea, widgets, split);
    m_typeSplite = split;
    m_iShowPlayWndCount = CInterfaceSplitManager::GetWndCountByType(split);
    for (int i = 0; i < m_vecPlayWnds.size(); ++i)
        m_vecPlayWnds[i]->setVisible(i < m_iShowPlayWndCount);
    // The list is known not to be empty here, so front() is valid. ClearSelectWindow left no
    // selection, and this call gives the new one its border and refreshes the bar.
    SetSelectedPlayWnd(m_vecPlayWnds.front(), true);
    ZLOG(DBG, "==ovk== CMainViewMulit::SetAvaliablePlayWnd m_typeSplite = %d m_iPlayWndCount = %d "
             "m_iShowPlayWndCount = %d",
             int(m_typeSplite), int(m_vecPlayWnds.size()), m_iShowPlayWndCount);
}

// Takes the selection away but stops no preview; StopWorking and OnClose do that.
void CMainViewMulit::CloseView()
{
    m_bOpened = false;
    SetSelectedPlayWnd(nullptr, false);
}

void CMainViewMulit::GetPlayWnd(int first, int count, QVector<CPreviewPlayWnd*>& out) const
{
    // The range has to fit whole or out is left untouched, so the caller should start with an
    // empty list. With 16 windows, first 12 and count 4 gives 12 to 15; count 5 gives 17 > 16 and
    // nothing.
    if (first < 0 || count <= 0 || first + count > m_vecPlayWnds.size())
        return;
    out = m_vecPlayWnds.mid(first, count);
}

int CMainViewMulit::ShownWindowCount() const
{
    // A split can have more cells than the page has windows: 9 cells and 6 windows give 6. Loops
    // over m_vecPlayWnds rely on this to stay in range.
    return std::min<int>(m_iShowPlayWndCount, int(m_vecPlayWnds.size()));
}

// Changes the split without stopping what plays: windows beyond the new count are hidden, not
// closed. SPLIT_NONE is ignored, so m_typeSplite keeps the last real layout.
void CMainViewMulit::LayoutPlayWnd(Split type)
{
    if (type == CInterfaceSplitManager::SPLIT_NONE)
        return;
    m_iShowPlayWndCount = CInterfaceSplitManager::GetWndCountByType(type);
    for (int i = 0; i < m_vecPlayWnds.size(); ++i)
        m_vecPlayWnds[i]->setVisible(i < m_iShowPlayWndCount);
    m_pSplitManager->ReDisplay(type);
    m_typeSplite = type;
    if (m_vecPlayWnds.isEmpty())
        return;
    // The selection survives if its window is still shown. With window 5 selected and a change to
    // 4 cells, 5 < 4 fails and the first window gets the click, so that no hidden window stays
    // selected.
    const int index = GetPlayWndIndexByPtr(m_pSelectedPlayWnd);
    if (m_pSelectedPlayWnd && index >= 0 && index < m_iShowPlayWndCount)
        m_pSelectedPlayWnd->SingleClick();
    else
        m_vecPlayWnds.front()->SingleClick();
}

bool CMainViewMulit::IsContainWindow(const CPreviewPlayWnd* window) const
{
    // Compares addresses and never reads through the pointer, so it can be asked before an older
    // pointer is used. The const_cast is there because the list holds non-const pointers.
    return window && m_vecPlayWnds.contains(const_cast<CPreviewPlayWnd*>(window));
}

// Turns a window's own number into its position on this page. If the page holds the windows
// numbered 16 to 31, id 18 gives 2, while id 3 gives -1 because no window here has it. Ids outside
// 0 to 63 are refused at once.
int CMainViewMulit::GetPlayWndDisplayIndex(int id) const
{
    if (id < 0 || id > 63)
        return -1;
    for (int i = 0; i < m_vecPlayWnds.size(); ++i) {
        if (int(m_vecPlayWnds[i]->GetWndNOInMaiview()) == id)
            return i;
    }
    return -1;
}

// Gives -1 both for null and for a window this page does not hold, so callers test the range and
// not the pointer.
int CMainViewMulit::GetPlayWndIndexByPtr(const CPreviewPlayWnd* window) const
{
    return window ? int(m_vecPlayWnds.indexOf(const_cast<CPreviewPlayWnd*>(window))) : -1;
}

CPreviewPlayWnd* CMainViewMulit::GetNextPlayWnd(CPreviewPlayWnd* window,
                                                CInterfaceSplitManager::Direction direction) const
{
    // Without a usable starting window the search begins again at the first one; a page without
    // windows gives null. Hidden windows count as unusable, since direction is judged from the
    // shown layout.
    if (!window || window->isHidden() || !IsContainWindow(window))
        return m_vecPlayWnds.isEmpty() ? nullptr : m_vecPlayWnds.front();
    // Null when the manager finds no neighbour or returns a widget that is not a play window.
    return qobject_cast<CPreviewPlayWnd*>(m_pSplitManager->GetWidget(window, direction));
}

// Unlike SetSelectedPlayWnd with null, this resets the border of every held window and does not
// rely on the selected pointer.
void CMainViewMulit::ClearSelectWindow()
{
    for (CPreviewPlayWnd* window : m_vecPlayWnds)
        window->SetBorderColor(0);
    m_pSelectedPlayWnd = nullptr;
}

bool CMainViewMulit::IsFullPlayArea(QWidget* frame) const
{
    // Compares widths alone, so in a split with one column any window passes;
    // OnDoubleClickedPlayWnd checks the column count for that reason.
    return frame && frame->width() == m_pUi->m_pFramePlayArea->width();
}

QPoint CMainViewMulit::GetPTZPos() const
{
    // The panel's bottom edge rests on the top of the state strip, 2 pixels in from its left. With
    // the strip at (100, 700) and a panel 300 high the result is (102, 400); without a panel it is
    // (102, 700).
    const QPoint strip = m_pUi->m_pFramePlayState->mapToGlobal(QPoint(0, 0));
    return QPoint(strip.x() + 2, strip.y() - (m_pPTZWnd ? m_pPTZWnd->height() : 0));
}

void CMainViewMulit::SetAllEnableUpdatePreviewWindow(bool enabled)
{
    for (CPreviewPlayWnd* window : m_vecPlayWnds)
        window->SetPreviewWindowUpdateEnabled(enabled);
}

QModelIndex CMainViewMulit::GetModelIndexByWnd(CPreviewPlayWnd* window) const
{
    // An invalid index tells SetSelectedPlayWnd to leave the tree's current item alone.
    if (!window || !m_pGroupModel)
        return QModelIndex();
    return m_pGroupModel->GetStreamIndex(window->GetHStream());
}

void CMainViewMulit::SetSelectedPlayWnd(CPreviewPlayWnd* window, bool force)
{
    // The container hears of the choice even when the window was already selected, so this stands
    // before the early return.
    if (window) {
        if (CMainViewContainer* container = Container())
            container->SetPlayWndSelected(this, int(window->GetWndNOInMaiview()));
    }
    // With force the border, tree and bar are redone for the same window.
    if (window == m_pSelectedPlayWnd && !force)
        return;
    // The former window may have left the page since it was selected, so it is looked up in the
    // list before it is touched.
    if (m_pSelectedPlayWnd && m_pSelectedPlayWnd != window && IsContainWindow(m_pSelectedPlayWnd))
        m_pSelectedPlayWnd->SetBorderColor(0);
    // Must be set before the tree moves: setCurrentIndex can run OnGroupSelectionChanged, whose
    // UpdateBottomState reads m_pSelectedPlayWnd and would draw the bar for the former window.
    m_pSelectedPlayWnd = window;
    if (!window)
        return;
    window->SetBorderColor(1);
    const QModelIndex index = GetModelIndexByWnd(window);
    // Moving to the camera's row also brings the play area back if a snapshots or clips item was
    // current.
    if (index.isValid())
        m_pUi->m_pGroupTree->setCurrentIndex(index);
    UpdateBottomState();
    CheckRemoteFile();
}

CHandle<CStream> CMainViewMulit::GetStream(int groupRow, int cameraRow) const
{
    // An empty handle, not an exception, stands for a missing model or a negative row; callers
    // test it with Empty().
    if (!m_pGroupModel || groupRow < 0 || cameraRow < 0)
        return {};
    return m_pGroupModel->GetStream(groupRow, cameraRow);
}

CHandle<CGroup> CMainViewMulit::GetGroup(int row) const
{
    if (!m_pGroupModel || row < 0)
        return {};
    return m_pGroupModel->GetGroup(row);
}

void CMainViewMulit::SetCalenderDate(const QDate& date)
{
    m_pUi->m_pDate->SetCalendarSelectedDate(date);
    m_pUi->m_pDate->setDate(date);
    SetCurrentDate(date);
}

void CMainViewMulit::PopWndHided()
{
    // Without this, OnCutMoreBtnClicked would take a picker that was closed some other way as
    // still open, and the next click would only hide it again.
    m_pOpenPopup = nullptr;
}

// ---- play area, tree and pop-ups

void CMainViewMulit::ShowPlayArea()
{
    // The time slider is left alone: whether it shows depends on the selected window, which
    // SetBottomToolbarState decides.
    m_pUi->m_pStackedWidget->setCurrentWidget(m_pUi->m_pPagePlayArea);
    SetMainToolBarVisiable(true);
    m_pUi->m_pDate->show();
    SetFileToolBarVisiable(false);
}

// Switches the page between the play area and the local files browser. An index without a readable
// type changes nothing, so the page stays on what it showed.
void CMainViewMulit::OnGroupSelectionChanged(const QModelIndex& index)
{
    qZelvio::ItemType type{};
    if (!m_pGroupModel || !index.isValid() || !m_pGroupModel->GetItemType(index, type))
        return;
    // The current item may lie below a group, and the files shown are those of its group, so the
    // lookup goes through the group's index.
    const QModelIndex groupIndex = m_pGroupModel->GetGroupIndex(index);
    CHandle<CGroup> group = m_pGroupModel->GetHGroupByIndex(groupIndex);
    if (type == qZelvio::ItemSnapShots) {
        DisplayLocalFiles(LocalFilesBrowser(false), groupIndex, group);
    } else if (type == qZelvio::ItemClips) {
        DisplayLocalFiles(LocalFilesBrowser(true), groupIndex, group);
    } else {
        ShowPlayArea();
        UpdateBottomState();
    }
}

CDisplayPicture* CMainViewMulit::LocalFilesBrowser(bool clips)
{
    // Both browsers live in the same page and layout, so whoever shows one has to hide the other,
    // as DisplayLocalFiles does.
    QWidget* page = m_pUi->m_pPagePicture;
    if (clips)
        return MadeIn(m_pDisplayVideo, page, m_pUi->verticalLayout_2, QStringLiteral("m_pDisplayVideo"));
    return MadeIn(m_pDisplayPic, page, m_pUi->verticalLayout_2, QStringLiteral("m_pDisplayPic"));
}

void CMainViewMulit::DisplayLocalFiles(CDisplayPicture* browser, const QModelIndex& groupIndex,
                                       CHandle<CGroup>& group)
{
    QModelIndex index = groupIndex;
    browser->SetStreamComboBoxModel(index);
    m_pUi->m_pStackedWidget->setCurrentWidget(m_pUi->m_pPagePicture);
    // The other browser is null until it has been opened once. The cast gives both branches of the
    // conditional the same pointer type.
    CDisplayPicture* other = browser == m_pDisplayPic ? static_cast<CDisplayPicture*>(m_pDisplayVideo)
                                                              : m_pDisplayPic;
    if (other)
        other->hide();
    browser->show();
    // The live-view controls go before the file bar is shown, since those bars belong to the
    // windows now out of sight. The previews themselves go on.
    SetTimeSliderVisiable(false);
    SetMainToolBarVisiable(false);
    m_pUi->m_pDate->hide();
    SetFileToolBarVisiable(true);
    browser->resize(m_pUi->m_pStackedWidget->size());
    browser->SetPictureGroup(group);
    browser->setFocus();
}

void CMainViewMulit::UpdateBySelectedGroupIndex()
{
    if (!m_pGroupModel)
        return;
    m_pUi->m_pGroupTree->setCurrentIndex(m_pGroupModel->index(0, 0));
    // Called directly as well, because currentChanged is not emitted when the first row is already
    // current, and the page would then keep its old view.
    OnGroupSelectionChanged(m_pUi->m_pGroupTree->currentIndex());
}

bool CMainViewMulit::IsFileItemCurrent() const
{
    // False without a model or a current row, so the bar then follows the selected window.
    qZelvio::ItemType type{};
    const QModelIndex current = m_pUi->m_pGroupTree->currentIndex();
    return m_pGroupModel && current.isValid() && m_pGroupModel->GetItemType(current, type)
           && (type == qZelvio::ItemClips || type == qZelvio::ItemSnapShots);
}

// The button toggles the picker. m_pOpenPopup records that this button opened it, and is cleared
// here or in PopWndHided.
void CMainViewMulit::OnCutMoreBtnClicked()
{
    QToolButton* button = m_pUi->m_pBtnCutMore;
    if (m_pOpenPopup == button) {
        SelectCutNum()->hide();
        m_pOpenPopup = nullptr;
        return;
    }
    CSelectCutNum* picker = SelectCutNum();
    picker->setFocusPolicy(Qt::StrongFocus);
    qZelvio::ShowPagePopup(picker);
    // The picker stands on the button's top edge: with the button at y 900 and a picker 120 high
    // it is placed at y 780.
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    qZelvio::PlacePagePopup(picker, QPoint(corner.x(), corner.y() - picker->height()));
    m_pOpenPopup = button;
}

// Made on first use under the button. SetAvaliablePlayWnd may have run long before, so the window
// count it remembered is passed on now; a negative count is not.
CSelectCutNum* CMainViewMulit::SelectCutNum()
{
    if (!m_pSelectCutNum) {
        m_pSelectCutNum = new CSelectCutNum(m_pUi->m_pBtnCutMore);
        if (m_iCutMaxWnd >= 0)
            m_pSelectCutNum->SetMaxWndNum(m_iCutMaxWnd);
        connect(m_pSelectCutNum, &CSelectCutNum::SignalClickedBtn, this, &CMainViewMulit::OnCutBtnNumClicked);
    }
    return m_pSelectCutNum;
}

void CMainViewMulit::OnCutBtnNumClicked(int type)
{
    LayoutPlayWnd(Split(type));
}

void CMainViewMulit::OnShrinkBtnClicked()
{
    m_bTreeFolded = !m_bTreeFolded;
    m_pUi->m_pFrameGroup->setVisible(!m_bTreeFolded);
    m_pUi->m_pBtnShrink->setStyleSheet(
        m_bTreeFolded ? QStringLiteral("border-image: url(:/images/public/separate/SepShow.png); border:none;")
                      : QStringLiteral("border-image: url(:/images/public/separate/SepHide.png); border:none;"));
}

void CMainViewMulit::OnDoubleClickedPlayWnd()
{
    // sender() is set only while a signal is being delivered, so a direct call would find null and
    // do nothing.
    auto* window = qobject_cast<CPreviewPlayWnd*>(sender());
    if (!window)
        return;
    // A window as wide as the play area is taken as enlarged and goes back to its cell. In a split
    // with one column each window has that width anyway, so there the test is skipped and a double
    // click enlarges.
    if (window->width() == m_pUi->m_pFramePlayArea->width()
        && CInterfaceSplitManager::GetXPlayWndCountByType(m_typeSplite) != 1) {
        m_pSplitManager->ShowNormal();
    } else if (window->IsPreviewing() || window->IsPlaybacking()) {
        // A window that shows nothing is not enlarged.
        m_pSplitManager->ShowMaximized(window);
    }
}

// 3D positioning and EZoom exclude each other: this closes EZoom on the selected window, and
// OnOpenEZoom ends 3D positioning on the panel.
void CMainViewMulit::OnOpen3DPos()
{
    if (!m_pSelectedPlayWnd)
        return;
    m_pSelectedPlayWnd->CloseEZoom();
    m_pSelectedPlayWnd->SetPTZOpen(false);
}

void CMainViewMulit::OnOpenEZoom()
{
    if (m_pPTZWnd && m_pPTZWnd->isVisible())
        m_pPTZWnd->StopAutoPattern3DPos(false, false, true);
}

void CMainViewMulit::hideEvent(QHideEvent* event)
{
    // A minimised window is the window system's matter.
    CMainViewContainer* container = Container();
    // The pages share one panel, so it is hidden only by the page it was last placed for;
    // otherwise hiding this page would take the panel away from another. The cast compares both
    // pointers as the same base type.
    if (!event->spontaneous() && m_pPTZWnd && m_pPTZWnd->isVisible() && container
        && container->GetShowPtzMainView() == static_cast<CMainViewPageHost*>(this)) {
        // Tells showEvent that the page, not the user, hid the panel, so that a panel the user
        // closed is not brought back.
        m_bPtzHiddenWithPage = true;
        m_pPTZWnd->hide();
    }
    CBaseFrame::hideEvent(event);
}

void CMainViewMulit::showEvent(QShowEvent* event)
{
    CBaseFrame::showEvent(event);
    // A restored window gives a spontaneous show event, which must not use up the flag.
    if (event->spontaneous() || !m_bPtzHiddenWithPage)
        return;
    m_bPtzHiddenWithPage = false;
    // Where the user left it.
    if (m_pPTZWnd && m_pPTZWnd->isHidden())
        m_pPTZWnd->show();
}

// ---- full screen

void CMainViewMulit::FullScreenCtrl()
{
    if (m_bFullScreen)
        ExitFullScreen();
    else
        OnFullScreenBtnClicked();
}

void CMainViewMulit::OnFullScreenBtnClicked()
{
    // Read before anything is hidden: when the holding window goes, hideEvent of this page can
    // hide the panel with it.
    const bool ptzShown = m_pPTZWnd && m_pPTZWnd->isVisible();
    // If no window holds this page there is nothing to leave, and the page stays as it is with
    // m_bFullScreen false.
    m_pHoldingWnd = ClientRestoreMgr::Instance()->GetParentWndByValue(FrameType(m_iType));
    if (m_pHoldingWnd) {
        QFrame* area = m_pUi->m_pFramePlayArea;
        QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        // The Dialog flag turns the frame into a window of its own. setWindowFlags also hides it,
        // so it has to be shown again below.
        area->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        // Moved before it is shown, so that it is maximised on the screen the page stands on and
        // not on the primary one.
        if (screen)
            area->move(screen->geometry().topLeft());
        area->showMaximized();
        m_pHoldingWnd->hide();
        // Same split as before, laid out again for the new size.
        LayoutPlayWnd(m_typeSplite);
        m_bFullScreen = true;
    }
    // Brings back a panel that went away together with the holding window.
    if (ptzShown)
        m_pPTZWnd->show();
    // It stays over the full-screen area, which is not this page.
    m_bPtzHiddenWithPage = false;
}

void CMainViewMulit::ExitFullScreen()
{
    if (!m_bFullScreen)
        return;
    QFrame* area = m_pUi->m_pFramePlayArea;
    // Undoes the steps of OnFullScreenBtnClicked: the frame stops being a top-level window, goes
    // back into its cell of the grid and is shown again, as changing the flags hid it.
    area->setWindowFlags(Qt::SubWindow);
    m_pUi->gridLayout_2->addWidget(area, 0, 0);
    area->showNormal();
    // A single window that was enlarged in full screen goes back to its cell as well.
    m_pSplitManager->ShowNormal();
    if (m_pHoldingWnd)
        m_pHoldingWnd->show();
    m_bFullScreen = false;
}

bool CMainViewMulit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pUi->m_pFramePlayArea) {
        // Escape is swallowed here even outside full screen, so it does not travel on to a parent
        // that might close on it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (m_bFullScreen)
                ExitFullScreen();
            return true;
        }
        // The pop-ups would otherwise stay on the screen without the play area. The members are
        // tested directly because SelectCutNum() and GetCycleParams() would make the widgets just
        // to hide them.
        if (event->type() == QEvent::Hide) {
            if (m_pSelectCutNum)
                m_pSelectCutNum->hide();
            if (m_pCycleParams)
                m_pCycleParams->hide();
        }
    }
    return CBaseFrame::eventFilter(watched, event);
}

bool CMainViewMulit::IsMainViewAndStreamConfigInSameFrame() const
{
    ClientRestoreMgr* layout = ClientRestoreMgr::Instance();
    const int config = layout->FindValue(qZelvio::struFrameTypeData::CameraConfiguration);
    const int mine = layout->FindValue(FrameType(m_iType));
    // A negative value means no frame is recorded for the configuration page, which then counts as
    // frame 0. Config 2 and mine 2 give true, config -1 and mine 0 give true, config -1 and mine 2
    // give false.
    return (config >= 0 && config == mine) || (config < 0 && mine == 0);
}

// ---- the page base

bool CMainViewMulit::IsClose()
{
    // More than a question: if the user agrees, the previews are stopped before it returns true.
    // Nothing running means no prompt, and a refusal leaves everything playing.
    if (!IsAnyWindowWorking())
        return true;
    const int answer = CWarningDlg::CheckMessageInfo(
        PageText("Information"), PageText("This operation will stop preview, do you want continue?"), this);
    if (answer != QDialog::Accepted)
        return false;
    StopWorking();
    return true;
}

bool CMainViewMulit::IsEnableSwitch()
{
    // Unlike IsClose this asks the user nothing and stops nothing.
    return !IsAnyWindowWorking();
}

void CMainViewMulit::OnClose()
{
    // The check thread ends first, so that no new result arrives while the previews are being
    // stopped.
    m_pCheckThread->UninitThread();
    StopAllPreview();
    SetPTZWnd(nullptr);
    // The windows stay in the list and in the play area; they just lose the shared panel and their
    // connections. Parting with them is left to the destructor or the next hand-over.
    for (CPreviewPlayWnd* window : m_vecPlayWnds) {
        window->SetPTZWnd(nullptr);
        ConnectWindow(window, false);
    }
    SetSelectedPlayWnd(nullptr, false);
}

void CMainViewMulit::StopWorking()
{
    StopAllPreview();
}

// ---- live view of cameras and groups

bool CMainViewMulit::UiStartStreamPreview(CHandle<CStream> camera, CPreviewPlayWnd* window)
{
    // Privilege comes first, so a user without it changes nothing.
    if (!g_VerifyPrivilege_StreamPreview(camera, this) || !window)
        return false;
    if (camera.Empty())
        return false;
    CMainViewContainer* container = Container();
    // The container's index is used, not the position on this page, because the container is asked
    // about the window by that number below.
    const int id = container ? container->GetPlayWndIndex(window) : -1;
    if (id < 0)
        return false;
    // The camera leaves the window that shows it now, so the start below moves it rather than
    // showing it twice.
    container->StopStreamNormalPreview(camera);
    bool result = false;
    // A window in a cycle keeps its cycle and shows the camera for a while. If the page's cycle
    // runs, the cycle has to do it, since it decides what its windows show; otherwise the window
    // has a cycle of its own.
    if (container->IsPlayWndInCyclePreview(id)) {
        // Until the cycle's next page replaces it.
        if (m_pCycle->IsRunning())
            result = m_pCycle->TemporaryPreview(camera, window->GetPreviewWindowHandle());
        else
            result = window->TemporaryCyclePreview(camera);
    } else {
        result = window->StartPreview(camera);
    }
    ZLOG(INF, "[ovk][UiStartStreamPreview]CPreviewPlayWnd [%d] WindowHandle [%lld] ", id,
             HandleValue(window->GetPreviewWindowHandle()));
    return result;
}

bool CMainViewMulit::UiStartGroupPreview(CHandle<CGroup>& group, bool fitLayout)
{
    if (group.Empty())
        return false;
    if (!g_VerifyPrivilege_GroupPreview(group, this))
        return false;
    // Both answers are taken before anything is stopped, since stopping the cycle could change the
    // second one.
    const bool inCycle = IsGroupCyclePreview(group);
    const bool inPreview = IsGroupPreview(group);
    if (inCycle) {
        const int answer = CWarningDlg::CheckMessageInfo(
            PageText("Information"), PageText("This operation will stop current group cycle, do you want continue?"),
            this);
        // Refusing leaves the cycle and the previews as they were.
        if (answer != QDialog::Accepted)
            return false;
        StopGroupCyclePreview(group);
    }
    if (inPreview)
        StopGroupPreview(group);
    if (fitLayout) {
        int count = 0;
        try {
            count = int(CamerasOf(group).size());
        } catch (const Zelvio::CHandleException&) {
            return false;
        }
        if (count == 0)
            return false;
        // The split is chosen for the cameras that can be seen at once: 6 cameras with 16 windows
        // ask for a layout for 6, 40 cameras ask for one for 16. Cameras that find no window are
        // cycled by StartMultiStreamPreview.
        const int held = int(m_vecPlayWnds.size());
        LayoutPlayWnd(CInterfaceSplitManager::GetSuitableLayoutType(std::min(held, count), held));
    }
    return StartGroupPreview(group);
}

// Starts in the current split without prompts or privilege check; UiStartGroupPreview is the way
// in for the user.
bool CMainViewMulit::StartGroupPreview(CHandle<CGroup>& group)
{
    if (group.Empty())
        return false;
    const int shown = std::min<int>(CInterfaceSplitManager::GetWndCountByType(m_typeSplite), int(m_vecPlayWnds.size()));
    // The two lists run in parallel: entry i of both belongs to the same window, which
    // StartMultiStreamPreview and the cycle depend on.
    std::vector<void*> windows;
    std::vector<Zelvio::CPreviewStream*> previews;
    for (int i = 0; i < shown; ++i) {
        CPreviewPlayWnd* window = m_vecPlayWnds[i];
        windows.push_back(window->GetPreviewWindowHandle());
        previews.push_back(window->GetPreviewStreamMgr()->GetPreviewStream());
        ZLOG(INF, "[ovk][StartGroupPreview]CPreviewPlayWnd [%d] WindowHandle [%lld] ",
                 int(window->GetWndNOInMaiview()), HandleValue(window->GetPreviewWindowHandle()));
    }
    std::vector<CHandle<CStream>> cameras;
    try {
        cameras = CamerasOf(group);
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
    // With cycle false a group that fits is started directly, and the seconds matter only when it
    // does not fit.
    return StartMultiStreamPreview(windows, previews, cameras, int(GetCycleParams()->GetCycleTime()), false);
}

bool CMainViewMulit::StartMultiStreamPreview(const std::vector<void*>& windows,
                                             const std::vector<Zelvio::CPreviewStream*>& previews,
                                             const std::vector<CHandle<CStream>>& cameras, int seconds, bool cycle)
{
    // With 4 windows and 3 cameras the first three windows start and the fourth is left alone.
    // With 4 windows and 6 cameras, or when a cycle was asked for, the cameras go to m_pCycle.
    if (!cycle && windows.size() >= cameras.size() && previews.size() >= cameras.size()) {
        // Straight into the previews: no device login, no message, no start log.
        for (size_t i = 0; i < cameras.size(); ++i) {
            previews[i]->SetParem(cameras[i]);
            previews[i]->StartPreviewEx(windows[i]);
        }
        return true;
    }
    // The sign is tested before the cast, because -1 as uint32_t would be 4294967295 seconds.
    // Parameters have to be accepted before the cycle is started.
    if (seconds < 0 || !m_pCycle->SetParams(windows, previews, cameras, uint32_t(seconds)))
        return false;
    if (!m_pCycle->StartCycle())
        return false;
    // While the cycle changes pages the windows draw straight from the player.
    SetAllEnableUpdatePreviewWindow(false);
    // Needed here because the cycle changes which buttons may be used, such as the layout picker.
    UpdateBottomState();
    return true;
}

bool CMainViewMulit::StartGroupCyclePreview(CHandle<CGroup> group, int seconds, bool)
{
    if (!g_VerifyPrivilege_GroupPreview(group, this))
        return false;
    std::vector<CHandle<CStream>> cameras;
    try {
        cameras = CamerasOf(group);
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
    // No more windows than cameras take part: 9 shown and 4 cameras give 4. Hidden windows stay
    // out. Passing true below keeps it a cycle even though everything would fit.
    const int count = std::min<int>(ShownWindowCount(), int(cameras.size()));
    std::vector<void*> windows;
    std::vector<Zelvio::CPreviewStream*> previews;
    for (int i = 0; i < count; ++i) {
        windows.push_back(m_vecPlayWnds[i]->GetPreviewWindowHandle());
        previews.push_back(m_vecPlayWnds[i]->GetPreviewStreamMgr()->GetPreviewStream());
    }
    return StartMultiStreamPreview(windows, previews, cameras, seconds, true);
}

void CMainViewMulit::GetMulitCycleInfo(unsigned int& seconds, unsigned int& groupKey,
                                       std::vector<int>& windowIds) const
{
    // The largest unsigned value stands for no cycle, and it stays when a step below fails.
    // Callers should look at it first, since seconds is written only on success.
    groupKey = unsigned(-1);
    windowIds.clear();
    if (!IsMultiCyclePreview() || ShownWindowCount() <= 0)
        return;
    const std::vector<CHandle<CStream>> cameras = m_pCycle->GetAllStreams();
    if (cameras.empty())
        return;
    try {
        // The first camera can speak for the whole cycle, as this page fills its cycle from one
        // group at a time.
        groupKey = cameras.front()->GetStreamData().GroupLSH;
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    seconds = m_pCycle->GetCycleTime();
    // Gives the windows' own numbers and not their positions on the page, so they still mean
    // something outside it.
    for (int i = 0; i < ShownWindowCount(); ++i)
        windowIds.push_back(int(m_vecPlayWnds[i]->GetWndNOInMaiview()));
}

// One shown camera is enough. The container is asked rather than this page's windows, so a preview
// on another page counts too. A handle that throws ends the search with false.
bool CMainViewMulit::IsGroupPreview(CHandle<CGroup>& group) const
{
    CMainViewContainer* container = Container();
    if (!container || group.Empty())
        return false;
    try {
        for (const CHandle<CStream>& camera : CamerasOf(group)) {
            if (container->IsStreamPreview(camera))
                return true;
        }
    } catch (const Zelvio::CHandleException&) {
    }
    return false;
}

// Cameras that are not shown are skipped, so the container is asked to stop just the running ones.
void CMainViewMulit::StopGroupPreview(CHandle<CGroup>& group)
{
    CMainViewContainer* container = Container();
    if (!container || group.Empty())
        return;
    try {
        for (const CHandle<CStream>& camera : CamerasOf(group)) {
            if (container->IsStreamPreview(camera))
                container->StopStreamPreview(camera, false);
        }
    } catch (const Zelvio::CHandleException&) {
    }
}

bool CMainViewMulit::IsGroupCyclePreview(CHandle<CGroup>& group) const
{
    CMainViewContainer* container = Container();
    if (!container || group.Empty())
        return false;
    try {
        for (const CHandle<CStream>& camera : CamerasOf(group)) {
            if (container->IsStreamCyclePreview(camera))
                return true;
        }
    } catch (const Zelvio::CHandleException&) {
    }
    return false;
}

// Takes the handle by value so that slots can pass the result of GetGroup straight in, while
// CamerasOf needs a group it may change.
void CMainViewMulit::StopGroupCyclePreview(CHandle<CGroup> group)
{
    CMainViewContainer* container = Container();
    if (!container || group.Empty())
        return;
    try {
        for (const CHandle<CStream>& camera : CamerasOf(group))
            container->StopStreamCyclePreview(camera);
    } catch (const Zelvio::CHandleException&) {
    }
}

bool CMainViewMulit::IsGroupWorking(CHandle<CGroup>& group) const
{
    return IsGroupCyclePreview(group) || IsGroupPreview(group);
}

// False for null, so callers that got true may use the window without another test.
bool CMainViewMulit::IsWindowWorking(const CPreviewPlayWnd* window)
{
    return window && (window->IsPreviewing() || window->IsSingalCyclePreview());
}

bool CMainViewMulit::IsAnyWindowWorking() const
{
    // The page's cycle counts by itself, even at a moment when none of its windows reports a
    // preview.
    return m_pCycle->IsRunning()
           || std::any_of(m_vecPlayWnds.begin(), m_vecPlayWnds.end(), [](auto* w) { return IsWindowWorking(w); });
}

void CMainViewMulit::StopPlayWndPreview(CPreviewPlayWnd* window)
{
    if (!window)
        return;
    // A window that cycles on its own has to end the cycle; stopping just the current picture
    // would leave the cycle to bring the next one.
    if (window->IsSingalCyclePreview())
        window->StopCyclePreview();
    else
        window->StopPreview();
}

void CMainViewMulit::StopAllPreview()
{
    // Cycles end first, or they could put a new camera into a window that the loop has just
    // stopped.
    StopCyclePreview();
    for (CPreviewPlayWnd* window : m_vecPlayWnds)
        StopPlayWndPreview(window);
    UpdateBottomState();
}

void CMainViewMulit::FindPreviewWndByStreamItem(std::vector<CPreviewPlayWnd*>& out,
                                                const CHandle<CStream>& camera) const
{
    out.clear();
    // An empty handle could equal that of a window without a camera, so it finds nothing. The list
    // is cleared before this, so old entries do not remain.
    if (camera.Empty())
        return;
    for (CPreviewPlayWnd* window : m_vecPlayWnds) {
        if (window->GetHStream() == camera)
            out.push_back(window);
    }
}

// ---- cycles

bool CMainViewMulit::IsMultiCyclePreview() const
{
    return m_pCycle->IsRunning();
}

bool CMainViewMulit::IsCyclePreview() const
{
    return IsMultiCyclePreview() || std::any_of(m_vecPlayWnds.begin(), m_vecPlayWnds.end(),
                                                [](auto* w) { return w->IsSingalCyclePreview(); });
}

bool CMainViewMulit::IsWindowInCyclePreview(const CPreviewPlayWnd* window) const
{
    if (!window)
        return false;
    // While the page's cycle runs, any window the page holds counts as part of it, shown or not.
    return window->IsSingalCyclePreview() || (IsMultiCyclePreview() && IsContainWindow(window));
}

bool CMainViewMulit::IsStreamMultiCyclePreview(const CHandle<CStream>& camera) const
{
    return IsMultiCyclePreview() && m_pCycle->IsStreamInCycle(camera);
}

void CMainViewMulit::StopMultiCyclePreview()
{
    // A call without a running cycle changes nothing, so StopCyclePreview can use it freely.
    if (!m_pCycle->IsRunning())
        return;
    m_pCycle->StopCycle();
    // Undoes the switch-off in StartMultiStreamPreview; without it the windows would not draw
    // themselves again after the cycle.
    SetAllEnableUpdatePreviewWindow(true);
}

void CMainViewMulit::StopCyclePreview()
{
    StopMultiCyclePreview();
    for (CPreviewPlayWnd* window : m_vecPlayWnds)
        window->StopCyclePreview();
}

// ---- the bottom bar

void CMainViewMulit::UpdateBottomState()
{
    Ui::CMainViewMulitWndClass& ui = *m_pUi;
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    CMainViewContainer* container = Container();
    // Without a selection the tooltip keeps its last text.
    if (selected) {
        const bool cycling = container && container->IsPlayWndInCyclePreview(int(selected->GetWndNOInMaiview()));
        ui.m_pBtnCycle->setToolTip(cycling ? PageText("Stop Cycling") : PageText("Start Cycling"));
    }
    ui.m_pBtnStartPreview->SetState(IsAnyWindowWorking() ? StartState::Stop : StartState::Start);

    const bool pageCycle = IsMultiCyclePreview();
    const bool ownCycle = std::any_of(m_vecPlayWnds.begin(), m_vecPlayWnds.end(),
                                      [](auto* w) { return w->IsSingalCyclePreview(); });
    // The cycle got its list of windows when it started, so the split must not change under it.
    ui.m_pBtnCutMore->setEnabled(!pageCycle);
    ui.m_pBtnCyclePre->setEnabled(pageCycle || ownCycle);
    ui.m_pBtnCycleNext->setEnabled(pageCycle || ownCycle);

    // True implies that selected is not null, which is why the two lines below may use it without
    // a test.
    const bool works = IsWindowWorking(selected);
    ui.m_pBtnSnapshot->setEnabled(works && selected->IsEnableSnapshot());
    ui.m_pBtnLocalRecord->setEnabled(works && selected->IsEnableRecord());

    // A previewing window with a non-zero window state is in instant playback; one that does not
    // preview counts as no live video whatever its state.
    MuliMainViewState state = NoLiveVideo;
    if (selected && selected->IsPreviewing())
        state = selected->GetWndState() ? InstantPlayback : LivePreview;
    // Comes after the buttons were set above, because it can switch the snapshot button off again.
    SetBottomToolbarState(state);

    if (!selected)
        return;
    // Sound follows what the window shows now, the playback or the live picture, and zero channels
    // get no volume button.
    const bool playing = selected->GetWndState() ? selected->IsPlaybacking() : selected->IsPreviewing();
    const CHandle<CStream> camera = selected->GetPreviewStream();
    ui.m_pVolumeBtn->setEnabled(playing && !camera.Empty() && !StreamIsZeroChannel(camera));
    const bool sound = selected->IsOpenVoice();
    ui.m_pVolumeBtn->SetVoiceOpened(sound);
    ui.m_pVolumeBtn->setIcon(QIcon(sound ? QStringLiteral(":/images/public/Volume/BigOpenSound.png")
                                         : QStringLiteral(":/images/public/Volume/BigCloseSound.png")));
    const Zelvio::CPreviewStream* preview = selected->GetPreviewStreamMgr()->GetPreviewStream();
    // Zero stands for no preview to ask, and hides the label. The label appears just for P2P and
    // relay.
    const int mode = preview && selected->IsPreviewing() ? preview->GetConnectType() : 0;
    if (mode == Zelvio::CPreviewStream::CONNECT_P2P || mode == Zelvio::CPreviewStream::CONNECT_RELAY) {
        ui.m_pLabelConnectMode->setText(mode == Zelvio::CPreviewStream::CONNECT_P2P ? QStringLiteral("P2P")
                                                                                     : QStringLiteral("Relay"));
        ui.m_pLabelConnectMode->show();
    } else {
        ui.m_pLabelConnectMode->hide();
    }
}

void CMainViewMulit::SetBottomToolbarState(MuliMainViewState state)
{
    Ui::CMainViewMulitWndClass& ui = *m_pUi;
    m_bottomState = state;
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    if (state == InstantPlayback && selected)
        RefreshPlaybackBar(selected);
    if (state == LivePreview && selected) {
        // The general rule in UpdateBottomState may have enabled snapshots; for a zero channel
        // they are taken back here.
        if (ui.m_pBtnSnapshot->isEnabled() && StreamIsZeroChannel(selected->GetPreviewStream()))
            ui.m_pBtnSnapshot->setEnabled(false);
        ui.m_pBtnLocalRecord->setToolTip(selected->IsLocalRecord() ? PageText("Stop Recording")
                                                                   : PageText("Start Recording"));
    }
    // The tree wins over the window state: while a snapshots or clips item is current, a preview
    // that starts or stops must not bring the live bar back over the file view.
    if (IsFileItemCurrent()) {
        SetTimeSliderVisiable(false);
        SetMainToolBarVisiable(false);
        ui.m_pDate->hide();
        SetFileToolBarVisiable(true);
        return;
    }
    SetMainToolBarVisiable(true);
    ui.m_pDate->show();
    SetFileToolBarVisiable(false);
    SetTimeSliderVisiable(state == InstantPlayback);
}

// Sets the three bars from the state alone, without the tree or the selection, so it already works
// in the constructor.
void CMainViewMulit::SetToolBarState(MuliMainViewState state)
{
    SetMainToolBarVisiable(state != LocalFiles);
    SetTimeSliderVisiable(state == InstantPlayback);
    SetFileToolBarVisiable(state == LocalFiles);
}

void CMainViewMulit::SetMainToolBarVisiable(bool visible)
{
    qZelvio::SetShown(m_pUi->m_pFramePreViewCtrl, visible);
}

void CMainViewMulit::SetTimeSliderVisiable(bool visible)
{
    qZelvio::SetShown(m_pUi->m_pTimeSlider, visible);
}

void CMainViewMulit::SetFileToolBarVisiable(bool visible)
{
    qZelvio::SetShown(m_pUi->m_pFrameSnapshot, visible);
}

void CMainViewMulit::OnSnapshotBtnClicked()
{
    if (m_pSelectedPlayWnd)
        m_pSelectedPlayWnd->Snapshot();
}

void CMainViewMulit::OnLocalRecordBtnClicked()
{
    if (m_pSelectedPlayWnd)
        m_pSelectedPlayWnd->Record();
}

void CMainViewMulit::ShowSnapshotWnd(const QString& path)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowSnapshotAtScreenRightBottom(path, this);
}

void CMainViewMulit::ShowStreamState(const CHandle<CStream>& camera)
{
    if (camera.Empty())
        return;
    CMainViewContainer* container = Container();
    // Called for its effect and not its result: m_pStreamStateWnd is filled through
    // SetStreamStateWnd, so it is tested again afterwards.
    if (!m_pStreamStateWnd && container)
        container->GetStreamStateWnd();
    if (!m_pStreamStateWnd)
        return;
    const QPoint position = container ? container->GetStreamStatePos(this) : QPoint();
    g_StartStreamStateWnd(m_pStreamStateWnd.data(), camera, this);
    // Moved before it is shown, so it does not jump across the screen.
    m_pStreamStateWnd->move(position);
    m_pStreamStateWnd->raise();
    m_pStreamStateWnd->show();
}

// ---- the tree

void CMainViewMulit::OnGroupDoubleClicked(const QModelIndex& index)
{
    if (!m_pGroupModel)
        return;
    // The tree has two levels: a row with a parent is taken as a camera, one without as a group.
    const bool isCamera = index.parent().isValid();
    const int groupRow = isCamera ? index.parent().row() : index.row();
    CHandle<CGroup> group = m_pGroupModel->GetGroup(groupRow);
    if (!isCamera) {
        StopAllPreview();
        // The button is set here because StartMultiStreamPreview returns without UpdateBottomState
        // when the cameras fit the windows.
        if (UiStartGroupPreview(group, true))
            m_pUi->m_pBtnStartPreview->SetState(StartState::Stop);
        return;
    }
    CHandle<CStream> camera = m_pGroupModel->GetStream(groupRow, index.row());
    if (camera.Empty())
        return;
    CMainViewContainer* container = Container();
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    // A second double click on the camera in the selected window stops it. In a cycle the camera
    // is only passing through, so there the click goes on to UiStartStreamPreview.
    if (container && selected && container->IsStreamNormalPreview(camera) && selected->GetHStream() == camera
        && !container->IsPlayWndInCyclePreview(int(selected->GetWndNOInMaiview()))) {
        StopPlayWndPreview(selected);
        return;
    }
    if (selected)
        UiStartStreamPreview(camera, selected);
}

void CMainViewMulit::OnStartPreviewBtnClicked()
{
    // The button's own state decides: while it offers Stop, a click stops the whole page whatever
    // the tree has selected.
    if (m_pUi->m_pBtnStartPreview->GetState() == StartState::Stop) {
        StopWorking();
        return;
    }
    if (!m_pGroupModel)
        return;
    QModelIndex index = m_pUi->m_pGroupTree->currentIndex();
    if (!index.isValid())
        return;
    // With a camera row current the button starts that camera's whole group.
    if (index.parent().isValid())
        index = index.parent();
    CHandle<CGroup> group = m_pGroupModel->GetHGroupByIndex(index);
    if (UiStartGroupPreview(group, true))
        m_pUi->m_pBtnStartPreview->SetState(StartState::Stop);
}

void CMainViewMulit::OnDragGroupPreview(uint groupKey)
{
    StopAllPreview();
    // An unknown key is expected to give an empty group, which UiStartGroupPreview refuses.
    CHandle<CGroup> group = Zelvio::CGroupMgr::Instance()->FindGroup(groupKey);
    if (UiStartGroupPreview(group, true))
        m_pUi->m_pBtnStartPreview->SetState(StartState::Stop);
}

void CMainViewMulit::OnPlayBeStopped(uint cameraKey)
{
    CHandle<CGroup> group;
    CHandle<CStream> camera;
    if (!Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, cameraKey) || group.Empty()
        || camera.Empty())
        return;
    // One window stopping does not free the button while others still work.
    if (!IsAnyWindowWorking())
        m_pUi->m_pBtnStartPreview->SetState(StartState::Start);
    CMainViewContainer* container = Container();
    // The same camera may still play in another window, so its stopped state is set only once no
    // preview of it is left.
    if (container && !container->IsStreamPreview(camera))
        container->SetStreamStopPreviewState(cameraKey);
}

void CMainViewMulit::OnGroupRowsAdd(const QModelIndex& parent, int, int)
{
    if (!m_pGroupModel)
        return;
    // A valid parent means cameras were added to a group. Its cycle runs on the list it was given
    // at the start, so it is stopped rather than left without the new ones.
    if (parent.isValid()) {
        StopGroupCyclePreview(m_pGroupModel->GetGroup(parent.row()));
        return;
    }
    // The first group in an empty tree becomes current, so the page does not stay without a
    // selection.
    if (m_pGroupModel->rowCount() == 1)
        UpdateBySelectedGroupIndex();
}

void CMainViewMulit::OnGroupRowsAboutToBeRemoved(const QModelIndex& parent, int row)
{
    if (!m_pGroupModel)
        return;
    std::vector<CHandle<CStream>> cameras;
    // This runs before the rows go, so they can still be read from the model. A valid parent means
    // one camera leaves; otherwise row is a group and all its cameras leave.
    if (parent.isValid()) {
        StopGroupCyclePreview(m_pGroupModel->GetGroup(parent.row()));
        cameras.push_back(m_pGroupModel->GetStream(parent.row(), row));
    } else {
        StopGroupCyclePreview(m_pGroupModel->GetGroup(row));
        cameras = m_pGroupModel->GetStreams(row);
    }
    // Stopping the cycle does not end normal previews, so each window that still shows a leaving
    // camera is stopped too.
    for (const CHandle<CStream>& camera : cameras) {
        std::vector<CPreviewPlayWnd*> windows;
        FindPreviewWndByStreamItem(windows, camera);
        for (CPreviewPlayWnd* window : windows)
            StopPlayWndPreview(window);
    }
    UpdateBySelectedGroupIndex();
}

void CMainViewMulit::OnUpdateStreamIcon(QStandardItem* item)
{
    // An item that is not in a model has an invalid index and no camera to look up.
    if (!item || !m_pGroupModel || !item->index().isValid())
        return;
    if (CMainViewContainer* container = Container())
        container->UpdateStreamIcon(m_pGroupModel->GetHStreamByIndex(item->index()));
}

// Const although it may create the widget, so const callers can ask for the cycle time; the member
// has to be mutable for that. The button is its parent and deletes it.
CCyclePreviewParams* CMainViewMulit::GetCycleParams() const
{
    // Made when first asked for: most pages never cycle.
    if (!m_pCycleParams)
        m_pCycleParams = new CCyclePreviewParams(m_pUi->m_pBtnCyclePreviewCtrl);
    return m_pCycleParams;
}
