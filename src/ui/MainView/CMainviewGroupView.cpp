#include "CMainviewGroupView.h"

#include "PreviewPlayWnd/CPreviewPlayWnd.h"

#include "BusinessRelated/DragPayload.h"
#include "CBusinessInterfaceMgr.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CMainviewGroupModel.h"

#include <QAction>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

using Zelvio::CHandleException;
using Zelvio::tagStreamData;

namespace {

const char kMimeType[] = "Group/Stream";
const char kOn[] = ":/images/public/CheckBox/checkbox.png";
const char kOff[] = ":/images/public/CheckBox/uncheckbox.png";
const char kCameraPixmap[] = ":/images/public/TreeView/camera.png";
const char kGroupPixmap[] = ":/images/Import/GroupList/group.png";

bool IsZeroChannel(const Zelvio::CHandle<Zelvio::CStream>& stream)
{
    const Zelvio::CHandle<Zelvio::CChannel>& channel = stream->m_hChannel;
    return !channel.Empty() && channel->m_struChannel.ChannelType == 2;
}

}  // namespace

CMainviewGroupView::CMainviewGroupView(QWidget* parent) : CMainTreeView(parent)
{
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CMainviewGroupView::OnShowMenu);
}

// On first need: every page has a tree, and most never open a menu.
void CMainviewGroupView::BuildMenus()
{
    if (!m_pStreamMenu) {
        m_pStreamMenu = new QMenu(this);
        m_pStateAction = AddAction(m_pStreamMenu, QT_TR_NOOP("Camera State"), ":/images/MainView/Preview/StreamState.png");
        m_pConfigAction =
            AddAction(m_pStreamMenu, QT_TR_NOOP("Camera Configure"), ":/images/MainView/Preview/stream_configure.png");
        m_pCheckTimeAction =
            AddAction(m_pStreamMenu, QT_TR_NOOP("Synchronize Time"), ":/images/MainView/Preview/Synchronization.png");
        m_pStateAction->setEnabled(false);
        m_pConfigAction->setEnabled(false);
        m_pCheckTimeAction->setEnabled(false);
        m_pStreamMenu->addSeparator();
        m_pMainStreamAction = AddAction(m_pStreamMenu, QT_TR_NOOP("Main Stream"), kOff);
        m_pSubStreamAction = AddAction(m_pStreamMenu, QT_TR_NOOP("Sub Stream"), kOff);
    }
    if (!m_pGroupMenu) {
        m_pGroupMenu = new QMenu(this);
        m_pExpandAction = AddAction(m_pGroupMenu, QT_TR_NOOP("All Expand"), kOff);
        m_pShrinkAction = AddAction(m_pGroupMenu, QT_TR_NOOP("All Shrink"), kOff);
        m_pGroupMenu->addSeparator();
        m_pAllMainAction = AddAction(m_pGroupMenu, QT_TR_NOOP("All Main Stream"), kOff);
        m_pAllSubAction = AddAction(m_pGroupMenu, QT_TR_NOOP("All Sub Stream"), kOff);
    }
}

QMenu* CMainviewGroupView::CameraMenu()
{
    BuildMenus();
    return m_pStreamMenu;
}

QMenu* CMainviewGroupView::GroupMenu()
{
    BuildMenus();
    return m_pGroupMenu;
}

QAction* CMainviewGroupView::AddAction(QMenu* menu, const char* text, const char* icon)
{
    auto* action = new QAction(qZelvio::CachedIcon(QString::fromLatin1(icon)), tr(text), this);
    connect(action, &QAction::triggered, this, &CMainviewGroupView::OnMenuTriggered);
    menu->addAction(action);
    return action;
}

void CMainviewGroupView::SetChecked(QAction* action, bool on)
{
    action->setIcon(qZelvio::CachedIcon(QString::fromLatin1(on ? kOn : kOff)));
    // The icon alone shows the state; the property lets others read it.
    action->setProperty("on", on);
}

bool CMainviewGroupView::IsAcceptableDragInfo(QWidget* source)
{
    return qobject_cast<CPreviewPlayWnd*>(source) || qobject_cast<CMainviewGroupView*>(source);
}

CMainviewGroupModel* CMainviewGroupView::GroupModel() const
{
    return qobject_cast<CMainviewGroupModel*>(model());
}

