/*
 * Exports a result table as XML in two parts. CopyRows takes the texts and action keys out of the
 * model on the GUI thread; run then works on that copy alone and sends the XML of WriteXml by way
 * of Through into a QSaveFile. The setters and CopyRows have to come before start. run emits
 * SendWriteOver once, whichever way it ends, and LoadLogFile reads the same element names back.
 */
#include "CLogWriteThread.h"

#include "CLogSearchData.h"

#include "Public/XmlText.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDebug>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

QString TextOf(const QModelIndex& index, int role)
{
    const QVariant value = index.data(role);
    return value.isValid() ? value.toString() : QString();
}

}  // namespace

CLogWriteThread::CLogWriteThread() = default;

CLogWriteThread::~CLogWriteThread()
{
    // run reads the members, so they must outlive it.
    wait();
}

const QStringList& CLogWriteThread::KindNames()
{
    // The position is the log type number that WriteXml compares with, so the order is fixed.
    static const QStringList names{QStringLiteral("AlarmLog"), QStringLiteral("OperationLog"),
                                   QStringLiteral("SystemLog")};
    return names;
}

const QStringList& CLogWriteThread::ColumnNames()
{
    // In column order: LoadLogFile turns a name back into its column by its position here, and
    // takes "Notation" as the end of a row.
    static const QStringList names{QStringLiteral("ID"),          QStringLiteral("OperationTime"),
                                   QStringLiteral("Contents"),    QStringLiteral("UserName"),
                                   QStringLiteral("ServerName"),  QStringLiteral("ChannelName"),
                                   QStringLiteral("Action"),      QStringLiteral("Notation")};
    return names;
}

QVector<CLogWriteThread::Row> CLogWriteThread::CopyRows(const QAbstractItemModel* model)
{
    QVector<Row> rows;
    if (!model)
        return rows;
    // No more columns than there are names, since WriteXml looks the name up by column number.
    const int columns = qMin(model->columnCount(), int(ColumnNames().size()));
    rows.reserve(model->rowCount());
    for (int r = 0; r < model->rowCount(); ++r) {
        Row row;
        for (int column = 0; column < columns; ++column)
            row.texts << TextOf(model->index(r, column), Qt::DisplayRole);
        if (columns > kActionColumn) {
            const QModelIndex action = model->index(r, kActionColumn);
            row.clip = TextOf(action, CLogSearchData::kClipRole);
            row.snapshot = TextOf(action, CLogSearchData::kSnapshotRole);
            row.pixmap = TextOf(action, CLogSearchData::kIconNameRole);
        }
        rows << row;
    }
    return rows;
}

bool CLogWriteThread::WriteXml(QIODevice* device, int logType, const QVector<Row>& rows)
{
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("LogTypes"));
    // Each kind gets its element, filled or not. With type 1 and two rows the file has an empty
    // AlarmLog, an OperationLog with "Logs" around two "Log" elements, and an empty SystemLog.
    for (int kind = 0; kind < KindNames().size(); ++kind) {
        xml.writeStartElement(KindNames().at(kind));
        if (kind == logType && !rows.isEmpty()) {
            xml.writeStartElement(QStringLiteral("Logs"));
            for (const Row& row : rows) {
                xml.writeStartElement(QStringLiteral("Log"));
                for (int column = 0; column < row.texts.size(); ++column) {
                    // The action cell's display text is not written; its keys and icon path become
                    // attributes.
                    if (column != kActionColumn) {
                        xml.writeTextElement(ColumnNames().at(column), qZelvio::XmlSafeText(row.texts.at(column)));
                        continue;
                    }
                    xml.writeStartElement(ColumnNames().at(column));
                    xml.writeAttribute(QStringLiteral("ClipFileLsh"), qZelvio::XmlSafeText(row.clip));
                    xml.writeAttribute(QStringLiteral("CaptureLsh"), qZelvio::XmlSafeText(row.snapshot));
                    xml.writeAttribute(QStringLiteral("Pixmap"), qZelvio::XmlSafeText(row.pixmap));
                    xml.writeEndElement();
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        // A device that fails takes no more.
        if (xml.hasError())
            return false;
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}

QIODevice* CLogWriteThread::Through(QSaveFile* file)
{
    return file;
}

void CLogWriteThread::run()
{
    QSaveFile file(m_strFilePath);
    const auto reasonOf = [](const QIODevice* device) {
        const QString text = device ? device->errorString() : QString();
        return text.isEmpty() ? QCoreApplication::translate("CLogWriteThread", "the writer stopped") : text;
    };
    if (m_strFilePath.isEmpty() || !file.open(QIODevice::WriteOnly)) {
        qDebug() << "Error: cannot write file";
        emit SendWriteOver(OpenFailed, reasonOf(&file));
        return;
    }
    // An existing file stays as it was unless the new one is whole.
    QIODevice* through = Through(&file);
    if (!WriteXml(through, m_iLogType, m_rows)) {
        // The reason is read before cancelWriting and commit act on the file. After cancelWriting,
        // commit discards the temporary file instead of putting it in the target's place.
        const QString reason = reasonOf(through);
        file.cancelWriting();
        file.commit();
        emit SendWriteOver(WriteFailed, reason);
        return;
    }
    // The new file takes the target's name here, so a failure can still appear after all the XML
    // was written.
    if (!file.commit()) {
        emit SendWriteOver(WriteFailed, reasonOf(&file));
        return;
    }
    emit SendWriteOver(Written, QString());
}
