#pragma once

#include "CSettingsDialog.h"

#include <cstdint>

namespace Ui {
class CPacketSetClass;
}

// How a custom ATM protocol frames its packets: start and stop
// identifiers and an optional filter text at a position. Edits the 72-byte
// packet analysis block of the ATM frame format.
class CPacketSet : public CSettingsDialog {
    Q_OBJECT
public:
    static constexpr size_t kBlockBytes = 72;

    explicit CPacketSet(QWidget* parent);
    ~CPacketSet() override;

    uint8_t m_packet[kBlockBytes] {};

    void SetPacketInfo();

public slots:
    void OnSlotSettings();
    void OnEnableFilter(int iState);

protected:
    void Store() override;

private:
    std::unique_ptr<Ui::CPacketSetClass> m_pUi;
};
