/*
 * Edits two DNS addresses and the alarm host. Only the port goes through the field table; an
 * address is one text field for two strings of the record, IPv4 and IPv6, so ShowAdvanceInfo
 * chooses which to show and Store splits the text again. kAddresses, m_addressFields and the
 * message arrays run in parallel by index.
 */
#include "CNetAdvanceSettings.h"

#include "ui_CNetAdvanceSettings.h"

#include "Public/CIntValidator.h"
#include "Public/CRegExpValidator.h"
#include "Public/GuiHelper.h"

#include <cstddef>

namespace {

const QString kAnyIpv4 = QStringLiteral("0.0.0.0");
const QString kAnyIpv6 = QStringLiteral("::");

CORLINK_NET_ADDRESS NetAdvanceRecord::* const kAddresses[] = { &NetAdvanceRecord::dns1, &NetAdvanceRecord::dns2,
    &NetAdvanceRecord::alarmHost };

bool IsAddress(const QString& text)
{
    return qZelvio::IsAvailableIpv4(text) || qZelvio::ParseIpv6(text) || text == kAnyIpv4;
}

}  // namespace

CNetAdvanceSettings::CNetAdvanceSettings(bool ipv4, QWidget* parent) : CSettingsDialog(parent), m_bIpv4(ipv4)
{
    SetUpForm(m_pUi, 340, 220);
    TakeOverConfirm(&CNetAdvanceSettings::SlotSettings);
    // The port shown unless the record is replaced before ShowAdvanceInfo.
    m_AdvanceCfg.alarmHostPort = 7200;
    Ui::DlgAdvanceSettings& ui = *m_pUi;
    m_addressFields[0] = ui.m_plineEdit_DNS1;
    m_addressFields[1] = ui.m_plineEdit_DNS2;
    m_addressFields[2] = ui.m_plineEdit_HostIP;
    for (QLineEdit* field : m_addressFields)
        field->setValidator(new CRegExpValidator(128, this));
    ui.m_plineEdit_HostPort->setValidator(new CIntValidator(0, 65535, this));
    ui.m_plineEdit_HostPort->setToolTip(tr("Alarm host port ranges from 0 to 65535."));

    BindRecord(m_AdvanceCfg);
    SetFieldTable({ { ui.m_plineEdit_HostPort, offsetof(NetAdvanceRecord, alarmHostPort), FieldKind::UInt, 2 } });
    const char* const wrong[] = { QT_TR_NOOP("DNS server1 address is not correct."),
        QT_TR_NOOP("DNS Server2 address is not correct."), QT_TR_NOOP("Alarm host IP address is not correct.") };
    const char* const apostrophe[] = { QT_TR_NOOP("DDNS1 contain the following symbol (')!"),
        QT_TR_NOOP("DDNS2 contain the following symbol (')!"),
        QT_TR_NOOP("Alarm host IP address contain the following symbol (').") };
    SettingsCheckTable checks;
    for (int i = 0; i < 3; ++i) {
        QLineEdit* field = m_addressFields[i];
        const auto text = [field]() { return field->text().trimmed(); };
        // An empty field passes: it means no address.
        checks.push_back({ [=]() { return text().isEmpty() || IsAddress(text()); }, tr(wrong[i]), field });
        checks.push_back({ [=]() { return !text().contains(QLatin1Char('\'')); }, tr(apostrophe[i]), field });
    }
    SetCheckTable(std::move(checks));
}

CNetAdvanceSettings::~CNetAdvanceSettings() = default;

void CNetAdvanceSettings::ShowAdvanceInfo()
{
    FillFields();
    for (int i = 0; i < 3; ++i) {
        const RecordView address = RecordView::Of(m_AdvanceCfg.*kAddresses[i]);
        // IPv6 wins when the record holds both; empty or "::" counts as none and the IPv4 text is
        // shown instead.
        const QString ipv6 = address.Text(offsetof(CORLINK_NET_ADDRESS, ipv6), 128, RecordCodec::Ascii);
        m_addressFields[i]->setText(ipv6.isEmpty() || ipv6 == kAnyIpv6
                ? address.Text(offsetof(CORLINK_NET_ADDRESS, ipv4), 16, RecordCodec::Ascii)
                : ipv6);
    }
}

// Relies on the checks for the form of the text: whatever is not IPv4 goes into the IPv6 string.
void CNetAdvanceSettings::Store()
{
    for (int i = 0; i < 3; ++i) {
        const QString text = m_addressFields[i]->text().trimmed();
        RecordView address = RecordView::Of(m_AdvanceCfg.*kAddresses[i]);
        const bool ipv4 = (qZelvio::IsAvailableIpv4(text) || text == kAnyIpv4) && text != kAnyIpv6;
        address.SetText(offsetof(CORLINK_NET_ADDRESS, ipv4), 16, ipv4 ? text : kAnyIpv4, RecordCodec::Ascii);
        address.SetText(offsetof(CORLINK_NET_ADDRESS, ipv6), 128, ipv4 ? kAnyIpv6 : text, RecordCodec::Ascii);
    }
}

void CNetAdvanceSettings::SlotSettings()
{
    ConfirmFields();
}
