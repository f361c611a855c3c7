#include "CIPCParameter.h"

#include "ui_CIPCParameter.h"

#include "CBusinessInterfaceMgr.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "IpChannelRecords.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "Public/CIntValidator.h"
#include "Public/CRegExpValidator.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"

#include <sodium.h>

#include <cstring>

using IpChannels::FieldText;
using IpChannels::SetFieldText;

namespace {

constexpr unsigned short kTypeWithoutManufacturer = 2301;
constexpr uint8_t kPlugAndPlay = 0;
constexpr uint8_t kManual = 1;

QString SlotName(int slot)
{
    return CIPCParameter::tr("IP Camera ") + QString::asprintf("%02d", slot + 1);
}

bool HasApostrophe(const QString& text)
{
    return text.contains(QLatin1Char('\''));
}

// Fixed-width texts compare as the device stores them.
template <size_t N> bool SameText(const char (&field)[N], const QString& text, bool deviceCodec = true)
{
    char typed[N] = {};
    SetFieldText(typed, text, deviceCodec);
    return memcmp(typed, field, N) == 0;
}

}  // namespace

// What the operator typed, trimmed; numbers 0 when empty, not numbers or
// above 65535.
struct CIPCParameter::Input {
    int mode;
    QString address, portText, user, password, channelText, server, deviceName, serial, devDomain;
    uint16_t port;
    uint16_t channel;
};

CIPCParameter::CIPCParameter(QWidget* parent)
    : CSettingsDialog(parent), m_pIPParaCfgV40(std::make_unique<CORLINK_IPPARACFG_V40>())
{
    SetUpForm(m_pUi, 340, 360);
    TakeOverConfirm(&CIPCParameter::SlotSettings);
    const Ui::IPCParameter& ui = *m_pUi;
    ui.m_plineEditAddr->setValidator(new CRegExpValidator(64, this));
    ui.m_plineEditPort->setValidator(new CIntValidator(1, 65535, this));
    ui.m_plineEditPort->setToolTip(tr("Port range is 1 to 65535."));
    ui.lineEditDeviceName->setMaxLength(32);
    ui.lineEditSerial->setMaxLength(48);
    ui.lineEditDevDomain->setMaxLength(32);
    ui.m_plineEditName->setValidator(new CRegExpValidator(32, this));
    ui.m_plineEditPass->setEchoMode(QLineEdit::Password);
    ui.m_plineEditPass->setMaxLength(16);
    ui.m_plineEditPass->setText(Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetDefaultCameraPassword());
    ui.m_plineEditChannelNO->setValidator(new CIntValidator(1, 64, this));
    ui.m_plineEditChannelNO->setToolTip(tr("Channel No. ranges from 1 to 64."));
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.labelServerAddr, ui.lineEditServer,
             ui.labelDeviceName, ui.lineEditDeviceName, ui.labelSerial, ui.lineEditSerial, ui.labelDevDomain,
             ui.lineEditDevDomain })
        widget->hide();

    // Field checks in their order; those of a row apply only where it shows.
    const auto direct = [this] { return LoginModeShown() == kByAddress || LoginModeShown() == kByDomain; };
    QLineEdit* address = ui.m_plineEditAddr;
    QLineEdit* port = ui.m_plineEditPort;
    QLineEdit* user = ui.m_plineEditName;
    QLineEdit* password = ui.m_plineEditPass;
    QLineEdit* channel = ui.m_plineEditChannelNO;
    QLineEdit* serial = ui.lineEditSerial;
    QLineEdit* name = ui.lineEditDeviceName;
    QLineEdit* domain = ui.lineEditDevDomain;
    const auto trimmed = [](QLineEdit* edit) { return edit->text().trimmed(); };
    SetCheckTable({
        { [=] { return !direct() || !trimmed(address).isEmpty(); }, tr("Address cannot be empty."), address },
        { [=] { return LoginModeShown() != kByAddress || qZelvio::IsAvailableIpv4(trimmed(address)); },
            tr("IP address is not correct."), address },
        { [=] { return LoginModeShown() != kByDomain || !HasApostrophe(trimmed(address)); },
            tr("Domain name cannot contain the following symbol (')."), address },
        { [=] { return !trimmed(port).isEmpty(); }, tr("Port cannot be empty."), port },
        { [=] { return trimmed(port).toUShort() != 0; }, tr("Port range is 1 to 65535."), port },
        { [=] { return !trimmed(user).isEmpty(); }, tr("User name cannot be empty."), user },
        { [=] { return !HasApostrophe(trimmed(user)); }, tr("User name cannot contain the following symbol (')."),
            user },
        { [=] { return !HasApostrophe(trimmed(password)); }, tr("Password cannot contain the following symbol (')."),
            password },
        { [=] { return !trimmed(channel).isEmpty(); }, tr("Channel No. cannot be empty."), channel },
        { [=] {
             const uint16_t number = trimmed(channel).toUShort();
             return number >= 1 && number <= 64;
         },
            tr("Channel No. ranges from 1 to 64."), channel },
        { [=] { return LoginModeShown() != kByDdns || !trimmed(domain).isEmpty(); }, tr("Device name cannot be empty."),
            domain },
        { [=] { return LoginModeShown() != kByServer || !trimmed(name).isEmpty() || !trimmed(serial).isEmpty(); },
            tr("Device name and serial cannot be both empty."), serial },
    });

    connect(ui.m_pcomboBoxMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &CIPCParameter::ModeChange);
    connect(ui.m_pcomboBoxChannel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CIPCParameter::OnChannelChanged);
    connect(ui.m_pcomboBoxNICType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CIPCParameter::OnNICTypeChanged);
}

