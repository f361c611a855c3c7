/*
 * Shows an exported log file in a dialog, in one table for local logs and another for remote ones.
 * A path reaches OnComboBoxChanged through the combo box, whether chosen there or dropped on the
 * window. It reads the start of the file to tell the kind, then LoadLocalLog or LoadRemoteLog
 * opens the file again and gets the rows through ReadRowsAside, on another thread when the file is
 * large. ReadRows does the parsing for both, told the column names and the element that closes a
 * row.
 */
#include "LoadLogFile.h"

#include "CLogFileReader.h"
#include "CLogSearchData.h"
#include "CLogWriteThread.h"
#include "LocalLogColumns.h"
#include "LogActionOpener.h"

#include "Dialog/CWarningDlg.h"
#include "Public/CPathComboBox.h"
#include "Public/GuiHelper.h"
#include "Public/RegularFile.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QSpacerItem>
#include <QXmlStreamReader>

#include <memory>

namespace {

// The text is looked up in the context "CLoadLogFileUi" and not in that of the class, where tr
// would look.
QString FormText(const char* text)
{
    return QCoreApplication::translate("CLoadLogFileUi", text);
}

// A key of the action element: none when absent, 0 when not a number.
unsigned int KeyAttribute(const QXmlStreamAttributes& attributes, const QString& name)
{
    // "12" gives 12 and "x" gives 0. The text "4294967295", which an export writes for a key of
    // -1, comes back as unsigned(-1), the same as a missing attribute.
    return attributes.hasAttribute(name) ? attributes.value(name).toUInt() : unsigned(-1);
}

void SetAction(CTreeViewItem* row, const QXmlStreamAttributes& attributes)
{
    // Exports leave Pixmap empty for a row without an action, so such a row gets no keys and is
    // not marked clickable.
    const QString pixmap = attributes.value(QStringLiteral("Pixmap")).toString();
    if (pixmap.isEmpty())
        return;
    // Only a picture the client itself carries: the file names no path.
    if (pixmap.startsWith(QLatin1Char(':')) && QFile::exists(pixmap))
        row->SetData(CLogSearchData::kActionColumn, Qt::DecorationRole, QIcon(pixmap));
    // Set even when the picture was not accepted: the cell then has no icon but still its keys.
    row->SetData(CLogSearchData::kActionColumn, CLogSearchData::kClickableRole, true);
    row->SetData(CLogSearchData::kActionColumn, CLogSearchData::kClipRole,
                 KeyAttribute(attributes, QStringLiteral("ClipFileLsh")));
    row->SetData(CLogSearchData::kActionColumn, CLogSearchData::kSnapshotRole,
                 KeyAttribute(attributes, QStringLiteral("CaptureLsh")));
}

CTableView* NewTable(QWidget* parent, const char* name, const QStringList& labels, const QList<int>& widths)
{
    auto* table = new CTableView(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setAcceptDrops(true);
    table->SetHeaderLabels(labels);
    table->SetColumnWidths(widths, {QStringLiteral("00000"), CLogSearchData::TimeSample()});
    // The widths are the least; the window grows to keep every column in sight.
    table->SetColumnsInSight(true);
    return table;
}

}  // namespace

LoadLogFile::LoadLogFile(QWidget* parent) : CBaseDialog(parent, false, false, false, false, true)
{
    // Closing deletes the dialog, so it must be created with new, and a plain pointer kept
    // elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    SetLeastSize(QSize(800, 600));
    SetShowCloseBtn(true);
    SetTitle(tr("Log File"));
    setWindowFlags(windowFlags() | Qt::Tool);

    QWidget* form = GetSetUpUiWidget();
    auto* grid = new QGridLayout(form);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(grid->contentsMargins().left(), grid->contentsMargins().top(),
                             grid->contentsMargins().right(), 15);
    auto* label = new QLabel(FormText("Log Type:"), form);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumWidth(80);
    grid->addWidget(label, 0, 2);
    m_plabelLogType = new QLabel(form);
    m_plabelLogType->setObjectName(QStringLiteral("m_plabelLogType"));
    m_plabelLogType->setMinimumWidth(80);
    grid->addWidget(m_plabelLogType, 0, 3);
    grid->addItem(new QSpacerItem(234, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    m_pCBox = new CPathComboBox(form);
    m_pCBox->setObjectName(QStringLiteral("pCBox"));
    m_pCBox->setMinimumSize(280, 24);
    m_pCBox->SetFileMode(QFileDialog::ExistingFile);
    m_pCBox->SetPathTitle(tr("Open Log File"));
    m_pCBox->SetFilter(tr("Log Files (*.xml)"));
    grid->addWidget(m_pCBox, 0, 5);

    m_pViewLog = NewTable(form, "pViewLog",
                          {tr("ID"), tr("Operation Time"), tr("Contents"), tr("User Name"), tr("Server Name"),
                           tr("Channel Name"), tr("Action"), tr("Alarm Notation")},
                          {50, 120, 200, 90, 100, 100, 50});
    m_pViewLog->setMouseTracking(true);
    // Hidden until LoadLocalLog knows whether the file holds alarm rows and sets the titles to
    // match.
    m_pViewLog->header()->hide();
    m_pViewLog->setColumnHidden(LocalLogColumns::kNotation, true);
    grid->addWidget(m_pViewLog, 3, 0, 1, 9);
    m_pViewRemoteLog = NewTable(form, "m_pViewRemoteLog",
                                {tr("ID"), tr("Operation time"), tr("Major Type"), tr("Minor Type"),
                                 tr("Remote Operator"), tr("Local Operator"), tr("Remote Host Address"),
                                 tr("Channel Name"), tr("Description")},
                                {50, 120, 60, 80, 100, 85, 90, 90, 100});
    // The two tables have a grid row each and just one is in sight; OnComboBoxChanged switches
    // them.
    m_pViewRemoteLog->hide();
    grid->addWidget(m_pViewRemoteLog, 4, 0, 1, 9);
    setAcceptDrops(true);

    // Clearing the box reports index -1, whose text is empty; OnComboBoxChanged then empties both
    // tables and stops.
    connect(m_pCBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { OnComboBoxChanged(m_pCBox->itemText(index)); });
    connect(m_pViewLog, &CTableView::ClickedBtn, this, &LoadLogFile::OnClickAction);
}

LoadLogFile::~LoadLogFile() = default;

void LoadLogFile::RefuseFile()
{
    CWarningDlg::ShowMessageInfo(QObject::tr("Error"), QObject::tr("Log File is not match!"), this, false);
}

void LoadLogFile::OnComboBoxChanged(const QString& path)
{
    // Cleared first, so an empty path or a refused file leaves no rows of the former file behind.
    m_pViewLog->Clear();
    m_pViewRemoteLog->Clear();
    if (path.isEmpty())
        return;
    // Only a regular file: a FIFO or a device would hold the GUI thread.
    QFile file;
    QString reason;
    if (!qZelvio::OpenRegularFile(file, path, -1, &reason)) {
        qDebug() << "No file to read..." << reason;
        RefuseFile();
        return;
    }
    QXmlStreamReader reader(&file);
    bool accepted = false;
    bool remote = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // The first element must be the root "LogTypes"; any other XML file is refused at its
        // first element.
        if (reader.isStartElement() && !accepted) {
            if (reader.name() != QLatin1String("LogTypes")) {
                file.close();
                RefuseFile();
                return;
            }
            accepted = true;
            continue;
        }
        if (reader.name() == QLatin1String("RemoteLog")) {
            m_plabelLogType->setText(tr("Remote Log"));
            remote = true;
            break;
        }
        // An export begins with "AlarmLog" whatever kind it holds, so a kind name only tells that
        // the log is local; ReadRows finds out about alarm rows.
        if (CLogWriteThread::KindNames().contains(reader.name().toString())) {
            m_plabelLogType->setText(tr("Local Log"));
            break;
        }
    }
    // The rows are read by path, from the start and in a new QFile.
    file.close();
    // An empty file, or one that is no XML, ends before any element.
    if (!accepted) {
        RefuseFile();
        return;
    }
    m_pViewRemoteLog->setVisible(remote);
    m_pViewLog->setVisible(!remote);
    if (remote)
        LoadRemoteLog(path);
    else
        LoadLocalLog(path);
}

QList<CTreeViewItem*> LoadLogFile::ReadRowsAside(const QString& path, const QStringList& columns,
                                                 const QString& last, bool* alarmRows)
{
    bool alarm = false;
    const QList<CTreeViewItem*> rows = CLogFileReader::ReadRows(
        this, QFileInfo(path).size(), [&](const CLogFileReader::Progress& progress) {
            return ReadRows(path, columns, last, alarmRows ? &alarm : nullptr, progress);
        });
    if (alarmRows)
        *alarmRows = alarm;
    return rows;
}

// Works on its arguments and locals alone, since it may run on the thread of CLogFileReader. A row
// starts at "Log", collects the cells whose names are in columns and is finished at the element
// last. Elements outside a "Log" or with unknown names are passed over. An XML error ends the
// loop, and the rows finished before it are returned; the caller has to take them over.
QList<CTreeViewItem*> LoadLogFile::ReadRows(const QString& path, const QStringList& columns, const QString& last,
                                            bool* alarmRows, const std::function<bool(qint64, qint64)>& progress)
{
    QList<CTreeViewItem*> rows;
    QFile file;
    if (!qZelvio::OpenRegularFile(file, path)) {
        qDebug() << "No file to read...";
        return rows;
    }
    QXmlStreamReader reader(&file);
    // A "Log" whose last element never comes runs on into the next one.
    std::unique_ptr<CTreeViewItem> row;
    // The first end tag of AlarmLog decides. That element comes first in an export, so rows
    // present by then are alarm rows; in an operation export the list is still empty and the flag
    // becomes false.
    bool alarmDecided = false;
    const qint64 size = file.size();
    int sinceTold = 0;
    while (!reader.atEnd()) {
        // Asked once in 4096 tokens, so a file with fewer never reports. file.pos() is how far the
        // reader has fetched, which can run ahead of what it has parsed.
        if (progress && ++sinceTold == 4096) {
            sinceTold = 0;
            if (!progress(file.pos(), size))
                break;
        }
        reader.readNext();
        if (reader.isStartElement()) {
            // A copy, because reader.name() is a view that changes when readElementText moves on.
            const QString name = reader.name().toString();
            if (name == QLatin1String("Log")) {
                if (!row)
                    row = std::make_unique<CTreeViewItem>(nullptr);
                continue;
            }
            const int column = columns.indexOf(name);
            if (!row || column < 0)
                continue;
            // The number alone is not enough: column 6 is "Action" in a local log but
            // "RemoteHostAddress", a plain text, in a remote one.
            if (column == CLogSearchData::kActionColumn && name == QLatin1String("Action"))
                SetAction(row.get(), reader.attributes());
            else
                row->SetData(column, Qt::DisplayRole, reader.readElementText());
            // The text's end tag was read with it.
            if (reader.isEndElement() && reader.name() == last && row) {
                rows << row.release();
            }
            continue;
        }
        if (!reader.isEndElement())
            continue;
        if (reader.name() == last && row)
            rows << row.release();
        else if (reader.name() == QLatin1String("AlarmLog") && alarmRows && !alarmDecided) {
            *alarmRows = !rows.isEmpty();
            alarmDecided = true;
        } else if (reader.name() == QLatin1String("LogTypes"))
            break;
    }
    return rows;
}

void LoadLogFile::LoadLocalLog(const QString& path)
{
    bool alarm = false;
    const QList<CTreeViewItem*> rows
        = ReadRowsAside(path, CLogWriteThread::ColumnNames(), QStringLiteral("Notation"), &alarm);
    m_pViewLog->header()->show();
    m_pViewLog->AddTopLevelItems(rows);
    // MakeRow puts the alarm detail into column 5, and the export names that column "ChannelName"
    // for every kind, so the title has to follow the flag.
    m_pViewLog->SetHeaderLabel(LocalLogColumns::kDetail, alarm ? tr("Alarm Detail") : tr("Channel Name"));
    m_pViewLog->setColumnHidden(LocalLogColumns::kServer, alarm);
    m_pViewLog->setColumnHidden(LocalLogColumns::kNotation, !alarm);
    // The action column is as narrow as its title lets it be.
    m_pViewLog->setColumnWidth(CLogSearchData::kActionColumn,
                               qMax(50, m_pViewLog->header()->sectionSizeHint(CLogSearchData::kActionColumn)));
    // The notation is free text: it may run out of sight, the others not.
    for (int column = 0; column < LocalLogColumns::kNotation; ++column)
        m_pViewLog->WidenColumnToContents(column);
}

void LoadLogFile::LoadRemoteLog(const QString& path)
{
    // The order matches the titles given to the table in the constructor, and the last name is the
    // one that closes a row.
    static const QStringList columns{QStringLiteral("ID"),
                                     QStringLiteral("OperationTime"),
                                     QStringLiteral("MajorType"),
                                     QStringLiteral("MinorType"),
                                     QStringLiteral("RemoteOperator"),
                                     QStringLiteral("LocalOperator"),
                                     QStringLiteral("RemoteHostAddress"),
                                     QStringLiteral("ChannelName"),
                                     QStringLiteral("Description")};
    m_pViewRemoteLog->AddTopLevelItems(ReadRowsAside(path, columns, QStringLiteral("Description"), nullptr));
    // The description has its full text as tool tip and may run out of
    // sight; the columns before it keep their texts whole.
    for (int column = 0; column < columns.size() - 1; ++column)
        m_pViewRemoteLog->WidenColumnToContents(column);
}

void LoadLogFile::OnClickAction(const QModelIndex& index)
{
    OpenLogAction(this, index);
}

bool LoadLogFile::event(QEvent* event)
{
    // Qt delivers the drop only if the drag was accepted; one without files is left to the base
    // class.
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (qZelvio::GetDragFiles(enter->mimeData()).isEmpty())
            return CBaseDialog::event(event);
        enter->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Adding to the emptied box makes the path current, and that index change loads the file.
        // With several files each is loaded in turn and the last one stays.
        for (const QString& path : qZelvio::GetDragFiles(drop->mimeData())) {
            m_pCBox->clear();
            m_pCBox->addItem(path);
        }
        drop->acceptProposedAction();
        return true;
    }
    return CBaseDialog::event(event);
}
