/*
 * Distributes two groups of widgets between a one-row strip and its pop-up. AddButtons only fills
 * the slots; LayoutAll, run on a change of width or by a caller, moves the widgets. It lets
 * GetTurningIndex fill the row up to the first widget that does not fit, then puts the rest into
 * the pop-up's rows and sizes the pop-up to them. Showing a strip goes through CPlayToolBarMgr,
 * which hides the other strips, and a strip that hides closes its own pop-up. The event filter
 * closes the pop-up when it loses focus or the mouse leaves it.
 */
#include "CPlayWndBottom.h"

#include "CPlayToolBarMgr.h"
#include "Public/GuiHelper.h"

#include "ui_CPlayWndBottom.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

CPlayWndBottom::CPlayWndBottom(QWidget* parent, Qt::WindowFlags flags) : CPlayWndBottom(parent, flags, QString())
{
}

CPlayWndBottom::CPlayWndBottom(QWidget* parent, Qt::WindowFlags flags, const QString& styleSheet)
    : QFrame(parent, flags), m_ui(std::make_unique<Ui::CUiPlayerWndBottom>())
{
    if (!styleSheet.isEmpty())
        setStyleSheet(styleSheet);
    // The sheet is already set here, so the children are created under it; everything below needs
    // the widgets this call makes.
    m_ui->setupUi(this);
    // As a window of its own the strip would otherwise grow to its widest
    // row, and nothing would ever overflow.
    m_ui->gridLayout->setSizeConstraint(QLayout::SetNoConstraint);
    m_pExtendWnd = new QFrame(this, Qt::Tool | Qt::FramelessWindowHint);
    // Its sheet comes after the move: a widget with a sheet of its own is
    // styled anew, all it holds with it, whenever its parent changes.
    m_ui->m_pFrameExtend->setParent(m_pExtendWnd);
    m_ui->m_pFrameExtend->setStyleSheet(QStringLiteral("QFrame { background: black; border: 2px solid gray; }"));
    m_ui->m_pFrameExtend->move(0, 0);
    // Shown with the pop-up's first showing: shown now, it and all it holds
    // would take their style in every strip of every page at once, and a
    // sheet given to the play window around it later would style them anew.
    m_pExtendWnd->installEventFilter(this);
    m_pExtendWnd->setMouseTracking(true);
    m_ui->m_pFrameToolBtns->setMouseTracking(true);
    m_ui->m_pSliderPlay->hide();
    connect(m_ui->m_pBtnExtend, &QToolButton::clicked, this, &CPlayWndBottom::ShowExtendWnd);
    // Registered last, when the row and the pop-up that the show and hide events use exist.
    CPlayToolBarMgr::s_instance.AddPlayToolBar(this);
}

CPlayWndBottom::~CPlayWndBottom()
{
    CPlayToolBarMgr::s_instance.RemovePlayToolBar(this);
}

CVideoSlider* CPlayWndBottom::GetSliderPlay() const
{
    return m_ui->m_pSliderPlay;
}

QWidget* CPlayWndBottom::ButtonParent() const
{
    return m_ui->m_pFrameToolBtns;
}

// The old widgets are hidden, not deleted, and stay in their row. One that is also in the new
// groups is shown again when it is placed.
void CPlayWndBottom::ClearSlots()
{
    for (QPointer<QWidget>& slot : m_slots) {
        if (slot)
            slot->hide();
        slot = nullptr;
    }
}

void CPlayWndBottom::PlaceLeading(const QList<QAbstractButton*>& leading)
{
    // A null entry keeps its place as an empty slot. Of 13 widgets the first 11 are taken, into
    // slots 11 to 21.
    for (int i = 0; i < std::min<int>(leading.size(), kGroupSize); ++i) {
        m_slots[kGroupSize + i] = leading[i];
        if (leading[i])
            ShowInSlot(leading[i]);
    }
}

void CPlayWndBottom::PlaceTrailing(const QList<QWidget*>& trailing)
{
    for (int i = 0; i < std::min<int>(trailing.size(), kGroupSize); ++i) {
        m_slots[i] = trailing[i];
        if (trailing[i])
            ShowInSlot(trailing[i]);
    }
}

void CPlayWndBottom::AddButtons(QList<QAbstractButton*>& leading, QList<QAbstractButton*>& trailing)
{
    ClearSlots();
    PlaceLeading(leading);
    QList<QWidget*> widgets;
    for (QAbstractButton* button : trailing)
        widgets.append(button);
    PlaceTrailing(widgets);
}

