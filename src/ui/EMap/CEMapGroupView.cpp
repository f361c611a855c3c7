/*
 * Turns a camera row of the group tree into a drag towards the map, and passes presses and right
 * clicks on as signals. A left press records where it began. Once the pointer has moved far enough
 * with the button held, CreateDragData turns the row under that point into a payload and a drag
 * runs. The payload holds row numbers of the tree, which CEMapNode::dropEvent reads back.
 */
#include "CEMapGroupView.h"

#include "BusinessRelated/DragPayload.h"
#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "Public/Table/EmapModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

CEMapGroupView::CEMapGroupView(QWidget* parent) : CMainTreeView(parent) {}

void CEMapGroupView::mousePressEvent(QMouseEvent* event)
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

void CEMapGroupView::contextMenuEvent(QContextMenuEvent* event)
{
    QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        emit ItemRightClicked(index);
}

QMimeData* CEMapGroupView::CreateDragData(const QModelIndex& index) const
{
    auto* maps = qobject_cast<EmapModel*>(model());
    // Cameras sit under a group row, so a row without a parent is refused before its type is asked
    // for.
    if (!maps || !index.isValid() || !index.parent().isValid()
        || index.data(qZelvio::kItemTypeRole).toInt() != qZelvio::ItemStream)
        return nullptr;
    QModelIndex camera = index;
    if (maps->HasHotspotByStreamIndex(camera))
        return nullptr;
    // Reading through a handle can throw once its object is gone; the row then counts as not
    // draggable.
    try {
        const Zelvio::CHandle<Zelvio::CStream> stream = maps->GetHStreamByIndex(index);
        if (stream.Empty())
            return nullptr;
        const auto group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->FindGroup(stream);
        const auto map = group.Empty() ? Zelvio::CHandle<Zelvio::CEmap>()
                                       : Zelvio::CSingleton<Zelvio::CEmapMgr>::Instance()->FindEmap(group);
        if (map.Empty() || map->GetEmapData().IsLockScale)
            return nullptr;
    } catch (const Zelvio::CHandleException&) {
        return nullptr;
    }
    QByteArray payload;
    // Group row first, camera row second: the drop unpacks them in this order.
    ConvertIntToArray(index.parent().row(), index.row(), payload);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("Group/StreamMap"), payload);
    return data;
}

void CEMapGroupView::mouseMoveEvent(QMouseEvent* event)
{
    const bool dragging = (event->buttons() & Qt::LeftButton) && qobject_cast<EmapModel*>(model())
                          && (event->position().toPoint() - m_pressPos).manhattanLength()
                                 >= QApplication::startDragDistance();
    if (!dragging) {
        CMainTreeView::mouseMoveEvent(event);
        return;
    }
    // The row comes from where the button went down, as the pointer may be over another row by
    // now. Without a payload the move ends here and the base class does not see it.
    QMimeData* data = CreateDragData(indexAt(m_pressPos));
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap(QStringLiteral(":/images/public/TreeView/camera.png")));
    drag->exec(Qt::MoveAction);
    CMainTreeView::mouseMoveEvent(event);
}
