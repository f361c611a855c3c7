/*
 * Lays out tabs from left to right in a graphics scene, hides those that do not fit, and keeps the
 * selection and the order. Inserting, removing, renaming or moving a tab, or a new bar size, leads
 * to LayoutItems, which places the tabs, sets m_iShowCount and ends in ClickItem, where the
 * current index is settled and announced. An index is a position in m_listItems, so it can change
 * with a move or a removal. A mouse drag shifts items on screen and reorders m_listShowOrder; the
 * release then carries that order into m_listItems.
 */
#include "CTabScene.h"

#include "CArrowItem.h"
#include "CGraphicsItem.h"
#include "CTabItem.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QMenu>

#include <cmath>

namespace {

constexpr qreal kArrowWidth = 17;
constexpr qreal kBarHeight = 39;
constexpr qreal kLeftMargin = 5;
constexpr qreal kTop = 2;
// A dragged tab stays this far from the right edge, clear of the arrow.
constexpr qreal kDragRightMargin = 22;
// Above the 0 that LayoutItems gives each shown tab, so the dragged tab is drawn over its
// neighbours.
constexpr qreal kDragZ = 65535;

}  // namespace

CTabScene::CTabScene(QObject* parent) : QGraphicsScene(parent)
{
    InitScene();
}

// The given size serves the layouts until the scene rectangle first changes. With the other
// constructor the width is 0 until then, and LayoutItems places nothing.
CTabScene::CTabScene(double x, double y, double w, double h, QObject* parent)
    : QGraphicsScene(parent), m_rectScene(x, y, w, h)
{
    InitScene();
}

CTabScene::~CTabScene()
{
    // The menu is created without a parent, so it has to be deleted here.
    delete m_pMenu;
    // A removed tab no longer belongs to the scene, and its deleteLater may not have run yet. For
    // a tab already gone the QPointer is null, which delete accepts.
    for (const QPointer<CTabItem>& item : m_listRemoved)
        delete item.data();
    delete m_pDragOutItem;
}

