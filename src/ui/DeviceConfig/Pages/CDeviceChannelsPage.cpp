#include "CDeviceChannelsPage.h"

#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/CIPCConfig.h"
#include "DeviceConfig/CIPCCustomProtocol.h"
#include "DeviceConfig/CIPCParameter.h"
#include "DeviceConfig/CIPCPawwsord.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "DeviceConfig/IpChannelRecords.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "Public/CComboBox.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QListWidget>

#include <sodium.h>

#include <cstring>

namespace {

// Result entries of the save report.
constexpr int kEntryChannels = 2;
constexpr int kEntryNetConfig = 14;
constexpr int kEntryPassword = 15;
constexpr int kEntryCustomProtocol = 20;

constexpr int kSlotRole = Qt::UserRole;
const char* const kLogText = QT_TRANSLATE_NOOP("QObject", "Channel Param Configuration");

QIcon ChannelIcon(bool digital, bool on)
{
    static const char* const names[2][2] = {
        { ":/images/DeviceConfig/Analog_Channel_disable.png", ":/images/DeviceConfig/Analog_Channel.png" },
        { ":/images/DeviceConfig/Digital_Channel_disable.png", ":/images/DeviceConfig/Digital_Channel.png" },
    };
    return qZelvio::CachedIcon(QString::fromLatin1(names[digital][on]));
}

QString DigitalName(int slot)
{
    return CDeviceConfig::tr("IP Camera ") + QString::asprintf("%02d", slot + 1);
}

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

template <typename Record> void WipeMap(std::map<int, Record>& map)
{
    for (auto& entry : map)
        sodium_memzero(&entry.second, sizeof(Record));
    map.clear();
}

}  // namespace

CDeviceChannelsPage::CDeviceChannelsPage(const Context& context) : CDeviceConfigPage(context)
{
    const Ui_DeviceWndConfig& ui = m_ui;
    connect(ui.m_pAnalogChannelBtn, &QPushButton::clicked, this, &CDeviceChannelsPage::SetAnalogChannel);
    connect(ui.m_pDigitalAddBtn, &QPushButton::clicked, this, &CDeviceChannelsPage::AddIPC);
    connect(ui.m_pDigitalModifyBtn, &QPushButton::clicked, this, &CDeviceChannelsPage::ModifyIPC);
    connect(ui.m_pDigitalRemBtn, &QPushButton::clicked, this, &CDeviceChannelsPage::DeleteIPC);
    connect(ui.m_pAnalogView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDeviceChannelsPage::SlotAnalogSelectionChanged);
    connect(ui.m_pDigitalView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDeviceChannelsPage::SlotDigitalSelectionChanged);
    connect(ui.m_pIPCNetCfgBtn, &QPushButton::clicked, this, &CDeviceChannelsPage::OnShowIPCConfig);
    connect(ui.m_pIPCPasswordCfgBtn, &QPushButton::clicked, this, &CDeviceChannelsPage::OnShowIPCPasswordCfg);
    connect(ui.m_pRefreshBtn, &QPushButton::clicked, this, &CDeviceChannelsPage::OnRefreshCamera);
    connect(ui.m_pProManageBtn, &QPushButton::clicked, this, &CDeviceChannelsPage::OnShowCustomProCfg);
}

CDeviceChannelsPage::~CDeviceChannelsPage()
{
    WipeSecrets();
}

CORLINK_IPPARACFG_V40& CDeviceChannelsPage::Edited()
{
    return m_state.ipParaV40.Edited();
}

int CDeviceChannelsPage::ChannelOf(int slot) const
{
    return m_state.iStartDChan + slot;
}

void CDeviceChannelsPage::WipeSecrets()
{
    WipeMap(m_passwords);
    WipeMap(m_netConfigs);
}

void CDeviceChannelsPage::Stop()
{
    // The window is closing: the camera passwords waiting go with it.
    WipeSecrets();
}

void CDeviceChannelsPage::FirstSelection()
{
    GetDeviceConfig_Channel();
    ShowDeviceInfo_Channel();
}

int CDeviceChannelsPage::GetDeviceConfig_Channel()
{
    // Failed reads leave the records as they were.
    const Zelvio::CDeviceCfgBusiness business;
    business.GetIPCProto(m_state.userId, &m_protoList);
    if (Zelvio::CDeviceAbilityMgr().IsSupportCustomPro(m_state.DeviceType())) {
        business.GetCustomProCfg(m_state.userId, m_customPro.EditedArray());
        m_customPro.Commit();
    } else {
        m_ui.m_pProManageBtn->hide();
    }
    return 1;
}

