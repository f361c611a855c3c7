#include "CSplashScreen.h"

#include <QCoreApplication>
#include <QPainter>

CSplashScreen::CSplashScreen(const QPixmap& picture) : QSplashScreen(picture) {}

void CSplashScreen::SetMessageInfo(const QString& message, Qt::Alignment alignment, const QColor& colour)
{
    m_strMessage = message;
    m_alignment = alignment;
    m_color = colour;
    PaintNow(MessageRect(width()));
}

void CSplashScreen::SetVersionInfo(const QString& text)
{
    m_strVersion = text;
    PaintNow(VersionRect(width()));
}

void CSplashScreen::PaintNow(const QRect& changed)
{
    // Pages built behind the splash screen are polished when they first
    // show; polishing every one of them here would style many that never do.
    QCoreApplication::instance()->installEventFilter(this);
    // Not the splash screen's own repaint, which would also deliver the
    // user's input in the middle of the start.
    QWidget::repaint(changed);
    // The caller goes on with long work on this thread; input waits for it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeEventFilter(this);
}

bool CSplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    // A widget shown later is polished by its show; one already shown was.
    if (event->type() == QEvent::PolishRequest && watched->isWidgetType()
        && !static_cast<QWidget*>(watched)->isVisible())
        return true;
    return QSplashScreen::eventFilter(watched, event);
}

void CSplashScreen::drawContents(QPainter* painter)
{
    const int width = this->width();
    painter->save();
    painter->setPen(m_color);
    painter->drawText(MessageRect(width), int(m_alignment), m_strMessage);
    painter->restore();
    painter->drawText(VersionRect(width), Qt::AlignLeft | Qt::AlignVCenter, m_strVersion);
}

void CSplashScreen::mousePressEvent(QMouseEvent*)
{
}
