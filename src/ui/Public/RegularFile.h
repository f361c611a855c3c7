#pragma once

#include <QImage>
#include <QString>

class QFile;

namespace qZelvio {

// Files the user or the database names are read only when they are regular
// files: a FIFO or a device would hold the reading thread for good. The
// check is made on the open descriptor (opened without waiting), so a name
// changed after a check cannot slip through.

// Opens path for reading into file; false, with the reason, when it cannot
// be opened, is no regular file, or holds more than maxBytes (-1: any size).
bool OpenRegularFile(QFile& file, const QString& path, qint64 maxBytes = -1, QString* reason = nullptr);
// Whether path names a regular file of at most maxBytes, the same check.
bool IsRegularFile(const QString& path, qint64 maxBytes = -1, QString* reason = nullptr);
// The picture of a regular file; a null image, with the reason, otherwise.
QImage ReadRegularImage(const QString& path, QString* reason = nullptr);

}  // namespace qZelvio
