#pragma once

#include <QString>

class CPlayWndFrame;
class CPlaySlider;
class CPushButton;
class CVideoSurfaceFrame;
class CVolumeButton;
class QAbstractButton;
class QFrame;
class QGridLayout;
class QLabel;
class QWidget;

// The two window sizes of the players.
enum PlayWndSizeLevel { PlayWndSizeCif = 0, PlayWndSize4Cif = 1 };

// The form of the local and the remote file players: a play frame, a
// position slider, a strip of transport buttons and the time line. The
// local player's buttons are tool buttons with an open-file button; the
// remote player's are push buttons without it, in rows and columns of its
// own. The looks and the size levels are the same for both.
class Ui_CPlayWndForm {
public:
    enum Kind { Local, Remote };
    enum Look { Stopped, Playing, Paused, FrameStep };

    void setupUi(QWidget* content, Kind kind);
    void retranslateUi();

    // The transport buttons as the look has them; the sound buttons and the
    // zoom button are left alone.
    void SetLook(Look look);
    // The stopped look with the sound and zoom buttons off; the open-sound
    // button shows the volume when one is given (negative: left as it is).
    void ShowStopped(int volume);
    // The started look: playing, sound and zoom on, the slider at 0, "X1",
    // "00:00:00/" and the total time.
    void ShowStarted(int volume, const QString& total);
    // One of the two sound buttons shown, with the volume.
    void ShowSoundOpen(bool open, int volume);
    // The zoom button stays highlighted while the zoom is on.
    void ShowZoom(bool on);
    // "X1/8" to "X8" for a speed level of -3 to 3.
    static QString SpeedText(int level);
    // "hh:mm:ss/hh:mm:ss".
    static QString TimeText(int playedSeconds, const QString& total);
    // The play frame's minimum and the window's size of the level, and the
    // faces of the title bar's two size buttons; false for another value.
    static bool ApplySize(QWidget* window, QWidget* frame, int windowHeightCif, int windowHeight4Cif,
                          PlayWndSizeLevel level);
    static void ShowSizeButtons(CPushButton* cif, CPushButton* cif4, PlayWndSizeLevel level);

    QGridLayout* gridLayout = nullptr;
    QFrame* frameContent = nullptr;
    QGridLayout* gridLayoutContent = nullptr;
    CPlayWndFrame* m_pFramePlayWnd = nullptr;
    // Fills the play frame; the decoder draws into its native window.
    CVideoSurfaceFrame* m_pVideoSurface = nullptr;
    QLabel* m_pLabelSpeed = nullptr;
    QFrame* frameSlider = nullptr;
    QFrame* frame = nullptr;
    CPlaySlider* m_pSlider = nullptr;
    QFrame* pBottomFrame = nullptr;
    QGridLayout* gridLayoutBottom = nullptr;
    QAbstractButton* m_pBtnPlay = nullptr;
    QAbstractButton* m_pBtnNormal = nullptr;
    QAbstractButton* m_pBtnPause = nullptr;
    QAbstractButton* m_pBtnStop = nullptr;
    QAbstractButton* m_pBtnSlow = nullptr;
    QAbstractButton* m_pBtnFast = nullptr;
    QAbstractButton* m_pBtnFrame = nullptr;
    QAbstractButton* m_pBtnZoom = nullptr;
    CVolumeButton* m_pBtnToOpenSound = nullptr;
    CVolumeButton* m_pBtnToCloseSound = nullptr;
    QAbstractButton* m_pBtnSnapshot = nullptr;
    QAbstractButton* m_pBtnPath = nullptr;  // the local player's only
    QLabel* m_pLabelState = nullptr;

private:
    const char* m_buttonKind = "QToolButton";
};
