#include "CToolLabel.h"

#include "CToolTip.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QTextDocument>
#include <QTimerEvent>
#include <QWindow>

namespace {

CToolLabel* g_current = nullptr;

}  // namespace

CToolLabel::CToolLabel(const QString& text, QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    delete g_current;
    g_current = this;
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(CToolTip::palette());
    setFont(CToolTip::font());
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    setIndent(1);
    qApp->installEventFilter(this);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    setMouseTracking(true);
    reuseTip(text);
}

CToolLabel::~CToolLabel()
{
    if (g_current == this)
        g_current = nullptr;
    m_hideTimer.stop();
    m_expireTimer.stop();
}

CToolLabel* CToolLabel::Current()
{
    return g_current;
}

int CToolLabel::ExpireIntervalFor(const QString& text)
{
    const int length = int(text.size());
    return length <= 100 ? 8000 : 8000 + 40 * (length - 100);
}

void CToolLabel::reuseTip(const QString& text)
{
    setWordWrap(Qt::mightBeRichText(text));
    setText(text);
    const QFontMetrics metrics(font());
    QSize extra(1, 0);
    if (metrics.descent() == 2 && metrics.ascent() >= 11)
        ++extra.rheight();
    resize(sizeHint() + extra);
    restartExpireTimer();
}

void CToolLabel::restartExpireTimer()
{
    m_iExpireMs = ExpireIntervalFor(text());
    m_expireTimer.start(m_iExpireMs, this);
    m_hideTimer.stop();
}

bool CToolLabel::tipChanged(const QPoint& localPos, const QString& text, QObject* owner) const
{
    if (text != this->text() || owner != m_pOwner)
        return true;
    if (!m_tipRect.isNull())
        return !m_tipRect.contains(localPos);
    return false;
}

void CToolLabel::setTipRect(QWidget* owner, const QRect& rect)
{
    if (!m_tipRect.isNull() && !owner) {
        qWarning("CToolTip::setTipRect: Cannot pass null widget if rect is set");
        return;
    }
    m_pOwner = owner;
    m_tipRect = rect;
}

QScreen* CToolLabel::getTipScreen(const QPoint& globalPos, QWidget* widget)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && primary->virtualSiblings().size() > 1) {
        if (QScreen* screen = QGuiApplication::screenAt(globalPos))
            return screen;
    }
    if (widget && widget->screen())
        return widget->screen();
    return primary;
}

QRect CToolLabel::PlacedAt(const QPoint& globalPos, QWidget* widget, const QSize& size)
{
    QScreen* tipScreen = getTipScreen(globalPos, widget);
    const QRect screen = tipScreen ? tipScreen->availableGeometry() : QRect();
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    const int width = size.width(), height = size.height();
    QPoint p = globalPos + kOffset;
    if (p.x() + width > screenRight)
        p.rx() -= 2 * kOffset.x() + width;
    if (p.y() + height > screenBottom)
        p.ry() -= kOffset.y() + 8 + height;
    if (p.y() < screen.y())
        p.setY(screen.y());
    if (p.x() + width > screenRight)
        p.setX(screenRight - width);
    if (p.x() < screen.x())
        p.setX(screen.x());
    if (p.y() + height > screenBottom)
        p.setY(screenBottom - height);
    return QRect(p, size);
}

void CToolLabel::placeTip(const QPoint& globalPos, QWidget* widget)
{
    move(PlacedAt(globalPos, widget, size()).topLeft());
    // The window under the point the tip tells about, the tip itself aside.
    if (QWidget* under = QApplication::topLevelAt(globalPos); under != this)
        m_pWindow = under;
}

void CToolLabel::hideTip()
{
    if (!m_hideTimer.isActive())
        m_hideTimer.start(kHideDelayMs, this);
}

void CToolLabel::hideTipImmediately()
{
    close();
    deleteLater();
}

bool CToolLabel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The window the tip tells about coming to the front keeps it: a
        // busy screen may activate a dialog only after the refusal at its
        // field was given. Any other window ends it.
        if (!InItsWindow(watched))
            hideTipImmediately();
        break;
    case QEvent::WindowDeactivate:
        hideTipImmediately();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press is the user at work on the form again, as with the
        // platform's tip. Seen at its window, before any widget: a tip the
        // press itself brings stays.
        if (watched->isWindowType())
            hideTipImmediately();
        break;
    case QEvent::Leave:
        // Only the pointer leaving the tip or the widget it tells about ends
        // it. A refusal shown at a field stays when the pointer leaves the
        // button that was clicked; a tip that opens under the pointer makes
        // the widget below it lose the pointer to the tip.
        if ((watched == this || (m_pOwner && watched == m_pOwner)) && !geometry().contains(QCursor::pos()))
            hideTip();
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

bool CToolLabel::InItsWindow(const QObject* object) const
{
    const QWidget* window = m_pOwner ? m_pOwner->window() : m_pWindow.data();
    if (!window)
        return false;
    if (const auto* widget = qobject_cast<const QWidget*>(object))
        return widget->window() == window;
    return object->isWindowType() && object == window->windowHandle();
}

void CToolLabel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_hideTimer.timerId() || event->timerId() == m_expireTimer.timerId()) {
        m_hideTimer.stop();
        m_expireTimer.stop();
        hideTipImmediately();
        return;
    }
    QLabel::timerEvent(event);
}

void CToolLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tipRect.isNull() && m_pOwner) {
        const QPoint pos = m_pOwner->mapFromGlobal(event->globalPosition().toPoint());
        if (!m_tipRect.contains(pos))
            hideTip();
    }
    QLabel::mouseMoveEvent(event);
}

void CToolLabel::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    painter.end();
    QLabel::paintEvent(event);
}

void CToolLabel::resizeEvent(QResizeEvent* event)
{
    QStyleHintReturnMask mask;
    QStyleOption option;
    option.initFrom(this);
    if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &mask))
        setMask(mask.region);
    QLabel::resizeEvent(event);
}
