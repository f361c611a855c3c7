/*
 * Edits the PPPoE account in m_PPPOECfg. ShowPPPOEInfo fills the form from it, SetAllState greys
 * the account fields with the enable box, and SlotSettings hands over to ConfirmFields, for which
 * the constructor has set up the fields and checks. The confirmation and the address are outside
 * the field table, so ShowPPPOEInfo fills these two by hand.
 */
#include "CPPPOESettings.h"

#include "ui_CPPPOESettings.h"

#include "Public/CDeviceRegExpValidator.h"

#include <cstddef>

CPPPOESettings::CPPPOESettings(QWidget* parent) : CSettingsDialog(parent)
{
    // wide enough for the longest label in every font
    SetUpForm(m_pUi, 380, 260);
    TakeOverConfirm(&CPPPOESettings::SlotSettings);
    HoldSecret(m_PPPOECfg);
    Ui::DlgPPPOESettings& ui = *m_pUi;
    ui.m_plineEdit_IP->setEnabled(false);
    ui.m_plineEdit_User->setValidator(new CDeviceRegExpValidator(int(sizeof m_PPPOECfg.userName), this));
    ui.m_plineEdit_Password->setMaxLength(int(sizeof m_PPPOECfg.password));
    ui.m_plineEdit_ConfirmPassword->setMaxLength(int(sizeof m_PPPOECfg.password));
    connect(ui.m_pcheckBox_Enable, &QCheckBox::stateChanged, this, &CPPPOESettings::SetAllState);

    BindRecord(m_PPPOECfg);
    // The confirmation has no row, as it is only compared with the password.
    SetFieldTable({
        { ui.m_pcheckBox_Enable, offsetof(CORLINK_PPPOE_BLOCK, enabled), FieldKind::Flag, 4 },
        { ui.m_plineEdit_User, offsetof(CORLINK_PPPOE_BLOCK, userName), FieldKind::TrimmedText,
            sizeof m_PPPOECfg.userName },
        { ui.m_plineEdit_Password, offsetof(CORLINK_PPPOE_BLOCK, password), FieldKind::TrimmedText,
            sizeof m_PPPOECfg.password },
    });
    const auto on = [this]() { return m_pUi->m_pcheckBox_Enable->isChecked(); };
    const auto text = [](QLineEdit* field) { return [field]() { return field->text().trimmed(); }; };
    const auto user = text(ui.m_plineEdit_User);
    const auto password = text(ui.m_plineEdit_Password);
    const auto confirm = text(ui.m_plineEdit_ConfirmPassword);
    const QString apostrophe = tr("Password cannot contain the following symbol (').");
    // All checks pass while PPPoE is off. The comparison comes last, so an empty or forbidden text
    // gets its own message first; both sides are trimmed, so a trailing space makes no difference.
    SetCheckTable({
        { [=]() { return !on() || !user().isEmpty(); }, tr("User name cannot be empty."), ui.m_plineEdit_User },
        { [=]() { return !on() || !user().contains(QLatin1Char('\'')); },
            tr("User name cannot contain the following symbol (')."), ui.m_plineEdit_User },
        { [=]() { return !on() || !password().isEmpty(); }, tr("Password cannot be empty."), ui.m_plineEdit_Password },
        { [=]() { return !on() || !password().contains(QLatin1Char('\'')); }, apostrophe, ui.m_plineEdit_Password },
        { [=]() { return !on() || !confirm().isEmpty(); }, tr("Password cannot be empty."),
            ui.m_plineEdit_ConfirmPassword },
        { [=]() { return !on() || !confirm().contains(QLatin1Char('\'')); }, apostrophe,
            ui.m_plineEdit_ConfirmPassword },
        { [=]() { return !on() || password() == confirm(); }, tr("The password you typed do not match."),
            ui.m_plineEdit_ConfirmPassword },
    });
}

CPPPOESettings::~CPPPOESettings() = default;

void CPPPOESettings::ShowPPPOEInfo(bool dhcp)
{
    Ui::DlgPPPOESettings& ui = *m_pUi;
    FillFields();
    ui.m_plineEdit_IP->setText(RecordView::Of(m_PPPOECfg.address).Text(0, sizeof m_PPPOECfg.address,
                                                                         RecordCodec::Ascii));
    // Copied after FillFields has set the password; without it an untouched password would fail
    // the comparison.
    ui.m_plineEdit_ConfirmPassword->setText(ui.m_plineEdit_Password->text());
    // Only the switch is locked under DHCP; the account fields still follow the stored state
    // below.
    ui.m_pcheckBox_Enable->setEnabled(!dhcp);
    // Needed besides the signal, which stays silent when the box already had the stored state.
    ShowAllState(m_PPPOECfg.enabled != 0);
}

void CPPPOESettings::SetAllState()
{
    ShowAllState(m_pUi->m_pcheckBox_Enable->isChecked());
}

// Leaves out the address, which stays disabled from the constructor on.
void CPPPOESettings::ShowAllState(bool enabled)
{
    for (QWidget* field : std::initializer_list<QWidget*> { m_pUi->m_plineEdit_User, m_pUi->m_plineEdit_Password,
             m_pUi->m_plineEdit_ConfirmPassword })
        field->setEnabled(enabled);
}

void CPPPOESettings::SlotSettings()
{
    ConfirmFields();
}