CIPCParameter::~CIPCParameter()
{
    sodium_memzero(m_pIPParaCfgV40.get(), sizeof(CORLINK_IPPARACFG_V40));
    m_pUi->m_plineEditPass->clear();
}

int CIPCParameter::LoginModeShown() const
{
    const QComboBox* box = m_pUi->m_pcomboBoxMode;
    return box->currentIndex() >= 0 ? box->currentData().toInt() : kByAddress;
}

int CIPCParameter::ChosenSlot() const
{
    const QComboBox* box = m_pUi->m_pcomboBoxChannel;
    return box->currentIndex() >= 0 ? box->currentData().toInt() : -1;
}

bool CIPCParameter::HasNICSelect(int channel) const
{
    if (!m_pDynChanAbility)
        return false;
    const auto found = m_pDynChanAbility->find(channel);
    return found != m_pDynChanAbility->end() && found->second.chanNICConfig.NICSelect;
}

QString CIPCParameter::DefaultDdnsServer() const
{
    return Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetDDNSServerHost();
}

void CIPCParameter::ShowIPCParameterInfo()
{
    const Ui::IPCParameter& ui = *m_pUi;
    CORLINK_IPPARACFG_V40& record = *m_pIPParaCfgV40;
    ui.m_pcomboBoxMode->addItem(tr("IP Address"), kByAddress);
    ui.m_pcomboBoxMode->addItem(tr("Domain Name"), kByDomain);
    if (m_wDevType == kTypeWithoutManufacturer) {
        ui.m_pcomboBoxMode->addItem(tr("IP Server"), kByServer);
        ui.m_pcomboBoxMode->addItem(tr("VQDDNS"), kByDdns);
        ui.m_plabelManufacturer->hide();
        ui.m_pcomboBoxManufacturer->hide();
    }
    const uint32_t protocols = std::min<uint32_t>(m_struProtoList.count, std::size(m_struProtoList.protocol));
    for (uint32_t i = 0; i < protocols; ++i) {
        const CORLINK_IPC_PROTO_ENTRY& entry = m_struProtoList.protocol[i];
        ui.m_pcomboBoxManufacturer->addItem(FieldText(entry.name), entry.type);
    }

    if (m_iDialogMode == kModify) {
        const int s = m_iSlot;
        const CORLINK_STREAM_MODE& mode = record.streamMode[s];
        m_iDevIndex = IpChannels::DeviceOf(record, s) ? mode.direct.ipDeviceId - 1 : -1;
        ui.m_pcomboBoxChannel->setEnabled(false);
        ui.m_pcomboBoxChannel->addItem(SlotName(s), s);
        if (mode.kind == IpChannels::kKindDirect) {
            if (const CORLINK_IPDEVINFO* device = IpChannels::DeviceOf(record, s)) {
                const QString domain = FieldText(device->domain);
                const QString address = FieldText(device->address, false);
                if (!domain.isEmpty() || (!address.isEmpty() && address != QLatin1String("0.0.0.0"))) {
                    ui.m_pcomboBoxMode->setCurrentIndex(domain.isEmpty() ? 0 : 1);
                    ui.m_plineEditAddr->setText(domain.isEmpty() ? address : domain);
                    FillFromDevice(*device, s);
                }
            }
        } else if (mode.kind == IpChannels::kKindDdns || mode.kind == IpChannels::kKindServer) {
            const int entry = mode.kind == IpChannels::kKindDdns ? kByDdns : kByServer;
            if (entry < ui.m_pcomboBoxMode->count())
                ui.m_pcomboBoxMode->setCurrentIndex(entry);
            FillFromSlot(entry);
        }
        if (m_wDevType != kTypeWithoutManufacturer) {
            if (const CORLINK_IPDEVINFO* device = IpChannels::DeviceOf(record, s))
                ui.m_pcomboBoxManufacturer->setCurrentIndex(ui.m_pcomboBoxManufacturer->findData(device->protocol));
        }
    } else {
        for (int s : IpChannels::FreeSlots(record, m_iMaxIPChannels))
            ui.m_pcomboBoxChannel->addItem(SlotName(s), s);
        ui.m_pcomboBoxChannel->setEnabled(true);
        ui.m_pcomboBoxManufacturer->setCurrentIndex(ui.m_pcomboBoxManufacturer->count() > 0 ? 0 : -1);
    }
    // The first channel entry ran OnChannelChanged; without one the method
    // row has no channel to show.
    if (ui.m_pcomboBoxChannel->count() == 0)
        OnChannelChanged(-1);
}

