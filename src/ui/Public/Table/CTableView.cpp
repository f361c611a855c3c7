#include "CTableView.h"

#include "CAppendedRowsLayout.h"
#include "CHeaderView.h"
#include "CTableDelegate.h"
#include "CTreeViewItem.h"
#include "CTreeViewModel.h"
#include "ModelCells.h"

#include "Public/GuiHelper.h"

#include <QAbstractProxyModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

bool IsButton(const QModelIndex& index)
{
    return index.data(CTableView::kButtonRole).toBool();
}

}  // namespace

CTableView::CTableView(QWidget* parent)
    : QTreeView(parent)
{
    auto* headerView = new CHeaderView(Qt::Horizontal, this);
    setHeader(headerView);
    setItemDelegate(new CTableDelegate(this));
    setAllColumnsShowFocus(true);
    setIndentation(0);
    setExpandsOnDoubleClick(false);
    setRootIsDecorated(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    m_pOwnModel = new CTreeViewModel(this);
    QTreeView::setModel(m_pOwnModel);
    connect(headerView, &CHeaderView::SignalCheckStateChanged, this, &CTableView::SignalHeaderCheckStateChanged);
}

CTableView::~CTableView()
{
    delete m_pOwnModel;
}

void CTableView::setModel(QAbstractItemModel* model)
{
    delete m_pOwnModel;
    QTreeView::setModel(model);
    ExpandParents(QModelIndex());
    WatchRows();
}

void CTableView::SetColumnsFollowRows(bool on)
{
    m_bFollowRows = on;
    WatchRows();
}

void CTableView::SetColumnsInSight(bool on)
{
    if (on && !m_bColumnsInSight) {
        connect(header(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
        connect(header(), &QHeaderView::sectionCountChanged, this, [this] { updateGeometry(); });
    }
    m_bColumnsInSight = on;
    updateGeometry();
}

QSize CTableView::minimumSizeHint() const
{
    QSize least = QTreeView::minimumSizeHint();
    if (!m_bColumnsInSight)
        return least;
    const QHeaderView* titles = header();
    int last = -1;
    for (int visual = titles->count() - 1; visual >= 0 && last < 0; --visual)
        if (!titles->isSectionHidden(titles->logicalIndex(visual)))
            last = titles->logicalIndex(visual);
    int width = 0;
    for (int column = 0; column < titles->count(); ++column) {
        if (titles->isSectionHidden(column))
            continue;
        // A stretched last column holds whatever room is left: it asks only
        // for its own least and what its texts were widened to.
        width += column == last && titles->stretchLastSection()
                     ? qMax(qMax(ColumnLeast(column), titles->sectionSizeHint(column)),
                            column < m_needed.size() ? m_needed.at(column) : 0)
                     : titles->sectionSize(column);
    }
    // Room for the vertical scroll bar as well, so rows that come later do
    // not push a column out of sight.
    width += 2 * frameWidth();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Never more than the window could show on its screen: past it the
    // columns scroll.
    least.setWidth(qMax(least.width(), qMin(width, SightRoom())));
    return least;
}

int CTableView::SightRoom() const
{
    const QWidget* top = window();
    const QScreen* screen = top != this ? top->screen() : nullptr;
    if (!screen)
        return QWIDGETSIZE_MAX;
    // What the rest of the window takes beside the view, as laid out now;
    // not laid out yet, the view may be the wider.
    return screen->availableGeometry().width() - qMax(0, top->width() - width());
}

void CTableView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    // Laid out anew, the room beside the view may differ.
    if (m_bColumnsInSight && SightRoom() != m_sightRoom) {
        m_sightRoom = SightRoom();
        updateGeometry();
    }
}

void CTableView::updateGeometries()
{
    if (!isVisible()) {
        m_bGeometriesDue = true;
        return;
    }
    m_bGeometriesDue = false;
    QTreeView::updateGeometries();
}

void CTableView::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    if (m_bGeometriesDue)
        updateGeometries();
}

void CTableView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    if (!CAppendedRowsLayout::LayOut(*this, parent, start, end)) {
        QTreeView::rowsInserted(parent, start, end);
        return;
    }
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void CTableView::WatchRows()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_rowWatch))
        disconnect(connection);
    m_rowWatch.clear();
    QAbstractItemModel* rows = model();
    if (!m_bFollowRows || !rows)
        return;
    m_rowWatch << connect(rows, &QAbstractItemModel::rowsInserted, this,
                          [this](const QModelIndex& parent, int first, int last) {
                              WidenColumnsToRows(0, model()->columnCount(parent) - 1, parent, first, last);
                          });
    m_rowWatch << connect(rows, &QAbstractItemModel::dataChanged, this, &CTableView::OnCellsWritten);
}

