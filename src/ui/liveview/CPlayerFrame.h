#pragma once

#include "CBasePlayFrame.h"

class CPlayWndBottom;

// A play frame for recorded video with a floating tool strip over its lower
// edge. The strip is a window of its own, shown while the cursor is over
// the frame and the tool bars are switched on. It is made at its first
// asking: with the tool bars switched off, as the client ships, most frames
// never show one.
class CPlayerFrame : public CBasePlayFrame {
    Q_OBJECT
public:
    explicit CPlayerFrame(QWidget* parent = nullptr, const QString& name = QString());
    ~CPlayerFrame() override;

    void SetShowSlider(bool show);
    void SetBottomHeight(int height) { m_iBottomHeight = height; }
    int BottomHeight() const { return m_iBottomHeight; }
    bool IsShowBottom() const;
    // On or outside the frame's edge pixels.
    bool IsOutBorder(const QPoint& point) const;
    CPlayWndBottom* GetPlayBottom();

signals:
    void SignalShow();
    void SignalHide();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Called after the strip was shown or hidden.
    virtual void ShowEvent() {}
    virtual void HideEvent() {}
    // Called once, as soon as the strip is made: the frame adds its buttons.
    virtual void StripMade(CPlayWndBottom&) {}

    int m_iBottomHeight = 28;
    bool m_bShowBottom = true;

private:
    void PlaceStrip(const QSize& size);

    CPlayWndBottom* m_pPlayBottom = nullptr;
    bool m_bShowSlider = true;

    // Hides the strip when the cursor left the frame's inner area and is
    // not over the strip's pop-up.
    void HideBottomOnLeave();
};
