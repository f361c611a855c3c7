/*
 * Keeps an indented tree's check boxes consistent and edits its rows by model index, on top of the
 * table view. The setters first make sure the cell exists, then write through the model, whose
 * dataChanged signal leads into OnDataChanged. That slot writes parent and child states through
 * the same model and so is entered again for the rows it writes. The propagation therefore works
 * only for a connected model: the constructor connects the own store, setModel the later ones.
 */
#include "CTreeView.h"

#include "CTreeViewModel.h"

#include <QMouseEvent>

namespace {

// An invalid QVariant means the row has no check state, which is not the same as 0, unchecked;
// toUInt() alone would turn both into 0.
QVariant CheckState(const QModelIndex& index)
{
    return index.data(Qt::CheckStateRole);
}

}  // namespace

CTreeView::CTreeView(QWidget* parent)
    : CTableView(parent)
{
    setIndentation(16);
    setRootIsDecorated(true);
    // Names of one device's cameras share their start and differ at their
    // end: cut in the middle, a narrow tree still tells them apart.
    setTextElideMode(Qt::ElideMiddle);
    // While the base constructor runs, virtual calls do not reach this class's setModel, so the
    // own store is connected here.
    ConnectModel(OwnModel());
}

void CTreeView::ConnectModel(QAbstractItemModel* source)
{
    if (!source)
        return;
    // The top-left index of a change is what the propagation looks at.
    connect(source, &QAbstractItemModel::dataChanged, this, &CTreeView::OnDataChanged, Qt::UniqueConnection);
}

void CTreeView::setModel(QAbstractItemModel* newModel)
{
    ConnectModel(newModel);
    CTableView::setModel(newModel);
}

// At most one column is added: column 2 in a model of two columns makes a third. The closing
// hasIndex decides, so the setters write nothing where the insert was refused or the row is gone.
bool CTreeView::PrepareCell(const QModelIndex& index)
{
    QAbstractItemModel* rows = model();
    if (!index.isValid() || !rows)
        return false;
    if (index.column() >= rows->columnCount())
        rows->insertColumn(index.column());
    return rows->hasIndex(index.row(), index.column(), index.parent());
}

void CTreeView::SetCheckState(const QModelIndex& index, bool checked)
{
    if (PrepareCell(index))
        model()->setData(index, checked ? 2 : 0, Qt::CheckStateRole);
}

void CTreeView::SetText(const QModelIndex& index, const QString& text)
{
    if (PrepareCell(index))
        model()->setData(index, text, Qt::EditRole);
}

QModelIndex CTreeView::InsertRow(const QModelIndex& index, const QString&, const QIcon&)
{
    QAbstractItemModel* rows = model();
    if (!rows)
        return QModelIndex();
    QModelIndex reference = index;
    if (!reference.isValid()) {
        // Without a column no index is valid, so neither the reference row nor the new one could
        // be addressed.
        if (rows->columnCount() == 0)
            rows->insertColumn(0);
        reference = rows->index(rows->rowCount() - 1, 0);
    }
    // An empty model gives no reference row: row 0 under the root.
    const int row = reference.row() + 1;
    // The new row becomes a sibling of the reference, at its depth: after row 3 it is row 4 under
    // the same parent. For an empty model the invalid reference has row -1 and the root as parent.
    const QModelIndex parent = reference.parent();
    if (!rows->insertRow(row, parent))
        return QModelIndex();
    return rows->index(row, 0, parent);
}

void CTreeView::RemoveRow(const QModelIndex& index)
{
    if (index.isValid() && model())
        model()->removeRow(index.row(), index.parent());
}

int CTreeView::GetExpandState() const
{
    QAbstractItemModel* rows = model();
    if (!rows)
        return 1;
    const int count = rows->rowCount();
    int expanded = 0;
    for (int row = 0; row < count; ++row) {
        if (isExpanded(rows->index(row, 0)))
            ++expanded;
    }
    // Tested before the full count: with no rows both numbers are 0, and the last line would
    // answer 2.
    if (expanded == 0)
        return 0;
    return expanded == count ? 2 : 1;
}

QModelIndex CTreeView::SelectedModeIndex() const
{
    // Qt keeps the current index apart from the selection, so this can be valid while nothing is
    // selected.
    return selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
}

// Every write below goes through setData and comes back here for the row
// written: the parent's update runs first (upwards), then the children's
// (downwards).
void CTreeView::OnDataChanged(const QModelIndex& index)
{
    // The changed role is not looked at: a new text on a row with a check state runs the same
    // propagation.
    const QVariant stateValue = CheckState(index);
    if (!stateValue.isValid())
        return;
    QAbstractItemModel* rows = const_cast<QAbstractItemModel*>(index.model());
    const uint state = stateValue.toUInt();
    const QModelIndex parent = index.parent();
    // Children without a check state are passed over, and nothing is carried to the rows below
    // them.
    const auto setChildren = [&](const QModelIndex& of, uint to, bool onlyDiffering) {
        const int count = rows->rowCount(of);
        for (int i = 0; i < count; ++i) {
            const QModelIndex child = rows->index(i, 0, of);
            const QVariant childState = CheckState(child);
            if (!childState.isValid() || (onlyDiffering && childState.toUInt() == to))
                continue;
            rows->setData(child, int(to), Qt::CheckStateRole);
        }
    };

    if (!parent.isValid()) {
        // State 1 is not carried down, as it would overwrite the differing states of the children.
        if (state == 0 || state == 2)
            setChildren(index, state, true);
    } else if (state == 2) {
        const QVariant parentState = CheckState(parent);
        if (parentState.isValid()) {
            // A write coming down from a checked parent finds 2 here and does not go up again.
            // With two unchecked siblings, checking the first gives the parent 1, checking the
            // second gives it 2. A sibling without a check state reads as 0 and holds the parent
            // at 1.
            if (parentState.toUInt() != 2) {
                bool anyBelow = false;
                for (int i = 0; i < rows->rowCount(parent) && !anyBelow; ++i)
                    anyBelow = CheckState(rows->index(i, 0, parent)).toUInt() < 2;
                rows->setData(parent, anyBelow ? 1 : 2, Qt::CheckStateRole);
            }
            setChildren(index, 2, false);
        }
    } else if (state == 0) {
        const QVariant parentState = CheckState(parent);
        // The mirror case: of two checked siblings, unchecking one leaves the parent at 1,
        // unchecking the other brings it to 0.
        if (parentState.isValid() && parentState.toUInt() != 0) {
            bool anyChecked = false;
            for (int i = 0; i < rows->rowCount(parent) && !anyChecked; ++i)
                anyChecked = CheckState(rows->index(i, 0, parent)).toUInt() == 2;
            rows->setData(parent, anyChecked ? 1 : 0, Qt::CheckStateRole);
        }
        setChildren(index, 0, false);
    }
    viewport()->update();
}

// The tree's own release handling only: tree views emit neither ClickedBtn
// nor SignalClickRelease.
void CTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex current = currentIndex();
    const QRect rect = visualRect(current);
    const QPoint pos = event->position().toPoint();
    // The strip is 24 pixels wide and belongs to the current cell: with rect.right() at 199 it
    // takes x from 174 to 197.
    if (current.isValid() && pos.x() >= rect.right() - 25 && pos.x() <= rect.right() - 2 && pos.y() >= rect.top()
        && pos.y() <= rect.bottom())
        setExpanded(current, !isExpanded(current));
}
