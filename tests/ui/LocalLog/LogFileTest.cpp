// The local log page's backup into XML files and the log file viewer that
// reads them, and device log exports, again.
#include "LocalLogFixture.h"
#include "StuckFifo.h"

#include "Dialog/CLogBackup.h"
#include "Dialog/CProgress.h"
#include "Dialog/CWarningDlg.h"
#include "LocalLog/CLogSearchData.h"
#include "LocalLog/CLogWriteThread.h"
#include "LocalLog/LoadLogFile.h"
#include "Public/CPathComboBox.h"
#include "Public/ColumnsCut.h"
#include "Toast/CInformationDlg.h"
#include "liveview/SnapShotDialog.h"

#include "InfoMgr/FileMgr/CFileMgr.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

using namespace ZelvioTest;

namespace {

using Zelvio::tagOperationLog;

QString FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A file given to the viewer as the chooser gives it.
void Open(LoadLogFile& viewer, const QString& path)
{
    viewer.PathChooser()->clear();
    viewer.PathChooser()->addItem(path);
}

// The message the viewer answers the file with, closed at once; empty when
// it shows none.
QString Refusal(LoadLogFile& viewer, const QString& path)
{
    QString text;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&text] {
        if (auto* box = qobject_cast<CWarningDlg*>(QApplication::activeModalWidget())) {
            text = box->findChild<QLabel*>(QStringLiteral("m_pInfoLabel"))->text();
            box->reject();
        }
    });
    timer.start();
    Open(viewer, path);
    QCoreApplication::processEvents();
    return text;
}

CTableView* LocalTable(LoadLogFile& viewer)
{
    return viewer.findChild<CTableView*>(QStringLiteral("pViewLog"));
}
CTableView* RemoteTable(LoadLogFile& viewer)
{
    return viewer.findChild<CTableView*>(QStringLiteral("m_pViewRemoteLog"));
}
QString KindLabel(LoadLogFile& viewer)
{
    return viewer.findChild<QLabel*>(QStringLiteral("m_plabelLogType"))->text();
}
QString CellOf(CTableView* table, int row, int column, int role = Qt::DisplayRole)
{
    return table->model()->index(row, column).data(role).toString();
}

// A result row as the page shows it, for writing without a page.
CLogWriteThread::Row ExportRow(const QString& content, const QString& detail, const QString& notation,
                               const QString& pixmap = QString())
{
    CLogWriteThread::Row row;
    row.texts = QStringList{"1", "2024-06-10 08:00:00", content, "admin", "Lobby DVR", detail, QString(), notation};
    if (!pixmap.isEmpty()) {
        row.clip = QStringLiteral("4294967295");
        row.snapshot = QStringLiteral("7");
        row.pixmap = pixmap;
    }
    return row;
}

void Export(const QString& path, int logType, const QVector<CLogWriteThread::Row>& rows)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(CLogWriteThread::WriteXml(&file, logType, rows));
}

class LocalLogBackupTest : public LocalLogPageTest {
protected:
    // Operation rows of every kind of action, searched on a page: a text
    // that XML must escape without an action, a clip whose file is gone
    // (with its snapshot) and a snapshot alone.
    void SearchRows(CLocalLogWidget& page)
    {
        Zelvio::CFileMgr* files = Zelvio::CSingleton<Zelvio::CFileMgr>::Instance();
        m_clipPath = m_dir.File("gone.mp4");
        m_clip = files->AddClipFile(unsigned(-1), Cam(0), Zelvio::tagClipFileData::LocalRecord, long(m_base),
                                    "gone.mp4", "", m_clipPath, long(m_base), long(m_base + 10), 10)
                     .LSH;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const std::string snapPath = m_dir.File("shot.png");
        ASSERT_TRUE(picture.save(QString::fromStdString(snapPath)));
        m_snapshot = files->AddSnapshotFile(unsigned(-1), Cam(0), long(m_base), "shot.png", snapPath, 100).LSH;
        Zelvio::CLocalLogMgr* logs = Zelvio::CLocalLogMgr::Instance();
        const unsigned int admin = UserKey("admin");
        logs->AddOperationLog(unsigned(-1), unsigned(-1), Cam(0), long(m_base), tagOperationLog::LocalLogSearch,
                              "a <b> & c", admin, false, unsigned(-1), false, unsigned(-1));
        logs->AddOperationLog(unsigned(-1), unsigned(-1), Cam(0), long(m_base + 1), tagOperationLog::LocalLogSearch,
                              "clip", admin, true, m_snapshot, true, m_clip);
        logs->AddOperationLog(unsigned(-1), unsigned(-1), Cam(0), long(m_base + 2), tagOperationLog::LocalLogSearch,
                              "snap", admin, true, m_snapshot, false, unsigned(-1));
        logs->ExecuteCmd();
        Choose(Box(page, "pLogTypeCbox"), 1);
        Choose(Box(page, "pMinorTypeCbox"), 13);
        Box(page, "pUserCbox")->setCurrentIndex(Box(page, "pUserCbox")->findText(QStringLiteral("admin")));
        SetSpan(page, QDateTime::fromSecsSinceEpoch(m_base), QDateTime::fromSecsSinceEpoch(m_base + 60));
        page.on_pSearchBtn_clicked();
        ASSERT_EQ(Table(page)->model()->rowCount(), 3);
    }
    QString Path(const char* name) const { return QString::fromStdString(m_dir.File(name)); }

