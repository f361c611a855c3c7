#include "CMainViewMulit.h"

#include "CMainViewContainer.h"
#include "CMainviewGroupView.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "ClientConfig/ClientRestoreMgr.h"
#include "Dialog/CWarningDlg.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/Calendar/CCalendarLabel.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "liveview/CCyclePreviewParams.h"
#include "liveview/CMainviewStartButton.h"
#include "liveview/CSelectCutNum.h"
#include "liveview/CStreamStateWnd.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CPreviewStreamCycle.h"
#include "Public/CHandleException.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStandardItem>
#include <QToolButton>

#include <algorithm>

using Zelvio::CGroup;
using Zelvio::CHandle;
using Zelvio::CStream;
using Split = CInterfaceSplitManager::SplitType;

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("CMainViewMulitWndClass", text);
}

std::vector<CHandle<CStream>> CamerasOf(CHandle<CGroup>& group)
{
    std::vector<CHandle<CStream>> cameras;
    group->GetAllStreams(cameras);
    return cameras;
}

CMainViewContainer* Container()
{
    return CMainViewContainer::Get();
}

}  // namespace

CMainViewMulit::CMainViewMulit(QWidget* parent)
    : CBaseFrame(parent), m_pSplitManager(std::make_unique<CInterfaceSplitManager>()),
      m_pCycle(std::make_unique<Zelvio::CPreviewStreamCycle>())
{
    setObjectName(QStringLiteral("CMainViewMulit"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* groupFrame = new QFrame(this);
    groupFrame->setObjectName(QStringLiteral("m_pFrameGroup"));
    groupFrame->setFixedWidth(210);
    auto* groupLayout = new QGridLayout(groupFrame);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    m_pGroupTree = new CMainviewGroupView(groupFrame);
    m_pGroupTree->setObjectName(QStringLiteral("m_pGroupTree"));
    m_pGroupTree->SetParentView(this);
    groupLayout->addWidget(m_pGroupTree, 0, 0);
    grid->addWidget(groupFrame, 0, 0);

    m_pPagePlayArea = new QWidget(this);
    auto* areaLayout = new QGridLayout(m_pPagePlayArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_pFramePlayArea = new QFrame(m_pPagePlayArea);
    m_pFramePlayArea->setObjectName(QStringLiteral("m_pFramePlayArea"));
    m_pFramePlayArea->setStyleSheet(QStringLiteral(
        "QFrame#m_pFramePlayArea{border-image: url(:/images/MainView/PlayArea_Background.png);\n}"));
    areaLayout->addWidget(m_pFramePlayArea, 0, 0);
    grid->addWidget(m_pPagePlayArea, 0, 2);

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("m_pFrameBottom"));
    bottom->setFixedHeight(56);
    bottom->setStyleSheet(QStringLiteral("QFrame#m_pFrameBottom{background-color: rgb(43, 47, 51);}"
                                         "QToolButton{border: none; color: white;}"));
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    m_pDate = new CCalendarLabel(bottom);
    m_pDate->setObjectName(QStringLiteral("m_pDate"));
    m_pDate->setFixedWidth(100);
    m_pDate->SetDisplayCalenderWidget(false);
    m_pDate->GetCalendarWidget()->SetSelectionMode(CCalendarWidget::SelectionMode(0));
    bar->addWidget(m_pDate);
    bar->addStretch();
    m_pBtnCutMore = new QToolButton(bottom);
    m_pBtnCutMore->setObjectName(QStringLiteral("m_pBtnCutMore"));
    m_pBtnCutMore->setIcon(QIcon(QStringLiteral(":/images/MainView/CutWnd/more-screen.png")));
    m_pBtnCutMore->setIconSize(QSize(40, 39));
    m_pBtnCutMore->setFixedWidth(46);
    m_pBtnCutMore->setToolTip(Tr("Screen"));
    bar->addWidget(m_pBtnCutMore);
    m_pBtnStartPreview = new CMainviewStartButton(bottom);
    m_pBtnStartPreview->setObjectName(QStringLiteral("m_pBtnStartPreview"));
    m_pBtnStartPreview->setFixedWidth(46);
    bar->addWidget(m_pBtnStartPreview);
    m_pBtnCyclePreviewCtrl = new QToolButton(bottom);
    m_pBtnCyclePreviewCtrl->setObjectName(QStringLiteral("m_pBtnCyclePreviewCtrl"));
    m_pBtnCyclePreviewCtrl->setFixedSize(16, 35);
    m_pBtnCyclePreviewCtrl->setStyleSheet(
        QStringLiteral("QToolButton{border-image: url(:/images/MainView/ButtonIcon/cycle_ctrl.png);}"));
    bar->addWidget(m_pBtnCyclePreviewCtrl);
    bar->addStretch();
    grid->addWidget(bottom, 2, 0, 1, 3);

    m_pSelectCutNum = new CSelectCutNum(m_pBtnCutMore);
    m_pCycleParams = new CCyclePreviewParams(m_pBtnCyclePreviewCtrl);

    connect(m_pGroupTree, &QTreeView::doubleClicked, this, &CMainViewMulit::OnGroupDoubleClicked);
    connect(m_pBtnStartPreview, &QToolButton::clicked, this, &CMainViewMulit::OnStartPreviewBtnClicked);
    connect(m_pBtnCutMore, &QToolButton::clicked, this, &CMainViewMulit::OnCutMoreBtnClicked);
    connect(m_pSelectCutNum, &CSelectCutNum::SignalClickedBtn, this, &CMainViewMulit::OnCutBtnNumClicked);
}

CMainViewMulit::~CMainViewMulit()
{
    if (m_pCycle)
        m_pCycle->StopCycle();
    for (CPreviewPlayWnd* window : m_vecPlayWnds) {
        ConnectWindow(window, false);
        window->SetMainviewWnd(nullptr);
        // The container owns the windows: they must not go with the page.
        if (window->parentWidget() && isAncestorOf(window))
            window->setParent(nullptr);
    }
    delete m_pSelectCutNum;
}

void CMainViewMulit::SetIndex(int index)
{
    static const int kTypes[] = {FrameType::MainView, FrameType::MainView2, FrameType::MainView3, FrameType::MainView4};
    m_iType = index >= 1 && index <= 3 ? kTypes[index] : int(FrameType::MainView);
}

QWidget* CMainViewMulit::GetPlayArea() const
{
    return m_pFramePlayArea;
}

void CMainViewMulit::SetGroupModel(CMainviewGroupModel* model)
{
    if (model == m_pGroupModel)
        return;
    if (m_pGroupModel)
        disconnect(m_pGroupModel, nullptr, this, nullptr);
    m_pGroupModel = model;
    m_pGroupTree->setModel(model);
    if (!model)
        return;
    m_pGroupTree->setCurrentIndex(model->index(0, 0));
    connect(model, &QAbstractItemModel::rowsInserted, this, &CMainViewMulit::OnGroupRowsAdd);
    connect(model, &CGroupModel::StreamsAboutToBeRemoved, this, &CMainViewMulit::OnGroupRowsAboutToBeRemoved);
    connect(model, &CGroupModel::SignalUpdateStreamIcon, this, &CMainViewMulit::OnUpdateStreamIcon);
}

void CMainViewMulit::ConnectWindow(CPreviewPlayWnd* window, bool on)
{
    if (!on) {
        disconnect(window, nullptr, this, nullptr);
        return;
    }
    connect(window, &CPreviewPlayWnd::PreviewStopSig, this, &CMainViewMulit::OnPlayBeStopped);
    connect(window, &CPreviewPlayWnd::LocalRecordSignal, this, &CMainViewMulit::OnReceiveLocalRecord);
    connect(window, &CPreviewPlayWnd::DoubleClickedSignal, this, &CMainViewMulit::OnDoubleClickedPlayWnd);
    connect(window, &CPreviewPlayWnd::PreviewStartSig, this, &CMainViewMulit::OnPlayBeStarted);
    connect(window, &CPreviewPlayWnd::SignalDragGroupPreview, this, &CMainViewMulit::OnDragGroupPreview);
}

void CMainViewMulit::SetAvaliablePlayWnd(const QVector<CPreviewPlayWnd*>& windows)
{
    ClearSelectWindow();
    const QVector<CPreviewPlayWnd*> before = m_vecPlayWnds;
    for (CPreviewPlayWnd* window : before) {
        if (!windows.contains(window))
            ConnectWindow(window, false);
    }
    m_vecPlayWnds.clear();
    if (windows.isEmpty())
        return;
    for (CPreviewPlayWnd* window : windows) {
        if (!before.contains(window))
            ConnectWindow(window, true);
        window->SetMainviewWnd(this);
        window->SetPTZWnd(m_pPTZWnd);
        window->setParent(m_pFramePlayArea);
    }
    m_vecPlayWnds = windows;
    m_pSelectCutNum->SetMaxWndNum(m_vecPlayWnds.size());
    Split split = m_vecPlayWnds.size() < m_iShowPlayWndCount ? CInterfaceSplitManager::SPLIT_2X2_4
                  : m_typeSplite == CInterfaceSplitManager::SPLIT_NONE ? CInterfaceSplitManager::SPLIT_2X2_4
                                                                        : m_typeSplite;
    QList<QWidget*> widgets;
    for (CPreviewPlayWnd* window : m_vecPlayWnds)
        widgets << window;
    m_pSplitManager->Init(QStringLiteral(":/template/Default.xml"), m_pFramePlayArea, widgets, split);
    m_typeSplite = split;
    m_iShowPlayWndCount = CInterfaceSplitManager::GetWndCountByType(split);
    for (int i = 0; i < m_vecPlayWnds.size(); ++i)
        m_vecPlayWnds[i]->setVisible(i < m_iShowPlayWndCount);
    SetSelectedPlayWnd(m_vecPlayWnds.front(), true);
    qDebug() << "==ovk== CMainViewMulit::SetAvaliablePlayWnd m_typeSplite = " << int(m_typeSplite)
             << " m_iPlayWndCount = " << m_vecPlayWnds.size() << " m_iShowPlayWndCount = " << m_iShowPlayWndCount;
}

void CMainViewMulit::CloseView()
{
    m_bOpened = false;
    SetSelectedPlayWnd(nullptr, false);
}

void CMainViewMulit::GetPlayWnd(int first, int count, QVector<CPreviewPlayWnd*>& out) const
{
    if (first < 0 || count <= 0 || first + count > m_vecPlayWnds.size())
        return;
    out = m_vecPlayWnds.mid(first, count);
}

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
    const int index = GetPlayWndIndexByPtr(m_pSelectedPlayWnd);
    if (m_pSelectedPlayWnd && index >= 0 && index < m_iShowPlayWndCount)
        m_pSelectedPlayWnd->SingleClick();
    else
        m_vecPlayWnds.front()->SingleClick();
}

bool CMainViewMulit::IsContainWindow(CPreviewPlayWnd* window) const
{
    return window && m_vecPlayWnds.contains(window);
}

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

int CMainViewMulit::GetPlayWndIndexByPtr(CPreviewPlayWnd* window) const
{
    return window ? int(m_vecPlayWnds.indexOf(window)) : -1;
}

CPreviewPlayWnd* CMainViewMulit::GetNextPlayWnd(CPreviewPlayWnd* window,
                                                CInterfaceSplitManager::Direction direction) const
{
    if (m_vecPlayWnds.isEmpty())
        return nullptr;
    if (!window || !window->isVisible())
        return m_vecPlayWnds.front();
    return qobject_cast<CPreviewPlayWnd*>(m_pSplitManager->GetWidget(window, direction));
}

void CMainViewMulit::ClearSelectWindow()
{
    for (CPreviewPlayWnd* window : m_vecPlayWnds)
        window->SetBorderColor(0);
    m_pSelectedPlayWnd = nullptr;
}

bool CMainViewMulit::IsMaximized(CPreviewPlayWnd* window) const
{
    return m_pSplitManager->Maximized(window);
}

bool CMainViewMulit::IsFullPlayArea(QFrame* frame) const
{
    return frame && frame->width() == m_pFramePlayArea->width();
}

void CMainViewMulit::SetSelectedPlayWnd(CPreviewPlayWnd* window, bool force)
{
    if (window == m_pSelectedPlayWnd && !force)
        return;
    if (m_pSelectedPlayWnd && m_pSelectedPlayWnd != window && IsContainWindow(m_pSelectedPlayWnd))
        m_pSelectedPlayWnd->SetBorderColor(0);
    m_pSelectedPlayWnd = window;
    if (!window)
        return;
    window->SetBorderColor(1);
    if (m_pGroupModel) {
        const QModelIndex index = m_pGroupModel->GetStreamIndex(window->GetHStream());
        if (index.isValid())
            m_pGroupTree->setCurrentIndex(index);
    }
    UpdateBottomState();
}

CHandle<CStream> CMainViewMulit::GetStream(int groupRow, int cameraRow) const
{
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
    m_pDate->setDate(date);
}

void CMainViewMulit::PopWndHided()
{
    m_pOpenPopup = nullptr;
}

void CMainViewMulit::OnCutMoreBtnClicked()
{
    if (m_pOpenPopup == m_pBtnCutMore) {
        m_pSelectCutNum->hide();
        m_pOpenPopup = nullptr;
        return;
    }
    m_pSelectCutNum->setFocusPolicy(Qt::StrongFocus);
    m_pSelectCutNum->show();
    const QPoint corner = m_pBtnCutMore->mapToGlobal(QPoint(0, 0));
    m_pSelectCutNum->move(corner.x(), corner.y() - m_pSelectCutNum->height());
    m_pOpenPopup = m_pBtnCutMore;
}

void CMainViewMulit::OnCutBtnNumClicked(int type)
{
    LayoutPlayWnd(Split(type));
}

void CMainViewMulit::OnDoubleClickedPlayWnd()
{
    auto* window = qobject_cast<CPreviewPlayWnd*>(sender());
    if (!window)
        return;
    if (window->width() == m_pFramePlayArea->width()
        && CInterfaceSplitManager::GetXPlayWndCountByType(m_typeSplite) != 1) {
        m_pSplitManager->ShowNormal();
    } else if (window->IsPreviewing() || window->IsPlaybacking()) {
        m_pSplitManager->ShowMaximized(window);
    }
}

// ---- the page base

bool CMainViewMulit::IsClose()
{
    if (!IsAnyWindowWorking())
        return true;
    const int answer = CWarningDlg::CheckMessageInfo(
        Tr("Information"), Tr("This operation will stop preview, do you want continue?"), this);
    if (answer != QDialog::Accepted)
        return false;
    StopWorking();
    return true;
}

bool CMainViewMulit::IsEnableSwitch()
{
    return !IsAnyWindowWorking();
}

void CMainViewMulit::OnClose()
{
    StopAllPreview();
    m_pPTZWnd = nullptr;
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
    if (!g_VerifyPrivilege_StreamPreview(camera, this) || !window)
        return false;
    if (camera.Empty())
        return false;
    CMainViewContainer* container = Container();
    const int id = container ? container->GetPlayWndIndex(window) : -1;
    if (id < 0)
        return false;
    container->StopStreamNormalPreview(camera);
    bool result = false;
    if (container->IsPlayWndInCyclePreview(id))
        result = TemporaryPreview(camera, window);
    else
        result = window->StartPreview(camera);
    qInfo("[ovk][UiStartStreamPreview]CPreviewPlayWnd [%d] WindowHandle [%lld] ", id,
          static_cast<long long>(reinterpret_cast<quintptr>(window->GetPreviewWindowHandle())));
    return result;
}

bool CMainViewMulit::TemporaryPreview(const CHandle<CStream>& camera, CPreviewPlayWnd* window)
{
    if (m_pCycle->IsRunning())
        return m_pCycle->TemporaryPreview(camera, window->GetPreviewWindowHandle());
    return false;
}

bool CMainViewMulit::UiStartGroupPreview(CHandle<CGroup>& group, bool fitLayout)
{
    if (group.Empty())
        return false;
    if (!g_VerifyPrivilege_GroupPreview(group, this))
        return false;
    const bool inCycle = IsGroupCyclePreview(group);
    const bool inPreview = IsGroupPreview(group);
    if (inCycle) {
        const int answer = CWarningDlg::CheckMessageInfo(
            Tr("Information"), Tr("This operation will stop current group cycle, do you want continue?"), this);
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
        const int held = m_vecPlayWnds.size();
        LayoutPlayWnd(CInterfaceSplitManager::GetSuitableLayoutType(std::min(held, count), held));
    }
    return StartGroupPreview(group);
}

bool CMainViewMulit::StartGroupPreview(CHandle<CGroup>& group)
{
    if (group.Empty())
        return false;
    const int shown = std::min<int>(CInterfaceSplitManager::GetWndCountByType(m_typeSplite), m_vecPlayWnds.size());
    std::vector<void*> windows;
    std::vector<Zelvio::CPreviewStream*> previews;
    for (int i = 0; i < shown; ++i) {
        CPreviewPlayWnd* window = m_vecPlayWnds[i];
        windows.push_back(window->GetPreviewWindowHandle());
        previews.push_back(window->GetPreviewStreamMgr()->GetPreviewStream());
        qInfo("[ovk][StartGroupPreview]CPreviewPlayWnd [%d] WindowHandle [%lld] ", int(window->GetWndNOInMaiview()),
              static_cast<long long>(reinterpret_cast<quintptr>(window->GetPreviewWindowHandle())));
    }
    std::vector<CHandle<CStream>> cameras;
    try {
        cameras = CamerasOf(group);
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
    return StartMultiStreamPreview(windows, previews, cameras, int(m_pCycleParams->GetCycleTime()), false);
}

bool CMainViewMulit::StartMultiStreamPreview(const std::vector<void*>& windows,
                                             const std::vector<Zelvio::CPreviewStream*>& previews,
                                             const std::vector<CHandle<CStream>>& cameras, int seconds, bool cycle)
{
    if (!cycle && windows.size() >= cameras.size() && previews.size() >= cameras.size()) {
        // Straight to the previews: no login, no message, no log.
        for (size_t i = 0; i < cameras.size(); ++i) {
            previews[i]->SetParem(cameras[i]);
            previews[i]->StartPreviewEx(windows[i]);
        }
        return true;
    }
    if (seconds < 0)
        return false;
    if (!m_pCycle->SetParams(windows, previews, cameras, uint32_t(seconds)))
        return false;
    return m_pCycle->StartCycle();
}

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

bool CMainViewMulit::IsWindowWorking(const CPreviewPlayWnd* window)
{
    return window && (window->IsPreviewing() || window->IsSingalCyclePreview());
}

bool CMainViewMulit::IsAnyWindowWorking() const
{
    return m_pCycle->IsRunning()
           || std::any_of(m_vecPlayWnds.begin(), m_vecPlayWnds.end(), [](auto* w) { return IsWindowWorking(w); });
}

void CMainViewMulit::StopPlayWndPreview(CPreviewPlayWnd* window)
{
    if (!window)
        return;
    if (window->IsSingalCyclePreview())
        window->StopCyclePreview();
    else
        window->StopPreview();
}

void CMainViewMulit::StopAllPreview()
{
    StopCyclePreview();
    for (CPreviewPlayWnd* window : m_vecPlayWnds)
        StopPlayWndPreview(window);
    UpdateBottomState();
}

void CMainViewMulit::FindPreviewWndByStreamItem(std::vector<CPreviewPlayWnd*>& out,
                                                const CHandle<CStream>& camera) const
{
    out.clear();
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
    return (IsMultiCyclePreview() && m_vecPlayWnds.contains(const_cast<CPreviewPlayWnd*>(window)))
           || window->IsSingalCyclePreview();
}

bool CMainViewMulit::IsStreamMultiCyclePreview(const CHandle<CStream>& camera) const
{
    return IsMultiCyclePreview() && m_pCycle->IsStreamInCycle(camera);
}

void CMainViewMulit::StopMultiCyclePreview()
{
    if (!m_pCycle->IsRunning())
        return;
    m_pCycle->StopCycle();
    for (CPreviewPlayWnd* window : m_vecPlayWnds)
        window->SetPreviewWindowUpdateEnabled(true);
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
    const bool working = IsAnyWindowWorking();
    m_pBtnStartPreview->SetState(working ? CMainviewStartButton::StateType(1) : CMainviewStartButton::StateType(0));
    if (m_pSelectedPlayWnd && m_pSelectedPlayWnd->IsPreviewing())
        m_bottomState = LivePreview;
    else
        m_bottomState = NoLiveVideo;
}

void CMainViewMulit::ShowSnapshotWnd(const QString& path)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowSnapshotAtScreenRightBottom(path, this);
}

void CMainViewMulit::ShowStreamState(const CHandle<CStream>& camera)
{
    if (!m_pStreamStateWnd || camera.Empty())
        return;
    CMainViewContainer* container = Container();
    const QPoint position = container ? container->GetStreamStatePos(this) : QPoint();
    g_StartStreamStateWnd(m_pStreamStateWnd, camera, this);
    m_pStreamStateWnd->move(position);
    m_pStreamStateWnd->raise();
    m_pStreamStateWnd->show();
}

void CMainViewMulit::FullScreenCtrl()
{
    if (m_bFullScreen) {
        ExitFullScreen();
        return;
    }
    m_pHoldingWnd = window();
    m_pFramePlayArea->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pFramePlayArea->showMaximized();
    LayoutPlayWnd(m_typeSplite);
    m_bFullScreen = true;
}

void CMainViewMulit::ExitFullScreen()
{
    if (!m_bFullScreen)
        return;
    m_pFramePlayArea->setWindowFlags(Qt::SubWindow);
    static_cast<QGridLayout*>(m_pPagePlayArea->layout())->addWidget(m_pFramePlayArea, 0, 0);
    m_pFramePlayArea->showNormal();
    m_pSplitManager->ShowNormal();
    m_bFullScreen = false;
}

bool CMainViewMulit::IsMainViewAndStreamConfigInSameFrame() const
{
    return true;
}

// ---- the tree

void CMainViewMulit::OnGroupDoubleClicked(const QModelIndex& index)
{
    if (!m_pGroupModel || !index.isValid())
        return;
    const bool camera = index.parent().isValid();
    const int groupRow = camera ? index.parent().row() : index.row();
    CHandle<CGroup> group = m_pGroupModel->GetGroup(groupRow);
    if (!camera) {
        StopAllPreview();
        if (UiStartGroupPreview(group, true))
            m_pBtnStartPreview->SetState(CMainviewStartButton::StateType(1));
        return;
    }
    CHandle<CStream> stream = m_pGroupModel->GetStream(groupRow, index.row());
    if (stream.Empty())
        return;
    CMainViewContainer* container = Container();
    if (container && container->IsStreamNormalPreview(stream) && m_pSelectedPlayWnd
        && m_pSelectedPlayWnd->GetHStream() == stream && !container->IsPlayWndInCyclePreview(
               int(m_pSelectedPlayWnd->GetWndNOInMaiview()))) {
        StopPlayWndPreview(m_pSelectedPlayWnd);
        return;
    }
    if (m_pSelectedPlayWnd)
        UiStartStreamPreview(stream, m_pSelectedPlayWnd);
}

void CMainViewMulit::OnStartPreviewBtnClicked()
{
    if (int(m_pBtnStartPreview->GetState()) == 1) {
        StopWorking();
        return;
    }
    if (!m_pGroupModel)
        return;
    QModelIndex index = m_pGroupTree->currentIndex();
    if (!index.isValid())
        return;
    if (index.parent().isValid())
        index = index.parent();
    CHandle<CGroup> group = m_pGroupModel->GetHGroupByIndex(index);
    if (UiStartGroupPreview(group, true))
        m_pBtnStartPreview->SetState(CMainviewStartButton::StateType(1));
}

void CMainViewMulit::OnDragGroupPreview(uint groupKey)
{
    StopAllPreview();
    CHandle<CGroup> group = Zelvio::CGroupMgr::Instance()->FindGroup(groupKey);
    if (UiStartGroupPreview(group, true))
        m_pBtnStartPreview->SetState(CMainviewStartButton::StateType(1));
}

void CMainViewMulit::OnPlayBeStopped(uint cameraKey)
{
    CHandle<CGroup> group;
    CHandle<CStream> camera;
    if (!Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, cameraKey))
        return;
    if (!IsAnyWindowWorking())
        m_pBtnStartPreview->SetState(CMainviewStartButton::StateType(0));
    CMainViewContainer* container = Container();
    if (container && !container->IsStreamPreview(camera))
        container->SetStreamStopPreviewState(cameraKey);
}