void CMainviewGroupView::GetGroupStreamType(const QModelIndex& group, bool& allMain, bool& allSub) const
{
    allMain = allSub = false;
    CMainviewGroupModel* groups = GroupModel();
    if (!groups)
        return;
    std::vector<Zelvio::CHandle<Zelvio::CStream>> streams;
    try {
        groups->GetHGroupByIndex(group)->GetAllStreams(streams);
    } catch (const CHandleException&) {
        return;
    }
    if (streams.empty())
        return;
    allMain = allSub = true;
    for (const auto& stream : streams) {
        try {
            if (IsZeroChannel(stream))
                continue;
            if (stream->GetStreamData().StreamType == tagStreamData::MainStream)
                allSub = false;
            else
                allMain = false;
        } catch (const CHandleException&) {
        }
    }
}

bool CMainviewGroupView::SetStreamType(const QModelIndex& camera, bool main)
{
    CMainviewGroupModel* groups = GroupModel();
    if (!groups)
        return false;
    try {
        const Zelvio::CHandle<Zelvio::CStream> stream = groups->GetHStreamByIndex(camera);
        if (stream.Empty() || IsZeroChannel(stream))
            return false;
        stream->SetStreamType(main ? tagStreamData::MainStream : tagStreamData::SubStream);
        return true;
    } catch (const CHandleException&) {
        return false;
    }
}

bool CMainviewGroupView::SetAllStreamType(const QModelIndex& group, bool main)
{
    CMainviewGroupModel* groups = GroupModel();
    if (!groups)
        return false;
    std::vector<Zelvio::CHandle<Zelvio::CStream>> streams;
    try {
        groups->GetHGroupByIndex(group)->GetAllStreams(streams);
    } catch (const CHandleException&) {
        return false;
    }
    bool any = false;
    for (const auto& stream : streams) {
        try {
            if (IsZeroChannel(stream))
                continue;
            stream->SetStreamType(main ? tagStreamData::MainStream : tagStreamData::SubStream);
            any = true;
        } catch (const CHandleException&) {
        }
    }
    return any;
}

void CMainviewGroupView::SetTalkState(bool talking, unsigned int streamLsh)
{
    if (talking)
        m_uTalkStreamLsh = streamLsh;
    else if (m_uTalkStreamLsh == streamLsh)
        m_uTalkStreamLsh = static_cast<uint32_t>(-1);
}

QMenu* CMainviewGroupView::PrepareMenu()
{
    CMainviewGroupModel* groups = GroupModel();
    if (!groups || !selectionModel())
        return nullptr;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.size() != 1)
        return nullptr;
    const QModelIndex index = selected.first();
    BuildMenus();
    if (index.parent().isValid()) {
        const Zelvio::CHandle<Zelvio::CStream> stream = groups->GetHStreamByIndex(index);
        if (stream.Empty())
            return nullptr;
        bool zero = false;
        bool main = false;
        try {
            const tagStreamData data = stream->GetStreamData();
            m_uMenuStreamLsh = data.LSH;
            zero = IsZeroChannel(stream);
            main = data.StreamType == tagStreamData::MainStream;
        } catch (const CHandleException&) {
            return nullptr;
        }
        m_pStateAction->setEnabled(!zero);
        m_pMainStreamAction->setEnabled(!zero);
        m_pSubStreamAction->setEnabled(!zero);
        m_pConfigAction->setEnabled(true);
        m_pCheckTimeAction->setEnabled(true);
        SetChecked(m_pMainStreamAction, main);
        SetChecked(m_pSubStreamAction, !main);
        return m_pStreamMenu;
    }
    std::vector<Zelvio::CHandle<Zelvio::CGroup>> all;
    Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->GetAllGroups(all);
    bool allExpanded = true;
    bool allCollapsed = true;
    for (const auto& group : all) {
        const QModelIndex groupIndex = groups->GetGroupIndex(group);
        if (!groupIndex.isValid())
            continue;
        if (isExpanded(groupIndex))
            allCollapsed = false;
        else
            allExpanded = false;
    }
    SetChecked(m_pExpandAction, allExpanded);
    SetChecked(m_pShrinkAction, !allExpanded && allCollapsed);
    bool allMain = false;
    bool allSub = false;
    GetGroupStreamType(index, allMain, allSub);
    SetChecked(m_pAllMainAction, allMain);
    SetChecked(m_pAllSubAction, !allMain && allSub);
    return m_pGroupMenu;
}

void CMainviewGroupView::OnShowMenu(const QPoint&)
{
    if (QMenu* menu = PrepareMenu())
        menu->exec(QCursor::pos());
}

