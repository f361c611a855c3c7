#pragma once

#include "CTreeView.h"

#include <QPoint>
#include <QPersistentModelIndex>
#include <QString>

class QMimeData;

// Groups and their cameras of a group model, with selection kept to the
// cameras of one group, drags of a camera or a group carrying their rows,
// and drops on the tree reported as a target position.
class CGroupTreeView : public CTreeView {
    Q_OBJECT
public:
    explicit CGroupTreeView(QWidget* parent = nullptr);

    void SetDragRootItemEnable(bool enable) { m_bDragRoot = enable; }
    void SetMimeType(const QString& type) { m_strMimeType = type; }
    void SetMultiSelectEnabled(bool enable);
    void SetViewDragEnable(bool enable) { setDragEnabled(enable); }

    // The payload of a drag from that index: a camera's group row and row,
    // or a group's row alone; null when nothing may be dragged from there.
    QMimeData* CreateDragData(const QModelIndex& index);
    static bool IsCameraIndex(const QModelIndex& index);

signals:
    void ItemRightClicked(QModelIndex& miItem);
    void ItemDoubleClicked(QModelIndex& miItem);
    void SignalDrop(int iChild, int iParent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void RecordPress(const QPoint& position);
    // Whether the point lies below the middle of the row's rectangle.
    bool IsBelowMiddle(const QModelIndex& index, const QPoint& position) const;

    QPoint m_dragStart;
    QPersistentModelIndex m_pressIndex;
    bool m_bDragRoot = true;
    QString m_strMimeType = QStringLiteral("Group/Stream");
};
