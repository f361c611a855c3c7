#pragma once

#include "CFilePlayWnd.h"

#include "Playback/CPlaybackLocal.h"

#include <string>

// The stand-alone player of one local recording file: transport, seven
// speeds, a position slider with the played and total time, snapshots,
// sound, two sizes, digital zoom and a file opened by a dialog or a drop.
// Shown, never run modally.
class CBasePlayWnd : public CFilePlayWnd {
    Q_OBJECT
public:
    CBasePlayWnd(QWidget* parent, bool showOpenFile);
    ~CBasePlayWnd() override;

    // Ignored when empty or longer than 255 bytes.
    void SetPlayFileName(const std::string& name);
    void SetPlayFileNameQStr(const QString& name);
    const std::string& GetPlayFileName() const { return m_strFileName; }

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
    int SliderChanged(int iPos) override;
    void OpenFile();
    void OnStateStopPlayEvent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    int EngineState() const override { return int(m_player.GetState()); }
    void OnEngineState(int code) override;
    bool EnginePlaying() const override { return m_player.m_bOpen; }
    unsigned short EngineVolume() const override { return m_player.GetVolume(); }
    void EngineSetVolume(unsigned short volume) override { m_player.SetVolume(volume); }
    bool EngineOpenSound() override { return m_player.OpenSound(); }
    void EngineCloseSound() override { m_player.CloseSound(); }
    void EngineDisplayRegion(float x0, float y0, float x1, float y1) override
    {
        m_player.SetDisplayRegion(x0, y0, x1, y1);
    }
    void ReportSoundFailure() override;

private:
    void ShowPlayedTime();
    void WriteLog(int type, const QString& text);
    bool DropEvent(QEvent* event);

    Zelvio::CPlaybackLocal m_player;
    std::string m_strFileName;
};
