#pragma once

#include <QToolButton>

#include <functional>

class CVolumeWidget;

// The sound button of the play tool bars. A press opens a pop-up above it with
// the volume slider and a sound on/off button; the button only reports wishes,
// and its owner confirms the sound state with SetVoiceOpened.
class CVolumeButton : public QToolButton {
    Q_OBJECT
public:
    // Where the pop-up reads the player's current volume (0 to 65535) from
    // when it opens; without one the slider keeps its value.
    using VolumeReader = std::function<int()>;
    static void SetVolumeReader(VolumeReader reader);

    explicit CVolumeButton(QWidget* parent = nullptr);

    void SetVoiceOpened(bool opened);
    bool VoiceIsOpened() const { return m_bVoiceOpened; }
    int GetVolumeValue() const;
    void SetVolumeValue(int value);
    void setIcon(const QIcon& icon);
    void SetPopupIcon(const QIcon& icon);
    void ShowVolumeWidget();
    CVolumeWidget* VolumeWidget() const { return m_pVolumeWidget; }

signals:
    void SignalVolumeValueChanged(int iValue);
    void SignalVoiceOpened(bool bOpened);

public slots:
    void OnVolumnBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CVolumeWidget* m_pVolumeWidget;
    bool m_bVoiceOpened = false;
};
