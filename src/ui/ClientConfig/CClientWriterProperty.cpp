#include "CClientWriterProperty.h"

#include <QWidget>

#include <algorithm>

CClientWriterProperty::~CClientWriterProperty()
{
    if (m_frame && !m_frame->parentWidget())
        delete m_frame;
}

void CClientWriterProperty::SetWnd(int id, QWidget* frame, QWidget* topLevel)
{
    m_id = id;
    m_frame = frame;
    m_topLevel = topLevel;
}

void CClientWriterProperty::InsertValue(int index, FrameType type)
{
    m_values.insert(std::clamp<qsizetype>(index, 0, m_values.size()), type);
}

void CClientWriterProperty::MoveValue(int from, int to)
{
    const int size = int(m_values.size());
    if (from < 0 || from >= size || to < 0 || to >= size)
        return;
    m_values.move(from, to);
}
