// The table kit: the row store and its model, the check-box header, the cell
// editors and the table view's cells, buttons and mouse signals.
#include "Event/CUserDataInterface.h"
#include "Event/PostEvent.h"
#include "Public/CDateEdit.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CRegExpValidator.h"
#include "Public/ColumnsCut.h"
#include "Public/Table/CAppendedRowsLayout.h"
#include "Public/Table/CHeaderView.h"
#include "Public/Table/CRowRelease.h"
#include "Public/Table/CTableDelegate.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "Public/Table/CTreeViewModel.h"

#include "UiTestSupport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QStyleOptionViewItem>
#include <QTest>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// The tests write cell settings straight into the model under these roles, so the numbers have to
// equal those the delegate and the view read. 133 holds a list of choices, 134 whether the cell is
// a button, 137 a QDateTime, 138 a QDate, 152 a regular expression and 153 a limit in bytes. A
// cell may carry several: with 133 and 137 set the delegate makes a combo box, with 137 and 138 a
// date-time editor.
constexpr int kComboRole = 133;
constexpr int kButtonRole = 134;
constexpr int kDateTimeRole = 137;
constexpr int kDateRole = 138;
constexpr int kPatternRole = 152;
constexpr int kLimitRole = 153;

// A table with a header and rows of texts, shown so that cells have places.
struct Table {
    // Each text names its cell, so row 0, column 1 reads "r0c1", and the editor test offers
    // exactly that text as a choice. A row is added before its texts are written. With zero rows
    // only the header is set up, which the insertion tests take as their empty start.
    explicit Table(int rows, int columns = 3)
    {
        QStringList labels;
        for (int c = 0; c < columns; ++c)
            labels << QStringLiteral("Column %1").arg(c);
        view.SetHeaderLabels(labels);
        for (int r = 0; r < rows; ++r) {
            view.AddBottomLevelItem();
            for (int c = 0; c < columns; ++c)
                view.SetText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        }
        view.resize(480, 300);
    }
    void Show()
    {
        view.show();
        // EXPECT records a timeout but does not leave the test, so after a failed exposure the
        // later checks still run and may fail for that reason alone.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QAbstractItemModel* model() const { return view.model(); }
    // The point is in viewport coordinates, so mouse events made from it must go to the viewport
    // and not to the view. A cell the model lacks gives an invalid index and with it an empty
    // rectangle.
    QPoint Centre(int row, int column) const { return view.visualRect(model()->index(row, column)).center(); }

    CTableView view;
};

CUserDataInterface Choice(const QString& text, const QIcon& icon = QIcon())
{
    CUserDataInterface item;
    // Slot 0 carries the text and slot 1 the icon. A null icon is not stored at all, so a choice
    // without a picture has nothing in slot 1.
    item.SetData(text, 0);
    if (!icon.isNull())
        item.SetData(icon, 1);
    return item;
}

QIcon Swatch(const QColor& colour)
{
    // One solid colour, so that a single pixel from the middle tells which icon a cell ended up
    // with; the combo test reads pixel 8,8 for this.
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The delegate's editor for a cell, as the view would make it.
QWidget* EditorFor(CTableView& view, const QModelIndex& index, QWidget* parent)
{
    // The delegate is called without the view here, so the option is filled by hand, and the
    // rectangle is what gives the editor its size. The caller owns the result. The tests hold it
    // in a unique_ptr declared after the parent widget, so the editor goes first and takes itself
    // out of the parent's children; the other way round it would be deleted twice.
    QStyleOptionViewItem option;
    option.rect = view.visualRect(index);
    option.decorationSize = QSize(16, 16);
    return view.itemDelegate()->createEditor(parent, option, index);
}

}  // namespace

TEST(TreeViewItem, EditAndDisplayAreOneValueAndFlagsDefaultTo57)
{
    CTreeViewItem row;
    row.SetData(1, Qt::EditRole, QStringLiteral("Gate"));
    EXPECT_EQ(row.data(1, Qt::DisplayRole).toString(), QStringLiteral("Gate"));
    row.SetData(1, Qt::DisplayRole, QStringLiteral("Yard"));
    EXPECT_EQ(row.data(1, Qt::EditRole).toString(), QStringLiteral("Yard"));
    // A column never written, a negative one and one far beyond the row's data all answer with an
    // invalid QVariant.
    EXPECT_FALSE(row.data(0, Qt::DisplayRole).isValid());
    EXPECT_FALSE(row.data(-1, Qt::DisplayRole).isValid());
    EXPECT_FALSE(row.data(7, Qt::DisplayRole).isValid());

    // Qt's values are 1 for selectable, 8 for drop, 16 for checkable and 32 for enabled, together
    // 57. Editable is 2, so turning it on gives 59, and taking enabled away from that leaves 27.
    // The default thus makes cells checkable but not editable, and tests that need an editor
    // opened by a click set the flags first.
    const int selectableCheckableEnabled = Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable
                                           | Qt::ItemIsEnabled;
    EXPECT_EQ(selectableCheckableEnabled, 57);
    EXPECT_EQ(row.GetFlags(3), 57);
    EXPECT_FALSE(row.GetFlags(3) & Qt::ItemIsEditable);
    row.ChangeFlags(3, true, Qt::ItemIsEditable);
    EXPECT_EQ(row.GetFlags(3), 59);
    row.SetEnabled(3, false);
    EXPECT_EQ(row.GetFlags(3), 59 & ~Qt::ItemIsEnabled);
    // The flags can be read as item data under role 31 as well, so that number is taken in this
    // store.
    EXPECT_EQ(row.data(3, 31).toInt(), row.GetFlags(3));

    CTreeViewModel model(nullptr);
    // The model answers with the same default for an index that points at no row.
    EXPECT_EQ(int(model.flags(QModelIndex())), 57);
}

TEST(TreeViewItem, ChildrenAndColumnsRefuseBadPositions)
{
    struct Case {
        const char* what;
        int position, count;
        bool expected;
        int childrenAfter;
    };
    // A count of zero or less succeeds and removes nothing, even when negative. With two children,
    // positions 0 and 1 exist, so position 2 is refused and the children stay as they were.
    const Case removals[] = {
        {"nothing", 0, 0, true, 2},         {"negative count", 1, -3, true, 2}, {"past the end", 2, 1, false, 2},
        {"negative position", -1, 1, false, 2}, {"the last", 1, 1, true, 1},   {"both", 0, 2, true, 0},
    };
    for (const Case& c : removals) {
        // Each case starts from a fresh row with two children, so that one removal does not change
        // what the next is measured against.
        CTreeViewItem row;
        ASSERT_TRUE(row.InsertChildren(0, 2, 0));
        EXPECT_EQ(row.RemoveChildren(c.position, c.count), c.expected) << c.what;
        EXPECT_EQ(row.ChildCount(), c.childrenAfter) << c.what;
    }
    CTreeViewItem row;
    // An insertion may start at most right behind what is there, so position 1 is refused while
    // the row is empty. After two columns are in, removing two from position 1 would reach past
    // the end, and header column 2 does not exist.
    EXPECT_FALSE(row.InsertChildren(1, 1, 0));
    EXPECT_FALSE(row.InsertColumns(1, 1));
    EXPECT_TRUE(row.InsertColumns(0, 2));
    EXPECT_FALSE(row.RemoveColumns(1, 2));
    EXPECT_FALSE(row.SetHeaderData(2, Qt::DisplayRole, QStringLiteral("x")));
    EXPECT_EQ(row.Child(-1), nullptr);
    EXPECT_EQ(row.ChildNumber(), 0);
    // Naming a parent in the constructor does not add the row to that parent's children;
    // InsertChild does that. Until then the row has a parent that does not list it, and its number
    // is -1. A row with no parent at all answers 0.
    CTreeViewItem stray(&row);
    EXPECT_EQ(stray.ChildNumber(), -1);
}

TEST(TreeViewModel, NotificationsOfWritesColumnsAndClearing)
{
    CTreeViewModel model(nullptr);
    ASSERT_TRUE(model.insertColumns(0, 3));
    for (int c = 0; c < 3; ++c)
        model.setHeaderData(c, Qt::Horizontal, QStringLiteral("H%1").arg(c));
    ASSERT_TRUE(model.insertRows(0, 2));
    for (int c = 0; c < 3; ++c)
        model.setData(model.index(0, c), QStringLiteral("v%1").arg(c));

    // The same value again still reports a change.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Code that listens for dataChanged must therefore not take the signal as proof that a value
    // differs from before.
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("v1")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(model.setData(QModelIndex(), 1));

    // 129 is Qt's AlignLeft (1) plus AlignVCenter (128). The model gives it for the vertical
    // header too, although that header has no texts.
    EXPECT_EQ(model.headerData(2, Qt::Vertical, Qt::TextAlignmentRole).toInt(), 129);
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    ASSERT_TRUE(model.insertRows(0, 1, model.index(0, 0)));
    EXPECT_TRUE(model.index(0, 0, model.index(0, 0)).isValid());
    // Only column 0 of a row has rows below it. Asking for a child under column 1 gives an invalid
    // index even though the row has one.
    EXPECT_FALSE(model.index(0, 0, model.index(0, 1)).isValid());

    // Headers shift with the columns, cell values stay where written.
    ASSERT_TRUE(model.removeColumns(1, 1));
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("H2"));
    // Removing column 1 leaves the titles H0 and H2, yet the row still answers "v1" at 1 and "v2"
    // at 2. The column count follows the header, and an index past it can still be made and read.
    // After a removal, titles and values no longer belong together unless the rows are written
    // again.
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("v1"));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("v2"));

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // With its last columns gone the model drops its rows too and tells of it in one rowsRemoved.
    ASSERT_TRUE(model.removeColumns(0, 2));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(removed.count(), 1);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Clearing an empty model still resets it, so views drop their state, but no row removal is
    // told because there is no row to remove.
    model.Clear();
    EXPECT_EQ(removed.count(), 1);  // removing no rows is refused
    EXPECT_EQ(reset.count(), 1);
}

TEST(TreeViewModel, SingleInsertionsExpandTheFirstNewRowBatchesDoNot)
{
    CTableView view;
    view.SetHeaderLabels({QStringLiteral("Name")});
    auto* model = view.OwnModel();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);

    // Two rows in one call: only the first is opened. A single row is always the first of its
    // call, so rows added one by one all end up open, which other tests have to undo with
    // collapse.
    ASSERT_TRUE(model->insertRows(0, 2));
    EXPECT_TRUE(view.isExpanded(model->index(0, 0)));
    EXPECT_FALSE(view.isExpanded(model->index(1, 0)));
    ASSERT_TRUE(model->insertRow(new CTreeViewItem, 2));
    EXPECT_TRUE(view.isExpanded(model->index(2, 0)));

    // Ownership of these rows passes to the model on insertion, so the test frees none of them.
    QList<CTreeViewItem*> batch;
    for (int i = 0; i < 3; ++i) {
        batch << new CTreeViewItem;
        batch.back()->SetData(0, Qt::DisplayRole, QStringLiteral("found %1").arg(i));
    }
    ASSERT_TRUE(model->insertRows(1, batch));
    ASSERT_EQ(inserted.count(), 3);
    // The batch of three goes in at row 1 under one notification with first 1 and last 3. "found
    // 0" lands at row 1, so row 2 reads "found 1".
    EXPECT_EQ(inserted.at(2).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(2).at(2).toInt(), 3);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_FALSE(view.isExpanded(model->index(row, 0))) << row;
        EXPECT_EQ(model->parent(model->index(row, 0)), QModelIndex());
    }
    EXPECT_EQ(model->index(2, 0).data().toString(), QStringLiteral("found 1"));

    // Refused positions notify nothing.
    EXPECT_FALSE(model->insertRows(9, 1));
    EXPECT_FALSE(model->removeRows(5, 2));
    EXPECT_EQ(inserted.count(), 3);
}

