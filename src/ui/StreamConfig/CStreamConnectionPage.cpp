#include "CStreamConnectionPage.h"

#include "CStreamConfig.h"
#include "Form/Ui_CStreamConfigClass.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/CComboBox.h"
#include "SMSMgr/SMSModel.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/SMSMgr/CSMS.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace {

constexpr int kZeroChannelType = 2;

// A stored protocol 2 or 3 is kept; the list offers TCP and UDP only.
uint8_t StoredProtocol(int protocol)
{
    return protocol >= 1 && protocol <= 3 ? uint8_t(protocol) : 0;
}

}  // namespace

CStreamConnectionPage::CStreamConnectionPage(const Context& context)
    : CStreamConfigPage(context, CStreamConfig::PageConnection)
{
    InitConnectProtocal();
    connect(m_ui.m_pSMSCBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CStreamConnectionPage::CurrentSMSChanged);
    connect(m_ui.m_pcheckBox_Connection_UseSMS, &QCheckBox::toggled, m_ui.m_pSMSCBox, &QWidget::setEnabled);
}

void CStreamConnectionPage::Clear()
{
    m_settings.Clear();
    m_settings.Edited().serverId = m_settings.Loaded().serverId = -1;
}

void CStreamConnectionPage::Read(const StreamConfigTarget& current)
{
    if (current.camera.Empty())
        return;
    const Zelvio::tagStreamData data = current.camera->GetStreamData();
    Settings& settings = m_settings.Edited();
    settings.protocol = StoredProtocol(int(data.Protocol));
    settings.streamType = data.StreamType == Zelvio::tagStreamData::SubStream ? 1 : 0;
    const Zelvio::CHandle<Zelvio::CSMS> server = current.camera->GetSMS();
    settings.serverId = server.Empty() ? -1 : int32_t(server->m_struSMS.LSH);
    settings.useServer = settings.serverId != -1;
    m_settings.Commit();
}

void CStreamConnectionPage::InitConnectProtocal()
{
    CComboBox* protocols = m_ui.m_pcomboBox_Connection_Protocal;
    protocols->clear();
    protocols->addItem(QCoreApplication::translate("CStreamConfig", "TCP"), 0);
    protocols->addItem(QCoreApplication::translate("CStreamConfig", "UDP"), 1);
}

void CStreamConnectionPage::Show()
{
    StreamConfigTarget current;
    if (!m_frame.CurrentTarget(current) && !m_frame.IsChannelType3())
        return;
    InitConnectProtocal();
    const Settings& settings = m_settings.Edited();
    m_ui.m_pcomboBox_Connection_Protocal->setCurrentIndex(
        m_ui.m_pcomboBox_Connection_Protocal->findData(int(settings.protocol)));
    m_ui.m_pcomboBox_Connection_Stream->setCurrentIndex(
        m_ui.m_pcomboBox_Connection_Stream->findData(int(settings.streamType)));
    m_ui.m_pcheckBox_Connection_UseSMS->setChecked(settings.useServer != 0);
    m_ui.m_pSMSCBox->setEnabled(settings.useServer != 0);
    const QSignalBlocker quiet(m_ui.m_pSMSCBox);
    m_ui.m_pSMSCBox->setCurrentIndex(m_ui.m_pSMSCBox->findData(settings.serverId, SMSModel::kKeyRole));
}

void CStreamConnectionPage::Capture()
{
    Settings& settings = m_settings.Edited();
    const QVariant protocol = m_ui.m_pcomboBox_Connection_Protocal->currentData();
    // No current item (a stored 2 or 3) keeps what was read.
    if (protocol.isValid())
        settings.protocol = uint8_t(protocol.toInt());
    settings.streamType = uint8_t(m_ui.m_pcomboBox_Connection_Stream->currentData().toInt());
    auto* servers = qobject_cast<SMSModel*>(m_ui.m_pSMSCBox->model());
    const int row = m_ui.m_pSMSCBox->currentIndex();
    const SMSModel::HSMS server = servers && row >= 0 ? servers->GetSMS(row) : SMSModel::HSMS();
    const bool use = m_ui.m_pcheckBox_Connection_UseSMS->isChecked() && !server.Empty();
    settings.useServer = use ? 1 : 0;
    settings.serverId = use ? int32_t(server->m_struSMS.LSH) : -1;
}

void CStreamConnectionPage::CurrentSMSChanged()
{
    if (m_frame.GetCurrentStream().Empty() || m_settings.Edited().serverId == -1)
        return;
    if (!Zelvio::CSMSMgr::Instance()->FindSMS(unsigned(m_settings.Edited().serverId)).Empty())
        return;
    // The server was deleted meanwhile.
    m_settings.Edited().serverId = m_settings.Loaded().serverId = -1;
    m_ui.m_pcheckBox_Connection_UseSMS->setChecked(false);
    m_ui.m_pSMSCBox->setEnabled(false);
}

CStreamConfigPage::SaveRules CStreamConnectionPage::Rules() const
{
    return { CStreamConfig::CopyConnection, Zelvio::tagOperationLog::ChannelNetworkConnectionConfig,
             "Network Connection configuration", nullptr };
}

void CStreamConnectionPage::Store(const Zelvio::CHandle<Zelvio::CStream>& camera, bool mainOnly) const
{
    const Settings& settings = m_settings.Edited();
    const int serverId = settings.serverId;
    const Zelvio::CHandle<Zelvio::CSMS> server =
        serverId == -1 ? Zelvio::CHandle<Zelvio::CSMS>() : Zelvio::CSMSMgr::Instance()->FindSMS(unsigned(serverId));
    camera->SetProtocolType(Zelvio::tagStreamData::ProtocolType(StoredProtocol(settings.protocol)));
    camera->SetStreamType(settings.streamType == 1 && !mainOnly ? Zelvio::tagStreamData::SubStream
                                                                : Zelvio::tagStreamData::MainStream);
    camera->SetSMS(server);
}

bool CStreamConnectionPage::WriteCurrent(const StreamConfigTarget& current)
{
    Store(current.camera, false);
    m_settings.Commit();
    return true;
}

bool CStreamConnectionPage::CopyTo(const StreamConfigTarget& chosen)
{
    // A zero channel carries the main stream only.
    Store(chosen.camera, chosen.camera->m_hChannel->m_struChannel.ChannelType == kZeroChannelType);
    return true;
}

void CStreamConnectionPage::Save()
{
    StreamConfigTarget current;
    if (!m_frame.CurrentTarget(current))
        return;
    Capture();
    const SaveRules rules = Rules();
    WriteCurrent(current);
    m_frame.SaveStreamConfigOperLog(current.camera, rules.logType,
                                    QCoreApplication::translate("CStreamConfig", rules.logText));
    QString failed;
    m_frame.CopyToChosen(rules.copyKind, *this, failed);
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(
            QCoreApplication::translate("CStreamConfig", "Save successful. It will take effect after reconnecting."),
            &m_frame, false);
}
