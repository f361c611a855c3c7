#include "CDeviceResourcePage.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"

#include <QLabel>

CDeviceResourcePage::CDeviceResourcePage(const Context& context)
    : CDeviceConfigPage(context), m_pUsageTimer(new QTimer(&context.window))
{
    m_pUsageTimer->setObjectName(QStringLiteral("m_pUsageTimer"));
}

void CDeviceResourcePage::FirstSelection()
{
    UpdateResourceUsage();
    connect(m_pUsageTimer, &QTimer::timeout, this, &CDeviceResourcePage::UpdateResourceUsage, Qt::UniqueConnection);
    m_pUsageTimer->start(kRefreshMs);
}

void CDeviceResourcePage::Stop()
{
    m_pUsageTimer->stop();
}

QString CDeviceResourcePage::MbpsText(uint32_t kbps)
{
    return QString::number(double(kbps) / 1024.0, 'f', 2) + CDeviceConfig::tr(" Mbps");
}

void CDeviceResourcePage::UpdateResourceUsage()
{
    // A failed read keeps the last values.
    Zelvio::CDeviceCfgBusiness().GetResourceUsage(m_state.userId, &m_usage);
    m_ui.m_plabel_Preview->setText(MbpsText(m_usage.preview));
    m_ui.m_plabel_Playback->setText(MbpsText(m_usage.playback));
    m_ui.m_plabel_IPCModule->setText(MbpsText(m_usage.ipcModule));
}