void CTableView::OnCellsWritten(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid()
        || (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole)))
        return;
    WidenColumnsToRows(topLeft.column(), bottomRight.column(), topLeft.parent(), topLeft.row(), bottomRight.row());
}

// What expandAll shows, without its walk over every row: with a layout
// pending, expanding only records the row. Below the top level a row
// without children is left alone: the group trees' cameras never get any,
// and expandAll laid out, marked and announced each of those many
// thousands, for every view of them; the rows the model says never hold
// any are not even asked. A top-level row is marked even when empty, as a
// group that gets its first camera later opens with it.
void CTableView::ExpandParents(const QModelIndex& parent)
{
    QAbstractItemModel* rows = model();
    if (!rows)
        return;
    if (!parent.isValid())
        scheduleDelayedItemsLayout();
    const int count = rows->rowCount(parent);
    int childlessFirst = 0, childlessLast = -1;
    if (parent.isValid() && !qobject_cast<QAbstractProxyModel*>(rows)) {
        const QVariant childless = rows->data(parent, qZelvio::kChildlessRowsRole);
        if (childless.metaType() == QMetaType::fromType<QPoint>()) {
            childlessFirst = childless.toPoint().x();
            childlessLast = childless.toPoint().y();
        }
    }
    for (int row = 0; row < count; ++row) {
        if (row >= childlessFirst && row <= childlessLast)
            continue;
        const QModelIndex index = rows->index(row, 0, parent);
        const bool children = rows->hasChildren(index);
        if (!children && parent.isValid())
            continue;
        expand(index);
        if (children)
            ExpandParents(index);
    }
}

void CTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (isVisible() || !allColumnsShowFocus()) {
        QTreeView::currentChanged(current, previous);
    } else {
        setAllColumnsShowFocus(false);
        QTreeView::currentChanged(current, previous);
        setAllColumnsShowFocus(true);
    }
    // From here, not from the first selection model: a model set later
    // brings one of its own.
    emit currentItemChanged(current, previous);
}

void CTableView::SetOpenMouseState(bool on)
{
    setMouseTracking(on);
    m_bOpenMouse = on;
}

bool CTableView::CheckMouseValid(const QModelIndex& index)
{
    return (index.data(CTreeViewItem::kFlagsRole).toInt() & Qt::ItemIsEditable) || IsButton(index);
}

CHeaderView* CTableView::HeaderView() const
{
    return qobject_cast<CHeaderView*>(header());
}

QModelIndex CTableView::Cell(int row, int column) const
{
    QAbstractItemModel* rows = model();
    if (!rows || !rows->hasIndex(row, column))
        return QModelIndex();
    return rows->index(row, column);
}

void CTableView::EnsureColumn(int column)
{
    if (model() && column >= model()->columnCount())
        model()->insertColumn(column);
}

void CTableView::SetHeaderLabels(const QStringList& labels)
{
    if (!model())
        return;
    for (int i = 0; i < labels.size(); ++i) {
        model()->insertColumn(i);
        model()->setHeaderData(i, Qt::Horizontal, labels.at(i), Qt::DisplayRole);
    }
}

