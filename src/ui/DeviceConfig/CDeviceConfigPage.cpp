#include "CDeviceConfigPage.h"

#include "CBusinessInterfaceMgr.h"
#include "CDeviceConfig.h"

CDeviceConfigPage::CDeviceConfigPage(const Context& context)
    : m_window(context.window), m_ui(context.ui), m_state(context.state)
{
}

CDeviceConfigPage::~CDeviceConfigPage() = default;

void CDeviceConfigPage::ShowToast(const QString& text) const
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, &m_window, false);
}

void CDeviceConfigPage::ShowDeviceEvent(const QString& text) const
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(m_window.GetDevName() + QLatin1Char(' ') + text, &m_window,
                                                    false);
}
