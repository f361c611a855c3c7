#pragma once

#include <QFrame>

class CVideoSlider;
class CIntervalLabel;

// The playback speed selector: seven speeds from 1/8x to 8x on a slider that
// snaps to the nearest one when the mouse is released.
class CIntervalSlider : public QFrame {
    Q_OBJECT
public:
    explicit CIntervalSlider(QWidget* parent = nullptr);

    void Reset();
    CVideoSlider* Slider() const { return m_pSlider; }
    CIntervalLabel* Label() const { return m_pLabel; }

signals:
    // The chosen level (0 for 1/8x up to 6 for 8x), not a factor.
    void SetMultiple(int iMultiple);

public slots:
    void OnSliderReleased();

private:
    CVideoSlider* m_pSlider;
    CIntervalLabel* m_pLabel;
};
