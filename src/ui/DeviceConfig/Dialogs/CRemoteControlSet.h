#pragma once

#include "CSettingsDialog.h"

namespace Ui {
class CRemoteControlSet;
}

// The device's wireless remote controls: arming with a delay, disarming,
// and learning a remote control or a door detector. Each "Setting" press is
// one command to the device at once; the dialog hands nothing back, and
// its confirm and cancel just close it.
class CRemoteControlSet : public CSettingsDialog {
    Q_OBJECT
public:
    // Command numbers, the type boxes' item data.
    static constexpr int kArm = 3205;
    static constexpr int kDisarm = 3206;
    static constexpr int kStudyRemote = 3207;
    static constexpr int kStudyDetector = 3208;
    // The delay box's "self-define".
    static constexpr int kOwnDelay = -1;

    explicit CRemoteControlSet(QWidget* parent);
    ~CRemoteControlSet() override;

    // The SDK user id the commands go to.
    void SetInfo(int userId);
    int UserId() const { return m_iUserID; }

public slots:
    void OnOneKeyArm();
    void OnOneKeyStudy();
    void OnChangeArmType(int iCurrentIndex);
    void OnChangeStudyMode(int iCurrentIndex);
    void OnDelayTimeChanged(int iCurrentIndex);

private:
    void InitControls();
    // A failed command in a box; a success as a toast and in the
    // operation log (what, translated in QObject).
    void Report(bool ok, const char* what, const QString& success, const QString& failure);

    std::unique_ptr<Ui::CRemoteControlSet> m_pUi;
    int m_iUserID = -1;
};
