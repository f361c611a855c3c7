#include "CTransactionSet.h"

#include "Public/CComboBox.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/CIntValidator.h"
#include "ui_CTransactionSet.h"

#include <QButtonGroup>
#include <QSignalBlocker>

namespace {

// Offsets shared by a rule and a trade action.
constexpr size_t kLocationType = 0;
constexpr size_t kFixedOffset = 4;
constexpr size_t kTokenText = 8;
constexpr size_t kMultiplier = 20;
constexpr size_t kExtraLength = 21;
constexpr size_t kTokenType = 22;
// A rule's own.
constexpr size_t kLengthType = 32;
constexpr size_t kFixedLength = 36;
constexpr size_t kMaxLength = 40;
constexpr size_t kMinLength = 44;
constexpr size_t kTerminationType = 48;
constexpr size_t kTerminationText = 52;
constexpr size_t kLengthPosition = 64;
constexpr size_t kLengthValue = 68;
constexpr size_t kRuleOverlay = 80;
constexpr size_t kRuleX = 84;
constexpr size_t kRuleY = 88;
constexpr size_t kRulePrefix = 100;
// A trade action's own.
constexpr size_t kActionOverlay = 32;
constexpr size_t kActionX = 36;
constexpr size_t kActionY = 40;
constexpr size_t kActionCode = 52;
constexpr size_t kActionPrefix = 64;
constexpr size_t kActionCodeType = 76;

constexpr size_t kTextBytes = 12;
// What a text field takes, in device-codec bytes.
constexpr int kTypedBytes = 10;

enum Location { kTokenOffset, kFixed };
enum Length { kVariable, kFixedLen, kAuto };
enum Overlay { kNone, kCustom };

void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

uint32_t Number(const QLineEdit* edit)
{
    return edit->text().toUInt();
}

uint8_t LowByte(const QLineEdit* edit)
{
    return uint8_t(edit->text().toInt() & 0xFF);
}

}  // namespace

CTransactionSet::CTransactionSet(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 550, 700);
    TakeOverConfirm(&CTransactionSet::OnSlotSettings);
    Ui::CTransactionSetClass& ui = *m_pUi;
    const char* mainTypes[] = { QT_TR_NOOP("Card NO."), QT_TR_NOOP("Trade Action"), QT_TR_NOOP("Trade amount"),
                                QT_TR_NOOP("Serial NO.") };
    for (const char* type : mainTypes)
        ui.m_pcomboBoxMainType->addItem(tr(type));
    const char* subTypes[] = { QT_TR_NOOP("InCard"), QT_TR_NOOP("OutCard"), QT_TR_NOOP("Trigger Channel"),
                               QT_TR_NOOP("SetTime"), QT_TR_NOOP("GetStatus"), QT_TR_NOOP("Query"),
                               QT_TR_NOOP("WithDraw"), QT_TR_NOOP("Deposit"), QT_TR_NOOP("Change Password"),
                               QT_TR_NOOP("Transfer") };
    for (const char* type : subTypes)
        ui.m_pcomboBoxSubType->addItem(tr(type));

    for (QLineEdit* text : { ui.m_plineEditTokenValue, ui.m_plineEditTermination, ui.m_plineEditDisplay,
                             ui.m_plineEditActionCode })
        text->setValidator(new CDeviceRegExpValidator(kTypedBytes, text));
    const struct {
        QLineEdit* edit;
        int top;
        const char* tip;
    } numbers[] = {
        { ui.m_plineEditFixedOffset, 99999, nullptr },
        { ui.m_plineEditMultiplier, 255, QT_TR_NOOP("Multiplier range is 0 to 255.") },
        { ui.m_plineEditExtraLen, 255, QT_TR_NOOP("Extra length range is 0 to 255.") },
        { ui.m_plineEditFixed, 32, QT_TR_NOOP("Fixed length range is 0 to 32.") },
        { ui.m_plineEditMin, 32, QT_TR_NOOP("Min value range is 0 to 32.") },
        { ui.m_plineEditMax, 32, QT_TR_NOOP("Max value range is 0 to 32.") },
        { ui.m_plineEditLengthValue, 99999, nullptr },
        { ui.m_plineEditPosition, 99999, nullptr },
        { ui.m_plineEditX, 704, QT_TR_NOOP("X-axis range is 0 to 704.") },
        { ui.m_plineEditY, 544, QT_TR_NOOP("Y-axis range is 0 to 544.") },
    };
    for (const auto& number : numbers) {
        number.edit->setValidator(new CIntValidator(0, number.top, this));
        if (number.tip)
            number.edit->setToolTip(tr(number.tip));
    }

    m_pLocation = new QButtonGroup(this);
    m_pLocation->addButton(ui.m_pradioTokenOffset, kTokenOffset);
    m_pLocation->addButton(ui.m_pradioFixedOffset, kFixed);
    m_pLength = new QButtonGroup(this);
    m_pLength->addButton(ui.m_pradioVariable, kVariable);
    m_pLength->addButton(ui.m_pradioFixed, kFixedLen);
    m_pLength->addButton(ui.m_pradioAuto, kAuto);
    m_pOverlay = new QButtonGroup(this);
    m_pOverlay->addButton(ui.m_pradioNone, kNone);
    m_pOverlay->addButton(ui.m_pradioCustom, kCustom);
    connect(m_pLocation, &QButtonGroup::idClicked, this, &CTransactionSet::OnClickLocation);
    connect(m_pLength, &QButtonGroup::idClicked, this, &CTransactionSet::OnClickLength);
    connect(m_pOverlay, &QButtonGroup::idClicked, this, &CTransactionSet::OnClickOverlay);
    connect(ui.m_pcomboBoxMainType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CTransactionSet::OnMainTypeChanged);
    connect(ui.m_pcomboBoxSubType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CTransactionSet::OnSubTypeChanged);
    BuildChecks();
}