void CIPCParameter::FillFromDevice(const CORLINK_IPDEVINFO& device, int slot)
{
    const Ui::IPCParameter& ui = *m_pUi;
    ui.m_plineEditPort->setText(QString::number(device.port));
    ui.m_plineEditName->setText(FieldText(device.userName));
    ui.m_plineEditPass->setText(FieldText(device.password));
    ui.m_plineEditChannelNO->setText(QString::number(m_pIPParaCfgV40->streamMode[slot].direct.channel));
}

void CIPCParameter::FillFromSlot(int mode)
{
    const Ui::IPCParameter& ui = *m_pUi;
    const CORLINK_STREAM_MODE& entry = m_pIPParaCfgV40->streamMode[m_iSlot];
    if (mode == kByServer) {
        const CORLINK_STREAM_MODE_SERVER& server = entry.server;
        ui.lineEditServer->setText(FieldText(server.server));
        ui.m_plineEditPort->setText(QString::number(server.port));
        ui.lineEditDeviceName->setText(FieldText(server.name));
        ui.lineEditSerial->setText(FieldText(server.serial));
        ui.m_plineEditName->setText(FieldText(server.userName));
        ui.m_plineEditPass->setText(FieldText(server.password));
        ui.m_plineEditChannelNO->setText(QString::number(server.channel));
    } else if (mode == kByDdns) {
        const CORLINK_STREAM_MODE_DDNS& ddns = entry.ddns;
        ui.lineEditServer->setText(FieldText(ddns.server));
        ui.m_plineEditPort->setText(QString::number(ddns.port));
        ui.lineEditDevDomain->setText(FieldText(ddns.domain));
        ui.m_plineEditName->setText(FieldText(ddns.userName));
        ui.m_plineEditPass->setText(FieldText(ddns.password));
        ui.m_plineEditChannelNO->setText(QString::number(ddns.channel));
    }
}

void CIPCParameter::DisplayMode(int mode)
{
    switch (mode) {
    case kByDomain: ShowDomain(); break;
    case kByServer: ShowIPServer(); break;
    case kByDdns: ShowQuDDNS(); break;
    default: ShowIPAddress(); break;
    }
}

