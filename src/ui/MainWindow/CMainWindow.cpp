#include "CMainWindow.h"

#include "ui_CQuit.h"

#include "AlarmEvent/CAlarmEvent.h"
#include "CBusinessInterfaceMgr.h"
#include "ClientConfig/ClientRestoreMgr.h"
#include "Dialog/CBaseDialog.h"
#include "Event/CCustomEvent.h"
#include "Event/EventTypes.h"
#include "Event/PostEvent.h"
#include "Frame/CBaseDragFrame.h"
#include "Frame/CBaseFrame.h"
#include "Frame/CWindowTitle.h"
#include "Frame/CViewStoregeManager.h"
#include "Guide/CGuideDialog.h"
#include "MainView/CMainViewContainer.h"
#include "Public/GuiHelper.h"
#include "Widget/CTabScene.h"
#include "ZelvioApplication/CShellBusiness.h"

#include "InfoMgr/DataProcess/CPermissionDataProcess.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/CSingleton.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void SendOpenPage(QWidget* frame, int type)
{
    qZelvio::CCustomEvent open(qZelvio::EventOpenPage);
    open.SetData(type, qZelvio::KeyPageType);
    QCoreApplication::sendEvent(frame, &open);
}

CViewStoregeManager* Registry()
{
    return Zelvio::CSingleton<CViewStoregeManager>::Instance();
}

// A page window the user left holds a page; a record without one (a
// damaged or foreign file can hold many thousands) makes no window.
bool HoldsAPage(const CClientReaderProperty& record)
{
    using Type = qZelvio::struFrameTypeData;
    for (CClientReaderProperty::FrameType type : record.Values()) {
        if (type >= Type::ControlPanel && type <= Type::MainView4)
            return true;
    }
    return false;
}

}  // namespace

CMainWindow::CMainWindow(CShellBusiness& business, QWidget* parent)
    : QMainWindow(parent), m_business(business)
{
    Registry()->SetMainWindow(this);
    setWindowTitle(tr("Mivano Ovanta Cirrel Client"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    // Set before the window's widgets exist, which take it as they are made
    // instead of being styled again all at once.
    setStyleSheet(QStringLiteral("CMainWindow{border:1px solid black;}"));

    // In the window from the start, as is all that goes in it: a widget
    // moved under another parent is styled again with all it holds.
    auto* central = new QWidget(this);
    m_pLayout = new QVBoxLayout(central);
    m_pLayout->setContentsMargins(1, 0, 1, 0);
    m_pLayout->setSpacing(0);

    m_pAlarmEvent = qobject_cast<CAlarmEvent*>(Registry()->CreatViewByType(qZelvio::struFrameTypeData::AlarmEvent));
    if (m_pAlarmEvent)
        m_pAlarmEvent->setParent(central);

    m_pDragFrame = new CBaseDragFrame(this, central);
    connect(m_pDragFrame->GetTitle(), &CWindowTitle::SetIsLock, this, &CMainWindow::SignalIsLock);

    m_pAlarmArea = new QFrame(central);
    m_pAlarmArea->setFixedHeight(kAlarmAreaHeight);
    if (m_pAlarmEvent)
        m_pAlarmEvent->setFixedHeight(kAlarmAreaHeight);
    m_pLayout->addWidget(m_pDragFrame);
    m_pLayout->addWidget(m_pAlarmArea);

    if (m_pAlarmEvent) {
        m_pAlarmEvent->installEventFilter(this);
        connect(m_pAlarmEvent, &CAlarmEvent::Raise, this, &CMainWindow::OnRaiseAlarm, Qt::QueuedConnection);
        connect(m_pAlarmEvent, &CAlarmEvent::ShowMaxSize, this, &CMainWindow::OnHideAlarmErea);
        connect(m_pAlarmEvent, &CAlarmEvent::ShowAlarmToTab, m_pDragFrame, &CBaseDragFrame::OnShowPage);
        connect(m_pDragFrame, &CBaseDragFrame::SignalShowMaxAlarm, m_pAlarmEvent, &CAlarmEvent::OnMaxsizeState);
    }
    connect(m_pDragFrame, &CBaseDragFrame::SignalCloseAlarmFromTab, this, &CMainWindow::OnCloseAlarmFromTab);
    setCentralWidget(central);

    if (ClientRestoreMgr::Instance()->m_bLoaded && ClientRestoreMgr::Instance()->GetReaderPropertyCount() > 0)
        RestoreWindows();
    else
        ShowFirstStart();
    CMainViewContainer::Instance()->RestoreState();
    QTimer::singleShot(100, this, &CMainWindow::OnOpenGuide);
}

CMainWindow::~CMainWindow()
{
    // The loop may have ended without this window's close (a quit from
    // elsewhere): the pages still let go of their native windows while
    // this one's are there.
    ClosePages();
    // Before the pages go: the live view's work stops and its 64 windows,
    // which no page owns, go with the GUI.
    CMainViewContainer::Teardown();
    if (Registry()->GetMainWindow() == this)
        Registry()->SetMainWindow(nullptr);
}

void CMainWindow::ShowFirstStart()
{
    m_pDragFrame->ShowSize(1024, 768);
    SendOpenPage(m_pDragFrame, qZelvio::struFrameTypeData::ControlPanel);
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - 1024) / 2, area.y() + (area.height() - 768) / 2);
    }
}

