#pragma once

#include <rendra/RendraSurface.h>

#include <QFrame>
#include <QImage>

#include <atomic>
#include <memory>
#include <mutex>

class QBackingStore;

// The native child window a player draws into. Its native window is made
// when the frame first shows or its id is first asked for (a window that
// never plays makes none); the id is registered with the player then and
// stays the same when the frame's ancestors move to another parent. Pictures
// come on the player's thread, which also fits them to the window's size, as
// a real player scales into its window: that fitted copy is all the frame
// keeps. Only the latest one waits for the GUI thread, so a busy GUI never
// grows a queue. While Qt repaints of the
// frame are off, the picture is put straight onto the native window; on an
// X server by the presenter's thread, so the GUI thread never waits for it.
// Qt leaves a native child where it was when only a non-native ancestor moves
// (a play window moved to another cell at the same size): while the frame is
// visible it follows those moves.
class CVideoSurfaceFrame : public QFrame, public Rendra::Surface {
    Q_OBJECT
public:
    explicit CVideoSurfaceFrame(QWidget* parent = nullptr);
    ~CVideoSurfaceFrame() override;

    // The id players draw into; makes the native window on the first call.
    void* GetWindowId();
    // Pictures drawn since construction (GUI thread).
    quint64 PresentedCount() const { return m_presented.load(); }
    // Pictures the player handed over that a newer one replaced before
    // they were drawn (any thread).
    quint64 DroppedCount() const { return m_dropped.load(); }
    // The picture shown now, fitted to the window's size when it came; null
    // when none (GUI thread).
    QImage Picture() const { return m_shown; }
    // Forgets the last picture, so the frame shows its background again.
    void ClearPicture();
    // Draws the last picture again.
    void Redraw();

    void Present(const Rendra::FrameInfo& frame, const QImage& picture) override;
    // Shown in a closed window, the window's native window is made first.
    void setVisible(bool visible) override;

    // Puts the native window where the frame is in its native parent.
    void FollowAncestors();
    // Watches the ancestors below the native parent for moves, while the
    // frame is visible; nothing while it is hidden.
    void WatchAncestors();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private slots:
    void DrawPending();

private:
    void DrawDirect();
    // Makes the native window of a closed top-level window before this
    // frame's, which it then makes along with those of its other widgets.
    void MakeTopLevelFirst();
    // The presenter puts nothing more onto the native window.
    void ForgetPresented();
    // Tells the player's thread the size in device pixels to fit pictures to.
    void KeepTargetSize();

    void* m_window = nullptr;
    std::mutex m_pictureMutex;  // guards m_pending
    QImage m_pending;
    QImage m_shown;
    // Width and height in device pixels, 16 bits each; 0 before the first.
    std::atomic<quint32> m_targetSize{0};
    std::atomic<qreal> m_targetRatio{1.0};
    std::atomic<bool> m_bQueued{false};
    std::atomic<quint64> m_presented{0};
    std::atomic<quint64> m_dropped{0};
    std::unique_ptr<QBackingStore> m_pStore;
    QWindow* m_pStoreWindow = nullptr;
    // The native window the presenter last put a picture onto, 0 when none.
    quint32 m_presentedWindow = 0;
};