TEST(CheckBoxHeader, StateFollowsTheRowsColumnZero)
{
    // -1: the row has no check box; it counts as unchecked.
    struct Case {
        std::vector<int> rows;
        int expected;
    };
    // The header reads 2 when the table has rows and all of them are at 2, 0 when none is, and 1
    // otherwise. A partly checked row counts as not checked, so {1, 1} gives 0 while {2, 1} gives
    // 1.
    const Case cases[] = {
        {{}, 0},        {{2, 2, 2}, 2}, {{0, 0}, 0},  {{2, 0, 2}, 1},
        {{2, 2, -1}, 1}, {{1, 1}, 0},    {{2, 1}, 1}, {{-1}, 0},
    };
    for (const Case& c : cases) {
        Table table(int(c.rows.size()), 2);
        // Gives the header a check state in the first place. A header without one shows no box.
        table.view.SetHeaderCheckState(0, false);
        // Starting from the other state, so that every case must be judged.
        table.model()->setHeaderData(0, Qt::Horizontal, c.expected == 2 ? 0 : 2, Qt::CheckStateRole);
        QSignalSpy changed(&table.view, &CTableView::SignalHeaderCheckStateChanged);
        for (size_t r = 0; r < c.rows.size(); ++r) {
            if (c.rows[r] >= 0)
                table.model()->setData(table.model()->index(int(r), 0), c.rows[r], Qt::CheckStateRole);
        }
        // These two cases write no check state, so nothing would make the header judge its rows.
        // Adding a row and taking it off again does, and leaves the table as the case describes
        // it.
        if (c.rows.empty() || c.rows == std::vector<int>{-1})
            table.view.AddBottomLevelItem(), table.view.RemoveBottomRow();
        EXPECT_EQ(table.model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), c.expected)
            << ::testing::PrintToString(c.rows);
        // Only the last signal is compared, because the state may pass through others on the way:
        // with three rows the header can read 1 until the third one is checked.
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_EQ(changed.last().at(0).toInt(), c.expected);
    }
}

namespace {

// A row that counts its destruction.
class CountedRow : public CTreeViewItem {
public:
    // The counter is held by reference and has to outlive the rows, also those a model still frees
    // while it is being destroyed.
    explicit CountedRow(int& gone) : m_gone(gone) { SetData(0, Qt::DisplayRole, QStringLiteral("row")); }
    ~CountedRow() override { ++m_gone; }

private:
    int& m_gone;
};

}  // namespace

// Rows taken out leave the model at once and are freed over later turns of
// the event loop, children too; rows left and a model destroyed with rows
// still pending lose nothing and leak nothing.
TEST(TreeViewModel, RemovedRowsLeaveAtOnceAndAreFreedInPieces)
{
    // Several pieces' worth of rows, so that one turn of freeing cannot finish them.
    constexpr int kRows = 3 * CRowRelease::kPiece;
    int gone = 0;
    {
        Table table(0, 1);
        QList<CTreeViewItem*> rows;
        for (int r = 0; r < kRows; ++r) {
            auto* row = new CountedRow(gone);
            // The child counts as well, so each row taken out adds 2 to the counter once it is
            // freed.
            row->InsertChild(0, new CountedRow(gone));
            rows.append(row);
        }
        table.view.AddTopLevelItems(rows);
        ASSERT_EQ(table.model()->rowCount(), kRows);
        // Keeps ten rows at each end, 20 in all. The rows leave the model inside this call, yet
        // the counter is still 0 after it, which shows that freeing has not begun.
        ASSERT_TRUE(table.model()->removeRows(10, kRows - 20));
        EXPECT_EQ(table.model()->rowCount(), 20);
        EXPECT_EQ(gone, 0);
        EXPECT_TRUE(ZelvioTest::WaitForUi([&] { return gone == 2 * (kRows - 20); }));
        EXPECT_EQ(table.model()->rowCount(), 20);
        // Row 15 is one of the ten that stood at the end and moved up. Reading it after the others
        // are freed shows that the rows kept were not freed with them.
        EXPECT_EQ(table.model()->index(15, 0).data().toString(), QStringLiteral("row"));
        // Clearing puts the last 20 rows up for freeing as well. The block ends before the event
        // loop turns again, so their destruction is left to the table's own, and the count after
        // the block proves that it happens.
        table.view.Clear();
        EXPECT_EQ(table.model()->rowCount(), 0);
        EXPECT_LT(gone, 2 * kRows);
    }
    EXPECT_EQ(gone, 2 * kRows);
}

// Rows a search thread made are freed here, on the GUI thread, into that
// thread's part of the allocator. They are all freed, and none of their
// blocks is left set aside for a later sort, which would come at once and
// hold this thread: glibc reports such blocks, a sanitizer's allocator has
// none.
TEST(TreeViewModel, RowsMadeOnAnotherThreadLeaveNoBlocksSetAside)
{
    constexpr int kRows = 5 * CRowRelease::kPiece;
    int gone = 0;
    QList<CTreeViewItem*> rows;
    // The thread writes the list and its rows without a lock; join() below hands them over before
    // this thread touches them.
    std::thread maker([&] {
        for (int r = 0; r < kRows; ++r) {
            auto* row = new CountedRow(gone);
            // Eight texts per row, each formatted anew and so with a block of its own. This makes
            // many small allocations in the other thread's part of the allocator.
            for (int column = 1; column < 9; ++column)
                row->SetData(column, Qt::DisplayRole, QStringLiteral("Remote login %1").arg(r));
            rows.append(row);
        }
    });
    maker.join();
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(ZELVIO_THREAD_SANITIZER)
    // fsmblks is glibc's count of bytes in small freed blocks that are kept aside unmerged. It is
    // read before the release so that only the growth is judged, with 64 KiB allowed for other
    // activity.
    const size_t setAside = mallinfo2().fsmblks;
#endif
    CRowRelease release;
    release.Release(rows);
    // Frees piece by piece by hand, so the test needs no event loop and ends when nothing is
    // pending.
    while (release.Pending() > 0)
        release.FreePiece(CRowRelease::kPiece);
    EXPECT_EQ(gone, kRows);
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(ZELVIO_THREAD_SANITIZER)
    // Each row's texts alone are far more than this.
    EXPECT_LT(mallinfo2().fsmblks, setAside + 64 * 1024);
#endif
}

// A column widens to the widest of the rows inserted, found among many, and
// never narrows for a short one.
TEST(TableView, InsertedRowsWidenTheirColumn)
{
    Table table(0, 2);
    table.view.setColumnWidth(1, 30);
    // The table does not widen by itself here; this connection does it from the model's
    // notification, with the same row range the model tells.
    QObject::connect(table.model(), &QAbstractItemModel::rowsInserted, &table.view,
                     [&](const QModelIndex& parent, int first, int last) {
                         table.view.WidenColumnToRows(1, parent, first, last);
                     });
    const auto add = [&](const QStringList& texts) {
        QList<CTreeViewItem*> rows;
        for (const QString& text : texts) {
            auto* row = new CTreeViewItem;
            row->SetData(1, Qt::DisplayRole, text);
            rows.append(row);
        }
        table.view.AddTopLevelItems(rows);
    };
    // The width a cell asks for by the view's own measure. The column may end up wider than this,
    // so the checks use it as a lower bound.
    const auto needed = [&](int row) { return table.view.sizeHintForIndex(table.model()->index(row, 1)).width(); };
    QStringList many;
    for (int r = 0; r < 300; ++r)
        many << QStringLiteral("x%1").arg(r);
    // A row in the middle, so that measuring only the first or last rows of the batch would miss
    // it.
    many[157] = QStringLiteral("the widest text of them all, by far");
    add(many);
    EXPECT_GE(table.view.columnWidth(1), needed(157));
    const int wide = table.view.columnWidth(1);
    add({ QStringLiteral("short") });
    EXPECT_EQ(table.view.columnWidth(1), wide);
    add({ QStringLiteral("a text wider still than the widest before it") });
    // Rows 0 to 299 are the first batch and row 300 is the short one, so the last text stands in
    // row 301.
    EXPECT_GE(table.view.columnWidth(1), needed(301));
    EXPECT_GT(table.view.columnWidth(1), wide);
}

// A whole column of many rows widens to its widest cell as measuring every
// cell would, and to its title; a hidden row needs no room.
TEST(TableView, AColumnOfManyRowsWidensToItsWidestCell)
{
    Table table(300, 2);
    table.view.SetHeaderLabel(0, QStringLiteral("A title wider than every name of the rows below it"));
    table.view.SetText(157, 1, QStringLiteral("the widest text of them all, by far"));
    // Wider than the text in row 157 but in a hidden row. If hidden rows were measured, the column
    // would come out too wide and the comparison below would fail.
    table.view.SetText(40, 1, QStringLiteral("a hidden text wider still than the widest shown one"));
    table.view.setRowHidden(40, QModelIndex(), true);
    table.view.SetColumnWidths({ 20, 20 });
    // What measuring every shown cell gives.
    const int wanted = static_cast<QAbstractItemView&>(table.view).sizeHintForColumn(1);
    EXPECT_EQ(wanted, table.view.sizeHintForIndex(table.model()->index(157, 1)).width());
    table.view.WidenColumnToContents(1);
    // With the kit's two pixels over the hint, which rounds.
    EXPECT_EQ(table.view.columnWidth(1), wanted + 2);
    table.view.WidenColumnToContents(0);
    // No cell of column 0 is as wide as its title, so here the header's own size hint decides.
    EXPECT_EQ(table.view.columnWidth(0), table.view.header()->sectionSizeHint(0));
    // Never narrower.
    table.view.setColumnWidth(1, 900);
    table.view.WidenColumnToContents(1);
    EXPECT_EQ(table.view.columnWidth(1), 900);
}

// Following its rows, a column widens to a text written into a row added
// empty, to rows built elsewhere, to the rows of a model set later, and keeps
// the rows there whole when the widths are given again.
TEST(TableView, ColumnsFollowTheTextsOfTheirRows)
{
    Table table(0, 2);
    table.view.SetColumnsFollowRows(true);
    table.view.SetColumnWidths({ 30, 30 });
    const auto needed = [&](int row, int column) {
        return table.view.sizeHintForIndex(table.view.model()->index(row, column)).width();
    };
    // The row arrives empty, so measuring at insertion finds nothing to widen for. Only the later
    // write of the text can do it.
    const int row = table.view.AddBottomLevelItem();
    table.view.SetText(row, 1, QStringLiteral("Normal Status"));
    EXPECT_GE(table.view.columnWidth(1), needed(row, 1)) << "written after the row was added";
    // The first row holds index 0, so this one becomes row 1. Its text is in place before the
    // insertion, which leaves the insertion as the only occasion to measure it.
    auto* built = new CTreeViewItem;
    built->SetData(0, Qt::DisplayRole, QStringLiteral("2026-12-20 00:49:02"));
    table.view.AddTopLevelItems({ built });
    EXPECT_GE(table.view.columnWidth(0), needed(1, 0)) << "a row built elsewhere";
    // 30 pixels are too few for the texts already there. Giving widths therefore sets a wish that
    // the rows may exceed, not a final width.
    table.view.SetColumnWidths({ 30, 30 });
    EXPECT_GE(table.view.columnWidth(0), needed(1, 0)) << "widths given again";
    EXPECT_GE(table.view.columnWidth(1), needed(row, 1)) << "widths given again";

    QStandardItemModel other(0, 2);
    table.view.setModel(&other);
    table.view.SetColumnWidths({ 30, 30 });
    other.appendRow({ new QStandardItem(QStringLiteral("1")), new QStandardItem() });
    // The item is filled after its row is in the model, so a model that is not the kit's own must
    // be followed through its data changes too.
    other.item(0, 1)->setText(QStringLiteral("Failed to setup alarm"));
    EXPECT_GE(table.view.columnWidth(1), needed(0, 1)) << "another model";
    // Takes the view off the local model, which is destroyed before the table because it was
    // declared after it.
    table.view.setModel(nullptr);
}

