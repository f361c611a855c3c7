#pragma once

#include "CSettingsDialog.h"

#include <cstdint>

class QButtonGroup;
class QLineEdit;

namespace Ui {
class CTransactionSetClass;
}

// How a custom ATM protocol's card number, trade actions, amount and
// serial number are found in the data and laid over the picture: where each
// starts, how long it is, where it is drawn and its prefix; a trade action
// once for each of ten sub types. Every change of type checks and keeps
// the form first, so the members hold the last valid form of each type.
class CTransactionSet : public CSettingsDialog {
    Q_OBJECT
public:
    static constexpr size_t kRuleBytes = 120;
    static constexpr size_t kActionBytes = 84;
    static constexpr int kActions = 12;
    // Trade actions with a sub type; the last two records are never shown.
    static constexpr int kSubTypes = 10;
    enum MainType { kCardNumber, kTradeAction, kAmount, kSerialNumber };

    explicit CTransactionSet(QWidget* parent);
    ~CTransactionSet() override;

    uint8_t m_cardNumber[kRuleBytes] {};
    uint8_t m_tradeActions[kActions][kActionBytes] {};
    uint8_t m_amount[kRuleBytes] {};
    uint8_t m_serialNumber[kRuleBytes] {};

    void SetInitInfo();
    int MainTypeShown() const { return m_iMainType; }
    int SubTypeShown() const { return m_iSubType; }

public slots:
    void OnSlotSettings();
    void OnMainTypeChanged(int iIndex);
    void OnSubTypeChanged(int iIndex);
    void OnClickLocation(int id);
    void OnClickLength(int id);
    void OnClickOverlay(int id);

protected:
    void Store() override;

private:
    uint8_t* RuleOf(int mainType);
    void SetWindowInfoByMainType(int type);
    void GetWindowInfoByType();
    // What a rule and a trade action share: where the item starts, and
    // where its text is drawn.
    void ShowLocation(const RecordView& r);
    void WriteLocation(RecordView& r) const;
    void WriteOverlay(RecordView& r, size_t type, size_t x, size_t y) const;
    void SetPackageOtherInfo(const uint8_t* rule);
    void GetPackageOtherInfo(uint8_t* rule);
    void SetTradeActionInfo(const uint8_t* action);
    void GetTradeActionInfo(uint8_t* action);
    void DisableAll();
    void BuildChecks();

    std::unique_ptr<Ui::CTransactionSetClass> m_pUi;
    QButtonGroup* m_pLocation;
    QButtonGroup* m_pLength;
    QButtonGroup* m_pOverlay;
    int m_iMainType = kCardNumber;
    int m_iSubType = 0;
};
