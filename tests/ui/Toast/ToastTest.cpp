// The text and snapshot toasts at the lower right of the screen.
#include "Toast/CInformationDlg.h"
#include "Toast/CSnapshotInfoWnd.h"

#include "UiTestSupport.h"
#include "UrlCatcher.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

namespace {

// Both toasts are reached through a static Instance() that outlives a single test, so the fixture
// destroys them after each one. A test therefore starts with no toast, and
// HideBeforeAnyToastDoesNothing relies on that when it expects null.
class ToastTest : public testing::Test {
protected:
    void SetUp() override { m_pointer = QCursor::pos(); }
    void TearDown() override
    {
        // Instance() may already be null here, since a toast can be unused or can have gone with
        // its parent window at the end of the test body. Deleting null does nothing, so no check
        // is needed.
        delete CInformationDlg::Instance();
        delete CSnapshotInfoWnd::Instance();
        // The pointer is the program's: later tests find it where it was.
        QCursor::setPos(m_pointer);
    }
    // The available geometry leaves out what the desktop reserves, such as a task bar. Its
    // bottomRight() is the last pixel inside the area, not one past it.
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    QPoint m_pointer;
};

}  // namespace

TEST_F(ToastTest, HideBeforeAnyToastDoesNothing)
{
    ASSERT_EQ(CInformationDlg::Instance(), nullptr);
    CInformationDlg::HideInformation();
    EXPECT_EQ(CInformationDlg::Instance(), nullptr);
}

TEST_F(ToastTest, SitsInTheLowerRightCornerAndIsReused)
{
    QWidget window;
    window.show();
    // The last argument chooses the kind of content: false shows the string as plain text, true
    // shows it as a path that links to its folder.
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Recording started."), &window, false);
    CInformationDlg* toast = CInformationDlg::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->parentWidget(), &window);
    EXPECT_EQ(toast->size(), QSize(200, 150));
    // The gap is one pixel on both sides. In an area of 1920 x 1040 at the origin the corner is
    // (1919, 1039), so the toast ends at (1918, 1038) and, being 200 x 150, starts at (1719, 889).
    EXPECT_EQ(toast->frameGeometry().bottomRight(), Area().bottomRight() - QPoint(1, 1));
    EXPECT_TRUE(Area().contains(toast->frameGeometry()));

    EXPECT_TRUE(toast->IsHideTimerActive());
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Recording stopped."), &window, false);
    EXPECT_EQ(CInformationDlg::Instance(), toast) << "a second toast reuses the window";
    EXPECT_EQ(toast->FieldPlainText(), "Recording stopped.");
    // The time left is compared with a slack of 500 ms, because some of kShowMs has already run
    // off by the time it is read.
    EXPECT_GT(toast->HideTimerRemaining(), CInformationDlg::kShowMs - 500);

    CInformationDlg::HideInformation();
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(CInformationDlg::Instance(), toast) << "hidden, not closed";
}

TEST_F(ToastTest, StaysWhileThePointerRestsOnIt)
{
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Note"), nullptr, false);
    CInformationDlg* toast = CInformationDlg::Instance();
    ASSERT_NE(toast, nullptr);
    QCursor::setPos(toast->geometry().center());
    // Some platforms ignore setPos. Without the pointer really on the toast, the checks below
    // would test the other case, so the test is skipped; TearDown still runs.
    if (QCursor::pos() != toast->geometry().center())
        GTEST_SKIP() << "the platform does not move the pointer";
    // OnClose is called directly, which spares waiting for the timer. With the pointer on the
    // toast it must leave the window up and the timer running, so that hiding is tried again
    // later.
    toast->OnClose();
    EXPECT_TRUE(toast->isVisible());
    EXPECT_TRUE(toast->IsHideTimerActive());
    // The opposite corner of the area is clear of a toast at the lower right, so the same call now
    // hides it.
    QCursor::setPos(Area().topLeft());
    toast->OnClose();
    EXPECT_FALSE(toast->isVisible());
}

