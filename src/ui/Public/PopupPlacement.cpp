/*
 * Works out where pop-ups go and leaves the moving to the caller. One function sizes and places a
 * combo box's list, one hangs a widget below or above an anchor, and one shifts a rectangle into
 * an area. They share no state and do not call each other.
 */
#include "PopupPlacement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

namespace qZelvio {

QRect PopupGeometry(const QComboBox* box, const QAbstractItemView* view, int rows, const QRect& anchor,
                    int fixedWidth, int fixedHeight)
{
    if (rows <= 0)
        return QRect();
    // The first row's height stands for all of them: ten rows of 20 pixels with at most 8 visible
    // give 8 * 20 + 6 = 166.
    int h = view->sizeHintForRow(0) * qMin(box->maxVisibleItems(), rows) + 6;
    if (view->horizontalScrollBar()->isVisible())
        h += view->horizontalScrollBar()->sizeHint().height();

    QPoint pos;
    int rh;
    int w;
    if (anchor.isValid()) {
        pos = box->mapToGlobal(box->isRightToLeft() ? anchor.bottomRight() : anchor.bottomLeft());
        rh = anchor.height();
        w = anchor.width();
    } else {
        pos = box->mapToGlobal(QPoint(0, box->height() - 2));
        rh = box->height();
        w = box->width();
    }

    const QRect screen = box->screen()->availableGeometry();
    w = qMin(w, screen.width());
    if (pos.x() + w > screen.x() + screen.width())
        pos.setX(screen.x() + screen.width() - w);
    if (pos.x() < screen.x())
        pos.setX(screen.x());

    // Room above and below the box. With a box 24 high at y 900 on a screen ending at 1079, pos.y
    // is 922, top 900 and bottom 157; a list of 206 does not fit below, so it starts at 922 - 206
    // - 24 + 2 = 694 and ends at the box's top edge.
    const int top = pos.y() - rh - screen.top() + 2;
    const int bottom = screen.bottom() - pos.y();
    h = qMax(h, view->minimumHeight());
    if (h > bottom) {
        h = qMin(qMax(top, bottom), h);
        if (top > bottom)
            pos.setY(pos.y() - h - rh + 2);
    }
    if (fixedWidth != -1)
        w = fixedWidth;
    if (fixedHeight != -1)
        h = fixedHeight;
    return QRect(pos.x(), pos.y(), w, h);
}

QPoint KeepInside(const QRect& wanted, const QRect& area)
{
    // In an area from 0 to 1000, a width of 200 wanted at x 900 moves to 800; a width of 1200
    // first moves to -200, then back to 0.
    QPoint corner = wanted.topLeft();
    if (corner.x() + wanted.width() > area.x() + area.width())
        corner.setX(area.x() + area.width() - wanted.width());
    if (corner.y() + wanted.height() > area.y() + area.height())
        corner.setY(area.y() + area.height() - wanted.height());
    corner.setX(qMax(corner.x(), area.x()));
    corner.setY(qMax(corner.y(), area.y()));
    return corner;
}

QRect GetBorderAvailableGeometry(const QRect& rect, const QWidget* widget)
{
    if (!widget)
        return QRect();
    // The size must be current before it is measured.
    if (QLayout* layout = widget->layout())
        layout->activate();
    const int w = widget->width();
    const int h = widget->height();

    QRect placed(QPoint(rect.left(), rect.bottom()), QPoint(rect.left() + w - 1, rect.bottom() + h - 1));

    const QPoint centre((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
    QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return placed;
    const QRect area = screen->availableGeometry();

    int top = rect.bottom();
    // Turned above only when the whole height fits there; with too little room on both sides it
    // stays below.
    if (rect.bottom() + h > area.bottom() && rect.top() - h >= area.top())
        top = rect.top() - h;
    int left = qMax(rect.left(), area.left());
    if (left + w > area.right())
        left = area.right() - w;
    // Only the top-left corner moves; callers use nothing else.
    placed.setTopLeft(QPoint(left, top));
    return placed;
}

}  // namespace qZelvio
