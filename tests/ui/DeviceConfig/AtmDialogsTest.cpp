// The ATM page's dialogs, driven by the stretches of the frame format their
// opener hands in: the transaction rules, the packet filter and the
// channel trigger.
#include "SettingsDialogHarness.h"

#include "DeviceConfig/Dialogs/CPacketSet.h"
#include "DeviceConfig/Dialogs/CTransactionSet.h"
#include "DeviceConfig/Dialogs/CTriggerSet.h"
#include "Public/Table/CTableView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using namespace ZelvioTest;

template <class Widget> Widget* Child(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class AtmDialogsTest : public testing::Test {
protected:
    void TearDown() override { CToolTip::HideTipImmediately(); }
};

// The four stretches of a transaction dialog, patterned so that any byte it
// writes shows.
struct TransactionStretches {
    uint8_t card[120], actions[12][84], amount[120], serial[120];
};

void FillTransaction(CTransactionSet& dialog, uint8_t byte)
{
    memset(dialog.m_cardNumber, byte, sizeof dialog.m_cardNumber);
    memset(dialog.m_tradeActions, byte, sizeof dialog.m_tradeActions);
    memset(dialog.m_amount, byte, sizeof dialog.m_amount);
    memset(dialog.m_serialNumber, byte, sizeof dialog.m_serialNumber);
}

TransactionStretches Stretches(const CTransactionSet& dialog)
{
    TransactionStretches s;
    memcpy(s.card, dialog.m_cardNumber, sizeof s.card);
    memcpy(s.actions, dialog.m_tradeActions, sizeof s.actions);
    memcpy(s.amount, dialog.m_amount, sizeof s.amount);
    memcpy(s.serial, dialog.m_serialNumber, sizeof s.serial);
    return s;
}

}  // namespace

TEST_F(AtmDialogsTest, TransactionRulesRefuseEachBadFieldAndChangeNothing)
{
    // A card rule: fixed offset, variable length, custom overlay; the
    // fields then hold what the row sets.
    const struct {
        const char* field;
        const char* text;
        const char* message;
        const char* hexRadio;  // checked first, null none
    } refusals[] = {
        { "m_plineEditFixedOffset", "", "Fixed offset cannot be empty.", nullptr },
        { "m_plineEditMin", "", "Min cannot be empty.", nullptr },
        { "m_plineEditMin", "33", "Min value range is 0 to 32.", nullptr },
        { "m_plineEditX", "", "X-axis cannot be empty.", nullptr },
        { "m_plineEditX", "705", "X-axis range is 0 to 704.", nullptr },
        { "m_plineEditY", "545", "Y-axis range is 0 to 544.", nullptr },
        { "m_plineEditTermination", "ABC", "Hex must be even number, please input again.", "m_pradioHEXTermination" },
        { "m_plineEditTermination", "0G", "Please input valid hex digit.", "m_pradioHEXTermination" },
        { "m_plineEditTermination", "0G1", "Hex must be even number, please input again.", "m_pradioHEXTermination" },
        { "m_plineEditMin", "20", "Variable max value should not be less than min value.", nullptr },
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(std::string(r.field) + " '" + r.text + "'");
        CTransactionSet dialog(nullptr);
        FillTransaction(dialog, 0);
        RecordView card(dialog.m_cardNumber, 120);
        card.SetUInt(0, 1, 1);    // fixed offset
        card.SetUInt(32, 1, 0);   // variable length
        card.SetUInt(40, 4, 10);  // max
        card.SetUInt(80, 1, 1);   // custom overlay
        const TransactionStretches before = Stretches(dialog);
        dialog.SetInitInfo();
        if (r.hexRadio)
            Child<QRadioButton>(dialog, r.hexRadio)->setChecked(true);
        Child<QLineEdit>(dialog, r.field)->setText(QString::fromLatin1(r.text));
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.refusal.text, r.message);
        EXPECT_EQ(outcome.refusal.anchor ? outcome.refusal.anchor->objectName() : QString(),
                  r.message == std::string("Variable max value should not be less than min value.") ? "m_plineEditMax"
                                                                                                     : r.field);
        const TransactionStretches after = Stretches(dialog);
        EXPECT_EQ(memcmp(&before, &after, sizeof before), 0);
    }

    // A bad field also keeps the type list where it was.
    CTransactionSet dialog(nullptr);
    FillTransaction(dialog, 0);
    dialog.SetInitInfo();
    Child<QRadioButton>(dialog, "m_pradioFixedOffset")->click();
    Child<QLineEdit>(dialog, "m_plineEditFixedOffset")->clear();
    auto* mainType = Child<QComboBox>(dialog, "m_pcomboBoxMainType");
    mainType->setCurrentIndex(2);
    EXPECT_EQ(mainType->currentIndex(), 0);
    EXPECT_EQ(dialog.MainTypeShown(), CTransactionSet::kCardNumber);
    EXPECT_EQ(CurrentSettingsRefusal().text, "Fixed offset cannot be empty.");
}