    std::string m_clipPath;
    unsigned int m_clip = 0;
    unsigned int m_snapshot = 0;
};

// The page's Backup through its dialogs into a file, read again by the
// viewer: the same rows, texts, layout and actions.
TEST_F(LocalLogBackupTest, BackupWritesTheRowsAndTheViewerShowsThemAgain)
{
    CLocalLogWidget page;
    SearchRows(page);
    const size_t backups = SearchLogs(tagOperationLog::LocalLogBackup);
    delete CInformationDlg::Instance();
    AnswerNextModal<CLogBackup>([this](CLogBackup* dialog) {
        dialog->findChild<CPathComboBox*>(QStringLiteral("pBackcBox"))->addItem(Path("logs"));
        dialog->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"))->click();
    });
    page.on_pBackupBtn_clicked();
    EXPECT_EQ(Toast(), "Backup successful.");
    EXPECT_EQ(SearchLogs(tagOperationLog::LocalLogBackup), backups + 1);

    const QString text = FileText(Path("logs.xml"));
    EXPECT_TRUE(text.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)")) << text.toStdString();
    const qsizetype alarm = text.indexOf("<AlarmLog/>");
    const qsizetype operation = text.indexOf("<OperationLog>");
    EXPECT_GE(alarm, 0);
    EXPECT_LT(alarm, operation);
    EXPECT_LT(operation, text.indexOf("<SystemLog/>"));
    EXPECT_TRUE(text.contains("<Contents>a &lt;b&gt; &amp; c</Contents>")) << text.toStdString();
    EXPECT_TRUE(text.contains(R"(<Action ClipFileLsh="" CaptureLsh="" Pixmap=""/>)")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString(R"(<Action ClipFileLsh="4294967295" CaptureLsh="%1")").arg(m_snapshot)))
        << text.toStdString();
    EXPECT_TRUE(text.contains("<Notation></Notation>")) << "empty texts are written";

    LoadLogFile viewer;
    Open(viewer, Path("logs.xml"));
    EXPECT_EQ(KindLabel(viewer), "Local Log");
    CTableView* table = LocalTable(viewer);
    EXPECT_FALSE(table->isHidden());
    EXPECT_TRUE(RemoteTable(viewer)->isHidden());
    ASSERT_EQ(table->model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int column : {0, 1, 2, 3, 4, 5})
            EXPECT_EQ(CellOf(table, row, column), Cell(page, row, column)) << row << " " << column;
    EXPECT_EQ(CellOf(table, 0, 2), "a <b> & c");
    EXPECT_EQ(table->model()->headerData(5, Qt::Horizontal).toString(), "Channel Name");
    EXPECT_TRUE(table->isColumnHidden(7));
    EXPECT_FALSE(table->isColumnHidden(4));
    const QModelIndex plain = table->model()->index(0, CLogSearchData::kActionColumn);
    const QModelIndex clip = table->model()->index(1, CLogSearchData::kActionColumn);
    const QModelIndex snap = table->model()->index(2, CLogSearchData::kActionColumn);
    EXPECT_FALSE(plain.data(CLogSearchData::kClickableRole).isValid());
    EXPECT_FALSE(clip.data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(clip.data(CLogSearchData::kClipRole).toUInt(), m_clip);
    EXPECT_EQ(snap.data(CLogSearchData::kClipRole).toUInt(), unsigned(-1));

    // The keys are looked up again: the clip's file is gone, the picture is there.
    delete CInformationDlg::Instance();
    viewer.OnClickAction(clip);
    EXPECT_EQ(Toast(), QString::fromStdString(m_clipPath) + " is not exist.");
    viewer.OnClickAction(snap);
    auto* pictures = viewer.findChild<SnapShotDialog*>();
    ASSERT_NE(pictures, nullptr);
    EXPECT_TRUE(pictures->isVisible());
}