void CMainWindow::RestoreWindows()
{
    ClientRestoreMgr* layout = ClientRestoreMgr::Instance();
    const int count = layout->GetReaderPropertyCount();
    for (int i = 0; i < count; ++i) {
        CClientReaderProperty* record = layout->GetAvailableReaderProperty(i);
        if (!record || (i > 0 && !HoldsAPage(*record)))
            continue;
        CBaseDragFrame* frame = m_pDragFrame;
        QWidget* window = this;
        if (i > 0) {
            frame = new CBaseDragFrame(this);
            frame->setParent(nullptr);
            frame->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            if (m_pAlarmEvent)
                connect(frame, &CBaseDragFrame::SignalShowMaxAlarm, m_pAlarmEvent, &CAlarmEvent::OnMaxsizeState);
            connect(frame, &CBaseDragFrame::SignalCloseAlarmFromTab, this, &CMainWindow::OnCloseAlarmFromTab);
            window = frame;
        }
        // Each opened page goes in front of those shown: open from the last.
        const std::vector<CClientReaderProperty::FrameType>& pages = record->Values();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it)
            SendOpenPage(frame, int(*it));
        if (frame != m_pDragFrame && frame->GetTabScene()->Count() == 0) {
            delete frame;  // none of its pages could be opened
            continue;
        }
        auto* select = new qZelvio::CCustomEvent(qZelvio::EventSelectPage);
        select->SetData(int(record->GetCurrentValue()), qZelvio::KeyPageType);
        qZelvio::PostEvent(frame, select);
        if (record->IsWindowFullScreen() || record->IsWindowMaximized()) {
            window->move(record->GetXPos(), record->GetYPos());
            window->resize(1024, 768);
            frame->ShowSize(-1, -1);
        } else {
            frame->ShowSize(record->GetWidth(), record->GetHeight());
            window->move(record->GetXPos(), record->GetYPos());
            if (window != this)
                window->show();
        }
    }
}

bool CMainWindow::IsGuideWanted()
{
    std::vector<Zelvio::CHandle<Zelvio::CGroup>> groups;
    Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->GetAllGroups(groups);
    for (const Zelvio::CHandle<Zelvio::CGroup>& group : groups) {
        if (!group.Empty() && !group->GetStream(0).Empty())
            return false;
    }
    return true;
}

void CMainWindow::OnOpenGuide()
{
    if (!IsGuideWanted())
        return;
    {
        CGuideDialog guide(this);
        guide.exec();
    }
    Registry()->ShowViewsAfterGuide();
}

