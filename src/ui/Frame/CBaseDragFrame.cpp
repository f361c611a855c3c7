/*
 * Implements a window frame with a title bar, a tab strip and a page area, used both inside the
 * main window (id 0) and for windows made by dragging a tab out. A tab carries only a page type;
 * the page is looked up by that type in the view manager and put into the page area when its tab
 * becomes current. Opening, moving, closing and dragging tabs is mirrored in the layout manager
 * under the window's id, so both have to change together. Pages outlive the frames that show them.
 */
#include "CBaseDragFrame.h"

#include "CBaseFrame.h"
#include "CViewStoregeManager.h"
#include "CWindowTitle.h"
#include "StatusWidget.h"

#include "ClientConfig/ClientRestoreMgr.h"
#include "Event/CCustomEvent.h"
#include "Event/EventTypes.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "Public/GuiHelper.h"
#include "Widget/CTabScene.h"
#include "Widget/CTabView.h"

#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/CSingleton.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QStackedWidget>

namespace {

using Type = qZelvio::struFrameTypeData;

CViewStoregeManager* Views()
{
    return Zelvio::CSingleton<CViewStoregeManager>::Instance();
}

ClientRestoreMgr* Layout()
{
    return ClientRestoreMgr::Instance();
}

// Questions need no container: without one there is nothing to close or stop.
CMainViewContainer* MainViews()
{
    return CMainViewContainer::Get();
}

}  // namespace

// The id is drawn before the body runs because the body branches on it: with 0 the frame works on
// the outer window passed in, with any other id the frame is itself the window.
CBaseDragFrame::CBaseDragFrame(QWidget* window, QWidget* container)
    : QFrame(container), m_nWndId(Views()->NextWndId())
{
    resize(1024, 768);
    // An accepted close also schedules the frame's deletion, so a dragged-out window needs no
    // owner to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    if (m_nWndId == 0) {
        Layout()->RecordWnd(0, this, window);
        m_pTitle = new CWindowTitle(window, true, this);
        connect(this, &CBaseDragFrame::SignalCloseWindow, m_pTitle, &CWindowTitle::OnCloseWindow);
        connect(this, &CBaseDragFrame::SignalOpenSystem, m_pTitle, &CWindowTitle::OnOpenSystemOption);
    } else {
        setStyleSheet(QStringLiteral("CBaseDragFrame{border:1px solid black;}"));
        Layout()->RecordWnd(m_nWndId, this, this);
        m_pTitle = new CWindowTitle(this, false, this);
    }
    // Every window has the menu in its bar, so every window opens its pages.
    connect(m_pTitle, &CWindowTitle::ShowPage, this, &CBaseDragFrame::OnShowPage);
    connect(this, &CBaseDragFrame::SignalShowSize, m_pTitle, &CWindowTitle::OnShowSize);
    grid->addWidget(m_pTitle, 0, 0);

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("pTopFrame"));
    top->setFixedHeight(42);
    top->setStyleSheet(QStringLiteral(
        "QGraphicsView,QFrame#pTopFrame{background-image:url(:/images/Tab/tab_bg.png); border:none;}"));
    grid->addWidget(top, 1, 0);

    m_pPageArea = new QStackedWidget(this);
    grid->addWidget(m_pPageArea, 2, 0);

    m_pTabScene = new CTabScene(this);
    m_pTabView = new CTabView(m_pTabScene, top);
    auto* topGrid = new QGridLayout(top);
    topGrid->setContentsMargins(0, 0, 0, 0);
    topGrid->addWidget(m_pTabView, 0, 0);

    if (m_nWndId == 0) {
        // Hidden, but its date and memory watchdogs work all the same.
        m_pStatus = new StatusWidget(top);
        m_pStatus->setFixedSize(186, 36);
        topGrid->addWidget(m_pStatus, 0, 1);
        m_pStatus->SetMainWindow(window);
        connect(m_pStatus, &StatusWidget::SignalCurrentDateChange, this, &CBaseDragFrame::OnCurrentDateChange);
        connect(m_pStatus, &StatusWidget::SignalMemNotEnough, this, &CBaseDragFrame::OnMemNotEnough);
        m_pStatus->hide();
    }

    connect(m_pTabScene, &CTabScene::SignalTabAboutToClose, this, &CBaseDragFrame::OnTabClosed);
    connect(m_pTabScene, &CTabScene::SignalCurrentChanged, this, &CBaseDragFrame::OnTabChanged);
    connect(m_pTabScene, &CTabScene::SignalTabMoved, this, &CBaseDragFrame::OnTabMoved);
    connect(m_pTabScene, &CTabScene::SignalTabDragAdded, this, &CBaseDragFrame::OnDragEnterTabBar);
    connect(m_pTabScene, &CTabScene::SignalDragLeaveTabBar, this, &CBaseDragFrame::OnDragLeaveTabBar);
    connect(m_pTabScene, &CTabScene::SignalDragOutTabBar, this, &CBaseDragFrame::OnDragOutTabBar);
}