// A batch of many rows widens each column to its own widest cell, wherever
// in the batch that is, and leaves a hidden column alone.
TEST(TableView, ABatchOfRowsWidensEveryColumnToItsOwnWidestCell)
{
    Table table(0, 4);
    table.view.SetColumnsFollowRows(true);
    table.view.SetColumnWidths({ 20, 20, 20, 20 });
    table.view.setColumnHidden(2, true);
    // One row per column: near the start, deep in the batch, and the very last. A measure that
    // samples rows or stops early would miss at least one of them.
    const int widest[] = { 7, 3000, 150, 4999 };
    QList<CTreeViewItem*> rows;
    for (int r = 0; r < 5000; ++r) {
        auto* row = new CTreeViewItem;
        for (int column = 0; column < 4; ++column)
            row->SetData(column, Qt::DisplayRole,
                         r == widest[column] ? QStringLiteral("the widest text of column %1, by far").arg(column)
                                             : QStringLiteral("r%1").arg(r));
        rows.append(row);
    }
    table.view.AddTopLevelItems(rows);
    for (int column : { 0, 1, 3 }) {
        const QModelIndex cell = table.model()->index(widest[column], column);
        // Equality, not a lower bound: the width is the widest cell's hint plus the two pixels, so
        // a column widened by another column's text fails here too.
        EXPECT_EQ(table.view.columnWidth(column), table.view.sizeHintForIndex(cell).width() + 2) << column;
    }
    EXPECT_EQ(table.view.columnWidth(2), 0) << "hidden";
    table.view.setColumnHidden(2, false);
    // Once shown, the column comes back at the least width the table keeps for it, not at the 0 it
    // reported while hidden.
    EXPECT_EQ(table.view.columnWidth(2), table.view.ColumnLeast(2));
}

// A column fitted to a sample holds the sample to the whole pixel its width
// reaches into: a fraction of a pixel too few and the view elides it.
TEST(TableView, ASampleFitsItsColumnToTheWholePixel)
{
    Table table(0, 1);
    // The font is final only after polishing, and the sample has to be chosen for the font the
    // cells are drawn with.
    table.view.ensurePolished();
    const QString sample = ZelvioTest::TextOfAFractionalWidth(table.view.font());
    ASSERT_FALSE(sample.isEmpty()) << "the font's widths are whole pixels";
    table.view.SetColumnWidths({ 10 }, { sample });
    // Qt's common style leaves the focus frame margin plus one pixel on each side of a cell's
    // text.
    const int margins =
        2 * (table.view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table.view) + 1);
    // A text of 40.3 pixels, for example, needs 41. Cutting the fraction off would leave the
    // column a pixel short.
    EXPECT_GE(table.view.columnWidth(0), qCeil(QFontMetricsF(table.view.font()).horizontalAdvance(sample)) + margins);
}

namespace {

// A window that grows to the least size of the one table it holds, a table
// with these columns; Show keeps the columns in sight and shows the window
// at 200 x 200.
struct InSightWindow {
    InSightWindow(const QStringList& headers, const QList<int>& widths)
    {
        auto* layout = new QVBoxLayout(&window);
        // Ties the window's minimum size to the layout's. When the table asks for more width, the
        // window has to grow with it, which is what the tests watch.
        layout->setSizeConstraint(QLayout::SetMinimumSize);
        table = new CTableView;
        layout->addWidget(table);
        table->SetHeaderLabels(headers);
        table->SetColumnWidths(widths);
    }
    bool Show()
    {
        // Set before the first show, so that the 200 pixels asked for below already give way to
        // the columns' width when those need more.
        table->SetColumnsInSight(true);
        window.resize(200, 200);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // The table is created on the heap and handed to this window through the layout, so the window
    // deletes it; the pointer below only refers to it.
    QWidget window;
    CTableView* table = nullptr;
};

}  // namespace

// A table that keeps its columns in sight asks for their width, with the
// room of its scroll bar, also when a column widens; its stretched last
// column asks only for its own least, so the table does not grow by itself.
TEST(TableView, ColumnsInSightAreTheTablesLeastWidth)
{
    InSightWindow shownWindow({ QStringLiteral("ID"), QStringLiteral("File Name"), QStringLiteral("View") },
                              { 60, 170, 50 });
    ASSERT_TRUE(shownWindow.Show());
    QWidget& window = shownWindow.window;
    CTableView* table = shownWindow.table;
    // Lets pending layouts run first. Then it asks that nothing is left to scroll sideways and
    // that at least the 50 pixels given to the last column fit into the viewport.
    const auto shown = [&] {
        QCoreApplication::processEvents();
        return table->horizontalScrollBar()->maximum() == 0
               && table->header()->sectionViewportPosition(2) + 50 <= table->viewport()->width();
    };
    EXPECT_TRUE(shown()) << window.width();
    const int width = window.width();
    // From 170 to 300 pixels is 130 more, and the window has to gain at least that.
    table->setColumnWidth(1, 300);
    EXPECT_TRUE(shown()) << window.width();
    EXPECT_GE(window.width(), width + 130);
    // The stretched last column takes up whatever width is left. If that width counted as wanted,
    // each round would ask for a larger window, so three rounds show whether the size stands
    // still.
    for (int i = 0; i < 3; ++i) {
        const int before = window.width();
        window.adjustSize();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.width(), before) << "grew by itself";
    }
}

// A stretched last column widened to a text asks for that width too,
// whether the text came with a row or was measured afterwards: the window
// grows to it instead of scrolling it out of sight.
TEST(TableView, AStretchedLastColumnInSightAsksForItsTexts)
{
    for (bool follow : { true, false }) {
        SCOPED_TRACE(follow);
        InSightWindow shownWindow({ QStringLiteral("ID"), QStringLiteral("Start Time") }, { 60, 60 });
        CTableView* table = shownWindow.table;
        table->SetColumnsFollowRows(follow);
        ASSERT_TRUE(shownWindow.Show());
        QWidget& window = shownWindow.window;
        const int row = table->AddTopLevelItem();
        table->SetText(row, 0, QStringLiteral("1"));
        table->SetText(row, 1, QStringLiteral("2026-12-10 08:00:00 and a long remark"));
        // Without following, writing the text widens nothing, so the column is measured here. Both
        // ways must lead to the same request to the window.
        if (!follow)
            table->WidenColumnToContents(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(ZelvioTest::ColumnsCut(*table), QStringList()) << window.width();
    }
}

// Columns wider than the screen holds: the window grows to the screen's
// width, not past it, and the rest scrolls.
TEST(TableView, ColumnsInSightAskNoMoreThanTheScreenHolds)
{
    InSightWindow shownWindow({ QStringLiteral("ID"), QStringLiteral("Description"), QStringLiteral("View") },
                              { 60, 300, 50 });
    ASSERT_TRUE(shownWindow.Show());
    QWidget& window = shownWindow.window;
    CTableView* table = shownWindow.table;
    const int screen = window.screen()->availableGeometry().width();
    table->setColumnWidth(1, screen + 200);
    // A layout can post the next one, so several rounds are run before the sizes are read.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(window.width(), screen);
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
}

// The header's box follows the top-level rows; a box below them changes it
// only through its parent's box.
TEST(CheckBoxHeader, RowsBelowCountThroughTheirParent)
{
    Table table(0, 1);
    auto* parent = new CTreeViewItem;
    // The child goes in before its parent joins the table, so it arrives without a notification of
    // its own.
    parent->InsertChild(0, new CTreeViewItem);
    table.view.AddTopLevelItems({ parent });
    table.view.SetHeaderCheckState(0, false);
    const QModelIndex top = table.model()->index(0, 0);
    // Gives the parent a box that is off. The checked child below it then leaves the header at 0,
    // and only the parent's own change moves the header to 2.
    table.model()->setData(top, 0, Qt::CheckStateRole);
    table.model()->setData(table.model()->index(0, 0, top), 2, Qt::CheckStateRole);
    EXPECT_EQ(table.model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 0);
    table.model()->setData(top, 2, Qt::CheckStateRole);
    EXPECT_EQ(table.model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 2);
}

TEST(CheckBoxHeader, ClicksSetTheRowsOrOnlyAsk)
{
    Table table(3, 2);
    table.view.SetHeaderCheckState(0, false);
    // One row of three is checked, so the header starts at 1, the state from which a click has to
    // decide between all and none.
    table.view.SetCheckState(0, 0, true);
    table.view.SetCheckState(1, 0, false);
    table.view.SetCheckState(2, 0, false);
    table.Show();
    CHeaderView* header = table.view.HeaderView();
    ASSERT_EQ(table.model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 1);
    ASSERT_FALSE(header->CheckBoxRect().isNull());

    // Both signals write into one list, because their order matters: the click is told before the
    // change it causes.
    std::vector<std::string> order;
    QObject::connect(header, &CHeaderView::SignalHeadClicked,
                     [&](int state) { order.push_back("clicked " + std::to_string(state)); });
    QObject::connect(&table.view, &CTableView::SignalHeaderCheckStateChanged,
                     [&](int state) { order.push_back("changed " + std::to_string(state)); });
    const QPoint box = header->CheckBoxRect().center();

    // From the partly checked state a click goes to 2, and all three rows follow.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(order, (std::vector<std::string>{"clicked 2", "changed 2"}));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(table.view.GetUserDefineData(r, 0, Qt::CheckStateRole).toInt(), 2) << r;

    order.clear();
    // Now the click only reports the state it would lead to, 0, while header and rows stay at 2.
    // Whoever listens has to apply it.
    header->SetAutoChangeCheckbox(false);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(order, (std::vector<std::string>{"clicked 0"}));
    EXPECT_EQ(table.model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 2);

    // Only column 0's check states count; texts change nothing.
    order.clear();
    table.view.SetText(1, 0, QStringLiteral("renamed"));
    table.view.SetCheckState(1, 1, false);
    EXPECT_TRUE(order.empty());
    // While checked rows are left the header stays at 2. The removal of the last one brings it to
    // 0, so there is a single change, and the call on the empty table ends the loop.
    while (table.view.RemoveBottomRow()) {
    }
    EXPECT_EQ(order, (std::vector<std::string>{"changed 0"}));
}

TEST(CheckBoxHeader, NoBoxWithoutAHeaderStateAndItsPlaceFollowsTheIndentation)
{
    Table table(2, 2);
    table.Show();
    CHeaderView* header = table.view.HeaderView();
    QSignalSpy clicked(header, &CHeaderView::SignalHeadClicked);
    // Clicks where a box would stand. With no state on the header there is no rectangle to hit, so
    // no click is reported.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, header->height() / 2));
    EXPECT_TRUE(header->CheckBoxRect().isNull());
    EXPECT_EQ(clicked.count(), 0);

    for (const int indentation : {0, 16}) {
        table.view.setIndentation(indentation);
        table.view.SetHeaderCheckState(0, true);
        // repaint() paints before it returns, so the rectangle read next belongs to the
        // indentation just set and not to the last paint.
        header->viewport()->repaint();
        EXPECT_EQ(header->CheckBoxRect().left(), indentation + 3) << indentation;
        EXPECT_EQ(header->CheckBoxRect().size(), QSize(16, 16));
    }
}

// The first section's title stands beside its box up to the section's end,
// wherever the section stands: moved along or scrolled to one side.
TEST(CheckBoxHeader, TheTitleBesideTheBoxReachesTheSectionsEnd)
{
    Table table(2, 2);
    table.view.SetHeaderCheckState(0, true);
    const CHeaderView* header = table.view.HeaderView();
    for (const int left : {0, 100, -40}) {
        const QRect section(left, 0, 150, 24);
        const QRect text = header->TextRect(section, 0);
        // The text keeps the same distance from the section's left edge at each place. At -40 the
        // section ends at -40 + 150 - 1 = 109, and so must the text. A rectangle that mixed up
        // width and right edge would pass only at 0.
        EXPECT_EQ(text.left(), header->TextRect(QRect(0, 0, 150, 24), 0).left() + left) << left;
        EXPECT_EQ(text.right(), section.right()) << left;
        EXPECT_EQ(text.top(), section.top());
        EXPECT_EQ(text.bottom(), section.bottom());
    }
}

// Each row ends in a grey line from two pixels in to its right edge, and
// only while the grid is shown.
TEST(TableView, EachRowEndsInAGreyLineFromTwoPixelsInWhileTheGridShows)
{
    const QColor grey(229, 229, 229);
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "grid shown" : "grid hidden");
        Table table(3);
        table.view.ShowGridLine(grid);
        table.Show();
        const QImage shown = table.view.viewport()->grab().toImage();
        for (int row = 0; row < 3; ++row) {
            // Joins the first and third cell into the rectangle of the whole row, from which the
            // ends of the line are taken.
            const QRect cells = table.view.visualRect(table.model()->index(row, 0))
                                    .united(table.view.visualRect(table.model()->index(row, 2)));
            const int y = cells.bottom();
            // The row may be wider than the viewport, and pixels outside the picture cannot be
            // read.
            const int right = std::min(cells.right(), shown.width() - 1);
            int greyPixels = 0;
            for (int x = cells.left() + 2; x <= right; ++x)
                greyPixels += shown.pixelColor(x, y) == grey ? 1 : 0;
            // Counting x from left + 2 to right gives right - left - 1 pixels; with left 0 and
            // right 299 that is 298. One pixel of another colour in between fails the check.
            EXPECT_EQ(greyPixels, grid ? right - cells.left() - 1 : 0) << "row " << row;
            if (grid && cells.left() + 1 >= 0) {
                EXPECT_NE(shown.pixelColor(cells.left() + 1, y), grey) << "row " << row;
            }
        }
    }
}