void CTabScene::InitScene()
{
    const QPixmap ground(QStringLiteral(":/images/Tab/tab_bg.png"));
    setBackgroundBrush(QBrush(ground.scaled(ground.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));

    // Added first, so every tab lies above it.
    m_pHideItem = new CGraphicsItem(m_rectScene.width(), kBarHeight, this);
    addItem(m_pHideItem);
    m_pHideItem->setPos(0, 0);
    connect(m_pHideItem, &CGraphicsItem::SignalDragEnter, this, &CTabScene::OnDragEnterHideItem);
    connect(m_pHideItem, &CGraphicsItem::SignalDrop, this, &CTabScene::OnDropAtHideItem);

    m_pArrowItem = new CArrowItem(this);
    addItem(m_pArrowItem);
    connect(m_pArrowItem, &CArrowItem::SignalArrowClicked, this, &CTabScene::OnArrowClicked);
    m_pArrowItem->hide();

    // Set before the connection, so this 1 by 1 rectangle does not reach OnSceneRectChanged and
    // replace the constructor's size. An explicit rectangle also keeps the scene from growing with
    // its items.
    setSceneRect(0, 0, 1, 1);
    connect(this, &QGraphicsScene::sceneRectChanged, this, &CTabScene::OnSceneRectChanged);
}

int CTabScene::InsertTab(int index, const QIcon& icon, const QString& text, const QVariant& data)
{
    auto* item = new CTabItem(icon, text);
    // Shown by the layout, once it has a place.
    item->hide();
    addItem(item);
    connect(item, &CTabItem::SignalItemSelected, this, &CTabScene::OnItemSelected);
    connect(item, &CTabItem::SignalCloseTabItem, this, &CTabScene::OnTabItemClosed);
    connect(item, &CTabItem::SignalDragDropItem, this, &CTabScene::OnDragDropItem);
    item->setData(CTabItem::PageTypeKey, data);
    // Out of range means the end: in a row of 3 tabs, both the -1 of AddTab and a 7 become 3.
    if (index < 0 || index >= m_listItems.size())
        index = m_listItems.size();
    m_listItems.insert(index, item);
    LayoutItems();
    return index;
}

int CTabScene::InsertTab(int index, const QIcon& icon, const QString& text)
{
    return InsertTab(index, icon, text, QVariant());
}

int CTabScene::InsertTab(int index, const QString& text)
{
    return InsertTab(index, QIcon(), text, QVariant());
}

int CTabScene::AddTab(const QString& text)
{
    return InsertTab(-1, QIcon(), text, QVariant());
}

int CTabScene::AddTab(const QIcon& icon, const QString& text)
{
    return InsertTab(-1, icon, text, QVariant());
}

void CTabScene::RemoveTab(int index)
{
    if (!IsValid(index))
        return;
    CTabItem* item = m_listItems.takeAt(index);
    if (index < m_iFixedCount)
        --m_iFixedCount;
    removeItem(item);
    // Cut off at once, so that a tab waiting for its deletion cannot call slots that look it up in
    // the list.
    item->disconnect(this);
    // Entries whose tab has been deleted meanwhile go first, which keeps the list from growing
    // with each closed tab.
    m_listRemoved.removeIf([](const QPointer<CTabItem>& gone) { return gone.isNull(); });
    m_listRemoved.append(item);
    item->deleteLater();

    // Saved because the layout's own ClickItem can change m_iCurIndex. The number drops by one if
    // the removed tab stood at or before it: with 3 current, removing 1 selects 2 and removing 5
    // keeps 3; with 0 current, removing 0 selects the new 0.
    const int oldCurrent = m_iCurIndex;
    LayoutItems();
    ClickItem(oldCurrent < index ? oldCurrent : qMax(oldCurrent - 1, 0));
}

void CTabScene::FixTab(int index, bool fixed)
{
    if (!IsValid(index))
        return;
    CTabItem* item = m_listItems[index];
    if (item->IsFixed() == fixed)
        return;
    item->SetFixed(fixed);
    if (!fixed) {
        --m_iFixedCount;
        return;
    }
    // Raised first, so that the last fixed place is the one right behind the tabs already fixed:
    // with two fixed, fixing tab 4 makes the count 3 and moves the tab to index 2.
    ++m_iFixedCount;
    if (index != m_iFixedCount - 1) {
        MoveTab(index, m_iFixedCount - 1);
        LayoutItems();
    }
}

void CTabScene::SetCurrentIndex(int index)
{
    if (index == m_iCurIndex || !IsValid(index))
        return;
    const bool shown = index < m_iShowCount;
    // ClickItem is enough for a shown tab, and before any tab is placed it just records the index.
    // A hidden tab would be clamped there to the last shown one, so it is moved forward instead.
    if (shown || m_iShowCount <= 0 || m_iShowCount == m_listItems.size()) {
        ClickItem(index);
        return;
    }
    BringForward(index);
}

QString CTabScene::TabText(int index) const
{
    return IsValid(index) ? m_listItems[index]->Text() : QString();
}

QIcon CTabScene::TabIcon(int index) const
{
    return IsValid(index) ? m_listItems[index]->Icon() : QIcon();
}

QVariant CTabScene::TabData(int index) const
{
    return IsValid(index) ? m_listItems[index]->data(CTabItem::PageTypeKey) : QVariant();
}

void CTabScene::SetTabData(int index, const QVariant& data)
{
    if (IsValid(index))
        m_listItems[index]->setData(CTabItem::PageTypeKey, data);
}

void CTabScene::SetTabText(int index, const QString& text)
{
    if (!IsValid(index) || m_listItems[index]->Text() == text)
        return;
    m_listItems[index]->SetText(text);
    // The widths are read again, since a new text can push tabs into the overflow or let them out
    // of it.
    LayoutItems();
}

void CTabScene::SetTabIcon(int index, const QIcon& icon)
{
    if (IsValid(index))
        m_listItems[index]->SetIcon(icon);
}

void CTabScene::SetTabToolTip(int index, const QString& tip)
{
    if (IsValid(index))
        m_listItems[index]->setToolTip(tip);
}

QString CTabScene::TabToolTip(int index) const
{
    return IsValid(index) ? m_listItems[index]->toolTip() : QString();
}

CTabItem* CTabScene::TabItem(int index) const
{
    return IsValid(index) ? m_listItems[index] : nullptr;
}

bool CTabScene::IsArrowShown() const
{
    return m_pArrowItem->isVisible();
}

// The signal goes out before the callers lay the bar out, so the items still stand at their old
// places. An owner that keeps a parallel list has to apply each signal in turn.
void CTabScene::MoveTab(int from, int to)
{
    m_listItems.move(from, to);
    emit SignalTabMoved(from, to);
}

// The index is set before the layout because LayoutItems ends by selecting that number. With two
// fixed tabs, tab 6 goes to 2 and tabs 2 to 5 move up by one.
void CTabScene::BringForward(int index)
{
    // A hidden tab comes forward, right behind the fixed ones.
    m_iCurIndex = m_iFixedCount;
    MoveTab(index, m_iFixedCount);
    LayoutItems();
}

CTabItem* CTabScene::LastShownItem() const
{
    // The count dates from the last layout: it is -1 before the first, and can exceed the list
    // while RemoveTab has taken a tab out but not laid out again.
    if (m_iShowCount <= 0 || m_iShowCount > m_listItems.size())
        return nullptr;
    return m_listItems[m_iShowCount - 1];
}

// Gives out the width from the left. For a bar 300 wide the budget is 300 - 17 - 15 = 268; three
// tabs of 100 leave 168, 68 and -32, so two are shown, at x 5 and 105, and the third is hidden.
void CTabScene::LayoutItems()
{
    int budget = int(m_rectScene.width() - kArrowWidth - 15);
    // A bar too narrow, or not sized yet, keeps what it had: m_iShowCount is untouched and no
    // selection is announced.
    if (budget < 0)
        return;

    m_listShowOrder.clear();
    int x = int(kLeftMargin);
    int shown = 0;
    bool overflow = false;
    for (int i = 0; i < m_listItems.size(); ++i) {
        CTabItem* item = m_listItems[i];
        // The first tab that does not fit hides every tab after it.
        if (!overflow) {
            budget = int(budget - item->Width());
            overflow = budget < 0;
        }
        if (overflow) {
            item->hide();
        } else {
            // Takes back the kDragZ that a drag leaves on its tab.
            item->setZValue(0);
            item->show();
            item->setPos(x, kTop);
            m_listShowOrder.append(i);
            x = int(x + item->Width());
            ++shown;
        }
    }
    m_iShowCount = shown;

    if (overflow) {
        m_pArrowItem->setPos(m_rectScene.width() - kArrowWidth - 5, kTop);
        m_pArrowItem->show();
    } else {
        m_pArrowItem->hide();
    }
    // The current tab may just have been hidden, so it is selected anew. SignalCurrentChanged thus
    // goes out even when the index stays the same, and a slot that always caused another layout
    // would never end.
    ClickItem(m_iCurIndex);
}

void CTabScene::ClickItem(int index)
{
    if (!IsValid(index))
        return;
    // Only a shown tab can be selected: with 3 of 5 shown, index 4 becomes 2. With none shown, the
    // number is recorded and announced, and a later layout marks the tab.
    if (index >= m_iShowCount) {
        if (m_iShowCount <= 0) {
            m_iCurIndex = index;
            emit SignalCurrentChanged(index);
            return;
        }
        index = m_iShowCount - 1;
    }
    m_iCurIndex = index;
    // The whole shown row is set, because after a move or a removal the old index no longer tells
    // which tab was marked.
    for (int i = 0; i < m_iShowCount && i < m_listItems.size(); ++i)
        m_listItems[i]->SetSelected(i == m_iCurIndex);
    emit SignalCurrentChanged(m_iCurIndex);
}

void CTabScene::OnItemSelected()
{
    const int index = m_listItems.indexOf(qobject_cast<CTabItem*>(sender()));
    if (index != m_iCurIndex)
        ClickItem(index);
}

void CTabScene::OnTabItemClosed()
{
    // The tab stays in the row until RemoveTab is called, so the owner can still keep it.
    emit SignalTabAboutToClose(m_listItems.indexOf(qobject_cast<CTabItem*>(sender())));
}

void CTabScene::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    int target = event->delta() > 0 ? m_iCurIndex - 1 : m_iCurIndex + 1;
    // The last shown tab is the end on the right, so the wheel does not bring tabs out of the
    // overflow. Left of the first tab the target is -1, which ClickItem ignores.
    target = qMin(target, m_iShowCount - 1);
    ClickItem(target);
    QGraphicsScene::wheelEvent(event);
}

