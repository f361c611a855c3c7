/*
 * Turns gestures into XTest requests on an X connection of its own, apart from the one Qt uses.
 * Clicks on a widget become clicks on a screen point, made of Press() and Release(); Type() and
 * Key() look up key codes and share Stroke(). A null m_display marks the object as unusable, and
 * gestures then do nothing. Each gesture ends in Flush(), so its requests have reached the server
 * when it returns.
 */
#include "XInput.h"

#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

namespace ZelvioTest {

XInput::XInput()
{
    // A server busy with the client's own connection may refuse one for a
    // moment on a loaded machine: asked again for some seconds.
    Display* display = XOpenDisplay(nullptr);
    const char* named = std::getenv("DISPLAY");
    // Retried only when DISPLAY names a server; without one the failure is immediate. 100 pauses
    // of 100 ms make about 10 seconds at most, besides the time of the attempts.
    for (int attempt = 0; !display && named && *named && attempt < 100; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display = XOpenDisplay(nullptr);
    }
    if (!display)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        // Closed here because m_display is still null, so the destructor would not do it.
        XCloseDisplay(display);
        return;
    }
    m_display = display;
}

XInput::~XInput()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void XInput::Flush()
{
    // Each request reaches the server, in order, before the test goes on.
    XSync(m_display, False);
}

void XInput::MoveTo(const QPoint& global)
{
    if (!m_display)
        return;
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), global.x(), global.y(), CurrentTime);
    Flush();
}

void XInput::Press(const QPoint& global, int button)
{
    if (!m_display)
        return;
    // The button request carries no position; it acts where the pointer is.
    MoveTo(global);
    XTestFakeButtonEvent(m_display, unsigned(button), True, CurrentTime);
    Flush();
}

void XInput::Release(int button)
{
    if (!m_display)
        return;
    XTestFakeButtonEvent(m_display, unsigned(button), False, CurrentTime);
    Flush();
}

void XInput::Click(const QPoint& global, int button)
{
    Press(global, button);
    Release(button);
}

void XInput::Click(const QWidget* widget, int button)
{
    Click(widget, widget->rect().center(), button);
}

void XInput::Click(const QWidget* widget, const QPoint& local, int button)
{
    Click(widget->mapToGlobal(local), button);
}

void XInput::Stroke(unsigned int keycode, bool shift)
{
    // Does not check m_display or flush: Type() and Key() do both. Shift goes down before the key
    // and up after it.
    const KeyCode shiftCode = XKeysymToKeycode(m_display, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(m_display, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(m_display, shiftCode, False, CurrentTime);
}

void XInput::Type(const QString& text)
{
    if (!m_display)
        return;
    for (const QChar c : text) {
        // Printable ASCII keysyms are the characters' own codes.
        const KeySym sym = c.unicode() >= 0x20 && c.unicode() < 0x7f ? KeySym(c.unicode()) : NoSymbol;
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
        if (code == 0)
            continue;
        // Shift is needed when the key's unshifted symbol is another one: where "a" and "A" share
        // a key, "a" matches and "A" does not.
        Stroke(code, XkbKeycodeToKeysym(m_display, code, 0, 0) != sym);
    }
    Flush();
}

void XInput::Key(const char* name, const char* modifier)
{
    if (!m_display)
        return;
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(name));
    const KeyCode held = modifier ? XKeysymToKeycode(m_display, XStringToKeysym(modifier)) : 0;
    // Leaves before the modifier is pressed, so an unknown key name cannot leave it held down.
    if (code == 0)
        return;
    if (held)
        XTestFakeKeyEvent(m_display, held, True, CurrentTime);
    Stroke(code, false);
    if (held)
        XTestFakeKeyEvent(m_display, held, False, CurrentTime);
    Flush();
}

}  // namespace ZelvioTest