CTransactionSet::~CTransactionSet() = default;

void CTransactionSet::BuildChecks()
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    SettingsCheckTable checks;
    // Only fields in use must be filled, and within their ranges.
    const struct {
        QLineEdit* edit;
        const char* empty;
        uint32_t top;  // 0: any number the validator lets through
        const char* range;
    } fields[] = {
        { ui.m_plineEditFixedOffset, QT_TR_NOOP("Fixed offset cannot be empty."), 0, nullptr },
        { ui.m_plineEditMultiplier, QT_TR_NOOP("Multiplier cannot be empty."), 255,
          QT_TR_NOOP("Multiplier range is 0 to 255.") },
        { ui.m_plineEditExtraLen, QT_TR_NOOP("Extra character len cannot be empty."), 255,
          QT_TR_NOOP("Extra length range is 0 to 255.") },
        { ui.m_plineEditFixed, QT_TR_NOOP("Fixed cannot be empty."), 32, QT_TR_NOOP("Fixed length range is 0 to 32.") },
        { ui.m_plineEditMin, QT_TR_NOOP("Min cannot be empty."), 32, QT_TR_NOOP("Min value range is 0 to 32.") },
        { ui.m_plineEditMax, QT_TR_NOOP("Max cannot be empty."), 32, QT_TR_NOOP("Max value range is 0 to 32.") },
        { ui.m_plineEditLengthValue, QT_TR_NOOP("Length value cannot be empty."), 0, nullptr },
        { ui.m_plineEditPosition, QT_TR_NOOP("Position cannot be empty."), 0, nullptr },
        { ui.m_plineEditX, QT_TR_NOOP("X-axis cannot be empty."), 704, QT_TR_NOOP("X-axis range is 0 to 704.") },
        { ui.m_plineEditY, QT_TR_NOOP("Y-axis cannot be empty."), 544, QT_TR_NOOP("Y-axis range is 0 to 544.") },
    };
    for (const auto& field : fields) {
        QLineEdit* edit = field.edit;
        checks.push_back({ [edit] { return !edit->isEnabled() || !edit->text().isEmpty(); }, tr(field.empty), edit });
    }
    for (const auto& field : fields) {
        if (!field.top)
            continue;
        QLineEdit* edit = field.edit;
        const uint32_t top = field.top;
        checks.push_back({ [edit, top] { return !edit->isEnabled() || edit->text().trimmed().toUInt() <= top; },
                           tr(field.range), edit });
    }
    const auto typed = [](QLineEdit* edit) { return [edit] { return edit->text(); }; };
    const SettingsCheckTable hex[] = {
        HexTextChecks([this] { return m_pLocation->checkedId() == kTokenOffset && m_pUi->m_pradioHEXToken->isChecked(); },
                      typed(ui.m_plineEditTokenValue), ui.m_plineEditTokenValue),
        HexTextChecks(
            [this] { return m_pLength->checkedId() == kVariable && m_pUi->m_pradioHEXTermination->isChecked(); },
            typed(ui.m_plineEditTermination), ui.m_plineEditTermination),
        HexTextChecks(
            [this] {
                return m_pUi->m_pcomboBoxMainType->currentIndex() == kTradeAction
                    && m_pUi->m_pradioHEXAction->isChecked();
            },
            typed(ui.m_plineEditActionCode), ui.m_plineEditActionCode),
    };
    for (const SettingsCheckTable& rows : hex)
        checks.insert(checks.end(), rows.begin(), rows.end());
    // Whatever the length type: a maximum below the minimum blocks.
    checks.push_back({ [this] {
                          return m_pUi->m_plineEditMax->text().trimmed().toInt()
                              >= m_pUi->m_plineEditMin->text().trimmed().toInt();
                      },
                       tr("Variable max value should not be less than min value."), ui.m_plineEditMax });
    SetCheckTable(std::move(checks));
}