void CIPCParameter::ShowLayoutRows(bool address, bool server, bool name, bool serial, bool domain)
{
    const Ui::IPCParameter& ui = *m_pUi;
    const std::pair<QWidget*, QWidget*> rows[] = { { ui.m_plabel_Addr, ui.m_plineEditAddr },
        { ui.labelServerAddr, ui.lineEditServer }, { ui.labelDeviceName, ui.lineEditDeviceName },
        { ui.labelSerial, ui.lineEditSerial }, { ui.labelDevDomain, ui.lineEditDevDomain } };
    const bool shown[] = { address, server, name, serial, domain };
    for (size_t i = 0; i < std::size(rows); ++i) {
        rows[i].first->setVisible(shown[i]);
        rows[i].second->setVisible(shown[i]);
    }
}

void CIPCParameter::ShowIPAddress()
{
    ShowLayoutRows(true, false, false, false, false);
}

void CIPCParameter::ShowDomain()
{
    ShowIPAddress();
}

void CIPCParameter::ShowIPServer()
{
    ShowLayoutRows(false, true, true, true, false);
}

void CIPCParameter::ShowQuDDNS()
{
    ShowLayoutRows(false, true, false, false, true);
}

void CIPCParameter::ModeChange()
{
    const Ui::IPCParameter& ui = *m_pUi;
    const int mode = LoginModeShown();
    DisplayMode(mode);
    const bool add = m_iDialogMode == kAdd;
    const CORLINK_IPPARACFG_V40& record = *m_pIPParaCfgV40;
    const CORLINK_IPDEVINFO* device = add ? nullptr : IpChannels::DeviceOf(record, m_iSlot);
    const uint8_t kind = add ? 0 : record.streamMode[m_iSlot].kind;
    switch (mode) {
    case kByDomain:
        ui.m_plineEditAddr->setMaxLength(64);
        if (add)
            ui.m_plineEditPort->setText(QStringLiteral("8000"));
        ui.m_plineEditAddr->setText(device ? FieldText(device->domain) : QString());
        break;
    case kByServer:
        ui.lineEditServer->setMaxLength(16);
        if (!add && kind == IpChannels::kKindServer) {
            FillFromSlot(kByServer);
        } else {
            ui.lineEditServer->clear();
            ui.m_plineEditPort->setText(QStringLiteral("7071"));
            ui.lineEditDeviceName->clear();
            ui.lineEditSerial->clear();
        }
        break;
    case kByDdns:
        ui.lineEditServer->setMaxLength(64);
        if (!add && kind == IpChannels::kKindDdns) {
            FillFromSlot(kByDdns);
        } else {
            ui.lineEditServer->setText(DefaultDdnsServer());
            ui.m_plineEditPort->setText(QStringLiteral("80"));
            ui.lineEditDevDomain->clear();
        }
        break;
    default:
        ui.m_plineEditAddr->setMaxLength(15);
        if (add)
            ui.m_plineEditPort->setText(QStringLiteral("8000"));
        ui.m_plineEditAddr->setText(device ? FieldText(device->address, false) : QString());
        break;
    }
}

void CIPCParameter::OnChannelChanged(int index)
{
    const Ui::IPCParameter& ui = *m_pUi;
    if (!m_bNICSelect || index < 0) {
        ui.m_pcomboBoxNICType->hide();
        ui.m_plabelNICType->hide();
        return;
    }
    const int channel = ui.m_pcomboBoxChannel->itemData(index).toInt() + m_iStartDChan;
    if (!HasNICSelect(channel)) {
        ui.m_pcomboBoxNICType->hide();
        ui.m_plabelNICType->hide();
        return;
    }
    {
        const QSignalBlocker blocker(ui.m_pcomboBoxNICType);
        ui.m_pcomboBoxNICType->clear();
        for (const std::string& type : m_pDynChanAbility->at(channel).chanNICConfig.NICType.options) {
            if (type == "poe0")
                ui.m_pcomboBoxNICType->addItem(tr("Plug-and-Play"), kPlugAndPlay);
            else if (type == "eth0")
                ui.m_pcomboBoxNICType->addItem(tr("Manual"), kManual);
        }
    }
    ui.m_pcomboBoxNICType->show();
    ui.m_plabelNICType->show();
    auto found = m_poeModes.find(channel);
    if (found == m_poeModes.end()) {
        found = m_poeModes.emplace(channel, CORLINK_POE_CHANNEL_ADD_MODE {}).first;
        // A failed read leaves zeros: plug-and-play.
        Zelvio::CStreamCfgBusiness().GetPOEAdapterTypeInfo(m_iUserID, channel, &found->second);
    }
    m_pCurPoeMode = &found->second;
    const int match = ui.m_pcomboBoxNICType->findData(m_pCurPoeMode->data[0]);
    ui.m_pcomboBoxNICType->setCurrentIndex(match >= 0 ? match : 0);
    OnNICTypeChanged(ui.m_pcomboBoxNICType->currentIndex());
}