CBaseDragFrame::~CBaseDragFrame()
{
    // The scene's last signals must not reach a half-destroyed frame.
    m_pTabScene->disconnect(this);
    Layout()->RemoveWnd(m_nWndId);
    // Pages belong to the page registry, never to a frame.
    for (CBaseFrame* page : m_pPageArea->findChildren<CBaseFrame*>(QString(), Qt::FindDirectChildrenOnly))
        DetachPage(page);
}

// Taking a page out of the stack leaves it a child of the page area, so clearing the parent is
// what keeps it from being deleted with the frame. A widget without a parent is a window of its
// own, hence the hide before it.
void CBaseDragFrame::DetachPage(CBaseFrame* page)
{
    m_pPageArea->removeWidget(page);
    page->hide();
    page->setParent(nullptr);
}

// Releases the first tab when another one joins it. The control panel is the exception and stays
// fixed; the count is checked first, as an empty strip has no tab 0.
void CBaseDragFrame::UnfixFirstTab()
{
    if (TabCount() > 0 && TabType(0) != Type::ControlPanel)
        m_pTabScene->FixTab(0, false);
}

// The common end of closing a tab and of dragging one out. A tabIndex of -1 means that no tab is
// to be removed here, as in OnDragLeaveTabBar.
void CBaseDragFrame::ForgetPage(int type, int tabIndex)
{
    Layout()->RemoveValue(m_nWndId, qZelvio::struFrameTypeData::FrameType(type));
    if (tabIndex >= 0)
        m_pTabScene->RemoveTab(tabIndex);
    // A single tab left in the main window is fixed; InsertTab and OnDragEnterTabBar release it
    // again when another arrives.
    if (m_nWndId == 0 && TabCount() == 1)
        m_pTabScene->FixTab(0, true);
    // A window without visible tabs closes itself. closeEvent then finds a count of 0, skips its
    // loop and accepts.
    if (ShowCount() == 0)
        close();
}

bool CBaseDragFrame::IsMainViewType(int type)
{
    return type == Type::MainView || type == Type::MainView2 || type == Type::MainView3 || type == Type::MainView4;
}

int CBaseDragFrame::TabCount() const
{
    return m_pTabScene->Count();
}

// Tabs hidden in the overflow are not included, so this can be lower than TabCount().
int CBaseDragFrame::ShowCount() const
{
    return m_pTabScene->m_iShowCount;
}

// A tab without valid data yields NoneFrame, so callers can compare the result with a page type
// without checking first.
int CBaseDragFrame::TabType(int index) const
{
    const QVariant data = m_pTabScene->TabData(index);
    return data.isValid() ? data.toInt() : Type::NoneFrame;
}

void CBaseDragFrame::ShowSize(int w, int h)
{
    emit SignalShowSize(w, h);
}

void CBaseDragFrame::OnOpenSystem(int index)
{
    emit SignalOpenSystem(index);
}

// Only the main window's frame creates m_pStatus; in the others it stays null and there is nothing
// to stop.
void CBaseDragFrame::CloseDragFrame()
{
    if (m_pStatus)
        m_pStatus->StopGetStatus();
}

void CBaseDragFrame::CloseManiView(int type)
{
    if (IsMainViewType(type) && MainViews())
        MainViews()->CloseMainView(type);
}

void CBaseDragFrame::OnCurrentDateChange(QDate dateCurrent)
{
    if (MainViews())
        MainViews()->SetCurrentDate(dateCurrent);
}

void CBaseDragFrame::OnMemNotEnough()
{
    if (MainViews())
        MainViews()->SetMemNotEnoughStopPlay();
}

// Keeps the recorded order of pages equal to the order of the tabs.
void CBaseDragFrame::OnTabMoved(int from, int to)
{
    Layout()->MoveValue(m_nWndId, from, to);
}

void CBaseDragFrame::OnShowPage(int iPageID)
{
    Views()->ShowPickedView(iPageID, this, staticMetaObject.className());
}

