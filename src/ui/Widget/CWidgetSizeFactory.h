#pragma once

#include <QRect>

class QWidget;

// Maximises a frameless top-level window to the available area of its screen
// (without panels and docks) and puts it back where it was. One object
// belongs to one window.
class CWidgetSizeFactory {
public:
    CWidgetSizeFactory() = default;
    virtual ~CWidgetSizeFactory() = default;

    // The window's client area in global coordinates equals its screen's
    // available area exactly.
    bool IsMaximized(QWidget* window) const;
    bool IsFullScreen(QWidget* window) const;

    void ShowMaximized(QWidget* window);
    // Back to the geometry saved by the last maximise or full-screen switch;
    // the toolkit's own restore when none was saved. The saved geometry stays.
    void ShowNormal(QWidget* window);
    void ShowFullScreen(QWidget* window);

    // Null until the first maximise or full-screen switch.
    QRect NormalGeometry() const { return m_normalGeometry; }

    static QRect ClientGeometry(const QWidget* window);
    static QRect AvailableGeometry(const QWidget* window);

private:
    QRect m_normalGeometry;
};