void CTableView::SetColumnWidths(const QList<int>& widths, const QStringList& samples)
{
    // The fonts of the style sheet, not those the view was made with.
    ensurePolished();
    header()->ensurePolished();
    // The delegate's margins around a cell's text.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // To the whole pixel: a text wider than its room by a fraction is elided.
    const QFontMetricsF metrics(font());
    m_least.clear();
    for (int column = 0; column < widths.size(); ++column) {
        int width = qMax(widths.at(column), header()->sectionSizeHint(column));
        if (column < samples.size() && !samples.at(column).isEmpty())
            width = qMax(width, qCeil(metrics.horizontalAdvance(samples.at(column))) + margins);
        m_least << width;
        setColumnWidth(column, width);
    }
    // Rows already there keep their texts whole under the new widths.
    if (m_bFollowRows && model() && model()->rowCount() > 0)
        WidenColumnsToRows(0, int(widths.size()) - 1, QModelIndex(), 0, model()->rowCount() - 1);
}

void CTableView::WidenColumnToContents(int column)
{
    QAbstractItemModel* rows = model();
    int needed = header()->isHidden() ? 0 : header()->sectionSizeHint(column);
    const int count = rows ? rows->rowCount() : 0;
    bool flat = true;
    for (int row = 0; flat && row < count; ++row)
        flat = !rows->hasChildren(rows->index(row, 0));
    // Measuring every shown cell lays every row out: a page of a thousand
    // devices spent more on it than on the rest of its form.
    if (flat && count > kMeasuredRows)
        needed = qMax(needed, LongestCellsWidth(column, QModelIndex(), 0, count - 1, true));
    else
        needed = qMax(needed, sizeHintForColumn(column));
    Widen(column, needed);
}

void CTableView::WidenColumnToRows(int column, const QModelIndex& parent, int first, int last)
{
    WidenColumnsToRows(column, column, parent, first, last);
}

void CTableView::WidenColumnsToRows(int firstColumn, int lastColumn, const QModelIndex& parent, int first, int last)
{
    const QList<int> needed = LongestCellsWidths(firstColumn, lastColumn, parent, first, last, false);
    for (int column = firstColumn; column <= lastColumn; ++column)
        Widen(column, needed.at(column - firstColumn));
}

void CTableView::Widen(int column, int needed)
{
    if (column < 0)
        return;
    // A stretched last column may be wider than its texts need already: the
    // need is kept for the least width the view asks for.
    if (column >= m_needed.size())
        m_needed.resize(column + 1);
    if (needed > m_needed.at(column)) {
        m_needed[column] = needed;
        if (m_bColumnsInSight)
            updateGeometry();
    }
    if (needed > columnWidth(column))
        setColumnWidth(column, needed);
}

int CTableView::LongestCellsWidth(int column, const QModelIndex& parent, int first, int last, bool skipHidden) const
{
    return LongestCellsWidths(column, column, parent, first, last, skipHidden).at(0);
}

