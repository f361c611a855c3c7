#pragma once

#include <QGraphicsView>

// The view of one schedule day row: shows the drawing cursor of the row's
// segment type over empty space and, while locked, passes no mouse moves to
// the row at all (no hover, no dragging, no drawing). Presses and releases
// still reach it, so a click selects a segment.
class CGraphicsView : public QGraphicsView {
    Q_OBJECT
public:
    CGraphicsView(QGraphicsScene* scene, QWidget* parent = nullptr);

    // Written by the schedule editor: clear while the shown week may be drawn.
    bool m_bLocked = true;

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void SetDrawingCursor();
};