void CIPCParameter::OnNICTypeChanged(int index)
{
    if (!m_bNICSelect || index < 0)
        return;
    const Ui::IPCParameter& ui = *m_pUi;
    const bool manual = ui.m_pcomboBoxNICType->itemData(index).toInt() != 0;
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pcomboBoxMode, ui.m_plineEditAddr,
             ui.m_plineEditPort, ui.m_plineEditName, ui.m_plineEditPass, ui.m_plineEditChannelNO,
             ui.m_pcomboBoxManufacturer })
        widget->setEnabled(manual);
}

CIPCParameter::Input CIPCParameter::Typed() const
{
    const Ui::IPCParameter& ui = *m_pUi;
    Input input { LoginModeShown(), ui.m_plineEditAddr->text().trimmed(), ui.m_plineEditPort->text().trimmed(),
        ui.m_plineEditName->text().trimmed(), ui.m_plineEditPass->text().trimmed(),
        ui.m_plineEditChannelNO->text().trimmed(), ui.lineEditServer->text().trimmed(),
        ui.lineEditDeviceName->text().trimmed(), ui.lineEditSerial->text().trimmed(),
        ui.lineEditDevDomain->text().trimmed(), 0, 0 };
    input.port = input.portText.toUShort();
    input.channel = input.channelText.toUShort();
    return input;
}

void CIPCParameter::SlotSettings()
{
    // The adding method is kept before the checks, whatever they find.
    const Ui::IPCParameter& ui = *m_pUi;
    const int slot = ChosenSlot();
    if (m_bNICSelect && slot >= 0 && HasNICSelect(slot + m_iStartDChan) && ui.m_pcomboBoxNICType->currentIndex() >= 0) {
        const uint8_t method = uint8_t(ui.m_pcomboBoxNICType->currentData().toInt());
        if (method != m_pCurPoeMode->data[0]) {
            m_pCurPoeMode->data[0] = method;
            m_bPoeModeChanged = true;
        }
    }
    ConfirmFields();
}

bool CIPCParameter::IsDuplicate(const Input& in) const
{
    const CORLINK_IPPARACFG_V40& record = *m_pIPParaCfgV40;
    const bool add = m_iDialogMode == kAdd;
    const int manufacturer = m_pUi->m_pcomboBoxManufacturer->currentIndex() >= 0
        ? m_pUi->m_pcomboBoxManufacturer->currentData().toInt()
        : 0;
    // The channel on the camera of the first slot that names entry i.
    const auto channelOfEntry = [&](int i) {
        for (int s = 0; s < m_iMaxIPChannels && s < IpChannels::kSlots; ++s) {
            if (record.streamMode[s].direct.ipDeviceId == i + 1)
                return int(record.streamMode[s].direct.channel);
        }
        return -1;
    };
    for (int i = 0; i < IpChannels::kDeviceEntries && (in.mode == kByAddress || in.mode == kByDomain); ++i) {
        if (!add && i == m_iDevIndex)
            continue;
        const CORLINK_IPDEVINFO& device = record.ipDevice[i];
        if (device.port != in.port)
            continue;
        if (in.mode == kByDomain) {
            if (SameText(device.domain, in.address))
                return true;
        } else if (SameText(device.address, in.address, false) && channelOfEntry(i) == in.channel
                   && (!add || device.protocol == manufacturer)) {
            return true;
        }
    }
    for (int s = 0; s < IpChannels::kSlots && (in.mode == kByServer || in.mode == kByDdns); ++s) {
        if (!add && s == m_iSlot)
            continue;
        const CORLINK_STREAM_MODE& mode = record.streamMode[s];
        if (in.mode == kByServer && mode.kind == IpChannels::kKindServer) {
            const CORLINK_STREAM_MODE_SERVER& server = mode.server;
            const bool named = SameText(server.name, in.deviceName);
            const bool serial = SameText(server.serial, in.serial);
            if (SameText(server.server, in.server) && server.port == in.port && server.channel == in.channel
                && (add ? named || serial : named && serial))
                return true;
        } else if (in.mode == kByDdns && mode.kind == IpChannels::kKindDdns) {
            const CORLINK_STREAM_MODE_DDNS& ddns = mode.ddns;
            if (SameText(ddns.server, in.server) && SameText(ddns.domain, in.devDomain) && ddns.port == in.port
                && ddns.channel == in.channel)
                return true;
        }
    }
    return false;
}

