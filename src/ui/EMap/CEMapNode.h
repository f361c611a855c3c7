#pragma once

#include "EMapMoveRange.h"

#include <QGraphicsPixmapItem>
#include <QObject>

class QTimer;
class QWidget;

// The map picture: the parent of the hotspots and hot regions, the drop
// target of cameras dragged from the group tree, moved inside a range and
// zoomed by its scale. A drag of the picture is saved once, 500 ms after
// its last move. Also the small picture of the navigation view.
class CEMapNode : public QObject, public QGraphicsPixmapItem {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 500;

    CEMapNode(QPixmap& picture, QGraphicsItem* parent);

    void SetMapOriginalSize(int width, int height);
    bool SetMoveRange(int left, int top, int right, int bottom);
    bool SetZoomRatio(double ratio);
    void SetNewPos(bool notify, double x, double y);
    void SetEditable(bool editable);
    bool IsEditable() const { return m_bEditable; }
    static bool IsAcceptableDragInfo(QWidget* widget);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The page loads maps with it off, so the moves of loading are not stored.
    bool m_bSaveEnabled = false;

signals:
    void PosChanged(double dX, double dY);
    void WriteMapPosToDB(double dX, double dY);
    void SizeChanged(double dZoomRatio);
    void DropSig(int iGroup, int iStream, int iPosX, int iPosY);

public slots:
    void SavePos();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    EMapMoveRange m_range;
    bool m_bEmitPos = true;
    bool m_bRangeActive = false;
    int m_nWidth;
    int m_nHeight;
    QTimer* m_pSaveTimer;
    bool m_bEditable = true;
};