void CPlayWndBottom::AddButtons(QList<QAbstractButton*>& leading, QList<QWidget*>& trailing)
{
    ClearSlots();
    PlaceLeading(leading);
    PlaceTrailing(trailing);
}

int CPlayWndBottom::GroupCount(int first) const
{
    // Searching from the end counts gaps in: with slots 0 and 2 filled and 1 empty the result is
    // 3, so callers must expect null widgets below the count.
    for (int i = kGroupSize - 1; i >= 0; --i)
        if (m_slots[first + i])
            return i + 1;
    return 0;
}

void CPlayWndBottom::ShowInSlot(QWidget* widget) const
{
    // A widget not hidden shows with its strip. Shown while the strip is
    // hidden, it would take its style now, in every window of a page the
    // user has not opened yet, instead of when it first shows.
    if (widget->isHidden() && !m_keptHidden.contains(widget))
        widget->show();
}

// Letting a widget go does not show it; it only allows the next placing or layout to do so. A kept
// widget still holds its slot, and its width still counts in the row.
void CPlayWndBottom::KeepHidden(QWidget* widget, bool hidden)
{
    if (!widget)
        return;
    // Entries of destroyed widgets are dropped on each call, so the list does not grow with them.
    m_keptHidden.removeIf([](const QPointer<QWidget>& kept) { return kept.isNull(); });
    if (!hidden) {
        m_keptHidden.removeAll(widget);
        return;
    }
    if (!m_keptHidden.contains(widget))
        m_keptHidden.append(widget);
    widget->hide();
}

void CPlayWndBottom::AppendTo(QBoxLayout* row, QWidget* widget) const
{
    row->addWidget(widget);
    // Moving a widget between rows of a shown strip reparents it, which
    // hides it.
    ShowInSlot(widget);
}

// Each widget is appended at the end of the row, so walking the slots in order also restores the
// order after widgets return from the pop-up. The widgets' current widths decide, plus one pixel
// for each slot, empty ones included.
int CPlayWndBottom::GetTurningIndex(int leadingCount, int trailingCount)
{
    QHBoxLayout* row = m_ui->hlayoutToolBtns;
    QToolButton* extend = m_ui->m_pBtnExtend;
    const int available = width() - kReservedWidth;
    int used = 0;
    for (int i = 0; i < leadingCount; ++i) {
        QWidget* widget = Leading(i);
        const int need = used + (widget ? widget->width() : 0) + 1;
        if (need >= available) {
            AppendTo(row, extend);
            // The button needs room too, so the widget before it may have to give way. With 128
            // pixels available and widgets of 60, the sums are 61, 122 and 183, so index 2 does
            // not fit; a button of 12 would end at 134, and the result is 1. LayoutAll then takes
            // widget 1 out of the row again.
            return i > 0 && used + extend->width() > available ? i - 1 : i;
        }
        if (widget)
            AppendTo(row, widget);
        used = need;
    }
    // Taking the spacer out and adding it again puts it behind the leading widgets just appended,
    // with the trailing ones to follow. removeItem does not delete it, so the pointer stays valid.
    row->removeItem(m_ui->hspacerToolBtns);
    row->addItem(m_ui->hspacerToolBtns);
    for (int i = 0; i < trailingCount; ++i) {
        QWidget* widget = Trailing(i);
        const int need = used + (widget ? widget->width() : 0) + 1;
        if (need > available) {
            AppendTo(row, extend);
            // A group index is at most 10, so results from 100 up cannot be mistaken for leading
            // ones.
            return 100 + (i > 0 && used + extend->width() + 1 > available ? i - 1 : i);
        }
        if (widget)
            AppendTo(row, widget);
        used = need;
    }
    return -1;
}

