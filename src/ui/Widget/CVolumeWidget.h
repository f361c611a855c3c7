#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class CVolumeWidgetUi;
}
class QSlider;
class QToolButton;

// The pop-up of the volume button: a vertical volume slider over a sound
// on/off button.
class CVolumeWidget : public QFrame {
    Q_OBJECT
public:
    explicit CVolumeWidget(QWidget* parent = nullptr);
    ~CVolumeWidget() override;

    int GetVolumeValue() const;
    void SetVolumeValue(int value);
    void SetVolumeSliderEnable(bool enable);
    void SetIcon(const QIcon& icon);
    QSlider* VolumeSlider() const;
    QToolButton* VolumeButton() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::CVolumeWidgetUi> m_ui;
};
