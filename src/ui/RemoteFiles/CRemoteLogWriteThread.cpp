#include "CRemoteLogWriteThread.h"

#include "Public/XmlText.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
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
                writer.writeTextElement(QLatin1String(kElements[column]), qZelvio::XmlSafeText(row[column]));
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

int CRemoteLogWriteThread::WriteFile(const QString& path, const Rows& rows, const Writer& writer, QString* reason)
{
    QString why;
    const auto failed = [&](int result, const QString& text) {
        why = text.isEmpty() ? QCoreApplication::translate("CRemoteLogWriteThread", "the writer stopped") : text;
        if (reason)
            *reason = why;
        return result;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug() << "Error: cannot write file" << path;
        return failed(kOpenFailed, file.errorString());
    }
    if (!writer(file, rows)) {
        const QString text = file.errorString();
        file.cancelWriting();
        return failed(kWriteFailed, text);
    }
    if (!file.commit())
        return failed(kWriteFailed, file.errorString());
    if (reason)
        reason->clear();
    return kWritten;
}

void CRemoteLogWriteThread::run()
{
    QString reason;
    const int result = WriteFile(m_strFilePath, m_rows, WriteLogs, &reason);
    emit SendWriteOver(result, reason);
}
