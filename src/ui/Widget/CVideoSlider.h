#pragma once

#include <QSlider>

// A plain horizontal slider without tick marks that announces every mouse
// release and can be told to ignore the mouse.
class CVideoSlider : public QSlider {
    Q_OBJECT
public:
    explicit CVideoSlider(QWidget* parent = nullptr);

    void setMouseRespond(bool respond) { m_bMouseRespond = respond; }
    bool MouseRespond() const { return m_bMouseRespond; }

signals:
    void SliderRelease();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_bMouseRespond = true;
};