// Opens a page as a new tab or, if it is already open, selects its tab. Only this frame's tabs are
// searched, so for a page open in another window nothing changes here.
void CBaseDragFrame::ShowPageByType(int type)
{
    // Main views are opened through their container before the view manager is asked for the page.
    // The first of them also starts the preview of group 0, if there is such a group.
    if (IsMainViewType(type)) {
        CMainViewMulit* page = CMainViewContainer::Instance()->OpenMainView(type);
        if (type == Type::MainView && page) {
            Zelvio::CHandle<Zelvio::CGroup> group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->GetGroup(0);
            if (!group.Empty())
                page->UiStartGroupPreview(group, true);
        }
    }
    // The system options have no tab of their own; the request goes out as a signal instead.
    if (type == Type::SystemOption) {
        emit SignalOpenSystem(0);
        return;
    }
    CBaseFrame* page = Views()->CreatViewByType(type);
    if (!page)
        return;
    // GetVisible() serves as the mark that a page has a tab: it is set on opening and cleared when
    // the tab is closed or dragged out.
    if (!page->GetVisible()) {
        page->SetVisibled(true);
        // The control panel stays in front.
        const int index = TabType(0) == Type::ControlPanel ? 1 : 0;
        page->ShowInTab();
        InsertTab(index, type);
        return;
    }
    for (int i = 0; i < TabCount(); ++i) {
        if (TabType(i) == type) {
            m_pTabScene->SetCurrentIndex(i);
            return;
        }
    }
}

void CBaseDragFrame::InsertTab(int index, int type)
{
    UnfixFirstTab();
    QIcon icon;
    icon.addFile(CViewStoregeManager::GetTabIconByType(type), QSize(), QIcon::Normal, QIcon::Off);
    // The steps below use the position that the scene returns, not the one asked for.
    const int at = m_pTabScene->InsertTab(index, icon, CViewStoregeManager::GetTabNameByType(type), type);
    // Recorded before a fixing move, so that the move is mirrored on a list
    // that already holds the page.
    Layout()->InsertValue(m_nWndId, at, qZelvio::struFrameTypeData::FrameType(type));
    Layout()->SetCurrentValue(m_nWndId, qZelvio::struFrameTypeData::FrameType(type));
    // Fixing the control panel can move its tab, so its index is looked up again by type; for
    // other pages the returned position still holds.
    int current = at;
    if (type == Type::ControlPanel) {
        m_pTabScene->FixTab(at, true);
        for (int i = 0; i < TabCount(); ++i) {
            if (TabType(i) == type)
                current = i;
        }
    }
    m_pTabScene->SetCurrentIndex(current);
}

void CBaseDragFrame::OnTabChanged(int iIndex)
{
    // An index of -1 means that no tab is current, so there is no page to show.
    if (iIndex == -1)
        return;
    const int type = TabType(iIndex);
    CBaseFrame* page = Views()->GetViewByType(type);
    if (!page)
        return;
    Layout()->SetCurrentValue(m_nWndId, qZelvio::struFrameTypeData::FrameType(type));
    page->SetVisibled(true);
    QWidget* shown = m_pPageArea->currentWidget();
    if (shown == page)
        return;
    // The stack holds one page at a time. The page taken out stays a child of the page area, which
    // is why the destructor searches the children and not the entries of the stack.
    if (shown)
        m_pPageArea->removeWidget(shown);
    // addWidget also makes the page a child of this page area, wherever it was shown before.
    m_pPageArea->addWidget(page);
    m_pPageArea->setCurrentWidget(page);
    page->show();
    m_pPageArea->update();
}

// The argument is a tab index in spite of its name; TabType turns it into the page type.
void CBaseDragFrame::OnTabClosed(int iType)
{
    const int index = iType;
    if (m_nWndId == 0 && ShowCount() == 1) {
        // The main window's last tab closes the main window instead.
        emit SignalCloseWindow();
        return;
    }
    const int type = TabType(index);
    CBaseFrame* page = Views()->CreatViewByType(type);
    // A page can refuse to close through IsClose(). Nothing has been changed at this point, so its
    // tab and its layout entry remain.
    if (!page || !page->IsClose())
        return;
    page->SetVisibled(false);
    CloseManiView(type);
    // The page outlives the frame.
    if (m_nWndId != 0)
        DetachPage(page);
    // This may close the frame, so the page has to be detached before it. The deletion is deferred
    // to the event loop, which is why the signal after it can still be emitted.
    ForgetPage(type, index);
    if (type == Type::AlarmEvent)
        emit SignalCloseAlarmFromTab();
}