void CDeviceChannelsPage::SetAnalogIcon(QListWidgetItem* item, bool on) const
{
    item->setIcon(ChannelIcon(false, on));
}

void CDeviceChannelsPage::AppendDigitalItem(int slot, bool connected)
{
    auto* item = new QListWidgetItem(ChannelIcon(true, connected), DigitalName(slot));
    item->setData(kSlotRole, slot);
    m_ui.m_pDigitalView->addItem(item);
}

void CDeviceChannelsPage::ShowDeviceInfo_Channel()
{
    QListWidget* analog = m_ui.m_pAnalogView;
    QListWidget* digital = m_ui.m_pDigitalView;
    analog->clear();
    digital->clear();
    if (!m_state.ipParaV40.Allocated())
        return;
    const CORLINK_IPPARACFG_V40& record = Edited();
    const int analogCount = std::min<int>(m_state.devCfgV40.Loaded().device.channelCount, 64);
    for (int i = 0; i < analogCount; ++i) {
        const QString text = CDeviceConfig::tr("Camera ") + QString::asprintf("%02d", i + 1);
        auto* item = new QListWidgetItem(ChannelIcon(false, record.analogEnable[i] != 0), text);
        item->setToolTip(text);
        item->setData(kSlotRole, i);
        analog->addItem(item);
    }
    for (int slot : IpChannels::ListedSlots(record))
        AppendDigitalItem(slot, record.streamMode[slot].direct.enabled != 0);
    analog->setCurrentRow(0);
    digital->setCurrentRow(0);
}

void CDeviceChannelsPage::SlotAnalogSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    CPushButton* button = m_ui.m_pAnalogChannelBtn;
    button->setEnabled(!selected.indexes().isEmpty());
    if (selected.indexes().isEmpty() || !m_state.ipParaV40.Allocated())
        return;
    const int index = selected.indexes().first().data(kSlotRole).toInt();
    if (index >= 0 && index < 64)
        button->setText(Edited().analogEnable[index] ? CDeviceConfig::tr("Disable") : CDeviceConfig::tr("Enable"));
}

void CDeviceChannelsPage::SetAnalogChannel()
{
    const QList<QListWidgetItem*> selected = m_ui.m_pAnalogView->selectedItems();
    if (selected.isEmpty() || !m_state.ipParaV40.Allocated())
        return;
    QListWidgetItem* item = selected.first();
    const int index = item->data(kSlotRole).toInt();
    if (index < 0 || index >= 64)
        return;
    uint8_t& enable = Edited().analogEnable[index];
    enable = enable ? 0 : 1;
    SetAnalogIcon(item, enable != 0);
    m_ui.m_pAnalogChannelBtn->setText(enable ? CDeviceConfig::tr("Disable") : CDeviceConfig::tr("Enable"));
}

int CDeviceChannelsPage::MakerProtocol() const
{
    const uint32_t count = std::min<uint32_t>(m_protoList.count, std::size(m_protoList.protocol));
    for (uint32_t i = 0; i < count; ++i) {
        const CORLINK_IPC_PROTO_ENTRY& entry = m_protoList.protocol[i];
        if (IpChannels::FieldText(entry.name, false).contains(QLatin1String("tvx"), Qt::CaseInsensitive))
            return int(entry.type);
    }
    return 0;
}

bool CDeviceChannelsPage::SpeaksMakerProtocol(int slot) const
{
    const CORLINK_IPPARACFG_V40& record = m_state.ipParaV40.Edited();
    const CORLINK_IPDEVINFO* device = IpChannels::DeviceOf(record, slot);
    return record.streamMode[slot].direct.enabled != 0 && device && device->protocol == MakerProtocol();
}

void CDeviceChannelsPage::SlotDigitalSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    const Ui_DeviceWndConfig& ui = m_ui;
    const bool any = !selected.indexes().isEmpty();
    ui.m_pDigitalModifyBtn->setEnabled(any);
    ui.m_pDigitalRemBtn->setEnabled(any);
    const int slot = any ? selected.indexes().first().data(kSlotRole).toInt() : 0;
    const bool maker = any && m_state.ipParaV40.Allocated() && slot >= 0 && slot < IpChannels::kSlots
        && SpeaksMakerProtocol(slot);
    const Zelvio::CDeviceAbilityMgr abilities;
    const unsigned short type = m_state.DeviceType();
    if (abilities.IsSupportIPCNetCfg(type))
        ui.m_pIPCNetCfgBtn->setEnabled(maker);
    if (abilities.IsSupportIPCPassword(type))
        ui.m_pIPCPasswordCfgBtn->setEnabled(maker);
    if (m_state.bNICSelect && any) {
        const auto found = m_state.dynChanAbility.find(ChannelOf(slot));
        if (found != m_state.dynChanAbility.end() && found->second.chanNICConfig.NICSelect)
            ui.m_pDigitalRemBtn->setEnabled(false);
    }
}