QList<int> CTableView::LongestCellsWidths(int firstColumn, int lastColumn, const QModelIndex& parent, int first,
                                          int last, bool skipHidden) const
{
    QList<int> needed(qMax(0, lastColumn - firstColumn + 1), 0);
    QAbstractItemModel* rows = model();
    if (!rows || first < 0 || last < first || needed.isEmpty())
        return needed;
    QList<int> columns;
    for (int column = qMax(0, firstColumn); column <= lastColumn && column < rows->columnCount(parent); ++column) {
        if (!isColumnHidden(column))
            columns << column;
    }
    // Laying a text out is what costs; the cells with the longest texts are
    // the ones that can need more room, so only they are measured. The rows
    // are read once for all columns: tens of thousands of them do not stay
    // in the cache from one column to the next.
    using Longest = std::vector<std::pair<qsizetype, int>>;
    std::vector<Longest> longest(size_t(columns.size()));
    for (int row = first; row <= last; ++row) {
        if (skipHidden && isRowHidden(row, parent))
            continue;
        for (qsizetype at = 0; at < columns.size(); ++at) {
            const qsizetype length = rows->index(row, columns.at(at), parent).data(Qt::DisplayRole).toString().size();
            Longest& heap = longest[size_t(at)];
            if (heap.size() < size_t(kMeasuredRows)) {
                heap.emplace_back(length, row);
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
            } else if (length > heap.front().first) {
                std::pop_heap(heap.begin(), heap.end(), std::greater<>());
                heap.back() = { length, row };
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
            }
        }
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Cells of the tree's own column are indented by their depth.
    int indent = rootIsDecorated() ? indentation() : 0;
    for (QModelIndex up = parent; up.isValid(); up = up.parent())
        indent += indentation();
    for (qsizetype at = 0; at < columns.size(); ++at) {
        const int column = columns.at(at);
        const bool treeColumn = header()->visualIndex(column) == 0;
        int& width = needed[column - firstColumn];
        for (const auto& candidate : longest[size_t(at)]) {
            const QModelIndex cell = rows->index(candidate.second, column, parent);
            if (!cell.isValid())
                continue;
            // The hint rounds the text's width, beside a check box by a pixel
            // short; the eliding painter does not round.
            int cellWidth = itemDelegateForIndex(cell)->sizeHint(option, cell).width() + 2;
            if (treeColumn)
                cellWidth += indent;
            width = qMax(width, cellWidth);
        }
    }
    return needed;
}

void CTableView::SetHeaderLabel(int column, const QString& text)
{
    if (!model())
        return;
    EnsureColumn(column);
    model()->setHeaderData(column, Qt::Horizontal, text, Qt::DisplayRole);
}

void CTableView::SetColumnCount(int count)
{
    for (int i = 0; i < count; ++i)
        SetHeaderLabel(i, QString());
}

void CTableView::SetHeaderCheckState(int column, bool on)
{
    if (!model() || column >= model()->columnCount())
        return;
    model()->setHeaderData(column, Qt::Horizontal, on ? 2 : 0, Qt::CheckStateRole);
    // Titles were padded to leave room for the box, which now moves them.
    const QString text = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.startsWith(QLatin1String("  ")))
        model()->setHeaderData(column, Qt::Horizontal, text.mid(2), Qt::DisplayRole);
}

int CTableView::AddTopLevelItem()
{
    if (!model())
        return -1;
    return model()->insertRow(0, model()->index(0, 0).parent()) ? 0 : -1;
}

int CTableView::AddBottomLevelItem()
{
    if (!model())
        return -1;
    const int row = model()->rowCount();
    return model()->insertRow(row) ? row : -1;
}

void CTableView::AddTopLevelItems(const QList<CTreeViewItem*>& items)
{
    if (items.isEmpty())
        return;
    if (!m_pOwnModel || model() != m_pOwnModel) {
        qDeleteAll(items);  // handed over, but nowhere to go
        return;
    }
    m_pOwnModel->insertRows(m_pOwnModel->rowCount(), items, QModelIndex());
}

int CTableView::InsertItem(int row)
{
    if (!Cell(row, 0).isValid())
        return -1;
    model()->insertRow(row);
    return row;
}

bool CTableView::RemoveItem(int row)
{
    if (!Cell(row, 0).isValid())
        return false;
    return model()->removeRow(row);
}

bool CTableView::RemoveBottomRow()
{
    const int rows = GetRowCount();
    if (rows == 0)
        return false;
    return model()->removeRow(rows - 1);
}

void CTableView::Clear()
{
    if (m_pOwnModel && model() == m_pOwnModel)
        m_pOwnModel->Clear();
}

int CTableView::GetRowCount() const
{
    return model() ? model()->rowCount() : 0;
}

void CTableView::SetText(int row, int column, const QString& text)
{
    EnsureColumn(column);
    const QModelIndex cell = Cell(row, column);
    if (!cell.isValid())
        return;
    model()->setData(cell, text, Qt::EditRole);
    model()->setData(cell, text, Qt::ToolTipRole);
}

QString CTableView::GetText(int row, int column) const
{
    return Cell(row, column).data(Qt::DisplayRole).toString();
}

void CTableView::SetCheckState(int row, int column, bool checked)
{
    const QModelIndex cell = Cell(row, column);
    if (cell.isValid())
        model()->setData(cell, checked ? 2 : 0, Qt::CheckStateRole);
}

