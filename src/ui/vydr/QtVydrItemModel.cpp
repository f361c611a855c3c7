#include "QtVydrItemModel.h"

namespace {

const int kWidths[] = {50, 80, 104, 100, 60, 230, 130};

}  // namespace

QtVydrItemModel::QtVydrItemModel(QObject* parent) : QStandardItemModel(0, ColumnCount, parent)
{
    RetranslateHeaders();
}

QtVydrItemModel::~QtVydrItemModel() = default;

void QtVydrItemModel::RetranslateHeaders()
{
    const QString headers[] = {tr("ID"),   tr("Be Added"),      tr("Device Type"), tr("IP"),
                               tr("Port"), tr("Serial Number"), tr("Start Time")};
    for (int column = 0; column < ColumnCount; ++column) {
        setHeaderData(column, Qt::Horizontal, headers[column]);
        setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
}

int QtVydrItemModel::ColumnWidth(int column)
{
    return column >= 0 && column < ColumnCount ? kWidths[column] : 0;
}
