// The snapshot viewer: which paths show a picture, how it is fitted, drops,
// its log and its life.
#include "StuckFifo.h"
#include "TitleToolsFixture.h"

#include "Dialog/CWarningDlg.h"

#include "Public/CPathComboBox.h"
#include "Toast/CSnapshotInfoWnd.h"
#include "liveview/SnapShotDialog.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QUrl>

using namespace ZelvioTest;

namespace {

class SnapShotDialogTest : public TitleToolsTest {
protected:
    // A picture of the size, a colour each, in the capture folder.
    QString Picture(const char* name, int width, int height, QColor colour = Qt::darkCyan)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        // The suffix of the name picks the file format, since save() is given none.
        const QString path = QString::fromStdString(m_dir.File(std::string("Capture/") + name));
        // save() does not create folders, so the capture folder is made first.
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(image.save(path));
        return path;
    }
    std::string ViewLogs() const
    {
        return SQL("SELECT COUNT(*) FROM TLog_Operation WHERE LogType = 900 AND Content = 'Preview Snapshot File'");
    }
    static QSize Shown(const SnapShotDialog& dialog)
    {
        // A label without a picture gives the size 0 x 0.
        return dialog.ImageLabel()->pixmap().size();
    }
    // Drag data as the file manager sends it.
    static QMimeData* Files(const QStringList& paths)
    {
        // The caller owns the result; events only point to it, so it has to outlive them.
        auto* data = new QMimeData;
        // A path with a leading slash becomes a file URL. Anything else is taken as a URL as it
        // stands, which lets a test pass a web address that has no local file.
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << (path.startsWith('/') ? QUrl::fromLocalFile(path) : QUrl(path));
        data->setUrls(urls);
        return data;
    }
};

TEST_F(SnapShotDialogTest, AFolderShowsNothingAndAPictureAfterItShowsAndLogs)
{
    // The viewer deletes itself when closed, so one on the stack must not be closed; the test that
    // closes it uses new.
    SnapShotDialog dialog;
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("Snapshot"));
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(int(dialog.windowFlags() & Qt::WindowType_Mask), int(Qt::Tool));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.ImageLabel()->objectName(), QStringLiteral("pImageLabel"));
    // A fixed label makes the expected picture sizes independent of the layout.
    dialog.ImageLabel()->setFixedSize(780, 540);

    const QString folder = QString::fromStdString(m_dir.File("Capture/"));
    // The folder holds a picture on purpose: being given the folder must not make the viewer pick
    // a file from it.
    Picture("first.jpg", 320, 240);
    dialog.SetSnapFile(folder);
    EXPECT_TRUE(dialog.ImageLabel()->pixmap().isNull());
    EXPECT_EQ(dialog.PathChooser()->count(), 1);
    EXPECT_EQ(dialog.PathChooser()->currentText(), folder);
    EXPECT_EQ(ViewLogs(), "0");

    // Then a file chosen in the chooser, which makes it the only entry.
    const QString picture = Picture("second.png", 320, 240);
    dialog.SetSnapFile(picture);
    EXPECT_EQ(Shown(dialog), QSize(320, 240));
    EXPECT_EQ(dialog.PathChooser()->count(), 1);
    EXPECT_EQ(ViewLogs(), "1");

    // No picture: the last one stays, and no log.
    for (const QString& bad : {QString::fromStdString(m_dir.File("missing.png")), folder}) {
        dialog.SetSnapFile(bad);
        EXPECT_EQ(Shown(dialog), QSize(320, 240));
        // Path and picture may differ: the chooser names what was asked for, the label keeps what
        // could last be shown.
        EXPECT_EQ(dialog.PathChooser()->currentText(), bad);
    }
    EXPECT_EQ(ViewLogs(), "1");
}

// A file that is no picture keeps the last picture and says why; a FIFO
// named as a picture is not read at all, so the viewer does not wait for a
// writer.
TEST_F(SnapShotDialogTest, AFileThatIsNoPictureSaysSoAndAFifoIsNotWaitedFor)
{
    SnapShotDialog dialog;
    dialog.ImageLabel()->setFixedSize(780, 540);
    dialog.SetSnapFile(Picture("first.png", 320, 240));
    ASSERT_EQ(ViewLogs(), "1");
    // The name says JPEG and the content is text, so the suffix alone cannot reject it.
    const QString text = QString::fromStdString(m_dir.File("Capture/notes.jpg"));
    {
        // The block closes the file, so that its content is on disk before the viewer reads it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture\n");
    }
    StuckFifo fifo(m_dir.File("Capture/pipe.jpg"));
    ASSERT_TRUE(fifo.Made());
    for (const QString& bad : {text, QString::fromStdString(fifo.Path())}) {
        QString said;
        // The answer has to be arranged beforehand, because the modal box holds SetSnapFile until
        // it is closed. If no box came, the text would stay empty and the comparison below would
        // fail.
        AnswerNextModal<CWarningDlg>([&said](CWarningDlg* box) {
            said = box->findChild<QLabel*>(QStringLiteral("m_pInfoLabel"))->text();
            box->reject();
        });
        EXPECT_TRUE(fifo.ReturnsAlone([&] { dialog.SetSnapFile(bad); })) << bad.toStdString();
        EXPECT_EQ(said.toStdString(), "The file is not a picture that can be shown.") << bad.toStdString();
        EXPECT_EQ(Shown(dialog), QSize(320, 240));
        EXPECT_EQ(dialog.PathChooser()->currentText(), bad);
    }
    EXPECT_EQ(ViewLogs(), "1");
}