bool CIPCParameter::Validate()
{
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    const Input input = Typed();
    if (IsDuplicate(input)) {
        if (presenter)
            presenter->ShowInformationAtScreenRightBottom(tr("This IP channel already exist."), this, false);
        return false;
    }
    // No slot to take or no entry to fill: nothing outside the record's
    // entries is ever written.
    const int slot = ChosenSlot();
    const bool direct = input.mode == kByAddress || input.mode == kByDomain;
    const bool needsEntry = m_iDialogMode == kAdd || (direct && m_iDevIndex < 0);
    if (slot < 0 || slot >= IpChannels::kSlots || (needsEntry && IpChannels::FreeDeviceNumber(*m_pIPParaCfgV40) == 0)) {
        if (presenter)
            presenter->ShowInformationAtScreenRightBottom(tr("Channel number already achieved maximum."), this, false);
        return false;
    }
    return true;
}

void CIPCParameter::Store()
{
    CORLINK_IPPARACFG_V40& record = *m_pIPParaCfgV40;
    const Input in = Typed();
    const int slot = ChosenSlot();
    CORLINK_STREAM_MODE& mode = record.streamMode[slot];
    if (m_iDialogMode == kAdd || ((in.mode == kByAddress || in.mode == kByDomain) && m_iDevIndex < 0))
        mode.direct.ipDeviceId = uint8_t(IpChannels::FreeDeviceNumber(record));
    m_iSlot = slot;
    switch (in.mode) {
    case kByServer: {
        mode.kind = IpChannels::kKindServer;
        CORLINK_STREAM_MODE_SERVER& server = mode.server;
        server.enabled = 1;
        SetFieldText(server.server, in.server);
        server.port = in.port;
        server.nameLength = uint16_t(SetFieldText(server.name, in.deviceName));
        server.serialLength = uint16_t(SetFieldText(server.serial, in.serial));
        SetFieldText(server.userName, in.user);
        SetFieldText(server.password, in.password);
        server.channel = uint8_t(in.channel);
        return;
    }
    case kByDdns: {
        mode.kind = IpChannels::kKindDdns;
        CORLINK_STREAM_MODE_DDNS& ddns = mode.ddns;
        ddns.enabled = 1;
        SetFieldText(ddns.server, in.server);
        ddns.port = in.port;
        ddns.domainLength = uint16_t(SetFieldText(ddns.domain, in.devDomain));
        ddns.cleared1 = 0;
        ddns.cleared2 = 0;
        SetFieldText(ddns.userName, in.user);
        SetFieldText(ddns.password, in.password);
        ddns.channel = uint8_t(in.channel);
        return;
    }
    default:
        break;
    }
    CORLINK_IPDEVINFO* device = IpChannels::DeviceOf(record, slot);
    if (!device)
        return;
    if (in.mode == kByDomain) {
        SetFieldText(device->domain, in.address);
        SetFieldText(device->address, QStringLiteral("0.0.0.0"), false);
    } else {
        SetFieldText(device->address, in.address, false);
        memset(device->domain, 0, sizeof device->domain);
    }
    device->port = in.port;
    SetFieldText(device->userName, in.user);
    SetFieldText(device->password, in.password);
    device->inUse = 1;
    const QComboBox* manufacturer = m_pUi->m_pcomboBoxManufacturer;
    device->protocol = uint8_t(manufacturer->currentIndex() >= 0 ? manufacturer->currentData().toInt() : 0);
    mode.direct.channel = uint8_t(in.channel);
}
