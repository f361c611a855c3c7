#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/ConfigRecord.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"

#include <corlink/Corlink.h>

#include <map>

class QItemSelection;
class QListWidgetItem;

// The Channels row: analog channels switched on and off, IP channels added,
// changed and removed, a camera's address and password, and the custom
// protocols. Edits go into the window's edited IP parameters and the page's
// own records; the password and address changes wait in maps by IP channel
// slot until written. Refresh, and accepting a camera's password or address,
// save the page at once and read the IP parameters back.
class CDeviceChannelsPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    static constexpr int kProtocols = Zelvio::CDeviceCfgBusiness::kCustomProtocolSlots;

    explicit CDeviceChannelsPage(const Context& context);
    ~CDeviceChannelsPage() override;

    void FirstSelection() override;
    void Save() override { SaveDeviceInfo_Channel(); }
    bool HasPendingChanges() const override;
    void Stop() override;

    int GetDeviceConfig_Channel();
    void ShowDeviceInfo_Channel();
    void SaveDeviceInfo_Channel();

    ConfigRecord<CORLINK_CUSTOM_PROTOCAL, kProtocols>& CustomProtocols() { return m_customPro; }
    const std::map<int, CORLINK_IPC_PASSWD>& PendingPasswords() const { return m_passwords; }
    const std::map<int, CORLINK_IPC_NETCFG>& PendingNetConfigs() const { return m_netConfigs; }
    const std::map<int, CORLINK_POE_CHANNEL_ADD_MODE>& PoeModes() const { return m_poeModes; }

public slots:
    void SetAnalogChannel();
    void AddIPC();
    void ModifyIPC();
    void DeleteIPC();
    void SlotAnalogSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void SlotDigitalSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnShowIPCConfig();
    void OnShowIPCPasswordCfg();
    void OnRefreshCamera();
    void OnShowCustomProCfg();

private:
    CORLINK_IPPARACFG_V40& Edited();
    // The device channel number of an IP channel slot.
    int ChannelOf(int slot) const;
    int MakerProtocol() const;
    bool SpeaksMakerProtocol(int slot) const;
    QListWidgetItem* SelectedDigitalItem() const;
    // The selected item's camera, with the item and its slot, when it is on
    // line; else null, with the notice when an item is selected.
    CORLINK_IPDEVINFO* SelectedCamera(QListWidgetItem** item, int* slot);
    void AppendDigitalItem(int slot, bool connected);
    void SetAnalogIcon(QListWidgetItem* item, bool on) const;
    // Runs the IP channel dialog; true when it was accepted, with the slot
    // it filled.
    bool RunIPCParameter(int mode, int slot, int* chosen = nullptr);
    void WipeSecrets();
    void AddFileCameraItem(const QString& text, int slot);
    void RemoveFileCameraItem(int slot);
    // The writes of one map, each to its channel; the item's result and,
    // on success, its log and the map emptied.
    template <typename Record, typename Write>
    void SaveCameraMap(std::map<int, Record>& map, int entry, const char* item, Write write);

    CORLINK_IPC_PROTO_LIST m_protoList {};
    ConfigRecord<CORLINK_CUSTOM_PROTOCAL, kProtocols> m_customPro;
    // by device channel number
    std::map<int, CORLINK_POE_CHANNEL_ADD_MODE> m_poeModes;
    // by IP channel slot
    std::map<int, CORLINK_IPC_PASSWD> m_passwords;
    std::map<int, CORLINK_IPC_NETCFG> m_netConfigs;
};