TEST_F(SnapShotDialogTest, LargePicturesAreSqueezedIntoTheLabelSmallOnesKeepTheirSize)
{
    // Each side is capped on its own and the proportions are not kept: 1200 x 300 becomes 780 x
    // 300, and 500 x 900 becomes 500 x 540. Nothing is enlarged, so 320 x 240 stays as it is.
    const struct {
        int width, height;
        QSize shown;
    } cases[] = {
        {4000, 3000, QSize(780, 540)},
        {320, 240, QSize(320, 240)},
        {1200, 300, QSize(780, 300)},
        {500, 900, QSize(500, 540)},
    };
    SnapShotDialog dialog;
    dialog.ImageLabel()->setFixedSize(780, 540);
    int n = 0;
    for (const auto& c : cases) {
        // The counter gives every case a file of its own, p0.png to p3.png, so no case loads a
        // path already shown.
        dialog.SetSnapFile(Picture(qPrintable(QStringLiteral("p%1.png").arg(n++)), c.width, c.height));
        EXPECT_EQ(Shown(dialog), c.shown) << c.width << "x" << c.height;
    }
    EXPECT_EQ(dialog.ImageLabel()->alignment(), Qt::AlignCenter);
}

TEST_F(SnapShotDialogTest, DroppedFilesShowInTurnAndDragsWithoutFilesAreRefused)
{
    SnapShotDialog dialog;
    dialog.ImageLabel()->setFixedSize(780, 540);
    // The widths differ, so the size shown at the end tells which file came last.
    const QStringList three = {Picture("a.png", 100, 100), Picture("b.png", 200, 100), Picture("c.png", 300, 100)};

    std::unique_ptr<QMimeData> none(Files({QStringLiteral("https://example.invalid/a.png")}));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, none.get(), Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that an accepted event can only be the receiver's doing.
    refused.setAccepted(false);
    QApplication::sendEvent(dialog.ImageLabel(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    std::unique_ptr<QMimeData> files(Files(three));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(dialog.ImageLabel(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.ImageLabel(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // 300 x 100 is the third picture, and the three log rows show that the two before it were
    // displayed as well.
    EXPECT_EQ(Shown(dialog), QSize(300, 100));
    EXPECT_EQ(dialog.PathChooser()->currentText(), three[2]);
    EXPECT_EQ(ViewLogs(), "3");

    // A drag of no local file, refused at its entry, is never dropped here.
    QDropEvent empty(QPointF(10, 10), Qt::CopyAction, none.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.ImageLabel(), &empty);
    // Even when such a drop is delivered directly, the picture and the log count stay as they
    // were.
    EXPECT_EQ(Shown(dialog), QSize(300, 100));
    EXPECT_EQ(ViewLogs(), "3");
}

TEST_F(SnapShotDialogTest, AClosedViewerIsGone)
{
    // QPointer turns null once the object is destroyed, so the test can watch the viewer without
    // owning it.
    QPointer<SnapShotDialog> viewer = new SnapShotDialog;
    viewer->show();
    viewer->close();
    // Deletion on close is deferred to the event loop, hence the wait instead of a check right
    // after close().
    ASSERT_TRUE(WaitForUi([&] { return viewer.isNull(); }));
}

}  // namespace

// The path takes the viewer's row, so that a picture's long path shows whole.
TEST_F(SnapShotDialogTest, ThePathTakesTheRow)
{
    // Only the length of the path matters; the chooser takes a path even when there is no picture
    // to show.
    const QString path = QStringLiteral("/tmp/zelvio-ui-tdPtzQ/test3/tmp/zelvio-test-w1Xk3c/Capture/"
                                        "Lobby_20261220021849.jpg");
    SnapShotDialog dialog;
    dialog.SetSnapFile(path);
    dialog.show();
    ASSERT_TRUE(WaitForUi([&] { return dialog.isVisible(); }));
    // The widths are final only once the window is shown and its pending layout events have run.
    QCoreApplication::processEvents();
    CPathComboBox* chooser = dialog.PathChooser();
    EXPECT_GT(chooser->width(), dialog.width() * 3 / 4);
    // The text as displayed equals the full path, so nothing was cut to fit.
    EXPECT_EQ(chooser->ShownText(), path);
}