void CTabScene::OnMenuItemClicked()
{
    m_pArrowItem->SetMenuHide();
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    // Stored when the menu was filled; the row may have become shorter since, hence the check.
    const int index = action->data().toInt();
    if (!IsValid(index))
        return;
    if (index < m_iShowCount) {
        ClickItem(index);
        return;
    }
    BringForward(index);
}

void CTabScene::OnArrowClicked()
{
    const QList<QGraphicsView*> list = views();
    // The menu's place is mapped through the view, which is unambiguous only with exactly one.
    if (list.size() != 1)
        return;
    // Filled when it opens: a layout runs on every resize of the bar.
    if (!m_pMenu) {
        m_pMenu = new QMenu;
        connect(m_pMenu, &QMenu::aboutToHide, this, &CTabScene::SignalMenuHide);
    }
    // Deletes the menu's own actions from the last opening, and their connections with them.
    m_pMenu->clear();
    for (int i = 0; i < m_listItems.size(); ++i) {
        QAction* action = m_pMenu->addAction(m_listItems[i]->Icon(), m_listItems[i]->Text());
        action->setData(i);
        connect(action, &QAction::triggered, this, &CTabScene::OnMenuItemClicked);
    }
    QGraphicsView* view = list.first();
    const QPointF at = m_pArrowItem->scenePos() + QPointF(2, 41);
    // Returns at once: the choice arrives later in OnMenuItemClicked, the closing through
    // SignalMenuHide.
    m_pMenu->popup(view->viewport()->mapToGlobal(view->mapFromScene(at)));
}

