#pragma once

#include "CPlayWndForm.h"

#include "Dialog/CBaseDialog.h"
#include "Playback/CSimplePlaybackFile.h"
#include "Playback/CStreamPlayer.h"
#include "Public/CObserver.h"

#include <corlink/Corlink.h>

#include <QTime>

#include <atomic>
#include <ctime>
#include <memory>
#include <string>

class QTimer;

// The player of one recording file found on a device, streamed from it. The
// local player's controls on the same form, without snapshots and opening
// files; the time shown is the pictures' own time since the first one.
// Notifications of the player's worker thread are posted to the GUI thread
// before any widget changes.
class CRemotePlayWnd : public CBaseDialog, public Zelvio::CObserver {
    Q_OBJECT
public:
    explicit CRemotePlayWnd(QWidget* parent);
    ~CRemotePlayWnd() override;

    // Refused while playing.
    bool SetParams(int loginId, const std::string& name, unsigned deviceId, unsigned channelId,
                   unsigned channelNo);
    // Refused while playing, or for a file whose start is not before its stop.
    bool SetPlaybackFile(const CORLINK_FINDDATA_V30& file);
    void AdjustPlayWndSize(PlayWndSizeLevel level);
    void SetWndPlayedTime(bool moveSlider, bool setText);
    void FastSlowStateChanged();

    void Update() override;

    Ui_CPlayWndForm* Form() const { return m_pUi.get(); }
    Zelvio::CStreamPlayer& Player() { return m_player; }
    const Zelvio::CSimplePlaybackFile* PlaybackFile() const { return m_pFile.get(); }

signals:
    void SignalStateStopPlay();
    void SignalFilePlayEnd();
    void SignalStateOpenSound();
    void SignalStateCloseSound();

public slots:
    int OnStartPlay();
    int OnStopPlay();

private slots:
    int OnSlow();
    int OnFast();
    int OnFrame();
    int OnNormal();
    int OnPause();
    int OnSnapshot();
    int OnTimer();
    int OnMousePressSlider(int);
    int OnEnableZoom();
    int OnSliderChanged(int iPos);
    void OnStateStopPlayEvent();
    void OnStateOpenSound();
    void OnStateCloseSound();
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
    void OnPlayerState(int code);
    void OnStarted();
    void WriteLog(int type, const QString& text);

    std::unique_ptr<Ui_CPlayWndForm> m_pUi;
    Zelvio::CStreamPlayer m_player{false};
    std::string m_strName;
    unsigned m_uDeviceId = unsigned(-1);
    unsigned m_uChannelId = unsigned(-1);
    unsigned m_uChannelNo = unsigned(-1);
    std::shared_ptr<Zelvio::CSimplePlaybackFile> m_pFile;
    long m_lDuration = 0;
    QTimer* m_pTimer = nullptr;
    QTime m_totalTime;
    bool m_bSliderDragging = false;
    std::atomic<bool> m_bZoom{false};
    time_t m_firstPictureTime = -1;
    int m_iDrawUser = 0;
};
