#include "CGroupTreeView.h"

#include "CTreeViewDelegate.h"

#include "BusinessRelated/DragPayload.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QStandardItemModel>

namespace {

const char kCameraPixmap[] = ":/images/public/TreeView/camera.png";

}  // namespace

CGroupTreeView::CGroupTreeView(QWidget* parent) : CTreeView(parent)
{
    header()->hide();
    setIndentation(0);
    ShowGridLine(false);
    setItemDelegate(new CTreeViewDelegate(this));
    // Every row is one line beside a small icon: a check or an icon changed
    // on one of many thousand cameras need not measure its row again.
    setUniformRowHeights(true);
}

bool CGroupTreeView::IsCameraIndex(const QModelIndex& index)
{
    const QModelIndex parent = index.parent();
    return index.model() && parent.row() >= 0 && parent.column() >= 0;
}

void CGroupTreeView::SetMultiSelectEnabled(bool enable)
{
    setSelectionMode(enable ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void CGroupTreeView::RecordPress(const QPoint& position)
{
    m_dragStart = position;
    m_pressIndex = indexAt(position);
}

bool CGroupTreeView::IsBelowMiddle(const QModelIndex& index, const QPoint& position) const
{
    const QRect rect = visualRect(index);
    return rect.top() + (rect.bottom() - rect.top() + 1) / 2 < position.y();
}

void CGroupTreeView::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::NoModifier) {
        RecordPress(position);
        CTreeView::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    QItemSelectionModel* selection = selectionModel();
    const QModelIndex current = currentIndex();
    const bool control = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (control && !IsCameraIndex(current)) {
        RecordPress(position);
        if (IsCameraIndex(m_pressIndex) && selection) {
            selection->clearSelection();
            selection->select(current, (selection->isSelected(current) ? QItemSelectionModel::Deselect
                                                                       : QItemSelectionModel::Select)
                                           | QItemSelectionModel::Rows);
        }
        CTreeView::mousePressEvent(event);
        return;
    }
    if (shift) {
        if (IsCameraIndex(current)) {
            // A range only among the cameras of the current one's group.
            if (indexAt(position).parent() == current.parent())
                CTreeView::mousePressEvent(event);
            return;
        }
        RecordPress(position);
        const QAbstractItemModel* source = current.model();
        if (!source || !selection)
            return;
        const int first = qMin(current.row(), m_pressIndex.row());
        const int last = qMax(current.row(), m_pressIndex.row());
        for (int row = qMax(first, 0); row <= last; ++row)
            selection->select(source->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return;
    }
    if (current.isValid()) {
        if (selectionMode() != QAbstractItemView::ExtendedSelection || !control || !selection)
            return;
        const QModelIndex pressed = indexAt(position);
        if (!pressed.isValid() || pressed.parent() != QModelIndex(m_pressIndex).parent())
            return;
        selection->setCurrentIndex(pressed, QItemSelectionModel::NoUpdate);
        selection->select(pressed, (selection->isSelected(pressed) ? QItemSelectionModel::Deselect
                                                                   : QItemSelectionModel::Select)
                                       | QItemSelectionModel::Rows);
        return;
    }
    RecordPress(position);
    CTreeView::mousePressEvent(event);
}

void CGroupTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit ItemDoubleClicked(index);
}

void CGroupTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        emit ItemRightClicked(index);
}

QMimeData* CGroupTreeView::CreateDragData(const QModelIndex& index)
{
    if (!index.isValid())
        return nullptr;
    auto* source = qobject_cast<QStandardItemModel*>(model());
    QStandardItem* item = source ? source->itemFromIndex(index) : nullptr;
    if (!item || !(item->flags() & Qt::ItemIsDragEnabled))
        return nullptr;
    QByteArray payload;
    if (IsCameraIndex(index)) {
        ConvertIntToArray(index.parent().row(), index.row(), payload);
    } else {
        if (!m_bDragRoot)
            return nullptr;
        collapseAll();
        // A group's row alone: no second number.
        ConvertIntToArray(index.row(), payload);
    }
    auto* data = new QMimeData;
    data->setData(m_strMimeType, source->mimeTypes().contains(m_strMimeType) ? QByteArray() : payload);
    return data;
}

void CGroupTreeView::mouseMoveEvent(QMouseEvent* event)
{
    // The base move handling never runs: no rubber band, no drag of its own.
    if (event->modifiers() != Qt::NoModifier || !dragEnabled() || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    QMimeData* data = CreateDragData(indexAt(m_dragStart));
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap(QString::fromLatin1(kCameraPixmap)));
    drag->exec(Qt::MoveAction);
}

void CGroupTreeView::keyPressEvent(QKeyEvent* event)
{
    if ((event->modifiers() & Qt::ShiftModifier) && event->key() >= Qt::Key_Home && event->key() <= Qt::Key_PageDown) {
        event->ignore();
        return;
    }
    CTreeView::keyPressEvent(event);
}

void CGroupTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    const QPoint position = event->position().toPoint();
    const QModelIndex target = indexAt(position);
    const QModelIndex dragged = indexAt(m_dragStart);
    if (!IsCameraIndex(target) && target.row() == 0 && IsCameraIndex(dragged))
        return;
    // To a row's edge, so the indicator shows a line between rows.
    const QRect rect = visualRect(target);
    const QPoint edge(position.x(), IsBelowMiddle(target, position) ? rect.bottom() : rect.top());
    QDragMoveEvent moved(edge, event->dropAction(), event->mimeData(), event->buttons(), event->modifiers());
    CTreeView::dragMoveEvent(&moved);
    if (moved.isAccepted())
        event->accept();
    else
        event->ignore();
}

void CGroupTreeView::dropEvent(QDropEvent* event)
{
    if (event->source() != this && !event->mimeData()->hasFormat(m_strMimeType)) {
        event->ignore();
        return;
    }
    const QPoint position = event->position().toPoint();
    const QModelIndex target = indexAt(position);
    const QModelIndex dragged = indexAt(m_dragStart);
    const int below = target.isValid() && IsBelowMiddle(target, position) ? 1 : 0;
    if (!IsCameraIndex(dragged)) {
        if (target.isValid())
            emit SignalDrop(target.row() + below, -1);
    } else if (IsCameraIndex(target)) {
        emit SignalDrop(target.row() + below, target.parent().row());
    } else if (target.isValid()) {
        if (below == 0) {
            const QModelIndex previous = target.sibling(target.row() - 1, 0);
            if (previous.isValid())
                emit SignalDrop(model()->rowCount(previous), previous.row());
        } else if (isExpanded(target)) {
            emit SignalDrop(0, target.row());
        } else {
            emit SignalDrop(model()->rowCount(target), target.row());
        }
    }
    CTreeView::dropEvent(event);
}
