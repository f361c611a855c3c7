#include "CCalendarDelegate.h"

#include "CCalendarModel.h"
#include "CCalendarWidget.h"

#include "Public/GuiHelper.h"

#include <QPainter>

namespace {

QPixmap Picture(const char* name)
{
    return qZelvio::QStringCovertPixmap(QLatin1String(name));
}

}  // namespace

CCalendarDelegate::CCalendarDelegate(CCalendarWidget* widget, QObject* parent)
    : QItemDelegate(parent)
    , m_pCalendarWidget(widget)
{
}

CCalendarDelegate::~CCalendarDelegate() = default;

void CCalendarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CCalendarModel* model = m_pCalendarWidget->m_pModel;
    const QDate date = model->DateForCell(index.row(), index.column());
    if (date.isValid()) {
        m_storedOption = option;
        m_pCalendarWidget->paintCell(painter, option.rect, date);
        return;
    }
    if (index.row() != 0) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = model->data(index, Qt::DisplayRole).toString();
    const char* tile = ":/images/public/Calendar/WeekMiddle.png";
    if (index.column() == 6)
        tile = ":/images/public/Calendar/WeekRight.png";
    else if (index.column() == 0)
        tile = ":/images/public/Calendar/WeekLeft.png";
    painter->drawPixmap(option.rect, Picture(tile));
    painter->drawText(option.rect, Qt::AlignCenter, text);
}

void CCalendarDelegate::paintCell(QPainter* painter, const QRect& rect, const QDate& date) const
{
    const CCalendarModel* model = m_pCalendarWidget->m_pModel;
    m_storedOption.rect = rect;
    int row = -1;
    int column = -1;
    model->CellForDate(date, &row, &column);
    QItemDelegate::paint(painter, m_storedOption, model->index(row, column));
}

void CCalendarDelegate::drawDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QRect&,
                                       const QPixmap&) const
{
    painter->fillRect(option.rect, QColor(155, 155, 155));
    painter->drawPixmap(option.rect, Picture(":/images/public/Calendar/CalendarNormal.png"));
    if (option.state & QStyle::State_MouseOver)
        painter->drawPixmap(option.rect, Picture(":/images/public/Calendar/CalendarHover.png"));
}

void CCalendarDelegate::drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                    const QString& text) const
{
    if (option.state & QStyle::State_Selected) {
        painter->drawPixmap(rect, Picture(":/images/public/Calendar/CalendarFocus.png"));
        painter->drawText(rect, Qt::AlignCenter, text);
        return;
    }
    QItemDelegate::drawDisplay(painter, option, rect, text);
}
