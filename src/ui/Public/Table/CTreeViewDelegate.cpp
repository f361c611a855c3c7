/*
 * Paints tree rows in layers: background and pictures first, then the style's own item drawing
 * with the text already shortened to fit. Whether a row has a parent decides between the two
 * looks. The pictures must come first, since the text is drawn over them.
 */
#include "CTreeViewDelegate.h"

#include "CTableView.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

namespace {

const char kSelected[] = ":images/public/TreeView/TreeSelect.png";
const char kGroupBand[] = ":images/public/TreeView/TreeNormal.png";
const char kArrowUp[] = ":images/public/TreeView/TreeArrowUp.png";
const char kArrowDown[] = ":images/public/TreeView/TreeArrowDown.png";
const char kArrowHover[] = ":images/public/TreeView/TreeArrowHover.png";

// The same margins serve source and target, so the picture's edges keep their thickness while its
// middle stretches to the row.
void DrawBorderPicture(QPainter* painter, const QRect& rect, const QPixmap& picture)
{
    const QMargins margins(3, 1, 3, 2);
    qDrawBorderPixmap(painter, rect, margins, picture, picture.rect(), margins);
}

// A picture 16 high in a row with top 40 and height 24 starts at 44; one taller than the row
// starts above it.
int CentredTop(const QRect& rect, int height)
{
    return rect.top() + (rect.height() - height) / 2;
}

}  // namespace

CTreeViewDelegate::CTreeViewDelegate(CTableView* view)
    : CTableDelegate(view)
{
}

void CTreeViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect& rect = option.rect;
    const bool camera = index.model() && index.parent().isValid();
    if (camera) {
        if ((option.state & QStyle::State_Selected) && painter->paintEngine())
            DrawBorderPicture(painter, rect, QPixmap(QString::fromLatin1(kSelected)));
        // Pictures are placed from the right edge inwards. With right() at 199 and both 16 wide,
        // role 151 lands at 179 and role 150 at 159; without the first, role 150 moves out to 179.
        int x = rect.right();
        const QVariant rightmost = index.data(151);
        if (rightmost.isValid()) {
            const QPixmap picture = rightmost.value<QPixmap>();
            x -= picture.width() + 4;
            painter->drawPixmap(x, CentredTop(rect, picture.height()), picture);
        }
        const QVariant beside = index.data(150);
        if (beside.isValid()) {
            const QPixmap picture = beside.value<QPixmap>();
            painter->drawPixmap(x - picture.width() - 4, CentredTop(rect, picture.height()), picture);
        }
    } else {
        if (painter->paintEngine())
            DrawBorderPicture(painter, rect, QPixmap(QString::fromLatin1(kGroupBand)));
        const QPixmap arrow(QString::fromLatin1((option.state & QStyle::State_Open) ? kArrowUp : kArrowDown));
        const QPoint at(rect.width() - arrow.width() - 4, CentredTop(rect, arrow.height()));
        // The hover picture lies under the arrow, so it has to be drawn before it.
        if (option.state & QStyle::State_MouseOver)
            painter->drawPixmap(at, QPixmap(QString::fromLatin1(kArrowHover)));
        painter->drawPixmap(at, arrow);
    }
    // Selected rows keep their dark text: the bands and the selection
    // picture are light, so the palette's white would barely show.
    QStyleOptionViewItem shown(option);
    // Fills in text, icon and check box from the index; the colour and text set below would be
    // overwritten if this ran after them.
    initStyleOption(&shown, index);
    shown.palette.setColor(QPalette::HighlightedText, option.palette.color(QPalette::Text));
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The room left for text depends on the icon and check box, so it is asked for only once the
    // option is filled.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &shown, widget);
    // Qt's common style insets item text by this much on both sides. A text rectangle of 100 with
    // a margin of 3 leaves 94; measured against 100, a text could be cut a second time by the
    // style.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    shown.text = ShownText(shown.fontMetrics, shown.text, textRect.width() - 2 * margin);
    style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
}

QString CTreeViewDelegate::ShownText(const QFontMetrics& metrics, const QString& text, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // The end of a name tells one device's cameras apart ("..._Camera01",
    // "..._IPCamera01"): it gets three quarters of the room, the start the rest.
    const QString tail = metrics.elidedText(text, Qt::ElideLeft, width * 3 / 4);
    // The tail's own ellipsis is dropped because the head brings the only one. If the tail does
    // not start with that character, end stays empty and the whole text is cut at its right
    // instead.
    const QString end = tail.startsWith(QChar(0x2026)) ? tail.mid(1) : QString();
    // The head gets what the end really left over: at width 100 the tail may take 75, and if its
    // end without the ellipsis measures 65, the head has 35.
    const QString head =
        metrics.elidedText(text.left(text.size() - end.size()), Qt::ElideRight, width - metrics.horizontalAdvance(end));
    return head + end;
}
