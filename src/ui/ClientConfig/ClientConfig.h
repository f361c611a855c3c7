#pragma once

#include <QString>

// One entry of "Setup.xml": the element's name and the text of its "Value".
class ClientConfig {
public:
    ClientConfig() = default;
    virtual ~ClientConfig() = default;

    void SetKey(const QString& key) { m_strKey = key; }
    void SetValue(const QString& value) { m_strValue = value; }

    QString m_strKey;
    QString m_strValue;
};
