#pragma once

#include <QIcon>
#include <QString>

#include <array>
#include <cstring>
#include <mutex>
#include <vector>

class CPlayBackWidgetPrivate;
class CPlaybackWnd;
class QToolButton;

// A playback window's play controls and its smart-search area.
class CPlaybackWndPrivate {
public:
    static constexpr int kMaskRows = 64;
    static constexpr int kMaskColumns = 96;

    CPlaybackWndPrivate(CPlaybackWnd* window, CPlayBackWidgetPrivate* page) : q(window), m_pPagePrivate(page)
    {
        std::memset(m_szSmartMask, 0, sizeof(m_szSmartMask));
    }

    static constexpr int kToolCount = 13;
    // What a strip button shows. A null picture or tip is the button's own.
    struct ToolState {
        bool enabled = false;
        bool visible = true;
        bool highlighted = false;
        QIcon icon;
        QString tip;
    };

    CPlaybackWnd* q = nullptr;
    // Null until the strip is made.
    std::array<QToolButton*, kToolCount> m_tools{};
    std::array<ToolState, kToolCount> m_toolStates;
    CPlayBackWidgetPrivate* m_pPagePrivate = nullptr;
    unsigned char m_szSmartMask[kMaskRows][kMaskColumns];

    // What the overlay draws, copied as one under the lock by the GUI
    // thread and read as one by the player's drawing thread.
    struct Overlay {
        double left = -1.0;
        double top = -1.0;
        double right = -1.0;
        double bottom = -1.0;
        bool zoom = false;
        bool fullArea = false;
        int width = 0;
        int height = 0;
    };
    std::mutex m_overlayMutex;
    Overlay m_overlay;
    // The window's number in the draw registry.
    int m_iDrawUser = 0;
    // The cameras this window marked in use as they started and has not
    // yet seen stop: a window that goes while playing gives them back, as
    // the stop's notice then never reaches it.
    std::vector<unsigned int> m_streamsInUse;
};