uint8_t* CTransactionSet::RuleOf(int mainType)
{
    switch (mainType) {
    case kCardNumber:
        return m_cardNumber;
    case kAmount:
        return m_amount;
    case kSerialNumber:
        return m_serialNumber;
    default:
        return nullptr;
    }
}

void CTransactionSet::SetInitInfo()
{
    const QSignalBlocker blocker(m_pUi->m_pcomboBoxMainType);
    m_pUi->m_pcomboBoxMainType->setCurrentIndex(kCardNumber);
    SetWindowInfoByMainType(kCardNumber);
}

void CTransactionSet::OnClickLocation(int id)
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    if (id != kTokenOffset && id != kFixed)
        return;
    SetEnabled({ ui.m_pradioFixedOffset, ui.m_pradioTokenOffset }, true);
    m_pLocation->button(id)->setChecked(true);
    ui.m_plineEditFixedOffset->setEnabled(id == kFixed);
    SetEnabled({ ui.m_plabelTokenValue, ui.m_plineEditTokenValue, ui.m_pradioASCIIToken, ui.m_pradioHEXToken,
                 ui.m_plabelMultiplier, ui.m_plineEditMultiplier, ui.m_plabelExtraLen, ui.m_plineEditExtraLen },
               id == kTokenOffset);
}

void CTransactionSet::OnClickLength(int id)
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    if (id != kVariable && id != kFixedLen && id != kAuto)
        return;
    SetEnabled({ ui.m_pradioFixed, ui.m_pradioVariable, ui.m_pradioAuto }, true);
    m_pLength->button(id)->setChecked(true);
    ui.m_plineEditFixed->setEnabled(id == kFixedLen);
    SetEnabled({ ui.m_plabelMin, ui.m_plineEditMin, ui.m_plabelMax, ui.m_plineEditMax, ui.m_plabelTermination,
                 ui.m_plineEditTermination, ui.m_pradioASCIITermination, ui.m_pradioHEXTermination },
               id == kVariable);
    SetEnabled({ ui.m_plabelLength, ui.m_plineEditLengthValue, ui.m_plabelPosition, ui.m_plineEditPosition },
               id == kAuto);
}

