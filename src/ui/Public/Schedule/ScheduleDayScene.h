#pragma once

#include "ScheduleTimeItem.h"

#include <QGraphicsScene>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QTime>

// One day of the weekly schedule editor: a row of 24 hours on which the
// user draws typed segments (press, drag, release on empty space), selects,
// moves, resizes and deletes them. Drawing stops at the neighbours and the
// ends of the row; a row holding its maximum number of segments draws none.
class ScheduleDayScene : public QGraphicsScene {
    Q_OBJECT
public:
    static constexpr int kMaxItems = 8;

    ScheduleDayScene(double x, double y, double width, double height, QObject* parent = nullptr);
    ~ScheduleDayScene() override;

    // 0 to 8; any other value is ignored.
    void SetMaxItemNum(int n);
    int GetMaxItemNum() const { return m_iMaxItemNum; }
    // A segment shorter than one pixel is not made. No maximum or overlap
    // check, and the row stays unmodified.
    void AddTimeItem(QTime start, QTime end, ScheduleTimeItem::ScheduleItemType type);
    // Minutes to the nearest column, halves up; seconds do not count.
    int TimeToPos(QTime time) const;
    // The segments in the order they were added.
    QList<ScheduleTimeItem*> TimeItems() const;

    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    bool HasModify() const { return m_bModified; }
    void SetModify(bool modified);
    void SetEnableEdit(bool enable);
    bool IsEnableEdit() const { return m_bEditable; }
    ScheduleTimeItem::ScheduleItemType GetDrawType() const { return m_drawType; }
    void SetSelectTimeItemType(ScheduleTimeItem::ScheduleItemType type);
    // A drawing point kept off the neighbours and inside the row.
    QPointF GetRealMoveSize(QPointF p) const;

signals:
    void TimeItemChange(QTime timeStart, QTime timeStop, QPoint ptMouse);
    void TimeItemDeleteSelect();
    // Sent while IsSelected() still gives the old value.
    void SceneSelectChaned();
    void SetSaveBtnEnable(bool bEnabled);
    void SignalScenceSelect(bool bSelected);

public slots:
    void DeleteSelectItem();
    void OnTypeChange(ScheduleTimeItem::ScheduleItemType type);
    void OnTimeItemModify();
    void OnTimeItemSelectChange();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void Connect(ScheduleTimeItem* item);

    bool m_bAdding = false;
    bool m_bEditable = true;
    QRectF m_rowRect;
    ScheduleTimeItem* m_pAddingItem = nullptr;
    QPointF m_pressPoint;
    ScheduleTimeItem::ScheduleItemType m_drawType = ScheduleTimeItem::Continuous;
    bool m_bSelected = false;
    bool m_bModified = false;
    int m_iMaxItemNum = kMaxItems;
};
