#pragma once

#include "Dialog/CBaseDialog.h"

#include <memory>

class CSoundEffectPlayer;
class QLineEdit;
namespace Ui {
class CSystemOptionWidget;
}

// The client's own settings: general behaviour, the three folders, the
// alarm sounds and the SMTP account with a test mail. Changes stay in the
// controls until Save writes them through the settings objects; the
// display scale, time synchronisation and the SDK's connect time-out take
// effect at once. The stored SMTP password is never shown: an empty
// password field keeps it.
class CSystemOptionWidget : public CBaseDialog {
    Q_OBJECT
public:
    static constexpr int kEmailPage = 3;

    explicit CSystemOptionWidget(QWidget* parent = nullptr);
    ~CSystemOptionWidget() override;

    Ui::CSystemOptionWidget* Form() const { return m_ui.get(); }
    void LoadSystemCfg();
    void LoadEmailCfg();
    bool IsChanged() const;
    bool IsInputWright();
    bool IsClose();

signals:
    void SignalDisplayScaleChanged();

public slots:
    void OnShowSystemOption(int page);
    void OnClickSytemOption(int row);
    // False when a check refused the input (nothing saved).
    bool OnSave();
    void OnDefault();
    void OnClose();
    void OnBtnMotionClicked();
    void OnBtnVideoClicked();
    void OnBtnAlarmClicked();
    void OnBtnDeviceClicked();
    void OnBtnTestEmailClicked();
    void OnAutoLoginChanged(int state);
    void OnChkAutoSyncTime();
    void OnDisplayScaleChanged();

protected:
    void OnConfirmKey() override;

private:
    void FillInfoLabels();
    void ConnectScalePages();
    void PlaySound(const QString& file);
    // Why a chosen tone is refused, and why it does not play.
    static QString NotAWave();
    // The port field's number; shows the refusal on the Email page for 0.
    bool CheckPort(bool moveList);
    void ShowTip(QWidget* field, const QString& text);
    // Save's notice for the flags noted, and the connect time-out.
    QString ChangeTexts(bool video, bool cpu, bool network, int networkPerformance) const;
    void WriteSettingsLog() const;

    std::unique_ptr<Ui::CSystemOptionWidget> m_ui;
    std::unique_ptr<CSoundEffectPlayer> m_pSound;
    bool m_bClosing = false;
    bool m_bTestMailing = false;
};