TEST_F(ToastTest, NamesHoldingMarkupAreShownLiterally)
{
    // The text field is a QTextBrowser, which can read markup. If the name went in unescaped, the
    // tags would vanish from the plain text and the link would become real, so the comparison
    // below would fail.
    const QString name = QStringLiteral("Camera <b>Gate</b> & \"Yard\" <a href='x'>y</a>");
    CInformationDlg::ShowInformationAtScreenRightBottom(name + " went off line.", nullptr, false);
    EXPECT_EQ(CInformationDlg::Instance()->FieldPlainText(), name + " went off line.");
}

TEST_F(ToastTest, PathIsALinkToItsFolder)
{
    struct Case {
        const char* path;
        const char* folder;
    };
    // The second row holds characters that mean something in a URL or in HTML. Left unencoded, "#"
    // would start a fragment and the folder would come back as "/data/a"; the "&amp;" in the file
    // name must stay five literal characters.
    const Case cases[] = {
        {"/data/clips/Gate 1/clip.mp4", "/data/clips/Gate 1"},
        {"/data/a#b?c/<b>x&amp;.mp4", "/data/a#b?c"},
        {"nofolder.mp4", "nofolder.mp4"},  // without "/" the whole text
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        CInformationDlg::ShowInformationAtScreenRightBottom(path, nullptr, true);
        CInformationDlg* toast = CInformationDlg::Instance();
        EXPECT_EQ(toast->FieldPlainText(), path);
        const QString html = toast->FieldHtml();
        // The link is taken from the field's HTML and turned back into a local path, which checks
        // the encoding both ways. toLocalFile() gives an empty string unless the scheme is "file",
        // so the scheme is checked too.
        const QRegularExpressionMatch href = QRegularExpression("href=\"([^\"]+)\"").match(html);
        ASSERT_TRUE(href.hasMatch()) << html.toStdString();
        const QUrl url(href.captured(1));
        EXPECT_EQ(url.toLocalFile(), QString::fromUtf8(c.folder)) << c.path;
    }
}

TEST_F(ToastTest, NewToastAfterItsWindowWasDestroyed)
{
    auto* window = new QWidget;
    window->show();
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("first"), window, false);
    ASSERT_NE(CInformationDlg::Instance(), nullptr);
    // Qt deletes children with their parent, so the toast dies here without a call to its own
    // class. Instance() has to turn null at that moment, or the next show would use a dead window.
    delete window;
    EXPECT_EQ(CInformationDlg::Instance(), nullptr);
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("second"), nullptr, false);
    ASSERT_NE(CInformationDlg::Instance(), nullptr);
    EXPECT_EQ(CInformationDlg::Instance()->parentWidget(), nullptr);
}

