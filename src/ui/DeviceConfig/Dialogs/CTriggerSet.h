#pragma once

#include "CSettingsDialog.h"

#include <cstdint>

namespace Ui {
class CTriggerSetClass;
}

// The analog channels an ATM's transactions trigger, and a delay: the
// 80-byte trigger record of the ATM frame format.
class CTriggerSet : public CSettingsDialog {
    Q_OBJECT
public:
    static constexpr size_t kRecordBytes = 80;
    // The record has a byte for each of this many channels.
    static constexpr int kMaxChannels = 64;

    explicit CTriggerSet(QWidget* parent);
    ~CTriggerSet() override;

    uint8_t m_trigger[kRecordBytes] {};
    int m_iChannelNum = 0;
    int m_iStartChannel = 0;

    void SetInitInfo();

public slots:
    void SlotSettings();
    void EnableTimeDelay(int iState);

protected:
    void Store() override;

private:
    int Rows() const;

    std::unique_ptr<Ui::CTriggerSetClass> m_pUi;
};
