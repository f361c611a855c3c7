#pragma once

#include "CBasePreviewPlayFrame.h"

class QGridLayout;

// A live video frame filled by its render surface, for windows that embed
// one (the pop-up preview and its map variant); reports the cursor coming
// and going.
class CPreviewPlayFrame : public CBasePreviewPlayFrame {
    Q_OBJECT
public:
    explicit CPreviewPlayFrame(QWidget* parent = nullptr);
    ~CPreviewPlayFrame() override;

    // The preview's render target.
    QFrame* GetRenderWnd() const { return m_pRenderWnd; }

signals:
    void MouseEnterSig();
    void MouseLeaveSig();

protected:
    bool event(QEvent* event) override;

    QFrame* m_pRenderWnd = nullptr;
    QGridLayout* m_pLayout = nullptr;
};