TEST(TableView, CellsColumnsAndRows)
{
    Table table(1, 3);
    CTableView& view = table.view;
    // Writing to column 3 of a three-column table adds that column with an empty title. The text
    // also becomes the cell's tooltip.
    view.SetText(0, 3, QStringLiteral("Online"));
    EXPECT_EQ(table.model()->columnCount(), 4);
    EXPECT_EQ(table.model()->headerData(3, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(view.GetText(0, 3), QStringLiteral("Online"));
    EXPECT_EQ(view.GetUserDefineData(0, 3, Qt::ToolTipRole).toString(), QStringLiteral("Online"));
    // A row that does not exist reads as an empty text, and a write to it is refused instead of
    // adding the row.
    EXPECT_EQ(view.GetText(5, 0), QString());
    EXPECT_FALSE(view.SetUserDefineData(5, 0, 1));

    // Two leading spaces are gone in the end while a single one stays, so only the pair is treated
    // as padding.
    view.SetHeaderLabel(1, QStringLiteral("  Name"));
    view.SetHeaderLabel(2, QStringLiteral(" Address"));
    view.SetHeaderCheckState(1, true);
    view.SetHeaderCheckState(2, true);
    view.SetHeaderCheckState(9, true);
    EXPECT_EQ(table.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(table.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" Address"));

    view.SetHeaderLabels({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Labels are added behind the columns there are: 4 + 3 = 7. The check state given to column 9
    // above created no column.
    EXPECT_EQ(table.model()->columnCount(), 7);

    // AddTopLevelItem puts its row at the front and AddBottomLevelItem at the end, and both return
    // the new row's number. The counts run 1, 2, 3, then 4 after InsertItem(1), while
    // InsertItem(9) lies past the end and returns -1.
    EXPECT_EQ(view.AddTopLevelItem(), 0);
    EXPECT_EQ(view.AddBottomLevelItem(), 2);
    EXPECT_EQ(view.InsertItem(1), 1);
    EXPECT_EQ(view.InsertItem(9), -1);
    EXPECT_EQ(view.TopLevelItemCount(), 4);
    EXPECT_TRUE(view.RemoveItem(0));
    EXPECT_FALSE(view.RemoveItem(3));
    view.Clear();
    EXPECT_EQ(view.GetRowCount(), 0);
    QSignalSpy removed(table.model(), &QAbstractItemModel::rowsRemoved);
    EXPECT_FALSE(view.RemoveBottomRow());
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(view.AddBottomLevelItem(), 0);

    // Flags go into the row without a notification.
    QSignalSpy changed(table.model(), &QAbstractItemModel::dataChanged);
    view.SetFlags(0, 1, Qt::ItemIsEnabled | Qt::ItemIsEditable);
    // A view is not told to repaint after a change of flags, so a caller who wants the look to
    // follow has to see to that separately.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(view.GetFlags(0, 1), int(Qt::ItemIsEnabled | Qt::ItemIsEditable));
    EXPECT_EQ(view.GetFlags(0, 0), 57);
    // Row 4 does not exist, and a missing row has no flags, not the default 57.
    EXPECT_EQ(view.GetFlags(4, 0), 0);
    view.SetMaxLength(0, 1, 32);
    EXPECT_EQ(view.GetUserDefineData(0, 1, kLimitRole).toInt(), 32);
}

TEST(TableView, SignalOrderOnPressAndRelease)
{
    struct Case {
        const char* what;
        Qt::MouseButton button;
        // A release column of -1 stands for a spot below the rows, where no cell is.
        int pressColumn, releaseColumn;
        std::vector<std::string> expected;
    };
    // Column 1 is a button cell, column 2 plain.
    const Case cases[] = {
        {"left on the button", Qt::LeftButton, 1, 1, {"pressed 0,1", "clicked 0,1", "release 0,1"}},
        {"left, released elsewhere", Qt::LeftButton, 1, 2, {"pressed 0,1", "release 0,2"}},
        {"right on the button", Qt::RightButton, 1, 1, {"release 0,1"}},
        {"left on a plain cell", Qt::LeftButton, 2, 2, {"release 0,2"}},
        {"left, released outside the rows", Qt::LeftButton, 1, -1, {"pressed 0,1", "release -1,-1"}},
    };
    // A click needs the left button pressed and released on the same button cell. The release is
    // told last in each case, also for the right button and for plain cells, with the cell under
    // the release point or an invalid index (-1,-1) when there is none.
    for (const Case& c : cases) {
        Table table(2, 3);
        table.view.SetButtonState(0, 1, QStringLiteral("Config"), Swatch(Qt::blue));
        table.Show();
        std::vector<std::string> order;
        // Makes one slot per signal. The name is captured by value because the inner lambda lives
        // on after this call has returned.
        const auto record = [&order](const char* name) {
            return [&order, name](const QModelIndex& index) {
                order.push_back(std::string(name) + " " + std::to_string(index.row()) + ","
                                + std::to_string(index.column()));
            };
        };
        QObject::connect(&table.view, &CTableView::PressedBtn, record("pressed"));
        QObject::connect(&table.view, &CTableView::ClickedBtn, record("clicked"));
        QObject::connect(&table.view, &CTableView::SignalClickRelease, record("release"));
        QWidget* viewport = table.view.viewport();
        // Two rows leave the lower part of the viewport empty, so five pixels above its bottom
        // edge no row is hit.
        const QPoint release = c.releaseColumn < 0 ? QPoint(20, viewport->height() - 5)
                                                   : table.Centre(0, c.releaseColumn);
        QTest::mousePress(viewport, c.button, Qt::NoModifier, table.Centre(0, c.pressColumn));
        QTest::mouseRelease(viewport, c.button, Qt::NoModifier, release);
        EXPECT_EQ(order, c.expected) << c.what;
    }
}

TEST(TableView, ButtonCellsAndTheOpenMouseCursor)
{
    Table table(2, 4);
    CTableView& view = table.view;
    view.SetButtonState(0, 1, QStringLiteral("Config"), Swatch(Qt::blue));
    view.SetButtonState(1, 1, QStringLiteral("Config"), Swatch(Qt::blue));
    // Takes the button away again: the role turns false and the icon goes, and the cell counts as
    // plain for the mouse.
    view.SetButtonState(1, 1, false);
    view.SetFlags(0, 2, Qt::ItemIsEnabled | Qt::ItemIsEditable);
    EXPECT_FALSE(view.GetUserDefineData(1, 1, kButtonRole).toBool());
    EXPECT_TRUE(view.GetUserDefineData(1, 1, Qt::DecorationRole).value<QIcon>().isNull());
    struct Case {
        int row, column;
        bool clickable;
    };
    // A button cell and an editable cell both invite a click. The cleared button and a cell with
    // default flags do not.
    const Case cases[] = {{0, 1, true}, {0, 2, true}, {1, 1, false}, {1, 3, false}};
    view.SetOpenMouseState(true);
    table.Show();
    EXPECT_TRUE(view.hasMouseTracking());
    for (const Case& c : cases) {
        EXPECT_EQ(view.CheckMouseValid(table.model()->index(c.row, c.column)), c.clickable);
        // The event is built and sent by hand, so the result does not depend on where the real
        // pointer stands.
        QMouseEvent move(QEvent::MouseMove, table.Centre(c.row, c.column), view.viewport()->mapToGlobal(
                             table.Centre(c.row, c.column)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        EXPECT_EQ(view.cursor().shape(), c.clickable ? Qt::PointingHandCursor : Qt::ArrowCursor)
            << c.row << "," << c.column;
    }

    // A button cell tells its row and column.
    QSignalSpy clicked(&view, &CTableView::ClickedBtn);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, table.Centre(0, 1));
    ASSERT_EQ(clicked.count(), 1);
    const QModelIndex cell = clicked.at(0).at(0).value<QModelIndex>();
    EXPECT_EQ(cell.row(), 0);
    EXPECT_EQ(cell.column(), 1);

    // In open-mouse mode one press opens an editable cell.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, table.Centre(0, 2));
    // indexWidget returns an open editor as well, so a widget here means that the single press
    // opened one.
    EXPECT_NE(view.indexWidget(table.model()->index(0, 2)), nullptr);
}

TEST(TableView, AnotherModelReplacesTheOwnOne)
{
    CTableView view;
    // QPointer turns null when its object is deleted, which shows that the view frees its own
    // model once another is set. Code that kept a plain pointer from OwnModel() would be left with
    // a dangling one.
    QPointer<CTreeViewModel> own = view.OwnModel();
    QStandardItemModel groups;
    for (int g = 0; g < 2; ++g) {
        auto* group = new QStandardItem(QStringLiteral("Group %1").arg(g));
        group->appendRow(new QStandardItem(QStringLiteral("Camera")));
        groups.appendRow(group);
    }
    view.setModel(&groups);
    EXPECT_TRUE(own.isNull());
    EXPECT_EQ(view.OwnModel(), nullptr);
    EXPECT_TRUE(view.isExpanded(groups.index(0, 0)));
    EXPECT_TRUE(view.isExpanded(groups.index(1, 0)));
}

TEST(TableView, AnotherModelOpensItsGroupsAndEveryRowWithChildren)
{
    CTableView view;
    view.resize(300, 400);
    QStandardItemModel groups;
    auto* hall = new QStandardItem(QStringLiteral("Hall"));
    auto* door = new QStandardItem(QStringLiteral("Door"));
    door->appendRow(new QStandardItem(QStringLiteral("Door spot")));
    hall->appendRow(door);
    hall->appendRow(new QStandardItem(QStringLiteral("Window")));
    auto* empty = new QStandardItem(QStringLiteral("Empty"));
    groups.appendRow(hall);
    groups.appendRow(empty);
    view.setModel(&groups);

    const QModelIndex hallIndex = groups.index(0, 0);
    EXPECT_TRUE(view.isExpanded(hallIndex));
    EXPECT_TRUE(view.isExpanded(groups.index(0, 0, hallIndex)));
    // "Empty" has no children yet and is marked open all the same. That is why the row added to it
    // further down shows at once without another call to expand.
    EXPECT_TRUE(view.isExpanded(groups.index(1, 0)));
    // Every row is laid out open: the nested one shows below its parent.
    const QRect spot = view.visualRect(groups.index(0, 0, groups.index(0, 0, hallIndex)));
    EXPECT_TRUE(spot.isValid());
    EXPECT_GT(spot.top(), view.visualRect(groups.index(0, 0, hallIndex)).top());

    // A group empty at first shows its first camera at once.
    empty->appendRow(new QStandardItem(QStringLiteral("Gate")));
    EXPECT_TRUE(view.visualRect(groups.index(0, 0, groups.index(1, 0))).isValid());
}

TEST(TableView, ACellOfMegabytesIsMeasuredByAPrefix)
{
    // A column is widened for the first characters of a cell only, however
    // long its text: one of 50 MB held the interface for minutes.
    Table table(2, 2);
    table.view.SetColumnWidths({20, 20});
    table.Show();
    // Sets the column back to 20 each time, since it never narrows by itself and one measurement
    // would otherwise hide the next.
    const auto widened = [&](const QString& text) {
        table.view.setColumnWidth(1, 20);
        table.view.SetText(1, 1, text);
        table.view.WidenColumnToContents(1);
        return table.view.columnWidth(1);
    };
    const QFontMetrics metrics(table.view.font());
    // A short text gets its room.
    const QString name = QStringLiteral("2026-12-19 15:20:07");
    EXPECT_GE(widened(name), metrics.horizontalAdvance(name));
    const QString longText(100000, QLatin1Char('i'));
    const int once = widened(longText);
    EXPECT_GT(once, metrics.horizontalAdvance(name));
    EXPECT_LT(once, metrics.horizontalAdvance(longText));
    // Neither more of the same nor a tail of much wider letters changes the width, so what stands
    // behind the first 100000 characters is not measured.
    EXPECT_EQ(widened(longText + longText), once);
    EXPECT_EQ(widened(longText + QString(100000, QLatin1Char('W'))), once);
    // The cell keeps its whole text.
    EXPECT_EQ(table.view.GetText(1, 1).size(), 200000);
}

TEST(TableDelegate, EditorByRole)
{
    struct Case {
        const char* what;
        std::vector<int> roles;
        const char* editor;
    };
    // The roles are tried in the order combo, date-time, date, with a plain line edit when none is
    // set. The cells that carry two roles tell which one wins.
    const Case cases[] = {
        {"combo over date-time", {kComboRole, kDateTimeRole}, "QComboBox"},
        {"date-time over date", {kDateTimeRole, kDateRole}, "CDateTimeEdit"},
        {"date", {kDateRole}, "CDateEdit"},
        {"text", {}, "QLineEdit"},
    };
    for (const Case& c : cases) {
        Table table(1, 2);
        const QModelIndex cell = table.model()->index(0, 1);
        for (const int role : c.roles) {
            QVariant value;
            if (role == kComboRole)
                value = QVariant::fromValue(QList<CUserDataInterface>{Choice(QStringLiteral("r0c1"))});
            else if (role == kDateTimeRole)
                value = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
            else
                value = QDate(2026, 3, 4);
            table.model()->setData(cell, value, role);
        }
        QWidget parent;
        // Declared after the parent widget, so the editor is deleted while its parent still
        // exists.
        std::unique_ptr<QWidget> editor(EditorFor(table.view, cell, &parent));
        ASSERT_TRUE(editor) << c.what;
        EXPECT_STREQ(editor->metaObject()->className(), c.editor) << c.what;
    }
    Table table(1, 1);
    QWidget parent;
    // An index that points at no cell gets no editor, so callers have to expect null.
    EXPECT_EQ(table.view.itemDelegate()->createEditor(&parent, QStyleOptionViewItem(), QModelIndex()), nullptr);
}

TEST(TableDelegate, ComboCellsKeepTheirTextAmongTheChoices)
{
    Table table(1, 2);
    const QModelIndex cell = table.model()->index(0, 1);
    table.view.SetText(0, 1, QStringLiteral("Sub stream"));
    const QList<CUserDataInterface> choices{Choice(QStringLiteral("Main stream"), Swatch(Qt::red)),
                                            Choice(QStringLiteral("Third stream"), Swatch(Qt::green))};
    table.model()->setData(cell, QVariant::fromValue(choices), kComboRole);
    QWidget parent;
    std::unique_ptr<QWidget> editor(EditorFor(table.view, cell, &parent));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_TRUE(combo);
    // The cell's text is not among the two choices, so it is added as the third and becomes the
    // current one. Opening the editor thus does not change what the cell says.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Sub stream"));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->size(), table.view.visualRect(cell).size());
    // The longer list is written back to the cell under its role, so making an editor can change
    // the model.
    const auto stored = cell.data(kComboRole).value<QList<CUserDataInterface>>();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.at(2).GetData(0).toString(), QStringLiteral("Sub stream"));

    QSignalSpy comboChanged(&table.view, &CTableView::SignalComboBoxTextChanged);
    QSignalSpy finished(&table.view, &CTableView::SignalEditingFinished);
    combo->setCurrentIndex(0);
    // Stores the chosen text and its icon in the cell. Combo cells report through their own
    // signal, and SignalEditingFinished stays silent for them.
    table.view.itemDelegate()->setModelData(combo, table.model(), cell);
    EXPECT_EQ(table.view.GetText(0, 1), QStringLiteral("Main stream"));
    EXPECT_EQ(cell.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage().pixelColor(8, 8),
              QColor(Qt::red));
    EXPECT_EQ(comboChanged.count(), 1);
    EXPECT_EQ(finished.count(), 0);

    // The editor looks its entry up by the cell's text, which is now that of entry 0.
    table.view.itemDelegate()->setEditorData(combo, cell);
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST(TableDelegate, DateEditorsStoreTheValueAndShowTheDay)
{
    Table table(1, 2);
    const QModelIndex cell = table.model()->index(0, 1);
    table.model()->setData(cell, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), kDateTimeRole);
    QWidget parent;
    std::unique_ptr<QWidget> editor(EditorFor(table.view, cell, &parent));
    auto* dateTime = qobject_cast<CDateTimeEdit*>(editor.get());
    ASSERT_TRUE(dateTime);
    EXPECT_TRUE(dateTime->calendarPopup());
    dateTime->setCalendarPopup(false);
    // The calendar popup cannot be turned off through this type.
    EXPECT_TRUE(dateTime->calendarPopup());
    table.view.itemDelegate()->setEditorData(dateTime, cell);
    dateTime->setDateTime(QDateTime(QDate(2026, 12, 17), QTime(23, 59, 1)));
    QSignalSpy finished(&table.view, &CTableView::SignalEditingFinished);
    table.view.itemDelegate()->setModelData(dateTime, table.model(), cell);
    // The role keeps the full date and time while the cell's text shows only the day. Code that
    // needs the time has to read the role, not the text.
    EXPECT_EQ(cell.data(kDateTimeRole).toDateTime(), QDateTime(QDate(2026, 12, 17), QTime(23, 59, 1)));
    EXPECT_EQ(table.view.GetText(0, 1), QStringLiteral("2026-12-17"));
    EXPECT_EQ(finished.count(), 0);

    const QModelIndex dayCell = table.model()->index(0, 0);
    table.model()->setData(dayCell, QDate(2026, 1, 2), kDateRole);
    std::unique_ptr<QWidget> dayEditor(EditorFor(table.view, dayCell, &parent));
    auto* date = qobject_cast<CDateEdit*>(dayEditor.get());
    ASSERT_TRUE(date);
    EXPECT_EQ(date->date(), QDate(2026, 1, 2));
    date->setDate(QDate(2027, 2, 3));
    table.view.itemDelegate()->setModelData(date, table.model(), dayCell);
    EXPECT_EQ(dayCell.data(kDateRole).toDate(), QDate(2027, 2, 3));
    EXPECT_EQ(table.view.GetText(0, 0), QStringLiteral("2027-02-03"));

    // The date given is replaced by today's while the time is kept.
    CDateTimeEdit fresh(QDateTime(QDate(2020, 1, 1), QTime(12, 0)));
    EXPECT_EQ(fresh.date(), QDate::currentDate());
    EXPECT_EQ(fresh.time(), QTime(12, 0));
    EXPECT_EQ(fresh.displayFormat(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

TEST(TableDelegate, TextEditorsAreHeldToTheCellsPatternAndByteLimit)
{
    struct Case {
        const char* what;
        QVariant pattern, limit;
        bool validator;
        int maxBytes;
        QString typed, expected;
    };
    // The limit counts UTF-8 bytes, not characters. With a limit of 4, "ab" takes two and the euro
    // sign would make five, so it is refused. With 5, the letter and one camera fill the limit
    // exactly and the second camera is dropped whole.
    const QString euro = QString::fromUtf8("\xE2\x82\xAC");       // three bytes
    const QString camera = QString::fromUtf8("\xF0\x9F\x93\xB7");  // four bytes, a surrogate pair
    const Case cases[] = {
        {"no roles", {}, {}, false, -1, QStringLiteral("anything/at*all"), QStringLiteral("anything/at*all")},
        {"limit only", {}, 16, true, 16, QStringLiteral("0123456789abcdefXYZ"), QStringLiteral("0123456789abcdef")},
        {"limit in bytes", {}, 4, true, 4, QStringLiteral("ab") + euro, QStringLiteral("ab")},
        {"no half pair", {}, 5, true, 5, QStringLiteral("a") + camera + camera, QStringLiteral("a") + camera},
        {"pattern", QVariant::fromValue(QRegularExpression(QStringLiteral("[/*]"))), 32, true, 32,
         QStringLiteral("Gate/1*"), QStringLiteral("Gate1")},
    };
    for (const Case& c : cases) {
        Table table(1, 1);
        const QModelIndex cell = table.model()->index(0, 0);
        table.view.SetText(0, 0, QString());
        // An invalid variant means that the role is not set at all. With neither role the editor
        // has no validator and takes any text.
        if (c.pattern.isValid())
            table.model()->setData(cell, c.pattern, kPatternRole);
        if (c.limit.isValid())
            table.view.SetMaxLength(0, 0, c.limit.toInt());
        QWidget parent;
        std::unique_ptr<QWidget> editor(EditorFor(table.view, cell, &parent));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_TRUE(line) << c.what;
        auto* validator = qobject_cast<const CRegExpValidator*>(line->validator());
        EXPECT_EQ(validator != nullptr, c.validator) << c.what;
        if (validator) {
            EXPECT_EQ(validator->MaxBytes(), c.maxBytes) << c.what;
        }
        // One key at a time, so a refused character does not take the rest with it. In "Gate/1*"
        // the pattern matches the slash and the star, both are dropped, and "Gate1" stays.
        for (qsizetype i = 0; i < c.typed.size(); ++i) {
            // A pair goes in as one key, as an input method sends it.
            const int width = c.typed.at(i).isHighSurrogate() ? 2 : 1;
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed.mid(i, width));
            QApplication::sendEvent(line, &key);
            // Steps over the second half of a pair that went in as one key; the loop's own
            // increment does the rest.
            i += width - 1;
        }
        EXPECT_EQ(line->text(), c.expected) << c.what;

        QSignalSpy finished(&table.view, &CTableView::SignalEditingFinished);
        table.view.itemDelegate()->setModelData(line, table.model(), cell);
        EXPECT_EQ(table.view.GetText(0, 0), c.expected) << c.what;
        // Text cells do report the end of editing, unlike combo and date cells.
        EXPECT_EQ(finished.count(), 1) << c.what;
    }
}

TEST(TableDelegate, LineEditorLeavesTheCheckBoxUncovered)
{
    Table table(1, 2);
    table.Show();
    // These flags leave out checkable, so the cell has no box. The one beside it keeps the default
    // flags, which include it.
    table.view.SetFlags(0, 1, Qt::ItemIsEnabled | Qt::ItemIsEditable);
    const QModelIndex checkable = table.model()->index(0, 0);
    const QModelIndex plain = table.model()->index(0, 1);
    QStyleOptionViewItem option;
    option.decorationSize = QSize(16, 16);
    QLineEdit editor;
    for (const QModelIndex& cell : {checkable, plain}) {
        option.rect = table.view.visualRect(cell);
        table.view.itemDelegate()->updateEditorGeometry(&editor, option, cell);
        // Where there is a box the editor starts 20 pixels further right; its right edge stays at
        // the cell's in both cases.
        const int expectedLeft = option.rect.left() + (cell == checkable ? 20 : 0);
        EXPECT_EQ(editor.geometry().left(), expectedLeft) << cell.column();
        EXPECT_EQ(editor.geometry().right(), option.rect.right()) << cell.column();
    }
}

TEST(TableKit, CurrentIndexOfATreeShownOrNot)
{
    struct Case {
        bool shown;
        bool allColumns;
    };
    for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(::testing::Message() << "shown " << c.shown << ", all columns " << c.allColumns);
        QStandardItemModel model(3, 2);
        CTableView view;
        view.setAllColumnsShowFocus(c.allColumns);
        view.setModel(&model);
        if (c.shown) {
            view.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        }
        // The spy is made after setModel, so only the call below is counted. One signal means that
        // the connection was moved to the new selection model: none would show it was lost, two
        // that it was doubled.
        QSignalSpy told(&view, &CTableView::currentItemChanged);
        view.setCurrentIndex(model.index(1, 0));
        EXPECT_EQ(view.currentIndex(), model.index(1, 0));
        EXPECT_TRUE(view.selectionModel()->isSelected(model.index(1, 0)));
        // The model set after the view's own one tells of its current row too.
        ASSERT_EQ(told.count(), 1);
        EXPECT_EQ(told[0][0].value<QModelIndex>(), model.index(1, 0));
        EXPECT_EQ(view.allColumnsShowFocus(), c.allColumns);
        // Shown later, the row is where a plain call puts it.
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // Row 1 has to start right below row 0, which fails if the rows were placed wrongly while
        // the view was hidden.
        EXPECT_EQ(view.visualRect(model.index(1, 0)).top(), view.visualRect(model.index(0, 0)).bottom() + 1);
    }
}

// The view's own model tells of its current row once.
TEST(TableKit, TheOwnModelsCurrentRowIsToldOnce)
{
    CTableView view;
    view.SetColumnCount(1);
    view.AddTopLevelItem();
    view.AddTopLevelItem();
    QSignalSpy told(&view, &CTableView::currentItemChanged);
    view.setCurrentIndex(view.model()->index(1, 0));
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].value<QModelIndex>(), view.model()->index(1, 0));
}

namespace {

// Counts the model indexes a view asks for: the rows a layout walks through.
class CountingModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        // index() is const in Qt's interface, so the counter is mutable. The model's own functions
        // may pass through here too, which is why tests set the counter to 0 after filling the
        // model.
        ++asked;
        return QStandardItemModel::index(row, column, parent);
    }
    mutable int asked = 0;
};

}  // namespace

TEST(TableKit, AHiddenTreeLaysOutItsRowsWhenShown)
{
    constexpr int kRows = 2000;
    CountingModel model(kRows, 1);
    for (int row = 0; row < kRows; ++row)
        model.setItem(row, new QStandardItem(QStringLiteral("camera %1").arg(row)));
    CTableView view;
    view.resize(240, 300);
    view.setModel(&model);
    model.asked = 0;
    // A page built under a style sheet and never shown: each polish of the
    // header asks the view to size its header and scroll bars, which used
    // to lay every row out.
    view.header()->setStyleSheet(QStringLiteral("QHeaderView { font-size: 11px; }"));
    // Lets the work that the style sheet posted run, so that a layout it caused would be counted
    // by now.
    QTest::qWait(20);
    EXPECT_LT(model.asked, kRows / 10);

    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Shown, the view has to walk the 2000 rows at least once. This also proves that the counter
    // notices a layout, without which the small number above would mean nothing.
    EXPECT_GE(model.asked, kRows);
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.header()->width(), view.viewport()->width());
    EXPECT_EQ(view.visualRect(model.index(1, 0)).top(), view.visualRect(model.index(0, 0)).bottom() + 1);
}

