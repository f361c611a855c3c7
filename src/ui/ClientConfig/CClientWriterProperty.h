#pragma once

#include "Frame/FrameType.h"

#include <QList>

class QWidget;

// The live record of one top-level window: its id (0 the main window's page
// frame), the window whose screen, state and geometry are saved, its page
// frame, its current page and its open pages in tab order.
class CClientWriterProperty {
public:
    using FrameType = qZelvio::struFrameTypeData::FrameType;

    CClientWriterProperty() = default;
    // Deletes a torn-off window's frame (one without parent); the main
    // window's frame belongs to the main window.
    virtual ~CClientWriterProperty();
    CClientWriterProperty(const CClientWriterProperty&) = delete;
    CClientWriterProperty& operator=(const CClientWriterProperty&) = delete;

    void SetWnd(int id, QWidget* frame, QWidget* topLevel);
    void SetCurrentValue(FrameType type) { m_current = type; }
    bool IsHasValue(FrameType type) const { return m_values.contains(type); }
    // The index is clamped to 0 .. size.
    void InsertValue(int index, FrameType type);
    void RemoveValue(FrameType type) { m_values.removeOne(type); }
    // Only when both are valid positions.
    void MoveValue(int from, int to);

    int GetId() const { return m_id; }
    QWidget* GetFrame() const { return m_frame; }
    QWidget* GetTopLevel() const { return m_topLevel; }
    FrameType GetCurrentValue() const { return m_current; }
    const QList<FrameType>& Values() const { return m_values; }

private:
    int m_id = -1;
    QWidget* m_topLevel = nullptr;
    QWidget* m_frame = nullptr;
    FrameType m_current = qZelvio::struFrameTypeData::ControlPanel;
    QList<FrameType> m_values;
};
