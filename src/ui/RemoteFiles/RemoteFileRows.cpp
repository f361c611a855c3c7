#include "RemoteFileRows.h"

#include "Public/Table/CTreeViewItem.h"

#include <QIcon>

namespace RemoteFileRows {

namespace {

// The table's role of a cell drawn and handled as a button.
constexpr int kButtonStateRole = 134;

}  // namespace

void SetId(CTreeViewItem& row, int id, bool checkBox)
{
    row.SetData(0, Qt::DisplayRole, QString::number(id));
    if (checkBox)
        row.SetData(0, Qt::CheckStateRole, int(Qt::Unchecked));
}

QString SizeText(unsigned int bytes, int shift, char unit)
{
    const unsigned int units = bytes >> shift;
    return QString::number(units == 0 ? 1 : units) + QLatin1Char(unit);
}

void SetViewButton(CTreeViewItem& row, int column)
{
    row.SetData(column, Qt::DecorationRole, QIcon(QStringLiteral(":/images/MainView/ButtonIcon/StartViewing.png")));
    row.SetData(column, kButtonStateRole, true);
}

}  // namespace RemoteFileRows