namespace {

// A row of the own store with one row of its own below it.
CTreeViewItem* RowWithChild(const QString& text)
{
    auto* row = new CTreeViewItem;
    row->SetData(0, Qt::DisplayRole, text);
    // The constructor only notes the parent. InsertChild is what puts the row into the list, and
    // ownership follows it there.
    auto* child = new CTreeViewItem(row);
    child->SetData(0, Qt::DisplayRole, text + QStringLiteral(" spot"));
    row->InsertChild(0, child);
    return row;
}

QList<CTreeViewItem*> FoundRows(int first, int count)
{
    // The numbers start at the caller's first row, so a batch added behind 30 rows begins with
    // "found 30" and texts stay distinct across batches. The caller hands the rows to a model,
    // which then owns them.
    QList<CTreeViewItem*> rows;
    for (int i = first; i < first + count; ++i) {
        rows << new CTreeViewItem;
        rows.back()->SetData(0, Qt::DisplayRole, QStringLiteral("found %1").arg(i));
        rows.back()->SetData(1, Qt::DisplayRole, QStringLiteral("text %1").arg(i));
    }
    return rows;
}

// A row by its place under its parents and its text.
QString RowName(const QModelIndex& index)
{
    // Builds the path from the top by calling itself for the parent, for example "row 2 'Hall' /
    // row 0 'Hall spot'". The invalid index at the top ends the recursion.
    if (!index.isValid())
        return QStringLiteral("none");
    QString name = QStringLiteral("row %1 '%2'").arg(index.row()).arg(index.data().toString());
    return index.parent().isValid() ? RowName(index.parent()) + QStringLiteral(" / ") + name : name;
}

QString LineText(const CAppendedRowsLayout::Line& line)
{
    // The fields are put into one string so that a mismatch shows in the test's output which of
    // them differs.
    return QStringLiteral("%1, parent line %2, level %3, expanded %4, spanning %5, hasChildren %6, "
                          "hasMoreSiblings %7, total %8")
        .arg(RowName(line.index))
        .arg(line.parentLine)
        .arg(line.level)
        .arg(line.expanded)
        .arg(line.spanning)
        .arg(line.hasChildren)
        .arg(line.hasMoreSiblings)
        .arg(line.total);
}

// The view's private lines, field by field.
QStringList PrivateLines(const QTreeView& view)
{
    QStringList lines;
    for (const CAppendedRowsLayout::Line& line : CAppendedRowsLayout::Lines(view))
        lines << LineText(line);
    return lines;
}

// What the view shows as its lines stand: each line's text and place, in
// order from its first, the scroll range and the painted rows.
struct ShownLines {
    QStringList lines;
    QStringList privateLines;
    int scrollMaximum = 0;
    int scrollValue = 0;
    QImage painted;
};

ShownLines Shown(CTableView& view)
{
    ShownLines shown;
    QModelIndex line = view.model()->index(0, 0, view.rootIndex());
    // Follows the view's own order, from each line to the one below it, so a wrong link between
    // lines shows as a missing or repeated row. The guard ends the walk if the links ever run in a
    // circle.
    for (int guard = 0; line.isValid() && guard < 10000; ++guard) {
        const QRect place = view.visualRect(line);
        // A line reads like "found 31 @60+20 open". The top is measured from the viewport and
        // moves with scrolling, so two pictures of the view only compare at the same scroll
        // position.
        shown.lines << QStringLiteral("%1 @%2+%3 %4")
                           .arg(line.data().toString())
                           .arg(place.top())
                           .arg(place.height())
                           .arg(view.isExpanded(line) ? QStringLiteral("open") : QString());
        line = view.indexBelow(line);
    }
    shown.privateLines = PrivateLines(view);
    shown.scrollMaximum = view.verticalScrollBar()->maximum();
    shown.scrollValue = view.verticalScrollBar()->value();
    shown.painted = view.viewport()->grab().toImage();
    return shown;
}

}  // namespace

