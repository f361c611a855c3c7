#pragma once

#include "CUserDataInterface.h"
#include "TimeLevel.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>

// A period of local time with its attributes: its time level, its fill brush
// and a tag's name. Search threads build lists of them and hand them over by
// value.
class CDateTimePair {
public:
    // The roles of a period's attributes, for whoever builds or reads one.
    static constexpr int kTagNameRole = Qt::UserRole;
    static constexpr int kLevelRole = Qt::UserRole + 100;
    static constexpr int kBrushRole = Qt::UserRole + 101;

    CDateTimePair() = default;
    CDateTimePair(const QDateTime& begin, const QDateTime& end) : m_begin(begin), m_end(end) {}
    // Between two instants, each held as Local gives it.
    CDateTimePair(qint64 beginSecs, qint64 endSecs) : m_begin(Local(beginSecs)), m_end(Local(endSecs)) {}

    // The instant at the local offset it had then: its date and time read as
    // the local clock did, and a bar turns it back into an instant without
    // asking the zone again, as it must for a local-time QDateTime.
    static QDateTime Local(qint64 secs);

    QVariant GetData(int role) const { return m_userData.GetData(role); }
    void SetData(const QVariant& value, int role) { m_userData.SetData(value, role); }

    // Lets lists of pairs travel in queued signals under "QList<CDateTimePair>";
    // call before the first connection that carries them. Harmless when repeated.
    static void RegisterMetaType();

    QDateTime m_begin;
    QDateTime m_end;
    CUserDataInterface m_userData;
};

Q_DECLARE_METATYPE(CDateTimePair)