// The name gets ".xml" unless it ends so; a missing folder, an empty table
// and a write that breaks off are told apart, and an older file survives
// the last.
TEST_F(LocalLogBackupTest, BackupNamesAndItsFailures)
{
    CLocalLogWidget page;
    page.on_pBackupBtn_clicked();
    EXPECT_EQ(Toast(), "No log to backup.");
    SearchRows(page);
    const struct {
        const char* given;
        const char* written;
        QString message;
    } cases[] = {
        {"logs", "logs.xml", "Backup successful."},
        {"logs.XML", "logs.XML.xml", "Backup successful."},
        {"a.xml.bak", "a.xml.bak.xml", "Backup successful."},
        {"none/logs", "none/logs.xml", "Open file failed!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        delete CInformationDlg::Instance();
        m_events.clear();
        page.OnBackUp(Path(c.given));
        EXPECT_EQ(Toast(), c.message);
        EXPECT_EQ(QFile::exists(Path(c.written)), c.message == "Backup successful.");
        // Failures go to the event list as well.
        EXPECT_EQ(m_events.size(), c.message == "Backup successful." ? 0u : 1u);
    }

    // A device that fails midway: the result is no success, the old file
    // stays as it was and nothing else is left in the folder.
    class FailingDevice : public QIODevice {
    public:
        explicit FailingDevice(QIODevice* target) : m_target(target) { open(QIODevice::WriteOnly); }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 length) override
        {
            if (m_written + length > 300) {
                setErrorString("No space left on device");
                return -1;
            }
            m_written += length;
            return m_target->write(data, length);
        }

    private:
        QIODevice* m_target;
        qint64 m_written = 0;
    };
    class FailingWriter : public CLogWriteThread {
    protected:
        QIODevice* Through(QSaveFile* file) override
        {
            m_device = std::make_unique<FailingDevice>(file);
            return m_device.get();
        }

    private:
        std::unique_ptr<FailingDevice> m_device;
    };
    QDir().mkpath(Path("kept"));
    WriteText(Path("kept/logs.xml"), "older backup");
    std::atomic<int> result{-1};
    QString reason;  // written by the writer's thread before it ends
    {
        FailingWriter writer;
        writer.SetFilePath(Path("kept/logs.xml"));
        writer.SetLogType(1);
        writer.SetRows(CLogWriteThread::CopyRows(Table(page)->model()));
        QObject::connect(&writer, &CLogWriteThread::SendWriteOver, [&](int value, const QString& why) {
            result = value;
            reason = why;
        });
        writer.start();
        // Before the device goes with the writer's own part.
        writer.wait();
    }
    EXPECT_EQ(result.load(), int(CLogWriteThread::WriteFailed));
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(FileText(Path("kept/logs.xml")), "older backup");
    EXPECT_EQ(QDir(Path("kept")).entryList(QDir::Files), QStringList{"logs.xml"});
    delete CInformationDlg::Instance();
    page.OnWriteOver(result, reason);
    EXPECT_EQ(Toast(), Path("none/logs.xml") + " could not be written: No space left on device");
}

// A row holding characters XML cannot hold is exported with each of them
// replaced, and the viewer reads the whole file back.
TEST_F(LocalLogBackupTest, RowsHoldingControlCharactersAreExportedWithThemReplaced)
{
    const QString odd = QString("bell") + QChar(7) + "esc" + QChar(0x1b) + "nul" + QChar(0);
    Export(Path("odd.xml"), 0,
           {ExportRow(odd, "Zone\x02", "note", QStringLiteral("icon\x03.png")), ExportRow("motion", "Zone 1", "fine")});
    LoadLogFile viewer;
    Open(viewer, Path("odd.xml"));
    CTableView* local = LocalTable(viewer);
    ASSERT_EQ(local->model()->rowCount(), 2);
    const QChar r(0xFFFD);
    EXPECT_EQ(CellOf(local, 0, 2), QString("bell") + r + "esc" + r + "nul" + r);
    EXPECT_EQ(CellOf(local, 0, 5), QString("Zone") + r);
    EXPECT_EQ(CellOf(local, 1, 7), "fine");
}

