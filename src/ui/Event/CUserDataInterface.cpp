#include "CUserDataInterface.h"

QVariant CUserDataInterface::GetData(int key) const
{
    for (const auto& entry : m_values) {
        if (entry.first == key)
            return entry.second;
    }
    return QVariant();
}

void CUserDataInterface::SetData(const QVariant& value, int key)
{
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        if (m_values.at(i).first != key)
            continue;
        if (!value.isValid()) {
            m_values.removeAt(i);
            return;
        }
        const QVariant& current = m_values.at(i).second;
        if (current.metaType() == value.metaType() && current == value)
            return;
        m_values[i].second = value;
        return;
    }
    if (value.isValid())
        m_values.append(qMakePair(key, value));
}

void CUserDataInterface::RegisterMetaType()
{
    qRegisterMetaType<CUserDataInterface>("CUserDataInterface");
    qRegisterMetaType<QList<CUserDataInterface>>("QList<CUserDataInterface>");
}
