#pragma once

#include <QItemDelegate>
#include <QStyleOptionViewItem>

class CCalendarWidget;

// Paints the calendar's cells from the Calendar pictures: day tiles, the
// hover and selection tiles and the weekday header. Cells with a date go
// through the widget's paintCell, which adds the day marks.
class CCalendarDelegate : public QItemDelegate {
    Q_OBJECT
public:
    CCalendarDelegate(CCalendarWidget* widget, QObject* parent = nullptr);
    ~CCalendarDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintCell(QPainter* painter, const QRect& rect, const QDate& date) const;

protected:
    void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                     const QString& text) const override;
    void drawDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                        const QPixmap& pixmap) const override;

private:
    CCalendarWidget* m_pCalendarWidget;
    // The option of the cell being painted.
    mutable QStyleOptionViewItem m_storedOption;
};