void CTransactionSet::OnClickOverlay(int id)
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    if (id != kNone && id != kCustom)
        return;
    SetEnabled({ ui.m_pradioNone, ui.m_pradioCustom }, true);
    m_pOverlay->button(id)->setChecked(true);
    SetEnabled({ ui.m_plabelX, ui.m_plineEditX, ui.m_plabelY, ui.m_plineEditY }, id == kCustom);
}

void CTransactionSet::DisableAll()
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    SetEnabled({ ui.m_pcomboBoxSubType, ui.m_pradioFixedOffset, ui.m_plineEditFixedOffset, ui.m_pradioTokenOffset,
                 ui.m_plabelTokenValue, ui.m_plineEditTokenValue, ui.m_pradioASCIIToken, ui.m_pradioHEXToken,
                 ui.m_plabelMultiplier, ui.m_plineEditMultiplier, ui.m_plabelExtraLen, ui.m_plineEditExtraLen,
                 ui.m_pradioFixed, ui.m_plineEditFixed, ui.m_pradioVariable, ui.m_plabelMin, ui.m_plineEditMin,
                 ui.m_plabelMax, ui.m_plineEditMax, ui.m_plabelTermination, ui.m_plineEditTermination,
                 ui.m_pradioASCIITermination, ui.m_pradioHEXTermination, ui.m_pradioAuto, ui.m_plabelLength,
                 ui.m_plineEditLengthValue, ui.m_plabelPosition, ui.m_plineEditPosition, ui.m_pradioCustom,
                 ui.m_plabelX, ui.m_plineEditX, ui.m_plabelY, ui.m_plineEditY, ui.m_pradioNone,
                 ui.m_plineEditDisplay, ui.m_plabelActionCode, ui.m_plineEditActionCode, ui.m_pradioASCIIAction,
                 ui.m_pradioHEXAction },
               false);
}

void CTransactionSet::ShowLocation(const RecordView& r)
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    ui.m_plineEditFixedOffset->setText(QString::number(r.UInt(kFixedOffset, 4)));
    ui.m_plineEditTokenValue->setText(FitRecordText(r.Text(kTokenText, kTextBytes), kTypedBytes));
    (r.UInt(kTokenType, 1) == 0 ? ui.m_pradioASCIIToken : ui.m_pradioHEXToken)->setChecked(true);
    ui.m_plineEditMultiplier->setText(QString::number(r.UInt(kMultiplier, 1)));
    ui.m_plineEditExtraLen->setText(QString::number(r.UInt(kExtraLength, 1)));
}

void CTransactionSet::WriteLocation(RecordView& r) const
{
    const Ui::CTransactionSetClass& ui = *m_pUi;
    // The alternative not chosen keeps what the record held.
    if (m_pLocation->checkedId() == kFixed) {
        r.SetUInt(kLocationType, 1, 1);
        r.SetUInt(kFixedOffset, 4, Number(ui.m_plineEditFixedOffset));
        return;
    }
    r.SetUInt(kLocationType, 1, 0);
    r.SetUInt(kTokenType, 1, ui.m_pradioASCIIToken->isChecked() ? 0 : 1);
    r.SetText(kTokenText, kTextBytes, ui.m_plineEditTokenValue->text().trimmed());
    r.SetUInt(kMultiplier, 1, LowByte(ui.m_plineEditMultiplier));
    r.SetUInt(kExtraLength, 1, LowByte(ui.m_plineEditExtraLen));
}

void CTransactionSet::WriteOverlay(RecordView& r, size_t type, size_t x, size_t y) const
{
    if (m_pOverlay->checkedId() != kCustom) {
        r.SetUInt(type, 1, 0);
        return;
    }
    r.SetUInt(type, 1, 1);
    r.SetUInt(x, 4, Number(m_pUi->m_plineEditX));
    r.SetUInt(y, 4, Number(m_pUi->m_plineEditY));
}

