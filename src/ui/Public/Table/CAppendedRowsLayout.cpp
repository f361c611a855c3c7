#include "CAppendedRowsLayout.h"

#include <QTreeView>

#ifdef ZELVIO_TABLE_PRIVATE_LAYOUT

#include <QtWidgets/private/qtreeview_p.h>

namespace {

QTreeViewPrivate* Private(const QTreeView& view)
{
    return static_cast<QTreeViewPrivate*>(QObjectPrivate::get(const_cast<QTreeView*>(&view)));
}

}  // namespace

bool CAppendedRowsLayout::LayOut(QTreeView& view, const QModelIndex& parent, int first, int last)
{
    QTreeViewPrivate* d = Private(view);
    QAbstractItemModel* model = view.model();
    // A relayout to come, or rows taken away that it must forget, or a
    // view of no lines yet (its line height is found by the first layout).
    if (!model || d->delayedPendingLayout || d->hasRemovedItems || d->viewItems.isEmpty()
        || parent != d->root || first > last)
        return false;
    const qsizetype lines = d->viewItems.size();
    if (lines != first || model->rowCount(parent) != last + 1 || !d->hiddenIndexes.isEmpty())
        return false;
    QList<QModelIndex> rows;
    rows.reserve(last - first + 1);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        // Opened before the view heard of it: its rows need the full layout.
        if (!index.isValid() || d->isIndexExpanded(index))
            return false;
        rows.append(index);
    }
    // What the full layout gives a top-level row it leaves closed.
    d->viewItems.last().hasMoreSiblings = true;
    d->viewItems.resize(lines + rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QTreeViewItem& line = d->viewItems[lines + i];
        line.index = rows.at(i);
        line.parentItem = -1;
        line.level = 0;
        line.spanning = view.isFirstColumnSpanned(first + int(i), parent);
        line.hasChildren = d->hasVisibleChildren(line.index);
        line.hasMoreSiblings = i + 1 < rows.size();
    }
    return true;
}

void CAppendedRowsLayout::ReleaseLines(QTreeView& view)
{
    QTreeViewPrivate* d = Private(view);
    if (d->viewItems.isEmpty())
        d->viewItems = QList<QTreeViewItem>();
}

bool CAppendedRowsLayout::OnPrivateLines()
{
    return true;
}

QList<CAppendedRowsLayout::Line> CAppendedRowsLayout::Lines(const QTreeView& view)
{
    QList<Line> lines;
    const QList<QTreeViewItem>& items = Private(view)->viewItems;
    lines.reserve(items.size());
    for (const QTreeViewItem& item : items)
        lines.append({ item.index, item.parentItem, int(item.level), bool(item.expanded), bool(item.spanning),
                       bool(item.hasChildren), bool(item.hasMoreSiblings), int(item.total) });
    return lines;
}

#else

bool CAppendedRowsLayout::LayOut(QTreeView&, const QModelIndex&, int, int)
{
    return false;
}

bool CAppendedRowsLayout::OnPrivateLines()
{
    return false;
}

QList<CAppendedRowsLayout::Line> CAppendedRowsLayout::Lines(const QTreeView&)
{
    return {};
}

// The view's lines are out of reach here: they keep their room.
void CAppendedRowsLayout::ReleaseLines(QTreeView&)
{
}

#endif
