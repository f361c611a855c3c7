#pragma once

#include <QString>

class CTreeViewItem;

// The cells the record-file and picture rows share.
namespace RemoteFileRows {

// Column 0: the running number, with an unchecked box when asked.
void SetId(CTreeViewItem& row, int id, bool checkBox);
// A size in units of 2^shift bytes, at least 1: "5M", "1K".
QString SizeText(unsigned int bytes, int shift, char unit);
// The play or view icon, a button cell of the table.
void SetViewButton(CTreeViewItem& row, int column);

}  // namespace RemoteFileRows
