#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QStandardItem;
class QStandardItemModel;

namespace qZelvio {

// Asked of a row: its rows from x to y (a QPoint) never hold rows, so a view
// expanding the tree need not ask each of them, many thousand rows spread
// over memory. Given by the view's own model; a proxy's rows are others.
constexpr int kChildlessRowsRole = Qt::UserRole + 900;

// A cell the user reads but does not edit.
QStandardItem* ReadOnlyCell(const QString& text = QString());
// One column per header text, left aligned as the lists show them.
void SetListHeaders(QStandardItemModel* model, const QStringList& headers);

}  // namespace qZelvio
