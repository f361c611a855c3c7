#include "CPacketSet.h"

#include "Public/CDeviceRegExpValidator.h"
#include "Public/CIntValidator.h"
#include "ui_CPacketSet.h"

namespace {

// Offsets in the block.
constexpr size_t kStartType = 0;
constexpr size_t kStopType = 1;
constexpr size_t kStartText = 4;
constexpr size_t kStopText = 16;
constexpr size_t kIdentifierBytes = 12;
constexpr size_t kFilterOn = 40;
constexpr size_t kFilterType = 41;
constexpr size_t kFilterPosition = 42;
constexpr size_t kFilterText = 44;
constexpr size_t kFilterBytes = 16;
// What a text field takes, in device-codec bytes.
constexpr int kTypedBytes = 10;

}  // namespace

CPacketSet::CPacketSet(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 450, 350);
    TakeOverConfirm(&CPacketSet::OnSlotSettings);
    for (QLineEdit* text : { m_pUi->m_plineEdit_Start_ID, m_pUi->m_plineEdit_Stop_ID, m_pUi->m_plineEdit_Filter })
        text->setValidator(new CDeviceRegExpValidator(kTypedBytes, text));
    m_pUi->m_plineEdit_Position->setValidator(new CIntValidator(0, 255, this));
    m_pUi->m_plineEdit_Position->setToolTip(tr("Position range is 0 to 255."));
    connect(m_pUi->m_pcheckBox_Filter, &QCheckBox::stateChanged, this, &CPacketSet::OnEnableFilter);

    Ui::CPacketSetClass& ui = *m_pUi;
    const auto trimmed = [](QLineEdit* edit) { return [edit] { return edit->text().trimmed(); }; };
    SettingsCheckTable checks;
    for (const auto& hex : { HexTextChecks([&ui] { return ui.m_pradio_HEX_StartID->isChecked(); },
                                           trimmed(ui.m_plineEdit_Start_ID), ui.m_plineEdit_Start_ID),
                             HexTextChecks([&ui] { return ui.m_pradio_HEX_StopID->isChecked(); },
                                           trimmed(ui.m_plineEdit_Stop_ID), ui.m_plineEdit_Stop_ID) })
        checks.insert(checks.end(), hex.begin(), hex.end());
    checks.push_back({ [&ui] { return !ui.m_pcheckBox_Filter->isChecked() || !ui.m_plineEdit_Position->text().isEmpty(); },
                       tr("Position cannot be empty."), ui.m_plineEdit_Position });
    const SettingsCheckTable filter =
        HexTextChecks([&ui] { return ui.m_pcheckBox_Filter->isChecked() && ui.m_pradio_HEX_Filter->isChecked(); },
                      trimmed(ui.m_plineEdit_Filter), ui.m_plineEdit_Filter);
    checks.insert(checks.end(), filter.begin(), filter.end());
    SetCheckTable(std::move(checks));
    BindRecord(m_packet);
    SetFieldTable({
        { ui.m_pradio_HEX_StartID, kStartType, FieldKind::Flag, 1 },
        { ui.m_plineEdit_Start_ID, kStartText, FieldKind::TrimmedText, kIdentifierBytes },
        { ui.m_pradio_HEX_StopID, kStopType, FieldKind::Flag, 1 },
        { ui.m_plineEdit_Stop_ID, kStopText, FieldKind::TrimmedText, kIdentifierBytes },
        { ui.m_pcheckBox_Filter, kFilterOn, FieldKind::Flag, 1 },
    });
}

CPacketSet::~CPacketSet() = default;

void CPacketSet::SetPacketInfo()
{
    const RecordView block(m_packet, kBlockBytes);
    Ui::CPacketSetClass& ui = *m_pUi;
    // The fields take ten bytes: a longer text from the device is cut.
    ui.m_plineEdit_Start_ID->setText(FitRecordText(block.Text(kStartText, kIdentifierBytes), kTypedBytes));
    (block.UInt(kStartType, 1) == 1 ? ui.m_pradio_HEX_StartID : ui.m_pradio_ASCII_StartID)->setChecked(true);
    ui.m_plineEdit_Stop_ID->setText(FitRecordText(block.Text(kStopText, kIdentifierBytes), kTypedBytes));
    (block.UInt(kStopType, 1) == 1 ? ui.m_pradio_HEX_StopID : ui.m_pradio_ASCII_StopID)->setChecked(true);
    OnEnableFilter(block.UInt(kFilterOn, 1) == 1 ? Qt::Checked : Qt::Unchecked);
    ui.m_plineEdit_Filter->setText(FitRecordText(block.Text(kFilterText, kFilterBytes), kTypedBytes));
    ui.m_plineEdit_Position->setText(QString::number(block.UInt(kFilterPosition, 1)));
    (block.UInt(kFilterType, 1) == 1 ? ui.m_pradio_HEX_Filter : ui.m_pradio_ASCII_Filter)->setChecked(true);
}

void CPacketSet::OnEnableFilter(int iState)
{
    const bool on = iState == Qt::Checked;
    Ui::CPacketSetClass& ui = *m_pUi;
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_plineEdit_Filter, ui.m_plineEdit_Position,
                                                              ui.m_pradio_ASCII_Filter, ui.m_pradio_HEX_Filter })
        widget->setEnabled(on);
    ui.m_pcheckBox_Filter->setChecked(on);
}

void CPacketSet::OnSlotSettings()
{
    ConfirmFields();
}

void CPacketSet::Store()
{
    // A filter switched off keeps its type, text and position.
    if (!m_pUi->m_pcheckBox_Filter->isChecked())
        return;
    RecordView block(m_packet, kBlockBytes);
    block.SetUInt(kFilterType, 1, m_pUi->m_pradio_HEX_Filter->isChecked() ? 1 : 0);
    block.SetText(kFilterText, kFilterBytes, m_pUi->m_plineEdit_Filter->text().trimmed());
    block.SetUInt(kFilterPosition, 1, m_pUi->m_plineEdit_Position->text().toUInt() & 0xFF);
}
