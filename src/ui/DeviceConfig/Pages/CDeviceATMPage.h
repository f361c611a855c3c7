#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/ConfigRecord.h"

#include <corlink/Corlink.h>

#include <memory>

// The ATM row: whether the device takes a cash machine's transactions, how
// they arrive (network or serial, intercepted or sent), the address or port
// and the protocol that parses them; a custom protocol's packet, transaction
// and trigger rules are edited in their dialogs. The protocol lists are read
// once and never written.
class CDeviceATMPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    // A protocol list holds at most this many entries, whatever its count says.
    static constexpr uint32_t kMaxProtocols = 256;

    explicit CDeviceATMPage(const Context& context);
    ~CDeviceATMPage() override;

    void FirstSelection() override;
    void Store() override;
    void Save() override;
    bool HasPendingChanges() const override;

    const ConfigRecord<CORLINK_ATM_FRAMEFORMAT_V30>& FrameFormat() const { return m_atmFrame; }
    // The protocols offered for an input mode (0 to 3).
    const CORLINK_ATM_PROTOCOL_LIST& ProtocolList(int inputMode) const;

public slots:
    void OnSetATMEnable();
    void OnInputModeChanged(int mode);
    void OnATMTypeChanged(const QString& text);
    void OnClickPacketSet();
    void OnClickTransactionSet();
    void OnClickChannelSet();

private:
    void ShowDeviceInfo_ATM();
    void SetATMType(int inputMode);

    ConfigRecord<CORLINK_ATM_FRAMEFORMAT_V30> m_atmFrame;
    std::unique_ptr<CORLINK_ATM_PROTOCOL> m_atmProtocol;
};
