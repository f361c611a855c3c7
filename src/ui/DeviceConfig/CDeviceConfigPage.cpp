#include "CDeviceConfigPage.h"

CDeviceConfigPage::CDeviceConfigPage(const Context& context)
    : m_window(context.window), m_ui(context.ui), m_state(context.state)
{
}

CDeviceConfigPage::~CDeviceConfigPage() = default;
