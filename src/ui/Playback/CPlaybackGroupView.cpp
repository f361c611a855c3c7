#include "CPlaybackGroupView.h"

#include "CPlaybackGroupModel.h"

#include <QMouseEvent>

CPlaybackGroupView::CPlaybackGroupView(QWidget* parent) : CGroupTreeView(parent) {}

CPlaybackGroupView::~CPlaybackGroupView() = default;

void CPlaybackGroupView::mouseReleaseEvent(QMouseEvent* event)
{
    CGroupTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    QAbstractItemModel* rows = model();
    if (!rows)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier) {
        const QModelIndexList selected = selectedIndexes();
        bool allChecked = true;
        for (const QModelIndex& index : selected) {
            if (!index.data(Qt::CheckStateRole).toBool()) {
                allChecked = false;
                break;
            }
        }
        const int state = allChecked ? Qt::Unchecked : Qt::Checked;
        // A camera the limit would undo at once is left as it is: over a
        // long selection, checking and undoing each costs more than the rest.
        const auto* cameras = qobject_cast<const CPlaybackGroupModel*>(rows);
        for (const QModelIndex& index : selected) {
            if (state == Qt::Checked && cameras && index.parent().isValid()
                && cameras->CheckedCount() >= CPlaybackGroupModel::kMaxChecked
                && index.data(Qt::CheckStateRole).toInt() != Qt::Checked)
                continue;
            rows->setData(index, state, Qt::CheckStateRole);
        }
    } else if (modifiers == Qt::NoModifier || (modifiers & Qt::ControlModifier)) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (!index.parent().isValid())
            return;
        const bool checked = index.data(Qt::CheckStateRole).toUInt() == uint(Qt::Checked);
        rows->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
}
