#pragma once

#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <array>

class QComboBox;
class QLineEdit;
namespace Ui {
class DlgNFSSettings;
}

// The network disks of a device: up to eight rows of server address, path
// and, on devices with IP SAN storage, the kind of disk. The opener copies
// its record into m_NetDiskCfg and calls ShowNFSInfo; after an accepted run
// the record holds the rows. Slots 8 to 15 and the leading word are carried.
class CNFSSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CNFSSettings(QWidget* parent);
    ~CNFSSettings() override;

    void ShowNFSInfo(bool supportIPSAN);

    tagCORLINK_NET_DISKCFG m_NetDiskCfg {};

    static constexpr int kRows = 8;

public slots:
    void SlotSettings();

protected:
    bool Validate() override;
    void Store() override;

private:
    std::unique_ptr<Ui::DlgNFSSettings> m_pUi;
    bool m_bSupportIPSAN = false;
    std::array<QLineEdit*, kRows> m_ipEdits {};
    std::array<QLineEdit*, kRows> m_pathEdits {};
    std::array<QComboBox*, kRows> m_typeCombos {};
};
