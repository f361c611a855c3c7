#pragma once

#include <QSlider>

// A time slider that jumps to the clicked point.
class CPlaySlider : public QSlider {
    Q_OBJECT
public:
    explicit CPlaySlider(QWidget* parent = nullptr);

    // The value under a point of the slider; the minimum while it has no width.
    int ValueAt(int x) const;

signals:
    void SliderMousePress(int iPos);
    void SliderMouseRelease(int iPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
