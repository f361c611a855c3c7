#pragma once

#include "CRaidConfig.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <QList>

#include <array>
#include <memory>

class QItemSelection;
class QLabel;
class QTimer;

namespace Ui {
class CRaidConfigDlgClass;
}
namespace Zelvio {
struct RAID;
}

// The RAID of one logged-in device in four tabs: its physical disks, the
// arrays, the virtual disks and the adapter. Each tab reads the device again
// whenever it is shown; the simple operations go straight to the device.
//
// The SDK reports rescan and unplug states on its own threads. It is handed
// a token, not the dialog: the token names the dialog in a registry that the
// destructor leaves, so a state that comes late finds nothing and is
// dropped, and one that finds the dialog reaches it queued on its thread.
class CRaidConfigDlg : public CSettingsDialog, public CRaidConfig {
    Q_OBJECT
public:
    CRaidConfigDlg(int userId, QWidget* parent);
    ~CRaidConfigDlg() override;

    // Filled by the opener after construction; the opener keeps the
    // capability alive for as long as the dialog lives.
    const Zelvio::RAID* m_pRaidAbility = nullptr;
    unsigned int m_uAbilityError = 0;

    void SetSupportRaidType(int mask) { m_iSupportRaidType = mask; }
    // Applies the capability: after the members above.
    void SetDeviceX86NVR(bool x86Nvr);

    // How long a running rescan, unplug or upgrade may stay silent before
    // the dialog lets the user close it again.
    void SetSilenceLimitMs(int milliseconds) { m_iSilenceLimitMs = milliseconds; }
    bool IsRescanBusy() const { return m_bRescanBusy; }
    bool IsUnplugBusy() const { return m_bUnplugBusy; }
    int32_t UpgradeHandle() const { return m_lUpgradeHandle; }
    QTimer* UpgradeTimer() const { return m_pUpgradeTimer; }
    // What the SDK is handed as the callbacks' user data.
    void* CallbackToken() const { return m_pToken; }

    // On an SDK thread: they only pass the state to a dialog that still lives.
    static void RescanCallback(int32_t userId, uint32_t state, void* user);
    static void UnplugSavelyCallback(int32_t userId, uint32_t state, void* user);

signals:
    void RescanInfo(long state);
    void UnplugSavelyInfo(long state);

public slots:
    void OnTabWidgetChanged(int index);
    void OnPhysicalDiskSelectionChanged(const QItemSelection&, const QItemSelection&);
    void OnArraySelectionChanged(const QItemSelection&, const QItemSelection&);
    void OnVirtualDiskSelectionChanged(const QItemSelection&, const QItemSelection&);
    void OnQuickConfigClick();
    void OnCreateArrayClick();
    void OnSetSpareClick();
    void OnRescan();
    void OnRescanInfo(long state);
    void OnDeleteArray();
    void OnRebuildArray();
    void OnMigrateArray();
    void OnCreateVirtualDisk();
    void OnUnplugSavely();
    void OnUnplugSavelyInfo(long state);
    void OnDeleteVirtualDisk();
    void OnFixVirtualDisk();
    void OnAutoRebuildStateChanged();
    void OnUpgradeClick();
    void OnUpgradeTimer();
    void OnClose();

public:
    // Each reads into the dialog's copy; a failure is shown and false.
    bool GetPhysicalDiskInfo();
    bool GetArrayInfo();
    bool GetVirtualDiskInfo();
    bool GetAdapterInfo();
    bool GetArrayAllocInfo(int arrayId, tagCORLINK_ARRAY_SPACE_ALLOC_INFO& info);

    void ShowPhysicalDiskTab();
    void ShowArrayTab();
    void ShowVirtualDiskTab();
    void UpdatePhysicalDiskInfo();
    void UpdateArrayInfo();
    void UpdateVirtualDiskInfo();
    void UpdateAdapterInfo();
    void ClearAdapterInfo();
    void GetMigrateType(int raidType, QList<int>& out) const;

    const tagCORLINK_PHY_DISK_LIST& PhysicalDisks() const { return *m_pPhysicalDisks; }
    const tagCORLINK_ARRAY_LIST& Arrays() const { return *m_pArrays; }
    const tagCORLINK_VD_LIST& VirtualDisks() const { return *m_pVirtualDisks; }
    const tagCORLINK_RAID_ADAPTER_INFO& Adapter() const { return m_adapter; }
    Ui::CRaidConfigDlgClass& Form() { return *m_pUi; }

private:
    void SetRaidAbility();
    void UpdatePhysicalDiskSelectInfo();
    void UpdateArraySelectInfo();
    void UpdateVirtualDiskSelectInfo();
    int CurrentRow(const QWidget* table) const;
    // The current row when it is below max and holds one of count entries, else -1.
    int SelectedRow(const QWidget* table, uint32_t count, int max) const;
    void SetCurrentTabEnabled(bool enabled);
    // The upgrade over: buttons back, handle closed, timer stopped.
    void EndUpgrade();
    // The text of an upgrade state; end states set the progress bar too.
    QString GetUpgradeStatusStr(int state);
    // A busy mark that clears itself after the silence limit.
    void MarkBusy(bool& mark, QTimer*& timer, bool busy);
    // A rescan or unplug state on its label (texts of states 1 to 5) and
    // busy mark: busy from 3, idle on any other; true for 1 (done).
    bool ShowWorkState(long state, QLabel* label, const std::array<const char*, 5>& texts, bool& mark,
                       QTimer*& silence);

    std::unique_ptr<Ui::CRaidConfigDlgClass> m_pUi;
    const int m_iUserId;
    int m_iSupportRaidType = 0;
    bool m_bX86NVR = false;
    std::unique_ptr<tagCORLINK_PHY_DISK_LIST> m_pPhysicalDisks;
    std::unique_ptr<tagCORLINK_ARRAY_LIST> m_pArrays;
    std::unique_ptr<tagCORLINK_VD_LIST> m_pVirtualDisks;
    tagCORLINK_RAID_ADAPTER_INFO m_adapter {};
    QList<int> m_RaidModeList;
    int32_t m_lUpgradeHandle = -1;
    QTimer* m_pUpgradeTimer = nullptr;
    qint64 m_lastUpgradeAnswer = 0;  // ms since the epoch of the last answered poll
    bool m_bRescanBusy = false;
    bool m_bUnplugBusy = false;
    QTimer* m_pRescanSilence = nullptr;
    QTimer* m_pUnplugSilence = nullptr;
    int m_iSilenceLimitMs = 60000;
    void* m_pToken = nullptr;
};
