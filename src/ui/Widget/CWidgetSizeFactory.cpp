/*
 * Switches a window between its normal, maximised and full-screen geometry. The two enlarging
 * methods save the current client area in m_normalGeometry, and ShowNormal reads it back.
 */
#include "CWidgetSizeFactory.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect CWidgetSizeFactory::ClientGeometry(const QWidget* window)
{
    return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

QRect CWidgetSizeFactory::AvailableGeometry(const QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool CWidgetSizeFactory::IsMaximized(QWidget* window) const
{
    // Exact equality: with 1920 by 1040 available, a window of 1920 by 1039 is not maximised.
    return window && ClientGeometry(window) == AvailableGeometry(window);
}

bool CWidgetSizeFactory::IsFullScreen(QWidget* window) const
{
    return window && window->isFullScreen();
}

void CWidgetSizeFactory::ShowMaximized(QWidget* window)
{
    if (!window || IsMaximized(window))
        return;
    window->ensurePolished();
    const QRect available = AvailableGeometry(window);
    // Without any screen the area is null, and the window is left as it is.
    if (!available.isValid())
        return;
    // Saved before the move; the early return above keeps a second call from overwriting it with
    // the maximised area.
    m_normalGeometry = ClientGeometry(window);
    window->setGeometry(available);
    window->show();
}

void CWidgetSizeFactory::ShowNormal(QWidget* window)
{
    if (!window)
        return;
    if (!m_normalGeometry.isValid()) {
        window->showNormal();
        return;
    }
    const bool fullScreen = IsFullScreen(window);
    // A window already at a normal size is not moved back to an older saved place.
    if (!IsMaximized(window) && !fullScreen)
        return;
    window->ensurePolished();
    // A full-screen window keeps the screen's size whatever geometry it is
    // given: it must leave that state first.
    if (fullScreen)
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    window->setGeometry(m_normalGeometry);
    window->show();
}

void CWidgetSizeFactory::ShowFullScreen(QWidget* window)
{
    if (!window || IsFullScreen(window))
        return;
    m_normalGeometry = ClientGeometry(window);
    window->showFullScreen();
}