QListWidgetItem* CDeviceChannelsPage::SelectedDigitalItem() const
{
    const QList<QListWidgetItem*> selected = m_ui.m_pDigitalView->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

bool CDeviceChannelsPage::RunIPCParameter(int mode, int slot, int* chosen)
{
    CIPCParameter dialog(&m_window);
    return OpenSettingsDialog(
        dialog, CDeviceConfig::tr("IPC Parameters"),
        [&](CIPCParameter& d) {
            d.m_iDialogMode = mode;
            d.m_iSlot = slot;
            d.m_iStartDChan = m_state.iStartDChan;
            d.m_bNICSelect = m_state.bNICSelect;
            d.m_iUserID = m_state.userId;
            d.m_wDevType = m_state.DeviceType();
            d.m_pDynChanAbility = &m_state.dynChanAbility;
            d.Record() = Edited();
            d.m_iMaxIPChannels = m_state.devCfgV40.Loaded().device.ipChannelCount;
            d.m_struProtoList = m_protoList;
        },
        [](CIPCParameter& d) { d.ShowIPCParameterInfo(); },
        [&](CIPCParameter& d) {
            if (chosen)
                *chosen = d.m_iSlot;
            if (d.m_bPoeModeChanged)
                m_poeModes[ChannelOf(d.m_iSlot)] = d.CurrentPoeMode();
            Edited() = d.Record();
        });
}

void CDeviceChannelsPage::AddIPC()
{
    if (!m_state.ipParaV40.Allocated())
        return;
    QListWidget* digital = m_ui.m_pDigitalView;
    if (digital->count() >= m_state.devCfgV40.Loaded().device.ipChannelCount) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInformationAtScreenRightBottom(CDeviceConfig::tr("Channel number already achieved maximum."),
                                                          &m_window, false);
        return;
    }
    int slot = -1;
    if (!RunIPCParameter(CIPCParameter::kAdd, 0, &slot))
        return;
    const bool refresh = Zelvio::CDeviceAbilityMgr().IsSupportChannelRefresh(m_state.DeviceType());
    AppendDigitalItem(slot, !refresh);
    AddFileCameraItem(DigitalName(slot), slot);
    digital->setCurrentRow(digital->count() - 1);
}

void CDeviceChannelsPage::ModifyIPC()
{
    QListWidgetItem* item = SelectedDigitalItem();
    if (!item || !m_state.ipParaV40.Allocated())
        return;
    const int row = m_ui.m_pDigitalView->row(item);
    RunIPCParameter(CIPCParameter::kModify, item->data(kSlotRole).toInt());
    m_ui.m_pDigitalView->setCurrentRow(row);
}

void CDeviceChannelsPage::DeleteIPC()
{
    QListWidgetItem* item = SelectedDigitalItem();
    if (!item || !m_state.ipParaV40.Allocated())
        return;
    if (CWarningDlg::CheckMessageInfo(CDeviceConfig::tr("Delete Channel"),
                                      CDeviceConfig::tr("Are you sure you want to delete channel?"), &m_window)
        != 1)
        return;
    CORLINK_IPPARACFG_V40& record = Edited();
    const int slot = item->data(kSlotRole).toInt();
    CORLINK_STREAM_MODE& mode = record.streamMode[slot];
    const int number = mode.direct.ipDeviceId;
    if (number >= 1 && number <= IpChannels::kDeviceEntries) {
        bool shared = false;
        for (int s = 0; s < IpChannels::kSlots; ++s)
            shared = shared || (s != slot && record.streamMode[s].direct.ipDeviceId == number);
        if (!shared)
            memset(&record.ipDevice[number - 1], 0, sizeof(CORLINK_IPDEVINFO));
    }
    // The kind stays; everything the slot said of its camera goes.
    memset(mode.data, 0, 36);
    QListWidget* digital = m_ui.m_pDigitalView;
    const int row = digital->row(item);
    delete digital->takeItem(row);
    RemoveFileCameraItem(slot);
    digital->setCurrentRow(row > 0 ? row - 1 : 0);
}

