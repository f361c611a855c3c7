#pragma once

#include <QStringList>
#include <QThread>
#include <QVector>

#include <utility>

class QAbstractItemModel;
class QIODevice;
class QSaveFile;

// Writes the rows of a local log result into an XML file on a thread of its
// own: the root "LogTypes" with the three kinds, the exported kind holding
// one "Log" per row. The rows are copied on the GUI thread before the start;
// the file is replaced only once it is written whole. Characters XML cannot
// hold are written as U+FFFD.
class CLogWriteThread : public QThread {
    Q_OBJECT
public:
    enum Result { OpenFailed = 0, Written = 1, WriteFailed = 2 };

    // One result row: the display texts of its columns and the action
    // cell's clip key, snapshot key and icon path (empty when it has none).
    struct Row {
        QStringList texts;
        QString clip;
        QString snapshot;
        QString pixmap;
    };

    static constexpr int kActionColumn = 6;

    CLogWriteThread();
    // Waits for the writing to end.
    ~CLogWriteThread() override;

    // Only before start().
    void SetFilePath(const QString& path) { m_strFilePath = path; }
    void SetLogType(int logType) { m_iLogType = logType; }
    void SetRows(QVector<Row> rows) { m_rows = std::move(rows); }

    // The rows of a result table, on the thread that owns it.
    static QVector<Row> CopyRows(const QAbstractItemModel* model);
    // The element names of the three kinds and of the columns, in order.
    static const QStringList& KindNames();
    static const QStringList& ColumnNames();
    // The export into device; false when a write failed.
    static bool WriteXml(QIODevice* device, int logType, const QVector<Row>& rows);

signals:
    // Once, at the end: a Result, and why the file could not be opened or
    // written (empty on success).
    void SendWriteOver(int result, const QString& reason);

protected:
    void run() override;
    // What the XML is written through on its way into the file.
    virtual QIODevice* Through(QSaveFile* file);

private:
    QString m_strFilePath;
    int m_iLogType = -1;
    QVector<Row> m_rows;
};
