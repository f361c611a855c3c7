#pragma once

// A user's mouse and keyboard on the test's own X screen, through the X
// server (XTest): the server hands each press to whoever holds the pointer
// (an open pop-up grabs it) and each key to the window with the focus, as
// it does for a person. Events sent straight to a widget go around both.
// The events reach the client once its event loop reads them: a test sends
// a gesture, then returns to the loop or waits on a condition.
#include <QPoint>
#include <QString>

class QWidget;
struct _XDisplay;

namespace ZelvioTest {

class XInput {
public:
    // Opens the display of $DISPLAY; IsOpen() is false without one or
    // without the XTest extension.
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // The pointer to a point of the screen (global coordinates).
    void MoveTo(const QPoint& global);
    // A press and release of the button (1 left, 3 right) at the point.
    void Click(const QPoint& global, int button = 1);
    // At a point of the widget, its middle by default.
    void Click(const QWidget* widget, int button = 1);
    void Click(const QWidget* widget, const QPoint& local, int button = 1);
    void Press(const QPoint& global, int button = 1);
    void Release(int button = 1);
    // Each character of the printable ASCII text as a key stroke, with Shift
    // where the keyboard map asks for it.
    void Type(const QString& text);
    // One key by its X name ("Tab", "Return", "Escape", "F1"...), with the
    // modifiers held ("Control_L", "Shift_L"...).
    void Key(const char* name, const char* modifier = nullptr);

private:
    // A key stroke of the key code, with Shift held when shift.
    void Stroke(unsigned int keycode, bool shift);
    void Flush();

    _XDisplay* m_display = nullptr;
};

}  // namespace ZelvioTest
