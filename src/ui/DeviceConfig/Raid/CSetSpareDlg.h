#pragma once

#include "CRaidConfig.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <QRadioButton>

#include <array>
#include <memory>

namespace Ui {
class CSetSpareDlgClass;
}
namespace Zelvio {
struct RAID;
}

// Makes a free disk a global spare or the spare of one array; closes once
// the device took it.
class CSetSpareDlg : public CSettingsDialog, public CRaidConfig {
    Q_OBJECT
public:
    // The disk is from 0; the lists and the capability stay the opener's.
    CSetSpareDlg(int userId, int diskNumber, const tagCORLINK_ARRAY_LIST* arrays, const Zelvio::RAID* raid,
                 QWidget* parent);
    ~CSetSpareDlg() override;

    Ui::CSetSpareDlgClass& Form() { return *m_pUi; }

public slots:
    void OnOK();

private:
    std::array<QRadioButton*, 8> ArrayChoices() const;

    std::unique_ptr<Ui::CSetSpareDlgClass> m_pUi;
    const int m_iUserId;
    const int m_iDiskNumber;
    const tagCORLINK_ARRAY_LIST* m_pArrays;
};
