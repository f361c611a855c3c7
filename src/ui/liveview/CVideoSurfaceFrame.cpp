#include "CVideoSurfaceFrame.h"

#include "CNativeWindowPresenter.h"
#include "Event/PostEvent.h"

#include <QBackingStore>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

namespace {

// The picture scaled to size as a painter on the window would scale it, so
// the GUI thread only copies it. Always a picture of its own: one that shared
// the player's would make the player copy its whole picture at the next frame.
QImage Fitted(const QImage& picture, const QSize& size, qreal ratio)
{
    if (picture.isNull())
        return QImage();
    if (size.isEmpty() || picture.size() == size) {
        QImage copy = picture.convertToFormat(QImage::Format_RGB32);
        if (copy.constBits() == picture.constBits())
            copy = picture.copy();
        copy.setDevicePixelRatio(ratio);
        return copy;
    }
    QImage fitted(size, QImage::Format_RGB32);
    {
        QPainter painter(&fitted);
        painter.drawImage(fitted.rect(), picture);
    }
    fitted.setDevicePixelRatio(ratio);
    return fitted;
}

// The visible frames beneath each watched ancestor, behind one event filter
// for all of them: with a filter of each frame's own, every event of a page
// of 64 live windows went through 128 filters. GUI thread only.
class AncestorMoves : public QObject {
public:
    static AncestorMoves& Instance()
    {
        static AncestorMoves moves;
        return moves;
    }

    void Watch(CVideoSurfaceFrame* frame, const QList<QWidget*>& ancestors)
    {
        Unwatch(frame);
        for (QWidget* ancestor : ancestors) {
            QList<CVideoSurfaceFrame*>& frames = m_frames[ancestor];
            if (frames.isEmpty())
                ancestor->installEventFilter(this);
            frames.append(frame);
        }
        if (!ancestors.isEmpty())
            m_ancestors.insert(frame, ancestors);
    }

    void Unwatch(CVideoSurfaceFrame* frame)
    {
        const QList<QWidget*> ancestors = m_ancestors.take(frame);
        for (QWidget* ancestor : ancestors) {
            auto found = m_frames.find(ancestor);
            if (found == m_frames.end())
                continue;
            found->removeOne(frame);
            if (found->isEmpty()) {
                m_frames.erase(found);
                ancestor->removeEventFilter(this);
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Move && type != QEvent::ParentChange)
            return false;
        const auto found = m_frames.constFind(watched);
        if (found == m_frames.constEnd())
            return false;
        // A copy: watching anew changes the lists.
        const QList<CVideoSurfaceFrame*> frames = *found;
        for (CVideoSurfaceFrame* frame : frames) {
            if (type == QEvent::Move)
                frame->FollowAncestors();
            else
                frame->WatchAncestors();
        }
        return false;
    }

private:
    // Both ways round; an entry goes when its frame hides or is destroyed,
    // which every frame beneath a destroyed ancestor is first.
    QHash<QObject*, QList<CVideoSurfaceFrame*>> m_frames;
    QHash<CVideoSurfaceFrame*, QList<QWidget*>> m_ancestors;
};

}  // namespace

CVideoSurfaceFrame::CVideoSurfaceFrame(QWidget* parent) : QFrame(parent)
{
    // A native window of its own without making the play window or the page
    // native: those move between parents and full screen.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
}

CVideoSurfaceFrame::~CVideoSurfaceFrame()
{
    AncestorMoves::Instance().Unwatch(this);
    // Returns once no Present runs; a queued draw dies with the object.
    if (m_window)
        Rendra::UnregisterSurface(m_window);
    ForgetPresented();
    m_pStore.reset();
}

void* CVideoSurfaceFrame::GetWindowId()
{
    if (!m_window) {
        MakeTopLevelFirst();
        m_window = reinterpret_cast<void*>(winId());
        Rendra::RegisterSurface(m_window, this);
    }
    return m_window;
}

void CVideoSurfaceFrame::setVisible(bool visible)
{
    if (visible)
        MakeTopLevelFirst();
    QFrame::setVisible(visible);
}

void CVideoSurfaceFrame::MakeTopLevelFirst()
{
    // A closed window keeps its widgets but not its native windows: a
    // QWindow destroys them as it closes, as the main window's does at the
    // exit. Making this frame's native window there makes the window's own
    // on the way, and Qt 6.4 then makes the frame's twice: the window's
    // widget makes the native windows of all it holds as its own comes, this
    // frame's among them, and the frame's own making goes on to put another
    // in its place. The first is never destroyed and keeps a pointer to the
    // frame's QWindow; once the frame is gone, the X server's notice of that
    // native window's end (the closing splash reads it) reaches freed memory.
    // With the window's own native window made first, the frame's is made once.
    if (isWindow() || testAttribute(Qt::WA_WState_Created))
        return;
    QWindow* top = window()->windowHandle();
    if (top && !top->handle())
        top->create();
}

void CVideoSurfaceFrame::Present(const Rendra::FrameInfo&, const QImage& picture)
{
    const quint32 target = m_targetSize.load();
    // The only copy between the player and the screen: the player's picture
    // is not kept, so it paints the next frame into the same memory.
    QImage fitted = Fitted(picture, QSize(int(target >> 16), int(target & 0xFFFF)), m_targetRatio.load());
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        if (!m_pending.isNull())
            ++m_dropped;
        m_pending = std::move(fitted);
    }
    if (!m_bQueued.exchange(true))
        qZelvio::PostToGuiThread([this] { QMetaObject::invokeMethod(this, "DrawPending", Qt::QueuedConnection); });
}

