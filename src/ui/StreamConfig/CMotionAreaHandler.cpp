#include "CMotionAreaHandler.h"

#include "Widget/CDrawWithOpenGL.h"

#include <algorithm>

CMotionAreaHandler::CMotionAreaHandler(QObject* parent) : QObject(parent)
{
    m_rect = QRect(QPoint(0, 0), QPoint(-1, -1));
}

void CMotionAreaHandler::SetGridInfo(const QRect& rect, int rows, int columns)
{
    m_rect = rect;
    m_iRows = std::max(rows, 0);
    m_iColumns = std::max(columns, 0);
    m_cells.fill(false, m_iRows * m_iColumns);
    m_cellRects.resize(m_iRows * m_iColumns);
    if (!m_iRows || !m_iColumns)
        return;
    const int width = rect.right() - rect.left() + 1;
    const int height = rect.bottom() - rect.top() + 1;
    const int cellWidth = width / m_iColumns;
    const int lastWidth = width - (m_iColumns - 1) * cellWidth;
    const int cellHeight = height / m_iRows;
    const int lastHeight = height - (m_iRows - 1) * cellHeight;
    // Cells start at (0, 0): the window's grid rectangle always does.
    for (int row = 0; row < m_iRows; ++row) {
        for (int column = 0; column < m_iColumns; ++column) {
            const int w = column == m_iColumns - 1 ? lastWidth : cellWidth;
            const int h = row == m_iRows - 1 ? lastHeight : cellHeight;
            m_cellRects[row * m_iColumns + column] = QRect(column * cellWidth, row * cellHeight, w, h);
        }
    }
}

int CMotionAreaHandler::GetCellPosition(const QPoint& point) const
{
    for (int index = 0; index < m_cellRects.size(); ++index) {
        if (m_cellRects[index].contains(point))
            return index;
    }
    return -1;
}

QPoint CMotionAreaHandler::Clamped(const QPoint& point) const
{
    return QPoint(std::clamp(point.x(), m_rect.left(), std::max(m_rect.left(), m_rect.right())),
                  std::clamp(point.y(), m_rect.top(), std::max(m_rect.top(), m_rect.bottom())));
}

void CMotionAreaHandler::DragBegin(const QPoint& point)
{
    if (GetCellPosition(point) < 0)
        return;
    m_bDragging = true;
    m_dragStart = point;
    m_dragCurrent = point;
}

void CMotionAreaHandler::DragMove(const QPoint& point)
{
    const QPoint clamped = Clamped(point);
    if (GetCellPosition(clamped) >= 0)
        m_dragCurrent = clamped;
}

void CMotionAreaHandler::DragEnd(const QPoint& point)
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    const int a = GetCellPosition(m_dragStart);
    const int b = GetCellPosition(Clamped(point));
    if (a < 0 || b < 0)
        return;
    const bool value = !m_cells[a];
    const int firstRow = std::min(a / m_iColumns, b / m_iColumns);
    const int lastRow = std::max(a / m_iColumns, b / m_iColumns);
    const int firstColumn = std::min(a % m_iColumns, b % m_iColumns);
    const int lastColumn = std::max(a % m_iColumns, b % m_iColumns);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            m_cells[row * m_iColumns + column] = value;
    }
}

void CMotionAreaHandler::DrawRectWithOpenGL(const MotionGridShape& shape, CDrawWithOpenGL& draw, int width,
                                            int height)
{
    for (int index = 0; index < shape.cells.size() && index < shape.rects.size(); ++index) {
        if (!shape.cells[index])
            continue;
        const QRect& cell = shape.rects[index];
        draw.SetColor(255, 0, 0);
        draw.SetLineWidth(1);
        draw.DrawRect(cell.topLeft(), cell.bottomRight(), width, height);
    }
    if (!shape.dragging)
        return;
    const QPoint& a = shape.dragStart;
    const QPoint& b = shape.dragCurrent;
    const QPoint from(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QPoint to(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
    draw.DrawRect(from, to, width, height);
    draw.SetColor(0, 255, 0);
    draw.DrawSolidRect(from, to, width, height);
}

void CMotionAreaHandler::SetAllCellEnable(bool enable)
{
    m_cells.fill(enable);
}

void CMotionAreaHandler::SetCellInfo(const QVector<bool>& cells)
{
    if (cells.size() == m_cells.size())
        m_cells = cells;
}