void CDeviceChannelsPage::AddFileCameraItem(const QString& text, int slot)
{
    if (!m_window.IsRowRead(CDeviceConfig::kRowFiles))
        return;
    const int data = m_state.iStartDChan - 1 + slot;
    m_ui.m_pcomboBoxChannel->addItem(text, data);
    m_ui.m_pSnapshotChannelCmb->addItem(text, data);
}

void CDeviceChannelsPage::RemoveFileCameraItem(int slot)
{
    if (!m_window.IsRowRead(CDeviceConfig::kRowFiles))
        return;
    const int data = m_state.iStartDChan - 1 + slot;
    CComboBox* files = m_ui.m_pcomboBoxChannel;
    if (files->currentIndex() >= 0 && files->currentData().toInt() == data)
        m_ui.m_pFileTableView->Clear();
    for (CComboBox* box : { files, m_ui.m_pSnapshotChannelCmb }) {
        const int index = box->findData(data);
        if (index >= 0)
            box->removeItem(index);
    }
}

CORLINK_IPDEVINFO* CDeviceChannelsPage::SelectedCamera(QListWidgetItem** item, int* slot)
{
    *item = SelectedDigitalItem();
    if (!*item || !m_state.ipParaV40.Allocated())
        return nullptr;
    *slot = (*item)->data(kSlotRole).toInt();
    CORLINK_IPPARACFG_V40& record = Edited();
    CORLINK_IPDEVINFO* device = IpChannels::DeviceOf(record, *slot);
    if (record.streamMode[*slot].direct.enabled == 0 || !device) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInfoAtRightBottomANDAddEvent(
                m_window.GetDevName() + QLatin1Char(' ') + CDeviceConfig::tr("The channel is offline."), &m_window,
                false);
        return nullptr;
    }
    return device;
}

void CDeviceChannelsPage::OnShowIPCPasswordCfg()
{
    QListWidgetItem* item = nullptr;
    int slot = 0;
    CORLINK_IPDEVINFO* device = SelectedCamera(&item, &slot);
    if (!device)
        return;
    CIPCPawwsord dialog(&m_window);
    const bool accepted = OpenSettingsDialog(
        dialog, CDeviceConfig::tr("IPC Password Config"), [](CIPCPawwsord&) {},
        [&](CIPCPawwsord& d) { d.ShowIPCInfo(item->text(), IpChannels::FieldText(device->password)); },
        [&](CIPCPawwsord& d) {
            CORLINK_IPC_PASSWD& entry = m_passwords[slot];
            memcpy(entry.oldPassword, device->password, sizeof entry.oldPassword);
            IpChannels::SetFieldText(entry.newPassword, d.GetNewPassword());
            memcpy(device->password, entry.newPassword, sizeof device->password);
        });
    if (accepted)
        OnRefreshCamera();
}

void CDeviceChannelsPage::OnShowIPCConfig()
{
    QListWidgetItem* item = nullptr;
    int slot = 0;
    CORLINK_IPDEVINFO* device = SelectedCamera(&item, &slot);
    if (!device)
        return;
    CIPCConfig dialog(&m_window);
    bool changed = false;
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("IPC Net Parameter Config"),
        [&](CIPCConfig& d) {
            d.GetNetAndName(IpChannels::FieldText(device->address, false), QString::number(device->port),
                            item->text());
        },
        [](CIPCConfig& d) { d.ShowIPCInfo(); },
        [&](CIPCConfig& d) {
            if (!d.m_byChanged)
                return;
            changed = true;
            const CORLINK_IPC_NETCFG& netCfg = m_netConfigs[slot] = d.m_struNetCfg;
            memset(device->address, 0, sizeof device->address);
            memcpy(device->address, netCfg.address, strnlen(netCfg.address, sizeof netCfg.address));
            device->port = netCfg.port;
        });
    if (changed)
        OnRefreshCamera();
}

void CDeviceChannelsPage::OnShowCustomProCfg()
{
    CIPCCustomProtocol dialog(&m_window);
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("Custom Protocol Management"),
        [&](CIPCCustomProtocol& d) {
            memset(d.m_struCustomPro.data(), 0, sizeof d.m_struCustomPro);
            memcpy(d.m_struCustomPro.data(), m_customPro.EditedArray(), sizeof d.m_struCustomPro);
        },
        [](CIPCCustomProtocol& d) { d.ShowCustomProInfo(); },
        [&](CIPCCustomProtocol& d) {
            memcpy(m_customPro.EditedArray(), d.m_struCustomPro.data(), sizeof d.m_struCustomPro);
        });
}