// Rows added behind the last are laid out alone where every row shows as one
// line, and by the view's full layout elsewhere; either way the view shows
// what a layout of every row would show.
TEST(TableView, RowsAddedBehindTheLastShowAsAFullLayoutWouldShowThem)
{
    struct Case {
        const char* name;
        // Brings the table of 30 rows into the state to be tested; the other function then adds
        // the rows. An empty one leaves the table flat.
        std::function<void(CTableView&)> before;
        std::function<void(CTableView&)> add;
    };
    const auto batch = [](int count) {
        return [count](CTableView& view) { view.AddTopLevelItems(FoundRows(view.GetRowCount(), count)); };
    };
    const std::vector<Case> cases {
        { "a batch behind flat rows", {}, batch(40) },
        { "batches one after the other", {},
          [&](CTableView& view) {
              for (int i = 0; i < 4; ++i) {
                  view.AddTopLevelItems(FoundRows(view.GetRowCount(), 7));
                  // Lets each batch be laid out before the next comes, so that the second builds
                  // on lines which the first one left.
                  QCoreApplication::processEvents();
              }
          } },
        { "rows one by one, each opened", {},
          [](CTableView& view) {
              for (int i = 0; i < 5; ++i)
                  view.SetText(view.AddBottomLevelItem(), 0, QStringLiteral("single %1").arg(i));
          } },
        { "rows that have rows of their own", {},
          [](CTableView& view) {
              view.AddTopLevelItems({ RowWithChild(QStringLiteral("Hall")), RowWithChild(QStringLiteral("Door")) });
              view.expand(view.model()->index(view.GetRowCount() - 1, 0));
          } },
        { "behind an open row with a child",
          [](CTableView& view) {
              view.OwnModel()->insertRows(0, 1, view.model()->index(2, 0));
              view.expand(view.model()->index(2, 0));
          },
          batch(10) },
        { "behind a hidden row", [](CTableView& view) { view.setRowHidden(3, QModelIndex(), true); }, batch(10) },
        { "behind a hidden row and an open last row's row, as many lines as rows",
          [](CTableView& view) {
              view.setRowHidden(3, QModelIndex(), true);
              const QModelIndex last = view.model()->index(view.GetRowCount() - 1, 0);
              view.OwnModel()->insertRows(0, 1, last);
              // One row is hidden and one child is shown, so there are 30 - 1 + 1 = 30 lines for
              // 30 top-level rows. Comparing the two counts alone would take this table for a flat
              // one.
              view.expand(last);
          },
          batch(10) },
        { "under a closed row of as many rows as the table has lines",
          [](CTableView& view) {
              // Rows added one by one are opened as they come.
              const QModelIndex first = view.model()->index(0, 0);
              view.collapse(first);
              // The closed row gets 30 children while the table shows 30 lines. Rows added behind
              // those children have a first number equal to the line count, yet they belong under
              // a closed parent and must not show.
              view.OwnModel()->insertRows(0, view.GetRowCount(), first);
          },
          [](CTableView& view) {
              const QModelIndex closed = view.model()->index(0, 0);
              view.OwnModel()->insertRows(view.model()->rowCount(closed), FoundRows(300, 3), closed);
          } },
        { "behind rows just removed", [](CTableView& view) { view.RemoveItem(5); view.RemoveItem(0); }, batch(10) },
        { "into the middle", {},
          [](CTableView& view) { view.OwnModel()->insertRows(4, FoundRows(100, 3), QModelIndex()); } },
        { "below the row the view shows from",
          [](CTableView& view) {
              view.AddTopLevelItems({ RowWithChild(QStringLiteral("Gate")) });
              // From here the shown rows are the children of the last row, so "behind the last"
              // has to be judged against the root index and not against the model's top level.
              view.setRootIndex(view.model()->index(view.GetRowCount() - 1, 0));
          },
          [](CTableView& view) {
              const QModelIndex root = view.rootIndex();
              view.OwnModel()->insertRows(view.model()->rowCount(root), FoundRows(200, 30), root);
          } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Table table(30, 2);
        table.Show();
        if (test.before)
            test.before(table.view);
        QCoreApplication::processEvents();
        test.add(table.view);
        QAbstractItemModel* rows = table.model();
        const QModelIndex root = table.view.rootIndex();
        // Brings the end of the table into sight, so that the picture holds the added rows
        // wherever those went to the end.
        table.view.scrollTo(rows->index(rows->rowCount(root) - 1, 0, root));
        QCoreApplication::processEvents();
        const ShownLines appended = Shown(table.view);
        // Forces a layout of all rows on the same table. What it gives is the yardstick for the
        // lines captured just before.
        table.view.doItemsLayout();
        QCoreApplication::processEvents();
        const ShownLines laidOut = Shown(table.view);
        EXPECT_EQ(appended.lines, laidOut.lines);
        EXPECT_EQ(appended.privateLines, laidOut.privateLines);
        EXPECT_EQ(appended.scrollMaximum, laidOut.scrollMaximum);
        EXPECT_EQ(appended.scrollValue, laidOut.scrollValue);
        EXPECT_TRUE(appended.painted == laidOut.painted);
        const QString lastRow = rows->index(rows->rowCount(root) - 1, 0, root).data().toString();
        // Both captures could agree and still miss the end of the table. The " @" keeps a name
        // from matching a longer one that begins with it.
        EXPECT_FALSE(appended.lines.filter(lastRow + QStringLiteral(" @")).isEmpty()) << qPrintable(lastRow);
    }
}

// A table of many rows takes rows at its end without laying every row out
// again: a search of a million log entries appended each page at a cost in
// proportion to the rows already listed, and held the GUI thread for longer
// than a page takes to come.
TEST(TableView, RowsAddedBehindTheLastAskOnlyForThemselves)
{
    if (!CAppendedRowsLayout::OnPrivateLines())
        GTEST_SKIP() << "this build lays every row out again at each append: its Qt was not checked";
    constexpr int kRows = 20000;
    CountingModel model(kRows, 2);
    for (int row = 0; row < kRows; ++row)
        model.setItem(row, new QStandardItem(QStringLiteral("entry %1").arg(row)));
    CTableView view;
    view.resize(400, 300);
    view.setModel(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.scrollToBottom();
    QCoreApplication::processEvents();

    for (int page = 0; page < 3; ++page) {
        // Filling and scrolling have asked for indexes already; only what this page costs is to
        // count.
        model.asked = 0;
        QList<QStandardItem*> added;
        for (int i = 0; i < 10; ++i)
            added << new QStandardItem(QStringLiteral("new %1.%2").arg(page).arg(i));
        // Ten separate insertions. If even one of them laid out the whole table, the count would
        // reach 20000 and pass the allowed 2000.
        for (QStandardItem* item : added)
            model.appendRow(item);
        const QModelIndex last = model.index(model.rowCount() - 1, 0);
        view.scrollTo(last);
        QCoreApplication::processEvents();
        EXPECT_LT(model.asked, kRows / 10) << "page " << page;
        EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(last).center())) << "page " << page;
        // Asks the way back from place to row, so a cheap append that put the last row in the
        // wrong place fails here.
        EXPECT_EQ(view.indexAt(view.visualRect(last).center()), last);
    }
}