// Takes the page out of this window when its tab is dragged off the strip. OnDragOutTabBar or the
// receiving window's OnDragEnterTabBar then gives it a new place.
void CBaseDragFrame::OnDragLeaveTabBar()
{
    const int type = m_pTabScene->GetDragOutTabData().toInt();
    CBaseFrame* page = Views()->GetViewByType(type);
    if (!page)
        return;
    page->SetVisibled(false);
    // The drag picture fits into 600 by 400 with its proportions kept: a page of 1200 by 600 gives
    // 600 by 300.
    m_pTabScene->m_pixDrag =
        page->grab().scaled(600, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (m_nWndId != 0)
        DetachPage(page);
    ForgetPage(type, -1);
}

void CBaseDragFrame::OnDragOutTabBar()
{
    if (!m_pTabScene)
        return;
    const int type = m_pTabScene->GetDragOutTabData().toInt();
    // Nobody keeps this pointer: the frame deletes itself once it is closed.
    auto* frame = new CBaseDragFrame(nullptr);
    frame->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    qZelvio::CCustomEvent open(qZelvio::EventOpenPage);
    open.SetData(type, qZelvio::KeyPageType);
    // Sent, not posted: the event lives on the stack, and the page is to be in place before the
    // window is positioned and shown.
    QCoreApplication::sendEvent(frame, &open);
    const QPoint p1 = qZelvio::GetAvailablePoint(QCursor::pos());
    frame->move(qZelvio::GetAvailablePoint(p1 - QPoint(1, 1)));
    frame->ShowSize(1024, 768);
    frame->show();
    QWidget* mainWindow = Views()->GetMainWindow();
    // The main window is known here only as a QWidget, so signal and slot are connected by name.
    // The check for the slot avoids a connect that would fail at run time.
    if (mainWindow && mainWindow->metaObject()->indexOfSlot("OnCloseAlarmFromTab()") >= 0)
        connect(frame, SIGNAL(SignalCloseAlarmFromTab()), mainWindow, SLOT(OnCloseAlarmFromTab()));
}

// The tab already exists in the scene when this runs, so only the records follow: the layout
// entry, the main view if it is one, and the release of the first tab.
void CBaseDragFrame::OnDragEnterTabBar(int index)
{
    const int type = TabType(index);
    Layout()->InsertValue(m_nWndId, index, qZelvio::struFrameTypeData::FrameType(type));
    if (IsMainViewType(type))
        CMainViewContainer::Instance()->OpenMainView(type);
    UnfixFirstTab();
}

// Answers the request to open a page before the base class can pass it on to customEvent; the
// request to select a page takes that second way.
bool CBaseDragFrame::event(QEvent* event)
{
    if (event->type() == QEvent::Type(qZelvio::EventOpenPage)) {
        const auto* open = dynamic_cast<qZelvio::CCustomEvent*>(event);
        if (!open)
            return true;
        const int type = open->GetData(qZelvio::KeyPageType).toInt();
        if (type == Type::AlarmEvent)
            emit SignalShowMaxAlarm();
        ShowPageByType(type);
        return true;
    }
    return QFrame::event(event);
}

// Selects a tab that is already there and creates no page; if no visible tab has the type, nothing
// happens.
void CBaseDragFrame::customEvent(QEvent* event)
{
    if (event->type() != QEvent::Type(qZelvio::EventSelectPage))
        return;
    const auto* select = dynamic_cast<qZelvio::CCustomEvent*>(event);
    if (!select)
        return;
    const int type = select->GetData(qZelvio::KeyPageType).toInt();
    // Tabs hidden in the overflow are not selected this way.
    for (int i = 0; i < ShowCount(); ++i) {
        if (TabType(i) == type) {
            m_pTabScene->SetCurrentIndex(i);
            return;
        }
    }
}

void CBaseDragFrame::closeEvent(QCloseEvent* event)
{
    // The count is taken before the loop because each closed tab lowers it, and index 0 is closed
    // each time because the rest move up. In the main window the last visible tab only emits
    // SignalCloseWindow and stays, so the event is ignored there, as it is when a page refuses to
    // close.
    const int count = ShowCount();
    for (int i = 0; i < count; ++i)
        OnTabClosed(0);
    if (ShowCount() > 0)
        event->ignore();
    else
        event->accept();
}
