#pragma once

#include "CRemoteLogItem.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <functional>

class QAbstractItemModel;
class QIODevice;

// Writes the rows of a device log search to an XML file that the client's
// log viewer reads: LogTypes, RemoteLog, then Logs with one Log of nine
// text elements per row. The rows are copied on the GUI thread before the
// start, so the table may change while the file is written; a log row is
// copied as it is held, and its texts are made as they are written, so a
// million rows are not copied out as a million lists of texts. The file is
// replaced only once it is complete: a write that fails midway leaves an
// older file as it was. Characters XML cannot hold are written as U+FFFD.
class CRemoteLogWriteThread : public QThread {
    Q_OBJECT
public:
    enum Result { kOpenFailed = 0, kWritten = 1, kWriteFailed = 2 };
    // One row to write: the content of a log row, or the texts of a row of
    // another kind; its first `columns` texts are written.
    struct Row {
        CRemoteLogItem::Content content;
        QStringList texts;
        int columns = 0;

        QString Text(int column) const;
    };
    using Rows = QVector<Row>;
    // Writes the document of the rows into the device; false when a write failed.
    using Writer = std::function<bool(QIODevice& device, const Rows& rows)>;
    static const char* const kElements[];
    static constexpr int kColumns = 9;

    CRemoteLogWriteThread();
    ~CRemoteLogWriteThread() override;

    // Both before the start, on the GUI thread.
    void SetFilePath(const QString& path) { m_strFilePath = path; }
    void CopyRows(const QAbstractItemModel& model);
    const Rows& CopiedRows() const { return m_rows; }

    static bool WriteLogs(QIODevice& device, const Rows& rows);
    // Opens, writes through writer and replaces the file; a Result, and
    // into reason why it failed.
    static int WriteFile(const QString& path, const Rows& rows, const Writer& writer = WriteLogs,
                         QString* reason = nullptr);

signals:
    // reason: why the file could not be opened or written; empty on success.
    void SendWriteOver(int result, const QString& reason);

protected:
    void run() override;

private:
    QString m_strFilePath;
    Rows m_rows;
};
