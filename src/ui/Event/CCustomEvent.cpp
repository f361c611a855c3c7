#include "CCustomEvent.h"

#include "EventTypes.h"

namespace qZelvio {

CCustomEvent::CCustomEvent() : CCustomEvent(EventObject) {}

CCustomEvent::CCustomEvent(int type) : QEvent(QEvent::Type(type))
{
    RegisterMetaType();
}

CCustomEvent::CCustomEvent(const CCustomEvent& other) : QEvent(other.type()), m_data(other.m_data)
{
    setAccepted(other.isAccepted());
}

CCustomEvent& CCustomEvent::operator=(const CCustomEvent& other)
{
    if (this != &other) {
        t = other.type();
        setAccepted(other.isAccepted());
        m_data = other.m_data;
    }
    return *this;
}

CCustomEvent::~CCustomEvent() = default;

void CCustomEvent::RegisterMetaType()
{
    static const int registered = [] {
        const int id = qRegisterMetaType<CCustomEvent>();
        qRegisterMetaType<CCustomEvent>("CCustomEvent");
        return id;
    }();
    Q_UNUSED(registered);
}

}  // namespace qZelvio
