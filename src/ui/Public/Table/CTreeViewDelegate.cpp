#include "CTreeViewDelegate.h"

#include "CTableView.h"

#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

namespace {

const char kSelected[] = ":images/public/TreeView/TreeSelect.png";
const char kGroupBand[] = ":images/public/TreeView/TreeNormal.png";
const char kArrowUp[] = ":images/public/TreeView/TreeArrowUp.png";
const char kArrowDown[] = ":images/public/TreeView/TreeArrowDown.png";
const char kArrowHover[] = ":images/public/TreeView/TreeArrowHover.png";

void DrawBorderPicture(QPainter* painter, const QRect& rect, const QPixmap& picture)
{
    const QMargins margins(3, 1, 3, 2);
    qDrawBorderPixmap(painter, rect, margins, picture, picture.rect(), margins);
}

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
        if (option.state & QStyle::State_MouseOver)
            painter->drawPixmap(at, QPixmap(QString::fromLatin1(kArrowHover)));
        painter->drawPixmap(at, arrow);
    }
    // Selected rows keep their dark text: the bands and the selection
    // picture are light, so the palette's white would barely show.
    QStyleOptionViewItem shown(option);
    shown.palette.setColor(QPalette::HighlightedText, option.palette.color(QPalette::Text));
    CTableDelegate::paint(painter, shown, index);
}
