#pragma once

#include "CFilePlayWnd.h"

#include "Playback/CSimplePlaybackFile.h"
#include "Playback/CStreamPlayer.h"

#include <corlink/Corlink.h>

#include <ctime>
#include <memory>
#include <string>

// The player of one recording file found on a device, streamed from it. The
// local player's controls on the same form, without snapshots and opening
// files; the time shown is the pictures' own time since the first one.
// Notifications of the player's worker thread are posted to the GUI thread
// before any widget changes.
class CRemotePlayWnd : public CFilePlayWnd {
    Q_OBJECT
public:
    explicit CRemotePlayWnd(QWidget* parent);
    ~CRemotePlayWnd() override;

    // Refused while playing.
    bool SetParams(int loginId, const std::string& name, unsigned deviceId, unsigned channelId,
                   unsigned channelNo);
    // Refused while playing, or for a file whose start is not before its stop.
    bool SetPlaybackFile(const CORLINK_FINDDATA_V30& file);
    void SetWndPlayedTime(bool moveSlider, bool setText);
    void FastSlowStateChanged();

    Zelvio::CStreamPlayer& Player() { return m_player; }
    const Zelvio::CSimplePlaybackFile* PlaybackFile() const { return m_pFile.get(); }

signals:
    void SignalStateStopPlay();
    void SignalFilePlayEnd();
    void SignalStateOpenSound();
    void SignalStateCloseSound();

public slots:
    int OnStartPlay() override;
    int OnStopPlay() override;

private slots:
    int OnSlow() override;
    int OnFast() override;
    int OnFrame() override;
    int OnNormal() override;
    int OnPause() override;
    int OnSnapshot() override;
    int OnTimer() override;
    int OnSliderChanged(int iPos);
    void OnStateStopPlayEvent();
    void OnStateOpenSound();
    void OnStateCloseSound();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    int SliderChanged(int iPos) override { return OnSliderChanged(iPos); }
    int EngineState() const override { return int(m_player.GetState()); }
    void OnEngineState(int code) override;
    bool EnginePlaying() const override { return m_player.IsPlayback(); }
    unsigned short EngineVolume() const override;
    void EngineSetVolume(unsigned short volume) override { m_player.GetPlayStream().SetVolume(volume); }
    bool EngineOpenSound() override { return m_player.GetPlayStream().OpenSound(); }
    void EngineCloseSound() override { m_player.GetPlayStream().CloseSound(); }
    void EngineDisplayRegion(float x0, float y0, float x1, float y1) override
    {
        m_player.SetDisplayRegion(x0, y0, x1, y1);
    }
    void ReportSoundFailure() override;

private:
    void WriteLog(int type, const QString& text);

    Zelvio::CStreamPlayer m_player{false};
    std::string m_strName;
    unsigned m_uDeviceId = unsigned(-1);
    unsigned m_uChannelId = unsigned(-1);
    unsigned m_uChannelNo = unsigned(-1);
    std::shared_ptr<Zelvio::CSimplePlaybackFile> m_pFile;
    long m_lDuration = 0;
    time_t m_firstPictureTime = -1;
};
