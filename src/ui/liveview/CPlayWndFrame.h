#pragma once

#include <QFrame>
#include <QPoint>

#include <atomic>

class QAction;

// The frame a recorded-video window shows its picture in while digital zoom
// is on: a left-button drag marks a rectangle, kept relative to the frame's
// size, that the player's overlay callback draws over the picture.
class CPlayWndFrame : public QFrame {
public:
    explicit CPlayWndFrame(QWidget* parent = nullptr);
    ~CPlayWndFrame() override;

    void SetZoomCursor(bool on);
    // On the player's rendering thread, inside its OpenGL context.
    void DrawRectWithOpenGL();
    void DrawRect(void*) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The rectangle's corners in frame pixels as they are drawn; false when
    // there is none.
    bool GetRectCorners(QPoint& start, QPoint& end) const;
    double StartX() const { return m_startX.load(); }
    double StartY() const { return m_startY.load(); }
    double EndX() const { return m_endX.load(); }
    double EndY() const { return m_endY.load(); }
    QAction* ZoomAction() const { return m_pZoomAction; }

private:
    // Read by the player's thread while the GUI thread changes them.
    std::atomic<double> m_startX{0};
    std::atomic<double> m_startY{0};
    std::atomic<double> m_endX{0};
    std::atomic<double> m_endY{0};
    double m_pressX = 0;
    double m_pressY = 0;
    bool m_bDragging = false;
    QAction* m_pZoomAction = nullptr;
    std::atomic<int> m_width{0};
    std::atomic<int> m_height{0};
};
