#pragma once

#include "CPreviewPlayBottom.h"

class CPushButton;

// A two-item indicator strip: a pressed record mark while live, a pressed
// "1x" speed mark during instant playback.
class CMainviewPreviewWndTop : public CPlayWndBottom {
    Q_OBJECT
public:
    explicit CMainviewPreviewWndTop(QWidget* parent = nullptr);

    void CreateButtons();
    void SetPlayState(CPreviewPlayBottom::State state);
    CPreviewPlayBottom::State GetState() const { return m_state; }
    void HideAllBtns();

    CPushButton* m_pBtnRecord = nullptr;
    CPushButton* m_pBtnSpeed = nullptr;

private:
    CPreviewPlayBottom::State m_state = CPreviewPlayBottom::Live;
};
