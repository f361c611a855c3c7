#pragma once

#include "Dialogs/CSettingsDialog.h"

#include "InfoMgr/CapabilitySet/DynChannelAbility.h"

#include <corlink/Corlink.h>

#include <map>
#include <memory>

namespace Ui {
class IPCParameter;
}

// Adds an IP channel to a recorder or changes one: the slot, how the
// recorder reaches the camera (address, domain, IP server or the maker's
// DDNS), port, account, channel on the camera and protocol, and for a
// channel with NIC selection its adding method. The opener sets the inputs,
// calls ShowIPCParameterInfo and, once accepted, takes back the slot, the
// record and, when m_bPoeModeChanged, CurrentPoeMode(). Nothing is sent but
// one read of the adding method per channel chosen. The record copy holds
// camera passwords and is wiped with the dialog.
class CIPCParameter : public CSettingsDialog {
    Q_OBJECT
public:
    enum DialogMode { kAdd = 0, kModify = 1 };
    enum LoginMode { kByAddress = 0, kByDomain = 1, kByServer = 2, kByDdns = 3 };

    explicit CIPCParameter(QWidget* parent);
    ~CIPCParameter() override;

    void ShowIPCParameterInfo();
    void DisplayMode(int mode);
    void ShowIPAddress();
    void ShowDomain();
    void ShowIPServer();
    void ShowQuDDNS();

    CORLINK_IPPARACFG_V40& Record() { return *m_pIPParaCfgV40; }
    const CORLINK_POE_CHANNEL_ADD_MODE& CurrentPoeMode() const { return *m_pCurPoeMode; }

    // inputs
    int m_iDialogMode = kAdd;
    int m_iStartDChan = 1;
    bool m_bNICSelect = false;
    int m_iUserID = -1;
    unsigned short m_wDevType = 0;
    const std::map<int, Zelvio::DynChannelAbility>* m_pDynChanAbility = nullptr;
    int m_iMaxIPChannels = 0;
    CORLINK_IPC_PROTO_LIST m_struProtoList {};
    // in for a modify, out for an add
    int m_iSlot = 0;
    // out
    bool m_bPoeModeChanged = false;

public slots:
    void ModeChange();
    void OnChannelChanged(int index);
    void OnNICTypeChanged(int index);
    void SlotSettings();

protected:
    bool Validate() override;
    void Store() override;

private:
    struct Input;
    Input Typed() const;
    int LoginModeShown() const;
    int ChosenSlot() const;
    bool HasNICSelect(int channel) const;
    bool IsDuplicate(const Input& input) const;
    void FillFromSlot(int mode);
    void FillFromDevice(const CORLINK_IPDEVINFO& device, int slot);
    QString DefaultDdnsServer() const;
    // The rows of address, server, device name, serial and device domain.
    void ShowLayoutRows(bool address, bool server, bool name, bool serial, bool domain);

    std::unique_ptr<Ui::IPCParameter> m_pUi;
    std::unique_ptr<CORLINK_IPPARACFG_V40> m_pIPParaCfgV40;
    std::map<int, CORLINK_POE_CHANNEL_ADD_MODE> m_poeModes;
    CORLINK_POE_CHANNEL_ADD_MODE m_struInitialPoe {};
    CORLINK_POE_CHANNEL_ADD_MODE* m_pCurPoeMode = &m_struInitialPoe;
    // 0-based, the edited slot's entry in a modify; -1 for none
    int m_iDevIndex = -1;
};
