#include "CHeaderView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTreeView>

namespace {

const char kUnchecked[] = ":/images/public/CheckBox/uncheckbox.png";
const char kChecked[] = ":/images/public/CheckBox/checkbox.png";
const char kPartly[] = ":/images/public/CheckBox/PartiallyCheckBox.png";

}  // namespace

CHeaderView::CHeaderView(Qt::Orientation orientation, QTreeView* treeView)
    : QHeaderView(orientation, treeView)
    , m_pTreeView(treeView)
{
    setStretchLastSection(true);
    setSectionsClickable(true);
}

QVariant CHeaderView::HeaderState() const
{
    return model() ? model()->headerData(0, orientation(), Qt::CheckStateRole) : QVariant();
}

// A change of a range is judged by its top-left index only.
void CHeaderView::ConnectDataChanged(QAbstractItemModel* source)
{
    connect(source, &QAbstractItemModel::dataChanged, this, &CHeaderView::OnDataChanged, Qt::UniqueConnection);
}

void CHeaderView::setModel(QAbstractItemModel* newModel)
{
    if (newModel == model())
        return;
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    if (newModel) {
        ConnectDataChanged(newModel);
        connect(newModel, &QAbstractItemModel::rowsRemoved, this, &CHeaderView::OnUpdateCheckState);
        connect(newModel, &QAbstractItemModel::rowsInserted, this, &CHeaderView::OnUpdateCheckState);
    }
    QHeaderView::setModel(newModel);
}

QRect CHeaderView::BoxIn(const QRect& section) const
{
    const int indentation = m_pTreeView ? m_pTreeView->indentation() : 0;
    return QRect(section.left() + indentation + 3, (section.bottom() - section.top() - 15) / 2, 16, 16);
}

QRect CHeaderView::TextRect(const QRect& section, int logicalIndex) const
{
    if (logicalIndex != 0 || !HeaderState().isValid())
        return section.adjusted(4, 0, 0, 0);
    const QRect box = BoxIn(section);
    return QRect(QPoint(box.right() + 1 + 4, section.top()), section.bottomRight());
}

void CHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QRect textRect = TextRect(rect, logicalIndex);
    const QVariant state = logicalIndex == 0 ? HeaderState() : QVariant();
    if (state.isValid()) {
        m_checkBoxRect = BoxIn(rect);
        const uint value = state.toUInt();
        const char* picture = value == 0 ? kUnchecked : value == 2 ? kChecked : kPartly;
        painter->save();
        painter->setClipRect(m_checkBoxRect);
        painter->drawPixmap(m_checkBoxRect, QPixmap(QString::fromLatin1(picture)));
        painter->restore();
    }
    // The title goes beside the box, outside its clip: under the clip it
    // would not show at all.
    QHeaderView::paintSection(painter, textRect, logicalIndex);
}

QSize CHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.rwidth() += 4;  // the title's own indent
    if (logicalIndex == 0 && HeaderState().isValid()) {
        const int indentation = m_pTreeView ? m_pTreeView->indentation() : 0;
        size.rwidth() += indentation + 3 + 16 + 1 + 4;
    }
    return size;
}

void CHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    const QVariant state = HeaderState();
    if (m_checkBoxRect.contains(event->position().toPoint()) && model() && sectionsClickable() && state.isValid()) {
        const int requested = state.toUInt() == 2 ? 0 : 2;
        emit SignalHeadClicked(requested);
        if (m_bAutoChange) {
            QAbstractItemModel* rows = model();
            // The rows are set in one pass and the box judged once at the end,
            // not once per row.
            disconnect(rows, &QAbstractItemModel::dataChanged, this, &CHeaderView::OnDataChanged);
            for (int row = 0; row < rows->rowCount(); ++row)
                rows->setData(rows->index(row, 0), requested, Qt::CheckStateRole);
            ConnectDataChanged(rows);
            OnUpdateCheckState();
        }
    }
    QHeaderView::mouseReleaseEvent(event);
}

void CHeaderView::OnDataChanged(const QModelIndex& topLeft)
{
    // The header's box sums the top-level rows only; a row below them that
    // changes its parent's box changes that row too, which is heard apart.
    if (!topLeft.parent().isValid() && topLeft.data(Qt::CheckStateRole).isValid())
        OnUpdateCheckState();
}

void CHeaderView::OnUpdateCheckState()
{
    QAbstractItemModel* rows = model();
    if (!rows)
        return;
    const QVariant current = HeaderState();
    if (!current.isValid())
        return;
    int state = 0;
    const int count = rows->rowCount();
    if (count > 0) {
        bool anyChecked = false;
        bool anyUnchecked = false;
        for (int row = 0; row < count && !(anyChecked && anyUnchecked); ++row) {
            if (rows->index(row, 0).data(Qt::CheckStateRole).toUInt() < 2)
                anyUnchecked = true;
            else
                anyChecked = true;
        }
        state = !anyUnchecked ? 2 : anyChecked ? 1 : 0;
    }
    if (current.toInt() == state)
        return;
    const bool blocked = rows->blockSignals(true);
    rows->setHeaderData(0, orientation(), state, Qt::CheckStateRole);
    rows->blockSignals(blocked);
    viewport()->update();
    emit SignalCheckStateChanged(state);
}