void CDeviceChannelsPage::OnRefreshCamera()
{
    SaveDeviceInfo_Channel();
    if (m_state.bRebooting) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInformationAtScreenRightBottom(
                CDeviceConfig::tr("Save settings successful. Device is rebooting now..."), &m_window, false);
        m_state.bRebooting = false;
    }
    if (m_state.ipParaV40.Allocated()) {
        Zelvio::CDeviceCfgBusiness().GetIPParametersV40(m_state.userId, &Edited());
        m_state.ipParaV40.Commit();
    }
    ShowDeviceInfo_Channel();
}

bool CDeviceChannelsPage::HasPendingChanges() const
{
    const Zelvio::CDeviceAbilityMgr abilities;
    const unsigned short type = m_state.DeviceType();
    return m_state.ipParaV40.Differs() || (abilities.IsSupportCustomPro(type) && m_customPro.Differs())
        || (abilities.IsSupportIPCPassword(type) && !m_passwords.empty())
        || (abilities.IsSupportIPCNetCfg(type) && !m_netConfigs.empty());
}

template <typename Record, typename Write>
void CDeviceChannelsPage::SaveCameraMap(std::map<int, Record>& map, int entry, const char* item, Write write)
{
    if (map.empty())
        return;
    int& result = m_state.saveResult[size_t(entry)];
    result = 0;
    // Each goes, whatever the one before it gave.
    for (const auto& pending : map) {
        if (write(ChannelOf(pending.first), pending.second) != 0)
            result = -1;
    }
    if (result != 0) {
        CWarningDlg::ShowMessageInfo(CDeviceConfig::tr("Error"),
                                     CDeviceConfig::tr("Save failed! Error item:") + CDeviceConfig::tr(item),
                                     &m_window, false);
        return;
    }
    WipeMap(map);
    m_window.AddItemLog(Zelvio::tagOperationLog::ChannelParamConfig, kLogText);
}

void CDeviceChannelsPage::SaveDeviceInfo_Channel()
{
    const Zelvio::CDeviceCfgBusiness business;
    const Zelvio::CDeviceAbilityMgr abilities;
    const int user = m_state.userId;
    const unsigned short type = m_state.DeviceType();
    // The adding methods go again with every save, as the device expects
    // them; their results are not reported.
    if (m_state.bNICSelect) {
        const Zelvio::CStreamCfgBusiness streams;
        for (const auto& mode : m_poeModes)
            streams.SetPOEAdapterTypeInfo(user, mode.first, &mode.second);
    }
    // A camera's channel is the recorder's first digital channel plus its
    // slot, wherever the digital channels start.
    if (abilities.IsSupportIPCPassword(type)) {
        SaveCameraMap(m_passwords, kEntryPassword, QT_TRANSLATE_NOOP("CDeviceConfig", "IPC Password "),
                      [&](int channel, const CORLINK_IPC_PASSWD& record) {
                          return business.SetIPCPassword(user, channel, &record);
                      });
    }
    if (abilities.IsSupportIPCNetCfg(type)) {
        SaveCameraMap(m_netConfigs, kEntryNetConfig, QT_TRANSLATE_NOOP("CDeviceConfig", "IPC NetConfig "),
                      [&](int channel, const CORLINK_IPC_NETCFG& record) {
                          return business.SetIPCNetParameter(user, channel, &record);
                      });
    }
    ConfigBlock<tagCORLINK_IPPARACFG_V40>& ip = m_state.ipParaV40;
    if (ip.Differs()) {
        const bool analogChanged = IpChannels::IsAnalogChannelChangeV40(ip.Edited(), ip.Loaded());
        if (m_window.SaveItem(ip, kEntryChannels,
                [&](const tagCORLINK_IPPARACFG_V40& record) { return business.SetIPParametersV40(user, &record); },
                Zelvio::tagOperationLog::ChannelParamConfig, kLogText)) {
            if (analogChanged)
                m_state.bRebooting = true;
        } else if (CBusinessInterfaceMgr* presenter = Presenter()) {
            presenter->ShowInfoAtRightBottomANDAddEvent(m_window.GetDevName() + QLatin1Char(' ')
                    + CDeviceConfig::tr("Save failed! Error item:") + CDeviceConfig::tr("Channels "),
                &m_window, false);
        }
    }
    // The write stops at the first protocol the device refuses; the loaded
    // copy stays, so the next save sends all of them again.
    if (abilities.IsSupportCustomPro(type) && m_customPro.Differs()) {
        const int result = business.SetCustomProCfg(user, m_customPro.EditedArray());
        m_state.saveResult[kEntryCustomProtocol] = result;
        if (result == 0)
            m_customPro.Commit();
    }
}