// CTabView sets the scene rectangle on each resize, so a new window width reaches the tabs here.
void CTabScene::OnSceneRectChanged(QRectF rectScene)
{
    m_rectScene = rectScene;
    m_pHideItem->SetWidth(rectScene.width());
    LayoutItems();
}

void CTabScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* top = itemAt(event->scenePos(), QTransform());
    // A press on the bare bar or the arrow starts no drag. Clearing m_bDropped lets tabs be
    // dragged again after a drop.
    if (top != m_pHideItem && top != m_pArrowItem) {
        m_bPressed = event->buttons().testFlag(Qt::LeftButton);
        m_bDragOutStarted = false;
        m_bDropped = false;
    }
    QGraphicsScene::mousePressEvent(event);
}

void CTabScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    // Fixed tabs never move, nor does anything while a tab is on its way out.
    if (!m_bPressed || m_bDragOutStarted || m_bDropped || m_listItems.isEmpty() || !IsValid(m_iCurIndex)
        || m_iCurIndex < m_iFixedCount)
        return;

    const int dx = int(event->scenePos().x() - event->lastScenePos().x());
    MoveCurItem(dx);
    const int next = GetNextMoveItemIndex(dx < 0);
    if (next < 0)
        return;
    CTabItem* current = m_listItems[m_iCurIndex];
    CTabItem* neighbour = m_listItems[next];
    const qreal distance = std::fabs(current->scenePos().x() - neighbour->scenePos().x());
    // Compares left edges. A tab dragged left from 105 towards a neighbour at 5, both 100 wide,
    // swaps at x 54: the neighbour jumps to 105 and the order 0, 1, 2 becomes 1, 0, 2. m_listItems
    // stays as it is, so the entries remain valid.
    if (distance < neighbour->Width() / 2) {
        const int step = int(current->Width());
        neighbour->setPos(neighbour->pos() + QPointF(dx < 0 ? step : -step, 0));
        m_listShowOrder.move(m_listShowOrder.indexOf(m_iCurIndex), m_listShowOrder.indexOf(next));
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void CTabScene::MoveCurItem(int dx)
{
    // Set even if the step is refused below, so that the release lays the bar out again.
    m_bMoved = true;
    CTabItem* item = m_listItems[m_iCurIndex];
    item->setZValue(kDragZ);
    const QPointF to = item->scenePos() + QPointF(dx, 0);
    // Both upper corners must stay inside, or the step is dropped whole. In a bar 300 wide the
    // right one may reach 278.
    const QRectF room = m_rectScene.adjusted(0, 0, -kDragRightMargin, 0);
    if (m_rectScene.contains(to) && room.contains(to + QPointF(item->Width(), 0)))
        item->setPos(to);
}

int CTabScene::GetNextMoveItemIndex(bool left) const
{
    const int position = m_listShowOrder.indexOf(m_iCurIndex);
    if (position < 0)
        return -1;
    // Counted in places of m_listShowOrder, not in tab indexes. With one fixed tab, the tab in
    // place 1 has no partner on its left.
    const int next = left ? position - 1 : position + 1;
    if (next < m_iFixedCount || next >= m_iShowCount || next >= m_listShowOrder.size())
        return -1;
    return m_listShowOrder[next];
}

void CTabScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_bMoved) {
        const int oldCurrent = m_iCurIndex;
        // Replays the drag as single moves. This suffices because only the current tab changes
        // places against the others: the order 1, 2, 0 gives the moves 1 to 0 and 2 to 1, while 2,
        // 0, 1 gives just 2 to 0.
        for (int j = 0; j < m_listShowOrder.size(); ++j) {
            if (m_listShowOrder[j] > j)
                MoveTab(m_listShowOrder[j], j);
        }
        // The dragged tab's place in the order is now its index: 2 for tab 0 in the order 1, 2, 0.
        m_iCurIndex = m_listShowOrder.indexOf(oldCurrent);
        m_bMoved = false;
        LayoutItems();
    }
    m_bPressed = false;
    QGraphicsScene::mouseReleaseEvent(event);
}

