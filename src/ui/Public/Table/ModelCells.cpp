/*
 * Small helpers that give the list models uniform read-only cells and column headers.
 */
#include "ModelCells.h"

#include <QStandardItemModel>

namespace qZelvio {

QStandardItem* ReadOnlyCell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

void SetListHeaders(QStandardItemModel* model, const QStringList& headers)
{
    model->setColumnCount(int(headers.size()));
    for (int column = 0; column < int(headers.size()); ++column) {
        model->setHeaderData(column, Qt::Horizontal, headers[column]);
        // Cast to int because views read the alignment role as a number.
        model->setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
}

}  // namespace qZelvio