void CMainViewMulit::OnGroupRowsAdd(const QModelIndex& parent, int, int)
{
    if (!m_pGroupModel)
        return;
    if (parent.isValid()) {
        StopGroupCyclePreview(m_pGroupModel->GetGroup(parent.row()));
        return;
    }
    if (m_pGroupModel->rowCount() == 1)
        m_pGroupTree->setCurrentIndex(m_pGroupModel->index(0, 0));
}

void CMainViewMulit::OnGroupRowsAboutToBeRemoved(const QModelIndex& parent, int row)
{
    if (!m_pGroupModel)
        return;
    std::vector<CHandle<CStream>> cameras;
    if (parent.isValid()) {
        StopGroupCyclePreview(m_pGroupModel->GetGroup(parent.row()));
        cameras.push_back(m_pGroupModel->GetStream(parent.row(), row));
    } else {
        StopGroupCyclePreview(m_pGroupModel->GetGroup(row));
        cameras = m_pGroupModel->GetStreams(row);
    }
    for (const CHandle<CStream>& camera : cameras) {
        std::vector<CPreviewPlayWnd*> windows;
        FindPreviewWndByStreamItem(windows, camera);
        for (CPreviewPlayWnd* window : windows)
            StopPlayWndPreview(window);
    }
    m_pGroupTree->setCurrentIndex(m_pGroupModel->index(0, 0));
}

void CMainViewMulit::OnUpdateStreamIcon(QStandardItem* item)
{
    if (!item || !m_pGroupModel || !item->index().isValid())
        return;
    if (CMainViewContainer* container = Container())
        container->UpdateStreamIcon(m_pGroupModel->GetHStreamByIndex(item->index()));
}
