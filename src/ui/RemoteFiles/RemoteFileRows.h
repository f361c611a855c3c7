#pragma once

#include <corlink/Corlink.h>

#include <QString>

class CTreeViewItem;

// The cells the rows of files, pictures and log entries found on a device
// share.
namespace RemoteFileRows {

// A device's local time as "2026-05-07 09:03:05", and as seconds.
QString TimeText(const CORLINK_TIME& time);
long Seconds(const CORLINK_TIME& time);

// Column 0: the running number, with an unchecked box when asked.
void SetId(CTreeViewItem& row, int id, bool checkBox);
// A size in units of 2^shift bytes, at least 1: "5M", "1K".
QString SizeText(unsigned int bytes, int shift, char unit);
// The play or view icon, a button cell of the table.
void SetViewButton(CTreeViewItem& row, int column);

}  // namespace RemoteFileRows
