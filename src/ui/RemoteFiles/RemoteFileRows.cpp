#include "RemoteFileRows.h"

#include "Public/Table/CTreeViewItem.h"
#include "Public/TimeString.h"

#include <QIcon>

namespace RemoteFileRows {

namespace {

// The table's role of a cell drawn and handled as a button.
constexpr int kButtonStateRole = 134;

}  // namespace

QString TimeText(const CORLINK_TIME& time)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", int(time.year), int(time.month), int(time.day),
                             int(time.hour), int(time.minute), int(time.second));
}

long Seconds(const CORLINK_TIME& time)
{
    return Zelvio::LocalCalendarTime(int(time.year), int(time.month), int(time.day), int(time.hour),
                                     int(time.minute), int(time.second));
}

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
    // One icon shared by every row: loading it again for each row cost more
    // than the rest of the row. Kept to the end, past the application
    // object, which its pictures must not outlive.
    static const QIcon* const icon = new QIcon(QStringLiteral(":/images/MainView/ButtonIcon/StartViewing.png"));
    row.SetData(column, Qt::DecorationRole, *icon);
    row.SetData(column, kButtonStateRole, true);
}

}  // namespace RemoteFileRows