// The viewer grows to its local table: every column, the action's title
// last, whole and in sight, for an alarm log and for an operation log.
TEST_F(LocalLogBackupTest, TheViewersColumnsStayWholeAndInSight)
{
    for (int logType : {0, 1}) {
        SCOPED_TRACE(logType);
        Export(Path("kinds.xml"), logType,
               {ExportRow("Motion Detection Starts", "Zone 1", "seen"), ExportRow("Capture Picture", "Zone 2", "")});
        LoadLogFile viewer;
        viewer.show();
        Open(viewer, Path("kinds.xml"));
        QCoreApplication::processEvents();
        ASSERT_EQ(LocalTable(viewer)->model()->rowCount(), 2);
        EXPECT_EQ(ZelvioTest::ColumnsCut(*LocalTable(viewer)), QStringList()) << viewer.width();
    }
}

// A file that nothing can be read from as a log export is refused with
// the viewer's message, not left as an empty table: a FIFO or a device (not
// read at all: the viewer neither waits for a writer nor reads without end),
// a file gone, an empty one and one that is no XML. A file chosen next shows.
TEST_F(LocalLogBackupTest, TheViewerRefusesFilesItCannotReadAsAnExport)
{
    LoadLogFile viewer;
    StuckFifo fifo(m_dir.File("fifo.xml"));
    ASSERT_TRUE(fifo.Made());
    QString refusal;
    ASSERT_TRUE(fifo.ReturnsAlone([&] { refusal = Refusal(viewer, QString::fromStdString(fifo.Path())); }));
    EXPECT_EQ(refusal.toStdString(), "Log File is not match!");
    EXPECT_EQ(LocalTable(viewer)->model()->rowCount(), 0);
    WriteText(Path("empty.xml"), "");
    WriteText(Path("noise.xml"), QByteArray::fromHex("89504e470d0a1a0a0000fe01"));
    WriteText(Path("notes.xml"), "meeting at nine\n");
    for (const QString& path : {QStringLiteral("/dev/zero"), QStringLiteral("/dev/null"), Path("gone.xml"),
                                Path("empty.xml"), Path("noise.xml"), Path("notes.xml")}) {
        EXPECT_EQ(Refusal(viewer, path).toStdString(), "Log File is not match!") << path.toStdString();
        EXPECT_EQ(LocalTable(viewer)->model()->rowCount(), 0) << path.toStdString();
    }
    Export(Path("alarm.xml"), 0, {ExportRow("motion", "Zone 1", "seen")});
    EXPECT_EQ(Refusal(viewer, Path("alarm.xml")).toStdString(), "");
    EXPECT_EQ(LocalTable(viewer)->model()->rowCount(), 1);
}

TEST_F(LocalLogBackupTest, ALongExportIsReadBehindAProgressThatCancelsIt)
{
    // One cell of 3 MB in the time column: more than is read in place.
    const QByteArray huge(3 * 1024 * 1024, 'x');
    QByteArray xml = "<?xml version=\"1.0\"?><LogTypes><RemoteLog><Logs>";
    for (int i = 1; i <= 3; ++i)
        xml += "<Log><ID>" + QByteArray::number(i) + "</ID><OperationTime>"
               + (i == 2 ? huge : "2024-06-10 08:00:0" + QByteArray::number(i))
               + "</OperationTime><Description>entry</Description></Log>";
    xml += "</Logs></RemoteLog></LogTypes>";
    WriteText(Path("long.xml"), xml);
    struct Case {
        const char* name;
        bool cancel;
        int rows;
    };
    for (const Case& c : {Case{"read", false, 3}, Case{"cancelled", true, 0}}) {
        LoadLogFile viewer;
        viewer.resize(1000, 600);
        bool asked = false;
        AnswerNextModal<CProgress>([&](CProgress* progress) {
            asked = true;
            if (c.cancel)
                progress->reject();
        });
        Open(viewer, Path("long.xml"));
        EXPECT_TRUE(asked) << c.name;
        CTableView* remote = RemoteTable(viewer);
        ASSERT_EQ(remote->model()->rowCount(), c.rows) << c.name;
        if (c.rows == 0)
            continue;
        EXPECT_EQ(CellOf(remote, 1, 1).size(), huge.size());
        // The time column fits the first characters of its cells, not 3 MB.
        EXPECT_LT(remote->columnWidth(1), 100000) << c.name;
        QApplication::processEvents();
    }
}