void CMainWindow::OnRaiseAlarm(bool raised)
{
    if (!m_pAlarmEvent)
        return;
    FitAlarmArea();
    const int W = width();
    const int H = height();
    const int ah = m_pAlarmArea->height();
    if (raised) {
        const int ph = m_pAlarmEvent->height();
        m_pAlarmEvent->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        const QPoint at = mapToGlobal(QPoint(1, H - ph - 1));
        m_pAlarmEvent->move(at);
        m_pAlarmEvent->setGeometry(at.x(), at.y(), W - 2, ah);
    } else {
        m_pAlarmEvent->setWindowFlags(Qt::FramelessWindowHint);
        m_pAlarmEvent->setGeometry(1, H - ah - 1, W - 2, ah);
        m_pAlarmEvent->raise();
    }
    m_pAlarmEvent->show();
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pAlarmEvent
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        FitAlarmArea();
        // Floating, the panel keeps its bottom at the window's bottom edge
        // when its height changes.
        if (event->type() == QEvent::Resize && m_pAlarmEvent->isWindow() && m_pAlarmEvent->IsRaise())
            QMetaObject::invokeMethod(this, [this]() { OnRaiseAlarm(m_pAlarmEvent->IsRaise()); }, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindow::FitAlarmArea()
{
    // A panel shown as a tab page leaves the strip hidden.
    if (!m_pAlarmEvent || !m_pAlarmArea || m_pAlarmArea->isHidden())
        return;
    // Floating, the panel stands above the window's bottom border row.
    const bool open = m_pAlarmEvent->IsRaise() && !m_pAlarmEvent->isHidden();
    int height = kAlarmAreaHeight;
    if (open) {
        // The pages give up what they can spare, no more: below a page that
        // cannot get lower the open panel covers the page's foot, where a
        // taller strip would grow the window past the screen.
        const int pages = m_pLayout->itemAt(m_pLayout->indexOf(m_pDragFrame))->minimumSize().height();
        const int spare = centralWidget()->height() - pages;
        height = qBound(kAlarmAreaHeight, spare, qMax(kAlarmAreaHeight, m_pAlarmEvent->height() + 1));
    }
    m_pAlarmArea->setFixedHeight(height);
}

void CMainWindow::OnHideAlarmErea()
{
    m_pAlarmArea->hide();
}

void CMainWindow::OnCloseAlarmFromTab()
{
    if (!m_pAlarmEvent)
        return;
    m_pAlarmEvent->setParent(this);
    m_pAlarmArea->show();
    m_pAlarmEvent->show();
    m_pAlarmEvent->raise();
    m_pAlarmEvent->OnCloseTab();
}

bool CMainWindow::event(QEvent* event)
{
    // Before the window takes its pages' new least size: a page opened under
    // the open panel may leave the strip less room.
    if (event->type() == QEvent::LayoutRequest)
        FitAlarmArea();
    if (event->type() == QEvent::Type(qZelvio::EventHideAlarmStrip) && m_pAlarmEvent
        && m_pAlarmEvent->IsRaise())
        m_pAlarmEvent->hide();
    return QMainWindow::event(event);
}

void CMainWindow::showEvent(QShowEvent* event)
{
    if (m_pAlarmEvent && m_pAlarmEvent->IsRaise())
        m_pAlarmEvent->show();
    QMainWindow::showEvent(event);
}

void CMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_pAlarmEvent && ClientRestoreMgr::Instance()->FindValue(qZelvio::struFrameTypeData::AlarmEvent) == -1)
        OnRaiseAlarm(m_pAlarmEvent->IsRaise());
}

void CMainWindow::moveEvent(QMoveEvent* event)
{
    if (m_pAlarmEvent && m_pAlarmEvent->IsRaise())
        OnRaiseAlarm(true);
    QMainWindow::moveEvent(event);
}

void CMainWindow::SaveLayoutAndClosePages()
{
    ClientRestoreMgr::Instance()->SaveXml(qZelvio::GetTargetPathFile(QStringLiteral("ClientRestore.xml")));
    ClosePages();
}

void CMainWindow::ClosePages()
{
    if (m_bPagesClosed)
        return;
    m_bPagesClosed = true;
    // A page may take others with it as it closes: walk a copy.
    std::vector<QPointer<CBaseFrame>> pages;
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18}) {
        if (CBaseFrame* page = Registry()->GetViewByType(type))
            pages.emplace_back(page);
    }
    for (const QPointer<CBaseFrame>& page : pages) {
        if (page)
            page->OnClose();
    }
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_business.VerifyCurUserPermission(Zelvio::tagPermissionData::CloseSoftware)) {
        if (CBusinessInterfaceMgr::m_sInstance)
            CBusinessInterfaceMgr::m_sInstance->ShowInfoAtRightBottomANDAddEvent(tr("No close software privilege."),
                                                                                 this, false);
        event->ignore();
        return;
    }
    CBaseDialog question(this, true, true, true, false, true);
    question.SetTitle(tr("Mivano Ovanta Cirrel Client"));
    Ui::CQuitClass form;
    form.setupUi(question.GetSetUpUiWidget());
    question.setFixedSize(270, 183);
    if (question.exec() != QDialog::Accepted) {
        event->ignore();
        return;
    }
    if (CMainViewContainer* mainViews = CMainViewContainer::Get())
        mainViews->SaveState();
    SaveLayoutAndClosePages();
    m_pDragFrame->CloseDragFrame();
    event->accept();
    QueueQuit();
}

void CMainWindow::QueueQuit()
{
    // exit, not quit: quit would ask every window to close once more. A
    // close before the event loop runs (while the splash waits for this
    // window) is remembered, since exit would be lost then.
    m_bQuitRequested = true;
    QMetaObject::invokeMethod(qApp, []() { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void CMainWindow::OnCloseWindow()
{
    SaveLayoutAndClosePages();
    m_pDragFrame->CloseDragFrame();
    QueueQuit();
}