void CTransactionSet::SetPackageOtherInfo(const uint8_t* rule)
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    const RecordView r(const_cast<uint8_t*>(rule), kRuleBytes);
    const auto text = [&r](size_t offset) { return FitRecordText(r.Text(offset, kTextBytes), kTypedBytes); };
    ShowLocation(r);
    ui.m_plineEditFixed->setText(QString::number(r.UInt(kFixedLength, 4)));
    ui.m_plineEditMin->setText(QString::number(r.UInt(kMinLength, 4)));
    ui.m_plineEditMax->setText(QString::number(r.UInt(kMaxLength, 4)));
    ui.m_plineEditTermination->setText(text(kTerminationText));
    (r.UInt(kTerminationType, 1) == 0 ? ui.m_pradioASCIITermination : ui.m_pradioHEXTermination)->setChecked(true);
    ui.m_plineEditLengthValue->setText(QString::number(r.UInt(kLengthValue, 4)));
    ui.m_plineEditPosition->setText(QString::number(r.UInt(kLengthPosition, 4)));
    ui.m_plineEditX->setText(QString::number(r.UInt(kRuleX, 4)));
    ui.m_plineEditY->setText(QString::number(r.UInt(kRuleY, 4)));
    ui.m_plineEditDisplay->setText(text(kRulePrefix));
    OnClickLocation(r.UInt(kLocationType, 1) == 0 ? kTokenOffset : kFixed);
    const uint32_t length = r.UInt(kLengthType, 1);
    OnClickLength(length == 1 ? kFixedLen : length == 0 ? kVariable : kAuto);
    OnClickOverlay(r.UInt(kRuleOverlay, 1) == 1 ? kCustom : kNone);
    ui.m_pcomboBoxSubType->setEnabled(false);
    ui.m_plineEditDisplay->setEnabled(true);
    SetEnabled({ ui.m_plabelActionCode, ui.m_plineEditActionCode, ui.m_pradioASCIIAction, ui.m_pradioHEXAction },
               false);
}

void CTransactionSet::SetTradeActionInfo(const uint8_t* action)
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    const RecordView r(const_cast<uint8_t*>(action), kActionBytes);
    const auto text = [&r](size_t offset) { return FitRecordText(r.Text(offset, kTextBytes), kTypedBytes); };
    ShowLocation(r);
    ui.m_plineEditX->setText(QString::number(r.UInt(kActionX, 4)));
    ui.m_plineEditY->setText(QString::number(r.UInt(kActionY, 4)));
    ui.m_plineEditDisplay->setText(text(kActionPrefix));
    ui.m_plineEditActionCode->setText(text(kActionCode));
    (r.UInt(kActionCodeType, 1) == 0 ? ui.m_pradioASCIIAction : ui.m_pradioHEXAction)->setChecked(true);
    OnClickLocation(r.UInt(kLocationType, 1) == 0 ? kTokenOffset : kFixed);
    // A trade action reads its overlay byte the other way round.
    OnClickOverlay(r.UInt(kActionOverlay, 1) == 0 ? kNone : kCustom);
}

void CTransactionSet::SetWindowInfoByMainType(int type)
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    if (const uint8_t* rule = RuleOf(type)) {
        m_iMainType = type;
        SetPackageOtherInfo(rule);
        return;
    }
    if (type != kTradeAction)
        return;
    m_iMainType = kTradeAction;
    m_iSubType = 0;
    ui.m_pcomboBoxSubType->setCurrentIndex(0);
    SetTradeActionInfo(m_tradeActions[0]);
    SetEnabled({ ui.m_pradioFixed, ui.m_pradioVariable, ui.m_pradioAuto, ui.m_plineEditFixed, ui.m_plabelMin,
                 ui.m_plineEditMin, ui.m_plabelMax, ui.m_plineEditMax, ui.m_plabelTermination,
                 ui.m_plineEditTermination, ui.m_pradioASCIITermination, ui.m_pradioHEXTermination, ui.m_plabelLength,
                 ui.m_plineEditLengthValue, ui.m_plabelPosition, ui.m_plineEditPosition },
               false);
    SetEnabled({ ui.m_pcomboBoxSubType, ui.m_plineEditDisplay, ui.m_plabelActionCode, ui.m_plineEditActionCode,
                 ui.m_pradioASCIIAction, ui.m_pradioHEXAction },
               true);
}