TEST_F(AtmDialogsTest, TransactionRulesKeepWhatTheFormDoesNotShow)
{
    CTransactionSet dialog(nullptr);
    FillTransaction(dialog, 0xA5);
    RecordView card(dialog.m_cardNumber, 120);
    card.SetUInt(0, 1, 2);  // location 2: fixed offset
    card.SetUInt(4, 4, 7);
    card.SetUInt(32, 1, 5);  // length 5: auto
    card.SetUInt(64, 4, 3);
    card.SetUInt(68, 4, 9);
    card.SetUInt(80, 1, 2);  // overlay 2: none in a rule
    card.SetText(100, 12, QStringLiteral("PREFIX-12345"));
    RecordView action(dialog.m_tradeActions[0], 84);
    action.SetUInt(0, 1, 0);   // token offset
    action.SetUInt(22, 1, 0);  // ASCII
    action.SetText(8, 12, QStringLiteral("TK"));
    action.SetUInt(20, 1, 3);
    action.SetUInt(21, 1, 4);
    action.SetUInt(32, 1, 2);  // overlay 2: custom in a trade action
    action.SetUInt(36, 4, 100);
    action.SetUInt(40, 4, 200);
    action.SetText(52, 12, QStringLiteral("0A1B"));
    action.SetUInt(76, 1, 1);  // HEX
    const TransactionStretches before = Stretches(dialog);
    dialog.SetInitInfo();

    // Opening: the card rule, no sub type or action code.
    EXPECT_FALSE(Child<QComboBox>(dialog, "m_pcomboBoxSubType")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(dialog, "m_plineEditActionCode")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(dialog, "m_plineEditDisplay")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "m_pradioFixedOffset")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "m_pradioAuto")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "m_pradioNone")->isChecked());
    // Ten bytes of a twelve-byte text.
    EXPECT_EQ(Child<QLineEdit>(dialog, "m_plineEditDisplay")->text(), "PREFIX-123");

    // The trade actions: InCard first, the length section away.
    Child<QComboBox>(dialog, "m_pcomboBoxMainType")->setCurrentIndex(1);
    EXPECT_EQ(dialog.MainTypeShown(), CTransactionSet::kTradeAction);
    EXPECT_EQ(Child<QComboBox>(dialog, "m_pcomboBoxSubType")->currentText(), "InCard");
    EXPECT_FALSE(Child<QRadioButton>(dialog, "m_pradioFixed")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "m_pradioCustom")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, "m_plineEditActionCode")->text(), "0A1B");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "m_pradioHEXAction")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, "m_plineEditMultiplier")->text(), "3");

    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    const TransactionStretches after = Stretches(dialog);
    // The card rule, left for the trade actions, was stored as shown: the
    // location and length kinds normalised, the prefix cut; the token and
    // the fixed and variable lengths kept as they were.
    EXPECT_EQ(card.UInt(0, 1), 1u);
    EXPECT_EQ(card.UInt(32, 1), 2u);
    EXPECT_EQ(card.UInt(80, 1), 0u);
    EXPECT_EQ(card.Text(100, 12), "PREFIX-123");
    EXPECT_TRUE(ChangedOnlyWithin(before.card, after.card, { { 0, 0 }, { 4, 7 }, { 32, 32 }, { 64, 71 }, { 80, 80 },
                                                             { 100, 111 } }));
    EXPECT_EQ(action.UInt(32, 1), 1u);
    EXPECT_TRUE(ChangedOnlyWithin(before.actions[0], after.actions[0],
                                  { { 0, 0 }, { 8, 22 }, { 32, 32 }, { 36, 43 }, { 52, 76 } }));
    // Records never shown, the last two among them, come back whole.
    for (int record = 1; record < 12; ++record)
        EXPECT_EQ(memcmp(before.actions[record], after.actions[record], 84), 0) << record;
    EXPECT_EQ(memcmp(before.amount, after.amount, 120), 0);
    EXPECT_EQ(memcmp(before.serial, after.serial, 120), 0);
}

