#pragma once

#include "liveview/CPlayWndBottom.h"

#include <array>

class QToolButton;

// The map pop-up's tool bar: nine buttons, of which seven are laid out.
class CEMapPreviewBottom : public CPlayWndBottom {
    Q_OBJECT
public:
    enum Button {
        Snapshot = 0,
        Record,
        VoiceTalk,
        DigitalZoom,
        PTZ,
        CameraState,
        CameraConfigure,
        StopPreview,
        Voice,
        ButtonCount
    };

    explicit CEMapPreviewBottom(QWidget* parent);

    QToolButton* GetButton(Button button) const { return m_buttons[size_t(button)]; }
    void HideAllBtns();

private:
    void CreateButtons();

    std::array<QToolButton*, ButtonCount> m_buttons{};
};