TEST_F(ToastTest, SnapshotOfAMissingFileShowsTheSubstituteAndALink)
{
    ZelvioTest::TempDir dir;
    // The file is only named and never created, so there is no picture to load and the toast has
    // to fall back to the image from the resources.
    const QString path = QString::fromStdString(dir.File("gone.jpg"));
    CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(path, nullptr);
    CSnapshotInfoWnd* toast = CSnapshotInfoWnd::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_NE(static_cast<CInformationDlg*>(toast), CInformationDlg::Instance()) << "a kind of its own";
    auto* picture = toast->findChild<QLabel*>(QStringLiteral("m_pLabelPic"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->isHidden());
    EXPECT_EQ(picture->pixmap().toImage(), QPixmap(QStringLiteral(":/images/Import/importStream.png")).toImage());
    EXPECT_TRUE(toast->FieldHtml().contains(QUrl::fromLocalFile(QString::fromStdString(dir.Path().string())).toString()));

    QString viewed;
    // The viewer is kept statically and this lambda refers to a local variable, so it must be
    // reset before the test returns. An ASSERT placed between setting and resetting could return
    // early and leave a dangling reference.
    CSnapshotInfoWnd::SetViewer([&](QWidget*, const QString& file) { viewed = file; });
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the viewer's result can be read right
    // away. Only the double click itself is sent, with no press or release before it.
    QApplication::sendEvent(toast, &click);
    CSnapshotInfoWnd::SetViewer(nullptr);
    EXPECT_EQ(viewed, path);
    EXPECT_FALSE(toast->isVisible());
}

namespace {

QTextBrowser* Field(QWidget* toast)
{
    return toast->findChild<QTextBrowser*>(QStringLiteral("m_pLabelPath"));
}

// Where the toast's text field shows its first character, in the field's
// viewport: on the link in link mode.
QPoint OnText(QWidget* toast)
{
    QTextBrowser* field = Field(toast);
    QTextCursor first(field->document());
    // Position 1 lies between the first and the second character, so the centre of the cursor's
    // rectangle falls inside the text rather than on its left edge. The text needs at least one
    // character for this.
    first.setPosition(1);
    return field->cursorRect(first).center();
}

}  // namespace

// A click on the toast hides it at once, so that the next click reaches what
// it covered; a click on its link opens the folder and leaves it up, and a
// click of another button does nothing.
TEST_F(ToastTest, AClickHidesTheToastButOneOnItsLinkOpensTheFolder)
{
    struct Case {
        const char* what;
        bool isPath;
        bool onText;  // else on the toast's margin
        Qt::MouseButton button;
        bool hidden;
    };
    const Case cases[] = {
        {"margin", false, false, Qt::LeftButton, true},
        {"text", false, true, Qt::LeftButton, true},
        {"margin beside a link", true, false, Qt::LeftButton, true},
        {"link", true, true, Qt::LeftButton, false},
        {"right button", false, true, Qt::RightButton, false},
    };
    // Collects the file URLs that get opened. The list is emptied for each row, so its size below
    // counts the openings caused by that row's click alone.
    ZelvioTest::UrlCatcher files(QStringLiteral("file"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.urls.clear();
        CInformationDlg::ShowInformationAtScreenRightBottom(
            c.isPath ? QStringLiteral("/data/clips/clip.mp4") : QStringLiteral("Recording started."), nullptr, c.isPath);
        CInformationDlg* toast = CInformationDlg::Instance();
        ASSERT_TRUE(toast->isVisible());
        if (c.onText)
            QTest::mouseClick(Field(toast)->viewport(), c.button, Qt::NoModifier, OnText(toast));
        else
            QTest::mouseClick(toast, c.button, Qt::NoModifier, QPoint(4, toast->height() - 2));
        EXPECT_EQ(toast->isVisible(), !c.hidden);
        // The condition becomes 0 or 1. Only the "link" row meets all three parts and expects one
        // URL; "margin beside a link" fails onText and expects none.
        EXPECT_EQ(files.urls.size(), size_t(c.isPath && c.onText && c.button == Qt::LeftButton));
        if (toast->isVisible())
            EXPECT_TRUE(toast->IsHideTimerActive()) << "still goes by itself";
        else
            EXPECT_FALSE(toast->IsHideTimerActive());
        // The "link" and "right button" rows leave the toast up. Hiding it here makes the
        // visibility check at the start of the next row depend on that row's own show.
        CInformationDlg::HideInformation();
    }
}

// The toast over a button at the screen's corner: the user's first click
// there lands on the toast and hides it, the second reaches the button.
TEST_F(ToastTest, TheButtonUnderAToastIsReachedAfterOneClick)
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Save"), &window);
    button->setGeometry(0, 0, 80, 30);
    // Puts the button under the toast's place. The window starts 130 left of and 70 above the
    // area's corner, so the button's centre at (39, 14) lies 91 left of and 56 above it, well
    // within the 200 x 150 toast.
    window.setGeometry(QRect(QPoint(0, 0), QSize(120, 60)).translated(Area().bottomRight() - QPoint(130, 70)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Saved."), &window, false);
    CInformationDlg* toast = CInformationDlg::Instance();
    const QPoint at = button->mapToGlobal(button->rect().center());
    ASSERT_TRUE(toast->frameGeometry().contains(at)) << "the toast covers the button";

    // A click where the user aims, on what stands there.
    const auto clickAt = [&] {
        // The widget is looked up anew at every call, so the same point gives the toast while it
        // is up and the button once it is hidden. The result is null where no widget of the
        // program stands.
        QWidget* under = QApplication::widgetAt(at);
        if (under)
            QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFromGlobal(at));
        return under;
    };
    QWidget* first = clickAt();
    ASSERT_NE(first, nullptr);
    // The topmost widget may be a child of the toast, such as the viewport of its text field, so
    // descendants count as well.
    EXPECT_TRUE(first == toast || toast->isAncestorOf(first)) << first->metaObject()->className();
    EXPECT_FALSE(toast->isVisible());
    // The click that hides the toast must not be passed on to the button as well.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(clickAt(), button);
    EXPECT_EQ(clicks, 1);
}

// The snapshot toast keeps its double click for the viewer: a single click
// hides it only once no second click can follow.
TEST_F(ToastTest, ASnapshotToastHidesAfterASingleClickAndOpensOnADoubleOne)
{
    ZelvioTest::TempDir dir;
    const QString path = QString::fromStdString(dir.File("shot.jpg"));
    QString viewed;
    CSnapshotInfoWnd::SetViewer([&](QWidget*, const QString& file) { viewed = file; });
    CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(path, nullptr);
    CSnapshotInfoWnd* toast = CSnapshotInfoWnd::Instance();
    auto* picture = toast->findChild<QLabel*>(QStringLiteral("m_pLabelPic"));
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
    EXPECT_TRUE(toast->isVisible()) << "a double click may follow";
    // The hide is delayed by about the double click interval, so the wait allows that time plus
    // two seconds for a slow machine.
    EXPECT_TRUE(WaitForUi([&] { return !toast->isVisible(); }, QApplication::doubleClickInterval() + 2000));
    EXPECT_TRUE(viewed.isEmpty());

    CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(path, nullptr);
    // The toast is reused, so the picture pointer from the first part still holds. This click
    // starts the delayed hide again, and the double click that follows must still reach the
    // viewer.
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
    EXPECT_EQ(viewed, path);
    EXPECT_FALSE(toast->isVisible());
    CSnapshotInfoWnd::SetViewer(nullptr);
    // Shown again, the toast is not hidden by the earlier click.
    CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(path, nullptr);
    // Waits 100 ms beyond the interval, by which time a hide still pending from the click above
    // would have taken effect on the new toast.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_TRUE(toast->isVisible());
}

namespace {

// The lines the toast's text field lays its text out in, each with the
// character before its start ("\n" for a new block).
struct LaidLine {
    QString text;
    QChar before;
};

QList<LaidLine> LaidLines(const QTextBrowser& field)
{
    QList<LaidLine> lines;
    // Lines exist only once the document is laid out, so callers show the toast and let events run
    // first. textStart() counts from the start of the block: "ab cd" broken after the space gives
    // "ab " with "\n" before it and "cd" with " " before it.
    for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // A line at the start of a block has no character before it in the block's text, so
            // index -1 is avoided and a newline is reported instead.
            const QChar before = line.textStart() > 0 ? block.text().at(line.textStart() - 1) : QChar('\n');
            lines.append({block.text().mid(line.textStart(), line.textLength()), before});
        }
    }
    return lines;
}

}  // namespace