namespace {

// The same table, held to the tree view's own handling of inserted rows: a
// full relayout at each.
class QtLaidTable : public CTableView {
protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override
    {
        // Names QTreeView's function directly and so passes over what CTableView does with
        // inserted rows. The rest of the table stays the same, which leaves the layout as the only
        // difference.
        QTreeView::rowsInserted(parent, start, end);
    }
};

// A row to add: its first column's text (one beginning "span" is spanned
// and one beginning "open" opened as it comes), its second's, and how many
// rows of its own it has.
struct NewRow {
    QString text;
    QString word;
    int children = 0;
};

// One model for both tables, added to in one notification per call as a
// search's pages are.
class TwinRows {
public:
    virtual ~TwinRows() = default;
    virtual QAbstractItemModel& Model() = 0;
    // The new rows go in before the given row under the given parent, where an invalid parent
    // means the top level. Children have to be attached before the insertion, so that the tables
    // hear of one insertion per call.
    virtual void Insert(const QModelIndex& parent, int row, const QList<NewRow>& rows) = 0;
    virtual bool Sorts() const = 0;
};

class StandardRows : public TwinRows {
public:
    StandardRows() : m_model(0, 2)
    {
        m_model.setHorizontalHeaderLabels({ QStringLiteral("Entry"), QStringLiteral("Word") });
    }
    QAbstractItemModel& Model() override { return m_model; }
    void Insert(const QModelIndex& parent, int row, const QList<NewRow>& rows) override
    {
        // itemFromIndex has no item for an invalid index; the top level is reached through the
        // invisible root.
        QStandardItem* at = parent.isValid() ? m_model.itemFromIndex(parent) : m_model.invisibleRootItem();
        QList<QStandardItem*> items;
        for (const NewRow& newRow : rows) {
            auto* item = new QStandardItem(newRow.text);
            // Attached while the item is still outside the model, so these rows cause no signal of
            // their own.
            for (int child = 0; child < newRow.children; ++child)
                item->appendRow(new QStandardItem(QStringLiteral("%1 spot %2").arg(newRow.text).arg(child)));
            items << item;
        }
        at->insertRows(row, items);
        // The second column is written after, as the table's own rows are.
        if (!parent.isValid())
            for (qsizetype i = 0; i < rows.size(); ++i)
                at->setChild(row + int(i), 1, new QStandardItem(rows.at(i).word));
    }
    bool Sorts() const override { return true; }

private:
    QStandardItemModel m_model;
};

// The kit's own row store, as the log and file tables hold their rows.
class KitRows : public TwinRows {
public:
    KitRows() : m_model(nullptr)
    {
        // The columns come first, since a title can only be set on a column that exists.
        m_model.insertColumns(0, 2);
        m_model.setHeaderData(0, Qt::Horizontal, QStringLiteral("Entry"));
        m_model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Word"));
    }
    QAbstractItemModel& Model() override { return m_model; }
    void Insert(const QModelIndex& parent, int row, const QList<NewRow>& rows) override
    {
        QList<CTreeViewItem*> items;
        for (const NewRow& newRow : rows) {
            auto* item = new CTreeViewItem;
            item->SetData(0, Qt::DisplayRole, newRow.text);
            item->SetData(1, Qt::DisplayRole, newRow.word);
            for (int child = 0; child < newRow.children; ++child) {
                // Given its parent twice: once in the constructor and once by InsertChild, which
                // is what lists it among the parent's rows.
                auto* below = new CTreeViewItem(item);
                below->SetData(0, Qt::DisplayRole, QStringLiteral("%1 spot %2").arg(newRow.text).arg(child));
                item->InsertChild(child, below);
            }
            items << item;
        }
        m_model.insertRows(row, items, parent);
    }
    bool Sorts() const override { return false; }

private:
    CTreeViewModel m_model;
};

// A table laid out by its appended-rows layout beside one laid out by the
// tree view alone, both over one model, side by side in one window.
struct TwinTables {
    explicit TwinTables(QAbstractItemModel& rows) : model(rows)
    {
        // Rows named so are spanned or opened before either table hears of
        // them, as a handler of the model's insertions may.
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &window,
                         [this](const QModelIndex& parent, int first, int last) {
                             for (int row = first; row <= last; ++row) {
                                 const QModelIndex index = model.index(row, 0, parent);
                                 for (CTableView* table : Both()) {
                                     if (index.data().toString().startsWith(QLatin1String("span")))
                                         table->setFirstColumnSpanned(row, parent, true);
                                     if (index.data().toString().startsWith(QLatin1String("open")))
                                         table->expand(index);
                                 }
                             }
                         });
        auto* layout = new QHBoxLayout(&window);
        for (CTableView* table : Both()) {
            layout->addWidget(table);
            // Equal sizes make the number of visible lines, the scroll ranges and the screen
            // pictures comparable.
            table->setFixedSize(400, 300);
            // Neither shows a focus or a current row the other lacks.
            table->setFocusPolicy(Qt::NoFocus);
            table->setModel(&model);
            table->setColumnWidth(0, 240);
        }
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    std::vector<CTableView*> Both() { return { &laid, &full }; }
    // What is on the screen of a table's rows, as last painted.
    QImage OnScreen(CTableView& table) const
    {
        // Takes the pixels already on the screen instead of asking the widget to paint again, as
        // grab() does. A region that was not repainted after an append stays visible as a
        // difference this way.
        const QPoint at = table.viewport()->mapTo(&window, QPoint(0, 0));
        const QSize size = table.viewport()->size();
        return window.screen()->grabWindow(window.winId(), at.x(), at.y(), size.width(), size.height()).toImage();
    }

