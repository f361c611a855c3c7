#pragma once

#include "CUserDataInterface.h"

#include <QEvent>
#include <QMetaType>
#include <QVariant>

namespace qZelvio {

// A UI event of a type the sender chooses, with numbered values. Posted from
// any thread to a GUI-thread object (the event loop then owns it) or sent
// synchronously from the stack. The values are shared between copies and
// copied on write, so a sender never changes an event after posting it.
class CCustomEvent : public QEvent {
public:
    CCustomEvent();
    explicit CCustomEvent(int type);
    // Type, accepted flag and the shared values; QEvent's own copy is not
    // relied on.
    CCustomEvent(const CCustomEvent& other);
    CCustomEvent& operator=(const CCustomEvent& other);
    ~CCustomEvent() override;

    QVariant GetData(int key) const { return m_data.GetData(key); }
    void SetData(const QVariant& value, int key) { m_data.SetData(value, key); }

    QEvent* clone() const override { return new CCustomEvent(*this); }

    // Registers the meta-type (also under the unqualified name); harmless
    // when repeated.
    static void RegisterMetaType();

private:
    CUserDataInterface m_data;
};

}  // namespace qZelvio

Q_DECLARE_METATYPE(qZelvio::CCustomEvent)
