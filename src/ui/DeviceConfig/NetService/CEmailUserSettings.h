#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Ui {
class DlgEmailUserSettings;
}

// One entry of the e-mail address list: its address (and a name the form
// keeps hidden). The e-mail dialog copies the pair into m_Receiver and calls
// ShowUserInfo; after an accepted run the pair holds the edit.
class CEmailUserSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CEmailUserSettings(QWidget* parent);
    ~CEmailUserSettings() override;

    void ShowUserInfo();

    // An address the devices take: a local part of letters, digits, dots,
    // hyphens and underscores, one at sign, a domain of letters, digits and
    // dots whose first dot is neither its first nor its last character.
    static bool CheckEmailAddress(const QString& address);
    // Letters, digits and the dot; with wide also the hyphen and underscore.
    static bool CheckCharLegal(bool wide, QChar c);

    CORLINK_EMAIL_RECEIVER m_Receiver {};

public slots:
    void SlotSettings();

private:
    std::unique_ptr<Ui::DlgEmailUserSettings> m_pUi;
};
