#pragma once

#include "Public/Table/CMainTreeView.h"

#include <QPoint>

class QMimeData;

// The camera tree of the e-map page over the e-map model: presses and
// right clicks go to the page, and a camera not yet on its group's map is
// dragged onto the map.
class CEMapGroupView : public CMainTreeView {
    Q_OBJECT
public:
    explicit CEMapGroupView(QWidget* parent = nullptr);

    // The payload placing the camera at that row on its group's map; null
    // when the row is no camera, is on the map already, or the group's map
    // is missing or locked.
    QMimeData* CreateDragData(const QModelIndex& index) const;

signals:
    void PressedSig(const QModelIndex& miIndex);
    void ItemRightClicked(QModelIndex& miItem);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPoint m_pressPos;
};
