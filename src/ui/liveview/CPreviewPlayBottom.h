#pragma once

#include "CPlayWndBottom.h"

class QToolButton;

// The tool strip of the live play window: the live set, or the instant
// playback set with its play controls at the left. The window connects the
// buttons and enables, disables and relabels them itself.
class CPreviewPlayBottom : public CPlayWndBottom {
    Q_OBJECT
public:
    // Any value other than Live behaves as Playback.
    enum State : int { Live = 0, Playback = 1 };

    // borderless: no border on the strip nor on what it holds, the look of
    // the strip floating over a live window.
    explicit CPreviewPlayBottom(QWidget* parent = nullptr, Qt::WindowFlags flags = {}, bool borderless = false);

    void CreateButtons();
    void SetPlayState(State state, bool showTagButtons);
    State GetState() const { return m_state; }
    void HideAllBtns();

    QToolButton* m_pBtnQuickAddTag = nullptr;
    QToolButton* m_pBtnCustomAddTag = nullptr;
    QToolButton* m_pBtnDownLoadTag = nullptr;
    QToolButton* m_pBtnSnapshot = nullptr;
    QToolButton* m_pBtnRecord = nullptr;
    QToolButton* m_pBtnEZoom = nullptr;
    QToolButton* m_pBtnPTZ = nullptr;
    QToolButton* m_pBtnStreamState = nullptr;
    QToolButton* m_pBtnStreamConfig = nullptr;
    QToolButton* m_pBtnStopPreview = nullptr;
    QToolButton* m_pBtnSwitch = nullptr;
    QToolButton* m_pBtnSound = nullptr;
    QToolButton* m_pBtnPlaybackVoice = nullptr;
    QToolButton* m_pBtnPlaybackRecord = nullptr;
    QToolButton* m_pBtnPlaybackSnapshot = nullptr;
    QToolButton* m_pBtnPlay = nullptr;
    QToolButton* m_pBtnStop = nullptr;
    QToolButton* m_pBtnFast = nullptr;
    QToolButton* m_pBtnSlow = nullptr;
    QToolButton* m_pBtnFrame = nullptr;

private:
    QToolButton* MakeButton(const QString& tip, const QString& icon, bool playControl);

    State m_state = Live;
};
