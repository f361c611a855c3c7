#pragma once

#include <QString>
#include <QtGlobal>

class QDateTime;

namespace qZelvio {

// A date and time as "yyyy-MM-dd hh:mm:ss", the text QDateTime::toString
// gives for that format, and empty for an invalid one. Lists write it for
// every row: Qt reads the format anew at each call, which costs more than
// the rest of an alarm's row.
QString DateTimeText(const QDateTime& time);
// The same of a time in seconds since 1970, in local time.
QString LocalDateTimeText(qint64 secondsSinceEpoch);

}  // namespace qZelvio
