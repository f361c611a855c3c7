#include "CRemoteLogWriteThread.h"

#include <QAbstractItemModel>
#include <algorithm>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <QtDebug>

const char* const CRemoteLogWriteThread::kElements[] = { "ID", "OperationTime", "MajorType", "MinorType",
    "RemoteOperator", "LocalOperator", "RemoteHostAddress", "ChannelName", "Description" };

CRemoteLogWriteThread::CRemoteLogWriteThread() = default;

CRemoteLogWriteThread::~CRemoteLogWriteThread()
{
    wait();
}

void CRemoteLogWriteThread::CopyRows(const QAbstractItemModel& model)
{
    m_rows.clear();
    const int columns = std::min(model.columnCount(), kColumns);
    m_rows.reserve(model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        texts.reserve(columns);
        for (int column = 0; column < columns; ++column)
            texts << model.index(row, column).data(Qt::DisplayRole).toString();
        m_rows.append(texts);
    }
}

bool CRemoteLogWriteThread::WriteLogs(QIODevice& device, const Rows& rows)
{
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("LogTypes"));
    writer.writeStartElement(QStringLiteral("RemoteLog"));
    if (!rows.isEmpty()) {
        writer.writeStartElement(QStringLiteral("Logs"));
        for (const QStringList& row : rows) {
            writer.writeStartElement(QStringLiteral("Log"));
            for (int column = 0; column < row.size() && column < kColumns; ++column)
                writer.writeTextElement(QLatin1String(kElements[column]), row[column]);
            writer.writeEndElement();
            if (writer.hasError())
                return false;
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError();
}

int CRemoteLogWriteThread::WriteFile(const QString& path, const Rows& rows, const Writer& writer)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug() << "Error: cannot write file" << path;
        return kOpenFailed;
    }
    if (!writer(file, rows)) {
        file.cancelWriting();
        return kWriteFailed;
    }
    return file.commit() ? kWritten : kWriteFailed;
}

void CRemoteLogWriteThread::run()
{
    emit SendWriteOver(WriteFile(m_strFilePath, m_rows));
}
