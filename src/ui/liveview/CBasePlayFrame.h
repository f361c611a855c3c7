#pragma once

#include <QFrame>

class CVideoSurfaceFrame;

// The frame of a window into which a player decodes: a child surface whose
// native window is the player's target, inset by the selection border.
class CBasePlayFrame : public QFrame {
    Q_OBJECT
public:
    // The border is styled before any widget inside exists; a name given
    // here is in its rule from the start.
    explicit CBasePlayFrame(QWidget* parent = nullptr, const QString& name = QString());
    ~CBasePlayFrame() override;

    WId GetPlayWndId() const;
    // 1 selects the frame (yellow border), any other value unselects it.
    void SetBorderColor(int color);
    bool IsSelected() const { return m_bSelected; }
    // A play window's title: its prefix, the group, a blank and the camera,
    // then the state in parentheses when there is one.
    static QString TitleText(const QString& prefix, const QString& group, const QString& camera,
                             const QString& state);

protected:
    // The surface the player presents to. Derived windows size it from their
    // own size, less the border twice.
    CVideoSurfaceFrame* m_pPlayWnd = nullptr;
    int m_iBorderWidth = 1;
    int m_iBorderHeight = 1;
    bool m_bSelected = false;
};
