#pragma once

#include "EventTypes.h"

#include <QDateTime>
#include <QEvent>
#include <QString>

namespace qZelvio {

// One entry for the event list, posted by the list's model to itself so
// that the row goes in on the GUI thread whoever added it.
class CErrorEvent : public QEvent {
public:
    CErrorEvent(const QDateTime& time, const QString& text, bool flag)
        : QEvent(QEvent::Type(EventObject)), m_time(time), m_text(text), m_bFlag(flag)
    {
    }

    const QDateTime& GetTime() const { return m_time; }
    const QString& GetText() const { return m_text; }
    bool GetFlag() const { return m_bFlag; }

private:
    QDateTime m_time;
    QString m_text;
    bool m_bFlag;
};

}  // namespace qZelvio