// What the viewer makes of files of each kind, of files that are not its
// own and of drops.
TEST_F(LocalLogBackupTest, TheViewerTellsTheFileKinds)
{
    LoadLogFile viewer;
    CTableView* local = LocalTable(viewer);
    EXPECT_TRUE(local->header()->isHidden()) << "until a file is loaded";

    // Alarm rows: the detail column and the notation.
    Export(Path("alarm.xml"), 0, {ExportRow("motion", "Zone 1", "seen at the door")});
    Open(viewer, Path("alarm.xml"));
    EXPECT_FALSE(local->header()->isHidden());
    ASSERT_EQ(local->model()->rowCount(), 1);
    EXPECT_EQ(local->model()->headerData(5, Qt::Horizontal).toString(), "Alarm Detail");
    EXPECT_FALSE(local->isColumnHidden(7));
    EXPECT_TRUE(local->isColumnHidden(4));
    EXPECT_EQ(CellOf(local, 0, 7), "seen at the door");
    EXPECT_EQ(CellOf(local, 0, 5), "Zone 1");

    // A device's own log export.
    WriteText(Path("device.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<LogTypes>
    <RemoteLog>
        <Logs>
            <Log>
                <ID>1</ID>
                <OperationTime>2024-06-10 08:00:00</OperationTime>
                <MajorType>Operation</MajorType>
                <MinorType>Remote Login</MinorType>
                <RemoteOperator>admin</RemoteOperator>
                <LocalOperator></LocalOperator>
                <RemoteHostAddress>10.0.0.9</RemoteHostAddress>
                <ChannelName>Gate</ChannelName>
                <Description>logged in</Description>
            </Log>
            <Log>
                <ID>2</ID>
                <Description>logged out</Description>
            </Log>
        </Logs>
    </RemoteLog>
</LogTypes>
)");
    Open(viewer, Path("device.xml"));
    EXPECT_EQ(KindLabel(viewer), "Remote Log");
    CTableView* remote = RemoteTable(viewer);
    EXPECT_FALSE(remote->isHidden());
    EXPECT_TRUE(local->isHidden());
    EXPECT_EQ(local->model()->rowCount(), 0);
    EXPECT_EQ(remote->model()->columnCount(), 9);
    ASSERT_EQ(remote->model()->rowCount(), 2);
    EXPECT_EQ(CellOf(remote, 0, 6), "10.0.0.9");
    EXPECT_EQ(CellOf(remote, 1, 8), "logged out");

    // Another program's XML: refused, both tables empty.
    WriteText(Path("other.xml"), "<Settings><Volume>3</Volume></Settings>");
    QString title, text;
    AnswerNextModal<CWarningDlg>([&](CWarningDlg* box) {
        title = box->GetTitle();
        text = box->findChild<QLabel*>(QStringLiteral("m_pInfoLabel"))->text();
        box->reject();
    });
    Open(viewer, Path("other.xml"));
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(text, "Log File is not match!");
    EXPECT_EQ(remote->model()->rowCount(), 0);
    EXPECT_EQ(local->model()->rowCount(), 0);

    // An icon only for a picture the client carries; the keys all the same.
    Export(Path("icons.xml"), 1,
           {ExportRow("file", "", "", Path("missing.png")), ExportRow("gone", "", "", ":/images/none.png"),
            ExportRow("snap", "", "", ":images/MainView/Preview/snapshot.png")});
    Open(viewer, Path("icons.xml"));
    ASSERT_EQ(local->model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const QModelIndex action = local->model()->index(row, CLogSearchData::kActionColumn);
        EXPECT_EQ(action.data(Qt::DecorationRole).value<QIcon>().isNull(), row < 2) << row;
        EXPECT_EQ(action.data(CLogSearchData::kSnapshotRole).toUInt(), 7u) << row;
    }

    // Three files dropped: each loads, the last stays.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(Path("alarm.xml")), QUrl::fromLocalFile(Path("icons.xml")),
                  QUrl::fromLocalFile(Path("device.xml"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewer, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewer, &drop);
    EXPECT_EQ(viewer.PathChooser()->count(), 1);
    EXPECT_EQ(viewer.PathChooser()->currentText(), Path("device.xml"));
    EXPECT_EQ(KindLabel(viewer), "Remote Log");
    EXPECT_EQ(remote->model()->rowCount(), 2);
}

}  // namespace