TEST_F(ToastTest, LongTextIsShownWholeAndBrokenOnlyBetweenWords)
{
    enum Kind { Text, Path, Snapshot };
    struct Case {
        const char* text;
        Kind kind;
    };
    // The texts also carry a leading space, inner and trailing line ends, and names with spaces;
    // the plain text must give them all back unchanged.
    const Case cases[] = {
        {" Window01:Hall Lobby DVR_Camera01Download Completed.", Text},
        {"Failed to find file camera(s) are:\nLobby: Lobby DVR_Camera04 Error code is 2.Camera not available.\n",
         Text},
        {"/tmp/zelvio-app-7cV6BU/test1/tmp/zelvio-test-h8BhT0/Share/video/127.0.0.2_8000_1_1_-1/"
         "127.0.0.2_8000_1_1_-1_20261220021734.mp4",
         Path},
        // Under the picture, in lines as wide as the picture.
        {"/tmp/zelvio-app-C7Sz5b/test1/tmp/zelvio-test-CYGRhy/Share/capture/20261230/"
         "Lobby_Lobby DVR_Camera01_20261230222112_698883.jpg",
         Snapshot},
    };
    // One window is the parent in all rows, so the toasts are reused and a row also shows that
    // sizes left by the row before do no harm. It is destroyed, with its toasts, before TearDown
    // runs.
    QWidget window;
    window.show();
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const bool isPath = c.kind != Text;
        CInformationDlg* toast = nullptr;
        if (c.kind == Snapshot) {
            CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(text, &window);
            toast = CSnapshotInfoWnd::Instance();
        } else {
            CInformationDlg::ShowInformationAtScreenRightBottom(text, &window, isPath);
            toast = CInformationDlg::Instance();
        }
        ASSERT_NE(toast, nullptr);
        // Lets pending layout and resize events run, so that the geometry and the lines read below
        // are the final ones.
        QCoreApplication::processEvents();
        auto* field = toast->findChild<QTextBrowser*>(QStringLiteral("m_pLabelPath"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(toast->FieldPlainText(), text);
        EXPECT_TRUE(Area().contains(toast->frameGeometry())) << c.text;
        EXPECT_EQ(toast->frameGeometry().bottomRight(), Area().bottomRight() - QPoint(1, 1)) << c.text;
        // A scroll bar whose maximum is 0 has nothing to scroll to, which means the whole document
        // fits in the viewport.
        EXPECT_EQ(field->verticalScrollBar()->maximum(), 0) << "all lines in sight: " << c.text;
        EXPECT_EQ(field->horizontalScrollBar()->maximum(), 0) << c.text;
        EXPECT_LE(field->document()->size().width(), field->viewport()->width()) << c.text;
        const QStringList cut = ZelvioTest::CutTexts(*toast);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        for (const LaidLine& line : LaidLines(*field)) {
            // Plain text wraps at white space, while a path gets explicit line separators. Those
            // are absent from FieldPlainText(), which still has to equal the path given.
            const bool atBreak = isPath ? line.before == QChar::LineSeparator || line.before == QChar('\n')
                                        : line.before.isSpace() || line.before == QChar('\n');
            EXPECT_TRUE(atBreak) << c.text << ": a line starts with \"" << line.text.toStdString() << "\"";
            // A file name wider than a line is cut where the line is full.
            const bool inTheName = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1)
                                       .contains(QString(line.text).remove(QChar::LineSeparator));
            if (isPath && line.before == QChar::LineSeparator && !inTheName) {
                const QString broken = QStringLiteral("/") + QChar::LineSeparator + line.text;
                // The raw text is searched because it keeps the separator character, which
                // toPlainText() would turn into a newline.
                EXPECT_TRUE(field->document()->toRawText().contains(broken))
                    << "a path breaks after a slash: " << line.text.toStdString();
            }
        }
        if (c.kind == Snapshot) {
            // The picture keeps the shape it has in the smallest toast.
            auto* picture = toast->findChild<QLabel*>(QStringLiteral("m_pLabelPic"));
            // A short path brings the toast back to its least size and gives the picture's size
            // for comparison. After the long path is shown again, picture and width must be the
            // same, so the extra lines can only add height.
            CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(QStringLiteral("/tmp/shot.jpg"), &window);
            QCoreApplication::processEvents();
            const QSize least = picture->size();
            EXPECT_EQ(toast->size(), QSize(200, 150)) << "a short path after a long one";
            CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(text, &window);
            QCoreApplication::processEvents();
            EXPECT_EQ(picture->size(), least);
            EXPECT_EQ(toast->width(), 200);
        }
    }
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Recording started."), &window, false);
    EXPECT_EQ(CInformationDlg::Instance()->size(), QSize(200, 150)) << "a short text after a long one";
}
