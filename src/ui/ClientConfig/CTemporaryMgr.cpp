#include "CTemporaryMgr.h"

#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

Zelvio::CSecretStore& Secrets()
{
    return *Zelvio::CSingleton<Zelvio::CSecretStore>::Instance();
}

}  // namespace

CTemporaryMgr::CTemporaryMgr() : m_strOrganization(QStringLiteral("Temporary")) {}

CTemporaryMgr::~CTemporaryMgr()
{
    // A static singleton may outlive the application object, and the
    // settings store with it.
    if (QCoreApplication::instance())
        Clear();
}

bool CTemporaryMgr::IsPasswordKey(const QString& key)
{
    return key == QLatin1String("Device/Password") || key == QLatin1String("NVR/Password");
}

QVariant CTemporaryMgr::GetValue(const QString& key, const QVariant& defaultValue) const
{
    QSettings settings(m_strOrganization, m_strApplication);
    if (!settings.contains(key))
        return defaultValue;
    QVariant value = settings.value(key);
    if (!IsPasswordKey(key))
        return value;
    // A value of an earlier version without the protected form reads as it is.
    std::string plain;
    if (!Secrets().Decrypt(value.toString().toStdString(), plain))
        return defaultValue;
    return QString::fromStdString(plain);
}

void CTemporaryMgr::SetValue(const QString& key, const QVariant& value)
{
    QSettings settings(m_strOrganization, m_strApplication);
    if (!IsPasswordKey(key)) {
        settings.setValue(key, value);
        return;
    }
    const std::string plain = value.toString().toStdString();
    const std::string stored = Secrets().Encrypt(plain);
    if (stored.empty() && !plain.empty()) {
        // No key to protect it with: the value is absent rather than in clear.
        settings.remove(key);
        return;
    }
    settings.setValue(key, QString::fromStdString(stored));
}

void CTemporaryMgr::Clear()
{
    QSettings settings(m_strOrganization, m_strApplication);
    settings.clear();
}

void CTemporaryMgr::SetOrganizationAppName(const QString& organization, const QString& application)
{
    m_strOrganization = organization;
    m_strApplication = application;
}