void CTransactionSet::GetPackageOtherInfo(uint8_t* rule)
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    RecordView r(rule, kRuleBytes);
    WriteLocation(r);
    switch (m_pLength->checkedId()) {
    case kFixedLen:
        r.SetUInt(kLengthType, 1, 1);
        r.SetUInt(kFixedLength, 4, Number(ui.m_plineEditFixed));
        break;
    case kVariable:
        r.SetUInt(kLengthType, 1, 0);
        r.SetUInt(kMinLength, 4, Number(ui.m_plineEditMin));
        r.SetUInt(kMaxLength, 4, Number(ui.m_plineEditMax));
        r.SetUInt(kTerminationType, 1, ui.m_pradioASCIITermination->isChecked() ? 0 : 1);
        r.SetText(kTerminationText, kTextBytes, ui.m_plineEditTermination->text().trimmed());
        break;
    default:
        r.SetUInt(kLengthType, 1, 2);
        r.SetUInt(kLengthValue, 4, Number(ui.m_plineEditLengthValue));
        r.SetUInt(kLengthPosition, 4, Number(ui.m_plineEditPosition));
        break;
    }
    WriteOverlay(r, kRuleOverlay, kRuleX, kRuleY);
    r.SetText(kRulePrefix, kTextBytes, ui.m_plineEditDisplay->text().trimmed());
}

void CTransactionSet::GetTradeActionInfo(uint8_t* action)
{
    Ui::CTransactionSetClass& ui = *m_pUi;
    RecordView r(action, kActionBytes);
    WriteLocation(r);
    WriteOverlay(r, kActionOverlay, kActionX, kActionY);
    r.SetText(kActionPrefix, kTextBytes, ui.m_plineEditDisplay->text().trimmed());
    r.SetUInt(kActionCodeType, 1, ui.m_pradioASCIIAction->isChecked() ? 0 : 1);
    r.SetText(kActionCode, kTextBytes, ui.m_plineEditActionCode->text().trimmed());
}

void CTransactionSet::GetWindowInfoByType()
{
    if (uint8_t* rule = RuleOf(m_iMainType))
        GetPackageOtherInfo(rule);
    else if (m_iMainType == kTradeAction && m_iSubType >= 0 && m_iSubType < kSubTypes)
        GetTradeActionInfo(m_tradeActions[m_iSubType]);
}

void CTransactionSet::OnMainTypeChanged(int iIndex)
{
    if (iIndex == m_iMainType)
        return;
    if (!CheckFields()) {
        // Back on the type being left; its own signal finds nothing to do.
        m_pUi->m_pcomboBoxMainType->setCurrentIndex(m_iMainType);
        return;
    }
    GetWindowInfoByType();
    DisableAll();
    SetWindowInfoByMainType(iIndex);
}

void CTransactionSet::OnSubTypeChanged(int iIndex)
{
    if (iIndex == m_iSubType)
        return;
    if (!CheckFields()) {
        m_pUi->m_pcomboBoxSubType->setCurrentIndex(m_iSubType);
        return;
    }
    GetWindowInfoByType();
    if (iIndex < 0 || iIndex >= kSubTypes)
        return;
    SetTradeActionInfo(m_tradeActions[iIndex]);
    m_iSubType = iIndex;
}

void CTransactionSet::Store()
{
    GetWindowInfoByType();
}

void CTransactionSet::OnSlotSettings()
{
    ConfirmFields();
}
