/*
 * Switches a widget between its normal place and a full-screen window of its own, saving its
 * window kind bits on the way in and restoring them on the way out.
 */
#include "CFullScreenWidget.h"

#include <QKeyEvent>

namespace {

const Qt::WindowFlags kKindBits = Qt::Window | Qt::SubWindow;

}  // namespace

CFullScreenWidget::CFullScreenWidget(QWidget* parent)
    : QWidget(parent)
    , m_savedKind(windowFlags() & kKindBits)
{
}

void CFullScreenWidget::SetFullScreen(bool fullScreen)
{
    // The flag changes below use XOR, so running a branch twice for the same state would flip bits
    // back.
    if (fullScreen == isFullScreen())
        return;
    if (fullScreen) {
        m_savedKind = windowFlags() & kKindBits;
        setWindowFlags((windowFlags() | Qt::Window) ^ Qt::SubWindow);
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        // For a plain child the saved kind is 0: entering set all of kKindBits, the XOR clears
        // them, and the widget is a child again.
        setWindowFlags((windowFlags() ^ kKindBits) | m_savedKind);
        setWindowState(windowState() ^ Qt::WindowFullScreen);
    }
    // setWindowFlags hides the widget, so it has to be shown again.
    show();
}

void CFullScreenWidget::OnChangeScreen()
{
    SetFullScreen(!isFullScreen());
}

void CFullScreenWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ExitFullScreen();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
