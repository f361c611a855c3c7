#pragma once

#include "EMapMoveRange.h"

#include <QGraphicsRectItem>

class CElectronicMap;
class QObject;

// The part of the map the main view shows, on the navigation picture.
// Dragging it pans the main map; it stays inside its parent.
class CEMapRect : public QGraphicsRectItem {
public:
    explicit CEMapRect(QGraphicsItem* parent);

    void SetNewRect(double x, double y, double width, double height);
    void SetNewPos(bool notify, double x, double y);
    bool SetMoveRange(int left, int top, int right, int bottom);
    bool SetSlotObject(QObject* page);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // Kept for callers; the clamping keeps to the parent instead.
    EMapMoveRange m_range;
    float m_fPenWidth = 4.0f;
    bool m_bClamp = true;
    bool m_bNotify = true;
    CElectronicMap* m_pPage = nullptr;
};