void CVideoSurfaceFrame::DrawPending()
{
    m_bQueued.store(false);
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        if (m_pending.isNull())
            return;
        m_shown = std::move(m_pending);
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
    const QSize device = size() * window->devicePixelRatio();
    if (CNativeWindowPresenter* presenter = CNativeWindowPresenter::Instance()) {
        const quint32 id = quint32(window->winId());
        if (id != m_presentedWindow)
            ForgetPresented();
        m_presentedWindow = id;
        // Fitted again only when the window changed size since the player fitted it.
        const QImage picture = m_shown.size() != device ? Fitted(m_shown, device, 1.0) : m_shown;
        if (!presenter->Put(id, picture))
            ++m_dropped;
        return;
    }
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
    switch (event->type()) {
    case QEvent::WinIdChange:
        // The native window goes with its QWindow; so must the store on it.
        m_pStore.reset();
        m_pStoreWindow = nullptr;
        ForgetPresented();
        WatchAncestors();
        break;
    case QEvent::ParentChange:
    case QEvent::Show:
        WatchAncestors();
        break;
    case QEvent::Hide:
        AncestorMoves::Instance().Unwatch(this);
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

void CVideoSurfaceFrame::ForgetPresented()
{
    if (!m_presentedWindow)
        return;
    if (CNativeWindowPresenter* presenter = CNativeWindowPresenter::Instance())
        presenter->Forget(m_presentedWindow);
    m_presentedWindow = 0;
}

void CVideoSurfaceFrame::WatchAncestors()
{
    // A hidden frame is placed by Qt when it shows.
    if (!isVisible()) {
        AncestorMoves::Instance().Unwatch(this);
        return;
    }
    QList<QWidget*> ancestors;
    const QWidget* nativeParent = nativeParentWidget();
    for (QWidget* ancestor = parentWidget(); ancestor && ancestor != nativeParent;
         ancestor = ancestor->parentWidget())
        ancestors.append(ancestor);
    AncestorMoves::Instance().Watch(this, ancestors);
}

void CVideoSurfaceFrame::FollowAncestors()
{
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

void CVideoSurfaceFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    KeepTargetSize();
}

void CVideoSurfaceFrame::KeepTargetSize()
{
    const qreal ratio = devicePixelRatioF();
    const QSize device = size() * ratio;
    const bool fits = device.width() > 0 && device.height() > 0 && device.width() <= 0xFFFF && device.height() <= 0xFFFF;
    m_targetRatio.store(ratio);
    m_targetSize.store(fits ? quint32(device.width()) << 16 | quint32(device.height()) : 0);
}