TEST_F(AtmDialogsTest, ThePacketFilterChecksItsHexTextsAndKeepsAFilterSwitchedOff)
{
    const struct {
        const char* start;
        bool startHex;
        bool filter;
        const char* position;
        const char* filterText;
        const char* message;  // null: accepted
        const char* anchor;
    } cases[] = {
        { "", true, false, "", "", nullptr, nullptr },
        { "ABC", true, false, "", "", "Hex must be even number, please input again.", "m_plineEdit_Start_ID" },
        { "0G", true, false, "", "", "Please input valid hex digit.", "m_plineEdit_Start_ID" },
        { " 0A ", true, false, "", "", nullptr, nullptr },
        { "ABC", false, true, "", "0G", "Position cannot be empty.", "m_plineEdit_Position" },
        { "x", false, true, "7", "0G1", "Hex must be even number, please input again.", "m_plineEdit_Filter" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "/" + c.filterText);
        CPacketSet dialog(nullptr);
        memset(dialog.m_packet, 0xA5, sizeof dialog.m_packet);
        dialog.m_packet[40] = 0;
        uint8_t before[72];
        memcpy(before, dialog.m_packet, sizeof before);
        dialog.SetPacketInfo();
        // Type bytes of 0xA5 show as ASCII.
        EXPECT_TRUE(Child<QRadioButton>(dialog, "m_pradio_ASCII_StartID")->isChecked());
        Child<QLineEdit>(dialog, "m_plineEdit_Start_ID")->setText(QString::fromLatin1(c.start));
        Child<QRadioButton>(dialog, c.startHex ? "m_pradio_HEX_StartID" : "m_pradio_ASCII_StartID")->setChecked(true);
        Child<QCheckBox>(dialog, "m_pcheckBox_Filter")->setChecked(c.filter);
        Child<QLineEdit>(dialog, "m_plineEdit_Position")->setText(QString::fromLatin1(c.position));
        Child<QLineEdit>(dialog, "m_plineEdit_Filter")->setText(QString::fromLatin1(c.filterText));
        Child<QRadioButton>(dialog, "m_pradio_HEX_Filter")->setChecked(true);
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        if (c.message) {
            EXPECT_FALSE(outcome.accepted);
            EXPECT_EQ(outcome.refusal.text, c.message);
            EXPECT_EQ(outcome.refusal.anchor->objectName(), c.anchor);
            EXPECT_EQ(memcmp(before, dialog.m_packet, sizeof before), 0);
            continue;
        }
        ASSERT_TRUE(outcome.accepted);
        const RecordView block(dialog.m_packet, 72);
        EXPECT_EQ(block.UInt(0, 1), 1u);
        EXPECT_EQ(block.Text(4, 12), QString::fromLatin1(c.start).trimmed());
        EXPECT_EQ(block.UInt(1, 1), 0u);  // the stop type shown as ASCII, stored 0
        EXPECT_EQ(block.UInt(40, 1), 0u);
        // A filter off keeps type, position and text; untouched bytes stay.
        EXPECT_TRUE(ChangedOnlyWithin(before, dialog.m_packet, { { 0, 1 }, { 4, 27 }, { 40, 40 } }));
    }
}

TEST_F(AtmDialogsTest, TheTriggerListsTheAnalogChannelsAndKeepsTheDelayWhenOff)
{
    CTriggerSet dialog(nullptr);
    memset(dialog.m_trigger, 0xA5, sizeof dialog.m_trigger);
    dialog.m_trigger[0] = 1;
    dialog.m_trigger[1] = 2;  // only 1 counts
    dialog.m_trigger[68] = 1;
    RecordView record(dialog.m_trigger, 80);
    record.SetUInt(64, 4, 90);
    dialog.m_iChannelNum = 3;
    dialog.m_iStartChannel = 1;
    uint8_t before[80];
    memcpy(before, dialog.m_trigger, sizeof before);
    dialog.SetInitInfo();
    auto* list = Child<CTableView>(dialog, "m_pChannelTreeView");
    ASSERT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(list->GetText(0, 0), "Analog 01");
    EXPECT_EQ(list->GetText(2, 0), "Analog 03");
    auto* delay = Child<QLineEdit>(dialog, "m_plineEdit_TimeDelay");
    EXPECT_EQ(delay->text(), "90");
    EXPECT_EQ(delay->toolTip(), "Time delay range is 0 to 3600.");

    // Refusals: an empty delay, one beyond the range.
    for (const auto& typed : { std::make_pair("", "Time delay cannot be empty."),
                               std::make_pair("4000", "Time delay range is 0 to 3600.") }) {
        delay->setText(QString::fromLatin1(typed.first));
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.refusal.text, typed.second);
        EXPECT_EQ(memcmp(before, dialog.m_trigger, sizeof before), 0);
    }
    // The delay off: its value stays, whatever the field shows.
    Child<QCheckBox>(dialog, "m_pcheckBox_TimeDelay")->setChecked(false);
    EXPECT_FALSE(delay->isEnabled());
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(dialog.m_trigger[0], 1);
    EXPECT_EQ(dialog.m_trigger[1], 0);
    EXPECT_EQ(dialog.m_trigger[2], 0);
    EXPECT_EQ(dialog.m_trigger[3], 0xA5);
    EXPECT_EQ(record.UInt(64, 4), 90u);
    EXPECT_EQ(dialog.m_trigger[68], 0);
    EXPECT_TRUE(ChangedOnlyWithin(before, dialog.m_trigger, { { 0, 2 }, { 68, 68 } }));
}

TEST_F(AtmDialogsTest, ATriggerListHoldsNoMoreChannelsThanTheRecord)
{
    CTriggerSet dialog(nullptr);
    memset(dialog.m_trigger, 1, 64);
    dialog.m_iChannelNum = 70;
    dialog.m_iStartChannel = 1;
    dialog.SetInitInfo();
    EXPECT_EQ(Child<CTableView>(dialog, "m_pChannelTreeView")->GetRowCount(), 64);
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(dialog.m_trigger[63], 1);
}
