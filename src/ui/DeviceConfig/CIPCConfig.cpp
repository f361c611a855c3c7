#include "CIPCConfig.h"

#include "ui_CIPCConfig.h"

#include "Public/CIntValidator.h"
#include "Public/GuiHelper.h"

namespace {

constexpr int kLowestPort = 2000;

}  // namespace

CIPCConfig::CIPCConfig(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 380, 250);
    TakeOverConfirm(&CIPCConfig::SlotSettings);
    m_pUi->m_plineEdit_IPChannel_1->setEnabled(false);
    m_pUi->m_plineEdit_IPChannel_1->setReadOnly(true);
    m_pUi->m_plineEdit_IP->setMaxLength(15);
    m_pUi->m_plineEdit_Port->setValidator(new CIntValidator(0, 65535, this));

    QLineEdit* ip = m_pUi->m_plineEdit_IP;
    QLineEdit* port = m_pUi->m_plineEdit_Port;
    BindRecord(m_struNetCfg);
    SetFieldTable({
        { ip, offsetof(CORLINK_IPC_NETCFG, address), FieldKind::TrimmedText, sizeof m_struNetCfg.address,
            RecordCodec::Ascii },
        { port, offsetof(CORLINK_IPC_NETCFG, port), FieldKind::UInt, sizeof m_struNetCfg.port },
    });
    SetCheckTable({
        { [ip] { return !ip->text().trimmed().isEmpty(); }, tr("IP cannot be empty."), ip },
        { [ip] { return qZelvio::IsAvailableIpv4(ip->text().trimmed()); }, tr("IP address is not correct."), ip },
        { [port] { return !port->text().trimmed().isEmpty(); }, tr("Port cannot be empty."), port },
        { [port] { return port->text().trimmed().toUShort() >= kLowestPort; },
            tr("Port numbers range from 2000 to 65535."), port },
    });
}

CIPCConfig::~CIPCConfig() = default;

void CIPCConfig::GetNetAndName(const QString& address, const QString& port, const QString& name)
{
    m_strAddress = address;
    m_strPort = port;
    m_strName = name;
}

void CIPCConfig::ShowIPCInfo()
{
    m_pUi->m_plineEdit_IPChannel_1->setText(m_strName);
    m_pUi->m_plineEdit_IP->setText(m_strAddress);
    m_pUi->m_plineEdit_Port->setText(m_strPort);
}

void CIPCConfig::SlotSettings()
{
    // Nothing typed differs: accepted, and nothing to send.
    if (m_pUi->m_plineEdit_IP->text().trimmed() == m_strAddress.trimmed()
        && m_pUi->m_plineEdit_Port->text().trimmed() == m_strPort.trimmed()) {
        accept();
        return;
    }
    ConfirmFields();
}

void CIPCConfig::Store()
{
    m_byChanged = 1;
}
