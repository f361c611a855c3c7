#pragma once

#include <QString>
#include <QStringList>

class QStandardItem;
class QStandardItemModel;

namespace qZelvio {

// A cell the user reads but does not edit.
QStandardItem* ReadOnlyCell(const QString& text = QString());
// One column per header text, left aligned as the lists show them.
void SetListHeaders(QStandardItemModel* model, const QStringList& headers);

}  // namespace qZelvio
