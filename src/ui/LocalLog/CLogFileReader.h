#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>

class CTreeViewItem;
class QWidget;

// Reads the rows of a log file on a thread of its own while the "Progress"
// dialog shows how much of the file is read; the GUI thread only waits in
// the dialog, and Cancel ends the read. A file of up to kInPlaceBytes is
// read in place, without the dialog.
class CLogFileReader {
public:
    static constexpr qint64 kInPlaceBytes = 1024 * 1024;

    // Told the bytes read and the file's size now and then; false stops the
    // read.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    using Read = std::function<QList<CTreeViewItem*>(const Progress& progress)>;

    // The rows read, none when the user cancelled. size is the file's.
    static QList<CTreeViewItem*> ReadRows(QWidget* parent, qint64 size, const Read& read);
};