void CTabScene::dragEnterEvent(QGraphicsSceneDragDropEvent*)
{
    // Left accepted, so that the drag reaches the items.
}

bool CTabScene::event(QEvent* event)
{
    // Clears the marker that OnDragEnterHideItem set, which would otherwise stay after the drag
    // has left the scene.
    if (event->type() == QEvent::GraphicsSceneDragLeave) {
        if (CTabItem* last = LastShownItem())
            last->SetDragMarker(false, false);
    }
    return QGraphicsScene::event(event);
}

void CTabScene::OnDragDropItem(int, bool bPutFront)
{
    auto* item = qobject_cast<CTabItem*>(sender());
    if (!item || IsExistDragTab())
        return;
    int target = m_listItems.indexOf(item);
    if (!bPutFront)
        ++target;
    // With two fixed tabs, a drop in front of tab 0 still yields 2, behind the fixed ones.
    DragDropItem(qMax(target, m_iFixedCount));
}

void CTabScene::OnDragEnterHideItem()
{
    if (CTabItem* last = LastShownItem())
        last->SetDragMarker(true, false);
}

void CTabScene::OnDropAtHideItem(int)
{
    if (IsExistDragTab())
        return;
    if (CTabItem* last = LastShownItem())
        last->SetDragMarker(false, false);
    // With an overflow, the place after the last shown tab would be hidden, so the target is one
    // before it: 2 with 3 of 5 shown, but 3 with 3 of 3.
    const int target = m_iShowCount < m_listItems.size() ? m_iShowCount - 1 : m_iShowCount;
    DragDropItem(qMax(target, m_iFixedCount));
}

bool CTabScene::IsExistDragTab() const
{
    if (!m_pDragOutItem)
        return false;
    for (CTabItem* item : m_listItems) {
        if (item->Icon().name() == m_pDragOutItem->Icon().name() && item->Text() == m_pDragOutItem->Text())
            return true;
    }
    return false;
}

void CTabScene::DragDropItem(int target)
{
    // Stays set until the next press, so further moves of this gesture shift no tab.
    m_bDropped = true;
    m_bPressed = false;
    // Without a tab on its way in, the drop leaves the current tab alone.
    if (!m_pDragOutItem)
        return;
    m_iCurIndex = target;
    const int index = InsertTab(target, m_pDragOutItem->Icon(), m_pDragOutItem->Text(),
                                m_pDragOutItem->data(CTabItem::PageTypeKey));
    emit SignalTabDragAdded(index);
    LayoutItems();
    delete m_pDragOutItem;
    m_pDragOutItem = nullptr;
}
