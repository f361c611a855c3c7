// The text check every kept picture goes through: it finds a text cut in
// each kind of widget that shows one, passes the same text given its room,
// and finds a text too faint on its ground.
#include "EMap/CHotRegionNode.h"
#include "Frame/CWindowTitle.h"
#include "Public/Table/CTableView.h"
#include "UiTestSupport.h"
#include "Widget/CTabItem.h"
#include "Widget/CTabView.h"
#include "Widget/CTitleWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using ZelvioTest::CutTexts;
using ZelvioTest::UnreadableTexts;

// A shown window holding one widget at a chosen width.
struct Shown {
    explicit Shown(QWidget* widget, int width, Qt::WindowFlags flags = Qt::FramelessWindowHint)
        : window(std::make_unique<QWidget>(nullptr, Qt::Window | flags))
    {
        widget->setParent(window.get());
        widget->setGeometry(0, 0, width, qMax(widget->sizeHint().height(), 60));
        window->resize(width, 400);
        window->show();
        ZelvioTest::WaitForUi([this] { return window->isVisible(); });
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QWidget> window;
};

struct CutCase {
    const char* kind;
    QString text;
    int narrow;
    int wide;
    std::function<QWidget*(int width)> make;
};

QTableWidget* Table(const QString& text, int width)
{
    auto* table = new QTableWidget(1, 1);
    table->setHorizontalHeaderLabels({QStringLiteral("Time")});
    table->setItem(0, 0, new QTableWidgetItem(text));
    table->setColumnWidth(0, width - 40);
    table->resize(width, 120);
    return table;
}

std::vector<CutCase> CutCases()
{
    const QString time = QStringLiteral("2026-12-19 00:00:00");
    const QString resolution = QStringLiteral("HD720p(1280*720)");
    return {
        {"table cell", time, 120, 360, [time](int width) { return Table(time, width); }},
        {"tree cell", QStringLiteral("Stream Media Server 1"), 100, 360,
         [](int width) {
             auto* tree = new QTreeWidget;
             tree->setHeaderHidden(true);
             tree->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Stream Media Server 1")}));
             tree->setColumnWidth(0, width - 30);
             return tree;
         }},
        {"list cell", QStringLiteral("Resource Management"), 80, 360,
         [](int) {
             auto* list = new QListWidget;
             list->addItem(QStringLiteral("Resource Management"));
             list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
             return list;
         }},
        {"combo box", resolution, 70, 300,
         [resolution](int) {
             auto* combo = new QComboBox;
             combo->addItem(resolution);
             return combo;
         }},
        // The forms' boxes carry their current text as tool tip: that does
        // not make a cut item of a list whole.
        {"combo box with its text as tool tip", resolution, 70, 300,
         [resolution](int) {
             auto* combo = new QComboBox;
             combo->addItem(resolution);
             combo->setToolTip(resolution);
             return combo;
         }},
        // Two fields of fixed width side by side in a row narrower than both:
        // the layout lays the second over the first.
        {"row squeezed under its least width", QStringLiteral("NicTypeRow"), 200, 420,
         [](int) {
             auto* row = new QWidget;
             row->setObjectName(QStringLiteral("NicTypeRow"));
             auto* layout = new QHBoxLayout(row);
             for (int i = 0; i < 2; ++i) {
                 auto* field = new QLineEdit(QStringLiteral("10M/100M/1000M Auto"));
                 field->setFixedWidth(170);
                 layout->addWidget(field);
             }
             return row;
         }},
        {"combo item", QStringLiteral("HD1080p(1920*1080) of the main stream"), 120, 420,
         [](int) {
             auto* combo = new QComboBox;
             combo->setEditable(true);
             combo->addItem(QStringLiteral("D1"));
             combo->addItem(QStringLiteral("HD1080p(1920*1080) of the main stream"));
             return combo;
         }},
        {"spin box", QStringLiteral("2000000000"), 60, 260,
         [](int) {
             auto* spin = new QSpinBox;
             spin->setRange(0, 2000000000);
             return spin;
         }},
        {"date-time edit", QStringLiteral("2026-12-28 23:58:58"), 110, 320,
         [](int) {
             auto* edit = new QDateTimeEdit(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
             edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
             return edit;
         }},
        {"tab title", QStringLiteral("Resource Management"), 160, 600,
         [](int) {
             auto* tabs = new QTabWidget;
             tabs->tabBar()->setUsesScrollButtons(false);
             tabs->setElideMode(Qt::ElideRight);
             tabs->addTab(new QWidget, QStringLiteral("Resource Management"));
             tabs->addTab(new QWidget, QStringLiteral("ZeroChannel Settings"));
             return tabs;
         }},
        // A version a device reports, in a field the user cannot type into.
        {"read-only field", QStringLiteral("V5.5.0 build 261201"), 100, 300,
         [](int) {
             auto* field = new QLineEdit(QStringLiteral("V5.5.0 build 261201"));
             field->setReadOnly(true);
             return field;
         }},
        {"disabled field", QStringLiteral("02:5a:56:00:00:07"), 80, 300,
         [](int) {
             auto* field = new QLineEdit(QStringLiteral("02:5a:56:00:00:07"));
             field->setEnabled(false);
             return field;
         }},
        {"group-box title", QStringLiteral("Snapshot schedule settings"), 90, 400,
         [](int) { return new QGroupBox(QStringLiteral("Snapshot schedule settings")); }},
        // A notice's path in a field of one line's height: wrapped, its other
        // lines lie below the field, with a scroll bar too short to use.
        {"read-only text field", QStringLiteral("/tmp/zelvio-test-h8BhT0/Share/capture/Lobby.jpg"), 160, 600,
         [](int) {
             auto* field = new QTextBrowser;
             field->setFrameShape(QFrame::NoFrame);
             field->setMaximumHeight(30);
             field->setPlainText(QStringLiteral("/tmp/zelvio-test-h8BhT0/Share/capture/Lobby.jpg"));
             return field;
         }},
        {"tool button without an icon", QStringLiteral("Clear Alarm"), 40, 300,
         [](int width) {
             auto* button = new QToolButton;
             button->setText(QStringLiteral("Clear Alarm"));
             button->setFixedWidth(width);
             return button;
         }},
    };
}

TEST(TextFitTest, FindsATextCutInEachKindOfWidgetAndPassesItWithRoom)
{
    for (const CutCase& c : CutCases()) {
        for (const bool narrow : {true, false}) {
            const int width = narrow ? c.narrow : c.wide;
            Shown shown(c.make(width), width);
            const QStringList cut = CutTexts(*shown.window);
            if (narrow)
                EXPECT_TRUE(cut.join(QStringLiteral("\n")).contains(c.text.left(5))) << c.kind << " at " << width << " px: " << cut.join('\n').toStdString();
            else
                EXPECT_TRUE(cut.isEmpty()) << c.kind << " at " << width << " px: " << cut.join('\n').toStdString();
        }
    }
}

// A view of a scene as large as itself, which nothing pans.
QGraphicsView* FixedView(QGraphicsView* view, int width)
{
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->scene()->setSceneRect(0, 0, width, 100);
    view->setFixedSize(width, 100);
    return view;
}

QMenuBar* MenuBar()
{
    auto* bar = new QMenuBar;
    bar->setNativeMenuBar(false);
    for (const char* name : {"&File", "&System", "&View", "&Tools", "&Help"})
        bar->addMenu(QString::fromLatin1(name))->addAction(QStringLiteral("Exit"));
    return bar;
}

// The texts our own widgets, graphics items and menu bars paint themselves.
TEST(TextFitTest, FindsATextOurOwnWidgetsPaintCutAndPassesItWithRoom)
{
    const std::vector<CutCase> cases = {
        // A page tab is as wide as its name; the bar shows it or not at all,
        // so only a bar narrower than the tab cuts it.
        {"page tab", QStringLiteral("Camera Configuration"), 160, 420,
         [](int width) {
             auto* scene = new QGraphicsScene;
             auto* view = new CTabView(scene);
             scene->setParent(view);
             scene->addItem(new CTabItem(QIcon(), QStringLiteral("Camera Configuration")));
             view->setFixedSize(width, 40);
             return view;
         }},
        // The title is centred on the whole bar: narrow, it runs under the menu.
        {"window title", QStringLiteral("Mivano Ovanta Cirrel Client"), 640, 1024,
         [](int) { return new CWindowTitle(nullptr, false); }},
        {"menu bar entry", QStringLiteral("Help"), 150, 400, [](int) { return MenuBar(); }},
        {"map mark name", QStringLiteral("HotRegion 01"), 150, 400,
         [](int width) {
             auto* view = new QGraphicsView(new QGraphicsScene);
             view->scene()->setParent(view);
             auto* mark = new CHotRegionNode(view, nullptr);
             mark->setPos(100, 10);
             view->scene()->addItem(mark);
             return FixedView(view, width);
         }},
    };
    for (const CutCase& c : cases) {
        for (const bool narrow : {true, false}) {
            const int width = narrow ? c.narrow : c.wide;
            Shown shown(c.make(width), width);
            const QStringList cut = CutTexts(*shown.window);
            const std::string found = cut.join('\n').toStdString();
            if (narrow)
                EXPECT_TRUE(cut.join('\n').contains(c.text)) << c.kind << " at " << width << " px: " << found;
            else
                EXPECT_TRUE(cut.isEmpty()) << c.kind << " at " << width << " px: " << found;
        }
    }
}

// A map mark's name lies over a map the user pans: past the view's edge it
// is not cut, and a long one elided shows whole in the mark's tool tip.
TEST(TextFitTest, AMarkNameIsCutOnlyWhereTheMapCannotBePannedToIt)
{
    for (const bool pans : {false, true}) {
        auto* view = new QGraphicsView(new QGraphicsScene);
        view->scene()->setParent(view);
        auto* mark = new CHotRegionNode(view, nullptr);
        mark->SetHotRegionText(QStringLiteral("Underground car park, level two"));
        mark->setPos(100, 10);
        view->scene()->addItem(mark);
        FixedView(view, 150);
        if (pans)
            view->scene()->setSceneRect(0, 0, 600, 100);
        Shown shown(view, 150);
        const QStringList cut = CutTexts(*shown.window);
        EXPECT_EQ(cut.isEmpty(), pans) << cut.join('\n').toStdString();
        EXPECT_FALSE(cut.join('\n').contains(QStringLiteral("is shown as"))) << cut.join('\n').toStdString();
    }
}

// A painted title bar shortens a title it has no room for and shows it whole
// in its tool tip; given room again, the tip goes.
TEST(TextFitTest, AShortenedTitleBarTitleShowsWholeInItsToolTip)
{
    const QString title = QStringLiteral("Remote Configuration of Lobby DVR");
    for (const Qt::Alignment alignment :
         {Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter), Qt::Alignment(Qt::AlignCenter)}) {
        auto* bar = new CTitleWidget;
        bar->SetTitle(title);
        bar->SetAlignment(alignment);
        bar->SetTextMargins(40, 0, 30, 0);
        Shown shown(bar, 120);
        bar->resize(120, 30);
        EXPECT_TRUE(CutTexts(*shown.window).isEmpty()) << CutTexts(*shown.window).join('\n').toStdString();
        EXPECT_EQ(bar->toolTip(), title);
        bar->resize(600, 30);
        EXPECT_EQ(bar->toolTip(), QString());
        EXPECT_TRUE(CutTexts(*shown.window).isEmpty()) << CutTexts(*shown.window).join('\n').toStdString();
        // A tip of its own does not show the title: shortened, it is cut.
        bar->setToolTip(QStringLiteral("Drag to move"));
        bar->resize(120, 30);
        EXPECT_EQ(bar->toolTip(), QStringLiteral("Drag to move"));
        const QStringList cut = CutTexts(*shown.window);
        EXPECT_TRUE(cut.join('\n').contains(title)) << cut.join('\n').toStdString();
    }
}

// A text clipped at the bottom of its field loses the tails of "g" and "y"
// first: the field's contents must be as high as the font's lines.
TEST(TextFitTest, FindsATextClippedInHeight)
{
    struct Case {
        const char* kind;
        QString text;
        std::function<QWidget*()> make;
    } cases[] = {
        {"push button", QStringLiteral("Import Device Config"),
         [] {
             auto* button = new QPushButton(QStringLiteral("Import Device Config"));
             button->setStyleSheet(
                 QStringLiteral("QPushButton{border:4px solid grey;padding:0px 6px;min-height:0px;}"));
             return button;
         }},
        {"spin box", QStringLiteral("0"),
         [] {
             auto* spin = new QSpinBox;
             spin->setRange(0, 23);
             spin->setStyleSheet(QStringLiteral("QSpinBox{border:4px solid grey;padding:3px 2px;}"));
             return spin;
         }},
    };
    for (const Case& c : cases) {
        for (const int height : {22, 34}) {
            auto* holder = new QWidget;
            QWidget* widget = c.make();
            widget->setParent(holder);
            widget->setGeometry(0, 0, 240, height);
            Shown shown(holder, 260);
            const QStringList cut = CutTexts(*shown.window);
            if (height == 22)
                EXPECT_TRUE(cut.join('\n').contains(c.text + QStringLiteral("\" needs"))) << c.kind << ": " << cut.join('\n').toStdString();
            else
                EXPECT_TRUE(cut.isEmpty()) << c.kind << " " << height << " px high: " << cut.join('\n').toStdString();
        }
    }
}

// A text that grew deep inside a window asks for room one layout at a time,
// upwards; it is judged in the room its window comes to, not half way.
TEST(TextFitTest, AGrownTextIsJudgedInTheRoomItsWindowComesTo)
{
    QWidget window(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    auto* top = new QVBoxLayout(&window);
    top->setSizeConstraint(QLayout::SetMinimumSize);
    QLayout* layout = top;
    for (int depth = 0; depth < 6; ++depth) {
        auto* box = new QWidget;
        layout->addWidget(box);
        layout = new QVBoxLayout(box);
    }
    auto* label = new QLabel(QStringLiteral("Searching"));
    layout->addWidget(label);
    window.show();
    ASSERT_TRUE(ZelvioTest::WaitForUi([&] { return window.isVisible(); }));
    QCoreApplication::processEvents();

    const QString longer = QStringLiteral("Searching the record files of the lobby recorder");
    label->setText(longer);
    const QStringList cut = CutTexts(window);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    EXPECT_GE(label->width(), label->sizeHint().width());
}

TEST(TextFitTest, AnElidedCellIsWholeOnlyWithItsFullTextAsToolTip)
{
    const QString text = QStringLiteral("2026-12-19 00:00:00");
    struct Case {
        const char* what;
        Qt::TextElideMode elide;
        QString tip;
        bool cut;
    } cases[] = {
        {"no tool tip", Qt::ElideRight, QString(), true},
        {"a tool tip with another text", Qt::ElideRight, QStringLiteral("2026-12-19"), true},
        {"the full text as tool tip", Qt::ElideRight, text, false},
        {"clipped, not elided, with a tool tip", Qt::ElideNone, text, true},
    };
    for (const Case& c : cases) {
        QTableWidget* table = Table(text, 120);
        // The column has all the room its table has.
        table->horizontalHeader()->setStretchLastSection(true);
        table->setTextElideMode(c.elide);
        table->item(0, 0)->setToolTip(c.tip);
        Shown shown(table, 120);
        const QStringList cut = CutTexts(*shown.window);
        EXPECT_EQ(!cut.isEmpty(), c.cut) << c.what << ": " << cut.join(QLatin1Char('\n')).toStdString();
    }
}

// A field the user types into scrolls as the cursor moves; a long name or
// path in a field that cannot be typed into shows whole in its tool tip.
TEST(TextFitTest, AFieldIsCutOnlyWhereTheUserCannotScrollItOrReadItsToolTip)
{
    const QString path = QStringLiteral("/home/operator/Share/Record/Lobby DVR/ch01_0000499367.mp4");
    struct Case {
        const char* what;
        bool readOnly;
        QString tip;
        bool cut;
    } cases[] = {
        {"read-only", true, QString(), true},
        {"read-only with the text as tool tip", true, path, false},
        {"editable", false, QString(), false},
    };
    for (const Case& c : cases) {
        auto* field = new QLineEdit(path);
        field->setReadOnly(c.readOnly);
        field->setToolTip(c.tip);
        Shown shown(field, 160);
        EXPECT_EQ(!CutTexts(*shown.window).isEmpty(), c.cut) << c.what;
    }
}

// A time cut behind its tool tip, in a table whose other column has room to
// spare, is cut: the view could show it whole. Where every column needs its
// room, the tool tip may hold it.
TEST(TextFitTest, ACellCutBehindItsToolTipIsCutWhereTheOtherColumnsHaveRoom)
{
    const QString time = QStringLiteral("2026-12-20 00:49:02");
    for (const bool spare : {true, false}) {
        auto* table = new CTableView;
        table->SetHeaderLabels({QStringLiteral("Time"), QStringLiteral("Description")});
        table->AddBottomLevelItem();
        table->SetText(0, 0, time);
        table->SetText(0, 1, spare ? QStringLiteral("Lobby")
                                   : QStringLiteral("Failed to setup alarm, device name: Door, error code: 7."));
        table->setColumnWidth(0, 90);
        Shown shown(table, 400);
        const QStringList cut = CutTexts(*shown.window);
        EXPECT_EQ(cut.join('\n').contains(time), spare) << (spare ? "room to spare: " : "no room: ")
                                                         << cut.join('\n').toStdString();
    }
}

// A view elides a cell's text that is wider than its room by a fraction of
// a pixel: measured to the whole pixel the text reaches into, it is cut.
TEST(TextFitTest, ACellTextWiderThanItsRoomByAFractionIsCut)
{
    for (const bool rounded : {true, false}) {
        auto* table = new QTableWidget(1, 2);
        table->verticalHeader()->hide();
        table->horizontalHeader()->hide();
        table->setShowGrid(false);
        table->setWordWrap(false);
        Shown shown(table, 400);
        // In the font and style the view paints its cells with.
        QStyleOptionViewItem option;
        ZelvioTest::TextFit::ViewAccess::Init(*table, &option);
        const QString text = ZelvioTest::TextOfAFractionalWidth(option.font);
        ASSERT_FALSE(text.isEmpty()) << "the font's widths are whole pixels";
        const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        const int whole = QFontMetrics(option.font).horizontalAdvance(text);
        const int reached = qCeil(QFontMetricsF(option.font).horizontalAdvance(text));
        table->setItem(0, 0, new QTableWidgetItem(text));
        table->setColumnWidth(0, (rounded ? whole : reached) + margins);
        QCoreApplication::processEvents();
        const QStringList cut = CutTexts(*shown.window);
        EXPECT_EQ(cut.join('\n').contains(text), rounded)
            << (rounded ? "as wide as the whole-pixel measure: " : "as wide as the pixels the text reaches into: ")
            << cut.join('\n').toStdString();
    }
}

// Columns scrolled out of sight are cut where the columns in sight have the
// room, or where the dialog could be as much wider on its screen, held at
// its size or not; a window that is not a dialog (the main window) may
// scroll.
TEST(TextFitTest, ColumnsOutOfSightAreCutWhereTheyCouldBeShown)
{
    struct Case {
        const char* what;
        int firstWidth;  // the first column's, its least where the table keeps one
        bool least;
        Qt::WindowType window;
        int width;
        bool cut;
        bool held = false;  // the window's size fixed
    } cases[] = {
        {"room to spare in the first column", 200, false, Qt::Window, 300, true},
        {"no room to spare, in a dialog that can widen", 200, true, Qt::Dialog, 300, true},
        {"no room to spare, in a dialog held at its size", 200, true, Qt::Dialog, 300, true, true},
        {"no room to spare, in a main window", 200, true, Qt::Window, 300, false},
        {"no room to spare, in a main window held at its size", 200, true, Qt::Window, 300, false, true},
        {"no room to spare, in a dialog as wide as the screen", 200, true, Qt::Dialog, 5000, false},
        {"all in sight", 60, false, Qt::Dialog, 300, false},
        {"all in sight, in a dialog held at its size", 60, false, Qt::Dialog, 300, false, true},
    };
    for (const Case& c : cases) {
        auto* table = new CTableView;
        table->SetHeaderLabels({QStringLiteral("ID"), QStringLiteral("Status"), QStringLiteral("View")});
        table->header()->setStretchLastSection(false);
        if (c.least)
            table->SetColumnWidths({c.firstWidth, 80, 80});
        else
            for (int column = 0; column < 3; ++column)
                table->setColumnWidth(column, column == 0 ? c.firstWidth : 80);
        table->AddBottomLevelItem();
        table->SetText(0, 0, QStringLiteral("1"));
        table->SetText(0, 1, QStringLiteral("Unlocked"));
        auto window = std::make_unique<QWidget>(nullptr, c.window | Qt::FramelessWindowHint);
        table->setParent(window.get());
        const int width = qMin(c.width, 300);
        table->setGeometry(0, 0, width, 200);
        if (c.held)
            window->setFixedSize(c.width, 240);
        else
            window->resize(c.width, 240);
        window->show();
        ZelvioTest::WaitForUi([&] { return window->isVisible(); });
        QCoreApplication::processEvents();
        const QStringList cut = CutTexts(*window);
        EXPECT_EQ(cut.join('\n').contains(QStringLiteral("out of sight")), c.cut)
            << c.what << ": " << cut.join('\n').toStdString();
    }
}

// The chosen row of a list may be styled with wider borders than the rest:
// it is judged as it is drawn.
TEST(TextFitTest, JudgesAChosenRowInItsOwnStyle)
{
    const QString text = QStringLiteral("Resource User");
    for (const bool chosen : {false, true}) {
        auto* list = new QListWidget;
        list->setStyleSheet(QStringLiteral("QListWidget::item{border:none;padding-left:2px;}"
                                           "QListWidget::item:selected{padding-left:24px;}"));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideRight);
        list->addItem(QStringLiteral("Status"));
        list->addItem(text);
        list->ensurePolished();
        const int width = list->sizeHintForColumn(0) + 2 * list->frameWidth() + 8;
        Shown shown(list, width);
        list->setCurrentRow(chosen ? 1 : 0);
        QCoreApplication::processEvents();
        const QStringList cut = CutTexts(*shown.window);
        EXPECT_EQ(cut.join('\n').contains(text), chosen) << (chosen ? "chosen: " : "not chosen: ")
                                                          << cut.join('\n').toStdString();
    }
}

// The client's table indents its titles: a column widened to what its title
// needs shows it whole, and one narrower by the indent and a little is found
// cut.
TEST(TextFitTest, JudgesTheClientsTableTitlesWhereTheyArePainted)
{
    for (const int less : {0, 10}) {
        auto* table = new CTableView;
        table->SetColumnCount(2);
        table->SetHeaderLabels({QStringLiteral("Index"), QStringLiteral("Holiday Name")});
        table->setColumnWidth(0, 10);
        table->WidenColumnToContents(0);
        table->setColumnWidth(0, table->columnWidth(0) - less);
        Shown shown(table, 400);
        const QStringList cut = CutTexts(*shown.window);
        EXPECT_EQ(cut.join('\n').contains(QStringLiteral("\"Index\"")), less > 0)
            << less << " px less: " << cut.join('\n').toStdString();
    }
}

TEST(TextFitTest, FindsAWindowTitleWiderThanItsTitleBar)
{
    for (const int width : {120, 900}) {
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Camera Configuration of the Lobby DVR"));
        window->resize(width, 200);
        window->show();
        const QStringList cut = CutTexts(*window);
        EXPECT_EQ(cut.join('\n').contains(QStringLiteral("Camera Configuration")), width == 120)
            << width << " px: " << cut.join('\n').toStdString();
    }
}

// A faint text of the kind is found by its name, a plain one not at all.
void ExpectJudged(const QStringList& unreadable, bool faint, const char* kind, const QString& text)
{
    const std::string found = unreadable.join('\n').toStdString();
    if (faint)
        EXPECT_TRUE(unreadable.join('\n').contains(QStringLiteral("\"%1\"").arg(text))) << kind << ": " << found;
    else
        EXPECT_TRUE(unreadable.isEmpty()) << kind << ": " << found;
}

TEST(TextContrastTest, FindsATextUnderThreeToOneOnItsGround)
{
    struct Case {
        const char* what;
        const char* sheet;
        bool unreadable;
    } cases[] = {
        {"black on white", "color:#000000;background:#ffffff;border-image:none;", false},
        {"white on dark red", "color:#ffffff;background:#420202;border-image:none;", false},
        {"white on light grey", "color:#ffffff;background:#c8c8c8;border-image:none;", true},
        {"dark grey on a dark banner", "color:#505050;background:#202020;border-image:none;", true},
        {"green on light green", "color:#00b000;background:#b0f0b0;border-image:none;", true},
    };
    for (const Case& c : cases) {
        for (const bool button : {false, true}) {
            QWidget* widget = button ? static_cast<QWidget*>(new QPushButton(QStringLiteral("Network")))
                                     : new QLabel(QStringLiteral("Step 1: Add Device"));
            widget->setStyleSheet(QStringLiteral("%1{%2}").arg(button ? "QPushButton" : "QLabel", c.sheet));
            Shown shown(widget, 240);
            const QImage picture = shown.window->grab().toImage();
            const QStringList unreadable = UnreadableTexts(*shown.window, picture);
            EXPECT_EQ(!unreadable.isEmpty(), c.unreadable)
                << c.what << (button ? " button: " : " label: ") << unreadable.join('\n').toStdString();
        }
    }
}

// Beyond labels and buttons: each kind of widget that paints a text, its
// text white on light grey in the widget's style sheet, is found; the same
// widget black on white passes.
TEST(TextContrastTest, FindsAFaintTextInEachKindOfWidgetThatPaintsOne)
{
    struct Case {
        const char* kind;
        QString text;
        const char* sheet;  // %1 is the colour of the text, %2 its ground
        std::function<QWidget*()> make;
    } cases[] = {
        {"table cell", QStringLiteral("Lobby DVR"), "QTableWidget{color:%1;background:%2;}",
         [] {
             auto* table = new QTableWidget(2, 1);
             table->setHorizontalHeaderLabels({QStringLiteral("Device")});
             table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Lobby DVR")));
             table->setColumnWidth(0, 160);
             return table;
         }},
        // The chosen row, as the client's lists show it, in its own colours.
        {"chosen row", QStringLiteral("Car park"),
         "QTableWidget::item:selected{color:%1;background:%2;}",
         [] {
             auto* table = new QTableWidget(2, 1);
             table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Entrance")));
             table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Car park")));
             table->setColumnWidth(0, 160);
             table->selectRow(1);
             return table;
         }},
        {"tree cell", QStringLiteral("Stream Media Server"), "QTreeWidget::item{color:%1;background:%2;}",
         [] {
             auto* tree = new QTreeWidget;
             tree->setHeaderHidden(true);
             tree->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Stream Media Server")}));
             return tree;
         }},
        {"header section", QStringLiteral("Holiday Name"), "QHeaderView::section{color:%1;background:%2;}",
         [] {
             auto* table = new CTableView;
             table->SetColumnCount(2);
             table->SetHeaderLabels({QStringLiteral("Index"), QStringLiteral("Holiday Name")});
             table->setColumnWidth(1, 160);
             return table;
         }},
        {"tab title", QStringLiteral("Network"), "QTabBar::tab{color:%1;background:%2;}",
         [] {
             auto* tabs = new QTabWidget;
             tabs->addTab(new QWidget, QStringLiteral("Network"));
             tabs->addTab(new QWidget, QStringLiteral("Storage"));
             return tabs;
         }},
        {"group-box title", QStringLiteral("Snapshot schedule"), "QGroupBox{color:%1;background:%2;}",
         [] { return new QGroupBox(QStringLiteral("Snapshot schedule")); }},
        {"combo box", QStringLiteral("HD720p(1280*720)"), "QComboBox{color:%1;background:%2;}",
         [] {
             auto* combo = new QComboBox;
             combo->addItems({QStringLiteral("HD720p(1280*720)"), QStringLiteral("D1")});
             return combo;
         }},
        {"line edit", QStringLiteral("192.168.1.64"), "QLineEdit{color:%1;background:%2;}",
         [] { return new QLineEdit(QStringLiteral("192.168.1.64")); }},
        // Without an icon a tool button shows its text whatever its style.
        {"tool button without an icon", QStringLiteral("Map View"), "QToolButton{color:%1;background:%2;}",
         [] {
             auto* button = new QToolButton;
             button->setText(QStringLiteral("Map View"));
             return button;
         }},
        {"spin box", QStringLiteral("8000"), "QSpinBox{color:%1;background:%2;}",
         [] {
             auto* spin = new QSpinBox;
             spin->setRange(0, 65535);
             spin->setValue(8000);
             return spin;
         }},
    };
    for (const Case& c : cases) {
        for (const bool faint : {true, false}) {
            QWidget* widget = c.make();
            widget->setStyleSheet(QString::fromLatin1(c.sheet).arg(faint ? "#ffffff" : "#000000",
                                                                   faint ? "#c8c8c8" : "#ffffff"));
            Shown shown(widget, 300);
            const QStringList unreadable = UnreadableTexts(*shown.window, shown.window->grab().toImage());
            ExpectJudged(unreadable, faint, c.kind, c.text);
        }
    }
}

// The texts our own widgets paint, faint (white on light grey) and plain
// (black on white): a title bar's title, menu bar and menu entries.
TEST(TextContrastTest, FindsAFaintTextOurOwnWidgetsOrMenusPaint)
{
    struct Case {
        const char* kind;
        QString text;
        std::function<QWidget*(bool faint)> make;
    } cases[] = {
        {"title bar", QStringLiteral("Remote Configuration"),
         [](bool faint) {
             auto* bar = new CTitleWidget;
             bar->SetTitle(QStringLiteral("Remote Configuration"));
             bar->SetTextColor(faint ? QColor(255, 255, 255) : QColor(0, 0, 0));
             bar->SetBackgroundColor(faint ? QColor(200, 200, 200) : QColor(255, 255, 255));
             bar->setFixedHeight(30);
             return bar;
         }},
        {"menu bar entry", QStringLiteral("System"),
         [](bool faint) {
             QMenuBar* bar = MenuBar();
             bar->setStyleSheet(QStringLiteral("QMenuBar{color:%1;background:%2;}")
                                    .arg(faint ? "#ffffff" : "#000000", faint ? "#c8c8c8" : "#ffffff"));
             return bar;
         }},
        {"menu entry", QStringLiteral("Camera Import"),
         [](bool faint) {
             auto* menu = new QMenu;
             menu->addAction(QStringLiteral("Camera Import"));
             menu->addAction(QStringLiteral("User Manual"))->setShortcut(QKeySequence(Qt::Key_F1));
             menu->setStyleSheet(QStringLiteral("QMenu{color:%1;background:%2;}")
                                     .arg(faint ? "#ffffff" : "#000000", faint ? "#c8c8c8" : "#ffffff"));
             return menu;
         }},
    };
    for (const Case& c : cases) {
        for (const bool faint : {true, false}) {
            QWidget* widget = c.make(faint);
            std::unique_ptr<Shown> inWindow;
            std::unique_ptr<QWidget> own;
            const QWidget* window = widget;
            if (auto* menu = qobject_cast<QMenu*>(widget)) {
                own.reset(menu);
                menu->popup(QPoint(100, 100));
                ZelvioTest::WaitForUi([menu] { return menu->isVisible(); });
                QCoreApplication::processEvents();
            } else {
                inWindow = std::make_unique<Shown>(widget, 300);
                window = inWindow->window.get();
            }
            QWidget& shownWindow = const_cast<QWidget&>(*window);
            const QStringList unreadable = UnreadableTexts(shownWindow, shownWindow.grab().toImage());
            ExpectJudged(unreadable, faint, c.kind, c.text);
        }
    }
}

// A disabled text is judged as well: greyed out, it still reads at 3:1 in
// the client's look, on the pages' grey and on white.
TEST(TextContrastTest, JudgesDisabledTextsAndTheClientsGreyReads)
{
    QLabel* faint = new QLabel(QStringLiteral("Query By Card No."));
    faint->setStyleSheet(QStringLiteral("QLabel{background:#ffffff;} QLabel:disabled{color:#c8c8c8;}"));
    faint->setEnabled(false);
    Shown shownFaint(faint, 240);
    EXPECT_FALSE(UnreadableTexts(*shownFaint.window, shownFaint.window->grab().toImage()).isEmpty())
        << "a faint disabled text passes";

    for (const char* ground : {"#dedede", "#cccccc", "#ffffff"}) {
        auto* panel = new QWidget;
        panel->setObjectName(QStringLiteral("panel"));
        panel->setStyleSheet(QStringLiteral("QWidget#panel{background:%1;}").arg(QLatin1String(ground)));
        panel->setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QVBoxLayout(panel);
        layout->addWidget(new QLabel(QStringLiteral("Query By Card No.")));
        layout->addWidget(new QCheckBox(QStringLiteral("Synchronous Playback")));
        layout->addWidget(new QRadioButton(QStringLiteral("AP PIN")));
        layout->addWidget(new QPushButton(QStringLiteral("Connect")));
        panel->setEnabled(false);
        panel->resize(300, 200);
        Shown shown(panel, 300);
        const QStringList unreadable = UnreadableTexts(*shown.window, shown.window->grab().toImage());
        EXPECT_TRUE(unreadable.isEmpty()) << "on " << ground << ":\n" << unreadable.join('\n').toStdString();
    }
}

// Texts that are not on the window's picture are not judged from it: one
// under a widget shown above it, and one in a dialog the window parents.
TEST(TextContrastTest, JudgesOnlyTheTextsOnThePicture)
{
    auto* hidden = new QLabel(QStringLiteral("Under the cover"));
    hidden->setStyleSheet(QStringLiteral("QLabel{color:#ffffff;background:#c8c8c8;}"));
    Shown shown(hidden, 240);
    auto* cover = new QFrame(shown.window.get());
    cover->setStyleSheet(QStringLiteral("QFrame{background:#ffffff;}"));
    cover->setGeometry(hidden->geometry());
    cover->show();
    auto* dialog = new QWidget(shown.window.get(), Qt::Dialog);
    auto* inDialog = new QLabel(QStringLiteral("In the dialog"), dialog);
    inDialog->setGeometry(0, 200, 200, 30);
    dialog->show();
    ZelvioTest::WaitForUi([&] { return dialog->isVisible(); });
    QCoreApplication::processEvents();
    const QImage picture = shown.window->grab().toImage();
    const QStringList unreadable = UnreadableTexts(*shown.window, picture);
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join('\n').toStdString();
    // Uncovered, the white on light grey is found.
    cover->hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(UnreadableTexts(*shown.window, shown.window->grab().toImage()).isEmpty());
}

}  // namespace

namespace {

TEST(KeptPictureTest, APictureNameAnotherTestKeptFails)
{
    const QString dir = QString::fromUtf8(ZELVIO_ARTEFACT_DIR);
    const QString name = QStringLiteral("kept-twice-check.png");
    QDir().mkpath(dir + QStringLiteral("/.owners"));
    QFile other(dir + QStringLiteral("/.owners/") + name);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    other.write("SomeOtherTest.KeepsThisPicture");
    other.close();
    EXPECT_NONFATAL_FAILURE(ZelvioTest::Keep(QImage(4, 4, QImage::Format_RGB32), QStringLiteral("kept-twice-check.png")),
                            "is kept by SomeOtherTest.KeepsThisPicture as well");
    // Kept again by its owner it passes.
    ZelvioTest::Keep(QImage(4, 4, QImage::Format_RGB32), name);
    QFile::remove(dir + QStringLiteral("/.owners/") + name);
    QFile::remove(dir + QStringLiteral("/") + name);
}

}  // namespace