    QAbstractItemModel& model;
    // The layout makes both tables children of this window. Being declared after it, they are
    // destroyed first and leave it in time; a window that went first would delete them although
    // they are members.
    QWidget window;
    CTableView laid;
    QtLaidTable full;
};

// Both tables finish what a step asked of them: their layouts to come and
// their paints.
void Settle()
{
    // One event can post another, such as a layout that asks for a paint, so a single pass may
    // leave work behind.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

// What a table shows: each line's texts, place, height and whether it is
// open, from its first; then its scroll bars.
QStringList ShownLines(CTableView& table)
{
    // A function and a struct of this name exist side by side; from here on the plain name means
    // the function. Sizes of both columns are listed, so a column that widened in one table alone
    // shows up too.
    QStringList shown;
    QModelIndex line = table.model()->index(0, 0, table.rootIndex());
    for (int guard = 0; line.isValid() && guard < 10000; ++guard) {
        const QRect first = table.visualRect(line);
        const QRect second = table.visualRect(line.siblingAtColumn(1));
        shown << QStringLiteral("%1 | %2 at %3,%4 %5x%6, then %7 wide%8")
                     .arg(RowName(line), line.siblingAtColumn(1).data().toString())
                     .arg(first.x())
                     .arg(first.y())
                     .arg(first.width())
                     .arg(first.height())
                     .arg(second.width())
                     .arg(table.isExpanded(line) ? QStringLiteral(", open") : QString());
        line = table.indexBelow(line);
    }
    const QScrollBar* down = table.verticalScrollBar();
    const QScrollBar* across = table.horizontalScrollBar();
    // The scroll bars come last, so a wrong total height is reported even when each line above
    // agrees.
    shown << QStringLiteral("scrolled %1 of 0..%2 by pages of %3, across %4 of 0..%5")
                 .arg(down->value())
                 .arg(down->maximum())
                 .arg(down->pageStep())
                 .arg(across->value())
                 .arg(across->maximum());
    return shown;
}

// The first difference between the two tables, or nothing: their private
// lines field by field, what they show, and what is on the screen.
QString Difference(TwinTables& twins)
{
    // The comparison goes from the inside out. A wrong private line is the most exact report, so
    // it comes before what the view says and before mere pixels.
    const QList<CAppendedRowsLayout::Line> laid = CAppendedRowsLayout::Lines(twins.laid);
    const QList<CAppendedRowsLayout::Line> full = CAppendedRowsLayout::Lines(twins.full);
    // Runs to the longer of the two lists, so a line missing at the end of one is reported as "no
    // line" instead of being passed over.
    for (qsizetype i = 0; i < std::max(laid.size(), full.size()); ++i) {
        const QString mine = i < laid.size() ? LineText(laid.at(i)) : QStringLiteral("no line");
        const QString qts = i < full.size() ? LineText(full.at(i)) : QStringLiteral("no line");
        // The index is compared as well as the text, because two cells can read the same and still
        // be different places in the model.
        if (mine != qts || (i < laid.size() && i < full.size() && laid.at(i).index != full.at(i).index))
            return QStringLiteral("private line %1 is\n  %2\nwhere Qt's own layout has\n  %3").arg(i).arg(mine, qts);
    }
    const QStringList laidShown = ShownLines(twins.laid);
    const QStringList fullShown = ShownLines(twins.full);
    for (qsizetype i = 0; i < std::max(laidShown.size(), fullShown.size()); ++i) {
        const QString mine = i < laidShown.size() ? laidShown.at(i) : QStringLiteral("nothing");
        const QString qts = i < fullShown.size() ? fullShown.at(i) : QStringLiteral("nothing");
        if (mine != qts)
            return QStringLiteral("shown line %1 is\n  %2\nwhere Qt's own layout shows\n  %3").arg(i).arg(mine, qts);
    }
    const QImage laidScreen = twins.OnScreen(twins.laid);
    const QImage fullScreen = twins.OnScreen(twins.full);
    if (laidScreen != fullScreen) {
        // Keeps both pictures, since a difference in pixels cannot be put into words as the others
        // are.
        ZelvioTest::Keep(laidScreen, QStringLiteral("table-twins-laid.png"));
        ZelvioTest::Keep(fullScreen, QStringLiteral("table-twins-qt.png"));
        return QStringLiteral("the screen shows other rows (table-twins-laid.png beside table-twins-qt.png)");
    }
    return QString();
}

// The steps' dice: a fixed sequence of a seed, the same on every machine.
class Dice {
public:
    explicit Dice(quint32 seed) : m_engine(seed) {}
    // Gives 0 to count - 1, so Below(5) gives 0 to 4, and 0 for an empty range without drawing a
    // number. The standard fixes what mt19937 yields but not what its distributions make of it,
    // hence the plain remainder.
    int Below(int count) { return count > 0 ? int(m_engine() % quint32(count)) : 0; }
    // OneIn(4) is true for about one draw in four; OneIn(1) is true each time.
    bool OneIn(int count) { return Below(count) == 0; }

private:
    std::mt19937 m_engine;
};

}  // namespace

// A table lays rows added behind its last out on the tree view's private
// lines; through a few hundred random steps of what its rows meet (pages
// appended, rows with rows of their own, removals, inserts in the middle,
// hidden rows, sorts, rows opened and spanned, a second page before a
// layout, pages to a hidden table), it holds the same lines, field by field,
// and shows the same as a table the tree view lays out alone.
TEST(TableView, AppendedRowsLayOutAsTheTreeViewAloneThroughRandomSteps)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TwinRows>()> make;
    };
    const std::vector<Case> cases {
        { "a standard item model", [] { return std::make_unique<StandardRows>(); } },
        { "the kit's own row store", [] { return std::make_unique<KitRows>(); } },
    };
    // ZELVIO_TABLE_SEED replays another sequence.
    const quint32 kSeed = qEnvironmentVariableIsSet("ZELVIO_TABLE_SEED")
                              ? quint32(qEnvironmentVariableIntValue("ZELVIO_TABLE_SEED"))
                              : 20261231;
    constexpr int kSteps = 300;
    const QStringList words { QStringLiteral("alarm"), QStringLiteral("door"), QStringLiteral("motion"),
                              QStringLiteral("login"), QStringLiteral("disk") };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Declared before the tables, so the model is destroyed after them.
        const std::unique_ptr<TwinRows> rows = test.make();
        QAbstractItemModel& model = rows->Model();
        TwinTables twins(model);
        Dice dice(kSeed);
        // Runs on through the whole case, so no two added rows share a number and a report names
        // one row exactly.
        int made = 0;
        const auto newRows = [&](int count, int withChildren) {
            QList<NewRow> list;
            for (int i = 0; i < count; ++i) {
                NewRow newRow { QStringLiteral("found %1").arg(made++), words.at(dice.Below(int(words.size()))), 0 };
                // The smaller the number, the more rows get children: 1 gives them to each row, 8
                // to about one in eight, 100 hardly ever. A row that gets them has one to three.
                if (dice.OneIn(withChildren))
                    newRow.children = 1 + dice.Below(3);
                // The prefix is set before the row enters the model, because the tables' insertion
                // handler reads it from there. Only a row with children is opened.
                if (dice.OneIn(15))
                    newRow.text.prepend(QStringLiteral("span "));
                else if (newRow.children > 0 && dice.OneIn(4))
                    newRow.text.prepend(QStringLiteral("open "));
                list << newRow;
            }
            return list;
        };
        const auto topRows = [&] { return model.rowCount(); };
        // For an empty table this asks for row 0 of none and gets an invalid index, so the steps
        // that use it either check for that or reach no row.
        const auto anyRow = [&] { return model.index(dice.Below(topRows()), 0); };
        // Each step's parts say what they did; the comparison follows the step.
        const auto append = [&](int count, int withChildren) {
            rows->Insert(QModelIndex(), topRows(), newRows(count, withChildren));
            return QStringLiteral("appended %1").arg(count);
        };
        // Stretches of a short table, as a search's first pages or a short
        // search make, where new rows land in sight and counts of lines and
        // rows meet; and of long ones.
        bool shortTable = false;
        const auto page = [&] {
            // In a short table one to three rows are added; in a long one mostly up to 40, and in
            // about a third of the draws again only one to three.
            const int count = shortTable || dice.OneIn(3) ? 1 + dice.Below(3) : 1 + dice.Below(40);
            return append(count, shortTable ? 2 : 8);
        };
        const auto leaveFew = [&] {
            // Keeps none to three rows, but no more than there are.
            const int left = std::min(topRows(), dice.Below(4));
            model.removeRows(left, topRows() - left);
            return QStringLiteral("left %1 rows").arg(left);
        };
        const auto remove = [&] {
            const int at = dice.Below(topRows());
            // Never reaches past the last row. Above 100 rows up to 60 go at once, which brings a
            // table that has grown too long down quickly.
            const int count = std::min(topRows() - at, 1 + dice.Below(topRows() > 100 ? 60 : 8));
            model.removeRows(at, count);
            return QStringLiteral("removed %1 at %2").arg(count).arg(at);
        };
        const auto appendUnder = [&] {
            const QModelIndex under = anyRow();
            if (!under.isValid())
                return QStringLiteral("no row to add under");
            // The row chosen may have no children yet, so this also turns plain rows into parents,
            // after they were laid out as plain ones.
            rows->Insert(under, model.rowCount(under), newRows(1 + dice.Below(3), 100));
            return QStringLiteral("appended under %1").arg(RowName(under));
        };
        const auto hideOrShow = [&] {
            const QModelIndex row = anyRow();
            if (!row.isValid())
                return QStringLiteral("no row to hide");
            // The state is read from one table and the opposite set on both. Asking each table for
            // itself could let them drift apart.
            const bool hide = !twins.laid.isRowHidden(row.row(), QModelIndex());
            for (CTableView* table : twins.Both())
                table->setRowHidden(row.row(), QModelIndex(), hide);
            return (hide ? QStringLiteral("hid ") : QStringLiteral("showed ")) + RowName(row);
        };
        // Of a row with rows of its own, where there is one.
        const auto openOrClose = [&] {
            QModelIndex row = anyRow();
            // Walks on from the chosen row, past the end and back to the top, until it meets one
            // with children. After as many steps as there are rows it gives up, and a row without
            // children is opened or closed instead.
            for (int i = 0; row.isValid() && !model.hasChildren(row) && i < topRows(); ++i)
                row = model.index((row.row() + 1) % topRows(), 0);
            if (!row.isValid())
                return QStringLiteral("no row to open");
            const bool open = !twins.laid.isExpanded(row);
            for (CTableView* table : twins.Both())
                table->setExpanded(row, open);
            return (open ? QStringLiteral("opened ") : QStringLiteral("closed ")) + RowName(row);
        };
        // What a search's pages do to a table.
        const std::vector<std::function<QString()>> pages {
            page,
            page,
            page,
            [&] { return append(1 + dice.Below(6), 1) + QStringLiteral(" with rows of their own"); },
            [&] {
                // The first page is added and its words kept before the second is made. Nothing
                // settles in between, so the second arrives while the first may still wait for its
                // layout.
                const QString first = page();
                return first + QStringLiteral(", then ") + page() + QStringLiteral(" before a layout");
            },
            [&] {
                // While hidden the tables have no reason to lay rows out, so the page must be
                // caught up with when they show again.
                twins.window.hide();
                const QString added = page();
                twins.window.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&twins.window));
                return added + QStringLiteral(" to the hidden tables");
            },
        };
        // What else may come between them, and right before one.
        const std::vector<std::function<QString()>> changes {
            [&] {
                // One more than the number of rows, so that the place behind the last row can come
                // up as well.
                const int at = dice.Below(topRows() + 1);
                rows->Insert(QModelIndex(), at, newRows(1 + dice.Below(5), 8));
                return QStringLiteral("inserted at %1").arg(at);
            },
            appendUnder,
            remove,
            [&] {
                const QModelIndex under = anyRow();
                // In an empty table the index is invalid and stands for the root, which has no
                // rows either, so this case ends here too.
                if (model.rowCount(under) == 0)
                    return QStringLiteral("no rows below a row to remove");
                model.removeRows(0, 1, under);
                return QStringLiteral("removed the first row under %1").arg(RowName(under));
            },
            leaveFew,
            hideOrShow,
            [&] {
                if (!rows->Sorts())
                    return QStringLiteral("no sort");
                const int column = dice.Below(2);
                const Qt::SortOrder order = dice.OneIn(2) ? Qt::AscendingOrder : Qt::DescendingOrder;
                model.sort(column, order);
                return QStringLiteral("sorted by column %1 %2")
                    .arg(column)
                    .arg(order == Qt::AscendingOrder ? QStringLiteral("up") : QStringLiteral("down"));
            },
            openOrClose,
            [&] {
                const QModelIndex row = anyRow();
                if (!row.isValid())
                    return QStringLiteral("no row to span");
                const bool span = !twins.laid.isFirstColumnSpanned(row.row(), QModelIndex());
                for (CTableView* table : twins.Both())
                    table->setFirstColumnSpanned(row.row(), QModelIndex(), span);
                return (span ? QStringLiteral("spanned ") : QStringLiteral("unspanned ")) + RowName(row);
            },
            [&] {
                // About one scroll in three goes to the last row, where appended rows come into
                // sight.
                const QModelIndex row = dice.OneIn(3) ? model.index(topRows() - 1, 0) : anyRow();
                for (CTableView* table : twins.Both())
                    table->scrollTo(row);
                return QStringLiteral("scrolled to %1").arg(RowName(row));
            },
        };
        // What a short table meets most: a few rows, often with rows of
        // their own, rows added under them, hidden and opened.
        const std::vector<std::function<QString()>> few { page, appendUnder, hideOrShow, openOrClose };
        QStringList done;
        for (int step = 0; step < kSteps; ++step) {
            QString did;
            const auto any = [&](const std::vector<std::function<QString()>>& parts) {
                return parts.at(size_t(dice.Below(int(parts.size()))))();
            };
            // Switches between short and long stretches about once in 25 steps.
            if (dice.OneIn(25))
                shortTable = !shortTable;
            // The size is held in bounds before anything else is drawn: more than 150 rows are cut
            // down, and a short table with more than four is brought back to three or fewer. The
            // other steps share what remains.
            if (topRows() > 150)
                did = remove();
            else if (shortTable && topRows() > 4)
                did = leaveFew();
            else if (shortTable && dice.OneIn(2))
                did = any(few);
            else if (dice.OneIn(8))
                did = any(changes) + QStringLiteral(", then ") + page();
            else
                did = dice.OneIn(2) ? any(pages) : any(changes);
            done << QStringLiteral("%1: %2").arg(step).arg(did);
            // Both tables have to be done with their layouts and paints first, or the comparison
            // would find work still in progress.
            Settle();
            const QString difference = Difference(twins);
            if (!difference.isEmpty()) {
                // The seed and the last steps, twelve at most with the failing one among them, are
                // what it takes to play the failure again and see what led to it.
                ADD_FAILURE() << "seed " << kSeed << ", after step " << step << " (" << qPrintable(did)
                              << "):\n" << qPrintable(difference) << "\nthe steps before it:\n"
                              << qPrintable(done.mid(std::max<qsizetype>(0, done.size() - 12)).join('\n'));
                // Once the tables differ, later steps would mostly report the same difference
                // again. The loop ends here and the next model gets its turn.
                break;
            }
        }
        // The address tells the first case from the second, so each model's final picture is kept
        // under a name of its own.
        ZelvioTest::Keep(twins.window.grab().toImage(),
                         QStringLiteral("table-twins-%1.png").arg(&test == &cases.front() ? 1 : 2));
    }
}
