#include "UPnPSettings.h"

#include "ui_UPnPSettings.h"

#include "Dialog/CWarningDlg.h"

#include <QIntValidator>

#include <cstddef>

namespace {

constexpr int kPorts = 3;
const char* const kPortTypes[kPorts] = { QT_TRANSLATE_NOOP("UPnPSettings", "HTTP Port"),
    QT_TRANSLATE_NOOP("UPnPSettings", "Server Port"), QT_TRANSLATE_NOOP("UPnPSettings", "RTSP Port") };

size_t PortOffset(int entry)
{
    return offsetof(CORLINK_NAT_CFG, port) + sizeof(CORLINK_NAT_PORT) * size_t(entry) + offsetof(CORLINK_NAT_PORT, port);
}

}  // namespace

UPnPSettings::UPnPSettings(QWidget* parent) : CSettingsDialog(parent)
{
    // Wide enough for the six state columns with their texts.
    SetUpForm(m_pUi, 500, 400);
    InitialControls();
    TakeOverConfirm(&UPnPSettings::OnSlotSettings);
    Ui::UPnPSettings& ui = *m_pUi;
    const std::pair<QLineEdit*, QString> ports[] = {
        { ui.m_plineEdit_WebServerPort, tr("HTTP port ranges from 1 to 65535.") },
        { ui.m_plineEdit_AdminPort, tr("Server port ranges from 1 to 65535.") },
        { ui.m_plineEdit_RtspPort, tr("RTSP port ranges from 1 to 65535.") },
    };
    for (const auto& port : ports) {
        port.first->setValidator(new QIntValidator(1, 65535, this));
        port.first->setToolTip(port.second);
    }
    connect(ui.m_pcheckBox_EnableUPnP, &QCheckBox::stateChanged, this, &UPnPSettings::OnShowUPnPState);

    BindRecord(m_NatCfg);
    SetFieldTable({
        { ui.m_pcheckBox_EnableUPnP, offsetof(CORLINK_NAT_CFG, enabled), FieldKind::Flag, 2 },
        { ui.m_plineEdit_WebServerPort, PortOffset(0), FieldKind::UInt, 2 },
        { ui.m_plineEdit_AdminPort, PortOffset(1), FieldKind::UInt, 2 },
        { ui.m_plineEdit_RtspPort, PortOffset(2), FieldKind::UInt, 2 },
    });
    const auto port = [](QLineEdit* field) { return [field]() { return TypedPort(field->text()) != 0; }; };
    SetCheckTable({
        { port(ui.m_plineEdit_WebServerPort), tr("HTTP port range is 1-65535."), ui.m_plineEdit_WebServerPort },
        { port(ui.m_plineEdit_AdminPort), tr("Server port range is 1-65535."), ui.m_plineEdit_AdminPort },
        { port(ui.m_plineEdit_RtspPort), tr("RTSP port range is 1-65535."), ui.m_plineEdit_RtspPort },
    });
}

UPnPSettings::~UPnPSettings() = default;

void UPnPSettings::InitialControls()
{
    CTableView* table = m_pUi->m_ptreeView_PortStatus;
    table->SetHeaderLabels(
        { tr("Port Type"), tr("Enable"), tr("Port"), tr("External IP"), tr("External Port"), tr("Port Status") });
    // The widths are the least; the dialog grows to keep every column in
    // sight once the rows have widened them.
    table->SetColumnWidths({ 70, 50, 42, 70, 77, 66 });
    KeepColumnsInSight(table);
}

void UPnPSettings::ShowUPnPInfo()
{
    FillFields();
    CTableView* table = m_pUi->m_ptreeView_PortStatus;
    table->Clear();
    for (int entry = 0; entry < kPorts; ++entry) {
        const CORLINK_UPNP_PORT_STATE& state = m_NatState.state[entry];
        const int row = table->AddBottomLevelItem();
        table->SetText(row, 0, tr(kPortTypes[entry]));
        table->SetText(row, 1, state.enabled == 1 ? tr("Yes") : state.enabled == 0 ? tr("No") : QString());
        table->SetText(row, 2, QString::number(state.port));
        table->SetText(row, 3,
                       RecordView::Of(state).Text(offsetof(CORLINK_UPNP_PORT_STATE, externalIp), sizeof state.externalIp,
                                                  RecordCodec::Locale));
        table->SetText(row, 4, QString::number(state.externalPort));
        table->SetText(row, 5,
                       state.status == 3                       ? tr("Valid")
                           : state.status >= 0 && state.status < 3 ? tr("Not Valid")
                                                                   : QString());
    }
    for (int column = 0; column < 6; ++column)
        table->WidenColumnToContents(column);
}

void UPnPSettings::OnShowUPnPState(int)
{
    const bool on = m_pUi->m_pcheckBox_EnableUPnP->isChecked();
    Ui::UPnPSettings& ui = *m_pUi;
    for (QWidget* port : std::initializer_list<QWidget*> { ui.m_plineEdit_WebServerPort, ui.m_plineEdit_AdminPort,
             ui.m_plineEdit_RtspPort })
        port->setEnabled(on);
}

void UPnPSettings::OnSlotSettings()
{
    if (!m_pUi->m_pcheckBox_EnableUPnP->isChecked()) {
        // Off keeps the ports, the mode and the entries as they are.
        m_NatCfg.enabled = 0;
        accept();
        return;
    }
    ConfirmFields();
}

void UPnPSettings::Store()
{
    m_NatCfg.mode = 1;
    for (CORLINK_NAT_PORT& entry : m_NatCfg.port)
        entry.enabled = 1;
}

void UPnPSettings::ShowRefusal(QWidget*, const QString& message, bool)
{
    CWarningDlg::ShowMessageInfo(tr("Information"), message, this, false);
}
