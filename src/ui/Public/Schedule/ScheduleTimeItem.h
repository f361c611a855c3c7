#pragma once

#include <QGraphicsObject>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QTime>

class QCursor;
class QGraphicsScene;
class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;
class ScheduleDayScene;

// One typed time segment of a schedule day row: a whole-pixel span of the
// row that the user moves or resizes by its edges, never past the ends of
// the row nor over its neighbours. Columns map to times at 86400 seconds
// per row width, cut down to whole minutes; the right end is 23:59:59.
class ScheduleTimeItem : public QGraphicsObject {
    Q_OBJECT
public:
    // Other values (5 tampering, 6 video loss, 9, ...) are valid too and
    // are painted and drawn like one another.
    enum ScheduleItemType : int {
        Continuous = 1,
        Event = 2,
        Command = 3,
        Motion = 4,
        Alarm = 7,
        EventCommand = 8,
        Other = 10,
    };

    // Added to the scene by its creator, which then owns it.
    explicit ScheduleTimeItem(QGraphicsScene* scene);

    // No clamping: the row gives whole, valid columns.
    void SetGeometry(int x, int width);
    void GetGeometry(QTime& start, QTime& end) const;
    QTime PosToTime(int x) const;
    QRectF GetBorderRect() const;
    int GetWidth() const { return m_iWidth; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void SetEnableEdit(bool enable) { m_bEditable = enable; }
    bool IsEnableEdit() const { return m_bEditable; }
    void SetItemType(ScheduleItemType type);
    ScheduleItemType GetItemType() const { return m_type; }

    // The cursor over a point (item coordinates); sets the resize side.
    Qt::CursorShape GetMouseType(QPointF p);
    // The part of a move or an edge drag that stays inside the row and off
    // the neighbours, in whole pixels (y is 0).
    QPointF GetEnableMove(QPointF delta) const;
    QPointF GetEnableSize(QPointF delta);
    // -1 left edge, 1 right edge, 0 not yet decided.
    int GetResizeSide() const { return m_iResizeSide; }

    static QColor FillColour(int type);
    // The cursor a row shows while it is ready to draw a segment of the type.
    static QCursor DrawingCursor(int type);

signals:
    void TimeItemChange(QTime timeStart, QTime timeStop, QPoint ptMouse);
    void TimeItemModify();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The segments of the row just before and after this one by x.
    void Neighbours(const ScheduleTimeItem*& previous, const ScheduleTimeItem*& next) const;
    void SetViewCursor(const QCursor* cursor) const;

    QRectF m_rowRect;
    int m_iWidth = 0;
    bool m_bMoving = false;
    QPointF m_movePress;
    QPointF m_moveApplied;
    bool m_bResizing = false;
    QPointF m_resizePress;
    QPointF m_resizeApplied;
    int m_iResizeSide = 0;
    QGraphicsScene* m_pScene = nullptr;
    QTime m_timeStart;
    QTime m_timeEnd;
    bool m_bEditable = true;
    ScheduleItemType m_type = Continuous;
};
