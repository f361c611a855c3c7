#include "CDeviceConfig.h"

#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"

#include <corlink/Corlink.h>

#include <QFormLayout>
#include <QLabel>

#include <cstring>

namespace {

// Device texts may fill their fields without a terminator.
template <size_t N> QString FieldText(const char (&field)[N])
{
    return QString::fromLatin1(field, int(strnlen(field, N)));
}

}  // namespace

CDeviceConfig::CDeviceConfig(int loginHandle, QWidget* parent)
    : CBaseDialog(parent, true, true, true, false, true), m_iLoginHandle(loginHandle)
{
    auto* form = new QFormLayout(GetSetUpUiWidget());
    m_pNameLabel = new QLabel(this);
    m_pSerialLabel = new QLabel(this);
    m_pVersionLabel = new QLabel(this);
    for (QLabel* label : { m_pNameLabel, m_pSerialLabel, m_pVersionLabel })
        label->setTextFormat(Qt::PlainText);
    form->addRow(tr("Device Name:"), m_pNameLabel);
    form->addRow(tr("Device Serial No.:"), m_pSerialLabel);
    form->addRow(tr("Firmware Version:"), m_pVersionLabel);
    setFixedSize(480, 220);
    SetShowCloseBtn(true);
}

bool CDeviceConfig::ShowDeviceInfo()
{
    if (m_iLoginHandle < 0)
        return false;
    CORLINK_DEVICECFG record {};
    if (Zelvio::CDeviceCfgBusiness().GetDeviceParameters(m_iLoginHandle, &record) != 0)
        return false;
    m_pNameLabel->setText(FieldText(record.deviceName));
    m_pSerialLabel->setText(FieldText(record.serialNumber));
    m_pVersionLabel->setText(QStringLiteral("V%1.%2 build %3")
                                 .arg(record.softwareVersion >> 16)
                                 .arg(record.softwareVersion & 0xFFFFu)
                                 .arg(record.softwareBuildDate, 6, 16, QLatin1Char('0')));
    return true;
}
