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
    const uint32_t fields[] = { time.month, time.day, time.hour, time.minute, time.second };
    bool plain = time.year <= 9999;
    for (uint32_t field : fields)
        plain = plain && field <= 99;
    if (!plain)
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", int(time.year), int(time.month), int(time.day),
                                 int(time.hour), int(time.minute), int(time.second));
    // The common form digit by digit: a log table lists a million of them.
    char16_t text[19];
    const auto put = [&text](int at, uint32_t value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, time.year, 4);
    text[4] = u'-';
    put(5, time.month, 2);
    text[7] = u'-';
    put(8, time.day, 2);
    text[10] = u' ';
    put(11, time.hour, 2);
    text[13] = u':';
    put(14, time.minute, 2);
    text[16] = u':';
    put(17, time.second, 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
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
