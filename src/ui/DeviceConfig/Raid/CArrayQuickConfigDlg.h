#pragma once

#include "CRaidConfig.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <memory>

class QTimer;
namespace Ui {
class CArrayQuickConfigDlgClass;
}

// Has the recorder build an array by itself from a name: starts the job,
// polls its progress every 100 ms and reports how it ended. While the job
// runs the dialog neither closes nor starts another.
class CArrayQuickConfigDlg : public CSettingsDialog, public CRaidConfig {
    Q_OBJECT
public:
    CArrayQuickConfigDlg(int userId, QWidget* parent);
    // Closes a job's handle left open.
    ~CArrayQuickConfigDlg() override;

    Ui::CArrayQuickConfigDlgClass& Form() { return *m_pUi; }
    bool IsRunning() const { return m_iQuickHandle >= 0; }
    // Unanswered polls in a row after which the job counts as failed (600: a minute).
    void SetSilentLimit(int polls) { m_iSilentLimit = polls; }

public slots:
    void OnOK();
    void OnQuickTimer();
    void OnClose();

private:
    void EndJob(uint32_t outcome);

    std::unique_ptr<Ui::CArrayQuickConfigDlgClass> m_pUi;
    const int m_iUserId;
    int m_iQuickHandle = -1;
    QTimer* m_pQuickTimer;
    int m_iSilentPolls = 0;
    int m_iSilentLimit = 600;
};
