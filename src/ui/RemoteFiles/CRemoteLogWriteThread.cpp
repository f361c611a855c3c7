#include "CRemoteLogWriteThread.h"

#include "Public/Table/CTreeViewItem.h"
#include "Public/Table/CTreeViewModel.h"
#include "Public/XmlText.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <QtDebug>

#include <algorithm>
#include <utility>

const char* const CRemoteLogWriteThread::kElements[] = { "ID", "OperationTime", "MajorType", "MinorType",
    "RemoteOperator", "LocalOperator", "RemoteHostAddress", "ChannelName", "Description" };

CRemoteLogWriteThread::CRemoteLogWriteThread() = default;

CRemoteLogWriteThread::~CRemoteLogWriteThread()
{
    wait();
}

QString CRemoteLogWriteThread::Row::Text(int column) const
{
    if (column < 0 || column >= columns)
        return QString();
    return texts.isEmpty() ? content.Text(column) : texts.value(column);
}

void CRemoteLogWriteThread::CopyRows(const QAbstractItemModel& model)
{
    m_rows.clear();
    const int columns = std::min(model.columnCount(), kColumns);
    const auto* store = qobject_cast<const CTreeViewModel*>(&model);
    m_rows.reserve(model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        Row copy;
        copy.columns = columns;
        const CTreeViewItem* item = store ? store->Root()->Child(row) : nullptr;
        if (const auto* logRow = dynamic_cast<const CRemoteLogItem*>(item)) {
            copy.content = logRow->GetContent();
        } else {
            copy.texts.reserve(columns);
            for (int column = 0; column < columns; ++column)
                copy.texts << model.index(row, column).data(Qt::DisplayRole).toString();
        }
        m_rows.append(std::move(copy));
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
        for (const Row& row : rows) {
            writer.writeStartElement(QStringLiteral("Log"));
            for (int column = 0; column < row.columns && column < kColumns; ++column)
                writer.writeTextElement(QLatin1String(kElements[column]), qZelvio::XmlSafeText(row.Text(column)));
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