bool CTableView::SetUserDefineData(int row, int column, const QVariant& value, int role)
{
    const QModelIndex cell = Cell(row, column);
    return cell.isValid() && model()->setData(cell, value, role);
}

QVariant CTableView::GetUserDefineData(int row, int column, int role) const
{
    return Cell(row, column).data(role);
}

QModelIndex CTableView::SetIndex(int row, int column, const QModelIndex& parent) const
{
    return model() ? model()->index(row, column, parent) : QModelIndex();
}

void CTableView::SetFlags(int row, int column, Qt::ItemFlags flags)
{
    const QModelIndex cell = Cell(row, column);
    if (CTreeViewItem* item = GetItemFromIndex(cell))
        item->SetFlags(column, flags);
}

int CTableView::GetFlags(int row, int column) const
{
    const QModelIndex cell = Cell(row, column);
    CTreeViewItem* item = GetItemFromIndex(cell);
    return item ? item->GetFlags(column) : 0;
}

CTreeViewItem* CTableView::GetItemFromIndex(const QModelIndex& index) const
{
    if (!index.isValid() || !m_pOwnModel || index.model() != m_pOwnModel)
        return nullptr;
    return m_pOwnModel->GetItem(index);
}

void CTableView::SetMaxLength(int row, int column, int length)
{
    if (model())
        model()->setData(model()->index(row, column), length, CTableDelegate::kLimitRole);
}

void CTableView::SetButtonState(int row, int column, bool on)
{
    EnsureColumn(column);
    const QModelIndex cell = Cell(row, column);
    if (!cell.isValid())
        return;
    model()->setData(cell, on, kButtonRole);
    model()->setData(cell, 0, Qt::DecorationRole);  // no icon
}

void CTableView::SetButtonState(int row, int column, const QString& text, const QIcon& icon)
{
    EnsureColumn(column);
    const QModelIndex cell = Cell(row, column);
    if (!cell.isValid())
        return;
    model()->setData(cell, true, kButtonRole);
    model()->setData(cell, icon, Qt::DecorationRole);
    model()->setData(cell, text, Qt::DisplayRole);
}

void CTableView::SetItemWidget(int row, int column, QWidget* widget)
{
    EnsureColumn(column);
    const QModelIndex cell = Cell(row, column);
    if (cell.isValid())
        setIndexWidget(cell, widget);
}

void CTableView::mousePressEvent(QMouseEvent* event)
{
    m_pressedIndex = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && IsButton(m_pressedIndex))
        emit PressedBtn(m_pressedIndex);
    QTreeView::mousePressEvent(event);
}

void CTableView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && IsButton(cell) && cell == QModelIndex(m_pressedIndex))
        emit ClickedBtn(cell);
    QTreeView::mouseReleaseEvent(event);
    emit SignalClickRelease(cell);
}

void CTableView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bOpenMouse)
        setCursor(CheckMouseValid(indexAt(event->position().toPoint())) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTreeView::mouseMoveEvent(event);
}

bool CTableView::viewportEvent(QEvent* event)
{
    if (m_bOpenMouse && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        setCursor(Qt::ArrowCursor);
    // The item views' handling of it is only that repaint.
    if (qZelvio::IsNeedlessActivationRepaint(this, event))
        return QAbstractScrollArea::viewportEvent(event);
    return QTreeView::viewportEvent(event);
}

// A single left press opens a clickable cell's editor in open-mouse mode.
bool CTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (m_bOpenMouse && event && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && trigger == NoEditTriggers
        && CheckMouseValid(index))
        trigger = DoubleClicked;
    return QTreeView::edit(index, trigger, event);
}

void CTableView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    if (!m_bGridLine)
        return;
    // Filled as a rectangle one pixel high: the same pixels as a line, which
    // the painter strokes pixel by pixel and which cost a wide row as much as
    // its cells' texts.
    const QRect& rect = option.rect;
    painter->fillRect(QRect(QPoint(rect.left() + 2, rect.bottom()), QPoint(rect.right(), rect.bottom())),
                      QColor(229, 229, 229));
}
