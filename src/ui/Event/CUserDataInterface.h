#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QVariant>

// Numbered values carried by events and time pairs: a list of (key, value)
// pairs in the order the keys were first set. Implicitly shared: a copy
// shares the list until one side changes it.
class CUserDataInterface {
public:
    // The value under the key; an invalid QVariant when there is none.
    QVariant GetData(int key) const;
    // An invalid value removes the key; an equal value of the same type
    // changes nothing; any other value replaces; a new key is appended.
    void SetData(const QVariant& value, int key);

    int Count() const { return int(m_values.size()); }

    bool operator==(const CUserDataInterface& other) const { return m_values == other.m_values; }
    bool operator!=(const CUserDataInterface& other) const { return !(*this == other); }

    // Lets a QList<CUserDataInterface> travel in a QVariant under that name
    // (a cell's combo-box items); harmless when repeated.
    static void RegisterMetaType();

private:
    QList<QPair<int, QVariant>> m_values;
};

Q_DECLARE_METATYPE(CUserDataInterface)
