#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QVector>

class CDrawWithOpenGL;

// What the draw callback needs of the grid, copied under the window's lock
// (the lists are shared, not copied, until the GUI thread changes them).
struct MotionGridShape {
    QVector<bool> cells;
    QVector<QRect> rects;
    bool dragging = false;
    QPoint dragStart;
    QPoint dragCurrent;
};

// The motion-detection grid over the configuration preview: its cells'
// geometry and on/off states. A drag switches a block of cells to the
// opposite of the cell it started on. The preview window shares the grid with
// the player's draw callback under its own drawing lock.
class CMotionAreaHandler : public QObject {
public:
    explicit CMotionAreaHandler(QObject* parent = nullptr);

    // Lays the grid out; every cell becomes inactive.
    void SetGridInfo(const QRect& rect, int rows, int columns);
    int Rows() const { return m_iRows; }
    int Columns() const { return m_iColumns; }
    // The first cell, row by row, containing the point; -1 for none.
    int GetCellPosition(const QPoint& point) const;
    QRect CellRect(int index) const { return m_cellRects.value(index); }

    void DragBegin(const QPoint& point);
    void DragMove(const QPoint& point);
    void DragEnd(const QPoint& point);
    bool IsDragging() const { return m_bDragging; }

    MotionGridShape Shape() const { return { m_cells, m_cellRects, m_bDragging, m_dragStart, m_dragCurrent }; }
    // The active cells in red; while dragging, the block dragged over.
    static void DrawRectWithOpenGL(const MotionGridShape& shape, CDrawWithOpenGL& draw, int width, int height);

    void SetAllCellEnable(bool enable);
    // A list of another length than rows x columns is refused.
    void SetCellInfo(const QVector<bool>& cells);
    void GetCellInfo(QVector<bool>& cells) const { cells = m_cells; }

private:
    QPoint Clamped(const QPoint& point) const;

    QRect m_rect { 0, 0, 0, 0 };
    int m_iRows = 0;
    int m_iColumns = 0;
    QVector<bool> m_cells;
    QVector<QRect> m_cellRects;
    bool m_bDragging = false;
    QPoint m_dragStart;
    QPoint m_dragCurrent;
};
