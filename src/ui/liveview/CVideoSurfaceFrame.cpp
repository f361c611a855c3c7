#include "CVideoSurfaceFrame.h"

#include <QBackingStore>
#include <QEvent>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

CVideoSurfaceFrame::CVideoSurfaceFrame(QWidget* parent) : QFrame(parent)
{
    // A native window of its own without making the play window or the page
    // native: those move between parents and full screen.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    m_window = reinterpret_cast<void*>(winId());
    Rendra::RegisterSurface(m_window, this);
    WatchAncestors();
}

CVideoSurfaceFrame::~CVideoSurfaceFrame()
{
    // Returns once no Present runs; a queued draw dies with the object.
    Rendra::UnregisterSurface(m_window);
    m_pStore.reset();
}

void CVideoSurfaceFrame::Present(const Rendra::FrameInfo&, const QImage& picture)
{
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        m_pending = picture;
    }
    if (!m_bQueued.exchange(true))
        QMetaObject::invokeMethod(this, "DrawPending", Qt::QueuedConnection);
}

void CVideoSurfaceFrame::DrawPending()
{
    m_bQueued.store(false);
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        if (m_pending.isNull())
            return;
        m_shown = m_pending;
        m_pending = QImage();
    }
    ++m_presented;
    Redraw();
}

void CVideoSurfaceFrame::ClearPicture()
{
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        m_pending = QImage();
    }
    m_shown = QImage();
    update();
}

void CVideoSurfaceFrame::Redraw()
{
    if (updatesEnabled())
        update();
    else
        DrawDirect();
}

void CVideoSurfaceFrame::DrawDirect()
{
    QWindow* window = windowHandle();
    if (!window || !isVisible() || m_shown.isNull() || width() <= 0 || height() <= 0)
        return;
    if (window != m_pStoreWindow) {
        m_pStore = std::make_unique<QBackingStore>(window);
        m_pStoreWindow = window;
    }
    const QRect area(QPoint(0, 0), size());
    m_pStore->resize(size());
    m_pStore->beginPaint(area);
    {
        QPainter painter(m_pStore->paintDevice());
        painter.drawImage(area, m_shown);
    }
    m_pStore->endPaint();
    m_pStore->flush(area);
}

bool CVideoSurfaceFrame::event(QEvent* event)
{
    // The native window goes with its QWindow; so must the store on it.
    if (event->type() == QEvent::WinIdChange) {
        m_pStore.reset();
        m_pStoreWindow = nullptr;
    }
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::ParentChange)
        WatchAncestors();
    return QFrame::event(event);
}

bool CVideoSurfaceFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move)
        FollowAncestors();
    else if (event->type() == QEvent::ParentChange)
        WatchAncestors();
    return QFrame::eventFilter(watched, event);
}

void CVideoSurfaceFrame::WatchAncestors()
{
    for (const QPointer<QWidget>& ancestor : m_watched) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_watched.clear();
    const QWidget* nativeParent = nativeParentWidget();
    for (QWidget* ancestor = parentWidget(); ancestor && ancestor != nativeParent;
         ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_watched.append(ancestor);
    }
}

void CVideoSurfaceFrame::FollowAncestors()
{
    // A hidden frame is placed by Qt when it shows.
    QWindow* window = windowHandle();
    QWidget* nativeParent = nativeParentWidget();
    if (!window || !nativeParent || !isVisible())
        return;
    const QPoint position = mapTo(nativeParent, QPoint(0, 0));
    if (window->position() != position)
        window->setPosition(position);
}

void CVideoSurfaceFrame::paintEvent(QPaintEvent* event)
{
    if (m_shown.isNull()) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(rect(), m_shown);
}
