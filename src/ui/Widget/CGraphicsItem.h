#pragma once

#include <QGraphicsObject>

class CTabScene;

// The transparent drop area behind the tabs of the page tab bar: a tab
// dropped on the empty part of the bar goes to its end.
class CGraphicsItem : public QGraphicsObject {
    Q_OBJECT
public:
    CGraphicsItem(double width, double height, CTabScene* scene);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void SetWidth(double width);

signals:
    void SignalDragEnter();
    void SignalDrop(int iDragItemIndex);

protected:
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    double m_width;
    double m_height;
};
