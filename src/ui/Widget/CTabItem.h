#pragma once

#include <QGraphicsObject>
#include <QIcon>
#include <QRectF>
#include <QString>

class QMimeData;

// One tab of the page tab bar: the page's icon and name, the close button
// and the insertion marker of a tab dropped on it. The page type lives in
// the item's data under CTabItem::PageTypeKey. It reports presses and drops
// by signals and leaves every decision to its scene.
class CTabItem : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int PageTypeKey = 32;
    static constexpr qreal Height = 39;

    // A tab being dragged carries its index in a payload of its own kind.
    static bool HasTabPayload(const QMimeData* data);
    static int TabPayloadIndex(const QMimeData* data);

    CTabItem(const QIcon& icon, const QString& text, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QString Text() const { return m_strText; }
    QIcon Icon() const { return m_icon; }
    void SetText(const QString& text);
    void SetIcon(const QIcon& icon);
    qreal Width() const { return m_width; }

    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    // Shows the marker at the right edge.
    void SetLineAtEnd(bool dragOver);
    // The marker, as the scene sets it while a tab hovers or leaves.
    void SetDragMarker(bool dragOver, bool putFront);
    bool IsDragOver() const { return m_bDragOver; }
    bool IsPutFront() const { return m_bPutFront; }
    bool IsClickCloseBtn(QPointF scenePoint) const;
    void SetFixed(bool fixed) { m_bFixed = fixed; }
    bool IsFixed() const { return m_bFixed; }
    QRectF CloseRect() const { return m_rectClose; }
    // Where the painted name lies, in the item's coordinates.
    QRectF TextRect() const;

    // The text's width in the tab font plus room for icon and close button.
    static qreal TabWidth(const QString& text);

signals:
    void SignalItemSelected();
    void SignalCloseTabItem();
    void SignalDragDropItem(int iDragItemIndex, bool bPutFront);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void Resize();

    QString m_strText;
    QIcon m_icon;
    bool m_bSelected = false;
    bool m_bDragOver = false;
    bool m_bPutFront = false;
    bool m_bCloseHover = false;
    bool m_bFixed = false;
    qreal m_width = 0;
    QRectF m_rectClose;
};
