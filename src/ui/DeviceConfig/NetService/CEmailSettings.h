#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

class QTimer;

namespace Ui {
class DlgEmailSettings;
}

// The device's e-mail sender, server and receivers, and a test mail sent
// through the device. The opener copies the record, the device type, the
// family flag and the user id in and calls ShowEmailInfo; after an accepted
// run m_EmailCfg holds the edit. The test writes the edit to the device for
// as long as it runs and then the device's previous record back; closing
// the dialog any way ends a running test first.
class CEmailSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CEmailSettings(QWidget* parent);
    ~CEmailSettings() override;

    void ShowEmailInfo();
    bool IsTesting() const { return m_lTestHandle >= 0; }

    unsigned short m_wDeviceType = 0;
    CORLINK_EMAILCFG_V30 m_EmailCfg {};
    bool m_bZK7700 = false;
    int m_lUserID = -1;

public slots:
    void SlotSettings();
    void ChangeEnableState(int index);
    void ModifyAccount();
    void TestEmail();
    void EmailTestOnTimer();
    // Nothing connects it: a device of type 2301 keeps its sending interval
    // fixed; for any other the list stays as it is.
    void ChangeIntervalState();
    void done(int result) override;

protected:
    void Store() override;

private:
    // The checks of a confirm (strict) or of a test, which refuses only the
    // apostrophe in names.
    SettingsCheckTable Checks(bool strict) const;
    // Stops the running test and writes the saved copy back; false when the
    // device did not take it.
    bool EndTest();
    void ReportTestFailure();

    std::unique_ptr<Ui::DlgEmailSettings> m_pUi;
    CORLINK_EMAILCFG_V30 m_SavedCfg {};
    int m_lTestHandle = -1;
    QTimer* m_pTestTimer = nullptr;
};
