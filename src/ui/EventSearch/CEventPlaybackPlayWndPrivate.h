#pragma once

class CEventPlaybackPlayWnd;
class QMenu;
class QToolButton;

// What an event play window lends its download dialog: the controls the
// dialog blocks while it downloads.
class CEventPlaybackPlayWndPrivate {
public:
    CEventPlaybackPlayWnd* m_pWnd = nullptr;
    QToolButton* m_pSwitchChannelBtn = nullptr;
    QMenu* m_pChannelMenu = nullptr;
};
