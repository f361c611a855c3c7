#pragma once

#include "Frame/FrameType.h"

#include <vector>

// A window as the layout file of the last run describes it.
class CClientReaderProperty {
public:
    using FrameType = qZelvio::struFrameTypeData::FrameType;

    CClientReaderProperty() = default;
    virtual ~CClientReaderProperty() = default;

    void SetScreenNumber(int screen) { m_screen = screen; }
    void SetXPos(int x) { m_x = x; }
    void SetYPos(int y) { m_y = y; }
    void SetWidth(int width) { m_width = width; }
    void SetHeight(int height) { m_height = height; }
    void SetWindowFullScreen(bool fullScreen) { m_fullScreen = fullScreen; }
    void SetWindowMaximized(bool maximized) { m_maximized = maximized; }
    void SetCurrentValue(FrameType type) { m_current = type; }
    void AddValue(FrameType type) { m_values.push_back(type); }
    bool IsHasValue(FrameType type) const;

    int GetScreenNumber() const { return m_screen; }
    int GetXPos() const { return m_x; }
    int GetYPos() const { return m_y; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsWindowFullScreen() const { return m_fullScreen; }
    bool IsWindowMaximized() const { return m_maximized; }
    FrameType GetCurrentValue() const { return m_current; }
    const std::vector<FrameType>& Values() const { return m_values; }

private:
    int m_screen = 0;
    int m_x = -1;
    int m_y = -1;
    int m_width = -1;
    int m_height = -1;
    bool m_fullScreen = false;
    bool m_maximized = false;
    FrameType m_current = qZelvio::struFrameTypeData::ControlPanel;
    std::vector<FrameType> m_values;
};