void CMainviewGroupView::OnMenuTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    CMainviewGroupModel* groups = GroupModel();
    if (!action || !groups)
        return;
    CBusinessInterfaceMgr* presenter = CObjectSingleton<CBusinessInterfaceMgr>::m_sInstance;
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (action == m_pStateAction) {
        emit SignalMenuShowState(m_uMenuStreamLsh);
    } else if (action == m_pConfigAction) {
        emit SignalMenuShowConfig(m_uMenuStreamLsh);
    } else if (action == m_pCheckTimeAction) {
        emit SignalMenuCheckTime(m_uMenuStreamLsh);
    } else if (action == m_pMainStreamAction || action == m_pSubStreamAction) {
        const bool main = action == m_pMainStreamAction;
        if (selected.size() != 1 || !selected.first().parent().isValid())
            return;
        const Zelvio::CHandle<Zelvio::CStream> stream = groups->GetHStreamByIndex(selected.first());
        try {
            if (stream.Empty() || (stream->GetStreamData().StreamType == tagStreamData::MainStream) == main)
                return;
        } catch (const CHandleException&) {
            return;
        }
        if (SetStreamType(selected.first(), main) && presenter)
            presenter->ShowInformationAtScreenRightBottom(
                tr("Save successful. It will take effect after reconnecting."), this, false);
    } else if (action == m_pExpandAction || action == m_pShrinkAction) {
        std::vector<Zelvio::CHandle<Zelvio::CGroup>> all;
        Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->GetAllGroups(all);
        for (const auto& group : all) {
            const QModelIndex groupIndex = groups->GetGroupIndex(group);
            if (groupIndex.isValid())
                setExpanded(groupIndex, action == m_pExpandAction);
        }
    } else if (action == m_pAllMainAction || action == m_pAllSubAction) {
        const bool main = action == m_pAllMainAction;
        if (selected.size() != 1 || selected.first().parent().isValid())
            return;
        bool allMain = false;
        bool allSub = false;
        GetGroupStreamType(selected.first(), allMain, allSub);
        if (main ? allMain : allSub)
            return;
        if (SetAllStreamType(selected.first(), main) && presenter)
            presenter->ShowInformationAtScreenRightBottom(
                tr("Setting succeed, it will take effect after reconnecting."), this, false);
    }
}

void CMainviewGroupView::mousePressEvent(QMouseEvent* event)
{
    CMainTreeView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPos = event->position().toPoint();
    const QModelIndex index = indexAt(m_pressPos);
    if (index.isValid()) {
        setCurrentIndex(index);
        emit PressedSig(index);
    }
}

void CMainviewGroupView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressPos = QPoint();
    CMainTreeView::mouseReleaseEvent(event);
}

void CMainviewGroupView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressPos.isNull())
        setState(DraggingState);
    CMainTreeView::mouseMoveEvent(event);
}

QMimeData* CMainviewGroupView::CreateDragData(const QModelIndex& index, QPixmap* pixmap) const
{
    CMainviewGroupModel* groups = GroupModel();
    qZelvio::ItemType type;
    if (!groups || !groups->GetItemType(index, type))
        return nullptr;
    QByteArray payload;
    if (type == qZelvio::ItemGroup) {
        // A group's row alone: no second number.
        ConvertIntToArray(index.row(), payload);
        if (pixmap)
            *pixmap = QPixmap(QString::fromLatin1(kGroupPixmap));
    } else if (type == qZelvio::ItemStream) {
        ConvertIntToArray(index.parent().row(), index.row(), payload);
        if (pixmap)
            *pixmap = QPixmap(QString::fromLatin1(kCameraPixmap));
    } else {
        return nullptr;
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), payload);
    return data;
}

void CMainviewGroupView::startDrag(Qt::DropActions)
{
    const QModelIndex index = indexAt(m_pressPos);
    m_pressPos = QPoint();
    QPixmap pixmap;
    QMimeData* data = CreateDragData(index, &pixmap);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(pixmap);
    drag->exec(Qt::MoveAction);
}

void CMainviewGroupView::dragEnterEvent(QDragEnterEvent* event)
{
    QWidget* source = qobject_cast<QWidget*>(event->source());
    if (source && source != this && IsAcceptableDragInfo(source)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}

void CMainviewGroupView::dragMoveEvent(QDragMoveEvent* event)
{
    QWidget* source = qobject_cast<QWidget*>(event->source());
    if (source && source != this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}

void CMainviewGroupView::dropEvent(QDropEvent* event)
{
    if (Drop(qobject_cast<QWidget*>(event->source()), event->mimeData(), event->position().toPoint())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

bool CMainviewGroupView::Drop(QWidget* source, const QMimeData* data, const QPoint& position)
{
    if (!source || source == this)
        return false;
    if (data && data->hasFormat(QString::fromLatin1(kMimeType))) {
        const QModelIndex index = indexAt(position);
        emit DropSig(index.parent().isValid() ? index.parent().row() : -1, index.row(), source);
    }
    return true;
}
