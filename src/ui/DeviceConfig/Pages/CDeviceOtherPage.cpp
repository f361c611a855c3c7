#include "CDeviceOtherPage.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Widget/CPushButton.h"

#include <QFrame>
#include <QLabel>
#include <QTabWidget>

namespace {

// Tabs of the form, before any is removed.
constexpr int kTabSerial = 0;
constexpr int kTabDst = 2;

}  // namespace

CDeviceOtherPage::CDeviceOtherPage(const Context& context) : CDeviceConfigPage(context) {}

void CDeviceOtherPage::FirstSelection()
{
    // A failed read shows what the record holds: zeros.
    Zelvio::CDeviceCfgBusiness().GetRS232Parameters(m_state.userId, &m_rs232.Edited());
    m_rs232.Commit();
    if (m_ui.m_pTabWidgetOther->count() > kTabDst)
        m_ui.m_pTabWidgetOther->removeTab(kTabDst);
    ShowDeviceInfo_Other();
}

void CDeviceOtherPage::ShowDeviceInfo_Other()
{
    const bool remote = m_state.DeviceType() == kTypeRemoteControl;
    for (QWidget* widget : std::initializer_list<QWidget*> { m_ui.plabelRemoteSet, m_ui.plineRemoteSet,
                                                              m_ui.m_plabel_RemoteSet, m_ui.m_pBtnSet })
        widget->setVisible(remote);
    // The serial ports wait for their page logic.
    m_ui.m_pTabWidgetOther->removeTab(kTabSerial);
}
