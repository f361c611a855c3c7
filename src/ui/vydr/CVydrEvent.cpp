#include "CVydrEvent.h"

CVydrEvent::CVydrEvent(int result, const UiVYDR_DEVICE_INFO& info) : QEvent(kType), m_nResult(result), m_devInfo(info)
{
}

CVydrEvent::~CVydrEvent() = default;
