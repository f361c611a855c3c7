#pragma once

#include "CPlayWndForm.h"

#include "Dialog/CBaseDialog.h"
#include "Public/CObserver.h"

#include <QTime>

#include <atomic>
#include <memory>

class QTimer;

// What the local and the remote file players share on their common form:
// the transport buttons wired to the player's slots, the two sizes, the
// position slider, sound, digital zoom and the speed label. Each player
// speaks to its own engine through the hooks; a notification on an engine's
// thread only copies the code and posts it to the GUI thread.
class CFilePlayWnd : public CBaseDialog, public Zelvio::CObserver {
    Q_OBJECT
public:
    ~CFilePlayWnd() override;

    void AdjustPlayWndSize(PlayWndSizeLevel level);
    Ui_CPlayWndForm* Form() const { return m_pUi.get(); }

    void Update() override;

public slots:
    virtual int OnStartPlay() = 0;
    virtual int OnStopPlay() = 0;

protected slots:
    virtual int OnSlow() = 0;
    virtual int OnFast() = 0;
    virtual int OnFrame() = 0;
    virtual int OnNormal() = 0;
    virtual int OnPause() = 0;
    virtual int OnSnapshot() = 0;
    virtual int OnTimer() = 0;
    virtual int SliderChanged(int iPos) = 0;
    int OnMousePressSlider(int);
    int OnEnableZoom();
    void OnCifBtnClicked();
    void On4CifBtnClicked();
    void OnVolumeChanged(int iValue);
    void OnOpenVoiceClicked(bool bOpen);
    void OnCloseVoiceClicked(bool bClose);

protected:
    CFilePlayWnd(QWidget* parent, Ui_CPlayWndForm::Kind kind);

    // The engine's side.
    virtual int EngineState() const = 0;
    virtual void OnEngineState(int code) = 0;
    virtual bool EnginePlaying() const = 0;
    virtual unsigned short EngineVolume() const = 0;
    virtual void EngineSetVolume(unsigned short volume) = 0;
    virtual bool EngineOpenSound() = 0;
    virtual void EngineCloseSound() = 0;
    virtual void EngineDisplayRegion(float x0, float y0, float x1, float y1) = 0;
    virtual void ReportSoundFailure() = 0;

    // The rest of the construction, once the engine exists: the stopped look
    // with the engine's volume, and the window observing the engine.
    void FinishSetup(Zelvio::CObservable* engine);
    // The started look for a file of that many seconds, the timer running.
    void ShowStartedLook(int totalSeconds);
    void ShowStoppedLook(int volume);
    // The zoom left when it is on.
    void LeaveZoom();
    QString TotalText() const { return m_totalTime.toString(Qt::TextDate); }
    int DrawUser() const { return m_iDrawUser; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<Ui_CPlayWndForm> m_pUi;
    QTimer* m_pTimer = nullptr;
    bool m_bSliderDragging = false;
    QTime m_totalTime;
    std::atomic<bool> m_bZoom{false};

private:
    int m_iWindowHeightCif;
    int m_iWindowHeight4Cif;
    int m_iDrawUser = 0;
};
