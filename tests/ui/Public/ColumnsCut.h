#pragma once

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QTreeView>

namespace ZelvioTest {

// What a shown table leaves out of sight at its first scroll position: a
// column whose right edge lies past the viewport, a title or a top-level
// cell's text wider than its column. Empty when every column is whole.
inline QStringList ColumnsCut(const QTreeView& view)
{
    QStringList cut;
    const QHeaderView* header = view.header();
    const QAbstractItemModel* rows = view.model();
    if (!rows)
        return cut;
    const int width = view.viewport()->width();
    if (view.horizontalScrollBar()->maximum() > 0)
        cut << QStringLiteral("scrolls sideways by %1 px").arg(view.horizontalScrollBar()->maximum());
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString title = rows->headerData(column, Qt::Horizontal).toString();
        const int size = header->sectionSize(column);
        const int right = header->sectionPosition(column) + size;
        if (right > width)
            cut << QStringLiteral("%1 ends at %2 of %3").arg(title).arg(right).arg(width);
        if (!header->isHidden() && header->sectionSizeHint(column) > size)
            cut << QStringLiteral("%1: title needs %2 of %3").arg(title).arg(header->sectionSizeHint(column)).arg(size);
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row, column);
            const int needed = view.sizeHintForIndex(index).width();
            if (needed > size)
                cut << QStringLiteral("%1: \"%2\" needs %3 of %4").arg(title, index.data().toString()).arg(needed).arg(size);
        }
    }
    return cut;
}

}  // namespace ZelvioTest
