#pragma once

#include "CPlayWndForm.h"

#include "Dialog/CBaseDialog.h"
#include "Playback/CPlaybackLocal.h"
#include "Public/CObserver.h"

#include <QTime>

#include <atomic>
#include <memory>
#include <string>

class QTimer;

// The stand-alone player of one local recording file: transport, seven
// speeds, a position slider with the played and total time, snapshots,
// sound, two sizes, digital zoom and a file opened by a dialog or a drop.
// The engine's notifications on other threads are posted to the GUI thread
// before any widget changes. Shown, never run modally.
class CBasePlayWnd : public CBaseDialog, public Zelvio::CObserver {
    Q_OBJECT
public:
    CBasePlayWnd(QWidget* parent, bool showOpenFile);
    ~CBasePlayWnd() override;

    // Ignored when empty or longer than 255 bytes.
    void SetPlayFileName(const std::string& name);
    void SetPlayFileNameQStr(const QString& name);
    const std::string& GetPlayFileName() const { return m_strFileName; }
    void AdjustPlayWndSize(PlayWndSizeLevel level);

    void Update() override;

    Ui_CPlayWndForm* Form() const { return m_pUi.get(); }
    Zelvio::CPlaybackLocal& Engine() { return m_player; }

    // Written by the callers before playback: the camera that recorded the
    // file, for the logs and the snapshot records; -1 unset.
    unsigned int DeviceLSH = unsigned(-1);
    unsigned int ChannelLSH = unsigned(-1);
    unsigned int GroupLSH = unsigned(-1);
    unsigned int StreamLSH = unsigned(-1);

signals:
    void StateStopPlaySignal();
    void SignalFilePlayEnd();

public slots:
    int OnStartPlay();

private slots:
    int OnStopPlay();
    int OnSlow();
    int OnFast();
    int OnFrame();
    int OnNormal();
    int OnPause();
    int OnSnapshot();
    int OnTimer();
    int OnMousePressSlider(int);
    int OnEnableZoom();
    int SliderChanged(int iPos);
    void OpenFile();
    void OnStateStopPlayEvent();
    void OnCifBtnClicked();
    void On4CifBtnClicked();
    void OnVolumeChanged(int iValue);
    void OnOpenVoiceClicked(bool bOpen);
    void OnCloseVoiceClicked(bool bClose);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnEngineState(int code);
    void OnStarted();
    void ShowPlayedTime();
    void WriteLog(int type, const QString& text);
    bool DropEvent(QEvent* event);

    std::unique_ptr<Ui_CPlayWndForm> m_pUi;
    Zelvio::CPlaybackLocal m_player;
    std::string m_strFileName;
    QTimer* m_pTimer = nullptr;
    bool m_bSliderDragging = false;
    QTime m_totalTime;
    std::atomic<bool> m_bZoom{false};
    int m_iDrawUser = 0;
};