void CPlayWndBottom::LayoutAll()
{
    // Hidden first, since GetTurningIndex shows the button again only when something overflows.
    m_ui->m_pBtnExtend->hide();
    m_ui->m_pFrameExtendTop->setMaximumWidth(100000);
    const int leadingCount = GroupCount(kGroupSize);
    const int trailingCount = GroupCount(0);
    const int turning = GetTurningIndex(leadingCount, trailingCount);
    setMinimumHeight(28);
    if (turning < 0)
        return;

    int bottomWidth = kReservedWidth;
    int first = 0;
    // 103 means that the whole leading group fits and trailing widgets from index 3 on move. Below
    // 100 the row ended within the leading group, so first stays 0 and the whole trailing group
    // moves as well.
    if (turning >= 100) {
        m_ui->m_pFrameExtendBottom->hide();
        first = turning - 100;
    } else {
        m_ui->m_pFrameExtendBottom->show();
        QHBoxLayout* bottom = m_ui->hlayoutExtendBottom;
        bottom->removeItem(m_ui->hspacerExtendBottom);
        for (int i = turning; i < leadingCount; ++i) {
            if (QWidget* widget = Leading(i)) {
                AppendTo(bottom, widget);
                // Minimum widths are summed here, not current ones: two widgets with a minimum of
                // 30 give 18 + 31 + 31 = 80.
                bottomWidth += widget->minimumWidth() + 1;
            }
        }
        bottom->addItem(m_ui->hspacerExtendBottom);
    }
    QHBoxLayout* top = m_ui->hlayoutExtendTop;
    top->removeItem(m_ui->hspacerExtendTop);
    int topWidth = kReservedWidth;
    for (int i = first; i < trailingCount; ++i) {
        if (QWidget* widget = Trailing(i)) {
            AppendTo(top, widget);
            topWidth += widget->minimumWidth() + 1;
        }
    }
    top->addItem(m_ui->hspacerExtendTop);

    m_iExtendWidth = std::max(topWidth, bottomWidth);
    top->setContentsMargins(9, 1, 9, 1);
    // Still at the reserved width, the bottom row received no widget, and the pop-up gets the
    // height of a single row.
    if (bottomWidth > kReservedWidth) {
        m_ui->hlayoutExtendBottom->setContentsMargins(9, 1, 9, 1);
        m_ui->m_pFrameExtend->resize(m_iExtendWidth, 57);
    } else {
        m_ui->m_pFrameExtend->resize(m_iExtendWidth, 31);
    }
    m_pExtendWnd->resize(m_ui->m_pFrameExtend->size());
}

bool CPlayWndBottom::IsMouseEnterExtend() const
{
    return m_pExtendWnd->isActiveWindow() && m_pExtendWnd->rect().contains(m_pExtendWnd->mapFromGlobal(QCursor::pos()));
}

void CPlayWndBottom::ShowExtendWnd()
{
    m_pExtendWnd->setFocus(Qt::MouseFocusReason);
    QToolButton* extend = m_ui->m_pBtnExtend;
    const QRect button(extend->mapTo(this, QPoint(0, 0)), extend->size());
    // The pop-up's own width: it never grows past its frame's maximum.
    const int popupWidth = m_pExtendWnd->width();
    const int popupHeight = m_pExtendWnd->height();
    // Lines the pop-up up with the button's right edge, directly below it: a right edge at 200 and
    // a width of 80 put its left side at 120.
    const QPoint proposed = mapToGlobal(QPoint(button.right() - popupWidth, button.bottom()));
    QPoint place = qZelvio::GetAvailablePoint(proposed);
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (place.x() + popupWidth > area.right())
            place.setX(area.right() - popupWidth);
        if (place.y() + popupHeight > area.bottom())
            place.setY(area.bottom() - popupHeight);
    }
    // Moved to stay on the screen: open above the strip instead of below.
    if (place != proposed)
        place.setY(place.y() - height());
    m_pExtendWnd->move(place);
    m_ui->m_pFrameExtend->show();
    m_pExtendWnd->show();
}

bool CPlayWndBottom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pExtendWnd)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut:
        m_pExtendWnd->hide();
        return true;
    case QEvent::Enter:
        m_bMouseInExtend = true;
        break;
    case QEvent::Leave:
        m_bMouseInExtend = false;
        m_pExtendWnd->hide();
        // Going back from the pop-up to the strip keeps the strip; leaving for anywhere else hides
        // both.
        if (!rect().contains(mapFromGlobal(QCursor::pos())))
            hide();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void CPlayWndBottom::resizeEvent(QResizeEvent* event)
{
    // The row depends on the width alone. A change of height, such as the minimum set in LayoutAll
    // can cause, must not start another layout.
    if (event->size().width() != event->oldSize().width())
        LayoutAll();
    QFrame::resizeEvent(event);
}

void CPlayWndBottom::showEvent(QShowEvent* event)
{
    CPlayToolBarMgr::s_instance.ShowToolBar(this);
    QFrame::showEvent(event);
}

void CPlayWndBottom::hideEvent(QHideEvent* event)
{
    // The pop-up is a window of its own, so hiding the strip does not hide it along.
    m_pExtendWnd->hide();
    QFrame::hideEvent(event);
}
